/*
 * Follows numbers from typed text to value and back: first the text functions, then the money,
 * number and mask boxes. A box refuses some characters while typing and rewrites its text when it
 * is left; a text it cannot read stays as typed and gives no value, so numberBoxesRead can name
 * the box before saving. After rounding, the value is that of the text shown, not of the number
 * set earlier. The chosen currency is shared by the whole program, so it is reset after each test.
 */
#include "common/entrykeys.h"
#include "common/errorreport.h"
#include "common/maskedit.h"
#include "common/moneyedit.h"
#include "common/numbercheck.h"
#include "common/numberformat.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {

// The result of parse is dereferenced unchecked, so only texts that read as an amount may be
// given.
Money money(const char* text) { return *Money::parse(QString::fromUtf8(text)); }

// Replaces the box's text by typing, then leaves it with Enter as a user would.
void retype(QLineEdit* box, const QString& typed) {
    // Deleting the selection first lets an empty text be tried as well: nothing is typed and Enter
    // leaves an empty box.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    typeKeys(box, typed);
    // Enter makes the box finish editing, and only then does it bring its text into final form.
    QTest::keyClick(box, Qt::Key_Return);
}

// A form with a box before and after a money box and a number box, each captioned.
struct NumberForm {
    // The dialog has to be declared before the boxes, because members are built in this order and
    // each box takes the dialog as its parent. The dialog also deletes the boxes, so the pointers
    // are not deleted here.
    QDialog dialog;
    QLineEdit* before = new QLineEdit(&dialog);
    MoneyEdit* amount = new MoneyEdit(&dialog);
    NumberEdit* quantity = new NumberEdit(&dialog);
    QLineEdit* after = new QLineEdit(&dialog);

    NumberForm() {
        auto* layout = new QFormLayout(&dialog);
        layout->addRow(QStringLiteral("Adı"), before);
        // The ampersand and the colon belong to the form's label only; the message at save names
        // this box as plain "Tutar".
        layout->addRow(QStringLiteral("&Tutar:"), amount);
        layout->addRow(QStringLiteral("Miktar"), quantity);
        layout->addRow(QStringLiteral("Not"), after);
        // Focus can only be tested in a window that is shown and active.
        dialog.show();
    }
};

} // namespace

// Number and money texts, and the boxes that read and show them.
class TstNumberBoxes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function and each table row, even a failed one, so a
    // dollar sign chosen in one row cannot reach the next.
    void cleanup() { setCurrencyChoice(QString()); }
    void amountAndCurrencyText_data();
    void amountAndCurrencyText();
    void decimalPlacesSetting_data();
    void decimalPlacesSetting();
    void moneyBoxTyping_data();
    void moneyBoxTyping();
    void keypadDecimalKeyTypesTheComma();
    void focusSelectsTheWholeText_data();
    void focusSelectsTheWholeText();
    void unreadableBoxIsNamedAtSave();
    void moneyOutOfRangeIsReported();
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
    // The minus sign stands before the currency sign, not between it and the digits.
    QTest::newRow("negative below one") << "-0,5" << "-0,50" << "-$0,50";
    QTest::newRow("half cent rounds away from zero") << "-2,345" << "-2,35" << "-$2,35";
    // At two decimals -0,004 rounds to zero, and a sign left on it would show a confusing -0,00.
    QTest::newRow("negative rounding to zero has no sign") << "-0,004" << "0,00" << "$0,00";
}

void TstNumberBoxes::amountAndCurrencyText() {
    QFETCH(QString, amount);
    QFETCH(QString, shown);
    QFETCH(QString, withDollar);
    const Money value = *Money::parse(amount);
    QCOMPARE(amountText(value), shown);
    // The program's own currency text reads back as the amount it shows.
    QCOMPARE(Money::parse(currencyText(value)).value(), Money::parse(shown).value());
    setCurrencyChoice(QStringLiteral("$"));
    QCOMPARE(currencyText(value), withDollar);
    // Reading back gives the rounded amount, so the comparison is with the shown text: 1234567,891
    // comes back as 1234567,89.
    QCOMPARE(Money::parse(withDollar).value(), Money::parse(shown).value());
}

void TstNumberBoxes::decimalPlacesSetting_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("places");
    QTest::newRow("empty means two") << "" << 2;
    QTest::newRow("three") << "3" << 3;
    QTest::newRow("four with blanks") << " 4 " << 4;
    // A value outside the allowed range falls back to two, not to the nearest limit of four.
    QTest::newRow("beyond four") << "5" << 2;
    QTest::newRow("not a number") << "x" << 2;
}

void TstNumberBoxes::decimalPlacesSetting() {
    QFETCH(QString, stored);
    QFETCH(int, places);
    // The slot hides the function of the same name, hence the leading ::.
    QCOMPARE(::decimalPlacesSetting(stored), places);
}

void TstNumberBoxes::moneyBoxTyping_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("reads");
    // Here and below, the shown text is the one after leaving the box, not the one during typing.
    QTest::newRow("empty shows zero") << 2 << "" << "0,00" << true;
    // A lone minus could be the start of a number, so it is accepted while typing, but it has no
    // value and is not turned into zero.
    QTest::newRow("lone sign is kept and does not read") << 2 << "-" << "-" << false;
    QTest::newRow("leading zero fraction") << 2 << "1,05" << "1,05" << true;
    QTest::newRow("decimal comma") << 2 << "12,5" << "12,50" << true;
    QTest::newRow("fraction without a whole part") << 2 << ",5" << "0,50" << true;
    QTest::newRow("negative below one") << 2 << "-0,5" << "-0,50" << true;
    QTest::newRow("thousands added") << 2 << "1234,5" << "1.234,50" << true;
    // A dot followed by exactly three digits separates thousands, so this is one thousand two
    // hundred and fifty, not one and a quarter.
    QTest::newRow("thousands dot before three digits") << 2 << "1.250" << "1.250,00" << true;
    QTest::newRow("thousands dot and decimals") << 2 << "1.250,5" << "1.250,50" << true;
    // Here the dot could be meant as a decimal sign. Guessing could turn 12,50 into 1250, so the
    // text stays as typed and gives no value.
    QTest::newRow("dot before two digits is kept") << 2 << "12.50" << "12.50" << false;
    QTest::newRow("dot below one is kept") << 2 << "0.75" << "0.75" << false;
    QTest::newRow("dot before one digit is kept") << 2 << "1.5" << "1.5" << false;
    // Only the dot is refused; the 0 after it is still taken, which makes 1,50.
    QTest::newRow("dot after a comma is refused") << 2 << "1,5.0" << "1,50" << true;
    // With each letter refused the box is empty when left, and so it shows zero.
    QTest::newRow("letters refused") << 2 << "abc" << "0,00" << true;
    // The last 5 is refused as a key and never rounds the amount, which would have given 1,26.
    QTest::newRow("third decimal refused at two") << 2 << "1,255" << "1,25" << true;
    QTest::newRow("three decimals") << 3 << "1,255" << "1,255" << true;
    QTest::newRow("four decimals") << 4 << "12,3456" << "12,3456" << true;
    // The refused characters drop out and the rest closes up to 12,5, which is then padded.
    QTest::newRow("letters and blanks refused") << 2 << "12a b,5TL" << "12,50" << true;
    QTest::newRow("second comma refused") << 2 << "1,2,3" << "1,23" << true;
}

void TstNumberBoxes::moneyBoxTyping() {
    QFETCH(int, decimals);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, reads);
    MoneyEdit box;
    // The limit on decimals acts while keys arrive, so it has to be set before typing.
    box.setDecimals(decimals);
    QCOMPARE(box.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    retype(&box, typed);
    QCOMPARE(box.text(), shown);
    // reads and money have to agree: a box that does not read gives no value at all, rather than
    // zero.
    QCOMPARE(box.reads(), reads);
    if (reads)
        QCOMPARE(box.money().value(), Money::parse(shown).value());
    else
        QVERIFY(!box.money().has_value());
    // Leaving the box again changes nothing more.
    Q_EMIT box.editingFinished();
    // Formatting has to be repeatable, since a box may be left many times: 1.250,00 must read as
    // the same amount again.
    QCOMPARE(box.text(), shown);
}

void TstNumberBoxes::keypadDecimalKeyTypesTheComma() {
    MoneyEdit box;
    box.clear();
    typeKeys(&box, QStringLiteral("1"));
    // The keypad modifier is the only thing that tells this key from the dot of the main keyboard.
    QTest::keyClick(&box, Qt::Key_Period, Qt::KeypadModifier);
    typeKeys(&box, QStringLiteral("5"));
    // Until the box is left the text stays as typed, without the second decimal.
    QCOMPARE(box.text(), QStringLiteral("1,5"));
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.money().value(), money("1,50"));
    // The dot of the main keyboard stays a dot.
    box.clear();
    typeKeys(&box, QStringLiteral("1.5"));
    QCOMPARE(box.text(), QStringLiteral("1.5"));
}

enum class FocusWay { Tab, Backtab, EntryFormEnter, ClickAtStart, ClickAtEnd, SaveCheck };

void TstNumberBoxes::focusSelectsTheWholeText_data() {
    QTest::addColumn<FocusWay>("way");
    QTest::newRow("tab") << FocusWay::Tab;
    QTest::newRow("shift tab from the box after") << FocusWay::Backtab;
    QTest::newRow("enter of the entry form") << FocusWay::EntryFormEnter;
    QTest::newRow("click before the zero") << FocusWay::ClickAtStart;
    QTest::newRow("click after the decimals") << FocusWay::ClickAtEnd;
    QTest::newRow("sent back by the save-time check") << FocusWay::SaveCheck;
}

// However the box is entered, all its text has to be selected, so that the next digits replace the
// old amount. Each case brings the focus in a different way, and the checks after the switch are
// the same for all.
void TstNumberBoxes::focusSelectsTheWholeText() {
    QFETCH(FocusWay, way);
    ScriptedPrompts prompts;
    NumberForm form;
    form.dialog.setTabOrder(form.before, form.amount);
    form.dialog.setTabOrder(form.amount, form.quantity);
    form.dialog.setTabOrder(form.quantity, form.after);
    // Makes Enter move on to the next box, which the Enter case depends on.
    EntryFormKeys::install(&form.dialog).enterMovesOn();
    // Focus goes only to widgets of the active window, so the keys and clicks have to wait for it.
    QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
    const int middle = form.amount->height() / 2;
    switch (way) {
    case FocusWay::Tab:
        form.before->setFocus();
        QTest::keyClick(form.before, Qt::Key_Tab);
        break;
    case FocusWay::Backtab:
        form.quantity->setFocus();
        QTest::keyClick(form.quantity, Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case FocusWay::EntryFormEnter:
        form.before->setFocus();
        QTest::keyClick(form.before, Qt::Key_Return);
        break;
    // A mouse press normally places the cursor and drops the selection, so selecting on focus
    // alone would not be enough. The two click cases press three pixels inside the left and right
    // edges.
    case FocusWay::ClickAtStart:
        form.before->setFocus();
        QTest::mouseClick(form.amount, Qt::LeftButton, {}, QPoint(3, middle));
        break;
    case FocusWay::ClickAtEnd:
        form.before->setFocus();
        QTest::mouseClick(form.amount, Qt::LeftButton, {},
                          QPoint(form.amount->width() - 3, middle));
        break;
    case FocusWay::SaveCheck:
        form.before->setFocus();
        // 1.5 does not read, so the check asks for one answer, returns false and brings the focus
        // back from the box before.
        form.amount->setText(QStringLiteral("1.5"));
        prompts.answer(Prompts::Ok);
        QVERIFY(!numberBoxesRead({form.amount}));
        break;
    }
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.amount));
    QCOMPARE(form.amount->selectedText(), form.amount->text());
    // If the old text were not replaced, 150 would mix with 0,00 or 1.5 and give another amount.
    typeKeys(form.amount, QStringLiteral("150"));
    QTest::keyClick(form.amount, Qt::Key_Return);
    QCOMPARE(form.amount->money().value(), money("150"));
}

void TstNumberBoxes::unreadableBoxIsNamedAtSave() {
    ScriptedPrompts prompts;
    NumberForm form;
    QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
    // Both boxes read here: 1.250 is a thousand with its separator, and an empty number box is not
    // an error.
    form.amount->setText(QStringLiteral("1.250"));
    form.quantity->clear();
    // With the focus elsewhere, the later focus checks prove that numberBoxesRead moved it.
    form.after->setFocus();
    QVERIFY(numberBoxesRead({form.amount, form.quantity}));
    QCOMPARE(prompts.shown().size(), 0);

    form.amount->setText(QStringLiteral("12.50"));
    // Both boxes are now unreadable, yet only one message may appear: the check stops at the first
    // box in the list.
    form.quantity->setText(QStringLiteral("1.5"));
    prompts.answer(Prompts::Ok);
    QVERIFY(!numberBoxesRead({form.amount, form.quantity}));
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.last().text,
             QStringLiteral("\"Tutar\" kutusuna yazılan \"12.50\" bir tutar olarak okunamadı. "
                            "Kuruşu virgülle ayırınız; nokta yalnızca binlikleri ayırır "
                            "(örnek: 1.234,56)."));
    QCOMPARE(prompts.last().caption, QStringLiteral("Uyarı"));
    QCOMPARE(prompts.last().icon, Prompts::Icon::Error);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.amount));
    // The text is left in place, so the user can correct it instead of typing it again.
    QCOMPARE(form.amount->text(), QStringLiteral("12.50"));

    // With the amount readable, the same call goes past it and stops at the number box, whose
    // message speaks of a number and not of an amount.
    form.amount->setText(QStringLiteral("12,50"));
    prompts.answer(Prompts::Ok);
    QVERIFY(!numberBoxesRead({form.amount, form.quantity}));
    QCOMPARE(prompts.last().text,
             QStringLiteral("\"Miktar\" kutusuna yazılan \"1.5\" bir sayı olarak okunamadı. "
                            "Ondalıkları virgülle ayırınız (örnek: 12,5)."));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.quantity));
    QVERIFY(prompts.allAnswersUsed());
}

void TstNumberBoxes::moneyOutOfRangeIsReported() {
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Ok);
    bool finished = false;
    runCommand([&] {
        // The product is about 1.3e16, or 1.3e20 in ten-thousandths, while a signed 64-bit integer
        // ends near 9.2e18.
        const Money total = Money::fromWhole(1500).times(8690504012345.0);
        finished = !total.isZero();
    });
    // The multiplication has to leave the command by an exception; the flag stays false because
    // the line after it is never reached.
    QVERIFY(!finished);
    QCOMPARE(prompts.shown().size(), 1);
    QVERIFY(prompts.last().text.startsWith(QStringLiteral("Tutar çok büyük")));
    QCOMPARE(prompts.last().caption, QStringLiteral("Tellavo"));
}

void TstNumberBoxes::moneyBoxValueIsTheTextShown() {
    MoneyEdit box;
    QCOMPARE(box.text(), QStringLiteral("0,00"));
    QVERIFY(box.money()->isZero());

    // Four decimals are set first, because at two the amount 1,2550 would already be rounded when
    // it is shown.
    box.setDecimals(4);
    box.setMoney(money("1,2550"));
    QCOMPARE(box.text(), QStringLiteral("1,2550"));
    // Fewer decimals round what is shown, and the value with it.
    box.setDecimals(2);
    QCOMPARE(box.text(), QStringLiteral("1,26"));
    // The lost decimals are gone from the value too: 1,2550 has become 1,26, so what is saved is
    // what the user saw.
    QCOMPARE(box.money().value(), money("1,26"));

    // A box with no text is worth zero until it is left.
    box.clear();
    QVERIFY(box.money()->isZero());
}

void TstNumberBoxes::moneyBoxDecimalsMenu() {
    MoneyEdit box;
    box.offerDecimalsMenu();
    // The menu is found by its object name among the box's children, so that name has to stay the
    // same.
    const auto* menu = box.findChild<QMenu*>(QStringLiteral("decimalsMenu"));
    QVERIFY(menu);
    const QList<QAction*> choices = menu->actions();
    QCOMPARE(choices.size(), 3);
    QCOMPARE(choices[0]->text(), QStringLiteral("Virgülden sonra 2 hane olsun"));
    QCOMPARE(choices[1]->text(), QStringLiteral("Virgülden sonra 3 hane olsun"));
    QCOMPARE(choices[2]->text(), QStringLiteral("Virgülden sonra 4 hane olsun"));

    QSignalSpy chosen(&box, &MoneyEdit::decimalsChosen);
    box.setMoney(money("2,5"));
    // The second choice stands for three decimals, as the choices start at two.
    choices[1]->trigger();
    QCOMPARE(box.decimals(), 3);
    QCOMPARE(box.text(), QStringLiteral("2,500"));
    // The signal is sent once, with the number of decimals and not the position in the menu, so a
    // listener can store it as it is.
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), 3);
}

void TstNumberBoxes::numberBox() {
    NumberEdit width;
    width.setValue(80);
    QCOMPARE(width.text(), QStringLiteral("80,00"));
    retype(&width, QStringLiteral("58,5"));
    QCOMPARE(width.text(), QStringLiteral("58,50"));
    QCOMPARE(width.value().value(), 58.5);
    // Quantities are shown without thousands dots.
    width.setValue(1234.567);
    QCOMPARE(width.text(), QStringLiteral("1234,57"));
    // The value is read from the rounded text, so the 1234.567 set before is not kept.
    QCOMPARE(width.value().value(), 1234.57);
    // A dot that is no thousands separator is kept, and the box does not read.
    retype(&width, QStringLiteral("58.5"));
    QCOMPARE(width.text(), QStringLiteral("58.5"));
    QVERIFY(!width.value().has_value());
}

// The masked column is the full text with separators and blanks for unfilled places; the digits
// column is what remains for storing.
void TstNumberBoxes::maskBoxes_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("masked");
    QTest::addColumn<QString>("digits");
    QTest::newRow("phone in groups") << masks::phoneGroups << "5321234567" << "532 123 4567"
                                     << "5321234567";
    // Eleven digits do not fit the ten places. Without dropping the leading zero the groups would
    // shift to 050 511 1223 and the last digit would be lost.
    QTest::newRow("phone in groups, trunk zero dropped")
        << masks::phoneGroups << "05051112233" << "505 111 2233" << "5051112233";
    QTest::newRow("phone in groups, trunk zero and blanks")
        << masks::phoneGroups << "0505 111 22 33" << "505 111 2233" << "5051112233";
    QTest::newRow("phone in groups, blanks without trunk zero")
        << masks::phoneGroups << "505 111 22 33" << "505 111 2233" << "5051112233";
    // Only a zero at the very start is dropped; those inside belong to the number.
    QTest::newRow("phone in groups, zero inside kept")
        << masks::phoneGroups << "2120004455" << "212 000 4455" << "2120004455";
    QTest::newRow("phone with brackets, trunk zero dropped")
        << masks::phoneBrackets << "02124445566" << "(212)444-5566" << "2124445566";
    // Dropping the zero depends on the mask: an identity number may begin with one and has to keep
    // it.
    QTest::newRow("identity number keeps a leading zero")
        << masks::identityNumber << "01234567890" << "01234567890" << "01234567890";
    QTest::newRow("phone in groups, letters refused")
        << masks::phoneGroups << "532abc1234567" << "532 123 4567" << "5321234567";
    QTest::newRow("phone with brackets") << masks::phoneBrackets << "2124445566" << "(212)444-5566"
                                         << "2124445566";
    // Separators remain in an empty box, so the masked text cannot tell whether anything was
    // typed; digits can.
    QTest::newRow("phone with brackets, empty")
        << masks::phoneBrackets << "" << "(   )   -    " << "";
    // The country letters are raised to upper case and shown, but digits leaves them out.
    QTest::newRow("iban in upper case")
        << masks::iban << "tr330006100519786457841326" << "TR33 0006 1005 1978 6457 8413 26"
        << "330006100519786457841326";
    // The places not yet typed are filled with blanks up to eleven characters, while digits
    // returns just the five typed.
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

// Stored numbers may carry brackets, dashes, blanks or a leading zero. setDigits takes only the
// digits and drops the zero as typing does, so the different forms end in the same masked text.
void TstNumberBoxes::maskBoxTakesDigitsOfAnyStoredForm() {
    MaskEdit box(masks::phoneGroups, nullptr);
    box.setDigits(QStringLiteral("(532) 123-45 67"));
    QCOMPARE(box.maskedText(), QStringLiteral("532 123 4567"));
    box.setDigits(QStringLiteral("0532 123 45 67"));
    QCOMPARE(box.maskedText(), QStringLiteral("532 123 4567"));
    QCOMPARE(digitsOnly(QStringLiteral("(532)123-4567")), QStringLiteral("5321234567"));
}

TELLAVO_TEST_CLASS(TstNumberBoxes)
#include "tst_numberboxes.moc"
