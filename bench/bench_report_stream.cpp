// A date-range report over every line of the book (1,000,000 lines) through the program's own
// path: the report holder opens the preview, the preview shows its pages as they are laid out,
// "PDF" writes the whole report, "Excel" and "Word" export it, and the preview is closed. Next to
// it, in the same run, a plain QPdfWriter loop reads the same rows from SQLite and draws the same
// texts. Prints the time to the first page shown, the whole run to the PDF against the plain loop,
// its peak resident memory, the exports' times and peak, and the resident memory after the preview
// has closed against before it opened.
//
//   bench_report_stream [database file]   (default: ledger-bench-2.db in the current folder)
#include "benchdata.h"

#include "common/numberformat.h"
#include "common/prompts.h"
#include "data/clock.h"
#include "data/database.h"
#include "data/dates.h"
#include "platform/memory.h"
#include "platform/report/document.h"
#include "platform/report/preview.h"
#include "reports/frmmusteri_listesi.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <sqlite3.h>

namespace {

const QDate today(2026, 12, 15);

// Answers the file chooser with the benchmark's file; nothing else is asked on this path.
class BenchPrompts final : public Prompts {
public:
    explicit BenchPrompts(QString path) : path_(std::move(path)) {}
    Button message(const QString& text, const QString&, Icon, Buttons) override {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        return Cancel;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return path_; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    bool choosePrintSettings(QPrinter&, int, int) override { return false; }
    bool choosePageSetup(QPrinter&) override { return false; }

private:
    QString path_;
};

double megabytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toDouble() /
                   1024;
    return -1;
}

void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

const char* const linesSql =
    "SELECT tblmusteri.Adi, tblmusteri.Soyadi, tblislem.Yapilan, tblislem.Fiyat, "
    "tblislem.Adet, tblislem.Birim, tblislem.Tarih, tblislem.Saat, tblislem.Borc, "
    "tblislem.Tahsilat, tblislem.Aciklama FROM tblislem INNER JOIN tblmusteri "
    "ON tblmusteri.Sirano = tblislem.Islemid ORDER BY tblislem.Tarih, tblislem.Saat, "
    "tblislem.Sirano";

// The report's columns as its template places them (A4 turned, 10 mm margins).
struct Column {
    double x, w;
    bool right;
};
const Column columns[] = {{0, 12, false},   {13, 27, false}, {41, 27, false},  {69, 62, false},
                          {132, 22, true},  {155, 16, true}, {173, 14, false}, {188, 20, false},
                          {209, 15, false}, {225, 25, true}, {251, 26, true}};

// The rows drawn with nothing but SQLite, QPdfWriter and QPainter: the row number and the
// eleven formatted cells of each line (Aciklama is read but not printed, as in the report),
// 29 rows to a page as the report has, the column titles on every page, the page number at
// the foot. Answers the pages.
int plainPdf(sqlite3* db, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QSizeF(210, 297), QPageSize::Millimeter));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    const double dotsPerMm = 1200 / 25.4;
    const QFont normal = report::reportFont(false, 9);
    const QFont bold = report::reportFont(true, 9);
    const auto draw = [&](const Column& c, double y, const QString& text) {
        painter.drawText(
            QRectF((10 + c.x) * dotsPerMm, y * dotsPerMm, c.w * dotsPerMm, 5 * dotsPerMm),
            (c.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
    };
    sqlite3_stmt* stmt = nullptr;
    benchdata::check(sqlite3_prepare_v2(db, linesSql, -1, &stmt, nullptr), db);
    constexpr int rowsPerPage = 29;
    int page = 0, row = 0;
    const auto footer = [&] { draw({100, 177, true}, 195, QStringLiteral("Sayfa %1").arg(page)); };
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        if (row % rowsPerPage == 0) {
            if (page > 0) {
                footer();
                writer.newPage();
            }
            ++page;
            painter.setFont(bold);
            for (const Column& c : columns)
                draw(c, 30, QStringLiteral("Başlık"));
            painter.setFont(normal);
        }
        const double y = 36 + 5 * (row % rowsPerPage);
        ++row;
        draw(columns[0], y, QString::number(row));
        for (int c = 0; c < 10; ++c) {
            QString text;
            if (sqlite3_column_type(stmt, c) != SQLITE_NULL) {
                if (c == 3 || c == 8 || c == 9)
                    text = Money::fromTenThousandths(sqlite3_column_int64(stmt, c)).toText(2);
                else if (c == 4)
                    text = quantityText(sqlite3_column_double(stmt, c));
                else if (c == 6)
                    text = dates::toShortText(dates::fromStored(QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)))));
                else
                    text = QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
            }
            draw(columns[c + 1], y, text);
        }
        (void)sqlite3_column_text(stmt, 10);
    }
    sqlite3_finalize(stmt);
    footer();
    return page;
}

struct RealPath {
    double firstPage = -1; // seconds from the start to the first page on screen
    double laidOut = -1;   // to the page count known
    double total = -1;     // to the PDF written
    int pages = 0;
    bool written = false;
    double peak = -1; // MB, to the PDF written
    // "Excel" and "Word" afterwards, each with its time and the peak memory of both.
    double sheet = -1, document = -1, exportPeak = -1;
    bool exported = false;
};

// Runs a preview command; answers its seconds.
double timedCommand(QWidget* preview, const char* command) {
    QElapsedTimer timer;
    timer.start();
    preview->findChild<QAction*>(QLatin1String(command))->trigger();
    return timer.nsecsElapsed() / 1e9;
}

// Opens the report through the holder and drives its preview as a user would: once the last
// page has come, "PDF", "Excel" and "Word", then "Kapat".
RealPath realPath(frmmusteri_listesi& holder, const QString& pdf) {
    RealPath run;
    QElapsedTimer clock;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<report::PreviewWindow*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        if (run.firstPage < 0 && preview->pageCount() > 0)
            run.firstPage = clock.nsecsElapsed() / 1e9;
        if (preview->layingOut() || !preview->isVisible())
            return;
        watcher.stop();
        run.laidOut = clock.nsecsElapsed() / 1e9;
        run.pages = preview->pageCount();
        preview->findChild<QAction*>(QStringLiteral("exportPdf"))->trigger();
        run.total = clock.nsecsElapsed() / 1e9;
        run.written = QFile::exists(pdf);
        run.peak = megabytes("VmHWM:");
        resetPeak();
        run.sheet = timedCommand(preview, "exportXlsx");
        run.document = timedCommand(preview, "exportDocx");
        run.exportPeak = megabytes("VmHWM:");
        run.exported = QFile::exists(pdf + QStringLiteral(".xlsx")) &&
                       QFile::exists(pdf + QStringLiteral(".docx"));
        preview->findChild<QAction*>(QStringLiteral("closePreview"))->trigger();
    });
    TransactionFilter filter;
    filter.range = {QDate(2000, 1, 1), today};
    watcher.start();
    clock.start();
    holder.showTransactions(filter, nullptr);
    return run;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    keepLargeBlocksForReuse();
    const FixedClock fixed(QDateTime(today, QTime(9, 0)));
    installClock(&fixed);
    const QString path = benchdata::ledgerDatabase(argc, argv);
    setSharedConnection(Database::open(path));
    QTemporaryDir folder;
    const QString plainPath = folder.filePath(QStringLiteral("duz.pdf"));
    const QString oursPath = folder.filePath(QStringLiteral("rapor.pdf"));
    BenchPrompts answers(oursPath);
    installPrompts(&answers);

    QElapsedTimer timer;
    timer.start();
    const int plainPages = plainPdf(db().handle(), plainPath);
    const double plainTime = timer.nsecsElapsed() / 1e9;
    const double plainPeak = megabytes("VmHWM:");

    int failures = 0;
    {
        frmmusteri_listesi holder;
        const double before = megabytes("VmRSS:");
        resetPeak();
        const RealPath run = realPath(holder, oursPath);
        const double peak = run.peak;
        const double after = megabytes("VmRSS:");
        const double ratio = run.total / plainTime;
        std::printf("Date-range report over every line (frx_islembazinda), one run\n");
        std::printf("  pages                        : %d (plain loop %d)\n", run.pages, plainPages);
        std::printf("  plain SQLite + QPdfWriter    : %.3f s, peak %.0f MB\n", plainTime,
                    plainPeak);
        std::printf("  first page shown             : %.3f s (goal: at most 0.50)\n",
                    run.firstPage);
        std::printf("  every page laid out          : %.3f s\n", run.laidOut);
        std::printf("  holder -> preview -> PDF     : %.3f s\n", run.total);
        std::printf("  ratio                        : %.2f (goal: at most 2.00)\n", ratio);
        std::printf("  peak memory                  : %.0f MB (goal: below 500)\n", peak);
        std::printf("  resident before / after      : %.0f MB / %.0f MB (goal: within 20%%)\n",
                    before, after);
        std::printf("  \"Excel\" then \"Word\"          : %.3f s, %.3f s, peak %.0f MB (goal: "
                    "below 500)\n",
                    run.sheet, run.document, run.exportPeak);
        if (!run.exported) {
            std::printf("  the workbook or the document was not written\n");
            ++failures;
        }
        failures += run.exportPeak >= 500;
        if (!run.written || run.firstPage < 0) {
            std::printf("  the PDF was not written\n");
            ++failures;
        }
        failures += run.firstPage > 0.5;
        failures += ratio > 2.0;
        failures += peak >= 500;
        failures += after > before * 1.2;
    }
    installPrompts(nullptr);
    installClock(nullptr);
    return failures == 0 ? 0 : 1;
}
