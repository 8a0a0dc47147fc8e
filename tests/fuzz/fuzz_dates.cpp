// The readers of stored dates and times: a text read as a date or a time is written back
// in the stored form, which reads as the same date or time.
#include "data/dates.h"
#include "fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = textOf(data, size);
    const QDate date = dates::fromStored(text);
    if (date.isValid()) {
        const QString stored = dates::toStored(date);
        FUZZ_REQUIRE(stored.size() == 10 && dates::fromStored(stored) == date, "'%s' -> '%s'",
                     qPrintable(text), qPrintable(stored));
        FUZZ_REQUIRE(!dates::toShortText(date).isEmpty(), "'%s'", qPrintable(text));
    }
    const QTime time = dates::timeFromStored(text);
    if (time.isValid()) {
        const QString stored = dates::timeToStored(time);
        FUZZ_REQUIRE(dates::timeFromStored(stored) == time, "'%s' -> '%s'", qPrintable(text),
                     qPrintable(stored));
    }
    return 0;
}
