#include "platform/report/render.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

namespace report {

namespace {

// The PDF is drawn at the resolution the layout measured its texts in.
constexpr int PdfDpi = 1200;

Qt::Alignment alignmentOf(const PlacedItem& item) {
    const Qt::Alignment horizontal = item.align == Align::Center  ? Qt::AlignHCenter
                                     : item.align == Align::Right ? Qt::AlignRight
                                                                  : Qt::AlignLeft;
    // A wrapped text's box has grown to its lines, so centring keeps it level with its row.
    return horizontal | Qt::AlignVCenter;
}

class PagePainter {
public:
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
            painter_.drawLine(
                toDevice(item.box.topLeft()),
                toDevice(item.box.height() > 0 ? item.box.bottomLeft() : item.box.topRight()));
            break;
        case Item::Kind::Frame:
            setPen(item.lineWidth);
            painter_.drawRect(toDevice(item.box));
            break;
        case Item::Kind::Picture:
            if (!item.picture.isNull())
                painter_.drawImage(toDevice(item.box), item.picture);
            paintFrame(item);
            break;
        }
    }

private:
    void paintText(const PlacedItem& item) {
        paintFrame(item);
        if (item.text.isEmpty())
            return;
        painter_.setPen(Qt::black);
        painter_.setFont(report::reportFont(item.bold, item.pointSize));
        const int flags = alignmentOf(item) | (item.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
        painter_.drawText(toDevice(item.box), flags, item.text);
    }

    void paintFrame(const PlacedItem& item) {
        if (!item.framed)
            return;
        setPen(item.lineWidth);
        painter_.drawRect(toDevice(item.box));
    }

    void setPen(double widthMm) {
        painter_.setPen(QPen(Qt::black, std::max(1.0, widthMm * scaleX_)));
    }

    QPointF toDevice(QPointF mm) const { return {mm.x() * scaleX_, mm.y() * scaleY_}; }
    QRectF toDevice(const QRectF& mm) const {
        return {toDevice(mm.topLeft()), QSizeF(mm.width() * scaleX_, mm.height() * scaleY_)};
    }

    QPainter& painter_;
    double scaleX_, scaleY_;
};

} // namespace

void paintPage(const Document& document, int index, QPainter& painter) {
    if (index < 0 || index >= static_cast<int>(document.pages.size()))
        return;
    PagePainter pagePainter(painter);
    for (const PlacedItem& item : document.pages[index].items)
        pagePainter.paint(item);
}

bool writePdf(const Document& document, const QString& path, const QString& title) {
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setResolution(PdfDpi);
    writer.setPageSize(QPageSize(QSizeF(document.width, document.height), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int i = 0; i < static_cast<int>(document.pages.size()); ++i) {
        if (i > 0)
            writer.newPage();
        paintPage(document, i, painter);
    }
    return painter.end();
}

QImage renderPage(const Document& document, int index, int dotsPerInch) {
    const double pixelsPerMm = dotsPerInch / 25.4;
    QImage image(std::lround(document.width * pixelsPerMm),
                 std::lround(document.height * pixelsPerMm), QImage::Format_RGB32);
    image.setDotsPerMeterX(std::lround(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(std::lround(dotsPerInch / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(document, index, painter);
    return image;
}

} // namespace report
