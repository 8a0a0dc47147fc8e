#include "common/errorreport.h"
#include "data/database.h"
#include "data/runningbalance.h"
#include "products/stock.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include "customers/customerrecords.h"
#include "products/productrecords.h"
#include "suppliers/supplierrecords.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QThread>

namespace {

// What the tills told: each command as it began and, when it committed, again.
struct Told {
    QString mark;
    QString kind;
    qint64 customer = 0;
    qint64 product = 0;
    double stock = 0;
    qint64 balance = 0;
    QString removed;
};

Told toldFrom(const QList<QByteArray>& words) {
    return {QString::fromUtf8(words[1]),
            QString::fromUtf8(words[2]),
            words[3].toLongLong(),
            words[4].toLongLong(),
            words[5].toDouble(),
            words[6].toLongLong(),
            words[7] == "-" ? QString() : QString::fromUtf8(words[7])};
}

// A till's output read in full: what it committed, and the command it had begun but not
// committed when it stopped.
struct TillOutput {
    std::vector<Told> committed;
    std::optional<Told> unfinished;
};

TillOutput readTill(const QByteArray& output) {
    TillOutput till;
    for (const QByteArray& text : output.split('\n')) {
        const QList<QByteArray> words = text.split(' ');
        if (words.size() != 8)
            continue;
        if (words[0] == "begin") {
            till.unfinished = toldFrom(words);
        } else if (words[0] == "ok") {
            till.committed.push_back(toldFrom(words));
            till.unfinished.reset();
        }
    }
    return till;
}

constexpr double stockAtStart = 10000;

// Commands per till: the default is the shop's worst day; TELLAVO_TILL_COMMANDS scales it.
int commandsPerTill() {
    const int scaled = qEnvironmentVariableIntValue("TELLAVO_TILL_COMMANDS");
    return scaled > 0 ? scaled : 500;
}

} // namespace

// Tills sharing one book on a server: what one command changes is held against the others
// until it ends, and a command that another one ran into is run again and lands once.
class TestConcurrency : public QObject {
    Q_OBJECT

private:
    // Twenty customers, fifty products and a supplier, shared by every till.
    static void prepareShop() {
        Transaction transaction(db());
        for (int i = 0; i < 20; ++i) {
            CustomerFields fields;
            fields.adi = QStringLiteral("MÜŞTERİ %1").arg(i);
            fields.kayitTarihi = QDate(2026, 1, 1);
            customers::add(db(), fields, Money());
        }
        for (int i = 0; i < 50; ++i) {
            ProductFields fields;
            fields.barcode = QStringLiteral("86900000%1").arg(i, 5, 10, QLatin1Char('0'));
            fields.name = QStringLiteral("ÜRÜN %1").arg(i);
            fields.unit = QStringLiteral("ADET");
            fields.quantity = stockAtStart;
            fields.purchasePrice = Money::fromWhole(5);
            fields.salePrice = Money::fromWhole(10);
            fields.purchaseDate = QDate(2026, 1, 1);
            products::add(db(), fields);
        }
        SupplierFields supplier;
        supplier.adi = QStringLiteral("TOPTANCI");
        suppliers::add(db(), supplier);
        transaction.commit();
    }

    static QProcess* startTill(QObject* owner, const ProgramFolder& folder, int till,
                               int commands) {
        auto* process = new QProcess(owner);
        process->start(QStringLiteral(TELLAVO_TILL_DRIVER),
                       {folder.server(), QString::number(till), QString::number(commands),
                        QString::number(1000 + till)});
        return process;
    }

    // The marks of the saved commands' rows, each as often as it is saved.
    static QStringList savedMarks(Database& on) {
        QStringList marks;
        for (const char* sql :
             {"SELECT Aciklama AS m FROM tblislem WHERE Aciklama LIKE 'K%'",
              "SELECT MusAdiSoyadi AS m FROM tblpesinislem WHERE MusAdiSoyadi LIKE 'K%'",
              "SELECT Aciklama AS m FROM tbltedarikciislem WHERE Aciklama LIKE 'K%'"}) {
            const RowSet rows = on.query(QString::fromLatin1(sql));
            for (int i = 0; i < rows.recordCount(); ++i)
                marks << rows.row(i).text(QStringLiteral("m"));
        }
        return marks;
    }

    // Everything the tills committed is in the book exactly once, a command a till did not
    // finish is there whole or not at all, and the book holds together: every balance equals
    // a walk and the sum of the tills' changes, every stock its start plus its movements,
    // every posting has its source and every posted source its posting.
    static void checkBook(Database& on, const std::vector<TillOutput>& tills) {
        const QStringList marks = savedMarks(on);
        const QSet<QString> present(marks.begin(), marks.end());
        QCOMPARE(present.size(), marks.size()); // nothing doubled
        QSet<QString> expected;
        QSet<QString> removed;
        QHash<qint64, qint64> balances;
        QHash<qint64, double> stocks;
        const auto add = [&](const Told& told) {
            if (told.kind == QLatin1String("delete"))
                removed << told.removed;
            else if (told.kind != QLatin1String("price"))
                expected << told.mark;
            balances[told.customer] += told.balance;
            stocks[told.product] += told.stock;
        };
        for (const TillOutput& till : tills) {
            for (const Told& told : till.committed)
                add(told);
            // A command the till was killed in landed whole when its rows are there (or its
            // removal's row is gone), and not at all otherwise.
            if (const std::optional<Told>& last = till.unfinished) {
                const bool landed = last->kind == QLatin1String("delete")
                                        ? !present.contains(last->removed)
                                        : present.contains(last->mark);
                if (landed)
                    add(*last);
            }
        }
        expected -= removed;
        QCOMPARE(present, expected); // nothing lost
        const RowSet customerSums = on.query(QStringLiteral(
            "SELECT m.Sirano AS k, COALESCE(SUM(i.Borc), 0) - COALESCE(SUM(i.Tahsilat), 0) AS b "
            "FROM tblmusteri m LEFT JOIN tblislem i ON i.Islemid = m.Sirano GROUP BY m.Sirano"));
        QCOMPARE(customerSums.recordCount(), 20);
        for (int i = 0; i < customerSums.recordCount(); ++i)
            QCOMPARE(customerSums.row(i).integer(QStringLiteral("b")),
                     balances.value(customerSums.row(i).integer(QStringLiteral("k"))));
        const RowSet stockRows = on.query(QStringLiteral("SELECT Kimlik, Adet FROM tblstok"));
        QCOMPARE(stockRows.recordCount(), 50);
        for (int i = 0; i < stockRows.recordCount(); ++i)
            QCOMPARE(stockRows.row(i).real(QStringLiteral("Adet")),
                     stockAtStart +
                         stocks.value(stockRows.row(i).integer(QStringLiteral("Kimlik"))));
        for (const runningbalance::Book* book :
             {&runningbalance::customerLedger(), &runningbalance::supplierLedger()}) {
            int owners = 0;
            runningbalance::walkBook(on, *book, [&](const runningbalance::OwnerWalk& walk) {
                ++owners;
                QVERIFY2(walk.readable && walk.wrong == 0,
                         qPrintable(QStringLiteral("%1 %2: %3 balances differ from a walk")
                                        .arg(book->owners)
                                        .arg(walk.owner)
                                        .arg(walk.wrong)));
            });
            QVERIFY(owners > 0);
        }
        const auto count = [&](const char* sql) {
            return on.query(QString::fromLatin1(sql)).row(0).integer(QStringLiteral("n"));
        };
        QCOMPARE(count("SELECT count(*) AS n FROM cash_posting_source s WHERE NOT EXISTS "
                       "(SELECT 1 FROM tblkasa k WHERE k.Kimlik = s.posting_key)"),
                 0);
        QCOMPARE(count("SELECT count(*) AS n FROM cash_posting_source s WHERE "
                       "(s.source_kind = 'tahsilat' AND NOT EXISTS (SELECT 1 FROM tblislem i "
                       "WHERE i.Sirano = s.source_key)) OR (s.source_kind = 'pesin_satis' AND "
                       "NOT EXISTS (SELECT 1 FROM tblpesinislem p WHERE p.Kimlik = s.source_key))"),
                 0);
        QCOMPARE(count("SELECT count(*) AS n FROM tblislem i WHERE i.Tahsilat <> 0 AND NOT "
                       "EXISTS (SELECT 1 FROM cash_posting_source s WHERE s.source_kind = "
                       "'tahsilat' AND s.source_key = i.Sirano)"),
                 0);
        QCOMPARE(count("SELECT count(*) AS n FROM tblpesinislem p WHERE NOT EXISTS (SELECT 1 "
                       "FROM cash_posting_source s WHERE s.source_kind = 'pesin_satis' AND "
                       "s.source_key = p.Kimlik)"),
                 0);
        QCOMPARE(count("SELECT count(*) AS n FROM tblkasa k WHERE NOT EXISTS (SELECT 1 FROM "
                       "cash_posting_source s WHERE s.posting_key = k.Kimlik)"),
                 0);
    }

    static bool onServer() { return !ProgramFolder::testServer().isEmpty(); }

    static void addCustomerAndProduct() {
        db().execute(QStringLiteral("INSERT INTO tblmusteri (Sirano, Adi) VALUES (1, 'ALİ')"));
        db().execute(
            QStringLiteral("INSERT INTO tblstok (Kimlik, Adi, Adet) VALUES (1, 'ÇAY', 100)"));
    }

    static double stockOf(Database& on) {
        return on.query(QStringLiteral("SELECT Adet FROM tblstok WHERE Kimlik=1"))
            .row(0)
            .real(QStringLiteral("Adet"));
    }

    // Whether another connection may lock the row at once (it fails when this one holds it).
    static bool otherMayLock(Database& other, const QString& table, const QString& key) {
        Transaction transaction(other);
        try {
            other.query(
                QStringLiteral("SELECT 1 FROM %1 WHERE %2=1 FOR UPDATE NOWAIT").arg(table, key));
        } catch (const DatabaseError&) {
            return false;
        }
        transaction.commit();
        return true;
    }

private Q_SLOTS:
    void init() {
        if (!onServer())
            QSKIP("One writer at a time holds the file: the tills' locks and retries are the "
                  "server's.");
    }

    // A stock change and a new account line hold the product's and the owner's rows until
    // their command ends, and not after it.
    void aCommandHoldsTheRowsItChanges() {
        ProgramFolder folder;
        folder.openShared();
        addCustomerAndProduct();
        runningbalance::recompute(db(), runningbalance::customerLedger(), 1);
        const std::unique_ptr<Database> other = folder.openDatabase();
        {
            Transaction command(db());
            stock::change(db(), *stock::productWithKey(db(), 1), -2);
            db().execute(QStringLiteral("INSERT INTO tblislem (Sirano, Islemid, Borc, Tarih) "
                                        "VALUES (10, 1, 50000, '2026-12-01')"));
            runningbalance::placeNewLine(db(), runningbalance::customerLedger(), 1,
                                         {QDate(2026, 12, 1), 10});
            QVERIFY(!otherMayLock(*other, QStringLiteral("tblstok"), QStringLiteral("Kimlik")));
            QVERIFY(!otherMayLock(*other, QStringLiteral("tblmusteri"), QStringLiteral("Sirano")));
            command.commit();
        }
        QVERIFY(otherMayLock(*other, QStringLiteral("tblstok"), QStringLiteral("Kimlik")));
        QVERIFY(otherMayLock(*other, QStringLiteral("tblmusteri"), QStringLiteral("Sirano")));
        QCOMPARE(stockOf(*other), 98.0);
    }

    // Another till changes the product between this command's read and its write: the server
    // refuses the write (a serialization failure); the runner rolls the command back and runs
    // it again without asking its question again, and it lands once. When every attempt is
    // run into, the failure is reported once and nothing of the command stays.
    void aCommandRunIntoIsRunAgain_data() {
        QTest::addColumn<int>("interferences");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<double>("stock");
        QTest::newRow("once") << 1 << 2 << 100.0 - 1 - 3;
        QTest::newRow("four times") << 4 << 5 << 100.0 - 4 - 3;
        QTest::newRow("every time") << 99 << 5 << 100.0 - 5;
    }
    void aCommandRunIntoIsRunAgain() {
        QFETCH(int, interferences);
        QFETCH(int, attempts);
        QFETCH(double, stock);
        ProgramFolder folder;
        folder.openShared();
        addCustomerAndProduct();
        const std::unique_ptr<Database> other = folder.openDatabase();
        ScriptedPrompts prompts;
        prompts.answer(Prompts::Yes);
        const bool runsOut = interferences >= attempts;
        if (runsOut)
            prompts.answer(Prompts::Ok); // the failure's report
        int tried = 0;
        runCommand([&] {
            if (!askYesNo(QStringLiteral("3 adet ÇAY satılsın mı?"), QStringLiteral("Satış")))
                return;
            ++tried;
            Transaction transaction(db());
            // A snapshot for the whole transaction: a change committed by another till after
            // the first read makes this command's write of the same row fail.
            db().execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
            const stock::Product tea = *stock::productWithKey(db(), 1);
            if (tried <= interferences)
                other->execute(QStringLiteral("UPDATE tblstok SET Adet=Adet-1 WHERE Kimlik=1"));
            db().execute(QStringLiteral("UPDATE tblstok SET Adet=:adet WHERE Kimlik=1"),
                         {{QStringLiteral("adet"), tea.quantity - 3}});
            transaction.commit();
        });
        QCOMPARE(tried, attempts);
        QCOMPARE(prompts.shown().count(), runsOut ? 2 : 1);
        QCOMPARE(prompts.shown().first().text, QStringLiteral("3 adet ÇAY satılsın mı?"));
        QVERIFY(prompts.allAnswersUsed());
        if (runsOut)
            QVERIFY(prompts.last().text.startsWith(
                QStringLiteral("Bu işlem, başka bir kasada aynı anda yapılan işlemlerle 5 kez "
                               "çakıştı ve kaydedilmedi.")));
        QVERIFY(db().inAutocommit());
        QCOMPARE(stockOf(*other), stock);
    }

    // Eight tills, each its own process and connection, run their mixed commands at once on
    // the shared customers and products; every one of them lands once.
    void eightTillsShareOneBook() {
        ProgramFolder folder;
        folder.openShared();
        prepareShop();
        const int commands = commandsPerTill();
        std::vector<QProcess*> tills;
        for (int till = 1; till <= 8; ++till)
            tills.push_back(startTill(this, folder, till, commands));
        std::vector<TillOutput> outputs;
        for (QProcess* till : tills) {
            QVERIFY(till->waitForFinished(300000));
            const QByteArray errors = till->readAllStandardError();
            QVERIFY2(till->exitStatus() == QProcess::NormalExit && till->exitCode() == 0,
                     errors.constData());
            outputs.push_back(readTill(till->readAllStandardOutput()));
            QCOMPARE(static_cast<int>(outputs.back().committed.size()), commands);
            delete till;
        }
        checkBook(db(), outputs);
    }

    // A till killed in the middle of its commands loses only the command it was in; the
    // other till, which may have waited on its locks, goes on and finishes.
    void aKilledTillLosesOnlyItsCommand() {
        ProgramFolder folder;
        folder.openShared();
        prepareShop();
        QProcess* killed = startTill(this, folder, 1, 100000);
        QProcess* other = startTill(this, folder, 2, 200);
        QByteArray output;
        while (output.count("\nok ") < 50) {
            QVERIFY2(killed->waitForReadyRead(30000), killed->readAllStandardError().constData());
            output += killed->readAllStandardOutput();
        }
        QThread::usleep(QRandomGenerator::global()->bounded(1000, 20000));
        killed->kill(); // SIGKILL
        QVERIFY(killed->waitForFinished());
        output += killed->readAllStandardOutput();
        QVERIFY(other->waitForFinished(120000));
        QVERIFY2(other->exitCode() == 0, other->readAllStandardError().constData());
        const std::vector<TillOutput> outputs{readTill(output),
                                              readTill(other->readAllStandardOutput())};
        QVERIFY(outputs[0].unfinished.has_value());
        checkBook(db(), outputs);
        delete killed;
        delete other;
    }
};

TELLAVO_TEST_CLASS(TestConcurrency)
#include "tst_concurrency.moc"
