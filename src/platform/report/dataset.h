#pragma once

#include "data/database.h"
#include "data/rowset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace report {

// The rows a report reads: fields by name, each a text, a number, Money, a date or a time. A field
// the data set does not have reads as an empty value.
class DataSet {
public:
    virtual ~DataSet() = default;
    virtual int rowCount() const = 0;
    // Whether the row is there; a data set read as it goes answers without counting its rows.
    virtual bool hasRow(int row) const { return row >= 0 && row < rowCount(); }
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
    // What a field name stands for, found once: a long list reads every field of every row.
    struct FieldReading {
        int column = -1;
        bool money = false;
        bool date = false;
    };
    const FieldReading& readingOf(const QString& field) const;

    const RowSet& rows_;
    QStringList moneyFields_;
    mutable QHash<QString, FieldReading> readings_;
};

// The rows of a query read a block at a time as the layout reaches them, never all held: a
// report over every line of the book costs the memory of two blocks. The query runs when a row
// is first asked for, so a holder may offer data sets its template never reads. The rows are
// counted only when their number is asked for. Values read as in RowSetDataSet. A row further back
// than the block before the one read last (a total first asked for at the end of the report) is
// read again from the start of the query.
class QueryDataSet final : public DataSet {
public:
    QueryDataSet(Database& db, const QString& sql, const Params& params,
                 QStringList moneyFields = {});
    int rowCount() const override;
    bool hasRow(int row) const override;
    QVariant value(int row, const QString& field) const override;

private:
    // The block holding the row, read as a RowSetDataSet, and the row's place in it; null past
    // the last row.
    const RowSetDataSet* blockOf(int row, int& inBlock) const;

    Database& db_;
    QString sql_;
    Params params_;
    mutable std::optional<QueryCursor> cursor_;
    QStringList moneyFields_;
    mutable std::optional<int> rows_;
    mutable RowSet current_, previous_;
    mutable int currentFirst_ = 0, previousFirst_ = 0;
    // Every block has the query's columns, so the fields are looked up once for all of them.
    RowSetDataSet currentRows_{current_, moneyFields_};
    RowSetDataSet previousRows_{previous_, moneyFields_};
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
