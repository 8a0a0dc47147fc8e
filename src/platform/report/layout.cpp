#include "platform/report/paginator.h"

#include "data/money.h"
#include "platform/report/dataset.h"

namespace report {

Paginator::Paginator(const Template& report, const RunInputs& inputs, const PageSink& sink,
                     size_t handOnAfter)
    : report_(report), inputs_(inputs), sink_(sink), master_(dataSet(report.masterDataSet())),
      detail_(dataSet(report.detailDataSet())), totals_(report, master_, detail_, *this),
      handOnAfter_(handOnAfter) {}

int Paginator::run() {
    registerSums();
    startPage();
    layoutRows();
    putFlowing(report_.summaryBand(), BandKind::Plain);
    finishPage();
    return pageNumber_;
}

// Every sum a band prints is kept from the first row on: one first asked for in the summary
// would otherwise be computed over every row again, and rows read from a query as they go would
// be read a second time.
void Paginator::registerSums() {
    for (const Band* band :
         {&report_.titleBand(), &report_.pageHeaderBand(), &report_.groupHeaderBand(),
          &report_.masterBand(), &report_.detailBand(), &report_.groupFooterBand(),
          &report_.summaryBand(), &report_.pageFooterBand()})
        for (const Item& item : band->items)
            if (item.source == Item::Source::Sum)
                totals_.indexOf(item.dataSet, item.text);
    for (const auto& [name, sum] : report_.definedSums())
        totals_.indexOf(sum.dataSet, name);
}

QVariant Paginator::field(const QString& name) const {
    if (kind_ == BandKind::Detail)
        return rowValue(detail_, detailRow_, name);
    return rowValue(master_, masterRow_, name);
}

QVariant Paginator::field(const QString& set, const QString& name) const {
    if (set.isEmpty() || set == report_.masterDataSet())
        return rowValue(master_, masterRow_, name);
    if (set == report_.detailDataSet())
        return rowValue(detail_, detailRow_, name);
    return rowValue(dataSet(set), 0, name);
}

QVariant Paginator::variable(const QString& name) const {
    if (name == QLatin1String("Date"))
        return inputs_.printedAt.date();
    if (name == QLatin1String("Time"))
        return inputs_.printedAt.time();
    if (name == QLatin1String("Page"))
        return static_cast<qint64>(pageNumber_);
    return inputs_.variables ? inputs_.variables(name) : QVariant();
}

double Paginator::sum(const QString& name, Scope scope) const {
    return static_cast<double>(
               totals_.total(totals_.indexOf(report_.masterDataSet(), name), scope).units) /
           1e4;
}

Money Paginator::moneySum(const QString& name, Scope scope) const {
    return Money::fromTenThousandths(
        totals_.total(totals_.indexOf(report_.masterDataSet(), name), scope).units);
}

const DataSet* Paginator::dataSet(const QString& name) const {
    const auto found = inputs_.dataSets.find(name);
    return found == inputs_.dataSets.end() ? nullptr : found->second;
}

QVariant Paginator::rowValue(const DataSet* set, int row, const QString& name) {
    if (!set || !set->hasRow(row))
        return {};
    return set->value(row, name);
}

void Paginator::layoutRows() {
    indexDetails();
    QString previousKey;
    // Rows are asked for one by one: a query read as it goes is not counted first.
    int row = 0;
    for (; master_ && master_->hasRow(row); ++row) {
        masterRow_ = row;
        if (report_.groupKey()) {
            const QString key = report_.groupKey()(rowReader(master_, row)).toString();
            if (row == 0 || key != previousKey)
                startGroup(row);
            previousKey = key;
        }
        totals_.enterRow(false, row);
        ++masterInReport_;
        ++masterInGroup_;
        detailInMaster_ = 0;
        putFlowing(report_.masterBand(), BandKind::Master, true);
        layoutDetails(row);
    }
    if (report_.groupKey() && row > 0)
        endGroup();
}

void Paginator::endGroup() {
    putFlowing(report_.groupFooterBand(), BandKind::Group);
    inGroup_ = false;
}

void Paginator::startGroup(int row) {
    if (row > 0) {
        masterRow_ = row - 1;
        endGroup();
        masterRow_ = row;
    }
    totals_.startGroup();
    masterInGroup_ = 0;
    ++groups_;
    keepHeaderWithFirstRow();
    putFlowing(report_.groupHeaderBand(), BandKind::Group);
    inGroup_ = true;
}

// A group header alone at the foot of a page goes over to the next page with its first row.
void Paginator::keepHeaderWithFirstRow() {
    const Band& header = report_.groupHeaderBand();
    if (header.isEmpty())
        return;
    const double together =
        fill(header, BandKind::Group).height + fill(report_.masterBand(), BandKind::Master).height;
    if (y_ + together > bodyBottom() + Epsilon && y_ > bodyTop_ + Epsilon)
        newPage();
}

// The detail rows of each master row, found through an index on the link field built once.
void Paginator::indexDetails() {
    if (!detail_ || report_.detailLinkField().isEmpty())
        return;
    for (int row = 0; row < detail_->rowCount(); ++row)
        detailIndex_[detail_->value(row, report_.detailLinkField()).toString()].push_back(row);
}

void Paginator::layoutDetails(int masterRow) {
    if (!detail_ || !report_.detailLink())
        return;
    if (!report_.detailLinkField().isEmpty()) {
        const QString key = rowValue(master_, masterRow, report_.masterLinkField()).toString();
        if (const auto found = detailIndex_.constFind(key); found != detailIndex_.constEnd())
            for (int row : *found)
                layoutDetail(row);
        return;
    }
    const RowValue masterValues = rowReader(master_, masterRow);
    for (int row = 0; row < detail_->rowCount(); ++row)
        if (report_.detailLink()(masterValues, rowReader(detail_, row)))
            layoutDetail(row);
}

void Paginator::layoutDetail(int row) {
    detailRow_ = row;
    totals_.enterRow(true, row);
    ++detailInReport_;
    ++detailInMaster_;
    putFlowing(report_.detailBand(), BandKind::Detail, true);
}

RowValue Paginator::rowReader(const DataSet* set, int row) {
    return [set, row](const QString& name) { return rowValue(set, row, name); };
}

Document layout(const Template& report, const RunInputs& inputs) {
    Document document;
    document.width = report.page().width;
    document.rollPaper = report.rollPaper();
    document.dotsPerInch = inputs.dotsPerInch;
    const PageSink keep = [&document](const Page& page) { document.pages.push_back(page); };
    Paginator paginator(report, inputs, keep);
    paginator.run();
    document.height = paginator.pageHeight();
    return document;
}

int layout(const Template& report, const RunInputs& inputs, const PageSink& sink) {
    return Paginator(report, inputs, sink).run();
}

} // namespace report
