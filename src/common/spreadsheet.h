#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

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

// A workbook of one sheet written a row at a time to an ".xlsx" file, holding only the row
// being written (the rows wait in a temporary file until close): for sheets too long to hold.
// Texts are kept in their cells rather than in a shared list. The file is only made by close();
// a writer dropped before it leaves none. Throws as writeSpreadsheet does.
class SpreadsheetWriter {
public:
    explicit SpreadsheetWriter(const QString& path);
    ~SpreadsheetWriter();
    SpreadsheetWriter(const SpreadsheetWriter&) = delete;
    SpreadsheetWriter& operator=(const SpreadsheetWriter&) = delete;

    void append(const SheetRow& cells);
    void close();

private:
    class Sheet;
    std::unique_ptr<Sheet> sheet_;
};
