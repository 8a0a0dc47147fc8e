// Laying out and writing a customer list to PDF through the report engine, next to a plain
// QPdfWriter loop that draws the same texts at the same positions, in the same run: 10,000
// rows through the laid-out document the preview uses, and 1,000,000 rows written page by
// page, with the peak memory of that run.
#include "benchdata.h"

#include "platform/memory.h"
#include "platform/report/dataset.h"
#include "platform/report/document.h"
#include "platform/report/render.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Times the engine and a plain QPdfWriter loop on one customer list and prints both figures with
// their ratio. fieldText computes a cell from its row and column, so the in-memory table, the
// generated rows and plainPdf show equal texts without sharing storage. listTemplate and plainPdf
// both read their positions from the columns table. main first takes medians over a small list
// laid out as a document, then runs the large list once through the writePdf call that takes the
// template, resetting the memory peak between its two halves.
const QStringList names = {QStringLiteral("ALİ"), QStringLiteral("AYŞE"), QStringLiteral("ÖMER"),
                           QStringLiteral("ŞULE"), QStringLiteral("ÇAĞLA")};

// The fields of row `row` (0-based), the same in both data sets and in the plain loop.
QString fieldText(int row, int column) {
    // Numbers start at 1, so row 0 gives AYŞE (names[1]), 5320000001 and house number 1. The phone
    // is padded to seven digits after 532, and house numbers repeat every 300 rows.
    const int number = row + 1;
    switch (column) {
    case 0:
        return QString::number(number);
    case 1:
        return names[number % names.size()];
    case 2:
        return QStringLiteral("YILMAZ");
    case 3:
        return QStringLiteral("532%1").arg(number, 7, 10, QLatin1Char('0'));
    default:
        return QStringLiteral("ATATÜRK CAD. NO:%1 ŞİŞLİ").arg(number % 300);
    }
}

// The position in this list is the column number fieldText switches on, so the two must change
// together.
const QStringList fields = {QStringLiteral("Sirano"), QStringLiteral("Adi"),
                            QStringLiteral("Soyadi"), QStringLiteral("Cep"),
                            QStringLiteral("Adres")};

// Holds all rows in memory, which suits the 10,000-row run. The number goes in as an integer, as
// GeneratedRows also returns it.
report::TableDataSet tableOf(int rows) {
    report::TableDataSet data(fields);
    for (int i = 0; i < rows; ++i)
        data.appendRow({i + 1, fieldText(i, 1), fieldText(i, 2), fieldText(i, 3), fieldText(i, 4)});
    return data;
}

// Rows made when read, as a query cursor hands them out: a million rows of data in memory
// would weigh more than the report itself.
class GeneratedRows final : public report::DataSet {
public:
    explicit GeneratedRows(int rows) : rows_(rows) {}
    int rowCount() const override { return rows_; }
    // A field name that is not in the list has index -1 and gives an invalid QVariant.
    QVariant value(int row, const QString& field) const override {
        const qsizetype column = fields.indexOf(field);
        if (column == 0)
            return row + 1;
        return column < 0 ? QVariant() : QVariant(fieldText(row, int(column)));
    }

private:
    int rows_;
};

struct Column {
    const char* title;
    double x, w;
};
// Millimetres from the left margin. Entry 0 is the row number, and entry c takes fields[c - 1].
// The last column ends at 129 + 61 = 190, the A4 width less two 10 mm margins.
const Column columns[] = {{"Sıra", 0, 12},    {"Kodu", 13, 15}, {"Adı", 29, 35},
                          {"Soyadı", 65, 35}, {"Cep", 101, 27}, {"Adres", 129, 61}};

// The band name "liste" must equal the key under which main puts the data set into the inputs.
report::Template listTemplate() {
    using report::Item;
    report::Template t(report::PageFormat::a4());
    report::Band& header = t.pageHeader(8);
    report::Band& band = t.master(QStringLiteral("liste"), 6);
    for (int c = 0; c < 6; ++c) {
        header.add(Item::fixed(QString::fromUtf8(columns[c].title))
                       .at(columns[c].x, 1.5, columns[c].w, 5)
                       .makeBold());
        band.add((c == 0 ? Item::rowNumber() : Item::field(fields[c - 1]))
                     .at(columns[c].x, 0.5, columns[c].w, 5));
    }
    t.pageFooter(8).add(Item::pageNumber().at(100, 2, 0, 5).right());
    return t;
}

// The same texts at the same places, drawn with nothing but QPdfWriter and QPainter: a page
// header of 8 mm, rows of 6 mm, the page number in an 8 mm footer, 10 mm margins.
void plainPdf(int rows, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QSizeF(210, 297), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Declared after the writer, so it is destroyed first and ends the painting while the writer
    // still exists. The file is therefore finished inside the timed call.
    QPainter painter(&writer);
    const double dotsPerMm = 1200 / 25.4;
    const QFont normal = report::reportFont(false, 9);
    const QFont bold = report::reportFont(true, 9);
    const auto draw = [&](double x, double y, double w, const QString& text, int align) {
        painter.drawText(QRectF(x * dotsPerMm, y * dotsPerMm, w * dotsPerMm, 5 * dotsPerMm),
                         align | Qt::AlignVCenter, text);
    };
    // 261 mm remain for rows, and 261 / 6 = 43.5 is cut to 43, so 10,000 rows take 233 pages.
    const int rowsPerPage = int((297 - 20 - 8 - 8) / 6);
    for (int first = 0, page = 1; first < rows; first += rowsPerPage, ++page) {
        // The writer starts with a page already open; a call for page 1 would leave a blank sheet
        // in front.
        if (page > 1)
            writer.newPage();
        painter.setFont(bold);
        for (const Column& c : columns)
            draw(10 + c.x, 11.5, c.w, QString::fromUtf8(c.title), Qt::AlignLeft);
        painter.setFont(normal);
        for (int row = first; row < std::min(rows, first + rowsPerPage); ++row) {
            // 10 mm margin, 8 mm header and 0.5 mm inside the row make 18.5; the 43rd row of a
            // page is drawn at 270.5.
            const double y = 18.5 + 6 * (row - first);
            draw(10 + columns[0].x, y, columns[0].w, QString::number(row + 1), Qt::AlignLeft);
            for (int c = 1; c < 6; ++c)
                draw(10 + columns[c].x, y, columns[c].w, fieldText(row, c - 1), Qt::AlignLeft);
        }
        draw(110, 281, 90, QStringLiteral("Sayfa %1").arg(page), Qt::AlignRight);
    }
}

template <typename F> double secondsOf(F&& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

// Sorts the times and takes the middle one, times[2] of five, so a single slow run does not move
// the figure. It needs at least one run.
template <typename F> double medianSeconds(int runs, F&& work) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run)
        times.push_back(secondsOf(work));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Writing 5 to clear_refs sets the high-water mark back to the current resident size, so memory
// still held, such as the small table, stays in the next reading.
void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void printFigures(const char* what, double plain, double engine, double goal) {
    std::printf("%s\n", what);
    std::printf("  plain QPdfWriter loop : %.3f s\n", plain);
    std::printf("  engine layout + PDF   : %.3f s\n", engine);
    std::printf("  ratio                 : %.2f (goal: at most %.2f)\n",
                benchdata::checked(engine / plain, goal), goal);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    keepLargeBlocksForReuse();
    const report::Template list = listTemplate();
    QTemporaryDir dir;
    const QString enginePath = dir.filePath(QStringLiteral("motor.pdf"));
    const QString plainPath = dir.filePath(QStringLiteral("duz.pdf"));

    const report::TableDataSet small = tableOf(10000);
    report::RunInputs inputs;
    inputs.dataSets = {{QStringLiteral("liste"), &small}};
    const double smallPlain = medianSeconds(5, [&] { plainPdf(10000, plainPath); });
    const double smallEngine = medianSeconds(5, [&] {
        const report::Document document = report::layout(list, inputs);
        report::writePdf(document, enginePath);
    });
    printFigures("10,000-row list to PDF through the document (median of 5)", smallPlain,
                 smallEngine, 1.5);

    const int largeRows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const GeneratedRows large(largeRows);
    inputs.dataSets = {{QStringLiteral("liste"), &large}};
    const double largePlain = secondsOf([&] { plainPdf(largeRows, plainPath); });
    const double plainPeak = benchdata::peakMegabytes();
    resetPeak();
    const double largeEngine = secondsOf([&] { report::writePdf(list, inputs, enginePath); });
    const double enginePeak = benchdata::peakMegabytes();
    std::printf("\n");
    printFigures(
        qPrintable(QStringLiteral("%L1-row list to PDF page by page (one run)").arg(largeRows)),
        largePlain, largeEngine, 2.0);
    std::printf("  PDF size              : %.1f MB\n", QFile(enginePath).size() / 1048576.0);
    std::printf("  peak memory, plain    : %.0f MB\n", plainPeak);
    std::printf("  peak memory, engine   : %.0f MB (goal: at most 500)\n",
                benchdata::checked(enginePeak, 500));
    return benchdata::exitStatus();
}
