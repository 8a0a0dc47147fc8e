/*
 * Keeps a pointer to the clock in force, which starts at the system clock and is never null.
 */
#include "data/clock.h"

namespace {

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

const SystemClock systemClock;
const Clock* installed = &systemClock;

} // namespace

const Clock& currentClock() { return *installed; }

void installClock(const Clock* clock) { installed = clock ? clock : &systemClock; }
