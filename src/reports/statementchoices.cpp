/*
 * Turns the statement dialogs' controls into a date range and a line kind, and values into sheet
 * cells that pair the shown text with the value itself. The cells taken from a row check the
 * column for null first and then go through the plain ones, so both look alike.
 */
#include "reports/statementchoices.h"

#include "common/numberformat.h"
#include "data/clock.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QRadioButton>

namespace statementchoices {

void proposeLastMonth(QDateEdit* first, QDateEdit* last) {
    // Today is read once, so both ends come from the same day even when the call runs across
    // midnight.
    const QDate today = currentClock().today();
    // addMonths keeps the day where it exists and takes the month's last day otherwise.
    first->setDate(today.addMonths(-1));
    last->setDate(today);
}

std::optional<DateRange> rangeOf(const QCheckBox* ranged, const QDateEdit* first,
                                 const QDateEdit* last) {
    if (!ranged->isChecked())
        return std::nullopt;
    return DateRange{first->date(), last->date()};
}

LineKind kindOf(const QRadioButton* debts, const QRadioButton* collections) {
    if (debts->isChecked())
        return LineKind::Debts;
    if (collections->isChecked())
        return LineKind::Collections;
    return LineKind::All;
}

SheetCell moneyCell(Money amount) {
    return SheetCell{amountText(amount), QVariant::fromValue(amount)};
}

SheetCell dateCell(const QDate& date) {
    return SheetCell{date.toString(QStringLiteral("dd.MM.yyyy")), date};
}

SheetCell quantityCell(double quantity) {
    return SheetCell{quantityText(quantity), quantity};
}

SheetCell moneyCellOf(const RowRef& row, const QString& column) {
    // A null column gives an empty cell instead of a zero, so a missing amount and a zero amount
    // stay apart in the sheet.
    return row.isNull(column) ? SheetCell{} : moneyCell(row.money(column));
}

SheetCell quantityCellOf(const RowRef& row, const QString& column) {
    return row.isNull(column) ? SheetCell{} : quantityCell(row.real(column));
}

} // namespace statementchoices
