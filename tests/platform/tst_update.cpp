/*
 * Takes update::Updater through check() and install() against the local HTTPS server and judges it
 * by what is left in a temporary program folder. init() gives each test and data row a new folder
 * with a configuration and an old executable program, and an emptied server. A test then puts a
 * control file, its signature and the listed files on the server and builds an Updater, which
 * reads the configuration at that moment. Where nothing may change, snapshot() is taken before the
 * Updater is built and compared after install(). The log is left out of that comparison and read
 * separately.
 */
#include "downloadfixture.h"
#include "platform/configuration.h"
#include "platform/update.h"
#include "support/programfolder.h"
#include "support/testmain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

// Program updates from a local HTTPS server into a temporary program folder: only a newer
// version whose signed control file and files all check out is put in place, the replaced
// files are kept, and every refusal leaves the program folder exactly as it was.
class TstUpdate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void pathsOfTheProgramFolderOnly_data();
    void pathsOfTheProgramFolderOnly();
    void newerVersionIsInstalledAndThePreviousKept();
    void versionsCompareAsNumbers_data();
    void versionsCompareAsNumbers();
    void refusedUpdateChangesNothing_data();
    void refusedUpdateChangesNothing();
    void failureWhilePuttingFilesInPlaceRollsBack();
    void unreachableServerChangesNothing_data();
    void unreachableServerChangesNothing();

private:
    update::Updater updater() const;
    void writeFile(const QString& name, const QByteArray& body, bool executable = false) const;
    QByteArray read(const QString& name) const;
    // Every file of the program folder with its contents, the update's log left out.
    QMap<QString, QByteArray> snapshot() const;

    LocalHttpsServer server_;
    SigningKey key_;
    std::unique_ptr<ProgramFolder> folder_;
};

namespace {

// The listed files are served from the same server folder, so tellavo is fetched from
// /update/tellavo2.1/tellavo.
const QString controlPath = QStringLiteral("/update/tellavo2.1/VerKontrol.INF");
const QVersionNumber running({2, 1, 6, 12});
const QByteArray oldProgram = QByteArrayLiteral("#!/bin/sh\necho 2.1.6.12\n");
const QByteArray newProgram = QByteArrayLiteral("#!/bin/sh\necho 2.1.10.0\n");

} // namespace

void TstUpdate::initTestCase() {
    QVERIFY2(server_.start(), qPrintable(server_.lastError()));
}

// The folder comes first because the configuration and the old program are written into it. The
// old program is made executable so that an update or a rollback can be seen to keep it so.
void TstUpdate::init() {
    folder_ = std::make_unique<ProgramFolder>();
    server_.reset();
    writeServerConfiguration(folder_->path(), server_.address(), key_.publicKeyHex());
    writeFile(QStringLiteral("tellavo"), oldProgram, true);
}

void TstUpdate::cleanup() {
    folder_.reset();
}

// Reads the configuration at the call, so a test that changes the server address must do that
// first. The server's own certificate is passed as trusted, without which its self-signed
// certificate would be refused.
update::Updater TstUpdate::updater() const {
    return update::Updater(
        folder_->path(), controlPath, running,
        VerifiedDownload(Configuration::load(folder_->path()), {server_.certificate()}));
}

// Replaces any earlier content. The execute permission is added to those the file already has, and
// for the owner only. A failed open marks the test failed but returns from this helper alone.
void TstUpdate::writeFile(const QString& name, const QByteArray& body, bool executable) const {
    QFile file(folder_->file(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(body);
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner);
}

// A missing or unreadable file gives the same empty result as an empty one, so comparing with a
// text that is not empty also proves that the file is there.
QByteArray TstUpdate::read(const QString& name) const {
    QFile file(folder_->file(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Maps each path, relative to the program folder, to its contents. Folders get an entry of their
// own, so an empty one left behind or removed shows as a difference, and hidden entries are
// included so that a forgotten staging folder shows too. The log is skipped because refusals write
// to it. Permissions are not recorded; a test that cares about them must check them itself.
QMap<QString, QByteArray> TstUpdate::snapshot() const {
    QMap<QString, QByteArray> files;
    const QDir root(folder_->path());
    QDirIterator it(folder_->path(), QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = root.relativeFilePath(path);
        if (name == update::logFileName())
            continue;
        QFile file(path);
        files.insert(name, it.fileInfo().isDir()            ? QByteArray("<folder>")
                           : file.open(QIODevice::ReadOnly) ? file.readAll()
                                                            : QByteArray("<unreadable>"));
    }
    return files;
}

void TstUpdate::pathsOfTheProgramFolderOnly_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("program") << "tellavo" << true;
    QTest::newRow("in a subfolder") << "Sablonlar/fis.xml" << true;
    QTest::newRow("a name with a blank") << "Yardım Belgesi.pdf" << true;
    QTest::newRow("up and into the database") << "../Veri.mdb" << false;
    // The climb is in the middle: one step down and two up end outside the folder, which a look at
    // the first part alone would miss.
    QTest::newRow("up through a subfolder") << "Sablonlar/../../x" << false;
    QTest::newRow("a point part") << "./tellavo" << false;
    QTest::newRow("absolute") << "/usr/bin/tellavo" << false;
    // Drive letters and backslashes are refused by their form, even where the system would take
    // them as ordinary characters of a file name.
    QTest::newRow("drive") << "C:tellavo" << false;
    QTest::newRow("backslash") << "..\\Veri.mdb" << false;
    QTest::newRow("empty part") << "Sablonlar//fis.xml" << false;
    // From here on the paths stay inside the program folder but name things an update must not
    // replace. Letter case makes no difference, and the dated copies are recognised by their
    // pattern, not by one fixed name.
    QTest::newRow("the database") << "Veri.mdb" << false;
    QTest::newRow("the database, other case") << "VERI.MDB" << false;
    QTest::newRow("the day's safety copy") << "15.12.2026_veri.mdb" << false;
    QTest::newRow("an automatic copy") << "15.12.2026.ydk" << false;
    QTest::newRow("the database journal") << "Veri.mdb-journal" << false;
    QTest::newRow("the configuration") << "Tellavo.ini" << false;
    QTest::newRow("the folder lock") << "Tellavo.lock" << false;
    QTest::newRow("the log") << "WUPDATE.LOG" << false;
    // Here the first part decides: the file names themselves, rapor.txt and tellavo, would raise
    // no objection elsewhere.
    QTest::newRow("the backup folder") << "Yedek/rapor.txt" << false;
    QTest::newRow("a previous version") << "Onceki_2.1.6.12/tellavo" << false;
    QTest::newRow("hidden, as the staging folder") << ".guncelleme/tellavo" << false;
}

void TstUpdate::pathsOfTheProgramFolderOnly() {
    QFETCH(QString, path);
    QFETCH(bool, allowed);
    QString failure;
    QCOMPARE(update::isAllowedPath(path, &failure), allowed);
    // The reason is filled exactly when the path is refused: each refusal has to explain itself,
    // and an allowed path has to leave the text empty.
    QCOMPARE(failure.isEmpty(), allowed);
}

void TstUpdate::newerVersionIsInstalledAndThePreviousKept() {
    writeFile(QStringLiteral("back.jpg"), "old picture");
    const QByteArray databaseBefore = read(QStringLiteral("Veri.mdb"));
    // Three different cases: a replaced program that must be executable, a replaced plain file,
    // and a new file whose folder does not exist yet. The last also carries blanks and Turkish
    // letters through the control file, the request and the disk.
    const QList<PublishedFile> files{
        {QStringLiteral("tellavo"), newProgram, true},
        {QStringLiteral("back.jpg"), "new picture"},
        {QStringLiteral("Yardım Belgeleri/ilk adımlar.txt"), "Müşteri ekleyin."},
    };
    publishUpdate(server_, key_, controlPath,
                  controlFileText(QStringLiteral("2.1.10.0"), files,
                                  "[NelerYeni]\nYeni raporlar.\n\n[Lisans]\nKoşullar.\n"),
                  files);

    update::Updater update = updater();
    QCOMPARE(update.check(), update::Updater::Check::Newer);
    QCOMPARE(update.manifest().version, QVersionNumber({2, 1, 10, 0}));
    QCOMPARE(update.manifest().whatsNew, QStringLiteral("Yeni raporlar."));
    QCOMPARE(update.manifest().license, QStringLiteral("Koşullar."));
    QStringList started;
    // The callback receives an index counted from 0 and the total, so three files give 0/3, 1/3
    // and 2/3, in the order of the control file.
    QVERIFY2(update.install({}, nullptr,
                            [&started](int index, int count, const QString& path) {
                                started.append(
                                    QStringLiteral("%1/%2 %3").arg(index).arg(count).arg(path));
                            }),
             qPrintable(update.failure()));

    QCOMPARE(started, QStringList({QStringLiteral("0/3 tellavo"), QStringLiteral("1/3 back.jpg"),
                                   QStringLiteral("2/3 Yardım Belgeleri/ilk adımlar.txt")}));
    QCOMPARE(read(QStringLiteral("tellavo")), newProgram);
    QVERIFY(QFileInfo(folder_->file(QStringLiteral("tellavo"))).isExecutable());
    QCOMPARE(read(QStringLiteral("back.jpg")), QByteArray("new picture"));
    // Execute permission follows the mark in the published list, not the mere fact of having been
    // downloaded.
    QVERIFY(!QFileInfo(folder_->file(QStringLiteral("back.jpg"))).isExecutable());
    QCOMPARE(read(QStringLiteral("Yardım Belgeleri/ilk adımlar.txt")),
             QByteArray("Müşteri ekleyin."));
    // The files replaced are kept under the version they belonged to; a new file has none.
    QCOMPARE(read(QStringLiteral("Onceki_2.1.6.12/tellavo")), oldProgram);
    QCOMPARE(read(QStringLiteral("Onceki_2.1.6.12/back.jpg")), QByteArray("old picture"));
    // Not even an empty folder may be made among the kept files for something that had no earlier
    // version.
    QVERIFY(!QFileInfo::exists(folder_->file(QStringLiteral("Onceki_2.1.6.12/Yardım Belgeleri"))));
    QVERIFY(!QFileInfo::exists(folder_->file(update::stagingFolderName())));
    QCOMPARE(read(QStringLiteral("Veri.mdb")), databaseBefore);
    const QString log = QString::fromUtf8(read(update::logFileName()));
    QVERIFY2(log.contains(QStringLiteral("Kept tellavo in Onceki_2.1.6.12")), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("Version 2.1.10.0 installed")), qPrintable(log));

    // Installing again in the same run keeps the truly previous files where they are.
    QCOMPARE(update.install(), false);
    // By now tellavo holds the new program. A second pass that kept files again would put it over
    // the old one and lose the only copy.
    QCOMPARE(read(QStringLiteral("Onceki_2.1.6.12/tellavo")), oldProgram);
}

void TstUpdate::versionsCompareAsNumbers_data() {
    QTest::addColumn<QString>("published");
    QTest::addColumn<int>("expected");
    using Check = update::Updater::Check;
    // The numbers are compared from the left and the first difference decides: 10 against 6 here,
    // 13 against 12 in the next row, and 3 against 2 in the one after.
    QTest::newRow("2.1.10.0 is newer") << "2.1.10.0" << int(Check::Newer);
    QTest::newRow("2.1.6.13 is newer") << "2.1.6.13" << int(Check::Newer);
    QTest::newRow("3 is newer") << "3" << int(Check::Newer);
    QTest::newRow("the same") << "2.1.6.12" << int(Check::Current);
    QTest::newRow("2.1.6.2 is older") << "2.1.6.2" << int(Check::Current);
    // All the numbers it has are equal, so the shorter version counts as the older.
    QTest::newRow("2.1.6 is older") << "2.1.6" << int(Check::Current);
    QTest::newRow("2.0.99.99 is older") << "2.0.99.99" << int(Check::Current);
    QTest::newRow("five numbers") << "2.1.6.12.1" << int(Check::Refused);
    // QVersionNumber::fromString stops at the letter and would give 2.1.7, a newer version, so
    // text left over after the numbers must lead to refusal.
    QTest::newRow("a letter") << "2.1.7a" << int(Check::Refused);
    QTest::newRow("negative") << "2.1.-7" << int(Check::Refused);
}

void TstUpdate::versionsCompareAsNumbers() {
    QFETCH(QString, published);
    QFETCH(int, expected);
    const QList<PublishedFile> files{{QStringLiteral("tellavo"), newProgram, true}};
    publishUpdate(server_, key_, controlPath, controlFileText(published, files), files);
    const auto before = snapshot();

    update::Updater update = updater();
    // install() is called whatever check() answered, to show that it holds back by itself and does
    // not rely on the caller.
    QCOMPARE(int(update.check()), expected);
    // Only a newer version is ever installed.
    QCOMPARE(update.install(), expected == int(update::Updater::Check::Newer));
    if (expected != int(update::Updater::Check::Newer))
        QCOMPARE(snapshot(), before);
}

void TstUpdate::refusedUpdateChangesNothing_data() {
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QByteArray>("signature"); // null: signed by the configured key
    QTest::addColumn<QByteArray>("served");    // the body served for tellavo
    // True where the control file or its signature is at fault, which check() must notice. False
    // where the control file is good and only a listed file is wrong, which shows when install()
    // fetches it.
    QTest::addColumn<bool>("refusedAtCheck");

    const QList<PublishedFile> files{{QStringLiteral("tellavo"), newProgram, true},
                                     {QStringLiteral("back.jpg"), "new picture"}};
    const QByteArray good = controlFileText(QStringLiteral("2.1.10.0"), files);
    // The control file lists newProgram with its 24 bytes. This body has 26, as the replacement is
    // two characters longer, and the one cut short in the next row has 23.
    const QByteArray tampered = QByteArray(newProgram).replace("echo", "rm -rf");
    QTest::newRow("tampered file") << good << QByteArray() << tampered << false;
    QTest::newRow("file cut short") << good << QByteArray() << newProgram.chopped(1) << false;
    // An empty body here means that nothing is served for tellavo, so the server answers 404.
    QTest::newRow("file missing on the server") << good << QByteArray() << QByteArray() << false;
    // A proper signature of exactly these bytes, but by a key made on the spot that the
    // configuration does not hold.
    QTest::newRow("control file signed by another key")
        << good << SigningKey().sign(good) << newProgram << true;
    QTest::newRow("control file changed after signing")
        << QByteArray(good).replace("2.1.10.0", "2.1.11.0") << key_.sign(good) << newProgram
        << true;
    // Empty but not null, and the test tells the two apart: null has the control file signed with
    // the configured key, while empty serves no signature at all.
    QTest::newRow("control file without signature") << good << QByteArray("") << newProgram << true;
    // Adds one more file line at the end of an otherwise good control file. This relies on the
    // file list being the last section of the text, so controlFileText() is called without extra.
    // The rows using it leave the signature null, so the result is correctly signed and only the
    // added line can cause the refusal.
    const auto withEntry = [&](const QByteArray& line) -> QByteArray {
        return controlFileText(QStringLiteral("2.1.10.0"), files) + "Dosya=" + line + "\n";
    };
    // A digest of the full 64 characters, so that in the path rows the path alone is wrong. The
    // row for a short digest takes 63 of them with an allowed path.
    const QByteArray zeros(64, '0');
    QTest::newRow("../Veri.mdb entry")
        << withEntry("../Veri.mdb;4;" + zeros) << QByteArray() << newProgram << true;
    QTest::newRow("Veri.mdb entry")
        << withEntry("Veri.mdb;4;" + zeros) << QByteArray() << newProgram << true;
    QTest::newRow("absolute entry")
        << withEntry("/tmp/tellavo;4;" + zeros) << QByteArray() << newProgram << true;
    QTest::newRow("configuration entry")
        << withEntry("Tellavo.ini;4;" + zeros) << QByteArray() << newProgram << true;
    // tellavo is already in files, so the added line is its second entry.
    QTest::newRow("a file listed twice")
        << withEntry("tellavo;4;" + zeros) << QByteArray() << newProgram << true;
    QTest::newRow("digest too short")
        << withEntry("yeni.txt;4;" + zeros.left(63)) << QByteArray() << newProgram << true;
    QTest::newRow("no files") << QByteArray("[Surum]\nSurum=2.1.10.0\n") << QByteArray()
                              << newProgram << true;
    QTest::newRow("no version") << QByteArray("[Dosyalar]\nDosya=tellavo;4;" + zeros + "\n")
                                << QByteArray() << newProgram << true;
}

void TstUpdate::refusedUpdateChangesNothing() {
    QFETCH(QByteArray, control);
    QFETCH(QByteArray, signature);
    QFETCH(QByteArray, served);
    QFETCH(bool, refusedAtCheck);
    writeFile(QStringLiteral("back.jpg"), "old picture");
    // Served by hand instead of through publishUpdate(), because the rows need a signature or a
    // body that does not fit the control file.
    server_.serve(controlPath, control);
    if (signature.isNull())
        server_.serve(controlPath + QStringLiteral(".sig"), key_.sign(control));
    else if (!signature.isEmpty())
        server_.serve(controlPath + QStringLiteral(".sig"), signature);
    // back.jpg is listed before tellavo's failure shows, so a half-done update would show.
    server_.serve(QStringLiteral("/update/tellavo2.1/back.jpg"), "new picture");
    if (!served.isEmpty())
        server_.serve(QStringLiteral("/update/tellavo2.1/tellavo"), served);
    const auto before = snapshot();

    update::Updater update = updater();
    const update::Updater::Check checked = update.check();
    QCOMPARE(checked == update::Updater::Check::Refused, refusedAtCheck);
    if (!refusedAtCheck)
        QCOMPARE(checked, update::Updater::Check::Newer);
    // Must fail in both kinds of row: after a refused check, and after a check that found a newer
    // version whose files then prove wrong.
    QVERIFY(!update.install());
    QVERIFY(!update.failure().isEmpty());
    QCOMPARE(snapshot(), before);
    QVERIFY(!read(update::logFileName()).isEmpty());
}

void TstUpdate::failureWhilePuttingFilesInPlaceRollsBack() {
    writeFile(QStringLiteral("back.jpg"), "old picture");
    // A folder where the update wants to put a file: the second file cannot be put in place
    // after the first two were.
    QVERIFY(QDir(folder_->path()).mkpath(QStringLiteral("Eklenti/icerik")));
    // The order matters. tellavo replaces a file and yeni.txt adds one before Eklenti fails, so
    // rolling back has to restore the first and remove the second.
    const QList<PublishedFile> files{{QStringLiteral("tellavo"), newProgram, true},
                                     {QStringLiteral("yeni.txt"), "new file"},
                                     {QStringLiteral("Eklenti"), "a file in a folder's place"}};
    publishUpdate(server_, key_, controlPath, controlFileText(QStringLiteral("2.1.10.0"), files),
                  files);
    const auto before = snapshot();

    update::Updater update = updater();
    // The control file and its signature are in order, so the obstacle in the folder comes to
    // light only during install().
    QCOMPARE(update.check(), update::Updater::Check::Newer);
    QVERIFY(!update.install());
    QVERIFY2(update.failure().contains(QStringLiteral("Eklenti")), qPrintable(update.failure()));
    QCOMPARE(snapshot(), before);
    // snapshot() compares contents only, so the restored program's execute permission needs a
    // check of its own.
    QVERIFY(QFileInfo(folder_->file(QStringLiteral("tellavo"))).isExecutable());
    const QString log = QString::fromUtf8(read(update::logFileName()));
    QVERIFY2(log.contains(QStringLiteral("Rolled back")), qPrintable(log));
}

void TstUpdate::unreachableServerChangesNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("nothing listens") << "closed";
    QTest::newRow("the server never answers") << "silent";
    // No branch of the test handles this value: the address stays empty, and the configuration is
    // then written without its server section.
    QTest::newRow("no server configured") << "none";
    QTest::newRow("certificate not trusted") << "untrusted";
}

void TstUpdate::unreachableServerChangesNothing() {
    QFETCH(QString, how);
    const QList<PublishedFile> files{{QStringLiteral("tellavo"), newProgram, true}};
    // A complete, correctly signed update is on offer in each row, so only the failing connection
    // can keep it from being installed.
    publishUpdate(server_, key_, controlPath, controlFileText(QStringLiteral("2.1.10.0"), files),
                  files);
    // Declared outside the branches so that the listener and its open connections last until
    // check() has given up.
    QTcpServer silent;
    QList<QTcpSocket*> held;
    QString address;
    if (how == QLatin1String("closed")) {
        // Listening for a moment obtains a free port from the system. The probe is destroyed at
        // the end of this block, so nothing listens there when the updater connects.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        address = QStringLiteral("https://127.0.0.1:%1").arg(probe.serverPort());
    } else if (how == QLatin1String("silent")) {
        // Accepts the connection and then says nothing, not even the TLS greeting.
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        // The sockets are children of the server and are deleted with it; held only keeps their
        // pointers.
        connect(&silent, &QTcpServer::newConnection, &silent,
                [&] { held.append(silent.nextPendingConnection()); });
        address = QStringLiteral("https://127.0.0.1:%1").arg(silent.serverPort());
    } else if (how == QLatin1String("untrusted")) {
        address = server_.address();
    }
    // Replaces the configuration from init(). It has to come before the snapshot, or the changed
    // address would count as a change made by the update, and before the Updater is built, which
    // reads it.
    writeServerConfiguration(folder_->path(), address, key_.publicKeyHex());
    const auto before = snapshot();

    // The untrusted row uses the real server and a valid address but passes no certificate, so the
    // self-signed one is what makes the connection fail.
    update::Updater update =
        how == QLatin1String("untrusted")
            ? update::Updater(folder_->path(), controlPath, running,
                              VerifiedDownload(Configuration::load(folder_->path())))
            : updater();
    QCOMPARE(update.check(), update::Updater::Check::Unreachable);
    QVERIFY(!update.install());
    QCOMPARE(snapshot(), before);
    const QString log = QString::fromUtf8(read(update::logFileName()));
    QVERIFY2(log.contains(QStringLiteral("Check failed")), qPrintable(log));
}

TELLAVO_TEST_CLASS(TstUpdate)
#include "tst_update.moc"
