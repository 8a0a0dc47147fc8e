#include "platform/report/preview.h"

#include "platform/report/print.h"
#include "platform/report/render.h"
#include "common/errorreport.h"
#include "common/prompts.h"
#include "data/turkish.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

namespace report {

// One page on a white sheet at the preview's zoom, with the text found last marked.
class PageView : public QWidget {
public:
    explicit PageView(const Document& document, QWidget* parent)
        : QWidget(parent), document_(document) {
        setObjectName(QStringLiteral("pageView"));
        setAutoFillBackground(false);
    }

    void show(int page, double zoom, const QRectF& highlight) {
        page_ = page;
        zoom_ = zoom;
        highlight_ = highlight;
        setFixedSize(std::lround(document_.width * pixelsPerMm()),
                     std::lround(document_.height * pixelsPerMm()));
        update();
    }

    double pixelsPerMm() const { return zoom_ * logicalDpiX() / 25.4; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(zoom_, zoom_);
        if (!highlight_.isNull()) {
            const double scale = logicalDpiX() / 25.4;
            painter.fillRect(QRectF(highlight_.topLeft() * scale, highlight_.size() * scale),
                             QColor(255, 230, 0, 140));
        }
        paintPage(document_, page_, painter);
    }

private:
    const Document& document_;
    int page_ = 0;
    double zoom_ = 1;
    QRectF highlight_;
};

namespace {

constexpr double ZoomStep = 1.25;
constexpr double MinZoom = 0.25;
constexpr double MaxZoom = 4.0;

QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

PreviewWindow::PreviewWindow(Document document, const QString& title, QWidget* parent,
                             std::optional<ReportTable> rows)
    : QDialog(parent), document_(std::move(document)), title_(title), rows_(std::move(rows)),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral("Önizleme"));
    usePaperOf(document_, *printer_);
    printer_->setDocName(title_);

    auto* layout = new QVBoxLayout(this);
    buildToolBar();
    view_ = new PageView(document_, this);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("pageScroll"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setWidget(view_);
    layout->addWidget(scroll_, 1);
    resize(900, 700);
    updateState();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::buildToolBar() {
    auto* bar = new QHBoxLayout;
    static_cast<QVBoxLayout*>(this->layout())->addLayout(bar);

    first_ = button(QStringLiteral("|<"), QStringLiteral("firstPage"), this);
    previous_ = button(QStringLiteral("<"), QStringLiteral("previousPage"), this);
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("pageLabel"));
    next_ = button(QStringLiteral(">"), QStringLiteral("nextPage"), this);
    last_ = button(QStringLiteral(">|"), QStringLiteral("lastPage"), this);
    connect(first_, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(previous_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(last_, &QPushButton::clicked, this, [this] { showPage(pageCount() - 1); });
    for (QWidget* w : {static_cast<QWidget*>(first_), static_cast<QWidget*>(previous_),
                       static_cast<QWidget*>(pageLabel_), static_cast<QWidget*>(next_),
                       static_cast<QWidget*>(last_)})
        bar->addWidget(w);

    auto* zoomIn = button(QStringLiteral("Büyüt"), QStringLiteral("zoomIn"), this);
    auto* zoomOut = button(QStringLiteral("Küçült"), QStringLiteral("zoomOut"), this);
    auto* fit = button(QStringLiteral("Sayfa Genişliği"), QStringLiteral("fitWidth"), this);
    connect(zoomIn, &QPushButton::clicked, this, [this] { setZoom(zoom_ * ZoomStep); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { setZoom(zoom_ / ZoomStep); });
    connect(fit, &QPushButton::clicked, this, &PreviewWindow::fitWidth);
    bar->addWidget(zoomIn);
    bar->addWidget(zoomOut);
    bar->addWidget(fit);

    findEdit_ = new QLineEdit(this);
    findEdit_->setObjectName(QStringLiteral("findText"));
    findEdit_->setMinimumWidth(160);
    findEdit_->setPlaceholderText(QStringLiteral("Ara"));
    auto* findButton = button(QStringLiteral("Bul"), QStringLiteral("findNext"), this);
    findStatus_ = new QLabel(this);
    findStatus_->setObjectName(QStringLiteral("findStatus"));
    connect(findEdit_, &QLineEdit::returnPressed, this, &PreviewWindow::onFind);
    connect(findButton, &QPushButton::clicked, this, &PreviewWindow::onFind);
    bar->addWidget(findEdit_);
    bar->addWidget(findButton);
    bar->addWidget(findStatus_);
    bar->addStretch();

    auto* setup = button(QStringLiteral("Sayfa Yapısı"), QStringLiteral("pageSetup"), this);
    auto* printButton = button(QStringLiteral("Yazdır"), QStringLiteral("print"), this);
    auto* pdf = button(QStringLiteral("PDF"), QStringLiteral("exportPdf"), this);
    auto* xlsx = button(QStringLiteral("Excel"), QStringLiteral("exportXlsx"), this);
    auto* docx = button(QStringLiteral("Word"), QStringLiteral("exportDocx"), this);
    auto* image = button(QStringLiteral("Resim"), QStringLiteral("exportImage"), this);
    xlsx->setEnabled(rows_.has_value());
    docx->setEnabled(rows_.has_value());
    connect(setup, &QPushButton::clicked, this, &PreviewWindow::pageSetup);
    connect(printButton, &QPushButton::clicked, this, &PreviewWindow::print);
    connect(pdf, &QPushButton::clicked, this, &PreviewWindow::exportPdf);
    connect(xlsx, &QPushButton::clicked, this, [this] {
        exportTable(QStringLiteral("xlsx"), QStringLiteral("Excel Dosyası (*.xlsx)"));
    });
    connect(docx, &QPushButton::clicked, this, [this] {
        exportTable(QStringLiteral("docx"), QStringLiteral("Word Belgesi (*.docx)"));
    });
    connect(image, &QPushButton::clicked, this, &PreviewWindow::exportImage);
    for (QPushButton* b : {setup, printButton, pdf, xlsx, docx, image})
        bar->addWidget(b);
}

void PreviewWindow::showPage(int index) {
    if (pageCount() == 0)
        return;
    page_ = std::clamp(index, 0, pageCount() - 1);
    updateState();
}

void PreviewWindow::setZoom(double zoom) {
    zoom_ = std::clamp(zoom, MinZoom, MaxZoom);
    updateState();
}

void PreviewWindow::fitWidth() {
    // A page as wide as the window is taller than it, so room is kept for the scroll bar.
    const int scrollBar = scroll_->verticalScrollBar()->isVisible()
                              ? 0
                              : style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const double available = scroll_->viewport()->width() - scrollBar;
    const double pageWidth = document_.width * view_->logicalDpiX() / 25.4;
    if (available > 0 && pageWidth > 0)
        setZoom(available / pageWidth);
}

bool PreviewWindow::find(const QString& words) {
    if (words.isEmpty() || pageCount() == 0)
        return false;
    const QString folded = turkish::fold(words);
    if (words != lastSearch_) {
        lastSearch_ = words;
        foundPage_ = page_;
        foundItem_ = -1;
    }
    const int pages = pageCount();
    int page = std::max(foundPage_, 0);
    int item = foundItem_ + 1;
    // Every page once, and the start page again up to where the search began.
    for (int visited = 0; visited <= pages; ++visited) {
        const std::vector<PlacedItem>& items = document_.pages[page].items;
        for (; item < static_cast<int>(items.size()); ++item) {
            if (items[item].kind == Item::Kind::Text &&
                turkish::fold(items[item].text).contains(folded)) {
                foundPage_ = page;
                foundItem_ = item;
                findStatus_->clear();
                showPage(page);
                return true;
            }
        }
        page = (page + 1) % pages;
        item = 0;
    }
    foundItem_ = -1;
    findStatus_->setText(QStringLiteral("Bulunamadı"));
    updateState();
    return false;
}

void PreviewWindow::onFind() {
    find(findEdit_->text());
}

void PreviewWindow::updateState() {
    const int pages = pageCount();
    pageLabel_->setText(QStringLiteral("Sayfa %1 / %2").arg(pages == 0 ? 0 : page_ + 1).arg(pages));
    first_->setEnabled(page_ > 0);
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < pages);
    last_->setEnabled(page_ + 1 < pages);
    QRectF highlight;
    if (foundItem_ >= 0 && foundPage_ == page_)
        highlight = document_.pages[page_].items[foundItem_].box;
    view_->show(page_, zoom_, highlight);
    if (!highlight.isNull())
        scroll_->ensureVisible(std::lround(highlight.center().x() * view_->pixelsPerMm()),
                               std::lround(highlight.center().y() * view_->pixelsPerMm()));
}

void PreviewWindow::pageSetup() { prompts().choosePageSetup(*printer_); }

void PreviewWindow::print() {
    if (!prompts().choosePrintSettings(*printer_, 1, std::max(pageCount(), 1)))
        return;
    if (!printDocument(document_, *printer_))
        reportError(QStringLiteral("Rapor yazdırılamadı."));
}

QString PreviewWindow::askSavePath(const QString& fileName, const QString& filter) {
    return prompts().saveFile(QStringLiteral("Farklı Kaydet"), fileName, filter);
}

void PreviewWindow::exportPdf() {
    const QString path =
        askSavePath(QStringLiteral("Rapor.pdf"), QStringLiteral("PDF Dosyası (*.pdf)"));
    if (!path.isEmpty() && !writePdf(document_, path, title_))
        reportError(QStringLiteral("%1 dosyası yazılamadı.").arg(path));
}

void PreviewWindow::exportTable(const QString& extension, const QString& filter) {
    const QString path = askSavePath(QStringLiteral("Rapor.") + extension, filter);
    if (path.isEmpty() || !rows_)
        return;
    const bool written =
        extension == QLatin1String("xlsx") ? writeXlsx(*rows_, path) : writeDocx(*rows_, path);
    if (!written)
        reportError(QStringLiteral("%1 dosyası yazılamadı.").arg(path));
}

void PreviewWindow::exportImage() {
    const QString path = askSavePath(QStringLiteral("Rapor.jpg"),
                                     QStringLiteral("JPEG Resmi (*.jpg);;PNG Resmi (*.png)"));
    if (!path.isEmpty() && !writePageImage(document_, page_, path))
        reportError(QStringLiteral("%1 dosyası yazılamadı.").arg(path));
}

} // namespace report
