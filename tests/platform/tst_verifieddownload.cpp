/*
 * Runs VerifiedDownload against a local HTTPS server and checks both the result it reports and
 * what is left on disk. One server and one signing key serve the whole class, while the program
 * folder is new for every test row. A test first writes the server address and public key into
 * that folder, then tells the server what to hand out at toolPath and at the same path with
 * ".sig", and only then fetches.
 */
#include "downloadfixture.h"
#include "platform/configuration.h"
#include "platform/verifieddownload.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/testmain.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QTest>

// Downloads from a local HTTPS server: only a file signed by the configured key, fetched over
// trusted TLS, reaches the disk; every refusal leaves nothing behind at the destination.
class TstVerifiedDownload : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void signedFileIsSavedExecutable();
    void refusedDownloadLeavesNoFile_data();
    void refusedDownloadLeavesNoFile();
    void downloadBeyondItsLimitsStops_data();
    void downloadBeyondItsLimitsStops();
    void cancelInTheProgressWindowStops();

private:
    VerifiedDownload download(bool trustServer = true) const;

    LocalHttpsServer server_;
    SigningKey key_;
    std::unique_ptr<ProgramFolder> folder_;
};

namespace {
const QString toolPath = QStringLiteral("/destek/Sakrotu");
const QByteArray toolBody = QByteArrayLiteral("#!/bin/sh\nexit 0\n");
} // namespace

// Runs once before the data functions too, so server_.address() is already usable when they build
// their rows. A failure here keeps Qt Test from running the tests.
void TstVerifiedDownload::initTestCase() {
    QVERIFY2(server_.start(), qPrintable(server_.lastError()));
}

void TstVerifiedDownload::init() {
    folder_ = std::make_unique<ProgramFolder>();
    // The refusal test counts connections, so those of an earlier row must not carry over into the
    // next one.
    server_.reset();
}

void TstVerifiedDownload::cleanup() {
    folder_.reset();
}

VerifiedDownload TstVerifiedDownload::download(bool trustServer) const {
    // The folder's configuration is read during this call, so writeServerConfiguration() has to
    // come first. With an empty list the server's certificate is not vouched for, which is how the
    // untrusted case is made.
    return VerifiedDownload(Configuration::load(folder_->path()),
                            trustServer ? QList{server_.certificate()} : QList<QSslCertificate>{});
}

void TstVerifiedDownload::signedFileIsSavedExecutable() {
    // A trailing slash on the configured address must not double the one of the path.
    writeServerConfiguration(folder_->path(), server_.address() + QStringLiteral("/"),
                             key_.publicKeyHex());
    server_.serve(toolPath, toolBody);
    server_.serve(toolPath + QStringLiteral(".sig"), key_.sign(toolBody));

    const QString destination = folder_->file(QStringLiteral("Sakrotu"));
    const DownloadResult result = download().fetch(toolPath, destination);

    QVERIFY2(result.ok, qPrintable(result.failure));
    QCOMPARE(result.address, server_.address() + toolPath);
    // The file is requested before its signature, and each exactly once.
    QCOMPARE(server_.requestedPaths(), QStringList({toolPath, toolPath + QStringLiteral(".sig")}));
    QFile saved(destination);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), toolBody);
    QVERIFY(saved.permissions().testFlag(QFile::ExeOwner));
}

void TstVerifiedDownload::refusedDownloadLeavesNoFile_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("publicKey");
    QTest::addColumn<bool>("trustServer");
    QTest::addColumn<QByteArray>("servedBody");      // null: not served (404)
    QTest::addColumn<QByteArray>("servedSignature"); // null: not served (404)
    // A setting that cannot work is refused before the server is contacted at all.
    QTest::addColumn<bool>("refusedBeforeConnecting");

    const QString server = server_.address();
    const QString good = key_.publicKeyHex();
    const QByteArray signature = key_.sign(toolBody);
    // Works on a copy because replace() changes the array itself. One digit differs and the length
    // stays the same, so the size cannot give the change away.
    const QByteArray tampered = QByteArray(toolBody).replace("exit 0", "exit 1");
    // The letter g is the first one past the hexadecimal digits. Swapping one character keeps the
    // length right, so the refusal has to come from the digit.
    QString notHex = good;
    notHex[0] = QLatin1Char('g');
    QString plainHttp = server;
    plainHttp.replace(QStringLiteral("https:"), QStringLiteral("http:"));

    QTest::newRow("tampered file") << server << good << true << tampered << signature << false;
    QTest::newRow("signature missing")
        << server << good << true << toolBody << QByteArray() << false;
    QTest::newRow("file missing") << server << good << true << QByteArray() << signature << false;
    QTest::newRow("signed by another key")
        << server << good << true << toolBody << SigningKey().sign(toolBody) << false;
    QTest::newRow("signature cut short")
        << server << good << true << toolBody << signature.chopped(1) << false;
    QTest::newRow("signature hex-encoded, not raw")
        << server << good << true << toolBody << signature.toHex() << false;
    // Body and signature are both right here; only the trust is lacking. The last column is false
    // because the server still sees a connection, even though nothing is accepted from it.
    QTest::newRow("server certificate not trusted")
        << server << good << false << toolBody << signature << false;
    QTest::newRow("plain HTTP address")
        << plainHttp << good << true << toolBody << signature << true;
    QTest::newRow("key not hexadecimal")
        << server << notHex << true << toolBody << signature << true;
    // 62 digits still form whole bytes, 31 of them, so the row tests the length and not a stray
    // half byte.
    QTest::newRow("key too short")
        << server << good.left(62) << true << toolBody << signature << true;
    QTest::newRow("no server address")
        << QString() << good << true << toolBody << signature << true;
}

void TstVerifiedDownload::refusedDownloadLeavesNoFile() {
    QFETCH(QString, address);
    QFETCH(QString, publicKey);
    QFETCH(bool, trustServer);
    QFETCH(QByteArray, servedBody);
    QFETCH(QByteArray, servedSignature);
    QFETCH(bool, refusedBeforeConnecting);
    writeServerConfiguration(folder_->path(), address, publicKey);
    // Null and empty differ: QByteArray() in a row is null and leaves the path unserved, while an
    // empty body that is not null would be served.
    if (!servedBody.isNull())
        server_.serve(toolPath, servedBody);
    if (!servedSignature.isNull())
        server_.serve(toolPath + QStringLiteral(".sig"), servedSignature);
    // A file already at the destination is unverified too: a refusal must take it away.
    const QString destination = folder_->file(QStringLiteral("Sakrotu"));
    QFile stale(destination);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();

    const DownloadResult result = download(trustServer).fetch(toolPath, destination);

    QVERIFY(!result.ok);
    QVERIFY(!result.failure.isEmpty());
    // A refusal still names the full address it was about. Without a configured server the address
    // is empty, not the bare path.
    QCOMPARE(result.address, address.isEmpty() ? QString() : address + toolPath);
    QVERIFY(!QFile::exists(destination));
    // Checks both directions: a bad setting must cause no connection, and the other refusals must
    // have caused at least one.
    QCOMPARE(server_.connections() == 0, refusedBeforeConnecting);
}

void TstVerifiedDownload::downloadBeyondItsLimitsStops_data() {
    QTest::addColumn<bool>("endless");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<int>("deadlineMs");
    QTest::addColumn<QString>("reason");
    QTest::newRow("endless body") << true << qint64(1024 * 1024) << 600000 << "larger than";
    QTest::newRow("body longer than the cap") << false << qint64(100) << 600000 << "larger than";
    // At a byte a second the 1000-byte body needs more than a quarter of an hour and stays far
    // below the cap of 1048576 bytes, so the deadline of 1000 ms has to end it.
    QTest::newRow("a byte a second") << false << qint64(1024 * 1024) << 1000 << "deadline";
}

void TstVerifiedDownload::downloadBeyondItsLimitsStops() {
    QFETCH(bool, endless);
    QFETCH(qint64, maxBytes);
    QFETCH(int, deadlineMs);
    QFETCH(QString, reason);
    writeServerConfiguration(folder_->path(), server_.address(), key_.publicKeyHex());
    const QByteArray body(1000, 'y');
    if (endless)
        server_.serveEndless(toolPath);
    else
        server_.serveSlowly(toolPath, body, 1000);
    // The signature matches the slow body, so a refusal there cannot be blamed on it.
    server_.serve(toolPath + QStringLiteral(".sig"), key_.sign(body));

    const QString destination = folder_->file(QStringLiteral("Sakrotu"));
    // Built by hand because download() has no way to pass limits.
    const VerifiedDownload limited(Configuration::load(folder_->path()), {server_.certificate()},
                                   DownloadLimits{maxBytes, deadlineMs});
    const DownloadResult result = limited.fetch(toolPath, destination);
    QVERIFY(!result.ok);
    QVERIFY2(result.failure.contains(reason), qPrintable(result.failure));
    QVERIFY(!QFile::exists(destination));
}

void TstVerifiedDownload::cancelInTheProgressWindowStops() {
    writeServerConfiguration(folder_->path(), server_.address(), key_.publicKeyHex());
    const QByteArray body(1000, 'y');
    server_.serveSlowly(toolPath, body, 1000);
    server_.serve(toolPath + QStringLiteral(".sig"), key_.sign(body));
    // The window answers while the download runs: its "İptal" is pressed as a user would.
    QString shownAddress;
    // Registered before fetch(), which does not return until the download has ended. A failed
    // QCOMPARE in here leaves only the lambda, and the test function carries on.
    whenModalShown([&shownAddress](QWidget* window) {
        QCOMPARE(window->windowTitle(), QStringLiteral("İndiriliyor"));
        const auto labels = window->findChildren<QLabel*>();
        // The texts of the labels are joined, so the test does not depend on which label shows the
        // address.
        for (const QLabel* label : labels)
            shownAddress += label->text();
        auto* cancel = window->findChild<QAbstractButton*>(QStringLiteral("btn_iptal"));
        QCOMPARE(cancel->text(), QStringLiteral("İptal"));
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    const QString destination = folder_->file(QStringLiteral("Sakrotu"));
    const DownloadResult result = download().fetch(toolPath, destination);
    QVERIFY(!result.ok);
    QVERIFY2(result.failure.contains(QStringLiteral("cancelled")), qPrintable(result.failure));
    QVERIFY(shownAddress.contains(server_.address() + toolPath));
    QVERIFY(!QFile::exists(destination));
}

TELLAVO_TEST_CLASS(TstVerifiedDownload)
#include "tst_verifieddownload.moc"
