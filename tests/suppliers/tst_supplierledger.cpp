#include "cash/cashbook.h"
#include "data/runningbalance.h"
#include "products/stock.h"
#include "reports/reportqueries.h"
#include "suppliers/suppliers.h"
#include "support/programfolder.h"
#include "support/tablesnapshot.h"
#include "support/testmain.h"

#include <QTest>
#include <functional>
#include <map>

namespace {

// A supplier of this name and sector, every other field empty.
SupplierFields supplierNamed(const QString& adi, const QString& sektoru = QString()) {
    SupplierFields fields;
    fields.adi = adi;
    fields.sektoru = sektoru;
    return fields;
}

// An invoice line of this product name and quantity, with the line's defaults for the rest.
suppliers::InvoiceLine lineOf(const QString& adi, double adet = 1) {
    suppliers::InvoiceLine line;
    line.adi = adi;
    line.adet = adet;
    return line;
}

// The parse result is dereferenced without a check, so the text must be a readable amount. The
// decimal sign is a comma, as in "0,05", and up to four decimals are used here, as in "1,0005".
Money tl(const char* text) {
    return *Money::parse(QString::fromUtf8(text));
}

// Every debt gets the same time of day, so two debts of one date can be told apart by key alone.
// The description is fixed too, which leaves date, amount and invoice number as what a test
// varies.
suppliers::Debt debt(QDate date, const char* amount, const QString& faturaNo = {}) {
    return {faturaNo, QStringLiteral("MAL ALIMI"), tl(amount), date, QTime(10, 0), {}};
}

// A payment row as the payment entry writes it, its balance placed by the shared rule.
qint64 payment(qint64 supplier, QDate date, const char* amount, QTime time = QTime(11, 0)) {
    // The row goes straight into the table, so no cash book posting comes with it; tests that need
    // one call cashbook::post themselves. YuruyenBakiye is not given here and is filled in by
    // placeNewLine below.
    db().execute(QStringLiteral("INSERT INTO tbltedarikciislem (TedarikciKimlik, Aciklama, Tarih, "
                                "Saat, Borc, Odeme) VALUES (:t, 'ÖDEME', :d, :s, 0, :o)"),
                 {{QStringLiteral("t"), supplier},
                  {QStringLiteral("d"), date},
                  {QStringLiteral("s"), time},
                  {QStringLiteral("o"), tl(amount)}});
    // The key is read right after the insert, before another statement runs on the connection.
    // Together with the date it is the line's position in the account.
    const qint64 key = db().lastInsertId();
    runningbalance::placeNewLine(db(), suppliers::book(), supplier, {date, key});
    return key;
}

// Keeps the order of the rows, so a comparison with a list checks the order as well as the names.
QStringList names(const RowSet& rows) {
    QStringList out;
    for (int i = 0; i < rows.recordCount(); ++i)
        out << rows.row(i).text(QStringLiteral("Adi"));
    return out;
}

} // namespace

// The supplier records, account lines and invoice lines.
class TstSupplierLedger : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { folder_.reset(); }
    void deletingAPaymentRemovesOnlyItsOwnPosting();
    void invoiceNumberCountsOnlyOtherLines();
    void deletingASupplierTakesItsLines();
    void search_data();
    void search();
    void statementOrdersByDateThenKey();
    void creditorListWithNoSectorChosenListsNothing();
    void invoiceTotalIsExact();
    void invoiceLineRaisesStockKeepingWhatItDoesNotGive();
    void invoiceLineCreatesOrLowersStock();
    void invoiceLineKeepsToTheProductItRaisedOrMade();
    void expiryIsTwoYearsOn_data();
    void expiryIsTwoYearsOn();
    void aFailedWriteChangesNothing_data();
    void aFailedWriteChangesNothing();

private:
    // Owns the folder the shared database is opened from; it has to live as long as the test uses
    // db().
    std::unique_ptr<ProgramFolder> folder_;
    // Keys of the two suppliers added by init. beta_ mostly serves as the bystander whose lines
    // must not change.
    qint64 acme_ = 0, beta_ = 0;
};

void TstSupplierLedger::init() {
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    acme_ =
        suppliers::add(db(), supplierNamed(QStringLiteral("ACME GIDA"), QStringLiteral("GIDA")));
    beta_ = suppliers::add(
        db(), supplierNamed(QStringLiteral("BETA KIRTASİYE"), QStringLiteral("KIRTASİYE")));
}

// Both payments have the same date and second, so a posting looked up by its time would be
// ambiguous. The posting has to be found by the payment's key.
void TstSupplierLedger::deletingAPaymentRemovesOnlyItsOwnPosting() {
    const QDate day(2026, 3, 5);
    const QTime second(11, 0, 0);
    const qint64 first = payment(acme_, day, "30", second);
    const qint64 other = payment(beta_, day, "40", second);
    // payment() writes no posting, so each one is made here and tied to its payment through the
    // Source. The amounts 30 and 40 differ so that the survivor can be recognised.
    for (const auto& [key, amount] : {std::pair{first, "30"}, std::pair{other, "40"}})
        cashbook::post(db(),
                       {day, second, cashbook::Direction::Out, QStringLiteral("Nakit"),
                        QStringLiteral("ÖDEME"), tl(amount)},
                       cashbook::Source{cashbook::SourceKind::SupplierPayment, key});
    suppliers::removeLine(db(), first);
    QVERIFY(!cashbook::find(db(), {cashbook::SourceKind::SupplierPayment, first}));
    QVERIFY(cashbook::find(db(), {cashbook::SourceKind::SupplierPayment, other}));
    // What is left in tblkasa is the other payment's 40, so the deletion took the cash book row
    // itself and not just its link to the payment.
    QCOMPARE(db().query(QStringLiteral("SELECT Cikan FROM tblkasa"))
                 .row(0)
                 .money(QStringLiteral("Cikan")),
             tl("40"));
}

// Invoice numbers are checked across all suppliers, with one line that can be left out of the
// check when it is being corrected.
void TstSupplierLedger::invoiceNumberCountsOnlyOtherLines() {
    // The key is kept to pass as the line that a correction leaves out of the search.
    const qint64 a1 =
        suppliers::addDebt(db(), acme_, debt(QDate(2026, 3, 1), "10", QStringLiteral("A-1")));
    suppliers::addDebt(db(), beta_, debt(QDate(2026, 3, 1), "10", QStringLiteral("B-1")));
    // A new debt may take no number in use, of any supplier.
    QVERIFY(suppliers::invoiceNumberTaken(db(), QStringLiteral("B-1")));
    QVERIFY(!suppliers::invoiceNumberTaken(db(), QStringLiteral("C-1")));
    // A debt may go without a number, so a null string is not reported as taken.
    QVERIFY(!suppliers::invoiceNumberTaken(db(), QString()));
    // A correction keeps its own number and may not take another's.
    QVERIFY(!suppliers::invoiceNumberTaken(db(), QStringLiteral("A-1"), a1));
    // Leaving out a1 frees A-1 alone; B-1 belongs to another line and stays taken.
    QVERIFY(suppliers::invoiceNumberTaken(db(), QStringLiteral("B-1"), a1));
}

void TstSupplierLedger::deletingASupplierTakesItsLines() {
    const qint64 key = suppliers::addDebt(db(), acme_, debt(QDate(2026, 3, 1), "10"));
    suppliers::addInvoiceLine(db(), key, lineOf(QStringLiteral("UN")),
                              suppliers::StockEffect::None);
    suppliers::addDebt(db(), beta_, debt(QDate(2026, 3, 1), "10"));
    suppliers::remove(db(), acme_);
    QVERIFY(suppliers::byKey(db(), acme_).isEmpty());
    QCOMPARE(db().query(QStringLiteral("SELECT * FROM tbltedarikciislem")).recordCount(), 1);
    // The invoice lines stay, as they always have.
    QCOMPARE(suppliers::invoiceLines(db(), key).recordCount(), 1);
}

void TstSupplierLedger::search_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("firm, Turkish case folded")
        << 0 << "istanbul" << QStringList{"İSTANBUL %50 TİCARET"};
    QTest::newRow("firm, percent as itself") << 0 << "%5" << QStringList{"İSTANBUL %50 TİCARET"};
    QTest::newRow("firm, underscore as itself") << 0 << "_" << QStringList{"A_B LTD"};
    QTest::newRow("sector") << 1 << "kırtas" << QStringList{"BETA KIRTASİYE"};
    QTest::newRow("contact surname") << 3 << "ışık" << QStringList{"AXB LTD"};
    // Any box takes a phone number, typed with the 0, blanks or dashes or without them.
    QTest::newRow("phone with 0 and blanks") << 0 << "0 532 111 22 33" << QStringList{"AXB LTD"};
    QTest::newRow("phone digits only") << 1 << "5321112233" << QStringList{"AXB LTD"};
    QTest::newRow("start of a mobile, dashed") << 2 << "532-111" << QStringList{"AXB LTD"};
    QTest::newRow("fax") << 3 << "(212) 555" << QStringList{"A_B LTD"};
    QTest::newRow("no number starts so") << 0 << "111 22" << QStringList{};
}

void TstSupplierLedger::search() {
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    suppliers::add(db(), supplierNamed(QStringLiteral("İSTANBUL %50 TİCARET")));
    SupplierFields ab = supplierNamed(QStringLiteral("A_B LTD"));
    ab.fax = QStringLiteral("(212)555-0000");
    suppliers::add(db(), ab);
    SupplierFields axb = supplierNamed(QStringLiteral("AXB LTD"));
    axb.kisiSoyadi = QStringLiteral("IŞIK");
    axb.cep = QStringLiteral("(532)111-2233");
    suppliers::add(db(), axb);
    QCOMPARE(names(suppliers::search(db(), static_cast<suppliers::SearchBox>(box), typed)), found);
}

// Invoice numbers are given by expected position and the debts are entered out of order: 31 March
// first, then two on 1 March, then one outside the range.
void TstSupplierLedger::statementOrdersByDateThenKey() {
    suppliers::addDebt(db(), acme_, debt(QDate(2026, 3, 31), "3", QStringLiteral("3")));
    suppliers::addDebt(db(), acme_, debt(QDate(2026, 3, 1), "1", QStringLiteral("1")));
    suppliers::addDebt(db(), acme_, debt(QDate(2026, 3, 1), "2", QStringLiteral("2")));
    suppliers::addDebt(db(), acme_, debt(QDate(2026, 4, 1), "4", QStringLiteral("4")));
    payment(acme_, QDate(2026, 3, 2), "1");
    // Both ends of the range hold a debt, so the two end dates must count as inside. The debt of 1
    // April falls outside by date, and the payment of 2 March by kind.
    AccountFilter filter;
    filter.key = acme_;
    filter.kind = LineKind::Debts;
    filter.range = DateRange{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    const RowSet rows = reportqueries::supplierTransactions(db(), filter);
    QStringList numbers;
    for (int i = 0; i < rows.recordCount(); ++i)
        numbers << rows.row(i).text(QStringLiteral("FaturaNo"));
    // "1" and "2" share a date and come in the order of their keys; "3" was entered first but has
    // the latest date in the range.
    QCOMPARE(numbers, QStringList({"1", "2", "3"}));
}

// Separates two filters that are easily confused: no sector filter at all, and a sector filter
// whose choice is empty.
void TstSupplierLedger::creditorListWithNoSectorChosenListsNothing() {
    suppliers::addDebt(db(), acme_, debt(QDate(2026, 3, 1), "5"));
    // ACME's stored sector is made empty, so an empty choice compared simply as text would match
    // it and the list would not come out empty.
    db().execute(QStringLiteral("UPDATE tbltedarikci SET Sektoru='' WHERE Kimlik=:kimlik"),
                 {{QStringLiteral("kimlik"), acme_}});
    // std::nullopt switches the sector filter off, whereas a QString, even a null one, makes the
    // optional hold a value and so counts as a choice.
    const auto listed = [](std::optional<QString> sector) {
        return reportqueries::supplierBalances(
                   db(), {SupplierBalanceFilter::Balance::Any, std::move(sector)})
            .recordCount();
    };
    // The lower bound is enough here, as the test does not rest on whether BETA, which has no
    // lines, is listed too.
    QVERIFY(listed(std::nullopt) >= 1);
    QCOMPARE(listed(QString()), 0);
}

void TstSupplierLedger::invoiceTotalIsExact() {
    const qint64 key = suppliers::addDebt(db(), acme_, debt(QDate(2026, 3, 1), "2"));
    suppliers::InvoiceLine half = lineOf(QStringLiteral("UN"));
    half.adet = 0.5;
    half.alisFiyati = tl("1,0005");
    suppliers::InvoiceLine three = lineOf(QStringLiteral("ŞEKER"));
    three.adet = 3;
    three.alisFiyati = tl("0,3333");
    for (const auto& line : {half, three})
        suppliers::addInvoiceLine(db(), key, line, suppliers::StockEffect::None);
    QCOMPARE(suppliers::invoiceTotal(suppliers::invoiceLines(db(), key)), tl("1,5001"));
}

void TstSupplierLedger::invoiceLineRaisesStockKeepingWhatItDoesNotGive() {
    db().execute(
        QStringLiteral("INSERT INTO tblstok (Barkodu, Adi, Birim, Adet, AlisFiyati, SatisFiyati, "
                       "Sinirsiz) VALUES ('869', 'ÇAY', 'KUTU', 5, 100000, 150000, 0), "
                       "('870', 'ÇAY', 'KUTU', 7, 100000, 150000, 0)"));
    const qint64 key = suppliers::addDebt(db(), acme_, debt(QDate(2026, 3, 1), "20"));
    suppliers::InvoiceLine line = lineOf(QStringLiteral("ÇAY"));
    line.adet = 2.5;
    line.alisTarihi = QDate(2026, 3, 1);
    line.sonKullanmaTarihi = QDate(2028, 3, 1);
    line.alinanYer = QStringLiteral("ACME GIDA");
    suppliers::addInvoiceLine(db(), key, line, suppliers::StockEffect::RaiseExisting);
    const RowSet first = db().query(QStringLiteral("SELECT * FROM tblstok ORDER BY Kimlik"));
    QCOMPARE(first.row(0).real(QStringLiteral("Adet")), 7.5);
    QCOMPARE(first.row(0).text(QStringLiteral("Barkodu")), QStringLiteral("869"));
    QCOMPARE(first.row(0).money(QStringLiteral("AlisFiyati")), tl("10"));
    QCOMPARE(first.row(0).money(QStringLiteral("SatisFiyati")), tl("15"));
    QCOMPARE(first.row(0).text(QStringLiteral("AlinanYer")), QStringLiteral("ACME GIDA"));
    // The second product of the same name keeps its own stock.
    QCOMPARE(first.row(1).real(QStringLiteral("Adet")), 7.0);

    // Given values replace the product's own.
    line.barkodu = QStringLiteral("999");
    line.alisFiyati = tl("12");
    suppliers::addInvoiceLine(db(), key, line, suppliers::StockEffect::RaiseExisting);
    const RowSet second = db().query(QStringLiteral("SELECT * FROM tblstok ORDER BY Kimlik"));
    QCOMPARE(second.row(0).text(QStringLiteral("Barkodu")), QStringLiteral("999"));
    QCOMPARE(second.row(0).money(QStringLiteral("AlisFiyati")), tl("12"));
    QCOMPARE(second.row(0).money(QStringLiteral("SatisFiyati")), tl("15"));
    QCOMPARE(second.row(0).real(QStringLiteral("Adet")), 10.0);
}

void TstSupplierLedger::invoiceLineCreatesOrLowersStock() {
    const qint64 key = suppliers::addDebt(db(), acme_, debt(QDate(2026, 3, 1), "20"));
    suppliers::InvoiceLine line = lineOf(QStringLiteral("PİRİNÇ"));
    line.barkodu = QStringLiteral("123");
    line.birim = QStringLiteral("KİLO");
    line.adet = 4;
    line.satisFiyati = tl("3,5");
    const qint64 lineKey =
        suppliers::addInvoiceLine(db(), key, line, suppliers::StockEffect::NewProduct);
    std::optional<stock::Product> product = stock::productNamed(db(), QStringLiteral("PİRİNÇ"));
    QVERIFY(product);
    QCOMPARE(product->quantity, 4.0);
    QCOMPARE(product->barcode, QStringLiteral("123"));
    // An unlimited line is kept with quantity 1.
    suppliers::InvoiceLine unlimited = lineOf(QStringLiteral("HİZMET"));
    unlimited.adet = 9;
    unlimited.sinirsiz = true;
    suppliers::addInvoiceLine(db(), key, unlimited, suppliers::StockEffect::None);
    QCOMPARE(suppliers::invoiceLines(db(), key).row(1).real(QStringLiteral("Adet")), 1.0);

    suppliers::removeInvoiceLine(db(), lineKey, true);
    QCOMPARE(stock::productNamed(db(), QStringLiteral("PİRİNÇ"))->quantity, 0.0);
    QCOMPARE(suppliers::invoiceLines(db(), key).recordCount(), 1);
}

// A line whose product was made anew beside one of the same name ("Hayır"), or raised
// through its barcode, takes its quantity back from that product when it is deleted.
void TstSupplierLedger::invoiceLineKeepsToTheProductItRaisedOrMade() {
    db().execute(QStringLiteral("INSERT INTO tblstok (Kimlik, Barkodu, Adi, Adet) VALUES "
                                "(1, '111', 'UN', 10), (2, '222', 'UN', 20)"));
    const qint64 key = suppliers::addDebt(db(), acme_, debt(QDate(2026, 3, 1), "20"));
    suppliers::InvoiceLine made;
    made.barkodu = QStringLiteral("333");
    made.adi = QStringLiteral("UN");
    made.adet = 5;
    const qint64 madeLine =
        suppliers::addInvoiceLine(db(), key, made, suppliers::StockEffect::NewProduct);
    suppliers::InvoiceLine raised = made;
    raised.barkodu = QStringLiteral("222");
    raised.adet = 4;
    raised.product = 2; // found by its barcode
    const qint64 raisedLine =
        suppliers::addInvoiceLine(db(), key, raised, suppliers::StockEffect::RaiseExisting);
    const auto stocks = [] {
        const RowSet rows = db().query(QStringLiteral("SELECT Adet FROM tblstok ORDER BY Kimlik"));
        QList<double> out;
        for (int i = 0; i < rows.recordCount(); ++i)
            out << rows.row(i).real(QStringLiteral("Adet"));
        return out;
    };
    QCOMPARE(stocks(), (QList<double>{10, 24, 5}));
    QCOMPARE(suppliers::productOfInvoiceLine(db(), madeLine)->key, 3);
    suppliers::removeInvoiceLine(db(), madeLine, true);
    suppliers::removeInvoiceLine(db(), raisedLine, true);
    QCOMPARE(stocks(), (QList<double>{10, 20, 0}));
}

// 29 February 2024 has no counterpart in 2026, so the expected date falls back to the 28th and
// does not run on to 1 March.
void TstSupplierLedger::expiryIsTwoYearsOn_data() {
    QTest::addColumn<QDate>("purchase");
    QTest::addColumn<QDate>("expiry");
    QTest::newRow("year end") << QDate(2024, 12, 31) << QDate(2026, 12, 31);
    QTest::newRow("leap day") << QDate(2024, 2, 29) << QDate(2026, 2, 28);
}

void TstSupplierLedger::expiryIsTwoYearsOn() {
    QFETCH(QDate, purchase);
    QFETCH(QDate, expiry);
    QCOMPARE(suppliers::defaultExpiry(purchase), expiry);
}

void TstSupplierLedger::aFailedWriteChangesNothing_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("failingWrite");
    QTest::newRow("delete supplier, record") << "delete supplier"
                                             << "DELETE ON tbltedarikci";
    QTest::newRow("delete payment, posting") << "delete payment"
                                             << "DELETE ON tblkasa";
    QTest::newRow("invoice line, stock") << "raise stock"
                                         << "UPDATE ON tblstok";
    QTest::newRow("invoice line, new product") << "new product"
                                               << "INSERT ON tblstok";
    QTest::newRow("delete invoice line, line") << "delete invoice line"
                                               << "DELETE ON tdislemdetay";
}

void TstSupplierLedger::aFailedWriteChangesNothing() {
    QFETCH(QString, command);
    QFETCH(QString, failingWrite);
    db().execute(QStringLiteral("INSERT INTO tblstok (Adi, Adet, Sinirsiz) VALUES ('ÇAY', 10, 0)"));
    const qint64 first =
        suppliers::addDebt(db(), acme_, debt(QDate(2026, 3, 1), "10", QStringLiteral("F1")));
    const qint64 paid = payment(acme_, QDate(2026, 3, 5), "5");
    cashbook::post(db(),
                   {QDate(2026, 3, 5), QTime(11, 0), cashbook::Direction::Out,
                    QStringLiteral("Nakit"), QStringLiteral("ACME"), tl("5")},
                   cashbook::Source{cashbook::SourceKind::SupplierPayment, paid});
    suppliers::addDebt(db(), acme_, debt(QDate(2026, 3, 9), "7"));
    const qint64 invoiceLine = suppliers::addInvoiceLine(
        db(), first, lineOf(QStringLiteral("ÇAY"), 2), suppliers::StockEffect::RaiseExisting);
    const auto snapshot = [] {
        return tablesnapshot::rowsOf(
            {QStringLiteral("tbltedarikci"), QStringLiteral("tbltedarikciislem"),
             QStringLiteral("tdislemdetay"), QStringLiteral("tblkasa"), QStringLiteral("tblstok"),
             QStringLiteral("cash_posting_source")});
    };
    const QStringList before = snapshot();
    tablesnapshot::failEvery(failingWrite);
    const std::map<QString, std::function<void()>> commands{
        {"delete supplier", [&] { suppliers::remove(db(), acme_); }},
        {"delete payment", [&] { suppliers::removeLine(db(), paid); }},
        {"raise stock",
         [&] {
             suppliers::addInvoiceLine(db(), first, lineOf(QStringLiteral("ÇAY")),
                                       suppliers::StockEffect::RaiseExisting);
         }},
        {"new product",
         [&] {
             suppliers::addInvoiceLine(db(), first, lineOf(QStringLiteral("UN")),
                                       suppliers::StockEffect::NewProduct);
         }},
        {"delete invoice line", [&] { suppliers::removeInvoiceLine(db(), invoiceLine, true); }}};
    QVERIFY_THROWS_EXCEPTION(DatabaseError, commands.at(command)());
    db().execute(QStringLiteral("DROP TRIGGER fail"));
    QVERIFY(db().inAutocommit());
    QCOMPARE(snapshot(), before);
}

TELLAVO_TEST_CLASS(TstSupplierLedger)
#include "tst_supplierledger.moc"
