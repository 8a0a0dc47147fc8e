/*
 * Lays out small report templates and checks what lands on the pages: texts, carried values,
 * positions in millimetres and page counts. Each test declares bands and items on a Template,
 * supplies rows through in-memory data sets, runs the layout and searches the resulting Document
 * for exact texts. Most tests go through layoutOf(), which fixes currency, print time and
 * resolution so that results do not depend on the machine's clock. The data sets are handed over
 * as plain pointers, so the tests keep their owners alive in local variables while the layout
 * runs. Expected positions follow from page size, margins and band heights.
 */
#include "platform/report/template.h"
#include "reportfixture.h"
#include "reports/templates.h"
#include "support/testmain.h"

#include <QTest>

using namespace report;
using namespace reportfixture;

namespace {

// The master band and the map of data sets must use the same name, since the name is what joins a
// band to its rows.
const QString rowsSet = QStringLiteral("rows");

// Takes the amount in ten-thousandths: 11000 is 1,10 and 700 is 0,07.
Money money(qint64 tenThousandths) {
    return Money::fromTenThousandths(tenThousandths);
}

// The map holds bare pointers, so the caller's data sets must outlive this call. The fixed print
// time is what the built-in date in fieldsInsideFixedText() prints as 31.01.2024.
Document layoutOf(const Template& t, std::map<QString, const DataSet*> sets,
                  std::function<QVariant(const QString&)> variables = {}, int dpi = 1200) {
    RunInputs inputs;
    inputs.dataSets = std::move(sets);
    inputs.variables = std::move(variables);
    inputs.currencySymbol = QStringLiteral("₺");
    inputs.printedAt = QDateTime(QDate(2024, 1, 31), QTime(9, 5, 7));
    inputs.dotsPerInch = dpi;
    return layout(t, inputs);
}

// Three sale lines: quantities, Money prices and plain number amounts.
std::unique_ptr<TableDataSet> saleLines() {
    // The prices add up to 1,10 + 0,07 + 3,33 = 4,50 and the amounts to 0,1 + 0,2 + 0,7 = 1,00,
    // which are the totals the cases below expect.
    return table({QStringLiteral("Adet"), QStringLiteral("Fiyat"), QStringLiteral("Tutar")},
                 {{2.0, QVariant::fromValue(money(11000)), 0.1},
                  {3.0, QVariant::fromValue(money(700)), 0.2},
                  {0.5, QVariant::fromValue(money(33300)), 0.7}});
}

QStringList allTexts(const Document& doc) {
    QStringList all;
    for (const Page& page : doc.pages)
        all += texts(page);
    return all;
}

// Every item lies on the paper inside its margins.
void verifyInsidePaper(const Document& doc, const PageFormat& format) {
    for (const Page& page : doc.pages)
        for (const PlacedItem& item : page.items) {
            // The margin of 1e-9 absorbs floating point error in the millimetre sums. A failed
            // check returns from this helper only: the test is marked as failed, but its caller
            // carries on.
            QVERIFY2(item.box.left() >= format.left - 1e-9, qPrintable(item.text));
            // Measured from the document's size and not the format's, because on roll paper the
            // height comes from the content.
            QVERIFY2(item.box.right() <= doc.width - format.right + 1e-9, qPrintable(item.text));
            QVERIFY2(item.box.bottom() <= doc.height - format.bottom + 1e-9, qPrintable(item.text));
        }
}

} // namespace

class TstReportBands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void totalsAskedForOnlyByAComputation_data();
    void totalsAskedForOnlyByAComputation();
    void pageTotalFirstAskedInTheFooter();
    void bandTallerThanThePageIsSplit_data();
    void bandTallerThanThePageIsSplit();
    void longParagraphContinuesOnTheNextPages();
    void receiptIsAsTallAsItsContent_data();
    void receiptIsAsTallAsItsContent();
    void groupHeaderStaysWithItsFirstRow_data();
    void groupHeaderStaysWithItsFirstRow();
    void bandShownOnlyWhenItsConditionHolds_data();
    void bandShownOnlyWhenItsConditionHolds();
    void fieldsInsideFixedText_data();
    void fieldsInsideFixedText();
    void paragraphItalicAndShadeReachThePage();
    void streamedPagesMatchTheDocument();
    void firmBlockJoinsOnlyFilledParts_data();
    void firmBlockJoinsOnlyFilledParts();
};

// The value column checks the type as well as the figure: a money total must still be Money on the
// page, which the printed text alone could not show.
void TstReportBands::totalsAskedForOnlyByAComputation_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("number field through sum") << "sum"
                                              << "1,00" << QVariant(1.0);
    QTest::newRow("money field exact through moneySum")
        << "moneySum"
        << "4,50" << QVariant::fromValue(money(45000));
    QTest::newRow("sum item over money stays money") << "item"
                                                     << "4,50" << QVariant::fromValue(money(45000));
    // 2 x 1,10 + 3 x 0,07 + 0,5 x 3,33 = 4,075, held exactly and rounded only when printed.
    QTest::newRow("quantity times price per row") << "perRow"
                                                  << "4,08" << QVariant::fromValue(money(40750));
}

void TstReportBands::totalsAskedForOnlyByAComputation() {
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    QFETCH(QVariant, value);
    Template t(PageFormat::a4());
    // The row band prints nothing but Adet, so in the computed cases the summary's function is the
    // first to ask for the total of another field, and the rows must still be counted in full.
    t.master(rowsSet, 5).add(Item::field(QStringLiteral("Adet")).at(0, 0, 20));
    // Gives a name to a value worked out per row, which moneySum() can then add up like a field.
    // The three rows give 2,20, 0,21 and 1,665.
    t.defineSum(QStringLiteral("SatirTutari"), [](const Values& row) {
        return QVariant::fromValue(row.field(QStringLiteral("Fiyat"))
                                       .value<Money>()
                                       .times(row.field(QStringLiteral("Adet")).toDouble()));
    });
    Item total = Item::computed([kind](const Values& v) -> QVariant {
        if (kind == QLatin1String("sum"))
            return v.sum(QStringLiteral("Tutar"), Scope::Report);
        if (kind == QLatin1String("moneySum"))
            return QVariant::fromValue(v.moneySum(QStringLiteral("Fiyat"), Scope::Report));
        return QVariant::fromValue(v.moneySum(QStringLiteral("SatirTutari"), Scope::Report));
    });
    // Replaces the computed total before it reaches the band, so the function's last branch serves
    // the perRow case alone.
    if (kind == QLatin1String("item"))
        total = Item::sum(QStringLiteral("Fiyat"));
    t.summary(5).add(total.withFormat(QStringLiteral("%2.2n")).at(0, 0, 40));
    const auto lines = saleLines();
    const Document doc = layoutOf(t, {{rowsSet, lines.get()}});

    const PlacedItem* printed = find(doc.pages.at(0), expected);
    // On failure the message lists every text of the page, since the total may be there in another
    // form.
    QVERIFY2(printed, qPrintable(texts(doc.pages.at(0)).join(u'|')));
    // The item carries the unrounded figure beside its text: 4,075 is kept although 4,08 is
    // printed.
    QCOMPARE(printed->value, value);
}

// A footer whose only total is computed: each page counts its own rows.
void TstReportBands::pageTotalFirstAskedInTheFooter() {
    Template t(PageFormat::custom(100, 60).margins(5, 5, 5, 5));
    t.master(rowsSet, 10).add(Item::field(QStringLiteral("Tutar")).at(0, 0, 20, 10));
    t.pageFooter(10).add(
        Item::computed([](const Values& v) { return v.sum(QStringLiteral("Tutar"), Scope::Page); })
            .withFormat(QStringLiteral("%2.2n"))
            .at(0, 0, 40, 10));
    QList<QVariantList> rows;
    for (int i = 1; i <= 6; ++i)
        rows.append(QVariantList{double(i)});
    const auto data = table({QStringLiteral("Tutar")}, rows);
    const Document doc = layoutOf(t, {{rowsSet, data.get()}});

    // 40 mm of body: four rows on the first page, two on the second.
    QCOMPARE(int(doc.pages.size()), 2);
    // The footer is laid out after the rows, so its total is the last text: 1 + 2 + 3 + 4 = 10.
    QCOMPARE(texts(doc.pages[0]).last(), QStringLiteral("10,00"));
    // 5 + 6 = 11. A total that was not reset at the page break would read 21,00.
    QCOMPARE(texts(doc.pages[1]).last(), QStringLiteral("11,00"));
}

// Each list holds the number of summary lines expected on each page, and every list adds up to the
// 30 lines declared below.
void TstReportBands::bandTallerThanThePageIsSplit_data() {
    QTest::addColumn<int>("rowsBefore");
    QTest::addColumn<double>("header");
    QTest::addColumn<QList<int>>("linesPerPage");
    // A 60 mm page with 5 mm margins: 50 mm of body, ten 5 mm lines.
    QTest::newRow("alone") << 0 << 0.0 << QList<int>{10, 10, 10};
    // The header comes again on each page and leaves 40 mm, or eight lines: 8 + 8 + 8 + 6 = 30.
    QTest::newRow("under a page header") << 0 << 10.0 << QList<int>{8, 8, 8, 6};
    // The row takes 5 mm of the first page, so nine lines follow it there and a single one is left
    // for the fourth page.
    QTest::newRow("after a row, on the rest of the page") << 1 << 0.0 << QList<int>{9, 10, 10, 1};
}

void TstReportBands::bandTallerThanThePageIsSplit() {
    QFETCH(int, rowsBefore);
    QFETCH(double, header);
    QFETCH(QList<int>, linesPerPage);
    const PageFormat format = PageFormat::custom(60, 60).margins(5, 5, 5, 5);
    Template t(format);
    if (header > 0)
        t.pageHeader(header).add(Item::fixed(QStringLiteral("Başlık")).at(0, 0, 0, header));
    t.master(rowsSet, 5).add(Item::fixed(QStringLiteral("Satır")).at(0, 0, 0, 5));
    // Thirty lines of 5 mm fill the 150 mm exactly, three times the body of an empty page.
    Band& declaration = t.summary(150);
    for (int line = 0; line < 30; ++line)
        declaration.add(Item::fixed(QString::number(line + 1)).at(0, 5.0 * line, 0, 5));
    declaration.add(Item::rule(0, 150, 0));
    QList<QVariantList> rows;
    for (int i = 0; i < rowsBefore; ++i)
        rows.append(QVariantList{1});
    const auto data = table({QStringLiteral("x")}, rows);
    const Document doc = layoutOf(t, {{rowsSet, data.get()}});

    QCOMPARE(int(doc.pages.size()), linesPerPage.size());
    verifyInsidePaper(doc, format);
    int line = 0;
    for (int p = 0; p < linesPerPage.size(); ++p) {
        const Page& page = doc.pages[p];
        for (int i = 0; i < linesPerPage[p]; ++i) {
            // The lines are looked up by number in rising order across the pages, so one that is
            // lost or put on the wrong page fails here.
            const PlacedItem* item = find(page, QString::number(++line));
            QVERIFY2(item, qPrintable(QStringLiteral("line %1 on page %2").arg(line).arg(p + 1)));
            // The first line of a page starts right under the margin and header. The exception is
            // the first page when a row was printed above the band.
            if (i == 0 && !(p == 0 && rowsBefore > 0))
                QCOMPARE(item->box.top(), 5.0 + header);
        }
    }
    QCOMPARE(line, 30);
}

// The case: on a 60 mm page a long wrapped text ran down to 229 mm on one page.
void TstReportBands::longParagraphContinuesOnTheNextPages() {
    const PageFormat format = PageFormat::custom(60, 60).margins(5, 5, 5, 5);
    Template t(format);
    QStringList words;
    for (int i = 1; i <= 150; ++i)
        words << QStringLiteral("söz%1").arg(i);
    const QString paragraph = words.join(u' ');
    // The signature is declared 5 mm down, right under the paragraph's declared box, and has to
    // move along as the wrapped text grows.
    t.summary(10)
        .add(Item::fixed(paragraph).at(0, 0, 0, 5).justified())
        .add(Item::fixed(QStringLiteral("İmza")).at(0, 5, 0, 5));
    const Document doc = layoutOf(t, {});

    // Only a lower bound, because the exact number of pages depends on where the font breaks the
    // lines.
    QVERIFY(doc.pages.size() > 2);
    verifyInsidePaper(doc, format);
    QString rejoined;
    for (const Page& page : doc.pages)
        for (const PlacedItem& item : page.items)
            if (item.text != QStringLiteral("İmza"))
                rejoined += item.text;
    // The pieces joined in page order give back the text with its spaces, so a page break neither
    // drops nor repeats a word.
    QCOMPARE(rejoined, paragraph);
    // The signature follows the paragraph's last line on the last page.
    const Page& last = doc.pages.back();
    // The last page begins with the rest of the paragraph, so the bottom of its first item is
    // where the signature must start.
    QCOMPARE(find(last, QStringLiteral("İmza"))->box.top(), last.items.front().box.bottom());
}

// The setting is a QVariant because a stored value may be an integer, a floating point number or
// missing; what is missing or not positive falls back to 80 mm.
void TstReportBands::receiptIsAsTallAsItsContent_data() {
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("dpi");
    QTest::newRow("58 mm, short slip") << QVariant(58) << 58.0 << 3 << 203;
    QTest::newRow("58 mm, long slip") << QVariant(58.0) << 58.0 << 120 << 203;
    QTest::newRow("80 mm, short slip in the PDF's resolution") << QVariant(80) << 80.0 << 3 << 1200;
    QTest::newRow("no setting is 80 mm") << QVariant() << 80.0 << 40 << 203;
    QTest::newRow("zero is 80 mm") << QVariant(0) << 80.0 << 5 << 203;
    QTest::newRow("negative is 80 mm") << QVariant(-5) << 80.0 << 5 << 203;
}

void TstReportBands::receiptIsAsTallAsItsContent() {
    QFETCH(QVariant, setting);
    QFETCH(double, width);
    QFETCH(int, lines);
    QFETCH(int, dpi);
    Template t(PageFormat::custom(80, 169).margins(3, 3, 3, 3));
    // On roll paper the height declared above no longer limits the page, so even 120 rows have to
    // come out as one page.
    t.setRollPaper();
    t.setPageWidth(receiptWidth(setting));
    // Read after the width is set, because the columns are fractions of it. On 58 mm paper with 3
    // mm margins 52 mm remain, giving columns of 26, 7,8 and 18,2 mm.
    const double content = t.page().contentWidth();
    t.title(10).add(Item::fixed(QStringLiteral("ÇİÇEK MARKET")).at(0, 0, 0, 5).center().makeBold());
    t.title(10).add(Item::fixed(QStringLiteral("Müşteri Ödeme Belgesi ve Uzun Açıklaması"))
                        .at(0, 5, 0, 5)
                        .wordWrap());
    // Columns at fractions of the paper's width.
    Band& row = t.master(rowsSet, 5);
    row.add(Item::field(QStringLiteral("Adi")).at(0, 0, content * 0.5, 5).wordWrap());
    row.add(Item::field(QStringLiteral("Adet")).at(content * 0.5, 0, content * 0.15, 5).right());
    row.add(Item::field(QStringLiteral("Tutar"))
                .withFormat(QStringLiteral("%2.2n"))
                .at(content * 0.65, 0, content * 0.35, 5)
                .right());
    // The text starts 1 mm down and is 5 mm high, so it ends with the 6 mm band. The checks of the
    // slip's height and of the last row rest on these numbers.
    t.pageFooter(6).add(Item::fixed(QStringLiteral("Teşekkürler")).at(0, 1, 0, 5).center());
    QList<QVariantList> rows;
    // The product name is long enough to wrap in a narrow column, which makes a row taller than
    // its declared 5 mm.
    for (int i = 0; i < lines; ++i)
        rows.append({QStringLiteral("Ürün %1 Şeker Pancarı Küp").arg(i + 1), 2,
                     QVariant::fromValue(money(123456789))});
    const auto data =
        table({QStringLiteral("Adi"), QStringLiteral("Adet"), QStringLiteral("Tutar")}, rows);
    const Document doc = layoutOf(t, {{rowsSet, data.get()}}, {}, dpi);

    QCOMPARE(doc.pages.size(), size_t(1));
    QCOMPARE(doc.width, width);
    verifyInsidePaper(doc, t.page());
    const Page& page = doc.pages[0];
    // 123456789 ten-thousandths are 12.345,6789, printed as 12.345,68. The amount must appear
    // whole on every row, even in the narrowest column.
    QCOMPARE(texts(page).count(QStringLiteral("12.345,68")), lines);
    // The footer closes the slip: no blank paper under it.
    const PlacedItem* footer = find(page, QStringLiteral("Teşekkürler"));
    // The 3 mm are the bottom margin, the only thing allowed below the footer.
    QCOMPARE(footer->box.bottom() + 3, doc.height);
    // The footer follows the last row, which ends where its tallest text ends.
    const auto footerAt = std::find_if(page.items.begin(), page.items.end(),
                                       [&](const PlacedItem& item) { return &item == footer; });
    double lastRowBottom = 0;
    // The three items before the footer are the last row's name, quantity and amount. Their
    // bottoms can differ when the name wraps, so the lowest one counts.
    for (auto item = footerAt - 3; item != footerAt; ++item)
        lastRowBottom = std::max(lastRowBottom, item->box.bottom());
    // Takes off the 1 mm the footer text sits below the top of its band.
    QCOMPARE(footer->box.top() - 1, lastRowBottom);
}

void TstReportBands::groupHeaderStaysWithItsFirstRow_data() {
    QTest::addColumn<int>("firstGroupRows");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<QStringList>("firstPage");
    QTest::addColumn<QStringList>("secondPage");
    // A 100 mm page with 10 mm margins: eight 10 mm bands.
    QTest::newRow("header and first row fit together")
        << 5 << false << QStringList{"A", "a1", "a2", "a3", "a4", "a5", "B", "b1"}
        << QStringList{"b2", "b3", "b4"};
    // A and its six rows take seven of the eight bands. The 10 mm left would hold the header B but
    // not b1 as well, so the header moves on with its row.
    QTest::newRow("header alone at the foot moves to the next page")
        << 6 << false << QStringList{"A", "a1", "a2", "a3", "a4", "a5", "a6"}
        << QStringList{"B", "b1", "b2", "b3", "b4"};
    // The page breaks inside group B, so its header is printed again before b2.
    QTest::newRow("header repeated on the continuation page")
        << 5 << true << QStringList{"A", "a1", "a2", "a3", "a4", "a5", "B", "b1"}
        << QStringList{"B", "b2", "b3", "b4"};
}

void TstReportBands::groupHeaderStaysWithItsFirstRow() {
    QFETCH(int, firstGroupRows);
    QFETCH(bool, repeat);
    QFETCH(QStringList, firstPage);
    QFETCH(QStringList, secondPage);
    // No margins are given here; the expected top of 10 mm at the end of the test rests on the
    // default margin.
    Template t(PageFormat::custom(100, 100));
    // add() hands back the band itself, so the reference still points into the template and
    // repeatedOnNewPage() changes the declared header.
    Band& header = t.groupHeader(QStringLiteral("Grup"), 10)
                       .add(Item::field(QStringLiteral("Grup")).at(0, 0, 0, 10));
    if (repeat)
        header.repeatedOnNewPage();
    t.master(rowsSet, 10).add(Item::field(QStringLiteral("Adi")).at(0, 0, 0, 10));
    QList<QVariantList> rows;
    for (int i = 1; i <= firstGroupRows; ++i)
        rows.append({QStringLiteral("A"), QStringLiteral("a%1").arg(i)});
    for (int i = 1; i <= 4; ++i)
        rows.append({QStringLiteral("B"), QStringLiteral("b%1").arg(i)});
    const auto data = table({QStringLiteral("Grup"), QStringLiteral("Adi")}, rows);
    const Document doc = layoutOf(t, {{rowsSet, data.get()}});

    QCOMPARE(int(doc.pages.size()), 2);
    QCOMPARE(texts(doc.pages[0]), firstPage);
    QCOMPARE(texts(doc.pages[1]), secondPage);
    // Whether moved or repeated, the header starts directly at the top margin of the second page.
    QCOMPARE(doc.pages[1].items.front().box.top(), 10.0);
}

void TstReportBands::bandShownOnlyWhenItsConditionHolds_data() {
    QTest::addColumn<QVariant>("product");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<double>("nextTop");
    QTest::newRow("a transaction with a product line")
        << QVariant(QStringLiteral("Çay")) << QStringList{"Tahsilat", "1", "Çay", "Satış"} << 20.0;
    // The hidden band takes no height either, so the next transaction moves up to 15 mm.
    QTest::newRow("a transaction without product lines prints no empty numbered line")
        << QVariant() << QStringList{"Tahsilat", "Satış"} << 15.0;
}

// The rows of a joined query: every transaction once, with its product when it has one.
void TstReportBands::bandShownOnlyWhenItsConditionHolds() {
    QFETCH(QVariant, product);
    QFETCH(QStringList, expected);
    QFETCH(double, nextTop);
    Template t(PageFormat::a4());
    t.master(QStringLiteral("islemler"), 5).add(Item::field(QStringLiteral("Tur")).at(0, 0, 40));
    t.detail(QStringLiteral("satirlar"), 5)
        .visibleWhen([](const Values& v) { return !v.field(QStringLiteral("UrunAdi")).isNull(); })
        .add(Item::rowNumber(Scope::Group).at(0, 0, 10))
        .add(Item::field(QStringLiteral("UrunAdi")).at(10, 0, 40));
    // Joins each detail row to the master row whose Kimlik equals its islemid. The only line has
    // islemid 1, so it belongs to Tahsilat and Satış has none.
    t.linkDetail(QStringLiteral("islemid"), QStringLiteral("Kimlik"));
    const auto transactions =
        table({QStringLiteral("Kimlik"), QStringLiteral("Tur")},
              {{1, QStringLiteral("Tahsilat")}, {2, QStringLiteral("Satış")}});
    // The line exists in both cases and only its product may be null, as an outer join returns it
    // for a transaction without products.
    const auto lines =
        table({QStringLiteral("islemid"), QStringLiteral("UrunAdi")}, {{1, product}});
    const Document doc = layoutOf(t, {{QStringLiteral("islemler"), transactions.get()},
                                      {QStringLiteral("satirlar"), lines.get()}});

    QCOMPARE(texts(doc.pages.at(0)), expected);
    QCOMPARE(find(doc.pages.at(0), QStringLiteral("Satış"))->box.top(), nextTop);
}

void TstReportBands::fieldsInsideFixedText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fields of the row") << "[Adi] [Soyadi]"
                                       << ""
                                       << "Gül Öztürk";
    QTest::newRow("field of another data set") << "Firma: [db_firma.Adi]"
                                               << ""
                                               << "Firma: ÇİÇEK";
    // The data set has no field called vade, so the name is passed on to the variables function.
    QTest::newRow("variable when the row has no such field") << "Vade: [vade] gün"
                                                             << ""
                                                             << "Vade: 30 gün";
    // The format applies to the value in the brackets, while the words around it stay as written.
    QTest::newRow("money field with a format") << "Borç [Borc]"
                                               << "%2.2n"
                                               << "Borç 1.234,50";
    // The date format shapes the date only; the text field beside it passes through unchanged.
    QTest::newRow("built-in date beside a field") << "[Date] [Adi]"
                                                  << "dd.mm.yyyy"
                                                  << "31.01.2024 Gül";
    // Neither the row nor the variables know this name, so the brackets vanish and the full stop
    // remains.
    QTest::newRow("unknown name empties") << "[yok]."
                                          << ""
                                          << ".";
}

void TstReportBands::fieldsInsideFixedText() {
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    Template t(PageFormat::a4());
    t.master(rowsSet, 5).add(Item::fixed(text).withFormat(format).at(0, 0, 0));
    const auto data = table(
        {QStringLiteral("Adi"), QStringLiteral("Soyadi"), QStringLiteral("Borc")},
        {{QStringLiteral("Gül"), QStringLiteral("Öztürk"), QVariant::fromValue(money(12345000))}});
    const auto firm = table({QStringLiteral("Adi")}, {{QStringLiteral("ÇİÇEK")}});
    // Returns an invalid QVariant for every name but vade, which is how a name is reported as
    // unknown.
    const auto variables = [](const QString& name) {
        return name == QLatin1String("vade") ? QVariant(30) : QVariant();
    };
    const Document doc =
        layoutOf(t, {{rowsSet, data.get()}, {QStringLiteral("db_firma"), firm.get()}}, variables);
    QCOMPARE(texts(doc.pages.at(0)), QStringList{expected});
}

void TstReportBands::paragraphItalicAndShadeReachThePage() {
    Template t(PageFormat::a4());
    const QColor grey(220, 220, 220);
    // The band is declared 10 mm high, but the long text wraps within 60 mm and makes it grow, and
    // the shade has to cover the grown height.
    t.title(10)
        .shaded(grey)
        .add(Item::fixed(QStringLiteral("Beyan")).makeItalic().shaded(Qt::yellow).at(0, 0, 50))
        .add(Item::fixed(QStringLiteral("Yukarıdaki tutarı borçlu olduğumu kabul ederim ve "
                                        "belirtilen vadede ödeyeceğimi beyan ederim."))
                 .justified()
                 .at(0, 5, 60));
    const Document doc = layoutOf(t, {});
    const Page& page = doc.pages.at(0);

    // The band's shade comes first, under its texts, across the band as it grew.
    QCOMPARE(page.items.front().kind, Item::Kind::Frame);
    QCOMPARE(page.items.front().shade, grey);
    // The paragraph was added last and stays on one page, so it is the last text and is found
    // whole.
    const PlacedItem* paragraph = find(page, texts(page).last());
    QCOMPARE(paragraph->align, Align::Justify);
    QVERIFY(paragraph->wrap);
    // More than 5 mm means the text really wrapped; on a single line the height check below would
    // prove nothing about growth.
    QVERIFY(paragraph->box.height() > 5);
    // The 210 mm of A4 less two 10 mm margins give the width of 190. The height is the 5 mm above
    // the paragraph plus the paragraph itself.
    QCOMPARE(page.items.front().box, QRectF(10, 10, 190, 5 + paragraph->box.height()));
    const PlacedItem* title = find(page, QStringLiteral("Beyan"));
    QVERIFY(title->italic);
    // The item's own shade is kept on top of the band's grey.
    QCOMPARE(title->shade, QColor(Qt::yellow));
}

// The page by page layout hands out the same pages the whole document holds.
void TstReportBands::streamedPagesMatchTheDocument() {
    Template t(PageFormat::custom(100, 60).margins(5, 5, 5, 5));
    t.pageHeader(5).add(Item::fixed(QStringLiteral("Başlık")).at(0, 0, 0));
    t.master(rowsSet, 5).add(Item::rowNumber().at(0, 0, 20));
    t.pageFooter(5).add(Item::pageNumber().at(0, 0, 0));
    QList<QVariantList> rows(25, QVariantList{1});
    const auto data = table({QStringLiteral("x")}, rows);
    // Built by hand instead of through layoutOf(), because both forms of layout() must receive the
    // same inputs.
    RunInputs inputs;
    inputs.dataSets = {{rowsSet, data.get()}};
    const Document doc = layout(t, inputs);
    QStringList streamed;
    // This form passes each page to the function as it goes and returns only their number, so the
    // texts are collected inside the call.
    const int pages = layout(t, inputs, [&](const Page& page) { streamed += texts(page); });
    QCOMPARE(pages, int(doc.pages.size()));
    // Header and footer leave 40 of the 50 mm, or eight rows a page: 25 rows make 8 + 8 + 8 + 1.
    QCOMPARE(pages, 4);
    QCOMPARE(streamed, allTexts(doc));
}

// The separator may stand only between two filled parts, so the expected text never begins or ends
// with it.
void TstReportBands::firmBlockJoinsOnlyFilledParts_data() {
    QTest::addColumn<QVariantList>("firm"); // Web, Email, Telefon, Yetkili
    QTest::addColumn<QString>("expected");
    const QString sep = QStringLiteral("   |   ");
    QTest::newRow("every part") << QVariantList{"cicek.com", "a@cicek.com", "555", "AYŞE"}
                                << QStringList{"cicek.com", "a@cicek.com", "555", "AYŞE"}.join(sep);
    // Four null values give an empty text and not three bare separators.
    QTest::newRow("empty company record") << QVariantList{{}, {}, {}, {}} << QString();
    QTest::newRow("blanks count as empty")
        << QVariantList{" ", "", "555", {}} << QStringLiteral("555");
    // The two missing parts in the middle leave a single separator, not three.
    QTest::newRow("gaps between parts")
        << QVariantList{"cicek.com", {}, {}, "AYŞE"} << QStringLiteral("cicek.com") + sep + "AYŞE";
}

void TstReportBands::firmBlockJoinsOnlyFilledParts() {
    QFETCH(QVariantList, firm);
    QFETCH(QString, expected);
    Template t(PageFormat::a4());
    templates::addCommonLayout(t, QStringLiteral("Müşteri Listesi"), QString());
    const auto firmRows = table({QStringLiteral("Web"), QStringLiteral("Email"),
                                 QStringLiteral("Telefon"), QStringLiteral("Yetkili")},
                                {firm});
    const Document doc = layoutOf(t, {{QStringLiteral("db_firma"), firmRows.get()}});
    // The contact line sits under the name and address: the third text of the page.
    QCOMPARE(texts(doc.pages.at(0)).at(2), expected);
}

TELLAVO_TEST_CLASS(TstReportBands)
#include "tst_bands.moc"
