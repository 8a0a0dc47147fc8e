#include "app/frmlogin.h"
#include "app/frmmain.h"
#include "app/frmsplash.h"
#include "app/screenregistry.h"
#include "app/startup.h"
#include "common/numberformat.h"
#include "common/role.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/upgrade.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {

// Sets columns of the user row before the program starts.
void setUserRow(const ProgramFolder& folder, const QString& assignments) {
    folder.openDatabase()->execute(QStringLiteral("UPDATE tbluser SET ") + assignments);
}

// Makes a file or folder refuse writes while it lives: immutable where the file system
// allows it, which binds the super-user too; otherwise without write permission.
class WriteRefusal {
public:
    // The permissions are recorded before anything is changed, so the destructor can restore them
    // whichever way the refusal was reached.
    explicit WriteRefusal(const QString& path)
        : path_(path), permissions_(QFile::permissions(path)) {
        // execute returns the exit code, or a negative number when the tool cannot be started or
        // crashes. Anything but 0 therefore leads to the fallback below.
        immutable_ =
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
        // The execute bit stays because a folder without it could not be entered, and the files in
        // it could then not even be read.
        if (!immutable_)
            QFile::setPermissions(path_, QFile::ReadOwner | QFile::ExeOwner);
    }
    ~WriteRefusal() {
        // The immutable flag has to go first: while it is set, the file system refuses the change
        // of permissions as well.
        if (immutable_)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
        QFile::setPermissions(path_, permissions_);
    }
    // A copy would lift the refusal when the first of the two is destroyed, while the other still
    // counts on it.
    WriteRefusal(const WriteRefusal&) = delete;
    WriteRefusal& operator=(const WriteRefusal&) = delete;

private:
    QString path_;
    QFile::Permissions permissions_;
    bool immutable_ = false;
};

} // namespace

class TstStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void databaseThatCannotBeOpenedEndsTheProgram_data();
    void databaseThatCannotBeOpenedEndsTheProgram();
    void startFailureAsTheWindowShowsEndsTheProgram();
    void missingConfigurationIsWrittenAsDelivered();
    void startOutsideAProgramFolderLeavesNothingBehind();
    void passwordIsReadAsWritten_data();
    void passwordIsReadAsWritten();
    void refusedFileIsNotWrittenTo();
    void fullDiskDuringUpgradeEndsTheStart();
    void firstStartUpgradesTheDeliveredDatabase();
    void startUpWindowNamesTheDatabase();
    void unreachableServerEndsTheProgram();
    void handOverFollowsTheSecuritySwitch_data();
    void handOverFollowsTheSecuritySwitch();
    void currencyChoice();
    void failedUpgradeIsReportedAndStartGoesOn();
    void startUpWindowFadesInAndHandsOver();
    void closingTheMainWindowEndsTheProgram();
    void restoreInProgressKeepsTheProgramFromStarting();
};

// Both settings are global to the process. Without this reset a currency chosen in one test would
// still be in force in the next.
void TstStartup::cleanup() {
    setCurrencyChoice(QString());
    setRunRole(QString());
}

// The fault selects the branch that damages the folder, and the cause is how the third line of the
// message must begin. The folder does not exist yet when the table is filled, so %1 keeps the
// place of its path. Causes that end in a colon and a space leave the detail after them open.
void TstStartup::databaseThatCannotBeOpenedEndsTheProgram_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("cause");
    QTest::newRow("missing database") << "missing database"
                                      << "Veritabanı dosyası yok: %1/Veri.mdb";
    QTest::newRow("wrong password") << "wrong password"
                                    << "Veritabanı parolası geçersiz.";
    QTest::newRow("unreadable configuration") << "unreadable configuration"
                                              << "Yapılandırma dosyası okunamadı: %1/Tellavo.ini";
    QTest::newRow("configuration without password")
        << "configuration without password"
        << "Yapılandırma dosyasında veritabanı parolası yok: %1/Tellavo.ini";
    // The fault text here differs from the row's name and matches none of the named branches, so
    // this row is handled by the final else.
    QTest::newRow("file that is no database") << "no database"
                                              << "Dosya bir veritabanı değil: %1/Veri.mdb";
    QTest::newRow("read-only file") << "read-only file"
                                    << "Veritabanı dosyası salt okunur: ";
    QTest::newRow("read-only folder") << "read-only folder"
                                      << "Veritabanına yazılamıyor: ";
    QTest::newRow("user table missing") << "no user table"
                                        << "Kullanıcı tablosu okunamadı: ";
}

void TstStartup::databaseThatCannotBeOpenedEndsTheProgram() {
    QFETCH(QString, fault);
    QFETCH(QString, cause);
    ProgramFolder folder;
    if (!folder.server().isEmpty() && fault != QLatin1String("unreadable configuration") &&
        fault != QLatin1String("no user table"))
        QSKIP("A missing, damaged or read-only file and its password check are the file's own");
    std::optional<WriteRefusal> readOnly;
    const QString config = folder.file(QStringLiteral("Tellavo.ini"));
    if (fault == QLatin1String("missing database")) {
        QVERIFY(QFile::remove(folder.databasePath()));
    } else if (fault == QLatin1String("wrong password")) {
        folder.writeDatabasePassword(QStringLiteral("1234"));
    } else if (fault == QLatin1String("unreadable configuration")) {
        QVERIFY(QFile::remove(config));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Tellavo.ini")));
    } else if (fault == QLatin1String("configuration without password")) {
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Veritabani]\n");
    } else if (fault == QLatin1String("read-only file")) {
        readOnly.emplace(folder.databasePath());
    } else if (fault == QLatin1String("read-only folder")) {
        // The first write needs a journal file beside the database.
        readOnly.emplace(folder.path());
    } else if (fault == QLatin1String("no user table")) {
        folder.openDatabase()->execute(QStringLiteral("DROP TABLE tbluser"));
    } else {
        QFile file(folder.databasePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(8192, 'z'));
    }

    ScriptedPrompts prompts;
    // A damaged database may have the upgrade report its errors first.
    for (int i = 0; i < 8; ++i)
        prompts.answer(Prompts::Ok);
    ScreenRegistry screens;
    QSignalSpy ended(&screens.splash(), &frmsplash::programEnded);
    QVERIFY(!screens.splash().prepareRun());
    const QStringList lines = prompts.last().text.split(QLatin1Char('\r'));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0),
             QStringLiteral("Program çalışması için gerekli olan veritabanı bulunamadı"));
    QCOMPARE(lines.at(1), QStringLiteral("Program kapanacaktır."));
    const QString expected = cause.contains(QLatin1String("%1")) ? cause.arg(folder.path()) : cause;
    QVERIFY2(lines.at(2).startsWith(expected), qPrintable(lines.at(2)));
    QCOMPARE(prompts.last().caption, QStringLiteral("Önemli uyarı"));
    QCOMPARE(prompts.last().icon, Prompts::Icon::Information);
    QCOMPARE(ended.count(), 1);
    QVERIFY(!hasSharedConnection());
    QVERIFY(!screens.main().isVisible());
    QVERIFY(!screens.login().isVisible());
}

void TstStartup::startFailureAsTheWindowShowsEndsTheProgram() {
    ProgramFolder folder;
    folder.openDatabase()->execute(QStringLiteral("DROP TABLE tbluser"));
    ScriptedPrompts prompts;
    for (int i = 0; i < 8; ++i)
        prompts.answer(Prompts::Ok);
    ScreenRegistry screens;
    QSignalSpy ended(&screens.splash(), &frmsplash::programEnded);
    screens.splash().show();
    QCOMPARE(prompts.last().caption, QStringLiteral("Önemli uyarı"));
    QCOMPARE(ended.count(), 1);
    QVERIFY(!screens.splash().isVisible());
}

void TstStartup::missingConfigurationIsWrittenAsDelivered() {
    ProgramFolder folder;
    QVERIFY(QFile::remove(folder.file(QStringLiteral("Tellavo.ini"))));
    // The delivered configuration names the file beside it, which a server's folder lacks.
    const QDir delivered(qEnvironmentVariable("TELLAVO_DELIVERED"));
    if (!folder.server().isEmpty())
        QVERIFY(QFile::copy(delivered.filePath(QStringLiteral("Veri.mdb")), folder.databasePath()));
    ScreenRegistry screens;
    QVERIFY(screens.splash().prepareRun());
    QFile written(folder.file(QStringLiteral("Tellavo.ini")));
    QFile deliveredConfiguration(delivered.filePath(QStringLiteral("Tellavo.ini")));
    QVERIFY(written.open(QIODevice::ReadOnly) && deliveredConfiguration.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), deliveredConfiguration.readAll());
}

void TstStartup::startOutsideAProgramFolderLeavesNothingBehind() {
    ProgramFolder folder;
    for (const QString& file : QDir(folder.path()).entryList(QDir::Files))
        QVERIFY(QFile::remove(folder.file(file)));
    QVERIFY(!startup::isProgramFolder(folder.path()));

    ScriptedPrompts prompts;
    prompts.answer(Prompts::Ok);
    ScreenRegistry screens;
    QVERIFY(!screens.splash().prepareRun());
    QCOMPARE(prompts.last().caption, QStringLiteral("Önemli uyarı"));
    QCOMPARE(prompts.last().text.split(QLatin1Char('\r')).last(),
             QStringLiteral("Veritabanı dosyası yok: %1/Veri.mdb").arg(folder.path()));
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());

    // The lock file alone marks a program folder whose database a restore is replacing.
    { const FolderLock restoring(folder.path(), FolderLock::Kind::Exclusive); }
    QVERIFY(startup::isProgramFolder(folder.path()));
}

// These characters have a meaning of their own to an INI reader such as QSettings: a comma makes a
// list, a semicolon ends the value and quotes are stripped. Read that way, 39;17 would come out as
// 39 and no longer match the database.
void TstStartup::passwordIsReadAsWritten_data() {
    QTest::addColumn<QString>("password");
    QTest::newRow("comma") << "39,17";
    QTest::newRow("semicolon") << "39;17";
    QTest::newRow("quotes") << "\"3917\"";
    QTest::newRow("all of them") << "a\"b,c;d'e";
}

void TstStartup::passwordIsReadAsWritten() {
    QFETCH(QString, password);
    ProgramFolder folder;
    if (!folder.server().isEmpty())
        QSKIP("The password check kept in the file is the file's own");
    schema::storeDatabasePassword(*Database::open(folder.databasePath()), password);
    QFile config(folder.file(QStringLiteral("Tellavo.ini")));
    QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    config.write(QByteArray("[Veritabani]\nParola=" + password.toUtf8() + "\n"));
    config.close();
    ScreenRegistry screens;
    QVERIFY(screens.splash().prepareRun());
}

void TstStartup::refusedFileIsNotWrittenTo() {
    ProgramFolder folder;
    if (!folder.server().isEmpty())
        QSKIP("The password check kept in the file is the file's own");
    Database::open(folder.databasePath())->query(QStringLiteral("PRAGMA journal_mode=WAL"));
    QFile file(folder.databasePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    QCOMPARE(before.at(18), char(2)); // the write version of a file in WAL mode
    folder.writeDatabasePassword(QStringLiteral("1234"));

    ScriptedPrompts prompts;
    prompts.answer(Prompts::Ok);
    ScreenRegistry screens;
    QVERIFY(!screens.splash().prepareRun());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TstStartup::fullDiskDuringUpgradeEndsTheStart() {
    ProgramFolder folder;
    if (!folder.server().isEmpty())
        QSKIP("A file that may not grow is the file's own");
    setSharedConnection(schema::openChecked(folder.databasePath(), QStringLiteral("3917062")));
    // The file may not grow by a single page, as on a full disk.
    const qint64 pages = db().query(QStringLiteral("PRAGMA page_count"))
                             .row(0)
                             .integer(QStringLiteral("page_count"));
    db().query(QStringLiteral("PRAGMA max_page_count=%1").arg(pages));
    ScriptedPrompts prompts; // an error report would be an unexpected prompt
    const startup::UpgradeResult result = startup::upgradeSchema();
    QVERIFY(!result.completed);
    QVERIFY2(result.writeFailure.startsWith(QStringLiteral("Veritabanına yazılamıyor: ")),
             qPrintable(result.writeFailure));
    QVERIFY(upgrade::storedVersion(db()).value_or(0) < upgrade::currentVersion);
}

void TstStartup::firstStartUpgradesTheDeliveredDatabase() {
    ProgramFolder folder;
    ScreenRegistry screens;
    QVERIFY(screens.splash().prepareRun());
    QCOMPARE(upgrade::storedVersion(db()), std::optional<int>(upgrade::currentVersion));
}

void TstStartup::startUpWindowNamesTheDatabase() {
    ProgramFolder folder;
    ScreenRegistry screens;
    QVERIFY(screens.splash().prepareRun());
    const auto* label = screens.splash().findChild<QLabel*>(QStringLiteral("lbl_veritabani"));
    QVERIFY(label);
    if (folder.server().isEmpty()) {
        QCOMPARE(label->text(), QStringLiteral("Veritabanı: Veri.mdb"));
    } else {
        // The run's server: its socket folder, port and the folder's own database.
        QVERIFY2(label->text().startsWith(QStringLiteral("Veritabanı: sunucu /")),
                 qPrintable(label->text()));
        QVERIFY2(label->text().endsWith(folder.server().section(QStringLiteral("dbname="), 1)),
                 qPrintable(label->text()));
    }
}

void TstStartup::unreachableServerEndsTheProgram() {
    ProgramFolder folder;
    // A shop on a server keeps no database file; nothing listens on port 1 of this machine.
    QFile::remove(folder.databasePath());
    QFile config(folder.file(QStringLiteral("Tellavo.ini")));
    QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    config.write("[Veritabani]\nParola=gizli-parola\n"
                 "Sunucu=host=127.0.0.1 port=1 dbname=tellavo user=kasa\n");
    config.close();
    QVERIFY(startup::isProgramFolder(folder.path()));

    ScriptedPrompts prompts;
    prompts.answer(Prompts::Ok);
    ScreenRegistry screens;
    QSignalSpy ended(&screens.splash(), &frmsplash::programEnded);
    QVERIFY(!screens.splash().prepareRun());
    const QStringList lines = prompts.last().text.split(QLatin1Char('\r'));
    QCOMPARE(lines.at(0),
             QStringLiteral("Program çalışması için gerekli olan veritabanı bulunamadı"));
    QVERIFY2(lines.at(2).startsWith(QStringLiteral(
                 "Veritabanı sunucusuna bağlanılamadı (sunucu 127.0.0.1:1/tellavo). Sunucuya "
                 "ulaşılamıyor")),
             qPrintable(lines.at(2)));
    QVERIFY(!prompts.last().text.contains(QStringLiteral("gizli-parola")));
    QCOMPARE(ended.count(), 1);
    QVERIFY(!hasSharedConnection());
    // Nothing was written in the folder in place of the missing file.
    QVERIFY(!QFile::exists(folder.databasePath()));
}

// Only the exact text of the first row skips the login. An empty value or the same word in other
// letters leads to the login window, so a damaged switch does not open the main window.
void TstStartup::handOverFollowsTheSecuritySwitch_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("mainWindow");
    QTest::newRow("security off") << "GüvenlikKapalı" << true;
    QTest::newRow("security on") << "GüvenlikAçık" << false;
    QTest::newRow("empty switch") << "" << false;
    QTest::newRow("other spelling") << "GUVENLIKKAPALI" << false;
}

void TstStartup::handOverFollowsTheSecuritySwitch() {
    QFETCH(QString, user);
    QFETCH(bool, mainWindow);
    ProgramFolder folder;
    auto raw = folder.openDatabase();
    raw->execute(QStringLiteral("UPDATE tbluser SET User=:u"), {{QStringLiteral("u"), user}});
    raw.reset();

    ScreenRegistry screens;
    QVERIFY(screens.splash().prepareRun());
    screens.splash().handOver();
    QCOMPARE(screens.main().isVisible(), mainWindow);
    QCOMPARE(screens.login().isVisible(), !mainWindow);
    QVERIFY(!screens.splash().isVisible());
    QCOMPARE(runRole(), QString());
}

void TstStartup::currencyChoice() {
    ProgramFolder folder;
    setUserRow(folder, QStringLiteral("Hatirla='$'"));
    {
        // The first start has a block of its own, so its windows are gone before the shared
        // connection is dropped and the row is changed.
        ScreenRegistry screens;
        QVERIFY(screens.splash().prepareRun());
        QCOMPARE(currencySymbol(), QStringLiteral("$"));
    }
    // The second start then opens the database anew, as a fresh run of the program would, and
    // reads the changed row.
    setSharedConnection(nullptr);
    setUserRow(folder, QStringLiteral("Hatirla='T'"));
    ScreenRegistry screens;
    QVERIFY(screens.splash().prepareRun());
    // The lira whatever the machine's locale (the tests run under more than one).
    QCOMPARE(currencySymbol(), QStringLiteral("₺"));
    // The amount is in ten-thousandths: -12345600 / 10000 is -1234.56. The sign comes before the
    // symbol, a point groups the thousands and a comma starts the decimals.
    QCOMPARE(currencyText(Money::fromTenThousandths(-12345600)), QStringLiteral("-₺1.234,56"));
}

void TstStartup::failedUpgradeIsReportedAndStartGoesOn() {
    ProgramFolder folder;
    setUserRow(folder, QStringLiteral("Hatirla='$'"));
    {
        auto raw = folder.openDatabase();
        // A server keeps the saved queries that read the lines from a plain DROP.
        raw->execute(folder.server().isEmpty() ? QStringLiteral("DROP TABLE tblislem")
                                               : QStringLiteral("DROP TABLE tblislem CASCADE"));
    }
    // The engine's own text.
    const QString missingLinesText = folder.server().isEmpty()
                                         ? QStringLiteral("no such table: tblislem")
                                         : QStringLiteral("relation \"tblislem\" does not exist");
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Ok);
    ScreenRegistry screens;
    QVERIFY(screens.splash().prepareRun());
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.last().caption, QStringLiteral("Tellavo"));
    QCOMPARE(prompts.last().text, missingLinesText);
    QCOMPARE(upgrade::storedVersion(db()), std::optional<int>(2069));
    // The currency choice waits for a start whose upgrade completes.
    QVERIFY(currencySymbol() != QLatin1String("$"));
    // The reminders at start cannot count without the lines either: their error is reported
    // and the main window stays.
    prompts.answer(Prompts::Ok);
    screens.splash().handOver();
    QVERIFY(screens.main().isVisible());
    QCOMPARE(prompts.shown().size(), 2);
    QCOMPARE(prompts.last().text, missingLinesText);
}

void TstStartup::startUpWindowFadesInAndHandsOver() {
    ProgramFolder folder;
    ScreenRegistry screens;
    QSignalSpy handedOver(&screens.splash(), &frmsplash::handedOver);
    screens.splash().show();
    // wait runs the event loop, which the fade needs to go on, and returns false if the hand-over
    // has not come within three seconds.
    QVERIFY(handedOver.wait(3000));
    // The fade stops at 250 of 255 steps, about 0.98, and not at full opacity.
    QCOMPARE(screens.splash().windowOpacity(), 250 / 255.0);
    QVERIFY(!screens.splash().isVisible());
    QVERIFY(screens.main().isVisible());
}

void TstStartup::closingTheMainWindowEndsTheProgram() {
    ProgramFolder folder;
    ScreenRegistry screens;
    QVERIFY(screens.splash().prepareRun());
    screens.splash().handOver();
    // The spy is made after the hand-over, so it counts only what the click on the button brings
    // about.
    QSignalSpy ended(&screens.splash(), &frmsplash::programEnded);
    auto* close = screens.main().findChild<QAbstractButton*>(QStringLiteral("btnKapat"));
    QVERIFY(close);
    close->click();
    QVERIFY(!screens.main().isVisible());
    // The end is announced by the splash window, which has been hidden since the hand-over but
    // must still exist.
    QCOMPARE(ended.count(), 1);
}

void TstStartup::restoreInProgressKeepsTheProgramFromStarting() {
    ProgramFolder folder;
    ScriptedPrompts prompts;
    {
        // The backup utility holds the folder alone while it puts a backup in place.
        const FolderLock restoring(folder.path(), FolderLock::Kind::Exclusive);
        QCOMPARE(restoring.outcome(), FolderLock::Outcome::Held);
        prompts.answer(Prompts::Ok);
        QVERIFY(!startup::lockProgramFolder(folder.path()));
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(
            prompts.last().text,
            QStringLiteral("Veritabanı şu anda yedekten geri yükleniyor.\rProgram kapanacaktır. "
                           "Geri yükleme bitince tekrar açın."));
        QCOMPARE(prompts.last().caption, QStringLiteral("Önemli uyarı"));
    }
    // Once the restore is over the program starts, and two of it may run side by side; while
    // they run, the restore is kept out.
    const auto running = startup::lockProgramFolder(folder.path());
    QVERIFY(running);
    QCOMPARE(running->outcome(), FolderLock::Outcome::Held);
    const auto second = startup::lockProgramFolder(folder.path());
    QVERIFY(second);
    QCOMPARE(second->outcome(), FolderLock::Outcome::Held);
    // Shared locks go together, but an exclusive one is refused as Busy while a shared one is
    // held.
    QCOMPARE(FolderLock(folder.path(), FolderLock::Kind::Exclusive).outcome(),
             FolderLock::Outcome::Busy);
    // Still the one prompt from the refused start: taking the lock successfully shows nothing.
    QCOMPARE(prompts.shown().size(), 1);
}

TELLAVO_TEST_CLASS(TstStartup)
#include "tst_startup.moc"
