#include "support/modal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Closes every modal window, innermost first, so that each one's event loop ends and the
// failed test returns instead of waiting for a user.
void closeModalWindows() {
    for (int guard = 0; guard < 20; ++guard) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        modal->hide();
    }
}

} // namespace

QTimer* whenModalShown(std::function<void(QWidget*)> action) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    auto seen = std::make_shared<QElapsedTimer>();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, seen, action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        // A report preview still receiving its pages is acted on once the last has come.
        if (!modal || !modal->isVisible() || modal->property("layingOut").toBool())
            return;
        // Focus moves inside a window only once it is active, which the window system grants
        // a moment after showing it (later on a busy machine); a window never made active is
        // acted on after a second all the same.
        if (!seen->isValid())
            seen->start();
        if (!modal->isActiveWindow() && seen->elapsed() < 1000)
            return;
        timer->stop();
        timer->deleteLater();
        action(modal);
        // A check that failed inside the action returned early and left its window waiting.
        if (QTest::currentTestFailed())
            closeModalWindows();
    });
    timer->start();
    return timer;
}

void whileShown(QWidget& screen, const std::function<void()>& open,
                const std::function<void()>& steps) {
    bool ran = false;
    const QPointer<QTimer> waiting = whenModalShown([&](QWidget*) {
        steps();
        ran = true;
        if (screen.isVisible()) {
            screen.hide(); // ends the screen's own event loop so that the test goes on
            if (!QTest::currentTestFailed())
                QTest::qFail("the screen is still open after the steps", __FILE__, __LINE__);
        }
    });
    open();
    if (waiting) {
        // The screen never showed: the waiting must not act on a later test's window.
        waiting->stop();
        waiting->deleteLater();
    }
    if (!ran && !QTest::currentTestFailed())
        QTest::qFail("the screen was never shown", __FILE__, __LINE__);
}
