#pragma once

#include "common/spreadsheet.h"
#include "platform/report/document.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

namespace report {

class PageSpool;

// The report as the pages show it, one row per printed line: the title, the column titles
// once, group headers and footers, data rows and the summary, in order; the page footer is
// left out. Each text keeps its place: texts that start at the same distance from the left
// edge share a column.
using ReportTable = QList<SheetRow>;

// Takes the rows of a report table one at a time, in order.
class TableSink {
public:
    virtual ~TableSink() = default;
    // Once, before the first row: the number of cells of the widest row.
    virtual void start(int columns) = 0;
    virtual void row(const SheetRow& cells) = 0;
};

// Lays the template out once as one endless page and hands its lines to `sink` as rows.
// Spreadsheets are written from these rows, not from the paper's pages. The rows are read once;
// the laid-out lines wait in a temporary file (PageSpool) until every line has shown where the
// columns are, so a report of a million lines holds a few bands of positioned items.
void writeReportTable(const Template& report, const RunInputs& inputs, TableSink& sink);
// The same rows, all held.
ReportTable reportTable(const Template& report, const RunInputs& inputs);

// The lines of one laid-out page: texts whose tops are level make a row, top to bottom.
ReportTable tableOfPage(const Page& page);

// A word-processor document holding the rows as one table, written a row at a time: the
// table waits in a temporary file until finish() puts it in the document's zip.
class DocxWriter final : public TableSink {
public:
    explicit DocxWriter(QString path);
    void start(int columns) override;
    void row(const SheetRow& cells) override;
    // Writes the document; false when it could not be written.
    bool finish();

private:
    QString path_;
    QTemporaryFile body_;
    int columns_ = 1;
    bool anyRow_ = false;
    bool written_ = false;
};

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
