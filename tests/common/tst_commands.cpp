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
    void engineFailuresAreToldInTurkish_data();
    void engineFailuresAreToldInTurkish();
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
    if (!allowed)
        prompts.answer(Prompts::Ok);
    QCOMPARE(roleGateAllows(), allowed);
    QVERIFY(prompts.allAnswersUsed());
    QCOMPARE(prompts.shown().size(), allowed ? 0 : 1);
    if (!allowed) {
        QCOMPARE(
            prompts.last().text,
            QStringLiteral("Yetkisiz Kullanıcının bu ekranı görüntüleme yetkisi bulunmamaktadır."));
        QCOMPARE(prompts.last().caption, QStringLiteral("Yetki Uyarısı"));
        QCOMPARE(prompts.last().icon, Prompts::Icon::Error);
    }
}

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
    QCOMPARE(prompts.last().icon, Prompts::Icon::Error);
    QCOMPARE(db().query(QStringLiteral("Select * From tblmusteri")).recordCount(), 0);
    // The text is the engine's own, as the same statement run alone gives it.
    QString engineText;
    try {
        db().execute(QStringLiteral("INSERT INTO tblyok (Adi) VALUES ('ALİ')"));
    } catch (const DatabaseError& error) {
        engineText = error.text();
    }
    QVERIFY(engineText.contains(QStringLiteral("tblyok")));
    QCOMPARE(prompts.last().text, engineText);
}

void TstCommands::commitBlockedByAnotherProgramFailsAndTheNextCommandIsSaved() {
    ProgramFolder folder;
    if (!folder.server().isEmpty())
        QSKIP("A reader's lock on the whole file is the file's own; a server locks rows");
    folder.openShared();
    db().setBusyTimeout(50);
    auto addCustomer = [](const QString& name) {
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
    reader->query(QStringLiteral("SELECT count(*) FROM tblmusteri"));
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Ok);
    first.click();
    QCOMPARE(prompts.shown().size(), 1);
    // What to do first; the failed commit's own text last.
    QVERIFY2(prompts.last().text.startsWith(QStringLiteral("Veritabanı (Veri.mdb) şu anda başka")),
             qPrintable(prompts.last().text));
    QVERIFY2(prompts.last()
                 .text.section(QLatin1Char('\r'), -1)
                 .startsWith(QStringLiteral("İşlem kaydedilemedi")),
             qPrintable(prompts.last().text));
    QCOMPARE(prompts.last().caption, QStringLiteral("Tellavo"));
    QVERIFY(db().inAutocommit());

    reader->execute(QStringLiteral("COMMIT"));
    second.click();
    QCOMPARE(prompts.shown().size(), 1);
    // What another connection finds in the file is what was saved.
    const RowSet saved =
        Database::open(folder.databasePath())->query(QStringLiteral("SELECT Adi FROM tblmusteri"));
    QCOMPARE(saved.recordCount(), 1);
    QCOMPARE(saved.row(0).text(QStringLiteral("Adi")), QStringLiteral("VELİ"));
}

void TstCommands::engineFailuresAreToldInTurkish_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("engineText");
    QTest::newRow("a full disk") << "full"
                                 << "Diskte yer kalmadı"
                                 << "database or disk is full";
    QTest::newRow("a database held by another program")
        << "held"
        << "Veritabanı (Veri.mdb) şu anda başka bir program"
        << "İşlem başlatılamadı: database is locked";
    QTest::newRow("a sum too large") << "overflow"
                                     << "Sayı çok büyük"
                                     << "integer overflow";
}

void TstCommands::engineFailuresAreToldInTurkish() {
    QFETCH(QString, kind);
    QFETCH(QString, firstLine);
    QFETCH(QString, engineText);
    ProgramFolder folder;
    if (!folder.server().isEmpty() && kind != QStringLiteral("overflow"))
        QSKIP("A file that may not grow or that another program holds is the file's own");
    folder.openShared();
    std::unique_ptr<Database> other;
    if (kind == QStringLiteral("full")) {
        // The file may not grow: the disk is full for it.
        const qint64 pages = db().query(QStringLiteral("PRAGMA page_count"))
                                 .row(0)
                                 .integer(QStringLiteral("page_count"));
        db().execute(QStringLiteral("PRAGMA max_page_count=%1").arg(pages));
    } else if (kind == QStringLiteral("held")) {
        db().setBusyTimeout(50);
        other = Database::open(folder.databasePath());
        other->execute(QStringLiteral("BEGIN IMMEDIATE"));
    }
    QPushButton button;
    connectCommand(&button, &QPushButton::clicked, &button, [] {
        Transaction transaction(db());
        for (int i = 0; i < 200; ++i)
            db().execute(QStringLiteral("INSERT INTO tblislem (Islemid, Yapilan, Borc, Tahsilat) "
                                        "VALUES (1, :yapilan, :borc, 0)"),
                         {{QStringLiteral("yapilan"), QString(400, QLatin1Char('x'))},
                          {QStringLiteral("borc"),
                           Money::fromTenThousandths(std::numeric_limits<qint64>::max() / 2)}});
        db().query(QStringLiteral("SELECT SUM(Borc) AS toplam FROM tblislem"));
        transaction.commit();
    });
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Ok);
    button.click();

    QCOMPARE(prompts.shown().size(), 1);
    const QStringList lines = prompts.last().text.split(QLatin1Char('\r'));
    QVERIFY2(lines.first().startsWith(firstLine), qPrintable(prompts.last().text));
    QCOMPARE(lines.last(), engineText);
    QCOMPARE(prompts.last().caption, QStringLiteral("Tellavo"));
    other.reset();
    QCOMPARE(db().query(QStringLiteral("SELECT * FROM tblislem")).recordCount(), 0);
}

TELLAVO_TEST_CLASS(TstCommands)
#include "tst_commands.moc"
