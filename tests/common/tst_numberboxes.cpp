#include "common/maskedit.h"
#include "common/moneyedit.h"
#include "common/numberformat.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {

Money money(const char* text) { return *Money::parse(QString::fromUtf8(text)); }

// Replaces the box's text by typing, then leaves it with Enter as a user would.
void retype(QLineEdit* box, const QString& typed) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    typeKeys(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

// Number and money texts, and the boxes that read and show them.
class TstNumberBoxes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { setCurrencyChoice(QString()); }
    void amountAndCurrencyText_data();
    void amountAndCurrencyText();
    void decimalPlacesSetting_data();
    void decimalPlacesSetting();
    void moneyBoxTyping_data();
    void moneyBoxTyping();
    void moneyBoxValueIsTheTextShown();
    void moneyBoxDecimalsMenu();
    void numberBox();
    void maskBoxes_data();
    void maskBoxes();
    void maskBoxTakesDigitsOfAnyStoredForm();
};

void TstNumberBoxes::amountAndCurrencyText_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("withDollar");
    QTest::newRow("thousands") << "1234567,891" << "1.234.567,89" << "$1.234.567,89";
    QTest::newRow("leading zero fraction") << "1,05" << "1,05" << "$1,05";
    QTest::newRow("zero") << "0" << "0,00" << "$0,00";
    QTest::newRow("negative below one") << "-0,5" << "-0,50" << "-$0,50";
    QTest::newRow("half cent rounds away from zero") << "-2,345" << "-2,35" << "-$2,35";
    QTest::newRow("negative rounding to zero has no sign") << "-0,004" << "0,00" << "$0,00";
}

void TstNumberBoxes::amountAndCurrencyText() {
    QFETCH(QString, amount);
    QFETCH(QString, shown);
    QFETCH(QString, withDollar);
    const Money value = *Money::parse(amount);
    QCOMPARE(amountText(value), shown);
    setCurrencyChoice(QStringLiteral("$"));
    QCOMPARE(currencyText(value), withDollar);
}

void TstNumberBoxes::decimalPlacesSetting_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("places");
    QTest::newRow("empty means two") << "" << 2;
    QTest::newRow("three") << "3" << 3;
    QTest::newRow("four with blanks") << " 4 " << 4;
    QTest::newRow("beyond four") << "5" << 2;
    QTest::newRow("not a number") << "x" << 2;
}

void TstNumberBoxes::decimalPlacesSetting() {
    QFETCH(QString, stored);
    QFETCH(int, places);
    QCOMPARE(::decimalPlacesSetting(stored), places);
}

void TstNumberBoxes::moneyBoxTyping_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty shows zero") << 2 << "" << "0,00";
    QTest::newRow("lone sign shows zero") << 2 << "-" << "0,00";
    QTest::newRow("leading zero fraction") << 2 << "1,05" << "1,05";
    QTest::newRow("thousands added") << 2 << "1234,5" << "1.234,50";
    QTest::newRow("thousands typed") << 2 << "1.234,5" << "1.234,50";
    QTest::newRow("negative below one") << 2 << "-0,5" << "-0,50";
    QTest::newRow("third decimal refused at two") << 2 << "1,255" << "1,25";
    QTest::newRow("three decimals") << 3 << "1,255" << "1,255";
    QTest::newRow("four decimals") << 4 << "12,3456" << "12,3456";
    QTest::newRow("letters and blanks refused") << 2 << "12a b,5TL" << "12,50";
    QTest::newRow("second comma refused") << 2 << "1,2,3" << "1,23";
}

void TstNumberBoxes::moneyBoxTyping() {
    QFETCH(int, decimals);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    MoneyEdit box;
    box.setDecimals(decimals);
    QCOMPARE(box.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    retype(&box, typed);
    QCOMPARE(box.text(), shown);
    QCOMPARE(box.money(), Money::parse(shown).value());
}

void TstNumberBoxes::moneyBoxValueIsTheTextShown() {
    MoneyEdit box;
    QCOMPARE(box.text(), QStringLiteral("0,00"));
    QVERIFY(box.money().isZero());

    box.setDecimals(4);
    box.setMoney(money("1,2550"));
    QCOMPARE(box.text(), QStringLiteral("1,2550"));
    // Fewer decimals round what is shown, and the value with it.
    box.setDecimals(2);
    QCOMPARE(box.text(), QStringLiteral("1,26"));
    QCOMPARE(box.money(), money("1,26"));

    // A box with no text is worth zero until it is left.
    box.clear();
    QVERIFY(box.money().isZero());
}

void TstNumberBoxes::moneyBoxDecimalsMenu() {
    MoneyEdit box;
    box.offerDecimalsMenu();
    const auto* menu = box.findChild<QMenu*>(QStringLiteral("decimalsMenu"));
    QVERIFY(menu);
    const QList<QAction*> choices = menu->actions();
    QCOMPARE(choices.size(), 3);
    QCOMPARE(choices[0]->text(), QStringLiteral("Virgülden sonra 2 hane olsun"));
    QCOMPARE(choices[1]->text(), QStringLiteral("Virgülden sonra 3 hane olsun"));
    QCOMPARE(choices[2]->text(), QStringLiteral("Virgülden sonra 4 hane olsun"));

    QSignalSpy chosen(&box, &MoneyEdit::decimalsChosen);
    box.setMoney(money("2,5"));
    choices[1]->trigger();
    QCOMPARE(box.decimals(), 3);
    QCOMPARE(box.text(), QStringLiteral("2,500"));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), 3);
}

void TstNumberBoxes::numberBox() {
    NumberEdit width;
    width.setValue(80);
    QCOMPARE(width.text(), QStringLiteral("80,00"));
    retype(&width, QStringLiteral("58,5"));
    QCOMPARE(width.text(), QStringLiteral("58,50"));
    QCOMPARE(width.value(), 58.5);
    // Quantities are shown without thousands dots.
    width.setValue(1234.567);
    QCOMPARE(width.text(), QStringLiteral("1234,57"));
    QCOMPARE(width.value(), 1234.57);
}

void TstNumberBoxes::maskBoxes_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("masked");
    QTest::addColumn<QString>("digits");
    QTest::newRow("phone in groups") << masks::phoneGroups << "5321234567" << "532 123 4567"
                                     << "5321234567";
    QTest::newRow("phone in groups, letters refused")
        << masks::phoneGroups << "532abc1234567" << "532 123 4567" << "5321234567";
    QTest::newRow("phone with brackets") << masks::phoneBrackets << "2124445566" << "(212)444-5566"
                                         << "2124445566";
    QTest::newRow("phone with brackets, empty")
        << masks::phoneBrackets << "" << "(   )   -    " << "";
    QTest::newRow("iban in upper case")
        << masks::iban << "tr330006100519786457841326" << "TR33 0006 1005 1978 6457 8413 26"
        << "330006100519786457841326";
    QTest::newRow("identity number, partly filled")
        << masks::identityNumber << "12345" << "12345      " << "12345";
}

void TstNumberBoxes::maskBoxes() {
    QFETCH(QString, mask);
    QFETCH(QString, typed);
    QFETCH(QString, masked);
    QFETCH(QString, digits);
    MaskEdit box(mask, nullptr);
    typeKeys(&box, typed);
    QCOMPARE(box.maskedText(), masked);
    QCOMPARE(box.digits(), digits);
}

void TstNumberBoxes::maskBoxTakesDigitsOfAnyStoredForm() {
    MaskEdit box(masks::phoneGroups, nullptr);
    box.setDigits(QStringLiteral("(532) 123-45 67"));
    QCOMPARE(box.maskedText(), QStringLiteral("532 123 4567"));
    QCOMPARE(digitsOnly(QStringLiteral("(532)123-4567")), QStringLiteral("5321234567"));
}

TELLAVO_TEST_CLASS(TstNumberBoxes)
#include "tst_numberboxes.moc"
