#include "products/productrecords.h"
#include "support/programfolder.h"
#include "support/testmain.h"

#include <QTest>

namespace {

// The parse result is dereferenced unchecked, so the text has to be a valid amount with a decimal
// comma, such as 3,6630.
Money tl(const char* text) { return *Money::parse(QString::fromUtf8(text)); }

// Only barcode, name and price vary between products; unlimited and quantity keep their defaults
// unless a test sets them. The two dates differ, so a mix-up between them would show when the
// expiry date is compared.
ProductFields product(const char* barcode, const char* name, const char* salePrice = "1,00") {
    ProductFields f;
    f.barcode = QString::fromUtf8(barcode);
    f.name = QString::fromUtf8(name);
    f.salePrice = tl(salePrice);
    f.purchaseDate = QDate(2024, 2, 29);
    f.expiryDate = QDate(2026, 2, 28);
    f.description = QStringLiteral("RAF 3");
    return f;
}

} // namespace

// The product records: lookups, names, saving and the price increase.
class TstProductRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void knownBarcodeIsUpdatedInPlaceWithEveryField();
    void namesAndBarcodes();
    void unlimitedIsKeptAsOne();
    void negativePriceIsNeverStored();
    void priceIncrease_data();
    void priceIncrease();
    void priceIncreaseRefusesWhatLeavesNoPrice();
    void listOrderAndSearch();

private:
    // Reads the column directly instead of through products::, so the check does not depend on the
    // functions under test. The key must exist, because the first row is read without a check.
    QString salePrice(qint64 key) {
        return db().query(QStringLiteral("SELECT SatisFiyati FROM tblstok WHERE Kimlik=:k"),
                          {{QStringLiteral("k"), key}})
            .row(0).money(QStringLiteral("SatisFiyati")).toText(4);
    }

    std::unique_ptr<ProgramFolder> folder_;
};

// Qt Test calls this before each test function and before each data row, which is why every row of
// priceIncrease() can add barcodes 1, 2 and 3 again.
void TstProductRecords::init() {
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
}

// Destroys the folder before the next init(). Without this, the assignment there would build the
// new folder while the old one still existed.
void TstProductRecords::cleanup() { folder_.reset(); }

void TstProductRecords::knownBarcodeIsUpdatedInPlaceWithEveryField() {
    ProductFields saved = product("8690001", "ELMA", "3,6630");
    saved.unlimited = true;
    const qint64 key = products::add(db(), saved);
    std::optional<products::Found> found = products::findByBarcode(db(), QStringLiteral("8690001"));
    QVERIFY(found);
    QCOMPARE(found->key, key);
    QCOMPARE(found->fields.description, QStringLiteral("RAF 3"));
    QCOMPARE(found->fields.expiryDate, QDate(2026, 2, 28));
    QVERIFY(found->fields.unlimited);
    QCOMPARE(found->fields.salePrice.toText(4), QStringLiteral("3,6630"));

    // Only the price is changed and everything else goes back as it was read, so a field dropped
    // by either the lookup or the update shows up in the comparisons below.
    found->fields.salePrice = tl("4,25");
    products::update(db(), found->key, found->fields);
    const products::Found again = *products::findByBarcode(db(), QStringLiteral("8690001"));
    QCOMPARE(again.key, key);
    QCOMPARE(again.fields.salePrice.toText(), QStringLiteral("4,25"));
    QCOMPARE(again.fields.description, QStringLiteral("RAF 3"));
    QCOMPARE(again.fields.expiryDate, QDate(2026, 2, 28));
    QVERIFY(again.fields.unlimited);
    // The first six digits of a stored barcode find nothing: this lookup compares the whole
    // barcode, unlike the search by barcode.
    QVERIFY(!products::findByBarcode(db(), QStringLiteral("869000")));
}

void TstProductRecords::namesAndBarcodes() {
    const qint64 elma = products::add(db(), product("", "ELMA"));
    products::add(db(), product("", "ARMUT")); // two empty barcodes are allowed
    QVERIFY(products::nameTaken(db(), QStringLiteral("ELMA")));
    // Passing a key leaves that record out of the check, so a product can be saved again under an
    // unchanged name.
    QVERIFY(!products::nameTaken(db(), QStringLiteral("ELMA"), elma)); // its own name
    QVERIFY(!products::nameTaken(db(), QStringLiteral("ELM")));
    QCOMPARE(products::all(db(), QStringLiteral("Barkodu")).recordCount(), 2);
}

void TstProductRecords::unlimitedIsKeptAsOne() {
    ProductFields service = product("", "TAMİR");
    service.unlimited = true;
    // A figure other than 1 shows that the entered quantity is replaced on saving, not just filled
    // in when absent.
    service.quantity = 7;
    const qint64 key = products::add(db(), service);
    QCOMPARE(db().query(QStringLiteral("SELECT Adet FROM tblstok WHERE Kimlik=:k"),
                        {{QStringLiteral("k"), key}})
                 .row(0).real(QStringLiteral("Adet")),
             1.0);
}

void TstProductRecords::negativePriceIsNeverStored() {
    ProductFields refused = product("1", "ELMA", "-5,00");
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, products::add(db(), refused));
    QVERIFY(!products::findByBarcode(db(), QStringLiteral("1")));
    const qint64 key = products::add(db(), product("2", "ARMUT", "5,00"));
    ProductFields changed = product("2", "ARMUT", "5,00");
    changed.purchasePrice = tl("-0,50");
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, products::update(db(), key, changed));
    QCOMPARE(products::findByKey(db(), key)->fields.purchasePrice, Money());
}

// The rate is a percentage and may be negative; the result is written with all four stored
// decimals.
void TstProductRecords::priceIncrease_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("after");
    QTest::newRow("10 % on 3,33") << "3,33" << "10" << "3,6630";
    QTest::newRow("-50 % on 20,00") << "20,00" << "-50" << "10,0000";
    // 0,0001 x 1,5 = 0,00015 lies halfway between 0,0001 and 0,0002, and the even last digit wins.
    QTest::newRow("50 % on 0,0001, ties to even") << "0,0001" << "50" << "0,0002";
    // 0,0003 x 1,5 = 0,00045 goes down to the even 0,0004. Rounding halves up would give 0,0005,
    // so this row tells the two rules apart.
    QTest::newRow("50 % on 0,0003, ties to even") << "0,0003" << "50" << "0,0004";
    QTest::newRow("zero stays zero") << "0" << "25" << "0,0000";
    QTest::newRow("fractional rate") << "100,00" << "12,5" << "112,5000";
}

void TstProductRecords::priceIncrease() {
    QFETCH(QString, price);
    QFETCH(QString, rate);
    QFETCH(QString, after);
    const QByteArray priceText = price.toUtf8();
    const qint64 first = products::add(db(), product("1", "ELMA", priceText.constData()));
    // Same name under another barcode: an increase by name has to reach both records.
    const qint64 namesake = products::add(db(), product("2", "ELMA", priceText.constData()));
    const qint64 other = products::add(db(), product("3", "ARMUT", "7,00"));
    products::raiseSalePrices(db(), QStringLiteral("ELMA"), *Money::parse(rate));
    QCOMPARE(salePrice(first), after);
    QCOMPARE(salePrice(namesake), after);
    QCOMPARE(salePrice(other), QStringLiteral("7,0000"));
    // The allProducts marker takes the place of a name, and 100 % doubles the untouched 7,00 to
    // 14,00.
    products::raiseSalePrices(db(), products::allProducts, Money::fromWhole(100));
    QCOMPARE(salePrice(other), QStringLiteral("14,0000"));
}

void TstProductRecords::priceIncreaseRefusesWhatLeavesNoPrice() {
    const qint64 key = products::add(db(), product("1", "ELMA", "10,00"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             products::raiseSalePrices(db(), products::allProducts, Money::fromWhole(-150)));
    // Minus 100 % would bring every price to zero and is refused like a negative result, while the
    // -50 % case of priceIncrease() goes through.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             products::raiseSalePrices(db(), products::allProducts, Money::fromWhole(-100)));
    // A price that would leave the stored range stops the whole statement.
    db().execute(QStringLiteral("UPDATE tblstok SET SatisFiyati=9000000000000000000 WHERE Kimlik=:k"),
                 {{QStringLiteral("k"), key}});
    // A product with an ordinary price, which would become 5,50 if the failing statement were
    // applied to some of the rows.
    products::add(db(), product("2", "ARMUT", "5,00"));
    // 9000000000000000000 raised by 10 % is 9900000000000000000, above the signed 64-bit limit of
    // 9223372036854775807.
    QVERIFY_THROWS_EXCEPTION(DatabaseError,
                             products::raiseSalePrices(db(), products::allProducts, Money::fromWhole(10)));
    QCOMPARE(db().query(QStringLiteral("SELECT SatisFiyati FROM tblstok WHERE Adi='ARMUT'"))
                 .row(0).money(QStringLiteral("SatisFiyati")).toText(),
             QStringLiteral("5,00"));
}

void TstProductRecords::listOrderAndSearch() {
    for (const auto& [barcode, name] : {std::pair{"3", "ZEYTİN"}, std::pair{"1", "ÇAY"},
                                        std::pair{"2", "CEVİZ"}, std::pair{"18690001", "ŞEKER"}})
        products::add(db(), product(barcode, name));
    const auto column = [](const RowSet& rows, const char* field) {
        QStringList out;
        for (int i = 0; i < rows.recordCount(); ++i)
            out << rows.row(i).text(QString::fromLatin1(field));
        return out;
    };
    // Turkish alphabetical order puts Ç right after C and Ş before Z. Ordering by character code
    // would move ÇAY and ŞEKER behind ZEYTİN.
    QCOMPARE(column(products::all(db(), QStringLiteral("Adi")), "Adi"),
             QStringList({"CEVİZ", "ÇAY", "ŞEKER", "ZEYTİN"}));
    // Without an order column the rows come by barcode compared as text, so 18690001 stands before
    // 2.
    QCOMPARE(column(products::all(db(), QString()), "Barkodu"),
             QStringList({"1", "18690001", "2", "3"}));
    // The lower-case ç has to match the stored capital Ç, so ignoring case for ASCII letters alone
    // would not be enough.
    QCOMPARE(column(products::search(db(), products::SearchColumn::Name, QStringLiteral("çay")), "Adi"),
             QStringList{"ÇAY"});
    // 869 is found in the middle of 18690001, so the search matches any part of the barcode.
    QCOMPARE(column(products::search(db(), products::SearchColumn::Barcode, QStringLiteral("869")), "Adi"),
             QStringList{"ŞEKER"});
    QCOMPARE(products::names(db()), QStringList({"CEVİZ", "ÇAY", "ŞEKER", "ZEYTİN"}));
}

TELLAVO_TEST_CLASS(TstProductRecords)
#include "tst_productrecords.moc"
