#pragma once

#include <QObject>
#include <QTime>

class QTimeEdit;
class QTimer;

// The time picker of an entry form that follows the program clock: once a second it shows
// the clock's time of day, until the user sets a time of his own (that time is kept) or the
// form stops it. A correction shows the stored time and does not follow.
class EntryClock final : public QObject {
public:
    explicit EntryClock(QTimeEdit* picker);

    // Shows the clock's time now and follows it.
    void follow();
    // Shows a time that is kept: the picker no longer follows.
    void hold(const QTime& time);
    void stop();
    bool following() const;

private:
    void tick();

    QTimeEdit* picker_;
    QTimer* timer_;
};
