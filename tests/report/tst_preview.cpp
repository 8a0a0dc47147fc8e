#include "platform/report/preview.h"
#include "platform/report/print.h"
#include "platform/report/template.h"
#include "reportfixture.h"
#include "support/documents.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace report;
using namespace reportfixture;

namespace {

// Twelve rows of 6 mm on a 100 x 100 mm page; "Şükrü" only on the last of three pages, "Kader"
// on the first and last.
Template pagedTemplate() {
    // The 100 mm page less two 10 mm margins and the 6 mm footer leaves 74 mm, which holds 12 rows
    // of 6 mm (72 mm) but not a 13th. Changing any of these sizes moves the page breaks that the
    // tests count on.
    Template t(PageFormat::custom(100, 100).margins(10, 10, 10, 10));
    t.master(QStringLiteral("rows"), 6).add(Item::field(QStringLiteral("Adi")).at(0, 0, 0, 6));
    t.pageFooter(6).add(Item::pageNumber().at(0, 0, 0, 6));
    return t;
}

// Builds the table once, on first use, and keeps it until the program ends. The inputs made from
// it carry only a pointer, and the window may use them long after the helper that made them has
// returned.
const TableDataSet& sampleRows() {
    static const auto data = [] {
        QList<QVariantList> rows;
        for (int i = 1; i <= 36; ++i)
            rows.append(QVariantList{QStringLiteral("Satır %1").arg(i)});
        // Indexes count from 0 and a page holds 12 rows, so index 1 is on the first page and index
        // 33, within 24 to 35, is on the third. Both replace existing rows, which keeps the total
        // at 36.
        rows[1] = QVariantList{QStringLiteral("Kader Yılmaz")};
        rows[33] = QVariantList{QStringLiteral("Şükrü Kader")};
        return table({QStringLiteral("Adi")}, rows);
    }();
    return *data;
}

RunInputs sampleInputs() {
    RunInputs inputs;
    // The name "rows" ties the table to the template's band of the same name, and the table's
    // column "Adi" to the field in that band.
    inputs.dataSets = {{QStringLiteral("rows"), &sampleRows()}};
    return inputs;
}

Document threePages() {
    return layout(pagedTemplate(), sampleInputs());
}

// Prompts whose print and page set-up dialogs change the printer as a user would; the save
// dialog answers the paths queued, and every message is kept.
class PrinterPrompts final : public Prompts {
public:
    // The object makes itself the program's prompts for as long as it lives and leaves none
    // installed afterwards. A test therefore declares it before the command that opens a dialog
    // and keeps only one at a time.
    PrinterPrompts() { installPrompts(this); }
    ~PrinterPrompts() override { installPrompts(nullptr); }

    std::function<void(QPrinter&)> printDialog;
    std::function<void(QPrinter&)> pageSetupDialog;
    QStringList messages;

    // Messages are recorded and answered with Ok, so an error box cannot block the run. A test
    // that expects no error checks that the list is empty.
    Button message(const QString& text, const QString&, Icon, Buttons) override {
        messages.append(text);
        return Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    // A callback that is set changes the printer and counts as an accepted dialog. One that is not
    // set returns false, as if the user had cancelled. choosePageSetup() works the same way.
    bool choosePrintSettings(QPrinter& printer, int, int) override {
        if (printDialog)
            printDialog(printer);
        return static_cast<bool>(printDialog);
    }
    bool choosePageSetup(QPrinter& printer) override {
        if (pageSetupDialog)
            pageSetupDialog(printer);
        return static_cast<bool>(pageSetupDialog);
    }
};

// The label counts pages from 1, while currentPage() counts from 0: "Sayfa 2 / 3" goes with
// currentPage() == 1.
QString pageLabel(const PreviewWindow& window) {
    return window.findChild<QLabel*>(QStringLiteral("pageLabel"))->text();
}

// Gives null when the window has no action of that name, which click() checks before using it.
QAction* command(const PreviewWindow& window, const char* name) {
    return window.findChild<QAction*>(QLatin1String(name));
}

// Triggers a command after checking that it exists and is enabled, since a user could not click a
// greyed one. A failed QVERIFY here returns from this helper only: the test is marked as failed,
// but the caller's next lines still run.
void click(const PreviewWindow& window, const char* name) {
    QAction* action = command(window, name);
    QVERIFY2(action, name);
    QVERIFY2(action->isEnabled(), name);
    action->trigger();
}

// Types the words and presses "find next" once. Calling it again with the same words moves on to
// the next hit, as the repeated searches below rely on.
void search(const PreviewWindow& window, const QString& words) {
    auto* edit = window.findChild<QLineEdit*>(QStringLiteral("findText"));
    edit->setText(words);
    click(window, "findNext");
}

} // namespace

class TstReportPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void navigatesThePages();
    void findMovesToThePageHoldingTheText();
    void screenCutsNoTextThatFitsItsBox();
    void zoomScalesThePage();
    void exportsPdfToTheChosenPath();
    void exportAddsTheExtensionOfItsType();
    void imageExportWritesEveryPage();
    void spreadsheetRowsAreMadeOnlyForAnExport();
    void spreadsheetWriteErrorIsReported();
    void printsTheRangeAndCopiesChosen();
    void pageSetupLaysTheReportOutAgain();
    void presetPrinterFallsBackToTheDefault();
    void receiptIsLaidOutAtThePrintersResolution_data();
    void receiptIsLaidOutAtThePrintersResolution();
    void fitsTheScreenAndToolbarStaysPut();
};

void TstReportPreview::navigatesThePages() {
    const Document doc = threePages();
    QCOMPARE(doc.pages.size(), size_t(3));
    PreviewWindow window(doc, QStringLiteral("Liste"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Önizleme"));
    QCOMPARE(pageLabel(window), QStringLiteral("Sayfa 1 / 3"));
    // At either end of the report the command that would lead past it is disabled; the last page
    // is checked the same way below.
    QVERIFY(!command(window, "previousPage")->isEnabled());

    click(window, "nextPage");
    QCOMPARE(pageLabel(window), QStringLiteral("Sayfa 2 / 3"));
    click(window, "lastPage");
    QCOMPARE(pageLabel(window), QStringLiteral("Sayfa 3 / 3"));
    QVERIFY(!command(window, "nextPage")->isEnabled());
    click(window, "previousPage");
    QCOMPARE(window.currentPage(), 1);
    click(window, "firstPage");
    QCOMPARE(pageLabel(window), QStringLiteral("Sayfa 1 / 3"));
}

void TstReportPreview::findMovesToThePageHoldingTheText() {
    PreviewWindow window(threePages(), QStringLiteral("Liste"));
    auto* status = window.findChild<QLabel*>(QStringLiteral("findStatus"));

    search(window, QStringLiteral("şükrü")); // letter case does not matter
    QCOMPARE(pageLabel(window), QStringLiteral("Sayfa 3 / 3"));
    QVERIFY(status->text().isEmpty());

    search(window, QStringLiteral("Kader")); // from the last page round to the first
    // A new search word is looked for from the current page onwards, so the hit on the third page
    // is found without moving. Repeating it then goes round to index 0 and back to index 2.
    QCOMPARE(window.currentPage(), 2);
    search(window, QStringLiteral("Kader"));
    QCOMPARE(window.currentPage(), 0);
    search(window, QStringLiteral("Kader"));
    QCOMPARE(window.currentPage(), 2);

    // A search without a hit reports it in the status label and leaves the current page where it
    // was.
    search(window, QStringLiteral("Olmayan"));
    QCOMPARE(status->text(), QStringLiteral("Bulunamadı"));
    QCOMPARE(window.currentPage(), 2);
}

// The page on screen cuts no text that the PDF prints whole, at any zoom.
void TstReportPreview::screenCutsNoTextThatFitsItsBox() {
    const Document fitted = textsInFittedBoxes();
    PreviewWindow tight(fitted, QStringLiteral("Liste"));
    PreviewWindow loose(withRoomyBoxes(fitted), QStringLiteral("Liste"));
    for (PreviewWindow* window : {&tight, &loose}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    for (const double zoom : {1.0, 1.25, 0.8}) {
        tight.setZoom(zoom);
        loose.setZoom(zoom);
        const QImage shown =
            tight.findChild<QWidget*>(QStringLiteral("pageView"))->grab().toImage();
        const QImage roomy =
            loose.findChild<QWidget*>(QStringLiteral("pageView"))->grab().toImage();
        QCOMPARE(cutPixels(shown, roomy), 0);
    }
}

void TstReportPreview::zoomScalesThePage() {
    PreviewWindow window(threePages(), QStringLiteral("Liste"));
    window.show();
    // Widget sizes are settled only once the window is on screen, so the width is read after this
    // wait.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* view = window.findChild<QWidget*>(QStringLiteral("pageView"));
    const int width = view->width();
    QVERIFY(width > 0);

    click(window, "zoomIn");
    QVERIFY(window.zoom() > 1.0);
    // The starting width belongs to zoom 1.0, so the new width should be that width times the
    // zoom. One pixel is allowed for rounding to whole pixels.
    QVERIFY(qAbs(view->width() - width * window.zoom()) <= 1);
    // The first step out undoes the step in, and the second takes the zoom below 1.0.
    click(window, "zoomOut");
    click(window, "zoomOut");
    QVERIFY(window.zoom() < 1.0);
    QVERIFY(view->width() < width);

    click(window, "fitWidth");
    auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("pageScroll"));
    const int room = scroll->viewport()->width() - view->width();
    // The page must not be wider than the visible area, and the gap left may be at most the width
    // of a scroll bar plus one pixel for rounding.
    QVERIFY2(room >= 0 && room <= window.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 1,
             qPrintable(QString::number(room)));
}

void TstReportPreview::exportsPdfToTheChosenPath() {
    QTemporaryDir dir;
    PreviewWindow window(threePages(), QStringLiteral("Liste"));
    ScriptedPrompts prompts;
    prompts.answerFile(dir.filePath(QStringLiteral("Rapor.pdf")));

    click(window, "exportPdf");
    QCOMPARE(prompts.shown().size(), 1); // the save dialog and no error
    QCOMPARE(prompts.last().kind, QStringLiteral("saveFile"));
    // The text recorded for a save dialog is the file name it suggests, here the same as the name
    // chosen.
    QCOMPARE(prompts.last().text, QStringLiteral("Rapor.pdf"));
    QFile pdf(dir.filePath(QStringLiteral("Rapor.pdf")));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    // This window got a finished document and nothing else. Without a table maker it cannot export
    // to a spreadsheet or word processor file, and without a relayout function it cannot change
    // the page, so those commands are disabled.
    QVERIFY(!command(window, "exportXlsx")->isEnabled());
    QVERIFY(!command(window, "exportDocx")->isEnabled());
    QVERIFY(!command(window, "pageSetup")->isEnabled());
}

void TstReportPreview::exportAddsTheExtensionOfItsType() {
    QTemporaryDir dir;
    // Declared before the window so that it outlives the table function made from it, which runs
    // only when an export is triggered.
    const RunInputs inputs = sampleInputs();
    PreviewWindow window(threePages(), QStringLiteral("Liste"), nullptr,
                         {{}, tableOf(pagedTemplate(), inputs), {}});
    ScriptedPrompts prompts;
    // The same name without an extension is given to three exports. Each has to add its own, or
    // they would overwrite one another and leave a single file.
    prompts.answerFile(dir.filePath(QStringLiteral("musteri")));
    prompts.answerFile(dir.filePath(QStringLiteral("musteri")));
    prompts.answerFile(dir.filePath(QStringLiteral("musteri")));
    click(window, "exportPdf");
    click(window, "exportXlsx");
    click(window, "exportDocx");
    QCOMPARE(prompts.shown().size(), 3); // the three save dialogs and no error
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             (QStringList{QStringLiteral("musteri.docx"), QStringLiteral("musteri.pdf"),
                          QStringLiteral("musteri.xlsx")}));
    QVERIFY(pdfText(dir.filePath(QStringLiteral("musteri.pdf"))).contains(QStringLiteral("Şükrü")));
    // One sheet row for each of the 36 data rows: the page footers printed on the three pages add
    // none.
    QCOMPARE(sheetCells(dir.filePath(QStringLiteral("musteri.xlsx"))).size(), 36);
}

void TstReportPreview::imageExportWritesEveryPage() {
    QTemporaryDir dir;
    PreviewWindow window(threePages(), QStringLiteral("Liste"));
    // Moving off the first page shows that the export does not depend on the page being viewed.
    window.showPage(1);
    ScriptedPrompts prompts;
    prompts.answerFile(dir.filePath(QStringLiteral("rapor")));
    click(window, "exportImage");
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.last().text, QStringLiteral("Rapor.jpg"));
    // One save dialog serves all three pages: the chosen name gets a page number counted from 1
    // and the extension.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             (QStringList{QStringLiteral("rapor_1.jpg"), QStringLiteral("rapor_2.jpg"),
                          QStringLiteral("rapor_3.jpg")}));
}

void TstReportPreview::spreadsheetRowsAreMadeOnlyForAnExport() {
    QTemporaryDir dir;
    int made = 0;
    const TableMaker table = [&made](TableSink& sink) {
        ++made;
        sink.start(2);
        sink.row(textRow({QStringLiteral("Ali"), QStringLiteral("Veli")}));
    };
    PreviewWindow window(threePages(), QStringLiteral("Liste"), nullptr, {{}, table, {}});
    window.showPage(2);
    window.find(QStringLiteral("Kader"));
    QCOMPARE(made, 0);

    ScriptedPrompts prompts;
    prompts.answerText(std::nullopt); // a cancelled save dialog makes no rows either
    prompts.answerFile(dir.filePath(QStringLiteral("liste.xlsx")));
    click(window, "exportXlsx");
    QCOMPARE(made, 0);
    click(window, "exportXlsx");
    QCOMPARE(made, 1);
    QCOMPARE(sheetCells(dir.filePath(QStringLiteral("liste.xlsx"))),
             QList<QStringList>{(QStringList{QStringLiteral("Ali"), QStringLiteral("Veli")})});
}

void TstReportPreview::spreadsheetWriteErrorIsReported() {
    QTemporaryDir dir;
    const RunInputs inputs = sampleInputs();
    PreviewWindow window(threePages(), QStringLiteral("Liste"), nullptr,
                         {{}, tableOf(pagedTemplate(), inputs), {}});
    ScriptedPrompts prompts;
    // The folder "yok" does not exist inside the fresh temporary folder, so the file cannot be
    // created there.
    const QString missing = dir.filePath(QStringLiteral("yok/liste"));
    prompts.answerFile(missing);
    // Two answers are queued because two dialogs follow: the save dialog and then the error
    // message. allAnswersUsed() shows that both appeared.
    prompts.answer(Prompts::Ok);
    click(window, "exportXlsx");
    QVERIFY(prompts.allAnswersUsed());
    QCOMPARE(prompts.last().caption, QStringLiteral("Tellavo"));
    QCOMPARE(prompts.last().icon, Prompts::Icon::Error);
    // The message names the path with the extension already added. Only its start is compared, so
    // whatever text follows the path is left open.
    QVERIFY2(prompts.last().text.startsWith(QStringLiteral("Excel dosyası yazılamadı: ") + missing +
                                            QStringLiteral(".xlsx")),
             qPrintable(prompts.last().text));
}

void TstReportPreview::printsTheRangeAndCopiesChosen() {
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("yazici.pdf"));
    PreviewWindow window(threePages(), QStringLiteral("Liste"));
    PrinterPrompts prompts;
    // Stands in for the user's choices in the print dialog: pages 2 to 3, two collated copies,
    // sent to a PDF file instead of a device. Page numbers in setFromTo() count from 1.
    prompts.printDialog = [&output](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(output);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        printer.setCopyCount(2);
        printer.setCollateCopies(true);
    };
    click(window, "print");
    QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.messages.join(QLatin1Char('\n'))));
    const QStringList pages = pdfText(output).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // Two pages times two copies give four sheets in the order 2, 3, 2, 3. Without collation the
    // order would be 2, 2, 3, 3 and the check for "Şükrü Kader", which is on page 3, would fail on
    // the second sheet.
    QCOMPARE(pages.size(), 4);
    QVERIFY(pages[0].contains(QStringLiteral("Sayfa 2")));
    QVERIFY(pages[1].contains(QStringLiteral("Şükrü Kader")));
    QVERIFY(pages[2].contains(QStringLiteral("Sayfa 2")));
    QVERIFY(pages[3].contains(QStringLiteral("Sayfa 3")));
}

void TstReportPreview::pageSetupLaysTheReportOutAgain() {
    const RunInputs inputs = sampleInputs();
    Template a4 = pagedTemplate();
    // page() gives access to the template's own format, so the assignment changes the template
    // before both the first layout and the relayout function are made from it.
    a4.page() = PageFormat::a4().margins(10, 10, 10, 10);
    const Document portrait = layout(a4, inputs);
    PreviewWindow window(portrait, QStringLiteral("Liste"), nullptr,
                         {relayoutOf(a4, inputs), {}, {}});
    window.showPage(1);
    PrinterPrompts prompts;
    prompts.pageSetupDialog = [](QPrinter& printer) {
        printer.setPageOrientation(QPageLayout::Landscape);
    };
    click(window, "pageSetup");

    // Turning A4 on its side swaps 210 x 297 mm to 297 x 210 mm. Portrait leaves 297 - 20 - 6 =
    // 271 mm for rows and landscape 210 - 20 - 6 = 184 mm, hence 45 and 30 rows a page.
    QCOMPARE(window.document().width, 297.0);
    QCOMPARE(window.document().height, 210.0);
    // 36 rows of 6 mm: 45 fit on a portrait page, 30 on a landscape one.
    QCOMPARE(portrait.pages.size(), size_t(1));
    QCOMPARE(window.pageCount(), 2);
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("pageLabel"))->text(),
             QStringLiteral("Sayfa 1 / 2"));
    auto* view = window.findChild<QWidget*>(QStringLiteral("pageView"));
    QVERIFY(view->width() > view->height());

    prompts.pageSetupDialog = {}; // a cancelled dialog changes nothing
    click(window, "pageSetup");
    QCOMPARE(window.pageCount(), 2);
}

void TstReportPreview::presetPrinterFallsBackToTheDefault() {
    PreviewOptions options;
    options.printerName = QStringLiteral("Böyle Bir Yazıcı Yok");
    PreviewWindow unknown(threePages(), QStringLiteral("Fiş"), nullptr, options);
    // The window and printerNamed() must agree on the fallback. On a machine without printers the
    // default name is empty, so the comparison still holds and the loop below has nothing to run
    // through.
    QCOMPARE(unknown.printerName(), QPrinterInfo::defaultPrinterName());
    QCOMPARE(printerNamed(options.printerName).printerName(), QPrinterInfo::defaultPrinterName());
    for (const QString& name : QPrinterInfo::availablePrinterNames()) {
        options.printerName = name;
        QCOMPARE(PreviewWindow(threePages(), QStringLiteral("Fiş"), nullptr, options).printerName(),
                 name);
    }
}

void TstReportPreview::receiptIsLaidOutAtThePrintersResolution_data() {
    QTest::addColumn<bool>("roll");
    QTest::addColumn<int>("laidOutAt");
    // laidOutAt is the resolution the window is expected to ask a new layout for. 0 is the
    // starting value of the test's variable, so it stands for no request at all.
    QTest::newRow("receipt roll: the printer's 203 dpi") << true << 203;
    QTest::newRow("pages keep the preview's layout") << false << 0;
}

void TstReportPreview::receiptIsLaidOutAtThePrintersResolution() {
    QFETCH(bool, roll);
    QFETCH(int, laidOutAt);
    Template receipt = pagedTemplate();
    receipt.setRollPaper(roll);
    const RunInputs inputs = sampleInputs();
    int askedFor = 0;
    const Relayout relayout = relayoutOf(receipt, inputs);
    PreviewWindow window(layout(receipt, inputs), QStringLiteral("Fiş"), nullptr,
                         {[&](const QSizeF& paper, int dotsPerInch, const PageSink& sink) {
                              askedFor = dotsPerInch;
                              return relayout(paper, dotsPerInch, sink);
                          },
                          {},
                          {}});
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("termal.pdf"));
    PrinterPrompts prompts;
    prompts.printDialog = [&output](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(output);
        printer.setResolution(203);
    };
    click(window, "print");
    QCOMPARE(askedFor, laidOutAt);
    QVERIFY(pdfText(output).contains(QStringLiteral("Şükrü Kader")));

    // Printed without a preview, straight after a sale.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("dogrudan.pdf")));
    printer.setResolution(203);
    QVERIFY(printReport(receipt, inputs, printer));
    QVERIFY(pdfText(printer.outputFileName()).contains(QStringLiteral("Şükrü Kader")));
}

void TstReportPreview::fitsTheScreenAndToolbarStaysPut() {
    Template wide = pagedTemplate();
    wide.page() = PageFormat::a4Landscape();
    const RunInputs inputs = sampleInputs();
    PreviewWindow window(layout(wide, inputs), QStringLiteral("Liste"), nullptr,
                         {relayoutOf(wide, inputs), tableOf(wide, inputs), {}});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The available area leaves out space kept by the desktop, such as a task bar, and the frame
    // geometry includes the title bar and borders, so the whole window is compared with the usable
    // space.
    const QRect screen = window.screen()->availableGeometry();
    QVERIFY2(screen.contains(window.frameGeometry()),
             qPrintable(QStringLiteral("%1x%2 on %3x%4")
                            .arg(window.frameGeometry().width())
                            .arg(window.frameGeometry().height())
                            .arg(screen.width())
                            .arg(screen.height())));

    auto* bar = window.findChild<QToolBar*>(QStringLiteral("previewToolBar"));
    QWidget* word = bar->widgetForAction(command(window, "exportDocx"));
    // The button's place is noted before a failed search fills the status label. If the label took
    // room from the toolbar only when it had text, the buttons would shift under the user's
    // pointer.
    const QRect before = word->geometry();
    search(window, QStringLiteral("Olmayan"));
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("findStatus"))->text(),
             QStringLiteral("Bulunamadı"));
    QCOMPARE(word->geometry(), before);

    // Narrower than its commands, the toolbar offers the rest through its "»" menu.
    window.resize(420, window.height());
    // The layout follows the resize through the event loop, so the check is repeated until it
    // holds or times out. The object name is the one Qt itself gives to a toolbar's extension
    // button.
    QTRY_VERIFY(bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))->isVisible());
}

TELLAVO_TEST_CLASS(TstReportPreview)
#include "tst_preview.moc"
