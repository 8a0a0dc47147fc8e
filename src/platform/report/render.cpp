#include "platform/report/render.h"

#include "platform/report/pagespool.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

namespace report {

namespace {

// The PDF is drawn at the resolution the layout measured its texts in.
constexpr int PdfDpi = 1200;

Qt::Alignment alignmentOf(const PlacedItem& item) {
    const Qt::Alignment horizontal = item.align == Align::Center    ? Qt::AlignHCenter
                                     : item.align == Align::Right   ? Qt::AlignRight
                                     : item.align == Align::Justify ? Qt::AlignJustify
                                                                    : Qt::AlignLeft;
    // A wrapped text's box has grown to its lines, so centring keeps it level with its row.
    return horizontal | Qt::AlignVCenter;
}

class PagePainter {
public:
    // The scale is read once from the device, so the painter must already have begun: device() is
    // null until then. At 1200 dots per inch a millimetre is about 47.2 units.
    explicit PagePainter(QPainter& painter)
        : painter_(painter), scaleX_(painter.device()->logicalDpiX() / 25.4),
          scaleY_(painter.device()->logicalDpiY() / 25.4) {}

    void paint(const PlacedItem& item) {
        switch (item.kind) {
        case Item::Kind::Text:
            paintText(item);
            break;
        case Item::Kind::Rule:
            setPen(item.lineWidth);
            // A box with some height gives a vertical line down its left edge; one of zero height
            // gives a horizontal line along its top.
            painter_.drawLine(
                toDevice(item.box.topLeft()),
                toDevice(item.box.height() > 0 ? item.box.bottomLeft() : item.box.topRight()));
            break;
        case Item::Kind::Frame:
            // The shade goes first so that it does not cover the outline. A line width of 0 leaves
            // a shaded box without a border.
            paintShade(item);
            if (item.lineWidth > 0) {
                setPen(item.lineWidth);
                painter_.drawRect(toDevice(item.box));
            }
            break;
        case Item::Kind::Picture:
            // The image is stretched to fill the box, whatever its own proportions. A null image
            // is skipped, though a framed item still gets its border.
            if (!item.picture.isNull())
                painter_.drawImage(toDevice(item.box), item.picture);
            paintFrame(item);
            break;
        }
    }

private:
    void paintText(const PlacedItem& item) {
        paintShade(item);
        paintFrame(item);
        if (item.text.isEmpty())
            return;
        setTextPen();
        const QFont& wanted = font(item);
        // Set only when it changes: each change is written into the PDF's page again.
        if (&wanted != currentFont_) {
            painter_.setFont(wanted);
            currentFont_ = &wanted;
        }
        const int flags = alignmentOf(item) | (item.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
        painter_.drawText(toDevice(item.box), flags, item.text);
    }

    // Fonts are made once per style: a page of a long list sets one for every text.
    const QFont& font(const PlacedItem& item) {
        const auto key = std::make_tuple(item.bold, item.italic, item.pointSize);
        auto found = fonts_.find(key);
        if (found == fonts_.end())
            found = fonts_.emplace(key, reportFont(item.bold, item.pointSize, item.italic)).first;
        // Map nodes do not move when others are added, so the reference stays valid as long as the
        // PagePainter.
        return found->second;
    }

    void paintShade(const PlacedItem& item) {
        if (item.shade.isValid())
            painter_.fillRect(toDevice(item.box), item.shade);
    }

    void paintFrame(const PlacedItem& item) {
        if (!item.framed)
            return;
        setPen(item.lineWidth);
        painter_.drawRect(toDevice(item.box));
    }

    void setPen(double widthMm) {
        const double width = std::max(1.0, widthMm * scaleX_);
        if (width == currentPenWidth_)
            return;
        painter_.setPen(QPen(Qt::black, width));
        currentPenWidth_ = width;
    }

    void setTextPen() {
        if (currentPenWidth_ == TextPen)
            return;
        painter_.setPen(Qt::black);
        currentPenWidth_ = TextPen;
    }

    QPointF toDevice(QPointF mm) const { return {mm.x() * scaleX_, mm.y() * scaleY_}; }
    QRectF toDevice(const QRectF& mm) const {
        return {toDevice(mm.topLeft()), QSizeF(mm.width() * scaleX_, mm.height() * scaleY_)};
    }

    static constexpr double TextPen = -1; // the plain pen of texts
    static constexpr double NoPen = -2;   // not set by this painter yet

    QPainter& painter_;
    double scaleX_, scaleY_;
    std::map<std::tuple<bool, bool, double>, QFont> fonts_;
    const QFont* currentFont_ = nullptr;
    double currentPenWidth_ = NoPen;
};

} // namespace

void paintPage(const Document& document, int index, QPainter& painter) {
    if (index < 0 || index >= static_cast<int>(document.pages.size()))
        return;
    paintPage(document.pages[index], painter);
}

void paintPage(const Page& page, QPainter& painter) {
    PagePainter pagePainter(painter);
    for (const PlacedItem& item : page.items)
        pagePainter.paint(item);
}

namespace {

void setUpPdf(QPdfWriter& writer, const QString& title, double width, double height) {
    writer.setTitle(title);
    writer.setResolution(PdfDpi);
    writer.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
}

// Every page from `pageAt` into one PDF on the paper of `format`.
bool writePages(const Document& format, int count, const std::function<const Page&(int)>& pageAt,
                const QString& path, const QString& title) {
    QPdfWriter writer(path);
    setUpPdf(writer, title, format.width, format.height);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    PagePainter pagePainter(painter);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            writer.newPage();
        for (const PlacedItem& item : pageAt(i).items)
            pagePainter.paint(item);
    }
    return painter.end();
}

} // namespace

bool writePdf(const Document& document, const QString& path, const QString& title) {
    return writePages(
        document, static_cast<int>(document.pages.size()),
        [&document](int index) -> const Page& { return document.pages[size_t(index)]; }, path,
        title);
}

bool writePdf(const PageSpool& pages, const QString& path, const QString& title) {
    return writePages(
        pages.format(), pages.count(),
        [&pages](int index) -> const Page& { return pages.page(index); }, path, title);
}

bool writePdf(const Template& report, const RunInputs& inputs, const QString& path,
              const QString& title) {
    // A roll's length is known only at its end, and a receipt is small enough to hold.
    if (report.rollPaper())
        return writePdf(layout(report, inputs), path, title);
    QPdfWriter writer(path);
    setUpPdf(writer, title, report.page().width, report.page().height);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    PagePainter pagePainter(painter);
    bool first = true;
    // Layout calls back with each page in turn. A new page is started before drawing every page
    // but the first, so that no blank sheet is left at the end.
    layout(report, inputs, [&](const Page& page) {
        if (!first)
            writer.newPage();
        first = false;
        for (const PlacedItem& item : page.items)
            pagePainter.paint(item);
    });
    return painter.end();
}

namespace {

void setResolution(QImage& image, int dotsPerInch) {
    image.setDotsPerMeterX(std::lround(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(std::lround(dotsPerInch / 0.0254));
}

} // namespace

QImage renderPage(const Document& document, int index, int dotsPerInch) {
    if (index < 0 || index >= static_cast<int>(document.pages.size()))
        return renderPage(document, Page{}, dotsPerInch);
    return renderPage(document, document.pages[size_t(index)], dotsPerInch);
}

QImage renderPage(const Document& format, const Page& page, int dotsPerInch) {
    const double pixelsPerMm = dotsPerInch / 25.4;
    QImage image(std::lround(format.width * pixelsPerMm), std::lround(format.height * pixelsPerMm),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    // The texts are drawn at the resolution the layout measured them at and scaled down to the
    // picture's: glyphs set at another resolution come out wider, and a line that fits its box
    // in the PDF would be cut at the box's edge.
    setResolution(image, format.dotsPerInch);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const double scale = static_cast<double>(dotsPerInch) / format.dotsPerInch;
        painter.scale(scale, scale);
        paintPage(page, painter);
    }
    setResolution(image, dotsPerInch);
    return image;
}

} // namespace report
