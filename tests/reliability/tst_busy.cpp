#include "common/errorreport.h"
#include "data/database.h"
#include "reliability/commandkinds.h"
#include "reliability/enginemessage.h"
#include "reliability/restorefolder.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QFile>
#include <QTest>
#include <sqlite3.h>

namespace {

// Another program's connection to the same file, holding a lock for as long as it lives.
class OtherConnection {
public:
    OtherConnection(const QString& path, const char* lockingStatements) {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        ok_ = sqlite3_exec(db_, lockingStatements, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~OtherConnection() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
    }
    bool holdsLock() const { return ok_; }

private:
    sqlite3* db_ = nullptr;
    bool ok_ = false;
};

// The texts the prompts showed, for a failure's message.
QString shownTexts(const ScriptedPrompts& prompts) {
    QStringList texts;
    for (const auto& shown : prompts.shown())
        texts << shown.text;
    return texts.join(QStringLiteral(" | "));
}

} // namespace

// A database that another program holds past the busy wait: each command is refused cleanly
// with nothing written, and the next one is saved once the lock is gone.
class TstBusy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        if (!ProgramFolder::testServer().isEmpty())
            QSKIP("Another program's lock on the whole file is the file's own");
    }
    void heldDatabase_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("lock");
        const std::pair<const char*, const char*> locks[] = {
            {"read", "BEGIN; SELECT count(*) FROM sqlite_master;"},
            {"write", "BEGIN IMMEDIATE;"},
            {"exclusive", "BEGIN EXCLUSIVE;"},
        };
        for (const auto& kind : reliability::commandKinds())
            for (const auto& [name, statements] : locks)
                QTest::addRow("%s, %s lock", qPrintable(kind.name), name)
                    << kind.name << QByteArray(statements);
    }

    void heldDatabase() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, lock);
        const reliability::CommandKind& command = *reliability::commandKind(kind);
        ProgramFolder folder;
        folder.openShared();
        command.prepare(db());
        if (command.setUp)
            command.setUp(db());
        db().setBusyTimeout(50);
        const QByteArray before = reliability::contentDigest(db());
        const int savedBefore = command.saved ? command.saved(db()).value_or(-1) : -1;

        ScriptedPrompts prompts;
        {
            OtherConnection other(folder.databasePath(), lock.constData());
            QVERIFY(other.holdsLock());
            prompts.answer(Prompts::Ok);
            runCommand([&] { command.run(db()); });
            const QString shown = engineFailureShownFault(prompts, EngineFailure::HeldByAnother);
            QVERIFY2(shown.isEmpty(), qPrintable(shown));
            QVERIFY(db().inAutocommit());
        }
        QCOMPARE(reliability::contentDigest(db()), before);

        prompts.clear();
        runCommand([&] { command.run(db()); });
        QVERIFY2(prompts.shown().isEmpty(), qPrintable(shownTexts(prompts)));
        if (command.saved)
            QCOMPARE(command.saved(db()).value_or(-1), savedBefore + 1);
        QVERIFY(reliability::contentDigest(db()) != before);
        const QStringList faults = reliability::allFaults(db(), command);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }

    // Sakrotu's restore while another program holds Veri.mdb, even in the middle of a write of
    // its own: Veri.mdb is left whole, the old database or the backup, and the safety copy
    // whole.
    void sakrotuRestore_data() {
        QTest::addColumn<QByteArray>("lock");
        QTest::newRow("read") << QByteArray("BEGIN; SELECT count(*) FROM sqlite_master;");
        QTest::newRow("write") << QByteArray("BEGIN IMMEDIATE;");
        QTest::newRow("exclusive") << QByteArray("BEGIN EXCLUSIVE;");
        QTest::newRow("a write under way")
            << QByteArray("BEGIN IMMEDIATE; UPDATE tblfirma SET Adi='YARIM';");
    }

    void sakrotuRestore() {
        QFETCH(QByteArray, lock);
        ProgramFolder program;
        reliability::RestoreFolder folder(program);
        sakrotu::RestoreOutcome outcome;
        {
            OtherConnection other(folder.live, lock.constData());
            QVERIFY(other.holdsLock());
            outcome = folder.restore();
        }
        const QString fault = folder.fault(outcome);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

TELLAVO_TEST_CLASS(TstBusy)
#include "tst_busy.moc"
