#pragma once

#include "platform/report/document.h"
#include "platform/report/export.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace report {

class PageView;

// The questions the preview asks: where to save a file (an empty answer cancels) and how to
// report an error. The defaults use the standard dialogs; the program passes its own prompts.
struct PreviewPrompts {
    std::function<QString(QWidget* parent, const QString& caption, const QString& fileName,
                          const QString& filter)>
        saveFile;
    std::function<void(QWidget* parent, const QString& message)> error;

    static PreviewPrompts standard();
};

// Shows a laid-out report a page at a time, with zoom, page navigation, find, page setup,
// printing and export. XLSX and DOCX are offered when the report's rows are given.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(Document document, const QString& title, QWidget* parent = nullptr,
                  std::optional<ReportTable> rows = std::nullopt);
    ~PreviewWindow() override;

    void setPrompts(PreviewPrompts prompts) { prompts_ = std::move(prompts); }

    int currentPage() const { return page_; }
    int pageCount() const { return static_cast<int>(document_.pages.size()); }
    double zoom() const { return zoom_; }

    void showPage(int index);
    void setZoom(double zoom);
    void fitWidth();
    // Moves to the next text holding these words, after the one found last, from the first
    // page again at the end. False when no text holds them.
    bool find(const QString& words);

private:
    void buildToolBar();
    void updateState();
    void onFind();
    void pageSetup();
    void print();
    void exportPdf();
    void exportTable(const QString& extension, const QString& filter);
    void exportImage();
    QString askSavePath(const QString& fileName, const QString& filter);

    Document document_;
    QString title_;
    std::optional<ReportTable> rows_;
    PreviewPrompts prompts_ = PreviewPrompts::standard();
    std::unique_ptr<QPrinter> printer_;
    int page_ = 0;
    double zoom_ = 1.0;
    int foundPage_ = -1;
    int foundItem_ = -1;
    QString lastSearch_;

    PageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QLabel* findStatus_ = nullptr;
    QLineEdit* findEdit_ = nullptr;
    QPushButton* first_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* last_ = nullptr;
};

// Shows the preview and waits until it is closed.
void showPreview(const Document& document, const QString& title, QWidget* parent = nullptr);
// The same for a template run, with its rows offered for XLSX and DOCX.
void showPreview(const Template& report, const RunInputs& inputs, const QString& title,
                 QWidget* parent = nullptr);

} // namespace report
