#include "data/database.h"
#include "data/turkish.h"
#include "support/programfolder.h"
#include "support/testmain.h"

#include <QTemporaryDir>
#include <QTest>

// Turkish letters in folding, ordering and SQL search.
class TstTurkish : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void folding_data();
    void folding();
    void alphabeticalOrder();
    void sqlSearchAndOrder_data();
    void sqlSearchAndOrder();
    void pastedPageMakesABoundedPattern();
};

void TstTurkish::folding_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("dotted capital I") << "İSMAİL" << "ismail";
    QTest::newRow("dotless capital I") << "ILIK" << "ılık";
    QTest::newRow("every Turkish capital") << "ÇĞİIÖŞÜ" << "çğiıöşü";
    QTest::newRow("lower case stays") << "çğıiöşü" << "çğıiöşü";
    QTest::newRow("digits and signs") << "A-1 %_'" << "a-1 %_'";
    QTest::newRow("other letters") << "ÂÉ" << "âé";
}

void TstTurkish::folding() {
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(turkish::fold(text), folded);
    // The UTF-8 variant is held to the same table, so the two cannot drift apart.
    QCOMPARE(QString::fromStdString(turkish::foldUtf8(text.toStdString())), folded);
}

namespace {

// Negative when a comes first, positive when b does, and zero when they are equal.
int order(const QString& a, const QString& b) {
    return turkish::compareUtf8(a.toStdString(), b.toStdString());
}

} // namespace

// By code point, Ç, Ö and Ü would land after Z. The lower-case şule between SELİM and UĞUR shows
// that letters are compared before case.
void TstTurkish::alphabeticalOrder() {
    QStringList names{QStringLiteral("ZEYNEP"), QStringLiteral("şule"), QStringLiteral("ÇAĞLA"),
                      QStringLiteral("ÖMER"),   QStringLiteral("İSMAİL"), QStringLiteral("IŞIK"),
                      QStringLiteral("CEM"),    QStringLiteral("OSMAN"),  QStringLiteral("SELİM"),
                      QStringLiteral("ÜMİT"),   QStringLiteral("UĞUR"),   QStringLiteral("HALİL"),
                      QStringLiteral("GÜL"),    QStringLiteral("ĞÖK"),    QStringLiteral("DAVUT")};
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return order(a, b) < 0; });
    QCOMPARE(names.join(QLatin1Char(' ')),
             QStringLiteral("CEM ÇAĞLA DAVUT GÜL ĞÖK HALİL IŞIK İSMAİL OSMAN ÖMER SELİM şule "
                            "UĞUR ÜMİT ZEYNEP"));
    // Case decides only between otherwise equal names, and then upper case comes first.
    QVERIFY(order(QStringLiteral("ali"), QStringLiteral("ALİ")) > 0);
    // The extra letter outweighs the case rule: ali comes before ALİM although upper case wins
    // between equal names.
    QVERIFY(order(QStringLiteral("ali"), QStringLiteral("ALİM")) < 0);
    QCOMPARE(order(QStringLiteral("ALİ"), QStringLiteral("ALİ")), 0);
    QVERIFY(order(QStringLiteral("ALİ"), QStringLiteral("ALİ VELİ")) < 0);
}

void TstTurkish::sqlSearchAndOrder_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found");
    QTest::newRow("lower case finds upper case") << "ali" << "ALİ Ali";
    QTest::newRow("upper case finds lower case") << "ALİ" << "ALİ Ali";
    QTest::newRow("dotless i") << "ı" << "ılgaz IŞIK";
    QTest::newRow("capital I is dotless") << "ILGAZ" << "ılgaz";
    QTest::newRow("ş and Ş") << "şule" << "ŞULE";
    QTest::newRow("percent is a letter") << "%" << "";
    QTest::newRow("nothing typed") << "" << "ALİ Ali ÇAĞLA ılgaz IŞIK ŞULE ZEYNEP";
    const QChar nul(QChar::Null);
    QTest::newRow("NUL inside a name")
        << QString(QStringLiteral("ZEY") + nul + QStringLiteral("NEP")) << "ZEYNEP";
    QTest::newRow("NUL before a name no one has") << QString(nul + QStringLiteral("XYZ")) << "";
    QTest::newRow("a pasted page") << QStringLiteral("ş").repeated(30000) << "";
}

void TstTurkish::sqlSearchAndOrder() {
    QFETCH(QString, typed);
    QFETCH(QString, found);
    QTemporaryDir dir;
    ScratchDatabase scratch(dir.path());
    Database* db = &scratch.db();
    db->execute(QStringLiteral("CREATE TABLE kisi (Adi TEXT(50))"));
    for (const char* name : {"ZEYNEP", "ŞULE", "ÇAĞLA", "Ali", "ALİ", "IŞIK", "ılgaz"})
        db->execute(QStringLiteral("INSERT INTO kisi (Adi) VALUES (:adi)"),
                    {{QStringLiteral("adi"), QString::fromUtf8(name)}});
    const RowSet rows = db->query(QStringLiteral("SELECT Adi FROM kisi WHERE turkish_fold(Adi) "
                                                 "LIKE :pattern ESCAPE '\\' "
                                                 "ORDER BY Adi COLLATE turkish"),
                                  {{QStringLiteral("pattern"), turkish::containsPattern(typed)}});
    QStringList names;
    for (int i = 0; i < rows.recordCount(); ++i)
        names << rows.row(i).text(QStringLiteral("Adi"));
    QCOMPARE(names.join(QLatin1Char(' ')), found);
}

// Only the first 255 characters of a pasted page reach the engine, each escaped once.
void TstTurkish::pastedPageMakesABoundedPattern() {
    const QString page = QString(25000, QLatin1Char('%'));
    QCOMPARE(turkish::containsPattern(page),
             QLatin1Char('%') + QStringLiteral("\\%").repeated(turkish::longestSearch) +
                 QLatin1Char('%'));
    QCOMPARE(turkish::prefixPattern(page).size(), 2 * turkish::longestSearch + 1);
    // A letter outside the basic plane is never cut in half.
    const QString wide =
        QString(turkish::longestSearch - 1, QLatin1Char('a')) + QString::fromUcs4(U"\U0001F600");
    QCOMPARE(turkish::prefixPattern(wide),
             QString(turkish::longestSearch - 1, QLatin1Char('a')) + QLatin1Char('%'));
}

TELLAVO_TEST_CLASS(TstTurkish)
#include "tst_turkish.moc"
