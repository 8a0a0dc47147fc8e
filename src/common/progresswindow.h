#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <functional>

class QProgressBar;

// The progress window of a long walk over an account's lines: modal while it lives, it
// repaints at a limited rate and takes no input, so that no click can start a second
// command inside the transaction that is running. It appears with the first report.
class ProgressWindow final : public QDialog {
public:
    explicit ProgressWindow(QWidget* parent);
    ~ProgressWindow() override;

    // The callback a walk reports to: lines done of all lines.
    std::function<void(int done, int total)> reporter();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void report(int done, int total);

    QProgressBar* bar_;
    QElapsedTimer sinceRepaint_;
};
