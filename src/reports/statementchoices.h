#pragma once

#include "common/spreadsheet.h"
#include "data/money.h"
#include "data/rowset.h"
#include "reports/reportfilters.h"

#include <optional>

class QCheckBox;
class QDate;
class QDateEdit;
class QRadioButton;

// What the customer's and the supplier's statement dialogs share: the proposed dates, the
// choice of lines and the cells of their workbooks.
namespace statementchoices {

// The month before today: the same day of the previous month (its last day when that month
// is shorter) to today.
void proposeLastMonth(QDateEdit* first, QDateEdit* last);
// The range of the two dates when the range box is ticked; none otherwise.
std::optional<DateRange> rangeOf(const QCheckBox* ranged, const QDateEdit* first,
                                 const QDateEdit* last);
// Every line unless the debts or the collections (payments) are chosen.
LineKind kindOf(const QRadioButton* debts, const QRadioButton* collections);

// Cells that keep their value in the sheet, shown as the program shows them.
SheetCell moneyCell(Money amount);
SheetCell dateCell(const QDate& date);
SheetCell quantityCell(double quantity);
// The amount or quantity in a row's column; an empty cell when the column holds none.
SheetCell moneyCellOf(const RowRef& row, const QString& column);
SheetCell quantityCellOf(const RowRef& row, const QString& column);

} // namespace statementchoices
