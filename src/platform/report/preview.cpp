#include "platform/report/preview.h"

#include "common/errorreport.h"
#include "common/prompts.h"
#include "common/spreadsheet.h"
#include "data/turkish.h"
#include "platform/report/print.h"
#include "platform/report/render.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

namespace report {

// One page on a white sheet at the preview's zoom, with the text found last marked.
class PageView : public QWidget {
public:
    explicit PageView(const PageSpool& pages, QWidget* parent) : QWidget(parent), pages_(pages) {
        setObjectName(QStringLiteral("pageView"));
        setAutoFillBackground(false);
    }

    void show(int page, double zoom, const QRectF& highlight) {
        page_ = page;
        zoom_ = zoom;
        highlight_ = highlight;
        setFixedSize(std::lround(pages_.format().width * pixelsPerMm()),
                     std::lround(pages_.format().height * pixelsPerMm()));
        update();
    }

    double pixelsPerMm() const { return zoom_ * logicalDpiX() / 25.4; }

    // The pages were laid out again: the page shown is drawn anew.
    void pagesChanged() {
        picture_ = QImage();
        update();
    }

protected:
    // The page is shown as its picture export draws it, texts set at the resolution the layout
    // measured them at: the screen's own coarser glyphs would cut texts the PDF prints whole.
    void paintEvent(QPaintEvent*) override {
        const double ratio = devicePixelRatioF();
        // Drawn once for each page and zoom shown: pages still coming in while a long report
        // is laid out leave the one on screen as it is.
        const bool pageThere = page_ < pages_.count();
        if (picture_.isNull() || picturePage_ != page_ || pictureZoom_ != zoom_ ||
            pictureHadPage_ != pageThere) {
            picture_ = renderPage(pages_.format(), pages_.page(page_),
                                  std::lround(pixelsPerMm() * 25.4 * ratio));
            picture_.setDevicePixelRatio(ratio);
            picturePage_ = page_;
            pictureZoom_ = zoom_;
            pictureHadPage_ = pageThere;
        }
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawImage(QPointF(0, 0), picture_);
        if (!highlight_.isNull()) {
            // Over the page, darkening its texts rather than covering them.
            painter.setCompositionMode(QPainter::CompositionMode_Multiply);
            painter.fillRect(
                QRectF(highlight_.topLeft() * pixelsPerMm(), highlight_.size() * pixelsPerMm()),
                QColor(255, 230, 0));
        }
    }

private:
    const PageSpool& pages_;
    int page_ = 0;
    double zoom_ = 1;
    QRectF highlight_;
    QImage picture_;
    int picturePage_ = -1;
    double pictureZoom_ = 0;
    bool pictureHadPage_ = false;
};

namespace {

constexpr double ZoomStep = 1.25;
constexpr double MinZoom = 0.25;
constexpr double MaxZoom = 4.0;
// The window frame is not known before the window is shown; this much is kept free for it.
const QSize FrameAllowance(16, 48);
constexpr int PreferredWidth = 1000;

// A label as wide as the longest text it will show, so that the commands after it never move.
QLabel* fixedLabel(const QString& name, const QString& longestText, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // The 12 extra pixels leave some air around the longest text.
    label->setFixedWidth(label->fontMetrics().horizontalAdvance(longestText) + 12);
    return label;
}

} // namespace

Relayout relayoutOf(Template report, const RunInputs& inputs) {
    return [report = std::move(report), &inputs](const QSizeF& paper, int dotsPerInch,
                                                 const PageSink& sink) {
        Template onPaper = report;
        onPaper.page().width = paper.width();
        onPaper.page().height = paper.height();
        RunInputs measured = inputs;
        measured.dotsPerInch = dotsPerInch;
        // A roll is as tall as its content, known only at its end; a receipt is small.
        if (onPaper.rollPaper()) {
            Document whole = layout(onPaper, measured);
            for (const Page& page : whole.pages)
                sink(page);
            whole.pages.clear();
            return whole;
        }
        Document paperOnly;
        paperOnly.width = onPaper.page().width;
        paperOnly.height = onPaper.page().height;
        paperOnly.dotsPerInch = dotsPerInch;
        layout(onPaper, measured, sink);
        return paperOnly;
    };
}

namespace {

// A spreadsheet export written a row at a time.
class SheetWriter final : public TableSink {
public:
    explicit SheetWriter(const QString& path) : writer_(path) {}
    void start(int) override {}
    void row(const SheetRow& cells) override { writer_.append(cells); }
    void close() { writer_.close(); }

private:
    SpreadsheetWriter writer_;
};

} // namespace

TableMaker tableOf(Template report, const RunInputs& inputs) {
    return [report = std::move(report), &inputs](TableSink& sink) {
        writeReportTable(report, inputs, sink);
    };
}

PreviewWindow::PreviewWindow(Document document, const QString& title, QWidget* parent,
                             PreviewOptions options)
    : QDialog(parent), pages_(std::move(document)), title_(title), options_(std::move(options)),
      printer_(std::make_unique<QPrinter>(printerNamed(options_.printerName),
                                          QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral("Önizleme"));
    usePaperOf(pages_.format(), *printer_);
    printer_->setDocName(title_);

    auto* layout = new QVBoxLayout(this);
    buildToolBar();
    layout->addWidget(toolBar_);
    view_ = new PageView(pages_, this);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("pageScroll"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setWidget(view_);
    layout->addWidget(scroll_, 1);
    fitToScreen();
    updateState();
}

// Defined here, where QPrinter is a complete type, because deleting the printer needs it.
PreviewWindow::~PreviewWindow() = default;

QString PreviewWindow::printerName() const {
    return printer_->printerName();
}

// Commands appear in the toolbar in the order of these calls. The command is copied into the
// connection, which ends with the window.
QAction* PreviewWindow::addCommand(const QString& text, const QString& name,
                                   const std::function<void()>& command) {
    QAction* action = toolBar_->addAction(text);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [command] { runCommand(command); });
    return action;
}

void PreviewWindow::buildToolBar() {
    // A toolbar shows what fits and folds the other commands into its "»" menu.
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("previewToolBar"));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);

    first_ = addCommand(QStringLiteral("|<"), QStringLiteral("firstPage"), [this] { showPage(0); });
    previous_ = addCommand(QStringLiteral("<"), QStringLiteral("previousPage"),
                           [this] { showPage(page_ - 1); });
    // Pages may still arrive after the toolbar is built, so the label has room for at least 99999
    // of them. The single arg() fills both places marked %1.
    pageLabel_ =
        fixedLabel(QStringLiteral("pageLabel"),
                   QStringLiteral("Sayfa %1 / %1…").arg(std::max(pageCount(), 99999)), this);
    pageLabel_->setAlignment(Qt::AlignCenter);
    toolBar_->addWidget(pageLabel_);
    next_ = addCommand(QStringLiteral(">"), QStringLiteral("nextPage"),
                       [this] { showPage(page_ + 1); });
    last_ = addCommand(QStringLiteral(">|"), QStringLiteral("lastPage"),
                       [this] { showPage(pageCount() - 1); });
    toolBar_->addSeparator();

    addCommand(QStringLiteral("Büyüt"), QStringLiteral("zoomIn"),
               [this] { setZoom(zoom_ * ZoomStep); });
    addCommand(QStringLiteral("Küçült"), QStringLiteral("zoomOut"),
               [this] { setZoom(zoom_ / ZoomStep); });
    addCommand(QStringLiteral("Sayfa Genişliği"), QStringLiteral("fitWidth"),
               [this] { fitWidth(); });
    toolBar_->addSeparator();

    findEdit_ = new QLineEdit(this);
    findEdit_->setObjectName(QStringLiteral("findText"));
    findEdit_->setFixedWidth(140);
    findEdit_->setPlaceholderText(QStringLiteral("Ara"));
    findEdit_->setAccessibleName(QStringLiteral("Aranacak metin"));
    connect(findEdit_, &QLineEdit::returnPressed, this, &PreviewWindow::onFind);
    toolBar_->addWidget(findEdit_);
    addCommand(QStringLiteral("Bul"), QStringLiteral("findNext"), [this] { onFind(); });
    findStatus_ = fixedLabel(QStringLiteral("findStatus"), QStringLiteral("Bulunamadı"), this);
    toolBar_->addWidget(findStatus_);
    toolBar_->addSeparator();

    // Remembers whether the command is available at all, so that setLayingOut can enable it again
    // without offering something the options do not provide.
    const auto wholeDocument = [this](QAction* command, bool available) {
        command->setEnabled(available);
        wholeDocumentCommands_.emplace_back(command, available);
    };
    // pageSetup calls options_.relayout without checking it; disabling the command when it is
    // empty is what keeps that call valid. The table exports below rely on options_.table in the
    // same way.
    wholeDocument(addCommand(QStringLiteral("Sayfa Yapısı"), QStringLiteral("pageSetup"),
                             [this] { pageSetup(); }),
                  static_cast<bool>(options_.relayout));
    wholeDocument(
        addCommand(QStringLiteral("Yazdır"), QStringLiteral("print"), [this] { print(); }), true);
    wholeDocument(
        addCommand(QStringLiteral("PDF"), QStringLiteral("exportPdf"), [this] { exportPdf(); }),
        true);
    wholeDocument(addCommand(QStringLiteral("Excel"), QStringLiteral("exportXlsx"),
                             [this] {
                                 exportTable(QStringLiteral("xlsx"),
                                             QStringLiteral("Excel Dosyası (*.xlsx)"));
                             }),
                  static_cast<bool>(options_.table));
    wholeDocument(addCommand(QStringLiteral("Word"), QStringLiteral("exportDocx"),
                             [this] {
                                 exportTable(QStringLiteral("docx"),
                                             QStringLiteral("Word Belgesi (*.docx)"));
                             }),
                  static_cast<bool>(options_.table));
    wholeDocument(addCommand(QStringLiteral("Resim"), QStringLiteral("exportImage"),
                             [this] { exportImages(); }),
                  true);
    // Not registered as a whole-document command, so the window can be closed while pages are
    // still being laid out.
    addCommand(QStringLiteral("Kapat"), QStringLiteral("closePreview"), [this] { reject(); });
}

// As wide as the page needs and as tall as the screen allows, never larger than the screen
// the window opens on.
void PreviewWindow::fitToScreen() {
    const QRect available = screen()->availableGeometry();
    const QSize room = available.size() - FrameAllowance;
    const int pageWidth = std::lround(pages_.format().width * logicalDpiX() / 25.4);
    const int wanted = std::max(PreferredWidth, pageWidth + 80);
    resize(std::min(wanted, room.width()), room.height());
    move(available.left() + (room.width() - width()) / 2, available.top());
}

// Any index is accepted and moved into range, so callers can pass page_ - 1 on the first page. An
// empty document returns early because std::clamp needs a lower bound not above the upper one.
void PreviewWindow::showPage(int index) {
    if (pageCount() == 0)
        return;
    page_ = std::clamp(index, 0, pageCount() - 1);
    updateState();
}

// Zooming in from 1 reaches about 3.81 after six steps, and the seventh stops at 4. Zooming out
// from there gives 3.2, not 3.81 again.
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
    const double pageWidth = pages_.format().width * view_->logicalDpiX() / 25.4;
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
        const std::vector<PlacedItem>& items = pages_.page(page).items;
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

// Call with true before pages are added one by one and with false after the last; the ellipsis in
// the page label and the whole-document commands follow this flag.
void PreviewWindow::setLayingOut(bool layingOut) {
    layingOut_ = layingOut;
    // Seen by whoever watches the window from outside (a test waits for the whole report).
    setProperty("layingOut", layingOut);
    for (const auto& [command, available] : wholeDocumentCommands_)
        command->setEnabled(available && !layingOut);
    updateState();
}

void PreviewWindow::addPage(const Page& page) {
    pages_.append(page);
    updateState();
}

void PreviewWindow::onFind() {
    find(findEdit_->text());
}

void PreviewWindow::updateState() {
    const int pages = pageCount();
    // "…" while more pages are still coming.
    pageLabel_->setText(QStringLiteral("Sayfa %1 / %2%3")
                            .arg(pages == 0 ? 0 : page_ + 1)
                            .arg(pages)
                            .arg(layingOut_ ? QStringLiteral("…") : QString()));
    first_->setEnabled(page_ > 0);
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < pages);
    last_->setEnabled(page_ + 1 < pages);
    QRectF highlight;
    if (foundItem_ >= 0 && foundPage_ == page_) {
        const std::vector<PlacedItem>& items = pages_.page(page_).items;
        if (foundItem_ < static_cast<int>(items.size()))
            highlight = items[size_t(foundItem_)].box;
    }
    view_->show(page_, zoom_, highlight);
    if (!highlight.isNull())
        scroll_->ensureVisible(std::lround(highlight.center().x() * view_->pixelsPerMm()),
                               std::lround(highlight.center().y() * view_->pixelsPerMm()));
}

void PreviewWindow::pageSetup() {
    if (!prompts().choosePageSetup(*printer_))
        return;
    const QSizeF paper = printer_->pageLayout().fullRect(QPageLayout::Millimeter).size();
    pages_.restart(pages_.format());
    pages_.setPaper(options_.relayout(paper, pages_.format().dotsPerInch,
                                      [this](const Page& page) { pages_.append(page); }));
    view_->pagesChanged();
    usePaperOf(pages_.format(), *printer_);
    foundPage_ = -1;
    foundItem_ = -1;
    page_ = std::clamp(page_, 0, std::max(pageCount() - 1, 0));
    updateState();
}

void PreviewWindow::print() {
    if (options_.printInstead) {
        // What prints instead is a receipt: a few pages at the most, read back whole.
        Document shown = pages_.format();
        shown.pages.clear();
        for (int i = 0; i < pages_.count(); ++i)
            shown.pages.push_back(pages_.page(i));
        options_.printInstead(shown);
        return;
    }
    if (!prompts().choosePrintSettings(*printer_, 1, std::max(pageCount(), 1)))
        return;
    const std::optional<bool> receipt = printReceiptForPrinter();
    if (!(receipt ? *receipt : printDocument(pages_, *printer_)))
        reportError(options_.printFailure ? options_.printFailure(printer_->printerName())
                                          : QStringLiteral("Rapor yazdırılamadı."));
}

// A receipt's lines are broken where the receipt printer's own glyphs break them: a 203 dpi
// thermal head draws wider text than the preview measured, which would run out of its boxes.
// Pages keep the preview's layout, so that the page range chosen means what the preview showed.
// Answers whether that printing started; nothing when the preview's own pages are printed.
std::optional<bool> PreviewWindow::printReceiptForPrinter() {
    const int resolution = printer_->resolution();
    const Document& shown = pages_.format();
    if (!shown.rollPaper || !options_.relayout || resolution == shown.dotsPerInch)
        return std::nullopt;
    std::vector<Page> pages;
    Document printed = options_.relayout({shown.width, shown.height}, resolution,
                                         [&pages](const Page& page) { pages.push_back(page); });
    printed.pages = std::move(pages);
    usePaperOf(printed, *printer_);
    return printDocument(printed, *printer_);
}

// Callers take an empty result to mean that nothing was chosen, and stop without a message.
QString PreviewWindow::askSavePath(const QString& fileName, const QString& filter) {
    return prompts().saveFile(QStringLiteral("Farklı Kaydet"), fileName, filter);
}

void PreviewWindow::exportPdf() {
    const QString chosen =
        askSavePath(QStringLiteral("Rapor.pdf"), QStringLiteral("PDF Dosyası (*.pdf)"));
    if (chosen.isEmpty())
        return;
    const QString path = withExtension(chosen, QStringLiteral("pdf"));
    if (!writePdf(pages_, path, title_))
        reportError(QStringLiteral("%1 dosyası yazılamadı.").arg(path));
}

void PreviewWindow::exportTable(const QString& extension, const QString& filter) {
    const QString chosen = askSavePath(QStringLiteral("Rapor.") + extension, filter);
    if (chosen.isEmpty())
        return;
    const QString path = withExtension(chosen, extension);
    if (extension == QLatin1String("xlsx")) {
        SheetWriter sheet(path);
        options_.table(sheet);
        sheet.close();
        return;
    }
    DocxWriter document(path);
    options_.table(document);
    if (!document.finish())
        reportError(QStringLiteral("%1 dosyası yazılamadı.").arg(path));
}

void PreviewWindow::exportImages() {
    const QString chosen = askSavePath(QStringLiteral("Rapor.jpg"),
                                       QStringLiteral("JPEG Resmi (*.jpg);;PNG Resmi (*.png)"));
    if (chosen.isEmpty())
        return;
    const QString path = withExtension(chosen, QStringLiteral("jpg"),
                                       {QStringLiteral("jpeg"), QStringLiteral("png")});
    if (writePageImages(pages_, path).isEmpty())
        reportError(QStringLiteral("%1 dosyası yazılamadı.").arg(path));
}

} // namespace report
