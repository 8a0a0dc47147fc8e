#include "support/modal.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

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
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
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
