#pragma once

#include "platform/report/template.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

namespace report {

class DataSet;

// A sum kept in ten-thousandths, so that money adds up exactly however many rows there are.
struct Total {
    qint64 units = 0;
    bool money = false;

    void add(const QVariant& value);
    QVariant value() const;
};

// The report, group and page totals of one run. Every row laid out is remembered (which data
// set, which row), so that a total first asked for in the middle of the report is computed over
// the rows before it and then kept up to date row by row.
class RunningTotals {
public:
    // `run` answers the fields and variables of a defined per-row sum's expression.
    RunningTotals(const Template& report, const DataSet* master, const DataSet* detail,
                  const Values& run)
        : report_(report), master_(master), detail_(detail), run_(run) {}

    // The sum of a field (or a defined sum) over the named data set, the master's when empty;
    // registered the first time it is asked for, which may be while a const Values answers.
    size_t indexOf(const QString& set, const QString& name) const;
    const Total& total(size_t index, Scope scope) const;

    // A row counts in the report and group totals when it is reached.
    void enterRow(bool detail, int row);
    // The first row entered and not yet counted on a page counts in the page total, once the
    // page it lands on is known.
    void addToPage();
    void startGroup();
    void startPage();

private:
    // What a summed value is: a field or a defined per-row expression of one data set.
    struct Source {
        QString dataSet;
        QString field;
        Expression perRow;
    };
    struct Entry {
        bool detail;
        int row;
    };

    size_t registerSum(const QString& key, Source source) const;
    QVariant valueToSum(size_t index, const Entry& entry) const;

    const Template& report_;
    const DataSet* master_;
    const DataSet* detail_;
    const Values& run_;

    mutable std::vector<Source> sums_;
    mutable QHash<QString, size_t> indexes_;
    mutable std::vector<size_t> masterSums_, detailSums_;
    mutable std::vector<Total> totals_[3]; // report, group, page
    std::vector<Entry> entered_;
    size_t groupStart_ = 0, pageStart_ = 0, counted_ = 0;
};

} // namespace report
