#include "app/dailybackup.h"
#include "app/startup.h"
#include "backupfixture.h"
#include "backups.h"
#include "data/restorestate.h"
#include "frmhedef.h"
#include "platform/configuration.h"
#include "platform/files.h"
#include "platform/folderlock.h"
#include "restore.h"
#include "sakrotuwindow.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <atomic>
#include <sys/stat.h>
#include <thread>

namespace {

const QString question =
    QStringLiteral("Dikkat bu işlem mevcut veritabanındaki bilgilerin değişmesine neden olacaktır. "
                   "Onaylıyor musunuz ?");
const QString restored = QStringLiteral("Yedekten geri yükleme işlemi başarıyla tamamlanmıştır.");
const QString restoreFailed = QStringLiteral("Yedekten geri yükleme işlemi esnasında hata oluştu");
const QString backedUp = QStringLiteral("Veritabanı başarıyla yedeklenmiştir.");
const QString backupFailed = QStringLiteral("Yedekleme işlemi sırasında hata oluştu");

// Another program that writes into the database in a loop, each command a transaction of
// several rows, until it is destroyed.
class BackgroundWriter {
public:
    // The lambda captures the path by value, so the thread has its own string and callers may pass
    // a temporary such as the result of live().
    explicit BackgroundWriter(const QString& path) : thread_([this, path] { run(path); }) {}
    // The flag must be set before the join: run() leaves its loop only when it sees stop_, so the
    // other order would wait forever. Without the join, destroying a running std::thread would end
    // the process.
    ~BackgroundWriter() {
        stop_ = true;
        thread_.join();
    }
    // Counts committed transactions, not rows: a value of 3 means 60 inserted customers.
    int written() const { return written_; }

private:
    // Opens a connection of its own on the writer's thread, so its locks compete with the window's
    // backup as those of a separate program would.
    void run(const QString& path) {
        const std::unique_ptr<Database> other = Database::open(path);
        // Long addresses make each transaction weigh something: 20 rows of 300 characters are 6000
        // characters per commit.
        const QString text(300, QLatin1Char('x'));
        while (!stop_) {
            try {
                // When a command throws, both commit() and the count below are skipped, so
                // written_ grows only for transactions that went through whole.
                Transaction transaction(*other);
                for (int i = 0; i < 20; ++i)
                    other->execute(QStringLiteral("INSERT INTO tblmusteri (Adi, Adres) "
                                                  "VALUES (:adi, :adres)"),
                                   {{QStringLiteral("adi"), QString::number(written_)},
                                    {QStringLiteral("adres"), text}});
                transaction.commit();
                ++written_;
            } catch (const DatabaseError&) {
                // Busy while the copy reads: the next round tries again.
            }
            // A person's next command comes later than the computer's.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::atomic<bool> stop_ = false;
    std::atomic<int> written_ = 0;
    // Must stay the last member: members are initialised in the order declared, and the thread
    // reads stop_ and written_ as soon as it starts.
    std::thread thread_;
};

// The process ending at a chosen step of a restore: nothing after it runs, nothing is tidied.
struct Stopped {};

} // namespace

// The utility's main window: backups to a chosen file and to the day's file, and restores.
class TstSakrotu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void backupToAChosenFile_data();
    void backupToAChosenFile();
    void theLiveDatabaseIsNeverATarget();
    void twoDatedBackupsADayLeaveTheLaterOne();
    void backupWhileAnotherProgramWritesIsWhole();
    void emptyPathRestoresNothingWithoutAQuestion();
    void restoreReplacesTheDatabaseAndKeepsASafetyCopy_data();
    void restoreReplacesTheDatabaseAndKeepsASafetyCopy();
    void answeringNoRestoresNothing();
    void filesThatAreNoBackupAreRefused_data();
    void filesThatAreNoBackupAreRefused();
    void failureAfterTheSafetyCopyLeavesTheDatabaseAsItWas();
    void aLeftoverJournalNeverAppliesToTheRestoredFile();
    void aStoppedRestoreLeavesAWholeDatabaseAndIsEndedNextTime_data();
    void aStoppedRestoreLeavesAWholeDatabaseAndIsEndedNextTime();
    void closeTimeCopyAfterARestoreKeepsTheDaysEarlierCopy();
    void filesHoldingTheShopsDataAreTheUsersAlone();
    void noRestoreWhileTellavoRuns();
    void browsePutsTheChosenFileInThePathBox();

private:
    QPushButton* button(const char* name) const {
        return window_->findChild<QPushButton*>(QLatin1String(name));
    }
    QLineEdit* pathBox() const { return window_->findChild<QLineEdit*>(QStringLiteral("Edit1")); }
    QString live() const { return folder_->databasePath(); }
    QString safetyCopy() const { return folder_->file(QStringLiteral("14.12.2026_veri.mdb")); }
    // A backup of the live database as it is now, with the mark given.
    QString makeBackup(const QString& name, const QString& mark);
    // Restores through the window, answering Yes; the message shown is answered too.
    void restoreFrom(const QString& path);
    // The files of a restore's own work left in the program folder.
    QStringList leftBeside() const;

    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<frmhedef> hedef_;
    // Built with a reference to *hedef_, so it is created after that object and destroyed before
    // it.
    std::unique_ptr<SakrotuWindow> window_;
};

void TstSakrotu::init() {
    // The backup utility copies the database file; a server database has none to copy.
    if (!ProgramFolder::testServer().isEmpty())
        QSKIP("The backup utility copies the file; a server database's backup is its dump");
    folder_ = std::make_unique<ProgramFolder>();
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    prompts_ = std::make_unique<ScriptedPrompts>();
    hedef_ = std::make_unique<frmhedef>();
    window_ = std::make_unique<SakrotuWindow>(*hedef_);
    window_->show();
    setMark(live(), QStringLiteral("canlı"));
}

// Takes things down in the reverse order of init(). The window goes before the check on the
// prompts, so the check covers everything the window did, its closing included.
void TstSakrotu::cleanup() {
    window_.reset();
    hedef_.reset();
    QVERIFY2(prompts_->allAnswersUsed(), "a prompt that was expected was not shown");
    prompts_.reset();
    clock_.reset();
    folder_.reset();
}

// Marks the live database, backs it up with the program's own function and puts the old mark back.
// The live file is written twice on the way, so a test that compares its bytes must read them
// after this call, not before.
QString TstSakrotu::makeBackup(const QString& name, const QString& mark) {
    const QString before = markOf(live());
    setMark(live(), mark);
    const QString path = folder_->file(name);
    const QString failure = sakrotu::backUpDatabase(folder_->path(), path);
    setMark(live(), before);
    // Thrown only after the old mark is back. An exception is used because QVERIFY returns without
    // a value and so can't stand in a function that returns a string.
    if (!failure.isEmpty())
        throw std::runtime_error(failure.toStdString());
    return path;
}

// Both answers are queued before the click, because click() runs the window's handler before it
// returns. They are used in this order: Yes for the question, Ok for the message at the end. Since
// cleanup() wants both used, each caller also checks that the question was asked.
void TstSakrotu::restoreFrom(const QString& path) {
    pathBox()->setText(path);
    prompts_->answer(Prompts::Yes);
    prompts_->answer(Prompts::Ok);
    button("SpeedButton2")->click();
}

QStringList TstSakrotu::leftBeside() const {
    QStringList left;
    for (const QString& name : QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden)) {
        if (name.endsWith(QStringLiteral(".geriyukle")) || name.endsWith(QStringLiteral(".yeni")) ||
            name.endsWith(QStringLiteral(".part")) || name == QStringLiteral("GeriYukleme.ini"))
            left << name;
    }
    return left;
}

// "typed" is the name given in the file dialog and "written" the one expected on disk. An
// extension other than .mdb is not replaced but added to: "yedek.ydk" becomes "yedek.ydk.mdb". An
// .mdb in capitals counts as present and keeps its case.
void TstSakrotu::backupToAChosenFile_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("existsBefore");
    QTest::newRow("no extension gets .mdb") << "yedek"
                                            << "yedek.mdb" << false;
    QTest::newRow("upper-case extension is kept") << "yedek.MDB"
                                                  << "yedek.MDB" << false;
    QTest::newRow("other extension gets .mdb") << "yedek.ydk"
                                               << "yedek.ydk.mdb" << false;
    QTest::newRow("existing file is overwritten") << "eski.mdb"
                                                  << "eski.mdb" << true;
}

void TstSakrotu::backupToAChosenFile() {
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(bool, existsBefore);
    QTemporaryDir elsewhere;
    // The old content is plain text, so reading a mark from the file later shows that the backup
    // took its place entirely.
    if (existsBefore)
        writeFile(elsewhere.filePath(written), "eski bir dosya");
    window_->findChild<QRadioButton*>(QStringLiteral("RadioButton1"))->setChecked(true);
    // The dialog's answer comes first and the Ok for the closing message second, the order in
    // which the window asks for them.
    prompts_->answerFile(elsewhere.filePath(typed));
    prompts_->answer(Prompts::Ok);
    button("SpeedButton1")->click();

    QCOMPARE(prompts_->last().text, backedUp);
    QCOMPARE(prompts_->last().caption, QStringLiteral("Yedekleme İşlemi"));
    QCOMPARE(prompts_->last().icon, Prompts::Icon::Information);
    QCOMPARE(markOf(elsewhere.filePath(written)), QStringLiteral("canlı"));
    // The whole listing is compared, so a second file, such as one under the name without its
    // extension, would fail the test too.
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{written});
}

// The target is refused by the file it leads to, not by its spelling: "/./Veri" gains .mdb and
// then names the live database, though the text differs from live().
void TstSakrotu::theLiveDatabaseIsNeverATarget() {
    const QByteArray before = contentsOf(live());
    window_->findChild<QRadioButton*>(QStringLiteral("RadioButton1"))->setChecked(true);
    // Another spelling of the same file, typed without its extension.
    prompts_->answerFile(folder_->path() + QStringLiteral("/./Veri"));
    prompts_->answer(Prompts::Ok);
    button("SpeedButton1")->click();

    QVERIFY(prompts_->last().text.contains(QStringLiteral("Veri.mdb")));
    QCOMPARE(prompts_->last().icon, Prompts::Icon::Warning);
    QCOMPARE(contentsOf(live()), before);
    // The same refusal is checked below the window: backUpDatabase() returns an empty string on
    // success and a message otherwise, so here the result must not be empty.
    QCOMPARE(sakrotu::backUpDatabase(folder_->path(), live()).isEmpty(), false);
    QCOMPARE(contentsOf(live()), before);
}

void TstSakrotu::twoDatedBackupsADayLeaveTheLaterOne() {
    // A system whose short date reads "12/14/26" still names the file day.month.year.
    const QLocale shop;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The default locale belongs to the whole process. The guard puts it back even when a failed
    // QCOMPARE returns early, so later tests don't run with the American one.
    const auto restoreLocale = qScopeGuard([&shop] { QLocale::setDefault(shop); });
    // The day's file is the choice the window starts with, so the clicks below need no radio
    // button and no file dialog.
    QVERIFY(window_->findChild<QRadioButton*>(QStringLiteral("RadioButton3"))->isChecked());
    // The clock stands still, so both rounds aim at the same name. The evening's backup has to
    // replace the morning's without asking, as only an Ok is queued for each round.
    for (const QString& mark : {QStringLiteral("sabah"), QStringLiteral("akşam")}) {
        setMark(live(), mark);
        prompts_->answer(Prompts::Ok);
        button("SpeedButton1")->click();
        QCOMPARE(prompts_->last().text, backedUp);
    }
    const QDir yedek(folder_->file(QStringLiteral("Yedek")));
    // Hidden files are listed as well, so a hidden leftover of either backup would show up here.
    QCOMPARE(yedek.entryList(QDir::Files | QDir::Hidden), QStringList{"14.12.2026.mdb"});
    QCOMPARE(markOf(yedek.filePath(QStringLiteral("14.12.2026.mdb"))), QStringLiteral("akşam"));
}

void TstSakrotu::backupWhileAnotherProgramWritesIsWhole() {
    const QString dated = folder_->file(QStringLiteral("Yedek/14.12.2026.mdb"));
    // Starts writing at once and is joined when the test function ends, on an early return too,
    // and so before cleanup() removes the folder.
    const BackgroundWriter writer(live());
    // Twenty rounds give the copy many chances to meet a transaction half way. Each backup must
    // both report success and pass the integrity check; giving up because the database is busy
    // would fail.
    for (int round = 0; round < 20; ++round) {
        prompts_->answer(Prompts::Ok);
        button("SpeedButton1")->click();
        QCOMPARE(prompts_->last().text, backedUp);
        QCOMPARE(integrityOf(dated), QStringLiteral("ok"));
    }
    // Without a single commit by the writer the rounds above would have proved nothing about
    // concurrent writing.
    QVERIFY(writer.written() > 0);
}

// No answers are queued, and the list of prompts must stay empty. A path of spaces only counts as
// empty.
void TstSakrotu::emptyPathRestoresNothingWithoutAQuestion() {
    const QByteArray before = contentsOf(live());
    for (const QString& path : {QString(), QStringLiteral("   ")}) {
        pathBox()->setText(path);
        button("SpeedButton2")->click();
    }
    QVERIFY(prompts_->shown().isEmpty());
    QCOMPARE(contentsOf(live()), before);
    QVERIFY(!QFileInfo::exists(safetyCopy()));
}

// The kinds differ in where the source comes from; "no live" uses the same source as "mdb" but
// removes the live database before the restore.
void TstSakrotu::restoreReplacesTheDatabaseAndKeepsASafetyCopy_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a .mdb backup") << "mdb";
    QTest::newRow("the close-time .ydk copy") << "ydk";
    QTest::newRow("today's safety copy itself") << "safety";
    QTest::newRow("with no live database") << "no live";
}

void TstSakrotu::restoreReplacesTheDatabaseAndKeepsASafetyCopy() {
    QFETCH(QString, kind);
    QString source;
    QString expectedMark = QStringLiteral("yedek");
    if (kind == QStringLiteral("mdb") || kind == QStringLiteral("no live")) {
        source = makeBackup(QStringLiteral("yedek.mdb"), expectedMark);
    } else if (kind == QStringLiteral("ydk")) {
        setMark(live(), expectedMark);
        QCOMPARE(dailybackup::make(*Database::open(live()), folder_->path(), QDate(2026, 12, 13)),
                 QString());
        setMark(live(), QStringLiteral("canlı"));
        source = folder_->file(QStringLiteral("13.12.2026.ydk"));
    } else {
        // The morning's restore left the database of that time as the safety copy.
        restoreFrom(makeBackup(QStringLiteral("sabah.mdb"), QStringLiteral("sabah")));
        QCOMPARE(markOf(safetyCopy()), QStringLiteral("canlı"));
        prompts_->clear();
        source = safetyCopy();
        expectedMark = QStringLiteral("canlı");
    }
    const QString liveMark = markOf(live());
    if (kind == QStringLiteral("no live"))
        QVERIFY(QFile::remove(live()));

    restoreFrom(QDir::toNativeSeparators(source));

    QCOMPARE(prompts_->shown().size(), 2);
    QCOMPARE(prompts_->shown().at(0).text, question);
    QCOMPARE(prompts_->shown().at(0).caption, QStringLiteral("Yedekten Geri Yükleme İşlemi"));
    QCOMPARE(prompts_->shown().at(0).icon, Prompts::Icon::Question);
    QCOMPARE(prompts_->last().text, restored);
    QCOMPARE(prompts_->last().caption, QStringLiteral("Yedekten Geri Yükleme"));
    QCOMPARE(prompts_->last().icon, Prompts::Icon::Information);
    QCOMPARE(markOf(live()), expectedMark);
    if (kind == QStringLiteral("no live"))
        QVERIFY(!QFileInfo::exists(safetyCopy()));
    else
        QCOMPARE(markOf(safetyCopy()), liveMark);
    // Nothing of the restore's own is left beside the database but the mark for the next
    // close-time copy.
    QCOMPARE(leftBeside(), QStringList{QStringLiteral("GeriYukleme.ini")});
}

void TstSakrotu::answeringNoRestoresNothing() {
    pathBox()->setText(makeBackup(QStringLiteral("yedek.mdb"), QStringLiteral("yedek")));
    // Taken after makeBackup(), which itself writes to the live file.
    const QByteArray before = contentsOf(live());
    prompts_->answer(Prompts::No);
    button("SpeedButton2")->click();
    QCOMPARE(prompts_->shown().size(), 1);
    QCOMPARE(contentsOf(live()), before);
    QVERIFY(!QFileInfo::exists(safetyCopy()));
}

void TstSakrotu::filesThatAreNoBackupAreRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    const QString notOurs =
        QStringLiteral("Seçilen dosya bir Tellavo veritabanı ya da yedeği değil.");
    const QString damaged = QStringLiteral("Seçilen yedek bozuk");
    QTest::newRow("a text file") << "text" << notOurs;
    QTest::newRow("a truncated copy") << "truncated" << damaged;
    QTest::newRow("an index that disagrees with its table") << "index" << damaged;
    QTest::newRow("an old-format file") << "old format" << notOurs;
    QTest::newRow("another program's database") << "foreign" << notOurs;
    QTest::newRow("a database with another password")
        << "password" << QStringLiteral("Seçilen yedek başka bir veritabanı parolasıyla korunuyor");
    QTest::newRow("a missing file") << "missing" << QStringLiteral("Yedek dosyası bulunamadı");
}

void TstSakrotu::filesThatAreNoBackupAreRefused() {
    QFETCH(QString, kind);
    QFETCH(QString, why);
    const QString path = folder_->file(QStringLiteral("bozuk.mdb"));
    if (kind == QStringLiteral("text")) {
        writeFile(path, "Bu bir yedek değil.\n");
    } else if (kind == QStringLiteral("truncated")) {
        // Enough customers that the file spans many pages, half of which are cut off.
        {
            const std::unique_ptr<Database> db = Database::open(live());
            Transaction transaction(*db);
            for (int i = 0; i < 500; ++i)
                db->execute(QStringLiteral("INSERT INTO tblmusteri (Adi, Adres) VALUES ('a', :r)"),
                            {{QStringLiteral("r"), QString(200, QLatin1Char('r'))}});
            transaction.commit();
        }
        const QByteArray whole = contentsOf(makeBackup(QStringLiteral("tam.mdb"), "yedek"));
        writeFile(path, whole.left(whole.size() / 2));
    } else if (kind == QStringLiteral("index")) {
        // Every page reads, but the index on the names lists what the table does not hold:
        // the quick check passes such a file.
        makeBackup(QStringLiteral("bozuk.mdb"), QStringLiteral("yedek"));
        const std::unique_ptr<Database> db = Database::open(path);
        db->execute(QStringLiteral("INSERT INTO tblmusteri (Adi, Adres) VALUES ('ALİ', 'EV')"));
        db->execute(QStringLiteral("CREATE INDEX idx_bozuk ON tblmusteri (Adi)"));
        db->execute(QStringLiteral("PRAGMA writable_schema=ON"));
        db->execute(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX idx_bozuk ON "
                                   "tblmusteri (Adres)' WHERE name = 'idx_bozuk'"));
    } else if (kind == QStringLiteral("old format")) {
        // The first bytes of the database files of the program's earlier engine.
        QByteArray jet("\x00\x01\x00\x00Standard Jet DB\x00", 20);
        jet.append(QByteArray(4076, '\0'));
        writeFile(path, jet);
    } else if (kind == QStringLiteral("foreign")) {
        Database::create(path)->execute(QStringLiteral("CREATE TABLE notlar (metin TEXT)"));
    } else if (kind == QStringLiteral("password")) {
        makeBackup(QStringLiteral("bozuk.mdb"), QStringLiteral("yedek"));
        folder_->writeDatabasePassword(QStringLiteral("başka parola"));
    }
    const QByteArray before = contentsOf(live());

    restoreFrom(path);

    // The general message, then why on a line of its own.
    const QStringList lines = prompts_->last().text.split(QLatin1Char('\r'));
    QCOMPARE(lines.first(), restoreFailed);
    QVERIFY2(lines.size() > 1 && lines.at(1).startsWith(why), qPrintable(prompts_->last().text));
    QCOMPARE(prompts_->last().icon, Prompts::Icon::Error);
    QCOMPARE(contentsOf(live()), before);
    QVERIFY(!QFileInfo::exists(safetyCopy()));
    QCOMPARE(leftBeside(), QStringList());
}

void TstSakrotu::failureAfterTheSafetyCopyLeavesTheDatabaseAsItWas() {
    // A safety copy from the morning, then a restore whose last step fails.
    restoreFrom(makeBackup(QStringLiteral("sabah.mdb"), QStringLiteral("sabah")));
    prompts_->clear();
    const QString backup = makeBackup(QStringLiteral("yedek.mdb"), QStringLiteral("yedek"));
    const QByteArray liveBefore = contentsOf(live());
    const QByteArray safetyBefore = contentsOf(safetyCopy());
    QStringList steps;
    window_->setFileReplacer([&](const QString& source, const QString& target) {
        steps << QFileInfo(source).fileName() + QStringLiteral(" -> ") +
                     QFileInfo(target).fileName();
        if (source.endsWith(QStringLiteral(".geriyukle")))
            return QStringLiteral("disk dolu");
        return files::replace(source, target);
    });

    restoreFrom(backup);

    QVERIFY(prompts_->last().text.startsWith(restoreFailed));
    QVERIFY(prompts_->last().text.endsWith(QStringLiteral("disk dolu")));
    // The live database is never moved away: the backup's one rename is the only step.
    QCOMPARE(steps, QStringList{QStringLiteral("Veri.mdb.geriyukle -> Veri.mdb")});
    QCOMPARE(contentsOf(live()), liveBefore);
    QCOMPARE(contentsOf(safetyCopy()), safetyBefore);
    // The morning's restore keeps its mark for the next close-time copy.
    QCOMPARE(leftBeside(), QStringList{QStringLiteral("GeriYukleme.ini")});
}

void TstSakrotu::aLeftoverJournalNeverAppliesToTheRestoredFile() {
    const QString backup = makeBackup(QStringLiteral("yedek.mdb"), QStringLiteral("yedek"));
    {
        const std::unique_ptr<Database> db = Database::open(live());
        Transaction transaction(*db);
        // 2000 rows of 200 characters are about 400,000 characters, far more than the ten-page
        // cache set below can hold.
        for (int i = 0; i < 2000; ++i)
            db->execute(QStringLiteral("INSERT INTO tblmusteri (Adi, Adres) VALUES ('a', :r)"),
                        {{QStringLiteral("r"), QString(200, QLatin1Char('r'))}});
        transaction.commit();
    }
    // A command cut off by a power failure: the change has reached the file in part, and the
    // journal that undoes it is still there.
    const QString crashed = folder_->file(QStringLiteral("kesik.mdb"));
    {
        const std::unique_ptr<Database> db = Database::open(live());
        // With so small a cache SQLite has to write changed pages to the file before the commit,
        // which is what leaves the database changed in part.
        db->execute(QStringLiteral("PRAGMA cache_size=10"));
        db->execute(QStringLiteral("BEGIN IMMEDIATE"));
        db->execute(QStringLiteral("UPDATE tblmusteri SET Adres = 'değişti'"));
        db->execute(QStringLiteral("UPDATE tblfirma SET Adi = 'yarım'"));
        // The file and its journal are copied while the transaction is open. SQLite finds a
        // journal by the database's name with "-journal" added, so the copies must keep that
        // pairing.
        QVERIFY(QFile::copy(live(), crashed));
        QVERIFY(
            QFile::copy(live() + QStringLiteral("-journal"), crashed + QStringLiteral("-journal")));
        // Ends the command in the live file only; the copies stay as they were in the middle of
        // it.
        db->execute(QStringLiteral("ROLLBACK"));
    }
    // Checks the setup itself: with an empty journal or a copy equal to the live file there would
    // be no interrupted command to recover from.
    QVERIFY(QFileInfo(crashed + QStringLiteral("-journal")).size() > 0);
    QVERIFY(contentsOf(crashed) != contentsOf(live()));
    // QFile::rename() doesn't overwrite, so the live file has to go before the interrupted copy
    // can take its name.
    QVERIFY(QFile::remove(live()));
    QVERIFY(QFile::rename(crashed, live()));
    QVERIFY(
        QFile::rename(crashed + QStringLiteral("-journal"), live() + QStringLiteral("-journal")));

    restoreFrom(backup);

    QCOMPARE(prompts_->last().text, restored);
    // A journal left here would be taken by SQLite as belonging to the restored file, and old
    // pages would be written into it at the next opening.
    QVERIFY(!QFileInfo::exists(live() + QStringLiteral("-journal")));
    QCOMPARE(integrityOf(live()), QStringLiteral("ok"));
    QCOMPARE(markOf(live()), QStringLiteral("yedek"));
    // The safety copy is the live database as its last whole command left it.
    QCOMPARE(integrityOf(safetyCopy()), QStringLiteral("ok"));
    QCOMPARE(markOf(safetyCopy()), QStringLiteral("canlı"));
}

void TstSakrotu::aStoppedRestoreLeavesAWholeDatabaseAndIsEndedNextTime_data() {
    QTest::addColumn<QString>("stopBefore");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("liveMark");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("safetyAfter");
    const QString notLoaded = QStringLiteral("yedek yüklenmemiş, veritabanı (Veri.mdb) geri "
                                             "yüklemeden önceki hâliyle duruyor");
    const QString loaded = QStringLiteral("yedek yüklenmiş");
    // The safety copy ends as the database the finished restore found: the morning's stays
    // when the stopped one never came through.
    QTest::newRow("before the backup's rename, then a start") << ".geriyukle"
                                                              << "start"
                                                              << "öğle" << notLoaded << "canlı";
    QTest::newRow("before the backup's rename, then a restore") << ".geriyukle"
                                                                << "restore"
                                                                << "öğle" << notLoaded << "öğle";
    QTest::newRow("before the safety copy's rename, then a start") << ".yeni"
                                                                   << "start"
                                                                   << "yedek" << loaded << "öğle";
    QTest::newRow("before the safety copy's rename, then a restore")
        << ".yeni"
        << "restore"
        << "yedek" << loaded << "yedek";
}

void TstSakrotu::aStoppedRestoreLeavesAWholeDatabaseAndIsEndedNextTime() {
    QFETCH(QString, stopBefore);
    QFETCH(QString, next);
    QFETCH(QString, liveMark);
    QFETCH(QString, told);
    QFETCH(QString, safetyAfter);
    // The morning's restore keeps "canlı" as the safety copy; the day goes on as "öğle".
    restoreFrom(makeBackup(QStringLiteral("sabah.mdb"), QStringLiteral("sabah")));
    prompts_->clear();
    setMark(live(), QStringLiteral("öğle"));
    const QString backup = makeBackup(QStringLiteral("yedek.mdb"), QStringLiteral("yedek"));
    const auto stopping = [&](const QString& source, const QString& target) {
        if (source.endsWith(stopBefore))
            throw Stopped();
        return files::replace(source, target);
    };
    QVERIFY_THROWS_EXCEPTION(Stopped, sakrotu::restoreDatabase(folder_->path(), backup,
                                                               QDate(2026, 12, 14), {}, stopping));

    // The folder holds a whole live database at every step, and the morning's safety copy.
    QCOMPARE(integrityOf(live()), QStringLiteral("ok"));
    QCOMPARE(markOf(live()), liveMark);
    QCOMPARE(markOf(safetyCopy()), QStringLiteral("canlı"));

    if (next == QStringLiteral("start")) {
        prompts_->answer(Prompts::Ok);
        startup::settleInterruptedRestore(folder_->path());
        QCOMPARE(prompts_->shown().size(), 1);
        QCOMPARE(markOf(live()), liveMark);
    } else {
        prompts_->answer(Prompts::Ok);
        restoreFrom(makeBackup(QStringLiteral("akşam.mdb"), QStringLiteral("akşam")));
        QCOMPARE(prompts_->shown().size(), 3);
        QCOMPARE(prompts_->last().text, restored);
        QCOMPARE(markOf(live()), QStringLiteral("akşam"));
    }
    const auto& shown = prompts_->shown().first();
    QVERIFY2(shown.text.contains(told), qPrintable(shown.text));
    QCOMPARE(shown.caption, QStringLiteral("Yedekten Geri Yükleme"));
    QCOMPARE(shown.icon, Prompts::Icon::Warning);
    // Nothing half done is left.
    QCOMPARE(markOf(safetyCopy()), safetyAfter);
    QCOMPARE(leftBeside(), QStringList{QStringLiteral("GeriYukleme.ini")});
    QCOMPARE(restorestate::settleInterruptedRestore(folder_->path()), QString());
}

void TstSakrotu::closeTimeCopyAfterARestoreKeepsTheDaysEarlierCopy() {
    QTemporaryDir backups;
    const QDate friday(2026, 12, 14);
    const auto closeTellavo = [&] {
        QCOMPARE(dailybackup::make(*Database::open(live()), backups.path(), friday), QString());
    };
    const QString copy = backups.filePath(QStringLiteral("14.12.2026.ydk"));
    const QString kept = backups.filePath(QStringLiteral("14.12.2026_geri_yukleme_oncesi.ydk"));
    setMark(live(), QStringLiteral("cuma"));
    closeTellavo();
    const QString thursday = makeBackup(QStringLiteral("perşembe.mdb"), QStringLiteral("perşembe"));

    restoreFrom(thursday);
    closeTellavo();

    QCOMPARE(markOf(copy), QStringLiteral("perşembe"));
    QCOMPARE(markOf(kept), QStringLiteral("cuma"));
    // Later closes of the day replace the day's copy as before and keep the earlier one.
    setMark(live(), QStringLiteral("perşembe, düzeltildi"));
    closeTellavo();
    QCOMPARE(markOf(copy), QStringLiteral("perşembe, düzeltildi"));
    QCOMPARE(markOf(kept), QStringLiteral("cuma"));
    QCOMPARE(QDir(backups.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    // A second restore of the day keeps that copy too, under the next name.
    restoreFrom(thursday);
    closeTellavo();
    QCOMPARE(markOf(backups.filePath(QStringLiteral("14.12.2026_geri_yukleme_oncesi_2.ydk"))),
             QStringLiteral("perşembe, düzeltildi"));
    QCOMPARE(markOf(kept), QStringLiteral("cuma"));
}

void TstSakrotu::filesHoldingTheShopsDataAreTheUsersAlone() {
    // The usual mask, which leaves new files readable by everyone.
    const mode_t mask = ::umask(022);
    const auto restoreMask = qScopeGuard([mask] { ::umask(mask); });
    QTemporaryDir elsewhere;
    QTemporaryDir closeCopies;
    QVERIFY(QFile::setPermissions(folder_->file(Configuration::fileName()),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    QCOMPARE(sakrotu::backUpDatabase(folder_->path(), elsewhere.filePath(QStringLiteral("y.mdb"))),
             QString());
    QCOMPARE(sakrotu::backUpDated(folder_->path(), QDate(2026, 12, 14)), QString());
    QCOMPARE(dailybackup::make(*Database::open(live()), closeCopies.path(), QDate(2026, 12, 14)),
             QString());
    restoreFrom(elsewhere.filePath(QStringLiteral("y.mdb")));
    QCOMPARE(prompts_->last().text, restored);
    QVERIFY(QFile::remove(folder_->file(Configuration::fileName())));
    QVERIFY(Configuration::writeDefaults(folder_->path()));
    QTemporaryDir another;
    writeFile(another.filePath(Configuration::fileName()), "[Veritabani]\nParola=1\n");
    QVERIFY(Configuration::writeDefaults(another.path()));

    for (const QString& path :
         {elsewhere.filePath(QStringLiteral("y.mdb")),
          folder_->file(QStringLiteral("Yedek/14.12.2026.mdb")),
          closeCopies.filePath(QStringLiteral("14.12.2026.ydk")), live(), safetyCopy(),
          folder_->file(Configuration::fileName()), another.filePath(Configuration::fileName()),
          folder_->file(QStringLiteral("GeriYukleme.ini"))}) {
        struct stat status {};
        QVERIFY2(::stat(QFile::encodeName(path).constData(), &status) == 0, qPrintable(path));
        QVERIFY2((status.st_mode & 0777) == 0600,
                 qPrintable(QStringLiteral("%1: %2").arg(path).arg(status.st_mode & 0777, 0, 8)));
    }
}

void TstSakrotu::noRestoreWhileTellavoRuns() {
    const QString backup = makeBackup(QStringLiteral("yedek.mdb"), QStringLiteral("yedek"));
    const QByteArray before = contentsOf(live());
    {
        const FolderLock tellavo(folder_->path(), FolderLock::Kind::Shared);
        QCOMPARE(tellavo.outcome(), FolderLock::Outcome::Held);
        // Only an Ok is queued: the refusal has to come before the question, as a single warning.
        // The lock is released at the end of the block.
        pathBox()->setText(backup);
        prompts_->answer(Prompts::Ok);
        button("SpeedButton2")->click();
        QCOMPARE(prompts_->shown().size(), 1);
        QVERIFY(prompts_->last().text.startsWith(QStringLiteral("Tellavo açıkken")));
        QCOMPARE(prompts_->last().icon, Prompts::Icon::Warning);
        QCOMPARE(contentsOf(live()), before);
    }
    // While a restore holds the folder, no Tellavo starts; once Tellavo has ended the
    // restore goes on.
    {
        const FolderLock restoring(folder_->path(), FolderLock::Kind::Exclusive);
        // The second lock is a temporary that is asked for its outcome and gone at the end of the
        // statement. Shared and exclusive locks on one folder exclude each other in both
        // directions.
        QCOMPARE(FolderLock(folder_->path(), FolderLock::Kind::Shared).outcome(),
                 FolderLock::Outcome::Busy);
    }
    prompts_->clear();
    restoreFrom(backup);
    QCOMPARE(prompts_->last().text, restored);
    QCOMPARE(markOf(live()), QStringLiteral("yedek"));
}

// The chosen file doesn't exist, as browsing only fills in the box. Separators are normalised
// before comparing because the box may hold the platform's own form.
void TstSakrotu::browsePutsTheChosenFileInThePathBox() {
    const QString chosen = folder_->file(QStringLiteral("13.12.2026.ydk"));
    prompts_->answerFile(chosen);
    button("Button1")->click();
    QCOMPARE(QDir::fromNativeSeparators(pathBox()->text()), chosen);
    QCOMPARE(prompts_->last().kind, QStringLiteral("openFile"));
    // A cancelled dialog leaves the box as it was.
    prompts_->answerFile(QString());
    button("Button1")->click();
    QCOMPARE(QDir::fromNativeSeparators(pathBox()->text()), chosen);
}

TELLAVO_TEST_CLASS(TstSakrotu)
#include "tst_sakrotu.moc"
