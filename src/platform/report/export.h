#pragma once

#include "common/spreadsheet.h"
#include "platform/report/document.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace report {

class PageSpool;

// The report as the pages show it, one row per printed line: the title, the column titles
// once, group headers and footers, data rows and the summary, in order; the page footer is
// left out. Each text keeps its place: texts that start at the same distance from the left
// edge share a column.
using ReportTable = QList<SheetRow>;

// Lays the template out as one endless page and reads its lines. Spreadsheets are written
// from these rows, not from the paper's pages.
ReportTable reportTable(const Template& report, const RunInputs& inputs);

// The lines of one laid-out page: texts whose tops are level make a row, top to bottom.
ReportTable tableOfPage(const Page& page);

// A word-processor document holding the rows as one table.
bool writeDocx(const ReportTable& table, const QString& path);

// The chosen file name with the extension of its type added unless it already ends in it
// or in one of the others accepted, letter case aside: "musteri" -> "musteri.pdf".
QString withExtension(const QString& chosen, const QString& extension,
                      const QStringList& alsoAccepted = {});

// One page as an image; the format follows the file's extension (.png, .jpg). False when the
// page does not exist or the file cannot be written.
bool writePageImage(const Document& document, int index, const QString& path,
                    int dotsPerInch = 150);

// Every page as an image. One page is written under the path itself; more pages are numbered
// from 1 before the extension ("rapor.jpg" -> "rapor_1.jpg", "rapor_2.jpg"). Answers the files
// written, or nothing when one could not be written (those written before are removed).
QStringList writePageImages(const Document& document, const QString& path, int dotsPerInch = 150);
// The same for kept pages, each read back as it is drawn.
QStringList writePageImages(const PageSpool& pages, const QString& path, int dotsPerInch = 150);

} // namespace report
