#pragma once

#include "platform/report/document.h"
#include "platform/report/export.h"

#include <QDialog>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace report {

class PageView;

// Shows a laid-out report a page at a time, with zoom, page navigation, find, page setup,
// printing and export. XLSX and DOCX are offered when the report's rows are given. Its
// dialogs and messages go through the program's prompts.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(Document document, const QString& title, QWidget* parent = nullptr,
                  std::optional<ReportTable> rows = std::nullopt);
    ~PreviewWindow() override;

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

} // namespace report
