#pragma once

#include "data/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <functional>
#include <string>
#include <variant>
#include <vector>

// One stored value as the engine gave it: NULL, integer, real or text (kept in UTF-8).
using Cell = std::variant<std::monostate, qint64, double, std::string>;

class RowSet;

// Read access to one row of a RowSet; fields by name (any case) or by column number.
class RowRef {
public:
    RowRef(const RowSet& rows, int storedRow) : rows_(&rows), row_(storedRow) {}

    const Cell& cell(int column) const;
    const Cell& cell(const QString& name) const;
    bool isNull(const QString& name) const;
    QString text(const QString& name) const;
    qint64 integer(const QString& name) const;
    double real(const QString& name) const;
    bool boolean(const QString& name) const; // NULL counts as not true
    Money money(const QString& name) const; // NULL is zero; a real or a text is an error
    QDate date(const QString& name) const;
    QTime time(const QString& name) const;
    QVariant value(const QString& name) const;
    // The same by column number, for readers that look each name up once.
    Money money(int column) const;
    QDate date(int column) const;
    QVariant value(int column) const;

private:
    const RowSet* rows_;
    int row_;
};

// The buffered result of a query: named columns with their declared types, random access,
// a current row (first, next, end), a sort order and a filter of the program's own.
class RowSet {
public:
    RowSet() = default;
    RowSet(QStringList names, QStringList declaredTypes);

    int columnCount() const { return names_.size(); }
    QString columnName(int column) const { return names_.at(column); }
    QString declaredType(int column) const { return types_.at(column); }
    bool isMoneyColumn(int column) const;
    int columnIndex(const QString& name) const; // -1 when no such column
    int requireColumn(const QString& name) const; // throws DatabaseError when missing

    // Visible rows: all rows unless a filter hides some, in the current sort order.
    int recordCount() const { return static_cast<int>(visible_.size()); }
    bool isEmpty() const { return visible_.empty(); }
    RowRef row(int visibleIndex) const { return RowRef(*this, visible_.at(visibleIndex)); }

    // The current row.
    void first() { position_ = 0; }
    void next() { ++position_; }
    bool atEnd() const { return position_ >= recordCount(); }
    int position() const { return position_; }
    void moveTo(int visibleIndex) { position_ = visibleIndex; }
    RowRef current() const { return row(position_); }
    QString text(const QString& name) const { return current().text(name); }
    qint64 integer(const QString& name) const { return current().integer(name); }
    double real(const QString& name) const { return current().real(name); }
    bool boolean(const QString& name) const { return current().boolean(name); }
    Money money(const QString& name) const { return current().money(name); }
    QDate date(const QString& name) const { return current().date(name); }
    bool isNull(const QString& name) const { return current().isNull(name); }

    // Sorts by a column list such as "Adi ASC, Soyadi DESC" (ASC when no direction is
    // given); text compares in Turkish alphabetical order. An empty list restores the
    // order of the query. The current row goes back to the first.
    void sort(const QString& columnList);
    // Hides every row for which the test answers false; an empty test shows all rows.
    void setFilter(std::function<bool(const RowRef&)> test);
    void clearFilter() { setFilter({}); }

    // Building the buffer (the engine and tests use these).
    void appendRow(std::vector<Cell> cells);
    int storedRowCount() const;
    int storedIndex(int visibleIndex) const { return visible_.at(visibleIndex); }
    int visibleIndexOf(int storedRow) const; // -1 when hidden
    // Appends a cell to the row being built; endRow() closes it.
    template <typename T> void pushCell(T&& value) { cells_.emplace_back(std::forward<T>(value)); }
    void endRow();

private:
    friend class RowRef;
    void rebuildVisible();
    // The Turkish alphabetical rank of each row's text in a column (-1 for other values).
    std::vector<int> rankTexts(int column, int rows) const;
    const Cell& cellAt(int storedRow, int column) const {
        return cells_[static_cast<size_t>(storedRow) * names_.size() + column];
    }

    QStringList names_;
    QStringList types_;
    std::vector<Cell> cells_;  // row after row
    std::vector<int> ordered_; // stored rows in the sort order
    std::vector<int> visible_; // the ordered rows that pass the filter
    std::function<bool(const RowRef&)> filter_;
    int position_ = 0;
};

// Text of a cell: integers and reals in plain digits, NULL as empty text.
QString cellText(const Cell& cell);
