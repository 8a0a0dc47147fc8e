/*
 * Checks the wording amountInWords gives for sums from zero to both ends of qint64. The data
 * function pairs a count of ten-thousandths of a lira with the full expected text, and words()
 * turns the count into Money and compares the two. The trailing blank belongs to the expected
 * text.
 */
#include "reports/amountinwords.h"
#include "support/testmain.h"

#include <QTest>
#include <limits>

// The amount in words of a printed promissory note.
class TstAmountInWords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void words_data();
    void words();
};

void TstAmountInWords::words_data() {
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char* name, qint64 units, const char* words) {
        QTest::newRow(name) << units << QString::fromUtf8(words);
    };
    row("zero", 0, ".LİRA/.KRŞ ");
    row("kuruş only", 500, ".LİRA/BEŞ.KRŞ ");
    row("one lira", 10000, "BİR.LİRA/.KRŞ ");
    row("hundred alone", 1000000, "YÜZ.LİRA/.KRŞ ");
    row("thousands with kuruş", 12507500, "BİNİKİYÜZELLİ.LİRA/YETMİŞBEŞ.KRŞ ");
    row("two thousand", 20000000, "İKİBİN.LİRA/.KRŞ ");
    // A thousands group of exactly one is plain BİN, as in 1250, but 101 thousand keeps its BİR:
    // YÜZBİRBİN.
    row("hundred and one thousand", 1010000000, "YÜZBİRBİN.LİRA/.KRŞ ");
    row("eleven thousand", 110000000, "ONBİRBİN.LİRA/.KRŞ ");
    row("a million and a thousand", 10010000000, "BİRMİLYONBİN.LİRA/.KRŞ ");
    row("five groups", 1234567891234500000,
        "YÜZYİRMİÜÇTRİLYONDÖRTYÜZELLİALTIMİLYARYEDİYÜZSEKSENDOKUZMİLYONYÜZYİRMİÜÇBİN"
        "DÖRTYÜZELLİ.LİRA/.KRŞ ");
    // 109950 is 10,995 lira: the half kuruş rounds up and carries to 11,00, while one unit less
    // stays at 10,99.
    row("kuruş rounded up into the lira", 109950, "ONBİR.LİRA/.KRŞ ");
    row("kuruş rounded down", 109949, "ON.LİRA/DOKSANDOKUZ.KRŞ ");
    row("negative", -12507500, "EKSİBİNİKİYÜZELLİ.LİRA/YETMİŞBEŞ.KRŞ ");
    row("negative below one", -500, "EKSİ.LİRA/BEŞ.KRŞ ");
    row("negative rounding to zero", -49, ".LİRA/.KRŞ ");
    row("largest amount", std::numeric_limits<qint64>::max(),
        "DOKUZYÜZYİRMİİKİTRİLYONÜÇYÜZOTUZYEDİMİLYARİKİYÜZÜÇMİLYONALTIYÜZSEKSENBEŞBİN"
        "DÖRTYÜZYETMİŞYEDİ.LİRA/ELLİSEKİZ.KRŞ ");
    // The magnitude of the least qint64 does not fit in qint64, so plain negation would overflow.
    row("least amount", std::numeric_limits<qint64>::min(),
        "EKSİDOKUZYÜZYİRMİİKİTRİLYONÜÇYÜZOTUZYEDİMİLYARİKİYÜZÜÇMİLYONALTIYÜZSEKSENBEŞBİN"
        "DÖRTYÜZYETMİŞYEDİ.LİRA/ELLİSEKİZ.KRŞ ");
}

void TstAmountInWords::words() {
    QFETCH(qint64, units);
    QFETCH(QString, expected);
    QCOMPARE(amountInWords(Money::fromTenThousandths(units)), expected);
}

TELLAVO_TEST_CLASS(TstAmountInWords)
#include "tst_amountinwords.moc"
