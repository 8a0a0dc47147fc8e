#include "customers/customerrecords.h"
#include "customers/ledger.h"
#include "data/runningbalance.h"
#include "support/programfolder.h"
#include "support/tablesnapshot.h"
#include "support/testmain.h"

#include <QTest>
#include <functional>
#include <map>
#include <random>

namespace {

Money tl(qint64 whole) {
    return Money::fromWhole(whole);
}

// The amount is the price of one piece, and the debt is that price times the quantity: debt(d, 10,
// 5) gives fiyat 10 and borc 50. The time is not set, so a test that depends on it assigns saat
// afterwards. The stock tests rely on ÇAY being the product named here.
ledger::Line debt(QDate date, qint64 amount, double quantity = 1) {
    ledger::Line l;
    l.yapilan = QStringLiteral("ÇAY");
    l.adet = quantity;
    l.fiyat = tl(amount);
    l.borc = tl(amount).times(quantity);
    l.tarih = date;
    return l;
}

// Only tahsilat is filled, never borc. The random test uses a zero borc to tell a collection from
// a debt.
ledger::Line collection(QDate date, qint64 amount) {
    ledger::Line l;
    l.yapilan = QStringLiteral("NAKİT (Tahsilat)");
    l.tahsilat = tl(amount);
    l.tarih = date;
    return l;
}

} // namespace

// The ledger's lines and their stored running balances.
class TstLedger : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { folder_.reset(); }
    void takeBack_data();
    void takeBack();
    void randomBooksAlwaysEqualAWalkFromScratch();
    void collectionsCarryTheirOwnPosting();
    void salesAndReturnsMoveTheStockOfTheNamedProduct();
    void aLineActsOnTheProductItWasMadeFrom_data();
    void aLineActsOnTheProductItWasMadeFrom();
    void clearingABookOrACustomerMovesNoStock();
    void aFailedWriteLeavesTheWholeBookAsItWas_data();
    void aFailedWriteLeavesTheWholeBookAsItWas();

private:
    QList<Money> balances(qint64 customer) {
        const RowSet rows = ledger::lines(db(), customer, ledger::Kind::All);
        QList<Money> out;
        for (int i = 0; i < rows.recordCount(); ++i)
            out << rows.row(i).money(QStringLiteral("YuruyenBakiye"));
        return out;
    }
    // The stored balances equal what a walk from scratch gives, line by line.
    bool consistent(qint64 customer) {
        const auto want =
            runningbalance::expected(db(), runningbalance::customerLedger(), customer);
        const RowSet rows = ledger::lines(db(), customer, ledger::Kind::All);
        if (static_cast<int>(want.size()) != rows.recordCount())
            return false;
        for (int i = 0; i < rows.recordCount(); ++i) {
            if (rows.row(i).integer(QStringLiteral("Sirano")) != want[i].first ||
                rows.row(i).money(QStringLiteral("YuruyenBakiye")) != want[i].second)
                return false;
        }
        return true;
    }

    std::unique_ptr<ProgramFolder> folder_;
    // Keys of the customers inserted by init(); the literals in that INSERT have to stay equal to
    // these.
    const qint64 ali_ = 1, veli_ = 2;
};

void TstLedger::init() {
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    // Flag 1 marks both empty books as already computed, so the tests start with balances that
    // count as valid. firstLoadComputesOnce() sets it back to 0 to get the other case.
    db().execute(QStringLiteral("INSERT INTO tblmusteri (Sirano, Adi, YuruyenBakiyeHesapla) VALUES "
                                "(1, 'ALİ', 1), (2, 'VELİ', 1)"));
}

// Every row starts from 5 pieces at 10, a debt of 50. Taking back 2 leaves 3 pieces and 30; a
// refused quantity (more than there is, zero or negative) has to leave 5 and 50.
void TstLedger::takeBack_data() {
    QTest::addColumn<double>("returned");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("left");
    QTest::addColumn<Money>("amount");
    QTest::newRow("2 of 5") << 2.0 << true << 3.0 << tl(30);
    QTest::newRow("all 5") << 5.0 << true << 0.0 << Money();
    QTest::newRow("6 of 5") << 6.0 << false << 5.0 << tl(50);
    QTest::newRow("-1") << -1.0 << false << 5.0 << tl(50);
    QTest::newRow("0") << 0.0 << false << 5.0 << tl(50);
}

void TstLedger::takeBack() {
    QFETCH(double, returned);
    QFETCH(bool, accepted);
    QFETCH(double, left);
    QFETCH(Money, amount);
    const qint64 line = ledger::add(db(), ali_, debt(QDate(2026, 3, 1), 10, 5));
    // A later line, there to show that the new debt is carried forward into balances after the
    // changed one.
    ledger::add(db(), ali_, collection(QDate(2026, 3, 2), 20));
    if (accepted)
        ledger::takeBack(db(), line, returned);
    else
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ledger::takeBack(db(), line, returned));
    const std::optional<ledger::Stored> after = ledger::find(db(), line);
    // Taking back the whole quantity removes the line itself and does not leave one with zero
    // pieces.
    QCOMPARE(after.has_value(), left > 0);
    if (after) {
        QCOMPARE(after->line.adet, left);
        QCOMPARE(after->line.borc, amount);
    }
    QVERIFY(consistent(ali_));
    // The collection of 20 is always the last line: 30 - 20 = 10 after taking back 2, 0 - 20 = -20
    // after all 5, and 50 - 20 = 30 after a refusal.
    QCOMPARE(balances(ali_).last(), amount - tl(20));
}

void TstLedger::randomBooksAlwaysEqualAWalkFromScratch() {
    std::mt19937 random(20261215);
    const auto pick = [&random](int n) {
        return static_cast<int>(random() % static_cast<unsigned>(n));
    };
    const auto someDate = [&] { return QDate(2026, 1, 1).addDays(pick(20)); };
    for (int i = 0; i < 30; ++i)
        ledger::add(db(), pick(2) ? ali_ : veli_,
                    pick(3) ? debt(someDate(), 1 + pick(90))
                            : collection(someDate(), 1 + pick(40)));
    for (int step = 0; step < 300; ++step) {
        const qint64 customer = pick(4) ? ali_ : veli_;
        const RowSet rows = ledger::lines(db(), customer, ledger::Kind::All);
        const auto anyLine = [&] {
            return rows.row(pick(rows.recordCount())).integer(QStringLiteral("Sirano"));
        };
        const int operation = pick(rows.isEmpty() ? 1 : 6);
        QString what;
        switch (operation) {
        case 0:
            what = QStringLiteral("add");
            ledger::add(db(), customer,
                        pick(3) ? debt(someDate(), 1 + pick(90), 1 + pick(3))
                                : collection(someDate(), 1 + pick(40)));
            break;
        case 1: {
            what = QStringLiteral("correct amount and date");
            const qint64 key = anyLine();
            ledger::Line line = ledger::find(db(), key)->line;
            line.tarih = someDate();
            (line.borc.isZero() ? line.tahsilat : line.borc) = tl(1 + pick(70));
            ledger::correct(db(), key, line);
            break;
        }
        case 2:
        case 3:
            what = QStringLiteral("delete");
            ledger::remove(db(), anyLine());
            break;
        case 4: {
            what = QStringLiteral("take back");
            const qint64 key = anyLine();
            const ledger::Line line = ledger::find(db(), key)->line;
            if (!line.borc.isZero() && line.adet > 0)
                ledger::takeBack(db(), key, line.adet > 1 ? 1 : line.adet);
            break;
        }
        case 5:
            what = QStringLiteral("delete a kind");
            if (pick(8) == 0)
                ledger::removeAll(db(), customer,
                                  pick(2) ? ledger::Kind::Debts : ledger::Kind::Collections);
            break;
        }
        QVERIFY2(consistent(ali_) && consistent(veli_),
                 qPrintable(QStringLiteral("step %1: %2").arg(step).arg(what)));
    }
}

void TstLedger::collectionsCarryTheirOwnPosting() {
    const auto cashRows = [] {
        const RowSet rows =
            db().query(QStringLiteral("SELECT Giren, Tarih FROM tblkasa ORDER BY Kimlik"));
        QList<Money> out;
        for (int i = 0; i < rows.recordCount(); ++i)
            out << rows.row(i).money(QStringLiteral("Giren"));
        return out;
    };
    const auto posting = [](const ledger::Line& line) {
        return cashbook::Entry{line.tarih,
                               line.saat,
                               cashbook::Direction::In,
                               QStringLiteral("Nakit"),
                               QStringLiteral("ALİ PEŞİNAT"),
                               line.tahsilat};
    };
    // Two collections in the same second, and one that was not posted.
    ledger::Line first = collection(QDate(2026, 3, 5), 30);
    first.saat = QTime(10, 0, 0);
    ledger::Line second = collection(QDate(2026, 3, 5), 20);
    second.saat = QTime(10, 0, 0);
    const qint64 a = ledger::addCollection(db(), ali_, first, posting(first));
    const qint64 b = ledger::addCollection(db(), ali_, second, posting(second));
    const qint64 c =
        ledger::addCollection(db(), ali_, collection(QDate(2026, 3, 6), 5), std::nullopt);
    QCOMPARE(cashRows(), QList<Money>({tl(30), tl(20)}));
    QVERIFY(ledger::hasPosting(db(), a));
    QVERIFY(!ledger::hasPosting(db(), c));

    ledger::remove(db(), a); // only its own posting goes
    QCOMPARE(cashRows(), QList<Money>({tl(20)}));
    ledger::remove(db(), c); // a collection never posted touches no cash row
    QCOMPARE(cashRows(), QList<Money>({tl(20)}));

    second.tahsilat = tl(25);
    second.tarih = QDate(2026, 3, 7);
    ledger::correct(db(), b, second, true);
    QCOMPARE(cashRows(), QList<Money>({tl(25)}));
    QCOMPARE(db().query(QStringLiteral("SELECT Tarih FROM tblkasa"))
                 .row(0)
                 .date(QStringLiteral("Tarih")),
             QDate(2026, 3, 7));
    QCOMPARE(balances(ali_), QList<Money>({tl(-25)}));
}

void TstLedger::salesAndReturnsMoveTheStockOfTheNamedProduct() {
    db().execute(QStringLiteral(
        "INSERT INTO tblstok (Adi, Adet, Sinirsiz) VALUES ('ÇAY', 3, 0), ('ÇAY', 9, 0), "
        "('SU', 5, 1)"));
    const auto stock = [] {
        const RowSet rows = db().query(QStringLiteral("SELECT Adet FROM tblstok ORDER BY Kimlik"));
        QList<double> out;
        for (int i = 0; i < rows.recordCount(); ++i)
            out << rows.row(i).real(QStringLiteral("Adet"));
        return out;
    };
    const qint64 sale = ledger::addSale(db(), ali_, debt(QDate(2026, 3, 1), 10, 4));
    QCOMPARE(stock(), QList<double>({-1, 9, 5})); // the first of the name only; may go below zero
    ledger::Line water = debt(QDate(2026, 3, 1), 2, 2);
    water.yapilan = QStringLiteral("SU");
    ledger::addSale(db(), ali_, water);
    ledger::Line work = debt(QDate(2026, 3, 1), 20);
    work.yapilan = QStringLiteral("TAMİR");
    ledger::addSale(db(), ali_, work);
    QCOMPARE(stock(), QList<double>({-1, 9, 5})); // unlimited and unknown products keep theirs

    ledger::returnToStock(db(), sale, 1.5);
    QCOMPARE(stock(), QList<double>({0.5, 9, 5}));
    QCOMPARE(ledger::find(db(), sale)->line.adet, 2.5);
    QVERIFY(consistent(ali_));
}

// Two products share the name UN (a supplier invoice's "Hayır" makes such pairs); a credit
// line sold from the second one (found by its barcode) is recorded with it, and every later
// stock change of the line acts on it and never on the first.
void TstLedger::aLineActsOnTheProductItWasMadeFrom_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<double>>("after"); // first UN, second UN, ŞEKER
    QTest::newRow("sale") << "none" << QList<double>{10, 19.5, 30};
    QTest::newRow("delete gives the quantity back") << "delete" << QList<double>{10, 20, 30};
    QTest::newRow("return of part") << "return" << QList<double>{10, 19.7, 30};
    QTest::newRow("correction 0,5 to 0,75") << "more" << QList<double>{10, 19.25, 30};
    QTest::newRow("correction 0,5 to 0,25") << "less" << QList<double>{10, 19.75, 30};
    QTest::newRow("correction to another product") << "other" << QList<double>{10, 20, 29};
    QTest::newRow("correction to free text") << "free text" << QList<double>{10, 20, 30};
    QTest::newRow("correction of the note only") << "note" << QList<double>{10, 19.5, 30};
}

void TstLedger::aLineActsOnTheProductItWasMadeFrom() {
    QFETCH(QString, command);
    QFETCH(QList<double>, after);
    db().execute(
        QStringLiteral("INSERT INTO tblstok (Kimlik, Barkodu, Adi, Adet) VALUES "
                       "(1, '111', 'UN', 10), (2, '222', 'UN', 20), (3, '333', 'ŞEKER', 30)"));
    const auto stock = [] {
        const RowSet rows = db().query(QStringLiteral("SELECT Adet FROM tblstok ORDER BY Kimlik"));
        QList<double> out;
        for (int i = 0; i < rows.recordCount(); ++i)
            out << rows.row(i).real(QStringLiteral("Adet"));
        return out;
    };
    ledger::Line sold = debt(QDate(2026, 3, 1), 10, 0.5);
    sold.yapilan = QStringLiteral("UN");
    sold.product = 2;
    const qint64 key = ledger::addSale(db(), ali_, sold);
    QCOMPARE(ledger::find(db(), key)->line.product, std::optional<qint64>(2));
    QCOMPARE(ledger::productOfLine(db(), key)->key, 2);

    // The book's correction screen hands the line back as it found it, its product included.
    ledger::Line corrected = ledger::find(db(), key)->line;
    if (command == QLatin1String("delete")) {
        ledger::remove(db(), key);
    } else if (command == QLatin1String("return")) {
        ledger::returnToStock(db(), key, 0.2);
    } else if (command == QLatin1String("more") || command == QLatin1String("less")) {
        corrected.adet = command == QLatin1String("more") ? 0.75 : 0.25;
        ledger::correct(db(), key, corrected);
    } else if (command == QLatin1String("other")) {
        corrected.yapilan = QStringLiteral("ŞEKER");
        corrected.product.reset();
        corrected.adet = 1;
        ledger::correct(db(), key, corrected);
        QCOMPARE(ledger::find(db(), key)->line.product, std::optional<qint64>(3));
    } else if (command == QLatin1String("free text")) {
        corrected.yapilan = QStringLiteral("UN ÖĞÜTME");
        corrected.product.reset();
        ledger::correct(db(), key, corrected);
        QCOMPARE(ledger::find(db(), key)->line.product, std::nullopt);
    } else if (command == QLatin1String("note")) {
        // A caller that does not carry the product keeps the one the line was made from.
        corrected.product.reset();
        corrected.aciklama = QStringLiteral("KAPIDA");
        ledger::correct(db(), key, corrected);
        QCOMPARE(ledger::find(db(), key)->line.product, std::optional<qint64>(2));
    }
    QCOMPARE(stock(), after);
    QVERIFY(consistent(ali_));
}

// "Tümünü Sil" and deleting a customer clear records of what was sold; they are no return.
void TstLedger::clearingABookOrACustomerMovesNoStock() {
    db().execute(QStringLiteral(
        "INSERT INTO tblstok (Kimlik, Adi, Adet) VALUES (1, 'UN', 10), (2, 'UN', 20)"));
    ledger::Line sold = debt(QDate(2026, 3, 1), 10, 2);
    sold.yapilan = QStringLiteral("UN");
    sold.product = 2;
    ledger::addSale(db(), ali_, sold);
    ledger::addSale(db(), veli_, sold);
    ledger::add(db(), ali_, collection(QDate(2026, 3, 2), 5));
    QCOMPARE(ledger::removeAll(db(), ali_, ledger::Kind::Debts), 1);
    customers::remove(db(), veli_);
    const RowSet rows = db().query(QStringLiteral("SELECT Adet FROM tblstok ORDER BY Kimlik"));
    QCOMPARE(rows.row(0).real(QStringLiteral("Adet")), 10.0);
    QCOMPARE(rows.row(1).real(QStringLiteral("Adet")), 16.0);
    // The records of the deleted lines go with them.
    QCOMPARE(db().query(QStringLiteral("SELECT * FROM line_product")).recordCount(), 0);
}

// Each command writes several rows; a failure at any of its writes leaves every row, the
// balances and the customer's flag as they were.
void TstLedger::aFailedWriteLeavesTheWholeBookAsItWas_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("failingWrite");
    const QString walk = QStringLiteral("UPDATE OF YuruyenBakiye ON tblislem");
    QTest::newRow("sale, stock") << "sale"
                                 << "UPDATE ON tblstok";
    QTest::newRow("sale, line") << "sale"
                                << "INSERT ON tblislem";
    QTest::newRow("sale, product record") << "sale"
                                          << "INSERT ON line_product";
    QTest::newRow("sale correction, stock") << "sale correction"
                                            << "UPDATE ON tblstok";
    QTest::newRow("sale correction, product record") << "sale correction"
                                                     << "INSERT ON line_product";
    QTest::newRow("sale delete, stock") << "sale delete"
                                        << "UPDATE ON tblstok";
    QTest::newRow("sale delete, product record") << "sale delete"
                                                 << "DELETE ON line_product";
    QTest::newRow("back-dated sale, walk") << "back-dated sale" << walk;
    QTest::newRow("first sale of a new book, flag") << "first sale"
                                                    << "UPDATE ON tblmusteri";
    QTest::newRow("collection, posting") << "collection"
                                         << "INSERT ON tblkasa";
    QTest::newRow("correction, posting") << "correction"
                                         << "UPDATE ON tblkasa";
    QTest::newRow("delete, posting") << "delete"
                                     << "DELETE ON tblkasa";
    QTest::newRow("return, stock") << "return"
                                   << "UPDATE ON tblstok";
    QTest::newRow("return, walk") << "return" << walk;
}

void TstLedger::aFailedWriteLeavesTheWholeBookAsItWas() {
    QFETCH(QString, command);
    QFETCH(QString, failingWrite);
    db().execute(QStringLiteral("INSERT INTO tblstok (Adi, Adet) VALUES ('ÇAY', 10)"));
    db().execute(QStringLiteral(
        "INSERT INTO tblmusteri (Sirano, Adi, YuruyenBakiyeHesapla) VALUES (3, 'CAN', 0)"));
    db().execute(
        QStringLiteral("INSERT INTO tblislem (Islemid, Yapilan, Tarih, Borc, Tahsilat) VALUES "
                       "(3, 'ÇAY', '2026-03-01', 50000, 0), (3, 'NAKİT', '2026-03-02', 0, 10000)"));
    const qint64 first = ledger::addSale(db(), ali_, debt(QDate(2026, 3, 1), 10, 2));
    ledger::Line paid = collection(QDate(2026, 3, 5), 5);
    const qint64 collected = ledger::addCollection(
        db(), ali_, paid,
        cashbook::Entry{paid.tarih, paid.saat, cashbook::Direction::In, QStringLiteral("Nakit"),
                        QStringLiteral("ALİ"), paid.tahsilat});
    ledger::addSale(db(), ali_, debt(QDate(2026, 3, 9), 7));
    const auto snapshot = [] {
        return tablesnapshot::rowsOf({QStringLiteral("tblislem"), QStringLiteral("tblkasa"),
                                      QStringLiteral("tblstok"), QStringLiteral("tblmusteri"),
                                      QStringLiteral("cash_posting_source"),
                                      QStringLiteral("line_product")});
    };
    const QStringList before = snapshot();
    tablesnapshot::failEvery(failingWrite);

    ledger::Line corrected = paid;
    corrected.tahsilat = tl(6);
    corrected.tarih = QDate(2026, 3, 10);
    const std::map<QString, std::function<void()>> commands{
        {"sale", [&] { ledger::addSale(db(), ali_, debt(QDate(2026, 3, 12), 10)); }},
        {"back-dated sale", [&] { ledger::addSale(db(), ali_, debt(QDate(2026, 2, 1), 10)); }},
        {"first sale", [&] { ledger::addSale(db(), 3, debt(QDate(2026, 3, 12), 10)); }},
        {"collection",
         [&] {
             ledger::addCollection(db(), ali_, paid,
                                   cashbook::Entry{paid.tarih, paid.saat, cashbook::Direction::In,
                                                   QStringLiteral("Nakit"), QStringLiteral("ALİ"),
                                                   paid.tahsilat});
         }},
        {"correction", [&] { ledger::correct(db(), collected, corrected, true); }},
        {"delete", [&] { ledger::remove(db(), collected); }},
        {"sale correction",
         [&] {
             ledger::Line more = ledger::find(db(), first)->line;
             more.adet = 3;
             ledger::correct(db(), first, more);
         }},
        {"sale delete", [&] { ledger::remove(db(), first); }},
        {"return", [&] { ledger::returnToStock(db(), first, 1); }}};
    QVERIFY_THROWS_EXCEPTION(DatabaseError, commands.at(command)());

    db().execute(QStringLiteral("DROP TRIGGER fail"));
    QVERIFY(db().inAutocommit());
    QCOMPARE(snapshot(), before);
}

TELLAVO_TEST_CLASS(TstLedger)
#include "tst_ledger.moc"
