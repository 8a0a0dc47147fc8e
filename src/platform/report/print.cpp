#include "platform/report/print.h"

#include "platform/report/render.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {

bool printDocument(const Document& document, const QString& printerName) {
    const QPrinterInfo named = QPrinterInfo::printerInfo(printerName);
    QPrinter printer(printerName.isEmpty() || named.isNull() ? QPrinterInfo::defaultPrinter()
                                                             : named,
                     QPrinter::HighResolution);
    usePaperOf(document, printer);
    return printDocument(document, printer);
}

void usePaperOf(const Document& document, QPrinter& printer) {
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QSizeF(document.width, document.height), QPageSize::Millimeter));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool printDocument(const Document& document, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int i = 0; i < static_cast<int>(document.pages.size()); ++i) {
        if (i > 0 && !printer.newPage())
            return false;
        paintPage(document, i, painter);
    }
    return painter.end();
}

} // namespace report
