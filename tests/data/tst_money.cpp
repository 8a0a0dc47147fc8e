#include "data/database.h"
#include "data/money.h"
#include "support/testmain.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <limits>

using MoneyCalculation = std::function<Money()>;
// QFETCH takes its values from a QVariant, so the function type must be known to Qt's metatype
// system before it can be a table column.
Q_DECLARE_METATYPE(MoneyCalculation)

namespace {
// The range is lopsided: the smallest value lies one unit further from zero than the largest, so
// the smallest has no positive counterpart.
constexpr qint64 mostUnits = std::numeric_limits<qint64>::max();
constexpr qint64 leastUnits = std::numeric_limits<qint64>::min();
const Money most = Money::fromTenThousandths(mostUnits);
const Money least = Money::fromTenThousandths(leastUnits);
// One hundred units, which is 0,01.
const Money cent = Money::fromTenThousandths(100);
} // namespace

class TstMoney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void refusesWhatIsNotMoney_data();
    void refusesWhatIsNotMoney();
    void toText_data();
    void toText();
    void times_data();
    void times();
    void roundedToBoxPlaces_data();
    void roundedToBoxPlaces();
    void dividedToBoxPlaces_data();
    void dividedToBoxPlaces();
    void outOfRangeIsAnError_data();
    void outOfRangeIsAnError();
    void columnReadBack();
    void onlyRealValuesBind();
};

void TstMoney::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("units");
    // The dot groups thousands and the comma starts the decimals: 1234.56 x 10000 = 12345600.
    QTest::newRow("thousands and decimals") << "1.234,56" << qint64(12345600);
    QTest::newRow("plain whole") << "1234" << qint64(12340000);
    QTest::newRow("zero") << "0" << qint64(0);
    QTest::newRow("zero with decimals") << "0,00" << qint64(0);
    QTest::newRow("leading zero fraction") << "1,05" << qint64(10500);
    QTest::newRow("negative below one") << "-0,5" << qint64(-5000);
    // One unit is the finest amount the type can hold. The sign must survive although the whole
    // part is zero.
    QTest::newRow("smallest negative") << "-0,0001" << qint64(-1);
    QTest::newRow("four decimals") << "1234,5678" << qint64(12345678);
    QTest::newRow("fraction only") << ",5" << qint64(5000);
    QTest::newRow("plus sign and blanks") << " +3 " << qint64(30000);
    QTest::newRow("millions") << "1.000.000,00" << qint64(10000000000);
    QTest::newRow("lira symbol after") << "150,00 ₺" << qint64(1500000);
    QTest::newRow("dollar symbol before") << "$12,5" << qint64(125000);
    QTest::newRow("negative thousands") << "-2.500,75" << qint64(-25007500);
    // The sign may stand before the currency symbol, and the symbol before or after the digits.
    // The table of refused texts shows the limits of this.
    QTest::newRow("minus before the lira symbol") << "-₺1.234,56" << qint64(-12345600);
    QTest::newRow("minus before the dollar symbol") << "-$0,05" << qint64(-500);
    QTest::newRow("euro symbol after") << "7,5 €" << qint64(75000);
}

void TstMoney::parse() {
    QFETCH(QString, text);
    QFETCH(qint64, units);
    const std::optional<Money> money = Money::parse(text);
    // Stops the test for a refused text before the empty optional is read.
    QVERIFY(money.has_value());
    QCOMPARE(money->tenThousandths(), units);
}

void TstMoney::refusesWhatIsNotMoney_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("letters") << "abc";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("dollar symbol alone") << "$";
    QTest::newRow("lira symbol alone") << "₺";
    QTest::newRow("minus and the lira symbol") << "-₺";
    QTest::newRow("five decimals") << "1,23456";
    QTest::newRow("misplaced thousands dot") << "1.23,4";
    QTest::newRow("double dot") << "1..234";
    QTest::newRow("dot as decimal separator") << "12.5";
    QTest::newRow("two commas") << "1,2,3";
    QTest::newRow("trailing letters") << "12a";
    QTest::newRow("too large") << "123456789012345";
    QTest::newRow("two signs around the symbol") << "-₺-5";
    QTest::newRow("symbol between digits") << "1₺5";
}

void TstMoney::refusesWhatIsNotMoney() {
    QFETCH(QString, text);
    QVERIFY(!Money::parse(text).has_value());
}

void TstMoney::toText_data() {
    QTest::addColumn<qint64>("units");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("thousands") << qint64(12345600) << 2 << "1.234,56";
    QTest::newRow("zero") << qint64(0) << 2 << "0,00";
    QTest::newRow("negative below one") << qint64(-5000) << 2 << "-0,50";
    QTest::newRow("below a half cent rounds down") << qint64(125) << 2 << "0,01";
    // 150 units are 0,015. The row with three decimals is the one that tells the rules apart:
    // 1,2345 becomes 1,235, while rounding to even would give 1,234.
    QTest::newRow("half cent rounds away from zero") << qint64(150) << 2 << "0,02";
    QTest::newRow("negative half cent") << qint64(-150) << 2 << "-0,02";
    // -49 units are -0,0049, which rounds to zero. The sign has to follow the rounded value, or
    // the text would read -0,00.
    QTest::newRow("tiny negative shows no sign") << qint64(-49) << 2 << "0,00";
    QTest::newRow("millions") << qint64(1234567890000) << 2 << "123.456.789,00";
    QTest::newRow("four decimals") << qint64(10500) << 4 << "1,0500";
    QTest::newRow("three decimals") << qint64(12345) << 3 << "1,235";
    QTest::newRow("no decimals") << qint64(15000) << 0 << "2";
    QTest::newRow("exactly a thousand") << qint64(10000000) << 2 << "1.000,00";
    QTest::newRow("largest amount") << mostUnits << 4 << "922.337.203.685.477,5807";
    // The amount without its sign does not fit in a qint64, so the text cannot be made by simply
    // negating the number first.
    QTest::newRow("smallest amount") << leastUnits << 4 << "-922.337.203.685.477,5808";
    QTest::newRow("largest amount rounded") << mostUnits << 2 << "922.337.203.685.477,58";
}

void TstMoney::toText() {
    QFETCH(qint64, units);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(Money::fromTenThousandths(units).toText(decimals), text);
    // What is written reads back as the same rounded amount, within the fourteen whole digits
    // that a typed amount may have.
    constexpr qint64 typedLimit = 100000000000000 * Money::Scale;
    if (units > -typedLimit && units < typedLimit)
        QCOMPARE(Money::parse(text).value().toText(decimals), text);
}

void TstMoney::times_data() {
    QTest::addColumn<qint64>("units");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<qint64>("product");
    QTest::newRow("whole quantity") << qint64(12345) << 3.0 << qint64(37035);
    QTest::newRow("half") << qint64(10000) << 0.5 << qint64(5000);
    // The product is 1.5 units and goes to 2. The next rows give 2.5 to 2, 3.5 to 4 and -2.5 to
    // -2, so a half goes to the even neighbour on both sides of zero.
    QTest::newRow("tie rounds to even up") << qint64(3) << 0.5 << qint64(2);
    QTest::newRow("tie rounds to even down") << qint64(5) << 0.5 << qint64(2);
    QTest::newRow("tie seven halves") << qint64(7) << 0.5 << qint64(4);
    QTest::newRow("negative tie") << qint64(-5) << 0.5 << qint64(-2);
    // 0.1 has no exact binary form, yet a tenth of 10000 units must come out as exactly 1000.
    QTest::newRow("decimal quantity is exact") << qint64(10000) << 0.1 << qint64(1000);
    QTest::newRow("one and a half") << qint64(12500) << 1.5 << qint64(18750);
    QTest::newRow("third of a unit") << qint64(1) << 0.333 << qint64(0);
    QTest::newRow("large amount") << qint64(99999999990000) << 2.0 << qint64(199999999980000);
    QTest::newRow("negative quantity for a return") << qint64(25000) << -2.0 << qint64(-50000);
    QTest::newRow("ten trillion pieces") << qint64(10000) << 1e13 << qint64(100000000000000000);
    // A double cannot hold this number exactly and would round it up to 2^63, one past the range.
    // The product therefore has to be calculated without passing the amount through a double.
    QTest::newRow("largest product") << mostUnits << 1.0 << mostUnits;
}

void TstMoney::times() {
    QFETCH(qint64, units);
    QFETCH(double, quantity);
    QFETCH(qint64, product);
    QCOMPARE(Money::fromTenThousandths(units).times(quantity).tenThousandths(), product);
}

// Quantity x price and amount / price, each rounded once to a box's places, ties to even.
void TstMoney::roundedToBoxPlaces_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("amount");
    QTest::newRow("12,50 x 3") << "12,50" << 3.0 << 2 << "37,50";
    // A tie at two places lies between 0,02 and 0,03, and the even 2 wins. For 0,035 it lies
    // between 3 and 4, and the 4 wins.
    QTest::newRow("tie 0,025 down to even") << "0,025" << 1.0 << 2 << "0,02";
    QTest::newRow("tie 0,035 up to even") << "0,035" << 1.0 << 2 << "0,04";
    QTest::newRow("negative tie -0,025") << "-0,025" << 1.0 << 2 << "-0,02";
    // 0,014999 would become 0,0150 at four places and then 0,02: rounded once it is 0,01.
    QTest::newRow("one rounding, not two") << "1,4999" << 0.01 << 2 << "0,01";
    QTest::newRow("three places 1,05 x 0,5") << "1,05" << 0.5 << 3 << "0,525";
    QTest::newRow("four places kept") << "0,0001" << 3.0 << 4 << "0,0003";
}

void TstMoney::roundedToBoxPlaces() {
    QFETCH(QString, price);
    QFETCH(double, quantity);
    QFETCH(int, decimals);
    QFETCH(QString, amount);
    // Both texts must be valid amounts, since the optional is read without a check. Comparing the
    // parsed amounts compares exact units, not their spelling.
    const Money each = *Money::parse(price);
    const Money total = *Money::parse(amount);
    QCOMPARE(each.times(quantity, decimals), total);
}

void TstMoney::dividedToBoxPlaces_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("price");
    QTest::addColumn<double>("quantity");
    QTest::newRow("50,00 / 12,50") << "50,00"
                                   << "12,50" << 4.0;
    // 0.05 / 2 is 0.025, a tie between 0.02 and 0.03 that goes to the even digit. In the next row
    // 0.07 / 2 is 0.035, which goes up to 0.04.
    QTest::newRow("tie 0,025 down to even") << "0,05"
                                            << "2,00" << 0.02;
    QTest::newRow("tie 0,035 up to even") << "0,07"
                                          << "2,00" << 0.04;
    QTest::newRow("negative tie") << "-0,05"
                                  << "2,00" << -0.02;
    QTest::newRow("a third") << "1,00"
                             << "3,00" << 0.33;
}

void TstMoney::dividedToBoxPlaces() {
    QFETCH(QString, amount);
    QFETCH(QString, price);
    QFETCH(double, quantity);
    // The result is a quantity and therefore a double. QCOMPARE allows doubles a tiny relative
    // difference, so the last binary digit does not decide.
    QCOMPARE(Money::parse(amount)->dividedBy(*Money::parse(price), 2), quantity);
}

void TstMoney::outOfRangeIsAnError_data() {
    QTest::addColumn<MoneyCalculation>("calculation");
    // The table holds functions, not results, because the calculation must first run inside the
    // try block of the test. Run here, it would throw while the table is being built.
    QTest::newRow("sum past the largest") << MoneyCalculation([] { return most + cent; });
    QTest::newRow("sum of two negatives past the smallest")
        << MoneyCalculation([] { return least + (-cent); });
    QTest::newRow("difference past the smallest") << MoneyCalculation([] { return least - cent; });
    QTest::newRow("difference past the largest") << MoneyCalculation([] { return most - (-cent); });
    // The positive value would be one unit above the largest, so even a plain minus sign has to be
    // checked.
    QTest::newRow("negating the smallest") << MoneyCalculation([] { return -least; });
    QTest::newRow("adding to past the largest") << MoneyCalculation([] {
        Money total = most;
        total += cent;
        return total;
    });
    QTest::newRow("taking from past the smallest") << MoneyCalculation([] {
        Money total = least;
        total -= cent;
        return total;
    });
    QTest::newRow("barcode scanned as a quantity")
        << MoneyCalculation([] { return Money::fromWhole(1500).times(8690504012345.0); });
    QTest::newRow("product past the largest")
        << MoneyCalculation([] { return Money::fromWhole(1000000).times(1000000000.0); });
    QTest::newRow("negative product past the smallest")
        << MoneyCalculation([] { return Money::fromWhole(-1000000).times(1000000000.0); });
    QTest::newRow("quantity not a number")
        << MoneyCalculation([] { return cent.times(std::numeric_limits<double>::quiet_NaN()); });
    QTest::newRow("infinite quantity")
        << MoneyCalculation([] { return cent.times(std::numeric_limits<double>::infinity()); });
    QTest::newRow("whole amount too large")
        << MoneyCalculation([] { return Money::fromWhole(mostUnits / 1000); });
}

void TstMoney::outOfRangeIsAnError() {
    QFETCH(MoneyCalculation, calculation);
    try {
        const Money wrong = calculation();
        // The amount that came back is put into the failure message, so that a wrapped-around
        // value can be seen.
        QFAIL(qPrintable(QStringLiteral("no error, but %1").arg(wrong.toText())));
    } catch (const MoneyRangeError& error) {
        // Checks just the start of the message, so more text may follow it. Another type of
        // exception would not be caught here and would fail the test.
        QVERIFY(QString::fromUtf8(error.what()).startsWith(QStringLiteral("Tutar çok büyük")));
    }
}

void TstMoney::columnReadBack() {
    QTemporaryDir dir;
    const std::unique_ptr<Database> db = Database::create(dir.filePath(QStringLiteral("t.db")));
    db->execute(QStringLiteral("CREATE TABLE t (Sirano INTEGER PRIMARY KEY, Borc Money)"));
    // The declared type Money gives the column numeric affinity in SQLite, which still lets it
    // keep 1.5 as a real number and the last two values as text. The stray values therefore reach
    // the reader as they were written.
    db->execute(QStringLiteral("INSERT INTO t (Sirano, Borc) VALUES (1, 12500), (2, NULL), "
                               "(3, 1.5), (4, 'abc'), (5, '12,50')"));
    const RowSet rows = db->query(QStringLiteral("SELECT Borc FROM t ORDER BY Sirano"));
    // A stored integer counts ten-thousandths: 12500 is 1,25. NULL in the next row reads as zero.
    QCOMPARE(rows.row(0).money(QStringLiteral("Borc")).toText(), QStringLiteral("1,25"));
    QVERIFY(rows.row(1).money(QStringLiteral("Borc")).isZero());
    // Rows 2 to 4 hold the real number and the two texts. Even '12,50', which would be valid when
    // typed, is refused, because stored text is not an amount. The error has to name the column.
    for (int stray = 2; stray < 5; ++stray) {
        try {
            rows.row(stray).money(QStringLiteral("Borc"));
            QFAIL(qPrintable(rows.row(stray).text(QStringLiteral("Borc")) + " read as an amount"));
        } catch (const DatabaseError& error) {
            QVERIFY2(error.text().contains(QStringLiteral("Borc")), qPrintable(error.text()));
        }
    }
}

void TstMoney::onlyRealValuesBind() {
    // A pointer once slipped through as a bool and was stored as 1.
    QVERIFY(!(std::is_convertible_v<const QObject*, SqlValue>));
    // is_constructible also covers explicit construction, so this is stricter than the check
    // above: an int pointer cannot become a value even when written out.
    QVERIFY(!(std::is_constructible_v<SqlValue, int*>));
    QVERIFY((std::is_convertible_v<bool, SqlValue>));
    // Text literals are pointers as well, but they must still be accepted, so pointers cannot be
    // ruled out as a whole.
    QVERIFY((std::is_convertible_v<const char*, SqlValue>));
    QVERIFY((std::is_convertible_v<Money, SqlValue>));
}

TELLAVO_TEST_CLASS(TstMoney)
#include "tst_money.moc"
