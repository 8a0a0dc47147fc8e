#include "platform/report/print.h"

#include "platform/report/pagespool.h"
#include "platform/report/render.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <functional>

namespace report {

namespace {

// The page indexes to print, in order: the chosen range once per copy. A printer that makes
// its own copies is sent the range once.
std::vector<int> pagesToPrint(int pages, const QPrinter& printer) {
    int first = 0;
    int last = pages - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage() - 1;
        last = std::min(last, printer.toPage() - 1);
    }
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(printer.copyCount(), 1);
    const bool collate = printer.collateCopies();
    std::vector<int> order;
    for (int outer = 0; outer < (collate ? copies : 1); ++outer) {
        for (int page = first; page <= last; ++page) {
            for (int inner = 0; inner < (collate ? 1 : copies); ++inner)
                order.push_back(page);
        }
    }
    return order;
}

} // namespace

QPrinterInfo printerNamed(const QString& name) {
    const QPrinterInfo named = QPrinterInfo::printerInfo(name);
    return name.isEmpty() || named.isNull() ? QPrinterInfo::defaultPrinter() : named;
}

bool printDocument(const Document& document, const QString& printerName) {
    QPrinter printer(printerNamed(printerName), QPrinter::HighResolution);
    usePaperOf(document, printer);
    return printDocument(document, printer);
}

bool printReport(const Template& report, const RunInputs& inputs, const QString& printerName) {
    QPrinter printer(printerNamed(printerName), QPrinter::HighResolution);
    return printReport(report, inputs, printer);
}

bool printReport(const Template& report, const RunInputs& inputs, QPrinter& printer) {
    RunInputs measured = inputs;
    measured.dotsPerInch = printer.resolution();
    // Layout comes before the paper is set, because the paper takes its size from the resulting
    // document.
    const Document document = layout(report, measured);
    usePaperOf(document, printer);
    return printDocument(document, printer);
}

void usePaperOf(const Document& document, QPrinter& printer) {
    const bool turned = document.width > document.height;
    // A 297 x 210 mm document becomes a 210 x 297 mm sheet turned to landscape.
    const QSizeF portrait =
        turned ? QSizeF(document.height, document.width) : QSizeF(document.width, document.height);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(portrait, QPageSize::Millimeter));
    printer.setPageOrientation(turned ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

namespace {

bool printPages(int count, const std::function<const Page&(int)>& pageAt, QPrinter& printer) {
    const std::vector<int> pages = pagesToPrint(count, printer);
    if (pages.empty())
        return true; // a range past the last page prints nothing, not a blank sheet
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !printer.newPage())
            return false;
        paintPage(pageAt(pages[i]), painter);
    }
    return painter.end();
}

} // namespace

bool printDocument(const Document& document, QPrinter& printer) {
    return printPages(
        static_cast<int>(document.pages.size()),
        [&document](int index) -> const Page& { return document.pages[size_t(index)]; }, printer);
}

bool printDocument(const PageSpool& pages, QPrinter& printer) {
    return printPages(
        pages.count(), [&pages](int index) -> const Page& { return pages.page(index); }, printer);
}

} // namespace report
