#include "data/database.h"
#include "reliability/commandkinds.h"
#include "support/programfolder.h"
#include "support/testmain.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

namespace {

// Kills over all kinds in one run; TELLAVO_KILLS sets more.
int killsPerKind() {
    const int total = qEnvironmentVariableIsSet("TELLAVO_KILLS")
                          ? qEnvironmentVariableIntValue("TELLAVO_KILLS")
                          : 180;
    const int kinds = static_cast<int>(reliability::commandKinds().size());
    return std::max(1, (total + kinds - 1) / kinds);
}

// The last count of saved commands the driver told before it died; -1 for none.
int lastSaved(const QByteArray& output) {
    int saved = -1;
    for (const QByteArray& line : output.split('\n'))
        if (line.startsWith("saved "))
            saved = line.mid(6).toInt();
    return saved;
}

} // namespace

// A command killed at any moment leaves the book as if it had never started or had ended:
// the driver runs one kind of command in a loop and is killed at a random moment, again and
// again on the same file, and each time the file is checked as the next start would find it.
class TstCrash : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        if (!ProgramFolder::testServer().isEmpty())
            QSKIP("The file's journal after a killed writer is the file's own");
    }
    void killedCommands_data() {
        QTest::addColumn<QString>("kind");
        for (const auto& kind : reliability::commandKinds())
            QTest::newRow(qPrintable(kind.name)) << kind.name;
    }

    void killedCommands() {
        QFETCH(QString, kind);
        const reliability::CommandKind& command = *reliability::commandKind(kind);
        ProgramFolder folder;
        folder.openShared();
        command.prepare(db());
        setSharedConnection(nullptr);

        const int kills = killsPerKind();
        int inCommand = 0;
        int previousSaved = command.saved ? [&] {
            auto database = Database::open(folder.databasePath());
            return command.saved(*database).value_or(-1);
        }() : -1;
        for (int i = 0; i < kills; ++i) {
            QProcess driver;
            driver.start(QStringLiteral(TELLAVO_RELIABILITY_DRIVER), {kind, folder.path()});
            QVERIFY2(driver.waitForStarted(), qPrintable(driver.errorString()));
            QByteArray output;
            while (!output.contains("ready\n")) {
                QVERIFY2(driver.waitForReadyRead(10000), driver.readAllStandardError().constData());
                output += driver.readAllStandardOutput();
            }
            QThread::usleep(QRandomGenerator::global()->bounded(1000, 120000));
            QVERIFY2(driver.state() == QProcess::Running,
                     driver.readAllStandardError().constData());
            driver.kill();
            QVERIFY(driver.waitForFinished());
            output += driver.readAllStandardOutput();
            if (QFile::exists(folder.databasePath() + QStringLiteral("-journal")))
                ++inCommand;

            auto database = Database::open(folder.databasePath());
            const QStringList faults = reliability::allFaults(*database, command);
            QVERIFY2(faults.isEmpty(),
                     qPrintable(QStringLiteral("kill %1: %2").arg(i).arg(faults.join("; "))));
            if (command.saved) {
                // Every command the driver saw saved is there, and at most the one it was
                // finishing when it died besides.
                const int told = std::max(previousSaved, lastSaved(output));
                const int saved = command.saved(*database).value_or(-1);
                QVERIFY2(
                    saved >= told && saved <= told + 1,
                    qPrintable(
                        QStringLiteral("kill %1: %2 saved, %3 told").arg(i).arg(saved).arg(told)));
                previousSaved = saved;
            }
        }
        qInfo("%s: %d kills, %d inside a command", qPrintable(kind), kills, inCommand);
        // Kills land inside a command often enough for the run to prove something.
        QVERIFY2(inCommand * 4 > kills, qPrintable(QStringLiteral("only %1 of %2 kills inside "
                                                                  "a command")
                                                       .arg(inCommand)
                                                       .arg(kills)));
    }
};

TELLAVO_TEST_CLASS(TstCrash)
#include "tst_crash.moc"
