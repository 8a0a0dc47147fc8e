#include "../platform/downloadfixture.h"
#include "backupfixture.h"
#include "platform/configuration.h"
#include "platform/installation.h"
#include "platform/update.h"
#include "selfupdate.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// The utility's silent self-update: a newer signed version replaces its file with the old one
// kept; anything else leaves the folder as it was, and no update ever asks or tells the user
// anything (scripted prompts without answers fail the test on any message).
class TstSelfUpdate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void newerVersionReplacesTheProgramSilently();
    void nothingChangesWithoutAGoodNewerVersion_data();
    void nothingChangesWithoutAGoodNewerVersion();
    void packagedUtilityIsLeftToThePackageManager();

private:
    bool updateSilently() const {
        return sakrotu::updateSilently(
            folder_->path(),
            VerifiedDownload(Configuration::load(folder_->path()), {server_.certificate()}),
            folder_->file(QStringLiteral("Sakrotu")));
    }

    // Server and key serve the whole class: the server is started once in initTestCase(), and
    // init() only resets it between tests.
    LocalHttpsServer server_;
    SigningKey key_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
};

namespace {
// The two contents differ, so comparing bytes is enough to tell which program is in place.
const QByteArray oldUtility = QByteArrayLiteral("#!/bin/sh\necho 1.15\n");
const QByteArray newUtility = QByteArrayLiteral("#!/bin/sh\necho 1.16\n");
} // namespace

void TstSelfUpdate::initTestCase() {
    QVERIFY2(server_.start(), qPrintable(server_.lastError()));
    QCOMPARE(sakrotu::selfUpdateControlPath(),
             QStringLiteral("/update/Sakrotu/YedekleKontrol.INF"));
}

void TstSelfUpdate::init() {
    folder_ = std::make_unique<ProgramFolder>();
    prompts_ = std::make_unique<ScriptedPrompts>();
    server_.reset();
    writeServerConfiguration(folder_->path(), server_.address(), key_.publicKeyHex());
    writeFile(folder_->file(QStringLiteral("Sakrotu")), oldUtility);
}

// Checked after every test and data row, so silence is required of refusals as well as of a
// successful update.
void TstSelfUpdate::cleanup() {
    QVERIFY(prompts_->shown().isEmpty());
    prompts_.reset();
    folder_.reset();
}

void TstSelfUpdate::newerVersionReplacesTheProgramSilently() {
    const QList<PublishedFile> files{{QStringLiteral("Sakrotu"), newUtility, true}};
    publishUpdate(server_, key_, sakrotu::selfUpdateControlPath(),
                  controlFileText(QStringLiteral("1.16"), files), files);
    QVERIFY(updateSilently());
    QCOMPARE(contentsOf(folder_->file(QStringLiteral("Sakrotu"))), newUtility);
    QVERIFY(QFileInfo(folder_->file(QStringLiteral("Sakrotu"))).isExecutable());
    // The old program is kept in a folder named after the version being replaced, 1.15, not after
    // the new one.
    QCOMPARE(contentsOf(folder_->file(QStringLiteral("Onceki_1.15/Sakrotu"))), oldUtility);
    QVERIFY(contentsOf(folder_->file(update::logFileName())).contains("Version 1.16 installed"));
}

void TstSelfUpdate::nothingChangesWithoutAGoodNewerVersion_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QByteArray>("served"); // the body served for the program
    QTest::addColumn<bool>("signedByTheKey");
    QTest::newRow("the same version") << "1.15" << newUtility << true;
    // Version parts are compared as numbers: 9 is less than 15, so 1.9.9 is older than 1.15,
    // although it would sort after it as text.
    QTest::newRow("an older version") << "1.9.9" << newUtility << true;
    QTest::newRow("a tampered program") << "1.16" << QByteArray("#!/bin/sh\nrm -rf ~\n") << true;
    QTest::newRow("control file signed by another key") << "1.16" << newUtility << false;
    // The empty version makes the test skip publishing, so the server has no control file to give.
    QTest::newRow("nothing published") << QString() << newUtility << true;
}

void TstSelfUpdate::nothingChangesWithoutAGoodNewerVersion() {
    QFETCH(QString, version);
    QFETCH(QByteArray, served);
    QFETCH(bool, signedByTheKey);
    if (!version.isEmpty()) {
        // The control file always describes newUtility, while the server hands out "served". In
        // the tampered row the two differ although version and signature are good, so the
        // program's content must be checked too.
        const QList<PublishedFile> files{{QStringLiteral("Sakrotu"), newUtility, true}};
        const QByteArray control = controlFileText(version, files);
        // A key made for this run alone, unlike the one whose public half stands in the
        // configuration.
        const SigningKey other;
        publishUpdate(server_, signedByTheKey ? key_ : other, sakrotu::selfUpdateControlPath(),
                      control, {{QStringLiteral("Sakrotu"), served}});
    }
    QVERIFY(!updateSilently());
    QCOMPARE(contentsOf(folder_->file(QStringLiteral("Sakrotu"))), oldUtility);
    QVERIFY(!QFileInfo::exists(folder_->file(QStringLiteral("Onceki_1.15"))));
}

void TstSelfUpdate::packagedUtilityIsLeftToThePackageManager() {
    // The program folder reaches the packaged utility through a link, as the launcher makes it.
    QTemporaryDir package;
    QVERIFY(package.isValid());
    const QString packaged = package.filePath(QStringLiteral("sakrotu"));
    writeFile(packaged, oldUtility);
    writeFile(package.filePath(installation::packageMarkerName()), "tellavo\n");
    const QString link = folder_->file(QStringLiteral("Sakrotu"));
    QVERIFY(QFile::remove(link));
    QVERIFY(QFile::link(packaged, link));
    const QList<PublishedFile> files{{QStringLiteral("Sakrotu"), newUtility, true}};
    publishUpdate(server_, key_, sakrotu::selfUpdateControlPath(),
                  controlFileText(QStringLiteral("1.16"), files), files);

    QVERIFY(!updateSilently());
    QCOMPARE(server_.connections(), 0);
    QCOMPARE(QFileInfo(link).symLinkTarget(), packaged);
    QCOMPARE(contentsOf(packaged), oldUtility);
    QVERIFY(!QFileInfo::exists(folder_->file(QStringLiteral("Onceki_1.15"))));
}

TELLAVO_TEST_CLASS(TstSelfUpdate)
#include "tst_selfupdate.moc"
