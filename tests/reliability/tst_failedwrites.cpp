#include "app/dailybackup.h"
#include "backups.h"
#include "common/errorreport.h"
#include "data/database.h"
#include "reliability/commandkinds.h"
#include "reliability/enginemessage.h"
#include "reliability/failingvfs.h"
#include "reliability/restorefolder.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

using failingvfs::Fault;
using failingvfs::Span;

struct Variant {
    const char* name;
    Fault fault;
    Span span;
};
constexpr Variant variants[] = {
    {"disk full once", Fault::DiskFull, Span::Once},
    {"disk full from then on", Fault::DiskFull, Span::FromThenOn},
    {"I/O error once", Fault::IoError, Span::Once},
    {"I/O error from then on", Fault::IoError, Span::FromThenOn},
};

QByteArray digestOf(const QString& path) {
    auto database = Database::open(path);
    return reliability::contentDigest(*database);
}

void replaceFile(const QString& from, const QString& to) {
    QFile::remove(to);
    QVERIFY(QFile::copy(from, to));
}

// The texts the prompts showed, for a failure's message.
QString shownTexts(const ScriptedPrompts& prompts) {
    QStringList texts;
    for (const auto& shown : prompts.shown())
        texts << shown.text;
    return texts.join(QStringLiteral(" | "));
}

} // namespace

// A disk that fails at any write, sync or truncate of a command: the user is told, nothing of
// the command is written, and the same command is saved once the disk works again.
class TstFailedWrites : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        if (!ProgramFolder::testServer().isEmpty())
            QSKIP("The writes fail in the file's own storage layer");
        failingvfs::install();
    }
    void cleanup() { failingvfs::disarm(); }

    void everyWriteOfACommand_data() {
        QTest::addColumn<QString>("kind");
        for (const auto& kind : reliability::commandKinds())
            QTest::newRow(qPrintable(kind.name)) << kind.name;
    }

    void everyWriteOfACommand() {
        QFETCH(QString, kind);
        const reliability::CommandKind& command = *reliability::commandKind(kind);
        ProgramFolder folder;
        folder.openShared();
        command.prepare(db());
        if (command.setUp)
            command.setUp(db());
        setSharedConnection(nullptr);
        const QString base = folder.file(QStringLiteral("base.mdb"));
        QVERIFY(QFile::copy(folder.databasePath(), base));
        const QByteArray before = digestOf(base);

        // The command's writes, syncs and truncates when nothing fails.
        setSharedConnection(Database::open(folder.databasePath()));
        failingvfs::resetCount();
        command.run(db());
        const int writes = failingvfs::operations();
        setSharedConnection(nullptr);
        QVERIFY(writes > 0);

        ScriptedPrompts prompts;
        for (const Variant& variant : variants) {
            for (int n = 1; n <= writes; ++n) {
                const QString where =
                    QStringLiteral("%1, operation %2 of %3: ").arg(variant.name).arg(n).arg(writes);
                replaceFile(base, folder.databasePath());
                setSharedConnection(Database::open(folder.databasePath()));
                const int savedBefore = command.saved ? command.saved(db()).value_or(-1) : -1;
                prompts.clear();
                prompts.answer(Prompts::Ok);
                failingvfs::arm(n, variant.fault, variant.span);
                runCommand([&] { command.run(db()); });
                failingvfs::disarm();
                QVERIFY2(failingvfs::failures() > 0, qPrintable(where + "nothing failed"));
                const QString shown = engineFailureShownFault(
                    prompts, variant.fault == Fault::DiskFull ? EngineFailure::DiskFull
                                                              : EngineFailure::DiskError);
                QVERIFY2(shown.isEmpty(), qPrintable(where + shown));

                // Nothing of the command is written, as this connection and the next start see it.
                QVERIFY2(reliability::contentDigest(db()) == before,
                         qPrintable(where + "the command was half written"));
                QVERIFY2(digestOf(folder.databasePath()) == before,
                         qPrintable(where + "the file changed"));

                // The same command is saved once the disk works again.
                prompts.clear();
                runCommand([&] { command.run(db()); });
                QVERIFY2(prompts.shown().isEmpty(),
                         qPrintable(where + "retry: " + shownTexts(prompts)));
                if (command.saved)
                    QCOMPARE(command.saved(db()).value_or(-1), savedBefore + 1);
                setSharedConnection(nullptr);
                auto reopened = Database::open(folder.databasePath());
                const QStringList faults = reliability::allFaults(*reopened, command);
                QVERIFY2(faults.isEmpty(), qPrintable(where + faults.join("; ")));
                QVERIFY2(reliability::contentDigest(*reopened) != before,
                         qPrintable(where + "the retried command was not saved"));
            }
        }
        qInfo("%s: %d writes, syncs and truncates, each failed in %d ways", qPrintable(kind),
              writes, int(std::size(variants)));
    }

    // The close-time copy replaces the day's earlier copy only with a whole new one.
    void closeTimeCopy() {
        ProgramFolder folder;
        folder.openShared();
        const QString backups = folder.file(QStringLiteral("yedek"));
        QVERIFY(QDir().mkpath(backups));
        const QDate day(2026, 6, 1);
        QVERIFY(dailybackup::make(db(), backups, day).isEmpty());
        const QStringList copies = QDir(backups).entryList(QDir::Files);
        QCOMPARE(copies.size(), 1);
        const QString copy = QDir(backups).filePath(copies.first());
        const QByteArray old = digestOf(copy);
        QVERIFY(QFile::copy(copy, folder.file(QStringLiteral("old.ydk"))));
        // The next copy differs from the old one.
        db().execute(QStringLiteral("UPDATE tblfirma SET Adi='YENİ'"));

        failingvfs::resetCount();
        QVERIFY(dailybackup::make(db(), backups, day).isEmpty());
        const int writes = failingvfs::operations();
        QVERIFY(writes > 0);
        const QByteArray fresh = digestOf(copy);
        for (const Variant& variant : variants) {
            for (int n = 1; n <= writes; ++n) {
                const QString where = QStringLiteral("%1, operation %2: ").arg(variant.name).arg(n);
                replaceFile(folder.file(QStringLiteral("old.ydk")), copy);
                failingvfs::arm(n, variant.fault, variant.span);
                const QString failure = dailybackup::make(db(), backups, day);
                failingvfs::disarm();
                QVERIFY2(QDir(backups).entryList(QDir::Files) == copies,
                         qPrintable(where + QDir(backups).entryList(QDir::Files).join(", ")));
                const QByteArray now = digestOf(copy);
                if (failure.isEmpty())
                    QVERIFY2(now == fresh, qPrintable(where + "reported whole, but is not"));
                else
                    QVERIFY2(now == old, qPrintable(where + "the old copy was not left whole"));
            }
        }
    }

    // Sakrotu's backup replaces an earlier backup only with a whole copy.
    void sakrotuBackup() {
        ProgramFolder folder;
        folder.openShared();
        setSharedConnection(nullptr);
        const QString target = folder.file(QStringLiteral("yedek.mdb"));
        QVERIFY(sakrotu::backUpDatabase(folder.path(), target).isEmpty());
        const QByteArray old = digestOf(target);
        QVERIFY(QFile::copy(target, folder.file(QStringLiteral("old.mdb"))));
        Database::open(folder.databasePath())
            ->execute(QStringLiteral("UPDATE tblfirma SET Adi='YENİ'"));
        const QByteArray live = digestOf(folder.databasePath());

        failingvfs::resetCount();
        QVERIFY(sakrotu::backUpDatabase(folder.path(), target).isEmpty());
        const int writes = failingvfs::operations();
        QVERIFY(writes > 0);
        for (const Variant& variant : variants) {
            for (int n = 1; n <= writes; ++n) {
                const QString where = QStringLiteral("%1, operation %2: ").arg(variant.name).arg(n);
                replaceFile(folder.file(QStringLiteral("old.mdb")), target);
                failingvfs::arm(n, variant.fault, variant.span);
                const QString failure = sakrotu::backUpDatabase(folder.path(), target);
                failingvfs::disarm();
                QVERIFY2(digestOf(target) == (failure.isEmpty() ? live : old),
                         qPrintable(where + failure));
                QVERIFY2(digestOf(folder.databasePath()) == live, qPrintable(where));
            }
        }
    }

    // Sakrotu's restore under a disk that fails at any write of the engine, or at either
    // rename: Veri.mdb is left whole, the old database or the backup, and the safety copy whole.
    void sakrotuRestore() {
        ProgramFolder program;
        reliability::RestoreFolder folder(program);
        failingvfs::resetCount();
        const sakrotu::RestoreOutcome whole = folder.restore();
        const int writes = failingvfs::operations();
        QVERIFY2(whole.failure.isEmpty() && whole.note.isEmpty(), qPrintable(whole.failure));
        QVERIFY2(folder.fault(whole).isEmpty(), qPrintable(folder.fault(whole)));
        QVERIFY(writes > 0);
        for (const Variant& variant : variants) {
            for (int n = 1; n <= writes; ++n) {
                const QString where = QStringLiteral("%1, operation %2: ").arg(variant.name).arg(n);
                folder.reset();
                failingvfs::arm(n, variant.fault, variant.span);
                const sakrotu::RestoreOutcome outcome = folder.restore();
                failingvfs::disarm();
                const QString fault = folder.fault(outcome);
                QVERIFY2(fault.isEmpty(), qPrintable(where + fault));
            }
        }
        // The first rename puts the backup in place, the second the new safety copy.
        for (int failing = 1; failing <= 2; ++failing) {
            folder.reset();
            int call = 0;
            const sakrotu::RestoreOutcome outcome =
                folder.restore([&](const QString& source, const QString& target) {
                    if (++call == failing)
                        return QStringLiteral("Dosya yerine konamadı: %1").arg(target);
                    return files::replace(source, target);
                });
            QCOMPARE(outcome.failure.isEmpty(), failing == 2);
            QCOMPARE(outcome.note.isEmpty(), failing == 1);
            const QString fault = folder.fault(outcome);
            QVERIFY2(fault.isEmpty(),
                     qPrintable(QStringLiteral("rename %1: ").arg(failing) + fault));
        }
        qInfo("restore: %d writes, syncs and truncates, each failed in %d ways", writes,
              int(std::size(variants)));
    }
};

TELLAVO_TEST_CLASS(TstFailedWrites)
#include "tst_failedwrites.moc"
