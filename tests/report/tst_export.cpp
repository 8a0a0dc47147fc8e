#include "common/spreadsheet.h"
#include "data/money.h"
#include "platform/report/export.h"
#include "platform/report/print.h"
#include "platform/report/render.h"
#include "platform/report/template.h"
#include "reportfixture.h"
#include "support/documents.h"
#include "support/testmain.h"

#include <QDir>
#include <QImageReader>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <stdexcept>

using namespace report;
using namespace reportfixture;

namespace {

// Holds letters outside ASCII, among them the dotted capital İ and the dotless ı, so a wrong
// encoding on the way to a table, a docx or a PDF changes the text and fails the comparison.
const QString turkishName = QStringLiteral("Çağrı Şükrü Öğüt İğdır");

// A list over several A5 pages: a title and a footer that are no rows, a header with the
// column titles and a master band whose texts are not in reading order in the template.
Template listTemplate() {
    // A width of 0 in `at` lets the item take the rest of the printable width.
    Template t(PageFormat::a5Landscape());
    t.title(10).add(Item::fixed(QStringLiteral("Müşteri Listesi")).at(0, 0, 0, 10));
    t.pageHeader(6)
        .add(Item::fixed(QStringLiteral("Bakiye")).at(120, 0, 40, 6))
        .add(Item::fixed(QStringLiteral("Sıra")).at(0, 0, 15, 6))
        .add(Item::fixed(QStringLiteral("Adı")).at(20, 0, 90, 6));
    // The left edges 120, 0 and 20 repeat those of the column titles. Columns are found by
    // position, so moving an item here without its title would split one column into two.
    t.master(QStringLiteral("rows"), 6)
        .add(Item::field(QStringLiteral("Bakiye"))
                 .withFormat(QStringLiteral("%2.2n"))
                 .at(120, 0, 40, 6))
        .add(Item::rowNumber().at(0, 0, 15, 6))
        .add(Item::field(QStringLiteral("Adi")).at(20, 0, 90, 6));
    t.pageFooter(6).add(Item::pageNumber().at(0, 0, 0, 6));
    return t;
}

// The first row is fixed and is there even for a count of 0 or 1; the loop adds rows 2 to `count`.
// A count of 40 thus ends with "Müşteri 40" and the amount 40.
std::unique_ptr<TableDataSet> listRows(int count) {
    QList<QVariantList> rows;
    rows.append(QVariantList{turkishName, 1234.5});
    for (int i = 2; i <= count; ++i)
        rows.append(QVariantList{QStringLiteral("Müşteri %1").arg(i), i});
    return table({QStringLiteral("Adi"), QStringLiteral("Bakiye")}, rows);
}

// The texts of the elements named `text`, grouped by their enclosing `row` elements.
QList<QStringList> rowsOf(const QByteArray& xml, const QString& row, const QString& text) {
    // Works in one forward pass: a row element opens a new list and each later text goes to the
    // last list opened. Texts before the first row are skipped, and a row without texts stays as
    // an empty list.
    QList<QStringList> rows;
    QXmlStreamReader reader(xml);
    // `atEnd` also turns true on malformed XML, so the loop ends there with the rows read so far,
    // and the caller's comparison shows what is lacking.
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.qualifiedName() == row)
            rows.append(QStringList());
        else if (reader.qualifiedName() == text && !rows.isEmpty())
            rows.last().append(reader.readElementText());
    }
    return rows;
}

QList<QStringList> textsOf(const ReportTable& table) {
    // Rows keep their own lengths. Nothing is padded here, so expected lists must end with the
    // last cell the table really has.
    QList<QStringList> rows;
    for (const SheetRow& row : table) {
        QStringList cells;
        for (const SheetCell& cell : row)
            cells.append(cell.text);
        rows.append(cells);
    }
    return rows;
}

RunInputs inputsWith(const DataSet* rows) {
    // Only a pointer to the data set is handed over. The caller has to keep the rows alive until
    // `layout` or `reportTable` has returned, which is why the tests hold them in a local
    // variable.
    RunInputs inputs;
    inputs.dataSets = {{QStringLiteral("rows"), rows}};
    return inputs;
}

// Customers grouped by town, with a header and a footer per town and a summary.
Template groupedTemplate() {
    // The town starts at 0 mm and the names at 10 mm, which later gives them separate columns.
    // Names, labels and sums share the left edges 10 and 100 in all bands, so titles, rows and
    // totals line up.
    Template t(PageFormat::a4());
    t.title(8).add(Item::fixed(QStringLiteral("Borçlu Listesi")).at(0, 0, 0, 8));
    t.pageHeader(6)
        .add(Item::fixed(QStringLiteral("Adı")).at(10, 0, 60, 6))
        .add(Item::fixed(QStringLiteral("Borç")).at(100, 0, 40, 6).right());
    t.groupHeader(QStringLiteral("Il"), 6).add(Item::field(QStringLiteral("Il")).at(0, 0, 60, 6));
    t.master(QStringLiteral("rows"), 6)
        .add(Item::field(QStringLiteral("Adi")).at(10, 0, 60, 6))
        .add(Item::field(QStringLiteral("Borc"))
                 .withFormat(QStringLiteral("%2.2n"))
                 .at(100, 0, 40, 6)
                 .right());
    // The group scope makes this sum start again for each town, while the sum in the summary has
    // no scope given and runs over the whole report.
    t.groupFooter(6)
        .add(Item::fixed(QStringLiteral("Toplam")).at(10, 0, 60, 6))
        .add(Item::sum(QStringLiteral("Borc"), Scope::Group)
                 .withFormat(QStringLiteral("%2.2n"))
                 .at(100, 0, 40, 6)
                 .right());
    t.summary(6)
        .add(Item::fixed(QStringLiteral("Genel Toplam")).at(10, 0, 60, 6))
        .add(Item::sum(QStringLiteral("Borc"))
                 .withFormat(QStringLiteral("%2.2n"))
                 .at(100, 0, 40, 6)
                 .right());
    t.pageFooter(6).add(Item::pageNumber().at(0, 0, 0, 6));
    return t;
}

std::unique_ptr<TableDataSet> debtors() {
    // Rows of one town stand together because a group ends as soon as the key changes. The totals
    // to expect are 100 + 50.5 = 150.5 for Ankara, 1234.5 for İzmir and 1385 overall.
    return table({QStringLiteral("Il"), QStringLiteral("Adi"), QStringLiteral("Borc")},
                 {{QStringLiteral("Ankara"), QStringLiteral("Ali"), 100.0},
                  {QStringLiteral("Ankara"), QStringLiteral("Ayşe"), 50.5},
                  {QStringLiteral("İzmir"), QStringLiteral("Şükrü"), 1234.5}});
}

PlacedItem placed(const QString& text, double left, double top, const QVariant& value = {}) {
    // Builds an item as if it had been laid out, with a fixed box of 30 by 5 mm. Without a `value`
    // the variant stays invalid, as for a text with no data behind it.
    PlacedItem item;
    item.box = QRectF(left, top, 30, 5);
    item.text = text;
    item.value = value;
    return item;
}

// A cell of the first sheet as stored: its type attribute ("s" for a text, "n" or nothing for
// a number), its stored value, and the number format of its style ("" for the default).
struct StoredCell {
    QString type;
    // For a type of "s" this is an index into the shared strings of the workbook, not the text
    // itself.
    QString value;
    QString format;
};

QStringList cellFormats(const QString& path) {
    // The result is indexed by the style number a cell carries: entry i is the format code of the
    // i-th `xf` in `cellXfs`. Id 0 is the default format and maps to an empty string.
    QMap<int, QString> codes{{0, QString()}};
    QStringList formats;
    QXmlStreamReader styles(zipEntry(path, QStringLiteral("xl/styles.xml")));
    // `xf` elements also occur under `cellStyleXfs`. Counting those too would shift the indexes
    // the cells refer to, so entries are taken only between the start and the end of `cellXfs`.
    bool inCellFormats = false;
    while (!styles.atEnd()) {
        styles.readNext();
        if (styles.isEndElement() && styles.name() == QLatin1String("cellXfs"))
            inCellFormats = false;
        if (!styles.isStartElement())
            continue;
        const auto attributes = styles.attributes();
        // The number formats come before `cellXfs` in a style sheet, so their codes are known when
        // the cell styles are read and one pass is enough. An id without a code of its own turns
        // into "builtin", which matches none of the expected formats.
        if (styles.name() == QLatin1String("numFmt"))
            codes.insert(attributes.value(QLatin1String("numFmtId")).toInt(),
                         attributes.value(QLatin1String("formatCode")).toString());
        else if (styles.name() == QLatin1String("cellXfs"))
            inCellFormats = true;
        else if (inCellFormats && styles.name() == QLatin1String("xf"))
            formats.append(codes.value(attributes.value(QLatin1String("numFmtId")).toInt(),
                                       QStringLiteral("builtin")));
    }
    return formats;
}

QMap<QString, StoredCell> storedCells(const QString& path) {
    const QStringList formats = cellFormats(path);
    QMap<QString, StoredCell> cells;
    QXmlStreamReader sheet(zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    // The value element is nested in its cell and arrives in a later step of the reader, so the
    // reference of the cell last opened has to be remembered.
    QString reference;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        const auto attributes = sheet.attributes();
        if (sheet.name() == QLatin1String("c")) {
            reference = attributes.value(QLatin1String("r")).toString();
            // The entry is made as soon as the cell element opens, even if no value follows, so
            // `contains` tells whether the sheet has the cell at all. A cell without a style
            // attribute reads as style 0.
            cells[reference] = {attributes.value(QLatin1String("t")).toString(), QString(),
                                formats.value(attributes.value(QLatin1String("s")).toInt())};
        } else if (sheet.name() == QLatin1String("v")) {
            cells[reference].value = sheet.readElementText();
        }
    }
    return cells;
}

// Three pages of one row each, numbered in their footers.
Document threePages() {
    // The height leaves room for a single row: 40 mm less two margins of 5 and a footer of 6 is 24
    // mm, and a second row of 20 would need 40.
    Template t(PageFormat::custom(100, 40).margins(5, 5, 5, 5));
    t.master(QStringLiteral("rows"), 20).add(Item::field(QStringLiteral("Adi")).at(0, 0, 0, 6));
    t.pageFooter(6).add(Item::pageNumber().at(0, 0, 0, 6));
    // Built on the first call and kept until the program ends, so each call lays out the same
    // three rows.
    static const auto rows =
        table({QStringLiteral("Adi")},
              {{QStringLiteral("Bir")}, {QStringLiteral("İki")}, {QStringLiteral("Üç")}});
    return layout(t, inputsWith(rows.get()));
}

} // namespace

class TstReportExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tableHoldsEveryPrintedLineOnce();
    void longTableIsWalkedOnceInParts();
    void tableKeepsGroupsAndSummaryInOrderAndColumns();
    void tableFollowsMasterAndDetailRows();
    void textsOnOneLineShareARowAndTheirColumns();
    void xlsxOpensBackWithTheGroupedReport();
    void xlsxKeepsNumbersAmountsAndDatesTyped();
    void docxOpensBackAsATable();
    void exportsToUnwritablePathsFail();
    void extensionIsAddedWhenMissing_data();
    void extensionIsAddedWhenMissing();
    void pagesSaveAsPngAndJpeg();
    void everyPageIsWrittenAsANumberedImage();
    void printingGoesThroughThePagePainter();
    void printingHonoursRangeAndCopies_data();
    void printingHonoursRangeAndCopies();
    void widePagesPrintOnTurnedPaper();
};

void TstReportExport::tableHoldsEveryPrintedLineOnce() {
    const auto data = listRows(40);
    const RunInputs inputs = inputsWith(data.get());
    // Guards the point of the test: on a single page the column titles would appear once anyway,
    // and the count below would prove nothing about repeated headers.
    QVERIFY(layout(listTemplate(), inputs).pages.size() > 1); // the rows span pages

    const QList<QStringList> rows = textsOf(reportTable(listTemplate(), inputs));
    // 1 title + 1 line of column titles + 40 rows = 42. A header repeated per page or a page
    // footer taken along would raise the number.
    QCOMPARE(rows.size(), 42); // the title, the column titles once, 40 rows, no page footer
    QCOMPARE(rows[0], QStringList{QStringLiteral("Müşteri Listesi")});
    // The template adds "Bakiye" first, yet it comes last here: cells are ordered by their left
    // edge, 0, 20 and 120, not by the order in which they were added.
    QCOMPARE(rows[1], (QStringList{QStringLiteral("Sıra"), QStringLiteral("Adı"),
                                   QStringLiteral("Bakiye")}));
    QCOMPARE(rows[2], (QStringList{QStringLiteral("1"), turkishName, QStringLiteral("1.234,50")}));
    // Row number n stands at index n + 1, after the title and the column titles, so the last of 40
    // rows is at index 41.
    QCOMPARE(rows[41], (QStringList{QStringLiteral("40"), QStringLiteral("Müşteri 40"),
                                    QStringLiteral("40,00")}));
}

namespace {

// Rows read through to another data set, counting every time a row before the one read last but
// one is asked for: a query read as it goes would be read again from its start.
class ForwardOnly final : public DataSet {
public:
    explicit ForwardOnly(const DataSet& rows) : rows_(rows) {}
    int rowCount() const override { return rows_.rowCount(); }
    QVariant value(int row, const QString& field) const override {
        if (row < furthest_ - 1)
            ++rewinds;
        furthest_ = std::max(furthest_, row);
        return rows_.value(row, field);
    }
    mutable int rewinds = 0;

private:
    const DataSet& rows_;
    mutable int furthest_ = 0;
};

// Takes the rows as an export does, noting when the columns were told.
class CollectedTable final : public TableSink {
public:
    void start(int count) override {
        columns = count;
        rowsBeforeStart = static_cast<int>(rows.size());
    }
    void row(const SheetRow& cells) override { rows.append(cells); }
    int columns = -1;
    int rowsBeforeStart = -1;
    ReportTable rows;
};

} // namespace

// A table of thousands of lines is laid out once and handed on in parts, with the same rows,
// columns, values and type as one page holding all of them.
void TstReportExport::longTableIsWalkedOnceInParts() {
    const auto data = listRows(5000);
    const ForwardOnly rows(*data);
    const RunInputs inputs = inputsWith(&rows);
    CollectedTable streamed;
    writeReportTable(listTemplate(), inputs, streamed);
    QCOMPARE(rows.rewinds, 0);
    QCOMPARE(streamed.rowsBeforeStart, 0);
    QCOMPARE(streamed.columns, 3);

    Template endless = listTemplate();
    endless.page().height = 1e9;
    endless.pageFooter(0) = Band();
    const ReportTable whole = tableOfPage(layout(endless, inputsWith(data.get())).pages.at(0));
    QCOMPARE(streamed.rows.size(), qsizetype(5002));
    QCOMPARE(streamed.rows.size(), whole.size());
    for (qsizetype row = 0; row < whole.size(); ++row) {
        QCOMPARE(streamed.rows[row].size(), whole[row].size());
        for (qsizetype column = 0; column < whole[row].size(); ++column) {
            const SheetCell& a = streamed.rows[row][column];
            const SheetCell& b = whole[row][column];
            QVERIFY2(a.text == b.text && a.value == b.value && a.bold == b.bold,
                     qPrintable(QStringLiteral("row %1, column %2").arg(row).arg(column)));
        }
    }
}

void TstReportExport::tableKeepsGroupsAndSummaryInOrderAndColumns() {
    const auto data = debtors();
    const QList<QStringList> rows = textsOf(reportTable(groupedTemplate(), inputsWith(data.get())));
    // The group name starts left of the names, but no row holds both: it shares their column
    // rather than leave one empty beside every name.
    const QList<QStringList> expected{
        {QStringLiteral("Borçlu Listesi")},
        {QStringLiteral("Adı"), QStringLiteral("Borç")},
        {QStringLiteral("Ankara")},
        {QStringLiteral("Ali"), QStringLiteral("100,00")},
        {QStringLiteral("Ayşe"), QStringLiteral("50,50")},
        {QStringLiteral("Toplam"), QStringLiteral("150,50")},
        {QStringLiteral("İzmir")},
        {QStringLiteral("Şükrü"), QStringLiteral("1.234,50")},
        {QStringLiteral("Toplam"), QStringLiteral("1.234,50")},
        {QStringLiteral("Genel Toplam"), QStringLiteral("1.385,00")},
    };
    QCOMPARE(rows, expected);
}

void TstReportExport::tableFollowsMasterAndDetailRows() {
    Template t;
    t.master(QStringLiteral("sales"), 5).add(Item::field(QStringLiteral("Kimlik")).at(0, 0, 20));
    t.detail(QStringLiteral("lines"), 5)
        .add(Item::field(QStringLiteral("Mal")).at(10, 0, 40))
        .add(Item::field(QStringLiteral("Mal")).at(60, 0, 40).withPrefix(QStringLiteral("x ")));
    t.linkDetail(QStringLiteral("satis"), QStringLiteral("Kimlik"));
    const auto sales = table({QStringLiteral("Kimlik")}, {{1}, {2}});
    const auto lines = table({QStringLiteral("satis"), QStringLiteral("Mal")},
                             {{2, QStringLiteral("Şeker")}, {1, QStringLiteral("Çay")}});
    RunInputs inputs;
    inputs.dataSets = {{QStringLiteral("sales"), sales.get()},
                       {QStringLiteral("lines"), lines.get()}};

    const QList<QStringList> expected{{QStringLiteral("1")},
                                      {QStringLiteral("Çay"), QStringLiteral("x Çay")},
                                      {QStringLiteral("2")},
                                      {QStringLiteral("Şeker"), QStringLiteral("x Şeker")}};
    QCOMPARE(textsOf(reportTable(t, inputs)), expected);
}

void TstReportExport::textsOnOneLineShareARowAndTheirColumns() {
    Page page;
    // Given out of order; a text 0.4 mm lower is on the same line, one 0.5 mm further right
    // starts the same column, and two texts at one place are read as one.
    page.items = {placed(QStringLiteral("b2"), 40.5, 10.4, 7),
                  placed(QStringLiteral("a1"), 0, 0),
                  placed(QStringLiteral("b1"), 40, 0),
                  placed(QStringLiteral("a2"), 0, 10),
                  placed(QStringLiteral("c2"), 80, 10),
                  placed(QStringLiteral("ek"), 80, 10.2, 3),
                  placed(QString(), 120, 20)};
    // `tableOfPage` works on finished positions alone, with no template or data, which lets the
    // test set the distances itself.
    const ReportTable table = tableOfPage(page);
    // With tops of 10, 10.2 and 10.4 mm the second line is still one row, and the left edges 40
    // and 40.5 are one column. The empty text at 20 mm down makes neither a third row nor a fourth
    // column.
    QCOMPARE(textsOf(table), (QList<QStringList>{{QStringLiteral("a1"), QStringLiteral("b1")},
                                                 {QStringLiteral("a2"), QStringLiteral("b2"),
                                                  QStringLiteral("c2 ek")}}));
    // The value travels with its text: "b2" was placed with 7 and is the second cell of the second
    // row.
    QCOMPARE(table[1][1].value, QVariant(7));
    QVERIFY(!table[1][2].value.isValid()); // a joined text is no one value
}

void TstReportExport::xlsxOpensBackWithTheGroupedReport() {
    const auto data = debtors();
    const ReportTable rows = reportTable(groupedTemplate(), inputsWith(data.get()));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Rapor.xlsx"));
    writeSpreadsheet(path, rows);

    const QList<QStringList> sheet = sheetCells(path);
    QCOMPARE(sheet.size(), rows.size());
    QCOMPARE(sheet[0], QStringList{QStringLiteral("Borçlu Listesi")});
    QCOMPARE(sheet[2], QStringList{QStringLiteral("Ankara")}); // a group header row
    QCOMPARE(sheet[6], QStringList{QStringLiteral("İzmir")});
    // The amount is a number cell, shown by its number format, not the printed text.
    QCOMPARE(sheet[7], (QStringList{QStringLiteral("Şükrü"), QStringLiteral("1234.5")}));
}

void TstReportExport::xlsxKeepsNumbersAmountsAndDatesTyped() {
    Page page;
    // Items 40 mm apart become the columns A to H, and the one 10 mm lower becomes A2. `Money` is
    // built from ten-thousandths, so 12345600 is 1234.56 and -500 is -0.05.
    page.items = {
        placed(QStringLiteral("Ali"), 0, 0, QStringLiteral("Ali")),
        placed(QStringLiteral("1.234,56 ₺"), 40, 0,
               QVariant::fromValue(Money::fromTenThousandths(12345600))),
        placed(QStringLiteral("-0,05"), 80, 0,
               QVariant::fromValue(Money::fromTenThousandths(-500))),
        placed(QStringLiteral("2,50"), 120, 0, 2.5),
        placed(QStringLiteral("3"), 160, 0, 3.0),
        placed(QStringLiteral("12"), 200, 0, 12),
        placed(QStringLiteral("31.01.2024"), 240, 0, QDate(2024, 1, 31)),
        placed(QString(), 280, 0, QVariant::fromValue(Money())), // shown empty, left empty
        placed(QStringLiteral("Toplam"), 0, 10),                 // a fixed text has no value
    };
    // Bold must not bring a number format with it: A1 is expected to keep the default one.
    page.items[0].bold = true;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Rapor.xlsx"));
    writeSpreadsheet(path, tableOfPage(page));

    const QMap<QString, StoredCell> cells = storedCells(path);
    // The macros return from the lambda only, so after a failed cell the remaining cells are still
    // checked.
    const auto check = [&](const char* reference, const QString& type, const QString& value,
                           const QString& format) {
        const StoredCell cell = cells.value(QLatin1String(reference));
        // A missing cell would otherwise show up as an empty `StoredCell`, which looks like a
        // wrong type or value. The reference is passed as the message, so the failure names the
        // cell.
        QVERIFY2(cells.contains(QLatin1String(reference)), reference);
        QCOMPARE(cell.type, type);
        QCOMPARE(cell.value, value);
        QCOMPARE(cell.format, format);
    };
    // The value is the position in the shared strings: "Ali" is the first text of the sheet and
    // gets 0.
    check("A1", QStringLiteral("s"), QStringLiteral("0"), QString());
    // The symbol ₺ and the Turkish separators exist only in the printed text. The stored number is
    // plain, with a dot, and the format code brings back the grouping and two decimals.
    check("B1", QString(), QStringLiteral("1234.56"), QStringLiteral("#,##0.00"));
    check("C1", QString(), QStringLiteral("-0.05"), QStringLiteral("#,##0.00"));
    check("D1", QString(), QStringLiteral("2.5"), QStringLiteral("#,##0.00"));
    // The double 3.0, printed as "3", keeps the default format, unlike 2.5, which was printed as
    // "2,50" and gets two decimals.
    check("E1", QString(), QStringLiteral("3"), QString());
    check("F1", QString(), QStringLiteral("12"), QString());
    // Spreadsheets store a date as a count of days: 1 January 2024 is day 45292, and 30 days later
    // gives 45322.
    check("G1", QString(), QStringLiteral("45322"), QStringLiteral("dd.mm.yyyy"));
    // The item has a valid `Money` of zero but no text. Writing the zero would show an amount
    // where the printed report shows none, so no cell may exist.
    QVERIFY(!cells.contains(QStringLiteral("H1")));
    // Without a value the printed text is stored, here as the second shared string, index 1.
    check("A2", QStringLiteral("s"), QStringLiteral("1"), QString());
    QCOMPARE(sheetCells(path)[0][0], QStringLiteral("Ali"));
}

void TstReportExport::docxOpensBackAsATable() {
    // The second row holds characters that XML reserves, which the writer must escape, and the
    // third has one cell fewer than the others.
    const ReportTable rows{textRow({QStringLiteral("Adı"), QStringLiteral("Not")}, true),
                           textRow({turkishName, QStringLiteral("<a & b>")}),
                           textRow({QStringLiteral("İkinci")})};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Rapor.docx"));
    QVERIFY(writeDocx(rows, path));

    // A reader finds its way through the package by these two parts: one names the content type of
    // the main document, the other points to where it is stored.
    QVERIFY(zipEntry(path, QStringLiteral("[Content_Types].xml"))
                .contains("wordprocessingml.document.main+xml"));
    QVERIFY(zipEntry(path, QStringLiteral("_rels/.rels")).contains("Target=\"word/document.xml\""));
    // The XML reader decodes entities, so escaped markup characters come back as the plain text
    // that went in.
    const QList<QStringList> table = rowsOf(zipEntry(path, QStringLiteral("word/document.xml")),
                                            QStringLiteral("w:tr"), QStringLiteral("w:t"));
    // The short last row comes back with an empty second cell, so each table row has as many cells
    // as the widest one.
    const QList<QStringList> expected{{QStringLiteral("Adı"), QStringLiteral("Not")},
                                      {turkishName, QStringLiteral("<a & b>")},
                                      {QStringLiteral("İkinci"), QString()}};
    QCOMPARE(table, expected);
}

void TstReportExport::exportsToUnwritablePathsFail() {
    // The two writers report failure in different ways: `writeSpreadsheet` throws a
    // `std::runtime_error` whose message holds the path, while `writeDocx` returns false. Callers
    // must handle each accordingly.
    const ReportTable rows{textRow({QStringLiteral("Ali")})};
    try {
        writeSpreadsheet(QStringLiteral("/nonexistent-folder/Rapor.xlsx"), rows);
        // Reached only if nothing was thrown; without it a write that silently did nothing would
        // pass.
        QFAIL("no error for an unwritable file");
    } catch (const std::runtime_error& error) {
        QVERIFY2(QString::fromUtf8(error.what())
                     .startsWith(QStringLiteral("Excel dosyası yazılamadı: /nonexistent-folder/")),
                 error.what());
    }
    QVERIFY(!writeDocx(rows, QStringLiteral("/nonexistent-folder/Rapor.docx")));
}

void TstReportExport::extensionIsAddedWhenMissing_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "/tmp/musteri"
                                  << "pdf"
                                  << "/tmp/musteri.pdf";
    QTest::newRow("already there") << "/tmp/musteri.pdf"
                                   << "pdf"
                                   << "/tmp/musteri.pdf";
    // The ending is compared without regard to case and the name is left as typed, not turned into
    // "MUSTERI.PDF.pdf".
    QTest::newRow("in capitals") << "/tmp/MUSTERI.PDF"
                                 << "pdf"
                                 << "/tmp/MUSTERI.PDF";
    // What follows the last dot counts as an extension only if it is the wanted one or an accepted
    // alternative, so ".2024" stays part of the name and ".xlsx" is added.
    QTest::newRow("a dot in the name") << "/tmp/rapor.2024"
                                       << "xlsx"
                                       << "/tmp/rapor.2024.xlsx";
    QTest::newRow("a dotted folder") << "/tmp/a.b/rapor"
                                     << "docx"
                                     << "/tmp/a.b/rapor.docx";
    // A known image ending wins over the one asked for: the name stays ".png" though "jpg" was
    // wanted.
    QTest::newRow("another image type") << "/tmp/sayfa.png"
                                        << "jpg"
                                        << "/tmp/sayfa.png";
    QTest::newRow("jpeg spelt out") << "/tmp/sayfa.jpeg"
                                    << "jpg"
                                    << "/tmp/sayfa.jpeg";
    QTest::newRow("image without one") << "/tmp/sayfa"
                                       << "jpg"
                                       << "/tmp/sayfa.jpg";
}

void TstReportExport::extensionIsAddedWhenMissing() {
    QFETCH(QString, chosen);
    QFETCH(QString, extension);
    QFETCH(QString, written);
    // Further endings that are accepted as they stand. They are passed for images only; for pdf,
    // xlsx and docx the list is empty.
    const QStringList images{QStringLiteral("jpeg"), QStringLiteral("png")};
    QCOMPARE(withExtension(chosen, extension,
                           extension == QLatin1String("jpg") ? images : QStringList()),
             written);
}

void TstReportExport::pagesSaveAsPngAndJpeg() {
    // Three rows fit on one page, so index 0 is the only valid page and index 1 below lies just
    // past the end.
    const auto data = listRows(3);
    const Document doc = layout(listTemplate(), inputsWith(data.get()));
    QTemporaryDir dir;
    for (const QString& name : {QStringLiteral("sayfa.png"), QStringLiteral("sayfa.jpg")}) {
        const QString path = dir.filePath(name);
        QVERIFY(writePageImage(doc, 0, path, 100));
        QImageReader reader(path);
        QCOMPARE(reader.format(),
                 name.endsWith(QLatin1String("png")) ? QByteArray("png") : QByteArray("jpeg"));
        // A5 landscape is 210 by 148 mm. At 100 dots per inch that is 210 / 25.4 * 100 = 826.8 and
        // 148 / 25.4 * 100 = 582.7, rounded to 827 and 583.
        QCOMPARE(reader.size(), QSize(827, 583));
    }
    // A page that does not exist is refused with false.
    QVERIFY(!writePageImage(doc, 1, dir.filePath(QStringLiteral("yok.png"))));
}

void TstReportExport::everyPageIsWrittenAsANumberedImage() {
    const Document doc = threePages();
    QCOMPARE(doc.pages.size(), size_t(3));
    QTemporaryDir dir;
    const QStringList written = writePageImages(doc, dir.filePath(QStringLiteral("rapor.jpg")), 50);
    // The number goes before the extension and starts at 1, and the paths are returned in page
    // order.
    QCOMPARE(written, (QStringList{dir.filePath(QStringLiteral("rapor_1.jpg")),
                                   dir.filePath(QStringLiteral("rapor_2.jpg")),
                                   dir.filePath(QStringLiteral("rapor_3.jpg"))}));
    for (const QString& file : written)
        QCOMPARE(QImageReader(file).format(), QByteArray("jpeg"));
    // Each page is its own picture: the second differs from the first.
    QVERIFY(QImage(written[0]) != QImage(written[1]));

    // Works on a copy, since `doc` is needed with its three pages for the last check.
    Document onePage = doc;
    onePage.pages.resize(1);
    const QString single = dir.filePath(QStringLiteral("tek.png"));
    // A single page keeps the chosen name without a number.
    QCOMPARE(writePageImages(onePage, single, 50), QStringList{single});

    // Failure shows as an empty list, so callers must look at the result to know whether anything
    // was written.
    QVERIFY(writePageImages(doc, QStringLiteral("/nonexistent-folder/rapor.jpg")).isEmpty());
}

void TstReportExport::printingGoesThroughThePagePainter() {
    const auto data = listRows(40);
    const Document doc = layout(listTemplate(), inputsWith(data.get()));
    QTemporaryDir dir;
    // Printing into a PDF takes the same way through `QPrinter` as paper does, but needs no device
    // and leaves text that can be read back.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("yazici.pdf")));
    // The paper must be set before painting starts; `QPrinter` would apply a later change only
    // from the next page on.
    usePaperOf(doc, printer);
    QVERIFY(printDocument(doc, printer));

    // Form feeds separate the pages in the extracted text. Empty parts are dropped so that a feed
    // after the last page does not count as one more; each real page has at least its footer.
    const QStringList pages =
        pdfText(printer.outputFileName()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), static_cast<qsizetype>(doc.pages.size()));
    QVERIFY2(pages[0].contains(turkishName), qPrintable(pages[0]));
    QVERIFY(pages[0].contains(QStringLiteral("Sayfa 1")));
    QVERIFY(pages.last().contains(QStringLiteral("Müşteri 40")));
}

void TstReportExport::printingHonoursRangeAndCopies_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<QList<int>>("printed");
    // A `from` of 0 means that no range is set on the printer and all pages are printed.
    QTest::newRow("every page once") << 0 << 0 << 1 << true << QList<int>{1, 2, 3};
    QTest::newRow("pages 2 to 3") << 2 << 3 << 1 << true << QList<int>{2, 3};
    QTest::newRow("one page") << 2 << 2 << 1 << true << QList<int>{2};
    // The end of the range is cut to the pages there are: 3 to 9 of three pages prints page 3.
    QTest::newRow("range past the end") << 3 << 9 << 1 << true << QList<int>{3};
    // Collated copies repeat the whole range, 2 3 2 3, while uncollated ones repeat each page
    // before the next, as in 1 1 2 2 below.
    QTest::newRow("two copies collated") << 2 << 3 << 2 << true << QList<int>{2, 3, 2, 3};
    QTest::newRow("two copies uncollated") << 1 << 2 << 2 << false << QList<int>{1, 1, 2, 2};
    QTest::newRow("all pages twice") << 0 << 0 << 2 << true << QList<int>{1, 2, 3, 1, 2, 3};
}

void TstReportExport::printingHonoursRangeAndCopies() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(QList<int>, printed);
    const Document doc = threePages();
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("yazici.pdf")));
    usePaperOf(doc, printer);
    // The range mode has to be switched on along with the numbers, since a `QPrinter` starts out
    // printing all pages.
    if (from > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
    }
    printer.setCopyCount(copies);
    printer.setCollateCopies(collate);
    QVERIFY(printDocument(doc, printer));

    // Recovers the printed order from the footers: the text after "Sayfa " is trimmed and read as
    // a number. A page without a footer would give 0, which no expected list contains.
    QList<int> pages;
    for (const QString& text :
         pdfText(printer.outputFileName()).split(QLatin1Char('\f'), Qt::SkipEmptyParts))
        pages.append(text.section(QStringLiteral("Sayfa "), 1).trimmed().toInt());
    QCOMPARE(pages, printed);
}

void TstReportExport::widePagesPrintOnTurnedPaper() {
    // Has a size but no pages, because choosing the paper depends only on width and height.
    Document wide;
    wide.width = 297;
    wide.height = 210;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    usePaperOf(wide, printer);
    // 297 by 210 mm must be recognised as A4 turned sideways, not set up as a custom size, so that
    // a printer can match it to the A4 paper it has.
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
    // The full rectangle includes the margins and follows the orientation, so its width is the
    // long side here. Half a millimetre of difference is allowed.
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    QVERIFY2(qAbs(paper.width() - 297) < 0.5 && qAbs(paper.height() - 210) < 0.5,
             qPrintable(QStringLiteral("%1 x %2").arg(paper.width()).arg(paper.height())));
}

TELLAVO_TEST_CLASS(TstReportExport)
#include "tst_export.moc"
