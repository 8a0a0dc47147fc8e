/*
 * Shows a walk's progress in a modal window. The walk calls the function from reporter(), which
 * leads to report(); that shows the window when it is hidden and then repaints at most every 50
 * ms, except that the final step is drawn at once.
 */
#include "common/progresswindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
// Often enough to look alive, seldom enough to cost nothing next to the walk.
constexpr qint64 repaintEveryMs = 50;
} // namespace

ProgressWindow::ProgressWindow(QWidget* parent) : QDialog(parent), bar_(new QProgressBar(this)) {
    setObjectName(QStringLiteral("frmProgresBar"));
    setWindowTitle(QStringLiteral("Lütfen Bekleyiniz..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    bar_->setObjectName(QStringLiteral("PrgBar_ybakiye"));
    bar_->setMinimumWidth(360);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar_);
}

ProgressWindow::~ProgressWindow() { hide(); }

std::function<void(int, int)> ProgressWindow::reporter() {
    // The callback holds a bare pointer to this window, so it must not be called once the window
    // is destroyed.
    return [this](int done, int total) { report(done, total); };
}

void ProgressWindow::report(int done, int total) {
    if (!isVisible()) {
        bar_->setRange(0, total);
        show();
        // An invalid timer lets this first report pass the rate limit below.
        sinceRepaint_.invalidate();
    }
    if (sinceRepaint_.isValid() && sinceRepaint_.elapsed() < repaintEveryMs && done < total)
        return;
    bar_->setValue(done);
    // Paint only: user input waits until the command has ended.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceRepaint_.start();
}

void ProgressWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

// QDialog closes on Escape; ignoring the key here keeps the window up.
void ProgressWindow::keyPressEvent(QKeyEvent* event) { event->ignore(); }
