#include "support/modal.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

void whenModalShown(std::function<void(QWidget*)> action) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start();
}

void whileShown(QWidget& screen, const std::function<void()>& open,
                const std::function<void()>& steps) {
    bool ran = false;
    whenModalShown([&](QWidget*) {
        steps();
        ran = true;
        if (screen.isVisible()) {
            screen.hide(); // ends the screen's own event loop so that the test goes on
            QTest::qFail("the screen is still open after the steps", __FILE__, __LINE__);
        }
    });
    open();
    if (!ran)
        QTest::qFail("the screen was never shown", __FILE__, __LINE__);
}
