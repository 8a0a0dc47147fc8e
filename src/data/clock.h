#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// The one source of the date and time for the whole program and for the SQL Date().
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
    QTime timeOfDay() const { return now().time(); }
};

// The clock in force; the system clock until another one is installed.
const Clock& currentClock();

// Installs a clock for the whole run (tests fix the date with it); nullptr restores the
// system clock. The caller keeps ownership.
void installClock(const Clock* clock);

// A clock that always answers the same moment.
class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime moment) : moment_(std::move(moment)) {}
    QDateTime now() const override { return moment_; }
    void set(QDateTime moment) { moment_ = std::move(moment); }

private:
    QDateTime moment_;
};
