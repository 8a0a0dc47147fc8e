#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class RowSet;

namespace report {

// The rows a report reads: fields by name, each a text, a number, Money, a date or a time. A field
// the data set does not have reads as an empty value.
class DataSet {
public:
    virtual ~DataSet() = default;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, const QString& field) const = 0;
};

// The visible rows of a RowSet in its current order and filter. Money columns read as Money
// and date columns as dates, so that templates can format them. Computed amounts
// (sums of a query) carry no declared type; the caller names them as money fields.
class RowSetDataSet final : public DataSet {
public:
    explicit RowSetDataSet(const RowSet& rows, QStringList moneyFields = {})
        : rows_(rows), moneyFields_(std::move(moneyFields)) {}
    int rowCount() const override;
    QVariant value(int row, const QString& field) const override;

private:
    const RowSet& rows_;
    QStringList moneyFields_;
};

// Rows held in memory: for single records (the firm) and for rows a screen has computed.
class TableDataSet final : public DataSet {
public:
    explicit TableDataSet(QStringList fields) : fields_(std::move(fields)) {}
    void appendRow(QVariantList values) { rows_.push_back(std::move(values)); }
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    QVariant value(int row, const QString& field) const override;

private:
    QStringList fields_;
    std::vector<QVariantList> rows_;
};

} // namespace report
