#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// One cell as a list or report shows it. When `value` holds the number, amount (Money), date
// or time behind the text, the sheet keeps it as such: a number or amount with the shown
// decimals ("#,##0.00" when the text has any), a date as a date, a time of day as a time.
// Otherwise the text is written. An empty text leaves the cell empty.
struct SheetCell {
    QString text;
    QVariant value = {};
    bool bold = false;
};
using SheetRow = QList<SheetCell>;

// Cells holding these texts, in plain or bold type.
SheetRow textRow(const QStringList& texts, bool bold = false);

// Writes a workbook of one sheet to an ".xlsx" file, row after row from the first. An
// existing file is replaced. Throws std::runtime_error with a Turkish text when the file
// cannot be written.
void writeSpreadsheet(const QString& path, const QList<SheetRow>& rows);
