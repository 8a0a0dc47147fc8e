#pragma once

#include "platform/report/document.h"

#include <QImage>
#include <QString>

class QPainter;

namespace report {

class PageSpool;

// Paints one page at the resolution of the painter's device; preview, printer, PDF and
// images all go through here.
void paintPage(const Document& document, int index, QPainter& painter);
void paintPage(const Page& page, QPainter& painter);

// Writes every page to a PDF file with its fonts embedded. False when the file cannot be
// written.
bool writePdf(const Document& document, const QString& path,
              const QString& title = QStringLiteral("Rapor"));

// Writes the kept pages one by one, reading each back as it is written.
bool writePdf(const PageSpool& pages, const QString& path,
              const QString& title = QStringLiteral("Rapor"));

// Lays the report out and writes it page by page, never holding more than one page: the way
// to write reports of any length. False when the file cannot be written.
bool writePdf(const Template& report, const RunInputs& inputs, const QString& path,
              const QString& title = QStringLiteral("Rapor"));

// One page as a white image at the given resolution, for PNG and JPEG output.
QImage renderPage(const Document& document, int index, int dotsPerInch = 150);
// The same for a page on the paper of `format` (whose pages are not read).
QImage renderPage(const Document& format, const Page& page, int dotsPerInch = 150);

} // namespace report
