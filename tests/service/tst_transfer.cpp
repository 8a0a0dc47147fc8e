#include "data/accesscheck.h"
#include "data/database.h"
#include "data/schema.h"
#include "reliability/commandkinds.h"
#include "service/transfer.h"
#include "service/transfercommand.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString delivered(const QString& name) {
    return QDir(qEnvironmentVariable("TELLAVO_DELIVERED")).filePath(name);
}

QStringList bookTables(Database& db) {
    QStringList tables;
    for (const QString& name : schema::tableNames(db))
        if (name.compare(QLatin1String(accesscheck::tableName), Qt::CaseInsensitive) != 0)
            tables << name.toLower();
    tables.sort();
    return tables;
}

// Every row of a table as text, in a fixed order: equal lists, equal contents and keys.
QStringList rowTexts(Database& db, const QString& table) {
    QStringList columns = schema::columnNames(db, table);
    for (QString& column : columns)
        column = column.toLower();
    columns.sort();
    const RowSet rows =
        db.query(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(u','), table));
    QStringList texts;
    for (int r = 0; r < rows.recordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rows.columnCount(); ++c)
            cells << cellText(rows.row(r).cell(c));
        texts << cells.join(u'\x1f');
    }
    texts.sort();
    return texts;
}

qint64 countOf(Database& db, const QString& table) {
    return db.query(QStringLiteral("SELECT count(*) AS n FROM ") + table)
        .row(0)
        .integer(QStringLiteral("n"));
}

} // namespace

class TestTransfer : public QObject {
    Q_OBJECT

    QTemporaryDir work_;
    QString source_;

    // A shop's file with rows in every table: every multi-row command of the program run on
    // it a few times, on top of the delivered file brought up as a start does.
    void makeSourceFile() {
        source_ = QDir(work_.path()).filePath(QStringLiteral("Veri.mdb"));
        QFile::remove(source_);
        QVERIFY(QFile::copy(delivered(QStringLiteral("Veri.mdb")), source_));
        QFile(source_).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        setSharedConnection(Database::open(source_));
        transfer::prepare(db());
        for (const reliability::CommandKind& kind : reliability::commandKinds()) {
            kind.prepare(db());
            if (kind.setUp)
                kind.setUp(db());
            kind.run(db());
        }
        // The tables no such command fills: an invoice's lines, a basket held, a day close
        // with its payments, a shared posting. Amounts below one and negative, a NULL.
        for (const char* sql :
             {"INSERT INTO tblislemdetay (FaturaKimlik, Barkodu, Adi, Birim, Miktar, Fiyat, "
              "Tutar) VALUES (1, '869', 'ÇAY İNCE', 'Adet', 2.5, 10500, 26250)",
              "INSERT INTO tblsepet (Barkodu, UrunAdi, Birim, Miktar, Fiyat, Tutar, Sinirsiz) "
              "VALUES (NULL, 'ŞEKER', 'Kg', 1, 500, 500, 0)",
              "INSERT INTO tblgunsonu (Tarih, Saat, PesinSatisSayisi, PesinSatis, Fark) VALUES "
              "('2026-12-31', '18:00:00', 3, 1234567, -500)",
              "INSERT INTO tblgunsonuodeme (GunSonuKimlik, Tip, Adet, Tutar) VALUES (1, "
              "'Nakit', 3, 1234567)",
              "INSERT INTO cash_posting_share (source_kind, source_key, posting_key) VALUES "
              "('tahsilat', 999, 1)"})
            db().execute(QString::fromUtf8(sql));
        setSharedConnection(nullptr);
    }

    std::unique_ptr<Database> openSource() { return Database::open(source_); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(work_.isValid());
        makeSourceFile();
    }

    void theSourceHasRowsInEveryTable() {
        const auto source = openSource();
        QStringList empty;
        for (const QString& table : bookTables(*source))
            if (countOf(*source, table) == 0)
                empty << table;
        QVERIFY2(empty.isEmpty(), qPrintable(empty.join(u' ')));
    }

    // The file onto the run's engine (a server when the run names one) and from there into a
    // new file: every row, key and sum as it was.
    void roundTripKeepsEveryRowAndKey() {
        ProgramFolder folder;
        const auto source = openSource();
        const auto target = folder.openDatabase();
        std::vector<std::pair<qint64, qint64>> seen;
        const transfer::Summary there =
            transfer::copyDatabase(*source, *target, [&seen](qint64 copied, qint64 total) {
                seen.emplace_back(copied, total);
            });
        QCOMPARE(transfer::differences(*source, *target), QStringList());
        QVERIFY(there.rows > 0);
        QCOMPARE(there.tables, bookTables(*source).size());
        QVERIFY(!seen.empty());
        QCOMPARE(seen.back(), std::make_pair(there.rows, there.rows));
        for (size_t i = 1; i < seen.size(); ++i)
            QVERIFY(seen[i].first >= seen[i - 1].first);

        const QString back = folder.file(QStringLiteral("Geri.mdb"));
        const transfer::Summary home = transfer::intoNewFile(*target, back, QStringLiteral("p"));
        QCOMPARE(home.rows, there.rows);
        QVERIFY(!QFile::exists(back + QStringLiteral(".aktariliyor")));
        const auto copy = schema::openChecked(back, QStringLiteral("p"));
        QCOMPARE(bookTables(*copy), bookTables(*source));
        for (const QString& table : bookTables(*source))
            QCOMPARE(rowTexts(*copy, table), rowTexts(*source, table));

        // The next key of each copy follows the highest key copied.
        const qint64 highest =
            source->query(QStringLiteral("SELECT max(Sirano) AS k FROM tblmusteri"))
                .row(0)
                .integer(QStringLiteral("k"));
        for (Database* copied : {target.get(), copy.get()}) {
            copied->execute(QStringLiteral("INSERT INTO tblmusteri (Adi) VALUES ('YENİ')"));
            QCOMPARE(copied->lastInsertId(), highest + 1);
        }
    }

    void refusesATargetThatHoldsABook() {
        ProgramFolder folder;
        const auto source = openSource();
        const auto target = folder.openDatabase();
        target->execute(QStringLiteral("INSERT INTO tblmusteri (Adi) VALUES ('ALİ')"));
        try {
            transfer::copyDatabase(*source, *target);
            QFAIL("a target with a customer was taken");
        } catch (const transfer::TransferError& error) {
            QVERIFY2(error.text().contains(QStringLiteral("boş değil")), qPrintable(error.text()));
            QVERIFY2(error.text().contains(QStringLiteral("tblmusteri")), qPrintable(error.text()));
        }
        QCOMPARE(countOf(*target, QStringLiteral("tblmusteri")), 1);
        QCOMPARE(countOf(*target, QStringLiteral("tblislem")), 0);
    }

    void refusesAFileThatExists() {
        const auto source = openSource();
        const QString existing = QDir(work_.path()).filePath(QStringLiteral("Var.mdb"));
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kendi verim");
        file.close();
        QVERIFY_THROWS_EXCEPTION(transfer::TransferError,
                                 transfer::intoNewFile(*source, existing, QStringLiteral("p")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("kendi verim"));
    }

    // A target that changes what it is given (here a trigger that adds to every debt) shows
    // in the check: the difference is reported by table and column, and nothing stays written.
    void aDifferenceLeavesNothingWritten() {
        ProgramFolder folder;
        const auto source = openSource();
        const auto target = folder.openDatabase();
        if (target->handle() != nullptr) {
            target->execute(QStringLiteral(
                "CREATE TRIGGER skew AFTER INSERT ON tblislem BEGIN UPDATE tblislem SET Borc = "
                "Borc + 1 WHERE Sirano = NEW.Sirano; END"));
        } else {
            target->execute(QStringLiteral(
                "CREATE FUNCTION skew() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                "NEW.borc := NEW.borc + 1; RETURN NEW; END $$"));
            target->execute(QStringLiteral("CREATE TRIGGER skew BEFORE INSERT ON tblislem FOR EACH "
                                           "ROW EXECUTE FUNCTION skew()"));
        }
        try {
            transfer::copyDatabase(*source, *target);
            QFAIL("a copy that differs was committed");
        } catch (const transfer::TransferError& error) {
            QVERIFY2(error.text().contains(QStringLiteral("tblislem tablosunun Borc toplamı")),
                     qPrintable(error.text()));
        }
        // Not even the run's tables that the copy's preparation made are left behind.
        QVERIFY(!target->canPrepare(QStringLiteral("SELECT Kimlik FROM tblkasa")));
        for (const QString& table : {QStringLiteral("tblmusteri"), QStringLiteral("tblislem")})
            QCOMPARE(countOf(*target, table), 0);
    }

    // The command-line tool as a shop keeper runs it, both ways, against the run's server.
    void theToolMovesAFileOntoAServerAndBack() {
        if (ProgramFolder::testServer().isEmpty())
            QSKIP("the tool speaks to a database server: run with TELLAVO_TEST_SERVER "
                  "(scripts/pgtest)");
        ProgramFolder folder;
        const QString beside = QDir(work_.path()).filePath(QStringLiteral("Tellavo.ini"));
        QFile::remove(beside);
        QVERIFY(QFile::copy(folder.file(QStringLiteral("Tellavo.ini")), beside));
        const auto run = [](const QStringList& arguments) {
            QProcess tool;
            tool.start(QStringLiteral(TELLAVO_AKTAR), arguments);
            tool.waitForFinished(120000);
            return std::make_pair(tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput() +
                                                                     tool.readAllStandardError()));
        };
        const auto there = run({QStringLiteral("sunucuya"), source_, folder.server()});
        QVERIFY2(there.first == 0, qPrintable(there.second));
        QVERIFY2(there.second.contains(QStringLiteral("Aktarım tamamlandı")),
                 qPrintable(there.second));
        const QString back = QDir(work_.path()).filePath(QStringLiteral("Eve.mdb"));
        QFile::remove(back);
        const auto home = run({QStringLiteral("dosyaya"), folder.server(), back});
        QVERIFY2(home.first == 0, qPrintable(home.second));
        const auto source = openSource();
        const auto copy = Database::open(back);
        QCOMPARE(transfer::differences(*source, *copy), QStringList());
        // A second move onto the same server is refused and changes nothing there.
        const auto again = run({QStringLiteral("sunucuya"), source_, folder.server()});
        QCOMPARE(again.first, 1);
        QVERIFY2(again.second.contains(QStringLiteral("boş değil")), qPrintable(again.second));
        QCOMPARE(transfer::differences(*source, *folder.openDatabase()), QStringList());
    }

    // The "Servis" page's commands as a shop keeper meets them: on the file, the book goes to
    // the server named in the input box; on the server, the folder's Veri.mdb comes in, a
    // second time is refused with the reason, and the book goes home into a new file.
    void theServisCommandsMoveTheBookBothWays() {
        if (ProgramFolder::testServer().isEmpty())
            QSKIP("the commands move a book onto a database server: run with "
                  "TELLAVO_TEST_SERVER (scripts/pgtest)");
        ScriptedPrompts prompts;
        {
            ProgramFolder folder;
            setSharedConnection(Database::open(source_));
            prompts.answerText(folder.server());
            prompts.answer(Prompts::Yes);
            prompts.answer(Prompts::Ok);
            transfercommand::moveOntoServer(nullptr);
            QVERIFY(prompts.allAnswersUsed());
            QVERIFY2(prompts.last().text.contains(QStringLiteral("Sunucu=") + folder.server()),
                     qPrintable(prompts.last().text));
            QCOMPARE(transfer::differences(db(), *folder.openDatabase()), QStringList());
            setSharedConnection(nullptr);
        }
        ProgramFolder folder;
        QVERIFY(QFile::copy(source_, folder.databasePath()));
        folder.openShared();
        prompts.clear();
        prompts.answer(Prompts::Yes);
        prompts.answerText(QStringLiteral("yanlış"));
        prompts.answer(Prompts::Ok);
        transfercommand::moveOntoServer(nullptr);
        QCOMPARE(prompts.last().icon, Prompts::Icon::Warning);
        QVERIFY2(prompts.last().text.contains(QStringLiteral("arola")),
                 qPrintable(prompts.last().text));
        QCOMPARE(countOf(db(), QStringLiteral("tblmusteri")), 0);
        prompts.clear();
        prompts.answer(Prompts::Yes);
        prompts.answerText(QStringLiteral("3917062"));
        prompts.answer(Prompts::Ok);
        transfercommand::moveOntoServer(nullptr);
        QVERIFY(prompts.last().text.startsWith(QStringLiteral("Aktarım tamamlandı")));
        QCOMPARE(transfer::differences(*openSource(), db()), QStringList());

        prompts.clear();
        prompts.answer(Prompts::Yes);
        prompts.answerText(QStringLiteral("3917062"));
        prompts.answer(Prompts::Ok);
        transfercommand::moveOntoServer(nullptr);
        QVERIFY2(prompts.last().text.contains(QStringLiteral("boş değil")),
                 qPrintable(prompts.last().text));
        QCOMPARE(prompts.last().icon, Prompts::Icon::Warning);
        QCOMPARE(transfer::differences(*openSource(), db()), QStringList());

        prompts.clear();
        const QString home = folder.file(QStringLiteral("Ev.mdb"));
        prompts.answerFile(home);
        prompts.answerText(QStringLiteral("evdeki parola"));
        prompts.answer(Prompts::Ok);
        transfercommand::moveIntoFile(nullptr);
        QVERIFY(prompts.allAnswersUsed());
        QCOMPARE(transfer::differences(*openSource(),
                                       *schema::openChecked(home, QStringLiteral("evdeki parola"))),
                 QStringList());
    }

    void movingIntoAFileNeedsAServer() {
        ProgramFolder folder;
        ScriptedPrompts prompts;
        setSharedConnection(Database::open(source_));
        prompts.answer(Prompts::Ok);
        transfercommand::moveIntoFile(nullptr);
        setSharedConnection(nullptr);
        QVERIFY(prompts.allAnswersUsed());
        QVERIFY(prompts.last().text.startsWith(QStringLiteral("Program zaten Veri.mdb")));
    }
};

TELLAVO_TEST_CLASS(TestTransfer)
#include "tst_transfer.moc"
