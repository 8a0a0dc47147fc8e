/*
 * Gives reports cell values by row number and field name, from a query result or an in-memory
 * table. An unknown field or row gives an empty QVariant, not an error.
 */
#include "platform/report/dataset.h"

#include "data/rowset.h"

namespace report {

int RowSetDataSet::rowCount() const {
    return rows_.recordCount();
}

QVariant RowSetDataSet::value(int row, const QString& field) const {
    const int column = rows_.columnIndex(field);
    if (column < 0 || row < 0 || row >= rows_.recordCount())
        return {};
    const RowRef ref = rows_.row(row);
    if (ref.isNull(field))
        return {};
    // Money is tested before dates; moneyFields_ adds columns not recognised as money by
    // themselves.
    if (rows_.isMoneyColumn(column) || moneyFields_.contains(field, Qt::CaseInsensitive))
        return QVariant::fromValue(ref.money(field));
    if (rows_.declaredType(column).contains(QLatin1String("date"), Qt::CaseInsensitive)) {
        const QDate date = ref.date(field);
        // A date that cannot be read falls through to the raw value.
        if (date.isValid())
            return date;
    }
    return ref.value(field);
}

QVariant TableDataSet::value(int row, const QString& field) const {
    const int column = fields_.indexOf(field);
    // A row may be shorter than the field list; its missing cells read as empty.
    if (column < 0 || row < 0 || row >= rowCount() || column >= rows_[row].size())
        return {};
    return rows_[row].at(column);
}

} // namespace report
