/*
 * Keeps a time picker in step with the program clock through a one-second timer, until the picker
 * reports a change. The class blocks the picker's signals around its own writes, because
 * timeChanged stops the timer and the first tick would otherwise end the following.
 */
#include "common/entryclock.h"

#include "data/clock.h"
#include "data/dates.h"

#include <QTimeEdit>
#include <QTimer>

EntryClock::EntryClock(QTimeEdit* picker)
    : QObject(picker), picker_(picker), timer_(new QTimer(this)) {
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &EntryClock::tick);
    // A time the user sets is kept: the clock stops following.
    connect(picker_, &QTimeEdit::timeChanged, timer_, &QTimer::stop);
}

void EntryClock::follow() {
    // The timer fires only after a full second, so the first time is shown here.
    tick();
    timer_->start();
}

void EntryClock::hold(const QTime& time) {
    timer_->stop();
    const QSignalBlocker quiet(picker_);
    picker_->setTime(dates::wholeSeconds(time));
}

void EntryClock::stop() {
    timer_->stop();
}

bool EntryClock::following() const {
    return timer_->isActive();
}

void EntryClock::tick() {
    const QSignalBlocker quiet(picker_);
    picker_->setTime(dates::wholeSeconds(currentClock().timeOfDay()));
}
