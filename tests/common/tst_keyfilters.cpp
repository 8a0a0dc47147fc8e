#include "common/keyfilters.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QTest>

class TstKeyFilters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void turkishUpperRule_data();
    void turkishUpperRule();
    void filterActsOnTypedKeysOnly();
    void comboBoxKeysAreFilteredWithItsListOpen();
    void comboBoxWithoutAListTakesEveryKey_data();
    void comboBoxWithoutAListTakesEveryKey();
    void emailRule_data();
    void emailRule();
    void emailBoxShowsPlainLowerCase();
};

void TstKeyFilters::turkishUpperRule_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Language-neutral upper-casing would turn i into I; Turkish needs İ.
    QTest::newRow("dotted i") << "istanbul"
                              << "İSTANBUL";
    // The dotless ı is the letter that becomes I, so the two kinds of i never meet.
    QTest::newRow("dotless i") << "ılık"
                               << "ILIK";
    QTest::newRow("turkish letters") << "çğöşü"
                                     << "ÇĞÖŞÜ";
    QTest::newRow("upper case stays") << "İSTANBUL IĞDIR"
                                      << "İSTANBUL IĞDIR";
    QTest::newRow("digits and punctuation stay") << "a-1/b.2 (c)"
                                                 << "A-1/B.2 (C)";
    // Letters with accents outside the Turkish alphabet are left in lower case, so the rule is not
    // a general upper-casing.
    QTest::newRow("other letters stay") << "éàñ"
                                        << "éàñ";
}

void TstKeyFilters::turkishUpperRule() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(turkishUpper(typed), shown);
}

void TstKeyFilters::filterActsOnTypedKeysOnly() {
    QLineEdit box;
    KeyFilter::turkishUpperCase(&box);
    typeKeys(&box, QStringLiteral("şişli ılgaz"));
    QCOMPARE(box.text(), QStringLiteral("ŞİŞLİ ILGAZ"));
    // Backspace types no letter, so the filter has to let it through to the box, where it removes
    // the last Z.
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.text(), QStringLiteral("ŞİŞLİ ILGA"));
    // Pasted (set) text is not filtered.
    box.insert(QStringLiteral("ğ"));
    QCOMPARE(box.text(), QStringLiteral("ŞİŞLİ ILGAğ"));
}

// The keys of an editable combo box reach the combo box, which hands them on to its line
// edit; once the completer's list is open, the keys reach the list instead.
void TstKeyFilters::comboBoxKeysAreFilteredWithItsListOpen() {
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("ÇAY 1 KG"), QStringLiteral("ÇİKOLATA")});
    // Adding items selects the first one; clearing the choice leaves the line edit empty for
    // typing.
    combo.setCurrentIndex(-1);
    // A combo box's completer completes inline by default and would open no list.
    combo.completer()->setCompletionMode(QCompleter::PopupCompletion);
    // The filter is given the line edit alone, yet it has to catch keys sent to the combo box and
    // to the list as well.
    KeyFilter::turkishUpperCase(combo.lineEdit());
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));

    typeKeys(&combo, QStringLiteral("ç"));
    QCOMPARE(combo.lineEdit()->text(), QStringLiteral("Ç"));
    QAbstractItemView* list = combo.completer()->popup();
    // The list may appear a little after the key press, so its visibility is polled.
    QTRY_VERIFY(list->isVisible());
    // These keys go to the list itself; unfiltered they would leave "Çay" in the line edit.
    typeKeys(list, QStringLiteral("ay"));
    QCOMPARE(combo.lineEdit()->text(), QStringLiteral("ÇAY"));
}

// An editable combo box's own completer completes inline and has no list: every key, and
// Tab out of the box, goes through the filter, installed on the box or on its line edit.
void TstKeyFilters::comboBoxWithoutAListTakesEveryKey_data() {
    QTest::addColumn<bool>("onLineEdit");
    QTest::newRow("filter on the combo box") << false;
    QTest::newRow("filter on its line edit") << true;
}

void TstKeyFilters::comboBoxWithoutAListTakesEveryKey() {
    QFETCH(bool, onLineEdit);
    QWidget window;
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    combo->addItems({QStringLiteral("ADET"), QStringLiteral("KİLO")});
    auto* next = new QLineEdit(&window);
    next->move(0, 40);
    KeyFilter::turkishUpperCase(onLineEdit ? static_cast<QObject*>(combo->lineEdit()) : combo);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    combo->setFocus();
    combo->setEditText(QString());

    typeKeys(combo, QStringLiteral("şi"));
    QTest::keyClick(combo, Qt::Key_Backspace);
    typeKeys(combo, QStringLiteral("ki"));
    QCOMPARE(combo->currentText(), QStringLiteral("ŞKİ"));
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), next);
}

void TstKeyFilters::emailRule_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("turkish lower-case letters") << "gözde çağrı şükrü"
                                                << "gozde cagri sukru";
    // Both ı and İ become i. Language-neutral lowering would keep ı and turn İ into i followed by
    // a combining dot.
    QTest::newRow("both i letters") << "ılık İzmir"
                                    << "ilik izmir";
    QTest::newRow("address signs stay") << "ali_veli-1@site.com.tr"
                                        << "ali_veli-1@site.com.tr";
    // The box lowers what the rule leaves, so upper-case Latin letters need no change here.
    QTest::newRow("upper-case letters left to the box") << "ALİ"
                                                        << "ALi";
}

void TstKeyFilters::emailRule() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    // The rule works on one character at a time, so the whole text is built by joining the
    // results.
    QString out;
    for (const QChar c : typed)
        out += emailKey(c);
    QCOMPARE(out, kept);
}

void TstKeyFilters::emailBoxShowsPlainLowerCase() {
    QLineEdit box;
    KeyFilter::email(&box);
    // Two steps act together here: the filter replaces ö, ı and İ, and the box lowers G, Y and
    // COM.
    typeKeys(&box, QStringLiteral("Gözde.Yılmaz@İzmir.COM"));
    QCOMPARE(box.text(), QStringLiteral("gozde.yilmaz@izmir.com"));
    // Pasted text is lowered by the box but keeps its Turkish letters.
    box.clear();
    box.insert(QStringLiteral("ÖZGE@Ağ.com"));
    QCOMPARE(box.text(), QStringLiteral("özge@ağ.com"));
}

TELLAVO_TEST_CLASS(TstKeyFilters)
#include "tst_keyfilters.moc"
