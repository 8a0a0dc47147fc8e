#include "platform/report/textmeasure.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

namespace report {

namespace {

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

    // The advances of single letters of the alphabets written left to right without joining
    // (Latin, Greek, Cyrillic), measured when first met; negative until then.
    std::array<float, 0x0590> letterAdvances;

    double width(const QString& text) {
        if (const auto known = widths.constFind(text); known != widths.constEnd())
            return *known;
        if (widths.size() >= MaxKnownWidths)
            widths.clear();
        return *widths.insert(text, metrics.horizontalAdvance(text));
    }
    static constexpr qsizetype MaxKnownWidths = 20000;

    // The text's letters' advances added up, without shaping it: numbers, phone numbers and
    // amounts differ in every row, so their widths are never met before. Infinite for a text
    // with a line break, a control character or a letter of another script.
    double unshapedWidth(const QString& text) {
        double total = 0;
        for (const QChar c : text) {
            const char16_t code = c.unicode();
            if (code < 0x20 || code >= letterAdvances.size())
                return std::numeric_limits<double>::infinity();
            float& advance = letterAdvances[code];
            if (advance < 0)
                advance = static_cast<float>(metrics.horizontalAdvance(c));
            total += advance;
        }
        return total;
    }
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
        found = known.emplace(key, StyleMetrics{metrics, line, {}, {}}).first;
        found->second.letterAdvances.fill(-1);
    }
    return found->second;
}

} // namespace

double wrappedTextHeight(const QString& text, double width, const PlacedItem& style, int dpi) {
    const double pixelsPerMm = dpi / 25.4;
    StyleMetrics& measured = metricsOf(style, dpi);
    const QRectF box(0, 0, width * pixelsPerMm, 1e9);
    // Most cells fit on one line: they are as tall as one line of their style, without
    // laying each of them out. A text within a pixel of the width is laid out all the same.
    // Kerning moves letters by far less than the margin given to their unshaped width.
    const double fits = box.width() - 1;
    if (measured.unshapedWidth(text) * 1.05 < fits)
        return measured.lineHeight / pixelsPerMm;
    if (!text.contains(QLatin1Char('\n')) && measured.width(text) < fits)
        return measured.lineHeight / pixelsPerMm;
    return measured.metrics.boundingRect(box, Qt::AlignLeft | Qt::TextWordWrap, text).height() /
           pixelsPerMm;
}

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

QFont reportFont(bool bold, double pointSize, bool italic) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace report
