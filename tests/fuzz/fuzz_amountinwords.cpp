// The amount in words of a printed note: never empty for an amount, always closed by the
// form's blank, and written in upper-case letters and the marks between the words only.
#include "fuzzcheck.h"
#include "reports/amountinwords.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < sizeof(std::int64_t))
        return 0;
    std::int64_t units;
    std::memcpy(&units, data, sizeof units);
    const Money amount = Money::fromTenThousandths(units);
    QString words;
    try {
        words = amountInWords(amount);
    } catch (const MoneyRangeError&) {
        return 0; // the rounded figure cannot be held: refused, not misread
    }
    FUZZ_REQUIRE(words.size() > 1 && words.endsWith(QLatin1Char(' ')), "%lld: '%s'",
                 static_cast<long long>(units), qPrintable(words));
    for (const QChar c : words)
        FUZZ_REQUIRE(c.isUpper() || c == QLatin1Char('.') || c == QLatin1Char('/') ||
                         c == QLatin1Char(' '),
                     "%lld: '%s'", static_cast<long long>(units), qPrintable(words));
    return 0;
}
