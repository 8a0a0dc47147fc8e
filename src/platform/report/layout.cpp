#include "platform/report/dataset.h"
#include "platform/report/document.h"
#include "platform/report/format.h"

#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <tuple>

namespace report {

namespace {

constexpr double Epsilon = 1e-9;

// A paint device of the output's resolution, so that texts wrap where the output wraps them.
const QImage* measuringDevice(int dotsPerInch) {
    static std::map<int, QImage> devices;
    auto found = devices.find(dotsPerInch);
    if (found == devices.end()) {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(std::lround(dotsPerInch / 0.0254));
        image.setDotsPerMeterY(std::lround(dotsPerInch / 0.0254));
        found = devices.emplace(dotsPerInch, image).first;
    }
    return &found->second;
}

// The metrics of one text style at the output's resolution and the height of one line of it,
// made once: a long list measures every cell of every row.
struct StyleMetrics {
    QFontMetricsF metrics;
    double lineHeight; // pixels
    // The widths of texts met before: a list repeats its product names and units row after row,
    // and shaping a text costs more than the rest of its cell.
    QHash<QString, double> widths;

    double width(const QString& text) {
        if (const auto known = widths.constFind(text); known != widths.constEnd())
            return *known;
        if (widths.size() >= MaxKnownWidths)
            widths.clear();
        return *widths.insert(text, metrics.horizontalAdvance(text));
    }
    static constexpr qsizetype MaxKnownWidths = 20000;
};
StyleMetrics& metricsOf(const PlacedItem& style, int dpi) {
    static std::map<std::tuple<bool, bool, double, int>, StyleMetrics> known;
    const auto key = std::make_tuple(style.bold, style.italic, style.pointSize, dpi);
    auto found = known.find(key);
    if (found == known.end()) {
        const QFontMetricsF metrics(reportFont(style.bold, style.pointSize, style.italic),
                                    measuringDevice(dpi));
        const double line = metrics
                                .boundingRect(QRectF(0, 0, 1e9, 1e9),
                                              Qt::AlignLeft | Qt::TextWordWrap, QStringLiteral("X"))
                                .height();
        found = known.emplace(key, StyleMetrics{metrics, line, {}}).first;
    }
    return found->second;
}

// The height in millimetres that a text needs in a box of the given width.
double wrappedTextHeight(const QString& text, double width, const PlacedItem& style, int dpi) {
    const double pixelsPerMm = dpi / 25.4;
    StyleMetrics& measured = metricsOf(style, dpi);
    const QRectF box(0, 0, width * pixelsPerMm, 1e9);
    // Most cells fit on one line: they are as tall as one line of their style, without
    // laying each of them out. A text within a pixel of the width is laid out all the same.
    if (!text.contains(QLatin1Char('\n')) && measured.width(text) < box.width() - 1)
        return measured.lineHeight / pixelsPerMm;
    return measured.metrics.boundingRect(box, Qt::AlignLeft | Qt::TextWordWrap, text).height() /
           pixelsPerMm;
}

// The lines a wrapped text breaks into, each with the blanks after it, so that the lines
// joined again give back the text.
QStringList wrappedLines(const PlacedItem& item, int dpi) {
    const double pixelsPerMm = dpi / 25.4;
    QTextLayout layout(item.text, reportFont(item.bold, item.pointSize, item.italic),
                       const_cast<QImage*>(measuringDevice(dpi)));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(item.box.width() * pixelsPerMm);
        lines.append(item.text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return lines;
}

bool isMoney(const QVariant& value) {
    return value.typeId() == qMetaTypeId<Money>();
}

// Sums are kept in ten-thousandths so that money adds up exactly however many rows there are.
qint64 sumUnits(const QVariant& value) {
    if (isMoney(value))
        return value.value<Money>().tenThousandths();
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::llround(number * 1e4) : 0;
}

// A value a spreadsheet can hold as itself rather than as text.
bool isPlainValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return true;
    default:
        return isMoney(value);
    }
}

// The value behind a text that a spreadsheet can hold as itself; a time of day kept as its
// text ("09:30:00") is one as well. Empty for anything else.
QVariant plainValue(const QVariant& value) {
    if (isPlainValue(value))
        return value;
    if (value.typeId() != QMetaType::QString)
        return {};
    // Most texts are names: only one of the time's shape is read as a time.
    const QString text = value.toString();
    if (text.size() != 8 || text.at(2) != u':' || text.at(5) != u':')
        return {};
    const QTime time = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
    return time.isValid() ? QVariant(time) : QVariant();
}

// What a summed value is: a field or a defined per-row expression of one data set.
struct SumSource {
    QString dataSet;
    QString field;
    Expression perRow;
};

struct Total {
    qint64 units = 0;
    bool money = false;

    void add(const QVariant& value) {
        units += sumUnits(value);
        money = money || isMoney(value);
    }
    QVariant value() const {
        if (money)
            return QVariant::fromValue(Money::fromTenThousandths(units));
        return static_cast<double>(units) / 1e4;
    }
};

enum class BandKind { Plain, Master, Detail, Group };

// A band with its texts filled in, grown and shrunk, at y = 0.
struct FilledBand {
    double height = 0;
    std::vector<PlacedItem> items;
};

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

class Paginator final : public Values {
public:
    Paginator(const Template& report, const RunInputs& inputs, const PageSink& sink)
        : report_(report), inputs_(inputs), sink_(sink), master_(dataSet(report.masterDataSet())),
          detail_(dataSet(report.detailDataSet())) {}

    int run() {
        startPage();
        layoutRows();
        putFlowing(report_.summaryBand(), BandKind::Plain);
        finishPage();
        return pageNumber_;
    }

    // The height of the last page: the paper's, or on roll paper as tall as the content.
    double pageHeight() const { return pageHeight_; }

    QVariant field(const QString& name) const override {
        if (kind_ == BandKind::Detail)
            return rowValue(detail_, detailRow_, name);
        return rowValue(master_, masterRow_, name);
    }

    QVariant field(const QString& set, const QString& name) const override {
        if (set.isEmpty() || set == report_.masterDataSet())
            return rowValue(master_, masterRow_, name);
        if (set == report_.detailDataSet())
            return rowValue(detail_, detailRow_, name);
        return rowValue(dataSet(set), 0, name);
    }

    QVariant variable(const QString& name) const override {
        if (name == QLatin1String("Date"))
            return inputs_.printedAt.date();
        if (name == QLatin1String("Time"))
            return inputs_.printedAt.time();
        if (name == QLatin1String("Page"))
            return static_cast<qint64>(pageNumber_);
        return inputs_.variables ? inputs_.variables(name) : QVariant();
    }

    double sum(const QString& name, Scope scope) const override {
        return static_cast<double>(totalOf(sumIndex(report_.masterDataSet(), name), scope).units) /
               1e4;
    }

    Money moneySum(const QString& name, Scope scope) const override {
        return Money::fromTenThousandths(
            totalOf(sumIndex(report_.masterDataSet(), name), scope).units);
    }

private:
    const DataSet* dataSet(const QString& name) const {
        const auto found = inputs_.dataSets.find(name);
        return found == inputs_.dataSets.end() ? nullptr : found->second;
    }

    static QVariant rowValue(const DataSet* set, int row, const QString& name) {
        if (!set || !set->hasRow(row))
            return {};
        return set->value(row, name);
    }

    // ---- sums ----
    //
    // Every row laid out is remembered (which data set, which row), so that a total first asked
    // for in the middle of the report is computed over the rows before it and then kept up to
    // date row by row.

    struct Entry {
        bool detail;
        int row;
    };

    size_t sumIndex(const QString& set, const QString& name) const {
        const auto defined = report_.definedSums().find(name);
        SumSource source;
        if (defined != report_.definedSums().end()) {
            source = {defined->second.dataSet.isEmpty() ? report_.masterDataSet()
                                                        : defined->second.dataSet,
                      name, defined->second.perRow};
        } else {
            source = {set.isEmpty() ? report_.masterDataSet() : set, name, {}};
        }
        const QString key = source.dataSet + u'\n' + name;
        if (const auto found = sumIndexes_.constFind(key); found != sumIndexes_.constEnd())
            return *found;
        return registerSum(key, std::move(source));
    }

    size_t registerSum(const QString& key, SumSource source) const {
        const size_t index = sums_.size();
        const bool overMaster = source.dataSet == report_.masterDataSet();
        const bool overDetail = !overMaster && source.dataSet == report_.detailDataSet();
        sums_.push_back(std::move(source));
        sumIndexes_.insert(key, index);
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

    QVariant valueToSum(size_t index, const Entry& entry) const {
        const SumSource& source = sums_[index];
        const DataSet* set = entry.detail ? detail_ : master_;
        if (!set)
            return {};
        if (source.perRow)
            return source.perRow(RowValues(*this, set, entry.row));
        return set->value(entry.row, source.field);
    }

    const Total& totalOf(size_t index, Scope scope) const {
        return totals_[scope == Scope::Report ? 0 : scope == Scope::Group ? 1 : 2][index];
    }

    // A row counts in the report and group totals when it is reached.
    void enterRow(bool detail, int row) {
        entered_.push_back({detail, row});
        for (size_t index : detail ? detailSums_ : masterSums_) {
            const QVariant value = valueToSum(index, entered_.back());
            totals_[0][index].add(value);
            totals_[1][index].add(value);
        }
    }

    // A row counts in the page total once the page it lands on is known.
    void addToPage() {
        const Entry& entry = entered_[counted_++];
        for (size_t index : entry.detail ? detailSums_ : masterSums_)
            totals_[2][index].add(valueToSum(index, entry));
    }

    void startGroupTotals() {
        groupStart_ = entered_.size();
        std::fill(totals_[1].begin(), totals_[1].end(), Total{});
    }

    void startPageTotals() {
        pageStart_ = counted_;
        std::fill(totals_[2].begin(), totals_[2].end(), Total{});
    }

    // ---- data ----

    void layoutRows() {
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
            enterRow(false, row);
            ++masterInReport_;
            ++masterInGroup_;
            detailInMaster_ = 0;
            putFlowing(report_.masterBand(), BandKind::Master, true);
            layoutDetails(row);
        }
        if (report_.groupKey() && row > 0)
            endGroup();
    }

    void endGroup() {
        putFlowing(report_.groupFooterBand(), BandKind::Group);
        inGroup_ = false;
    }

    void startGroup(int row) {
        if (row > 0) {
            masterRow_ = row - 1;
            endGroup();
            masterRow_ = row;
        }
        startGroupTotals();
        masterInGroup_ = 0;
        ++groups_;
        keepHeaderWithFirstRow();
        putFlowing(report_.groupHeaderBand(), BandKind::Group);
        inGroup_ = true;
    }

    // A group header alone at the foot of a page goes over to the next page with its first row.
    void keepHeaderWithFirstRow() {
        const Band& header = report_.groupHeaderBand();
        if (header.isEmpty())
            return;
        const double together = fill(header, BandKind::Group).height +
                                fill(report_.masterBand(), BandKind::Master).height;
        if (y_ + together > bodyBottom() + Epsilon && y_ > bodyTop_ + Epsilon)
            newPage();
    }

    // The detail rows of each master row, found through an index on the link field built once.
    void indexDetails() {
        if (!detail_ || report_.detailLinkField().isEmpty())
            return;
        for (int row = 0; row < detail_->rowCount(); ++row)
            detailIndex_[detail_->value(row, report_.detailLinkField()).toString()].push_back(row);
    }

    void layoutDetails(int masterRow) {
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

    void layoutDetail(int row) {
        detailRow_ = row;
        enterRow(true, row);
        ++detailInReport_;
        ++detailInMaster_;
        putFlowing(report_.detailBand(), BandKind::Detail, true);
    }

    static RowValue rowReader(const DataSet* set, int row) {
        return [set, row](const QString& name) { return rowValue(set, row, name); };
    }

    // ---- pages ----

    bool roll() const { return report_.rollPaper(); }

    void startPage() {
        ++pageNumber_;
        page_.items.clear();
        startPageTotals();
        y_ = report_.page().top;
        if (pageNumber_ == 1)
            place(fill(report_.titleBand(), BandKind::Plain));
        place(fill(report_.pageHeaderBand(), BandKind::Plain));
        if (inGroup_ && report_.groupHeaderBand().repeatOnNewPage)
            place(fill(report_.groupHeaderBand(), BandKind::Group));
        bodyTop_ = y_;
    }

    void finishPage() {
        FilledBand footer = fill(report_.pageFooterBand(), BandKind::Plain);
        if (roll()) {
            pageHeight_ = y_ + footer.height + report_.page().bottom;
        } else {
            pageHeight_ = report_.page().height;
            y_ = report_.page().height - report_.page().bottom - footer.height;
        }
        place(std::move(footer));
        sink_(page_);
    }

    void newPage() {
        finishPage();
        startPage();
    }

    double bodyBottom() const {
        if (roll())
            return std::numeric_limits<double>::max();
        const double footer =
            report_.pageFooterBand().isEmpty() ? 0 : report_.pageFooterBand().height;
        return report_.page().height - report_.page().bottom - footer;
    }

    // A band that does not fit goes to the next page, unless it already starts a page; a band
    // taller than a whole page is split between pages instead. A data row counts in the sums of
    // the page it lands on, so it is counted once that is known; its band is filled again when
    // its texts may have changed by that.
    void putFlowing(const Band& band, BandKind kind, bool dataRow = false) {
        if (band.isEmpty()) {
            if (dataRow)
                addToPage();
            return;
        }
        FilledBand filled = fill(band, kind);
        if (filled.height > bodyBottom() - bodyTop_ + Epsilon) {
            if (dataRow)
                addToPage();
            placeSplit(filled);
            return;
        }
        bool refill = false;
        if (y_ + filled.height > bodyBottom() + Epsilon && y_ > bodyTop_ + Epsilon) {
            newPage();
            refill = true;
        }
        if (dataRow) {
            addToPage();
            refill = refill || hasPageSum(band);
        }
        if (refill)
            filled = fill(band, kind);
        place(std::move(filled));
    }

    static bool hasPageSum(const Band& band) {
        return std::any_of(band.items.begin(), band.items.end(), [](const Item& item) {
            return item.source == Item::Source::Sum && item.scope == Scope::Page;
        });
    }

    // The band's items move onto the page: a long list places every cell of every row.
    void place(FilledBand band) {
        for (PlacedItem& item : band.items) {
            item.box.translate(report_.page().left, y_);
            page_.items.push_back(std::move(item));
        }
        y_ += band.height;
    }

    // Lines of the band (items starting at the same height) go onto the page while they fit;
    // the first line that does not starts the next page.
    void placeSplit(FilledBand& band) {
        std::vector<size_t> order(band.items.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return band.items[a].box.top() < band.items[b].box.top();
        });
        double base = y_;    // where the part of the band on this page starts
        double consumed = 0; // how much of the band went onto earlier pages
        double lineTop = -1;
        std::optional<std::pair<double, double>> afterLongText; // base and consumed after it
        for (size_t i = 0; i < order.size(); ++i) {
            PlacedItem& item = band.items[order[i]];
            const double top = item.box.top();
            if (i == 0 || top > lineTop + Epsilon) {
                lineTop = top;
                if (afterLongText) {
                    std::tie(base, consumed) = *afterLongText;
                    afterLongText.reset();
                }
                const double lineBottom = lineBottomFrom(band, order, i);
                const double at = base + top - consumed;
                if (at + lineBottom - top > bodyBottom() + Epsilon && at > bodyTop_ + Epsilon) {
                    newPage();
                    base = y_;
                    consumed = top;
                }
            }
            if (item.kind == Item::Kind::Text && item.wrap &&
                item.box.height() > bodyBottom() - bodyTop_ + Epsilon) {
                const double bottom = item.box.bottom();
                item.box.translate(report_.page().left, base - consumed);
                afterLongText.emplace(placeLongText(std::move(item)), bottom);
                continue;
            }
            item.box.translate(report_.page().left, base - consumed);
            page_.items.push_back(std::move(item));
        }
        if (afterLongText)
            std::tie(base, consumed) = *afterLongText;
        y_ = base + band.height - consumed;
    }

    // A wrapped text taller than a page: as many of its lines as fit go on each page. Answers
    // where the text ends on its last page.
    double placeLongText(PlacedItem item) {
        const QStringList lines = wrappedLines(item, inputs_.dotsPerInch);
        const double lineHeight = item.box.height() / std::max<qsizetype>(1, lines.size());
        qsizetype next = 0;
        while (true) {
            const qsizetype fit = std::max<qsizetype>(
                1, qsizetype((bodyBottom() - item.box.top() + Epsilon) / lineHeight));
            PlacedItem part = item;
            part.text = lines.mid(next, fit).join(QString());
            part.box.setHeight(lineHeight * std::min(fit, lines.size() - next));
            page_.items.push_back(part);
            next += fit;
            if (next >= lines.size())
                return part.box.bottom();
            newPage();
            item.box.moveTop(y_);
        }
    }

    static double lineBottomFrom(const FilledBand& band, const std::vector<size_t>& order,
                                 size_t first) {
        const double top = band.items[order[first]].box.top();
        double bottom = top;
        for (size_t i = first; i < order.size(); ++i) {
            const QRectF& box = band.items[order[i]].box;
            if (box.top() > top + Epsilon)
                break;
            bottom = std::max(bottom, box.bottom());
        }
        return bottom;
    }

    // ---- bands ----

    struct Line { // items that start at the same height in the band
        double top = 0, designed = 0, actual = 0;
        bool anyShown = false;
    };

    FilledBand fill(const Band& band, BandKind kind) {
        kind_ = kind;
        FilledBand filled;
        if (band.isEmpty() || (band.condition && !band.condition(*this).toBool()))
            return filled;
        std::vector<PlacedItem> items;
        std::vector<bool> shown;
        bool anyText = false;
        for (const Item& item : band.items) {
            PlacedItem placed = evaluate(item);
            const bool empty = item.kind == Item::Kind::Text && placed.text.isEmpty();
            anyText = anyText || (item.kind == Item::Kind::Text && !empty);
            shown.push_back(!(empty && item.hideWhenEmpty));
            items.push_back(std::move(placed));
        }
        if (band.hideWhenEmpty && !anyText)
            return filled;
        std::vector<Line> lines = linesOf(band, items, shown);
        double growth = 0;
        for (const Line& line : lines)
            growth += line.actual - line.designed;
        filled.height = std::max(0.0, band.height + growth);
        if (band.shade.isValid())
            filled.items.push_back(shading(band.shade, filled.height));
        for (size_t i = 0; i < items.size(); ++i) {
            const double shift = shiftAbove(lines, band.items[i].y);
            items[i].box.translate(0, shift);
            if (shown[i])
                filled.items.push_back(std::move(items[i]));
        }
        return filled;
    }

    PlacedItem shading(const QColor& colour, double height) const {
        PlacedItem background;
        background.kind = Item::Kind::Frame;
        background.box = QRectF(0, 0, report_.page().contentWidth(), height);
        background.shade = colour;
        background.lineWidth = 0;
        return background;
    }

    // A wrapped text that needs more room pushes the lines under it down; a hidden text that
    // is alone on its line pulls them up.
    static std::vector<Line> linesOf(const Band& band, const std::vector<PlacedItem>& items,
                                     const std::vector<bool>& shown) {
        std::vector<Line> lines;
        for (size_t i = 0; i < items.size(); ++i) {
            const Item& item = band.items[i];
            auto line = std::find_if(lines.begin(), lines.end(), [&](const Line& l) {
                return std::abs(l.top - item.y) < 1e-6;
            });
            if (line == lines.end())
                line = lines.insert(lines.end(), Line{item.y, 0, 0, false});
            line->designed = std::max(line->designed, item.height);
            if (shown[i]) {
                line->anyShown = true;
                line->actual = std::max(line->actual, items[i].box.height());
            }
        }
        return lines;
    }

    static double shiftAbove(const std::vector<Line>& lines, double top) {
        double shift = 0;
        for (const Line& line : lines)
            if (line.top + line.designed <= top + 1e-6 && line.top < top)
                shift += line.actual - line.designed;
        return shift;
    }

    PlacedItem evaluate(const Item& item) {
        PlacedItem placed;
        placed.kind = item.kind;
        const double width = item.width > 0 ? item.width : report_.page().contentWidth() - item.x;
        placed.box = QRectF(item.x, item.y, width, item.height);
        placed.align = item.align;
        placed.bold = item.bold;
        placed.italic = item.italic;
        placed.shade = item.shade;
        placed.pointSize = item.pointSize;
        placed.wrap = item.wrap;
        placed.framed = item.framed;
        placed.lineWidth = item.lineWidth;
        if (item.kind == Item::Kind::Picture)
            placed.picture = picture(item.text);
        if (item.kind != Item::Kind::Text)
            return placed;
        fillText(item, placed);
        if (item.wrap && !placed.text.isEmpty())
            placed.box.setHeight(std::max(
                item.height, wrappedTextHeight(placed.text, width, placed, inputs_.dotsPerInch)));
        return placed;
    }

    // The text, and the value behind it when the text shows that one value and nothing else.
    void fillText(const Item& item, PlacedItem& placed) {
        if (item.source == Item::Source::Fixed) {
            placed.text = expandFields(item.text, item.format);
            return;
        }
        const QVariant value = valueOf(item);
        const QString text = formatValue(value, item.format, inputs_.currencySymbol);
        if (text.isEmpty())
            return;
        placed.text = item.prefix + text + item.suffix;
        if (item.prefix.isEmpty() && item.suffix.isEmpty())
            placed.value = plainValue(value);
    }

    QVariant valueOf(const Item& item) const {
        switch (item.source) {
        case Item::Source::Field:
            return item.dataSet.isEmpty() ? field(item.text) : field(item.dataSet, item.text);
        case Item::Source::Variable:
            return variable(item.text);
        case Item::Source::Sum:
            return totalOf(sumIndex(item.dataSet, item.text), item.scope).value();
        case Item::Source::RowNumber:
            return rowNumber(item.scope);
        case Item::Source::PageNumber:
            return static_cast<qint64>(pageNumber_);
        case Item::Source::Computed:
            return item.expression ? item.expression(*this) : QVariant();
        case Item::Source::Fixed:
            break;
        }
        return {};
    }

    qint64 rowNumber(Scope scope) const {
        switch (kind_) {
        case BandKind::Group:
            return groups_;
        case BandKind::Detail:
            return scope == Scope::Group ? detailInMaster_ : detailInReport_;
        default:
            return scope == Scope::Group ? masterInGroup_ : masterInReport_;
        }
    }

    // "[Name]": the built-in Date, Time and Page, then a field of the band's row ("[set.Name]"
    // for another data set), then the holder's variable of that name.
    QVariant bracketed(const QString& name) const {
        if (name == QLatin1String("Date") || name == QLatin1String("Time") ||
            name == QLatin1String("Page"))
            return variable(name);
        const qsizetype dot = name.indexOf(u'.');
        if (dot > 0 && inputs_.dataSets.count(name.left(dot)))
            return field(name.left(dot), name.mid(dot + 1));
        const QVariant value = field(name);
        return value.isValid() && !value.isNull() ? value : variable(name);
    }

    QString expandFields(QString text, const QString& format) const {
        if (!text.contains(u'['))
            return text;
        static const QRegularExpression bracketedName(QStringLiteral("\\[([^\\[\\]]+)\\]"));
        QRegularExpressionMatch match;
        qsizetype from = 0;
        while ((match = bracketedName.match(text, from)).hasMatch()) {
            const QString value =
                formatValue(bracketed(match.captured(1)), format, inputs_.currencySymbol);
            text.replace(match.capturedStart(), match.capturedLength(), value);
            from = match.capturedStart() + value.size();
        }
        return text;
    }

    QImage picture(const QString& path) {
        auto found = pictures_.find(path);
        if (found == pictures_.end())
            found = pictures_.emplace(path, path.isEmpty() ? QImage() : QImage(path)).first;
        return found->second;
    }

    const Template& report_;
    const RunInputs& inputs_;
    const PageSink& sink_;
    const DataSet* master_;
    const DataSet* detail_;
    Page page_;
    int pageNumber_ = 0;
    double pageHeight_ = 0;

    // Collected when first asked for, which may be while a const Values answers.
    mutable std::vector<SumSource> sums_;
    mutable QHash<QString, size_t> sumIndexes_;
    mutable std::vector<size_t> masterSums_, detailSums_;
    mutable std::vector<Total> totals_[3]; // report, group, page
    std::vector<Entry> entered_;
    size_t groupStart_ = 0, pageStart_ = 0, counted_ = 0;

    QHash<QString, std::vector<int>> detailIndex_;
    std::map<QString, QImage> pictures_;
    BandKind kind_ = BandKind::Plain;
    double y_ = 0, bodyTop_ = 0;
    bool inGroup_ = false;
    int masterRow_ = -1, detailRow_ = -1;
    qint64 masterInReport_ = 0, masterInGroup_ = 0, detailInReport_ = 0, detailInMaster_ = 0;
    qint64 groups_ = 0;
};

} // namespace

QFont reportFont(bool bold, double pointSize, bool italic) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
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
