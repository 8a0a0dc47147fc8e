#include "platform/report/totals.h"

#include "data/money.h"
#include "platform/report/dataset.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

bool isMoney(const QVariant& value) {
    return value.typeId() == qMetaTypeId<Money>();
}

qint64 sumUnits(const QVariant& value) {
    if (isMoney(value))
        return value.value<Money>().tenThousandths();
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::llround(number * 1e4) : 0;
}

// The fields of one row for a per-row sum; everything else as the run answers it.
class RowValues final : public Values {
public:
    RowValues(const Values& run, const DataSet* set, int row) : run_(run), set_(set), row_(row) {}
    QVariant field(const QString& name) const override { return set_->value(row_, name); }
    QVariant field(const QString& set, const QString& name) const override {
        return run_.field(set, name);
    }
    QVariant variable(const QString& name) const override { return run_.variable(name); }
    double sum(const QString& name, Scope scope) const override { return run_.sum(name, scope); }
    Money moneySum(const QString& name, Scope scope) const override {
        return run_.moneySum(name, scope);
    }

private:
    const Values& run_;
    const DataSet* set_;
    int row_;
};

} // namespace

void Total::add(const QVariant& value) {
    units += sumUnits(value);
    money = money || isMoney(value);
}

QVariant Total::value() const {
    if (money)
        return QVariant::fromValue(Money::fromTenThousandths(units));
    return static_cast<double>(units) / 1e4;
}

size_t RunningTotals::indexOf(const QString& set, const QString& name) const {
    const auto defined = report_.definedSums().find(name);
    Source source;
    if (defined != report_.definedSums().end()) {
        source = {defined->second.dataSet.isEmpty() ? report_.masterDataSet()
                                                    : defined->second.dataSet,
                  name, defined->second.perRow};
    } else {
        source = {set.isEmpty() ? report_.masterDataSet() : set, name, {}};
    }
    const QString key = source.dataSet + u'\n' + name;
    if (const auto found = indexes_.constFind(key); found != indexes_.constEnd())
        return *found;
    return registerSum(key, std::move(source));
}

size_t RunningTotals::registerSum(const QString& key, Source source) const {
    const size_t index = sums_.size();
    const bool overMaster = source.dataSet == report_.masterDataSet();
    const bool overDetail = !overMaster && source.dataSet == report_.detailDataSet();
    sums_.push_back(std::move(source));
    indexes_.insert(key, index);
    if (overMaster || overDetail)
        (overDetail ? detailSums_ : masterSums_).push_back(index);
    Total report, group, page;
    for (size_t i = 0; i < entered_.size() && (overMaster || overDetail); ++i) {
        if (entered_[i].detail != overDetail)
            continue;
        const QVariant value = valueToSum(index, entered_[i]);
        report.add(value);
        if (i >= groupStart_)
            group.add(value);
        if (i >= pageStart_ && i < counted_)
            page.add(value);
    }
    totals_[0].push_back(report);
    totals_[1].push_back(group);
    totals_[2].push_back(page);
    return index;
}

QVariant RunningTotals::valueToSum(size_t index, const Entry& entry) const {
    const Source& source = sums_[index];
    const DataSet* set = entry.detail ? detail_ : master_;
    if (!set)
        return {};
    if (source.perRow)
        return source.perRow(RowValues(run_, set, entry.row));
    return set->value(entry.row, source.field);
}

const Total& RunningTotals::total(size_t index, Scope scope) const {
    return totals_[scope == Scope::Report ? 0 : scope == Scope::Group ? 1 : 2][index];
}

void RunningTotals::enterRow(bool detail, int row) {
    entered_.push_back({detail, row});
    for (size_t index : detail ? detailSums_ : masterSums_) {
        const QVariant value = valueToSum(index, entered_.back());
        totals_[0][index].add(value);
        totals_[1][index].add(value);
    }
}

void RunningTotals::addToPage() {
    const Entry& entry = entered_[counted_++];
    for (size_t index : entry.detail ? detailSums_ : masterSums_)
        totals_[2][index].add(valueToSum(index, entry));
}

void RunningTotals::startGroup() {
    groupStart_ = entered_.size();
    std::fill(totals_[1].begin(), totals_[1].end(), Total{});
}

void RunningTotals::startPage() {
    pageStart_ = counted_;
    std::fill(totals_[2].begin(), totals_[2].end(), Total{});
}

} // namespace report
