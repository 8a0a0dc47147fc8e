#include "platform/report/paginator.h"

#include "data/money.h"
#include "platform/report/dataset.h"
#include "platform/report/format.h"
#include "platform/report/textmeasure.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace report {

namespace {

// A value a spreadsheet can hold as itself rather than as text.
bool isPlainValue(const QVariant& value) {
    if (isNumber(value))
        return true;
    switch (value.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return true;
    default:
        return value.typeId() == qMetaTypeId<Money>();
    }
}

// The value behind a text that a spreadsheet can hold as itself; a time of day kept as its
// text ("09:30:00") is one as well. Empty for anything else.
QVariant plainValue(const QVariant& value) {
    if (isPlainValue(value))
        return value;
    if (value.typeId() != QMetaType::QString)
        return {};
    // Most texts are names: only one of the time's shape is read as a time, from its digits.
    const QString text = value.toString();
    if (text.size() != 8 || text.at(2) != u':' || text.at(5) != u':')
        return {};
    const auto twoDigits = [&text](int at) {
        const QChar tens = text.at(at), ones = text.at(at + 1);
        return tens.isDigit() && ones.isDigit() && tens.unicode() < 128 && ones.unicode() < 128
                   ? (tens.unicode() - u'0') * 10 + (ones.unicode() - u'0')
                   : -1;
    };
    const QTime time(twoDigits(0), twoDigits(3), twoDigits(6));
    return time.isValid() ? QVariant(time) : QVariant();
}

} // namespace

// The band's items are evaluated straight into the filled band, and the scratch of its lines
// kept from band to band: a long list fills its data band once a row.
FilledBand Paginator::fill(const Band& band, BandKind kind) {
    kind_ = kind;
    FilledBand filled;
    if (band.isEmpty() || (band.condition && !band.condition(*this).toBool()))
        return filled;
    const bool shaded = band.shade.isValid();
    filled.items.reserve(band.items.size() + (shaded ? 1 : 0));
    if (shaded)
        filled.items.push_back(shading(band.shade));
    const size_t first = filled.items.size();
    shown_.assign(band.items.size(), true);
    bool anyText = false;
    for (size_t i = 0; i < band.items.size(); ++i) {
        const Item& item = band.items[i];
        const PlacedItem& placed = filled.items.emplace_back(evaluate(item));
        const bool empty = item.kind == Item::Kind::Text && placed.text.isEmpty();
        anyText = anyText || (item.kind == Item::Kind::Text && !empty);
        shown_[i] = !(empty && item.hideWhenEmpty);
    }
    if (band.hideWhenEmpty && !anyText)
        return {};
    linesOf(band, filled.items.data() + first, shown_, lines_);
    double growth = 0;
    for (const Line& line : lines_)
        growth += line.actual - line.designed;
    filled.height = std::max(0.0, band.height + growth);
    if (shaded)
        filled.items.front().box.setHeight(filled.height);
    size_t kept = first;
    for (size_t i = 0; i < band.items.size(); ++i) {
        PlacedItem& placed = filled.items[first + i];
        placed.box.translate(0, shiftAbove(lines_, band.items[i].y));
        if (!shown_[i])
            continue;
        if (kept != first + i)
            filled.items[kept] = std::move(placed);
        ++kept;
    }
    filled.items.erase(filled.items.begin() + static_cast<std::ptrdiff_t>(kept),
                       filled.items.end());
    return filled;
}

PlacedItem Paginator::shading(const QColor& colour) const {
    PlacedItem background;
    background.kind = Item::Kind::Frame;
    background.box = QRectF(0, 0, report_.page().contentWidth(), 0);
    background.shade = colour;
    background.lineWidth = 0;
    return background;
}

// A wrapped text that needs more room pushes the lines under it down; a hidden text that
// is alone on its line pulls them up.
void Paginator::linesOf(const Band& band, const PlacedItem* items, const std::vector<bool>& shown,
                        std::vector<Line>& lines) {
    lines.clear();
    for (size_t i = 0; i < band.items.size(); ++i) {
        const Item& item = band.items[i];
        auto line = std::find_if(lines.begin(), lines.end(),
                                 [&](const Line& l) { return std::abs(l.top - item.y) < 1e-6; });
        if (line == lines.end())
            line = lines.insert(lines.end(), Line{item.y, 0, 0, false});
        line->designed = std::max(line->designed, item.height);
        if (shown[i]) {
            line->anyShown = true;
            line->actual = std::max(line->actual, items[i].box.height());
        }
    }
}

double Paginator::shiftAbove(const std::vector<Line>& lines, double top) {
    double shift = 0;
    for (const Line& line : lines)
        if (line.top + line.designed <= top + 1e-6 && line.top < top)
            shift += line.actual - line.designed;
    return shift;
}

PlacedItem Paginator::evaluate(const Item& item) {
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
void Paginator::fillText(const Item& item, PlacedItem& placed) {
    if (item.source == Item::Source::Fixed) {
        placed.text = expandFields(item.text, item.format);
        return;
    }
    const QVariant value = valueOf(item);
    const QString text = formatValue(value, item.format, inputs_.currencySymbol);
    if (text.isEmpty())
        return;
    if (item.prefix.isEmpty() && item.suffix.isEmpty()) {
        placed.text = text;
        placed.value = plainValue(value);
    } else {
        placed.text = item.prefix + text + item.suffix;
    }
}

QVariant Paginator::valueOf(const Item& item) const {
    switch (item.source) {
    case Item::Source::Field:
        return item.dataSet.isEmpty() ? field(item.text) : field(item.dataSet, item.text);
    case Item::Source::Variable:
        return variable(item.text);
    case Item::Source::Sum:
        return totals_.total(totals_.indexOf(item.dataSet, item.text), item.scope).value();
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

qint64 Paginator::rowNumber(Scope scope) const {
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
QVariant Paginator::bracketed(const QString& name) const {
    if (name == QLatin1String("Date") || name == QLatin1String("Time") ||
        name == QLatin1String("Page"))
        return variable(name);
    const qsizetype dot = name.indexOf(u'.');
    if (dot > 0 && inputs_.dataSets.count(name.left(dot)))
        return field(name.left(dot), name.mid(dot + 1));
    const QVariant value = field(name);
    return value.isValid() && !value.isNull() ? value : variable(name);
}

QString Paginator::expandFields(QString text, const QString& format) const {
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

QImage Paginator::picture(const QString& path) {
    auto found = pictures_.find(path);
    if (found == pictures_.end())
        found = pictures_.emplace(path, path.isEmpty() ? QImage() : QImage(path)).first;
    return found->second;
}

} // namespace report
