#pragma once

#include "platform/report/document.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace report {

// The rows of a report as a table: the page header's texts as column titles, then one row per
// master and detail band printed, each band's texts in reading order.
struct ReportTable {
    QStringList titles;
    QList<QStringList> rows;
};

// Fills the page header, master and detail bands of a template with the run's data, without
// page breaks, and reads their texts. Spreadsheets are written from these rows, not from pages.
ReportTable reportTable(const Template& report, const RunInputs& inputs);

// One sheet named "Rapor": the titles in bold on the first row, then the rows. False when the
// file cannot be written.
bool writeXlsx(const ReportTable& table, const QString& path);

// A word-processor document holding the rows as one table, titles first.
bool writeDocx(const ReportTable& table, const QString& path);

// One page as an image; the format follows the file's extension (.png, .jpg). False when the
// page does not exist or the file cannot be written.
bool writePageImage(const Document& document, int index, const QString& path,
                    int dotsPerInch = 150);

} // namespace report
