/*
 * Lays out a row of framed labels and rewrites the time in the last one every second. The labels
 * are found by position: the Panel values index panels_, so the addPanel calls in the constructor
 * must keep the order of that enum and come before the first refresh.
 */
#include "common/entrystatusbar.h"

#include "common/numberformat.h"
#include "data/clock.h"
#include "data/dates.h"

#include <QLabel>
#include <QTimer>

namespace {
// Has to equal the number of addPanel calls, since resizeEvent reads panels_ up to this count.
constexpr int panelCount = 4;
enum Panel { SaveKey, CloseKey, Date, Time };
} // namespace

EntryStatusBar::EntryStatusBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("entryStatusBar"));
    addPanel(QStringLiteral("saveKeyPanel"), QStringLiteral("Kaydet-F5"));
    addPanel(QStringLiteral("closeKeyPanel"), QStringLiteral("Kapat-ESC"));
    addPanel(QStringLiteral("datePanel"), QString());
    addPanel(QStringLiteral("timePanel"), QString());
    refreshDate();
    refreshTime();
    auto* clock = new QTimer(this);
    clock->setInterval(1000);
    connect(clock, &QTimer::timeout, this, &EntryStatusBar::refreshTime);
    clock->start();
}

QLabel* EntryStatusBar::addPanel(const QString& objectName, const QString& text) {
    auto* panel = new QLabel(text, this);
    panel->setObjectName(objectName);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setIndent(4);
    panels_.append(panel);
    return panel;
}

void EntryStatusBar::refreshDate() {
    panels_[Date]->setText(dates::toShortText(currentClock().today()));
}

void EntryStatusBar::refreshTime() {
    panels_[Time]->setText(clockText(currentClock().timeOfDay()));
}

QSize EntryStatusBar::sizeHint() const {
    return {panelCount * 100, panels_[SaveKey]->sizeHint().height() + 4};
}

void EntryStatusBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Each panel takes a quarter; the last one also takes what the division leaves over.
    const int quarter = width() / panelCount;
    for (int i = 0; i < panelCount; ++i) {
        // At a width of 403 a quarter is 100, so the last panel starts at 300 and is 103 wide.
        const int panelWidth = i == panelCount - 1 ? width() - i * quarter : quarter;
        panels_[i]->setGeometry(i * quarter, 0, panelWidth, height());
    }
}
