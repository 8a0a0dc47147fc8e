#include "platform/report/dataset.h"
#include "platform/report/document.h"
#include "platform/report/format.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Texts are measured at the resolution the PDF is written in, so wrapping matches the print.
constexpr double MeasureDpi = 1200;
constexpr double PixelsPerMm = MeasureDpi / 25.4;

QImage* measuringDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(std::lround(MeasureDpi / 0.0254));
        image.setDotsPerMeterY(std::lround(MeasureDpi / 0.0254));
        return image;
    }();
    return &device;
}

double wrappedTextHeight(const QString& text, double width, bool bold, double pointSize);

// Sums are kept in ten-thousandths so that money adds up exactly however many rows there are.
qint64 sumUnits(const QVariant& value) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::llround(number * 1e4) : 0;
}

struct Totals {
    std::map<QString, qint64> report, group, page;
};

enum class BandKind { Plain, Master, Detail, Group };

// A band with its texts filled in, grown and shrunk, at y = 0.
struct FilledBand {
    double height = 0;
    std::vector<PlacedItem> items;
};

class Paginator final : public Values {
public:
    Paginator(const Template& report, const RunInputs& inputs)
        : report_(report), inputs_(inputs), master_(dataSet(report.masterDataSet())),
          detail_(dataSet(report.detailDataSet())) {
        doc_.width = report.page().width;
        doc_.height = report.page().height;
    }

    Document run() {
        startPage();
        layoutRows();
        putFlowing(report_.summaryBand(), BandKind::Plain);
        finishPage();
        return std::move(doc_);
    }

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
            return static_cast<qint64>(doc_.pages.size());
        return inputs_.variables ? inputs_.variables(name) : QVariant();
    }

    double sum(const QString& name, Scope scope) const override {
        return sumOf(sumKey(report_.masterDataSet(), name), scope);
    }

private:
    const DataSet* dataSet(const QString& name) const {
        const auto found = inputs_.dataSets.find(name);
        return found == inputs_.dataSets.end() ? nullptr : found->second;
    }

    static QVariant rowValue(const DataSet* set, int row, const QString& name) {
        if (!set || row < 0 || row >= set->rowCount())
            return {};
        return set->value(row, name);
    }

    static QString sumKey(const QString& set, const QString& name) { return set + u'\n' + name; }

    double sumOf(const QString& key, Scope scope) const {
        const std::map<QString, qint64>& totals = scope == Scope::Report  ? totals_.report
                                                  : scope == Scope::Group ? totals_.group
                                                                          : totals_.page;
        const auto found = totals.find(key);
        return found == totals.end() ? 0.0 : static_cast<double>(found->second) / 1e4;
    }

    // ---- data ----

    void layoutRows() {
        const int rows = master_ ? master_->rowCount() : 0;
        QString previousKey;
        for (int row = 0; row < rows; ++row) {
            masterRow_ = row;
            if (report_.groupKey()) {
                const QString key = report_.groupKey()(rowReader(master_, row)).toString();
                if (row == 0 || key != previousKey)
                    startGroup(row);
                previousKey = key;
            }
            enterRow(report_.masterDataSet(), master_, row);
            ++masterInReport_;
            ++masterInGroup_;
            detailInMaster_ = 0;
            putFlowing(report_.masterBand(), BandKind::Master, [&] { addToPage(master_, row); });
            layoutDetails(row);
        }
        if (report_.groupKey() && rows > 0)
            putFlowing(report_.groupFooterBand(), BandKind::Group);
    }

    void startGroup(int row) {
        if (row > 0) {
            masterRow_ = row - 1;
            putFlowing(report_.groupFooterBand(), BandKind::Group);
            masterRow_ = row;
        }
        totals_.group.clear();
        masterInGroup_ = 0;
        ++groups_;
        putFlowing(report_.groupHeaderBand(), BandKind::Group);
    }

    void layoutDetails(int masterRow) {
        if (!detail_ || !report_.detailLink())
            return;
        const RowValue masterValues = rowReader(master_, masterRow);
        for (int row = 0; row < detail_->rowCount(); ++row) {
            if (!report_.detailLink()(masterValues, rowReader(detail_, row)))
                continue;
            detailRow_ = row;
            enterRow(report_.detailDataSet(), detail_, row);
            ++detailInReport_;
            ++detailInMaster_;
            putFlowing(report_.detailBand(), BandKind::Detail, [&] { addToPage(detail_, row); });
        }
    }

    static RowValue rowReader(const DataSet* set, int row) {
        return [set, row](const QString& name) { return rowValue(set, row, name); };
    }

    // The report and group sums each row adds to: every field some item of the template sums
    // up. The page sums wait until the row's page is known.
    void enterRow(const QString& setName, const DataSet* set, int row) {
        for (const QString& key : summedKeys()) {
            if (!key.startsWith(setName + u'\n'))
                continue;
            const qint64 units = sumUnits(rowValue(set, row, key.section(u'\n', 1)));
            totals_.report[key] += units;
            totals_.group[key] += units;
        }
    }

    void addToPage(const DataSet* set, int row) {
        const QString setName = set == master_ ? report_.masterDataSet() : report_.detailDataSet();
        for (const QString& key : summedKeys()) {
            if (key.startsWith(setName + u'\n'))
                totals_.page[key] += sumUnits(rowValue(set, row, key.section(u'\n', 1)));
        }
    }

    const QStringList& summedKeys() {
        if (!summed_) {
            summed_.emplace();
            for (const Band* band : allBands())
                for (const Item& item : band->items)
                    if (item.source == Item::Source::Sum)
                        summed_->append(
                            sumKey(item.dataSet.isEmpty() ? report_.masterDataSet() : item.dataSet,
                                   item.text));
            summed_->removeDuplicates();
        }
        return *summed_;
    }

    std::vector<const Band*> allBands() const {
        return {&report_.titleBand(),   &report_.pageHeaderBand(),  &report_.masterBand(),
                &report_.detailBand(),  &report_.groupHeaderBand(), &report_.groupFooterBand(),
                &report_.summaryBand(), &report_.pageFooterBand()};
    }

    // ---- pages ----

    void startPage() {
        doc_.pages.emplace_back();
        totals_.page.clear();
        y_ = report_.page().top;
        if (doc_.pages.size() == 1)
            place(fill(report_.titleBand(), BandKind::Plain));
        place(fill(report_.pageHeaderBand(), BandKind::Plain));
        bodyTop_ = y_;
    }

    void finishPage() {
        const FilledBand footer = fill(report_.pageFooterBand(), BandKind::Plain);
        y_ = report_.page().height - report_.page().bottom - footer.height;
        place(footer);
    }

    double bodyBottom() const {
        const double footer =
            report_.pageFooterBand().isEmpty() ? 0 : report_.pageFooterBand().height;
        return report_.page().height - report_.page().bottom - footer;
    }

    // A band that does not fit goes to the next page, unless it already starts a page. A data
    // row counts in the sums of the page it lands on, so it is counted once that is known;
    // its band is filled again when its texts may have changed by that.
    void putFlowing(const Band& band, BandKind kind,
                    const std::function<void()>& countOnPage = {}) {
        if (band.isEmpty())
            return;
        FilledBand filled = fill(band, kind);
        bool refill = false;
        if (y_ + filled.height > bodyBottom() + 1e-9 && y_ > bodyTop_ + 1e-9) {
            finishPage();
            startPage();
            refill = true;
        }
        if (countOnPage) {
            countOnPage();
            refill = refill || hasPageSum(band);
        }
        if (refill)
            filled = fill(band, kind);
        place(filled);
    }

    static bool hasPageSum(const Band& band) {
        return std::any_of(band.items.begin(), band.items.end(), [](const Item& item) {
            return item.source == Item::Source::Sum && item.scope == Scope::Page;
        });
    }

    void place(const FilledBand& band) {
        for (PlacedItem item : band.items) {
            item.box.translate(report_.page().left, y_);
            doc_.pages.back().items.push_back(std::move(item));
        }
        y_ += band.height;
    }

    // ---- bands ----

    struct Line { // items that start at the same height in the band
        double top = 0, designed = 0, actual = 0;
        bool anyShown = false;
    };

    FilledBand fill(const Band& band, BandKind kind) {
        kind_ = kind;
        FilledBand filled;
        if (band.isEmpty())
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
        for (size_t i = 0; i < items.size(); ++i) {
            const double shift = shiftAbove(lines, band.items[i].y);
            items[i].box.translate(0, shift);
            if (shown[i])
                filled.items.push_back(std::move(items[i]));
        }
        for (const Line& line : lines)
            growth += line.actual - line.designed;
        filled.height = std::max(0.0, band.height + growth);
        return filled;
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
        placed.pointSize = item.pointSize;
        placed.wrap = item.wrap;
        placed.framed = item.framed;
        placed.lineWidth = item.lineWidth;
        if (item.kind == Item::Kind::Picture)
            placed.picture = picture(item.text);
        if (item.kind != Item::Kind::Text)
            return placed;
        placed.text = textOf(item);
        if (item.wrap && !placed.text.isEmpty())
            placed.box.setHeight(std::max(
                item.height, wrappedTextHeight(placed.text, width, item.bold, item.pointSize)));
        return placed;
    }

    QString textOf(const Item& item) {
        if (item.source == Item::Source::Fixed)
            return expandVariables(item.text, item.format);
        const QString text = formatValue(valueOf(item), item.format, inputs_.currencySymbol);
        return text.isEmpty() ? text : item.prefix + text + item.suffix;
    }

    QVariant valueOf(const Item& item) const {
        switch (item.source) {
        case Item::Source::Field:
            return item.dataSet.isEmpty() ? field(item.text) : field(item.dataSet, item.text);
        case Item::Source::Variable:
            return variable(item.text);
        case Item::Source::Sum:
            return sumOf(
                sumKey(item.dataSet.isEmpty() ? report_.masterDataSet() : item.dataSet, item.text),
                item.scope);
        case Item::Source::RowNumber:
            return rowNumber(item.scope);
        case Item::Source::PageNumber:
            return static_cast<qint64>(doc_.pages.size());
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

    QString expandVariables(QString text, const QString& format) const {
        static const QRegularExpression bracketed(QStringLiteral("\\[([^\\[\\]]+)\\]"));
        QRegularExpressionMatch match;
        qsizetype from = 0;
        while ((match = bracketed.match(text, from)).hasMatch()) {
            const QString value =
                formatValue(variable(match.captured(1)), format, inputs_.currencySymbol);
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
    const DataSet* master_;
    const DataSet* detail_;
    Document doc_;
    Totals totals_;
    std::optional<QStringList> summed_;
    std::map<QString, QImage> pictures_;
    BandKind kind_ = BandKind::Plain;
    double y_ = 0, bodyTop_ = 0;
    int masterRow_ = -1, detailRow_ = -1;
    qint64 masterInReport_ = 0, masterInGroup_ = 0, detailInReport_ = 0, detailInMaster_ = 0;
    qint64 groups_ = 0;
};

} // namespace

QFont reportFont(bool bold, double pointSize) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

namespace {
// The height in millimetres that a text needs in a box of the given width.
double wrappedTextHeight(const QString& text, double width, bool bold, double pointSize) {
    const QFontMetricsF metrics(reportFont(bold, pointSize), measuringDevice());
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width * PixelsPerMm, 1e7),
                                               Qt::AlignLeft | Qt::TextWordWrap, text);
    return bounds.height() / PixelsPerMm;
}
} // namespace

Document layout(const Template& report, const RunInputs& inputs) {
    return Paginator(report, inputs).run();
}

} // namespace report
