/*
 * Checks the two safeguards around user commands: roleGateAllows(), which refuses the restricted
 * role with a message, and connectCommand(), which turns a failure inside a button's handler into
 * an error box. The command tests click real buttons whose handlers write inside a Transaction,
 * then look in the database for what survived. One of them uses a second connection to block the
 * commit and to read back what was really saved.
 */
#include "common/errorreport.h"
#include "common/role.h"
#include "data/database.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QPushButton>
#include <QTest>

// The role gate and the default error report around user commands.
class TstCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { setRunRole(QString()); }
    void roleGate_data();
    void roleGate();
    void failingCommandIsReportedAndUndone();
    void commitBlockedByAnotherProgramFailsAndTheNextCommandIsSaved();
};

// An empty role means that security is off and everything is allowed, which is also the state
// cleanup() restores.
void TstCommands::roleGate_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("limited") << "Yetkisiz" << false;
    QTest::newRow("authorised") << "Yetkili" << true;
    QTest::newRow("security off") << "" << true;
}

void TstCommands::roleGate() {
    QFETCH(QString, role);
    QFETCH(bool, allowed);
    ScriptedPrompts prompts;
    setRunRole(role);
    // An answer is queued only when a refusal is due, so a message in the allowed cases or a
    // missing one in the limited case fails the counts below.
    if (!allowed)
        prompts.answer(Prompts::Ok);
    QCOMPARE(roleGateAllows(), allowed);
    QVERIFY(prompts.allAnswersUsed());
    QCOMPARE(prompts.shown().size(), allowed ? 0 : 1);
    if (!allowed) {
        QCOMPARE(prompts.last().text,
                 QStringLiteral("Yetkisiz Kullanıcının bu ekranı görüntüleme yetkisi bulunmamaktadır."));
        QCOMPARE(prompts.last().caption, QStringLiteral("Yetki Uyarısı"));
        QCOMPARE(prompts.last().icon, Prompts::Icon::Error);
    }
}

// The first insert is valid and the second names a table that does not exist, so commit() is not
// reached. Leaving the transaction without it must undo the first insert too.
void TstCommands::failingCommandIsReportedAndUndone() {
    ProgramFolder folder;
    folder.openShared();
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Ok);
    QPushButton button;
    connectCommand(&button, &QPushButton::clicked, &button, [] {
        Transaction transaction(db());
        db().execute(QStringLiteral("INSERT INTO tblmusteri (Adi) VALUES ('ALİ')"));
        db().execute(QStringLiteral("INSERT INTO tblyok (Adi) VALUES ('ALİ')"));
        transaction.commit();
    });
    button.click();
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.last().caption, QStringLiteral("Tellavo"));
    // SQLite's own message reaches the user unchanged.
    QCOMPARE(prompts.last().text, QStringLiteral("no such table: tblyok"));
    QCOMPARE(prompts.last().icon, Prompts::Icon::Error);
    QCOMPARE(db().query(QStringLiteral("Select * From tblmusteri")).recordCount(), 0);
}

// The first click fails at its commit because another connection holds a lock; the second, after
// the lock is gone, must save its own row and nothing of the first.
void TstCommands::commitBlockedByAnotherProgramFailsAndTheNextCommandIsSaved() {
    ProgramFolder folder;
    folder.openShared();
    // Keeps the wait for the lock short, since the first commit is bound to run into it.
    db().setBusyTimeout(50);
    auto addCustomer = [](const QString& name) {
        // The name is captured by value, because the handler runs long after addCustomer has
        // returned.
        return [name] {
            Transaction transaction(db());
            db().execute(QStringLiteral("INSERT INTO tblmusteri (Adi) VALUES (:adi)"),
                         {{QStringLiteral("adi"), name}});
            transaction.commit();
        };
    };
    QPushButton first, second;
    connectCommand(&first, &QPushButton::clicked, &first, addCustomer(QStringLiteral("ALİ")));
    connectCommand(&second, &QPushButton::clicked, &second, addCustomer(QStringLiteral("VELİ")));

    // Another program reads the file and keeps its read lock past the busy wait.
    auto reader = Database::open(folder.databasePath());
    reader->execute(QStringLiteral("BEGIN"));
    // In SQLite a plain BEGIN takes no lock yet; it is this first read that takes the shared lock
    // and holds it until the reader's COMMIT.
    reader->query(QStringLiteral("SELECT count(*) FROM tblmusteri"));
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Ok);
    first.click();
    QCOMPARE(prompts.shown().size(), 1);
    QVERIFY2(prompts.last().text.startsWith(QStringLiteral("İşlem kaydedilemedi")),
             qPrintable(prompts.last().text));
    QCOMPARE(prompts.last().caption, QStringLiteral("Tellavo"));
    // The failed transaction must be closed. If it stayed open, the next command could not begin
    // its own, or would carry the failed insert along.
    QVERIFY(db().inAutocommit());

    reader->execute(QStringLiteral("COMMIT"));
    second.click();
    // Still the one message from before, so the second command raised none.
    QCOMPARE(prompts.shown().size(), 1);
    // What another connection finds in the file is what was saved.
    const RowSet saved = Database::open(folder.databasePath())
                             ->query(QStringLiteral("SELECT Adi FROM tblmusteri"));
    // Only VELİ is in the file: ALİ was rolled back and did not slip in with the later commit.
    QCOMPARE(saved.recordCount(), 1);
    QCOMPARE(saved.row(0).text(QStringLiteral("Adi")), QStringLiteral("VELİ"));
}

TELLAVO_TEST_CLASS(TstCommands)
#include "tst_commands.moc"
