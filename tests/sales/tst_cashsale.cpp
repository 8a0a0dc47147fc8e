#include "salesfixture.h"
#include "support/programfolder.h"
#include "support/testmain.h"

#include <QTest>

using namespace salesfixture;

namespace {

// The date is fixed and the time is chosen by the test, so two sales can be given the very same
// second on purpose.
cashsale::Sale saleAt(QTime time, const char* payment = "Nakit") {
    cashsale::Sale sale;
    sale.date = QDate(2024, 3, 15);
    sale.time = time;
    sale.paymentType = QString::fromUtf8(payment);
    return sale;
}

// Needs a sale that still has a line, as row 0 is read directly.
qint64 firstLineOf(qint64 saleKey) {
    return cashsale::saleLines(db(), saleKey).row(0).integer(QStringLiteral("Kimlik"));
}

} // namespace

// The cash sale's operations on the database: the sale, its stock and posting, and the
// removals and returns that come later.
class TstCashSale : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void fractionalAmountIsCarriedExactly();
    void stockOfCountedProductsOnly();
    void failureInTheMiddleWritesNothing();
    void basketSurvivesANewConnection();
    void lastLineOfAPostedSaleTakesThePostingAlong();
    void lastLineOfAnUnpostedSaleLeavesAZeroSale();
    void returnGivesTheStockBackAndLowersTheSale();
    void aNamesakeSoldAndReturnedKeepsToItsOwnStock();
    void deletedSaleTakesItsLinesAndPosting();
    void salesListOfADateRangeAndABuyer();

private:
    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
};

// Qt Test calls init() before and cleanup() after each test function. The clock is set first, so
// the folder and its database are already opened under the fixed time.
void TstCashSale::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
}

// Releases in the reverse order of init(), so the folder still goes under the fixed clock.
void TstCashSale::cleanup() {
    folder_.reset();
    clock_.reset();
}

// 1.5 x 3,33 is 4,995, an amount that rounding to two decimals would change. The same figure must
// come out of the basket total, the returned sale, the header, the line and the posting.
void TstCashSale::fractionalAmountIsCarriedExactly() {
    const qint64 product = addProduct(QStringLiteral("PEYNİR"), "3,33", 10);
    putInBasket(product);
    // setQuantity() takes the key of the basket line, not that of the product.
    cashsale::setQuantity(db(), cashsale::basket(db()).front().key, 1.5);
    QCOMPARE(cashsale::total(cashsale::basket(db())), tl("4,995"));

    const auto sale = cashsale::confirm(db(), saleAt(QTime(14, 5, 9)), true);
    QVERIFY(sale);
    QCOMPARE(sale->total, tl("4,995"));
    QCOMPARE(saleAmount(sale->key), exact("4,995"));
    QCOMPARE(cashsale::saleLines(db(), sale->key).row(0).money(QStringLiteral("Tutar")),
             tl("4,995"));
    QCOMPARE(postedAmount(sale->key), exact("4,995"));
    // 10 - 1.5: stock goes down by the fraction too.
    QCOMPARE(stockOf(product), 8.5);
    QVERIFY(cashsale::basketIsEmpty(db()));
}

// Three sold out of a stock of 2 leaves -1, so a short stock does not stop a sale. The unlimited
// product stays at 1 however many are sold.
void TstCashSale::stockOfCountedProductsOnly() {
    const qint64 counted = addProduct(QStringLiteral("SÜT"), "10", 2);
    const qint64 unlimited = addProduct(QStringLiteral("KARGO"), "25", 1, true);
    // A second product of the same name keeps its own stock.
    const qint64 namesake = addProduct(QStringLiteral("SÜT"), "11", 7, false, QStringLiteral("2"));
    putInBasket(counted, 3);
    putInBasket(unlimited, 2);
    QVERIFY(cashsale::confirm(db(), saleAt(QTime(9, 0)), false));
    QCOMPARE(stockOf(counted), -1.0);
    QCOMPARE(stockOf(unlimited), 1.0);
    QCOMPARE(stockOf(namesake), 7.0);
    // Confirmed with false as the last argument, so no cash row may appear.
    QCOMPARE(rowsOf("tblkasa"), 0);
}

void TstCashSale::failureInTheMiddleWritesNothing() {
    const qint64 product = addProduct(QStringLiteral("ÇİKOLATA"), "1,25", 100);
    putInBasket(product, 60);
    db().execute(QStringLiteral(
        "CREATE TEMP TRIGGER fail_at_fiftieth BEFORE INSERT ON tblpesinislemdetay "
        "WHEN (SELECT COUNT(*) FROM tblpesinislemdetay WHERE islemid = NEW.islemid) = 49 "
        "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, cashsale::confirm(db(), saleAt(QTime(10, 0)), true));
    QVERIFY(db().inAutocommit());
    QCOMPARE(rowsOf("tblpesinislem"), 0);
    QCOMPARE(rowsOf("tblpesinislemdetay"), 0);
    QCOMPARE(rowsOf("tblkasa"), 0);
    QCOMPARE(rowsOf("cash_posting_source"), 0);
    QCOMPARE(stockOf(product), 100.0);
    QCOMPARE(rowsOf("tblsepet"), 60);
    QCOMPARE(rowsOf("line_product"), 60); // the basket rows' products, nothing of the sale
}

// Just one of the two equal lines gets a new price, so the total of 4,5 + 5 = 9,5 proves that both
// the separate lines and the changed price were stored.
void TstCashSale::basketSurvivesANewConnection() {
    putInBasket(addProduct(QStringLiteral("ELMA"), "4,5", 10), 2);
    cashsale::setPrice(db(), cashsale::basket(db()).back().key, tl("5"));
    // Opening again replaces the connection, so what is read next has to come from the database
    // file.
    folder_->openShared();
    const std::vector<cashsale::BasketLine> lines = cashsale::basket(db());
    QCOMPARE(lines.size(), size_t(2));
    QCOMPARE(lines.front().name, QStringLiteral("ELMA"));
    QCOMPARE(cashsale::total(lines), tl("9,5"));
}

// The first sale has one line of 7,5, the second two lines, 15 in all. Deleting the only line of
// the first removes its header and posting. Deleting one of the two lines of the second just
// lowers both amounts to 7,5.
void TstCashSale::lastLineOfAPostedSaleTakesThePostingAlong() {
    const qint64 product = addProduct(QStringLiteral("EKMEK"), "7,5", 10);
    putInBasket(product);
    const auto first = cashsale::confirm(db(), saleAt(QTime(12, 0, 1)), true);
    putInBasket(product, 2);
    // Made in the same second: only the link tells the two postings apart.
    const auto second = cashsale::confirm(db(), saleAt(QTime(12, 0, 1)), true);

    cashsale::deleteLine(db(), firstLineOf(first->key));
    QCOMPARE(saleAmount(first->key), none);
    QCOMPARE(postedAmount(first->key), none);
    QCOMPARE(saleAmount(second->key), exact("15"));
    QCOMPARE(postedAmount(second->key), exact("15"));
    QCOMPARE(cashsale::saleLines(db(), second->key).recordCount(), 2);
    QCOMPARE(rowsOf("tblkasa"), 1);
    // Deleting a line gives no stock back.
    QCOMPARE(stockOf(product), 7.0);

    cashsale::deleteLine(db(), firstLineOf(second->key));
    QCOMPARE(saleAmount(second->key), exact("7,5"));
    QCOMPARE(postedAmount(second->key), exact("7,5"));
}

// Without a posting the header outlives its last line. The check expects an amount of 0 and not
// none, which would mean that the header is gone.
void TstCashSale::lastLineOfAnUnpostedSaleLeavesAZeroSale() {
    putInBasket(addProduct(QStringLiteral("SU"), "2", 10));
    const auto sale = cashsale::confirm(db(), saleAt(QTime(8, 0)), false);
    cashsale::deleteLine(db(), firstLineOf(sale->key));
    QCOMPARE(saleAmount(sale->key), exact("0"));
    QCOMPARE(rowsOf("tblpesinislemdetay"), 0);
}

// 2.5 x 40 + 100 makes 200. Returning the counted line puts 2.5 back (7.5 to 10) and takes 100 off
// header and posting; returning the last line removes both.
void TstCashSale::returnGivesTheStockBackAndLowersTheSale() {
    const qint64 counted = addProduct(QStringLiteral("PİRİNÇ"), "40", 10);
    const qint64 unlimited = addProduct(QStringLiteral("MONTAJ"), "100", 1, true);
    putInBasket(counted);
    putInBasket(unlimited);
    // front() is the counted product, because it was put into the basket first.
    cashsale::setQuantity(db(), cashsale::basket(db()).front().key, 2.5);
    const auto sale = cashsale::confirm(db(), saleAt(QTime(16, 30), "Kart"), true);
    QCOMPARE(sale->total, tl("200"));
    QCOMPARE(stockOf(counted), 7.5);

    // Both line keys are read before the first return, since a returned line can no longer be
    // looked up.
    const RowSet lines = cashsale::saleLines(db(), sale->key);
    const qint64 countedLine = lines.row(0).integer(QStringLiteral("Kimlik"));
    const qint64 unlimitedLine = lines.row(1).integer(QStringLiteral("Kimlik"));
    QVERIFY(cashsale::returnRestocks(db(), countedLine));
    QVERIFY(!cashsale::returnRestocks(db(), unlimitedLine));

    cashsale::returnLine(db(), countedLine);
    QCOMPARE(stockOf(counted), 10.0);
    QCOMPARE(saleAmount(sale->key), exact("100"));
    QCOMPARE(postedAmount(sale->key), exact("100"));

    cashsale::returnLine(db(), unlimitedLine);
    QCOMPARE(stockOf(unlimited), 1.0);
    QCOMPARE(saleAmount(sale->key), none);
    QCOMPARE(rowsOf("tblkasa"), 0);
    // A second return of the same line must throw; otherwise its quantity would go into stock
    // twice.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, cashsale::returnLine(db(), countedLine));
}

void TstCashSale::aNamesakeSoldAndReturnedKeepsToItsOwnStock() {
    const qint64 first = addProduct(QStringLiteral("UN"), "30", 10, false, QStringLiteral("111"));
    const qint64 second = addProduct(QStringLiteral("UN"), "40", 20, false, QStringLiteral("222"));
    putInBasket(second, 2);
    // A row kept in the basket from before the rows recorded their product: its name's.
    db().execute(QStringLiteral("INSERT INTO tblsepet (Barkodu, UrunAdi, Birim, Miktar, Fiyat, "
                                "Tutar, Sinirsiz) VALUES ('111', 'UN', 'ADET', 1, 300000, "
                                "300000, 0)"));
    const std::optional<cashsale::Confirmed> sale =
        cashsale::confirm(db(), saleAt(QTime(9, 0)), true);
    QVERIFY(sale);
    QCOMPARE(stockOf(first), 9.0);
    QCOMPARE(stockOf(second), 18.0);
    QCOMPARE(rowsOf("line_product"), 3); // the sale's lines; the basket's went with it

    const qint64 line = firstLineOf(sale->key);
    QVERIFY(cashsale::returnRestocks(db(), line));
    cashsale::returnLine(db(), line);
    QCOMPARE(stockOf(first), 9.0);
    QCOMPARE(stockOf(second), 19.0);
    // Deleting the sale gives nothing back and leaves no record behind.
    cashsale::deleteSale(db(), sale->key);
    QCOMPARE(stockOf(second), 19.0);
    QCOMPARE(rowsOf("line_product"), 0);
}

// Two sales share one second, so deleting by date and time would hit both. Stock ends at 5 - 2 - 1
// = 2: deleting a sale, unlike a return, gives nothing back.
void TstCashSale::deletedSaleTakesItsLinesAndPosting() {
    const qint64 product = addProduct(QStringLiteral("YAĞ"), "90", 5);
    putInBasket(product, 2);
    const auto sale = cashsale::confirm(db(), saleAt(QTime(11, 11, 11)), true);
    putInBasket(product);
    const auto other = cashsale::confirm(db(), saleAt(QTime(11, 11, 11)), true);
    cashsale::deleteSale(db(), sale->key);
    QCOMPARE(saleAmount(sale->key), none);
    QCOMPARE(cashsale::saleLines(db(), sale->key).recordCount(), 0);
    QCOMPARE(postedAmount(sale->key), none);
    QCOMPARE(postedAmount(other->key), exact("90"));
    QCOMPARE(stockOf(product), 2.0);
}

// The first and last sales lie just outside 15 March, at 23:59:59 the day before and at midnight
// the day after. On the day itself 18:00 is sold before 9:00, so the expected order shows that the
// list goes by time and not by key.
void TstCashSale::salesListOfADateRangeAndABuyer() {
    const qint64 product = addProduct(QStringLiteral("TUZ"), "3", 50);
    // confirm() empties the basket, so each sale needs the product put in anew.
    const auto sellOn = [&](QDate date, QTime time, const QString& buyer) {
        putInBasket(product);
        cashsale::Sale sale = saleAt(time);
        sale.date = date;
        sale.buyer = buyer;
        cashsale::confirm(db(), sale, false);
    };
    sellOn(QDate(2024, 3, 14), QTime(23, 59, 59), QStringLiteral("DÜN"));
    sellOn(QDate(2024, 3, 15), QTime(18, 0), QStringLiteral("İSMAİL IŞIK"));
    sellOn(QDate(2024, 3, 15), QTime(9, 0), cashsale::walkInBuyer);
    sellOn(QDate(2024, 3, 16), QTime(0, 0), QStringLiteral("YARIN"));

    // Joins the running number Sn with the name, so that one comparison covers order, numbering
    // and buyer.
    const auto buyers = [](const RowSet& rows) {
        QStringList names;
        for (int i = 0; i < rows.recordCount(); ++i)
            names << QString::number(rows.row(i).integer(QStringLiteral("Sn"))) + QLatin1Char(' ') +
                         rows.row(i).text(QStringLiteral("MusAdiSoyadi"));
        return names;
    };
    const QDate day(2024, 3, 15);
    QCOMPARE(buyers(cashsale::sales(db(), day, day, QString())),
             QStringList({"1 PEŞİN MÜŞTERİ", "2 İSMAİL IŞIK"}));
    // Lower-case Turkish letters must find the capitals: i matches İ and ı matches I. Sn is
    // counted within the filtered result, so the buyer who was 2 above is 1 here.
    QCOMPARE(buyers(cashsale::sales(db(), day, day, QStringLiteral("ismail ı"))),
             QStringList({"1 İSMAİL IŞIK"}));
    // A typed percent sign is looked for as a character. Taken as an SQL wildcard it would list
    // both buyers.
    QCOMPARE(buyers(cashsale::sales(db(), day, day, QStringLiteral("%"))), QStringList());
    // Both ends of the range are included, which brings in all four sales.
    QCOMPARE(cashsale::sales(db(), day.addDays(-1), day.addDays(1), QString()).recordCount(), 4);
    QCOMPARE(cashsale::sumOfAmounts(cashsale::sales(db(), day, day, QString())), tl("6"));
    // The lines read with the list belong to the listed sales only.
    QCOMPARE(cashsale::linesOfSales(db(), day, day, QString()).recordCount(), 2);
    const RowSet ismail = cashsale::linesOfSales(db(), day, day, QStringLiteral("ismail ı"));
    QCOMPARE(ismail.recordCount(), 1);
    QCOMPARE(ismail.row(0).integer(QStringLiteral("Sn")), qint64(1));
}

// The moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file.
TELLAVO_TEST_CLASS(TstCashSale)
#include "tst_cashsale.moc"
