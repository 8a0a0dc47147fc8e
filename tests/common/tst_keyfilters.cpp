#include "common/keyfilters.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QLineEdit>
#include <QTest>

class TstKeyFilters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void turkishUpperRule_data();
    void turkishUpperRule();
    void filterActsOnTypedKeysOnly();
};

void TstKeyFilters::turkishUpperRule_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("dotted i") << "istanbul" << "İSTANBUL";
    QTest::newRow("dotless i") << "ılık" << "ILIK";
    QTest::newRow("turkish letters") << "çğöşü" << "ÇĞÖŞÜ";
    QTest::newRow("upper case stays") << "İSTANBUL IĞDIR" << "İSTANBUL IĞDIR";
    QTest::newRow("digits and punctuation stay") << "a-1/b.2 (c)" << "A-1/B.2 (C)";
    QTest::newRow("other letters stay") << "éàñ" << "éàñ";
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
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.text(), QStringLiteral("ŞİŞLİ ILGA"));
    // Pasted (set) text is not filtered.
    box.insert(QStringLiteral("ğ"));
    QCOMPARE(box.text(), QStringLiteral("ŞİŞLİ ILGAğ"));
}

TELLAVO_TEST_CLASS(TstKeyFilters)
#include "tst_keyfilters.moc"
