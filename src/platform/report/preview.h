#pragma once

#include "platform/report/document.h"
#include "platform/report/export.h"
#include "platform/report/pagespool.h"

#include <QDialog>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;
class QToolBar;

namespace report {

class PageView;

// Lays the report out again on paper of this size in millimetres (width x height, a turned
// page wider than tall), keeping its margins, with its texts measured at that resolution. Each
// page goes to `sink` as it is laid out; answers the paper of the pages, holding none of them.
using Relayout =
    std::function<Document(const QSizeF& paper, int dotsPerInch, const PageSink& sink)>;
// Hands the rows of a spreadsheet or word-processor export to the sink, one at a time (as
// writeReportTable does); called only when one is asked for.
using TableMaker = std::function<void(TableSink& sink)>;

// What a preview can do beyond showing its pages.
struct PreviewOptions {
    // "Sayfa Yapısı" lays the report out again for the paper chosen; without it, the paper
    // and orientation cannot be changed. A receipt is laid out again through it for the
    // resolution of the printer it is printed on.
    Relayout relayout;
    // XLSX and DOCX are offered when set.
    TableMaker table;
    // The printer preset for "Yazdır"; the default printer when empty or unknown.
    QString printerName;
    // What is said when printing on the printer of that name (empty: there was none) does not
    // start; "Rapor yazdırılamadı." without it.
    std::function<QString(const QString& printerName)> printFailure = nullptr;
    // "Yazdır" hands the document to this instead of a printer's driver when it is set (a
    // receipt printer that takes text lines).
    std::function<void(const Document& document)> printInstead = nullptr;
};

// A relayout of a template with the run's inputs on other paper. The inputs must live as long
// as the preview.
Relayout relayoutOf(Template report, const RunInputs& inputs);
// The export rows of a template with the run's inputs; the inputs must live as long as the
// preview.
TableMaker tableOf(Template report, const RunInputs& inputs);

// Shows a laid-out report a page at a time, keeping its pages out of memory (PageSpool), with zoom,
// page navigation, find, page setup, printing and export. It opens no larger than the screen it is
// on; a toolbar too narrow for its commands folds the rest into a menu. Its dialogs and messages go
// through the program's prompts.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(Document document, const QString& title, QWidget* parent = nullptr,
                  PreviewOptions options = {});
    ~PreviewWindow() override;

    int currentPage() const { return page_; }
    int pageCount() const { return pages_.count(); }
    double zoom() const { return zoom_; }
    // The paper of the pages; their items are read one page at a time through page().
    const Document& document() const { return pages_.format(); }
    const Page& page(int index) const { return pages_.page(index); }
    // The printer "Yazdır" prints to unless the print dialog changes it.
    QString printerName() const;

    // While a long report is still being laid out, its pages arrive one by one: the first is
    // shown at once, and printing, page setup and the exports wait until the last has come.
    void setLayingOut(bool layingOut);
    bool layingOut() const { return layingOut_; }
    void addPage(const Page& page);

    void showPage(int index);
    void setZoom(double zoom);
    void fitWidth();
    // Moves to the next text holding these words, after the one found last, from the first
    // page again at the end. False when no text holds them.
    bool find(const QString& words);

private:
    void buildToolBar();
    QAction* addCommand(const QString& text, const QString& name,
                        const std::function<void()>& command);
    void fitToScreen();
    void updateState();
    void onFind();
    void pageSetup();
    void print();
    std::optional<bool> printReceiptForPrinter();
    void exportPdf();
    void exportTable(const QString& extension, const QString& filter);
    void exportImages();
    QString askSavePath(const QString& fileName, const QString& filter);

    PageSpool pages_;
    QString title_;
    PreviewOptions options_;
    std::unique_ptr<QPrinter> printer_;
    int page_ = 0;
    double zoom_ = 1.0;
    int foundPage_ = -1;
    int foundItem_ = -1;
    QString lastSearch_;
    bool layingOut_ = false;
    // The commands that need every page: printing, page setup and the exports.
    std::vector<std::pair<QAction*, bool>> wholeDocumentCommands_;

    PageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QLabel* findStatus_ = nullptr;
    QLineEdit* findEdit_ = nullptr;
    QAction* first_ = nullptr;
    QAction* previous_ = nullptr;
    QAction* next_ = nullptr;
    QAction* last_ = nullptr;
};

} // namespace report
