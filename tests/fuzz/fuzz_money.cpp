// Money read from typed text and written back: whatever the text, reading never fails
// badly, and a read amount written with four decimals reads back as the same amount, with
// or without thousands dots; so does every amount that can be typed.
#include "data/money.h"
#include "fuzzcheck.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = textOf(data, size);
    if (const std::optional<Money> read = Money::parse(text)) {
        for (const bool thousands : {true, false}) {
            const QString written = read->toText(4, thousands);
            const std::optional<Money> again = Money::parse(written);
            FUZZ_REQUIRE(again && *again == *read, "'%s' -> '%s'", qPrintable(text),
                         qPrintable(written));
        }
        FUZZ_REQUIRE(!read->toText(2).isEmpty(), "'%s'", qPrintable(text));
    }
    // Typed text holds at most fourteen digits before the comma.
    constexpr std::int64_t typable = 1'000'000'000'000'000'000;
    if (size >= sizeof(std::int64_t)) {
        std::int64_t units;
        std::memcpy(&units, data, sizeof units);
        if (units <= -typable || units >= typable)
            return 0;
        const Money amount = Money::fromTenThousandths(units);
        const QString written = amount.toText(4, true);
        const std::optional<Money> again = Money::parse(written);
        FUZZ_REQUIRE(again && *again == amount, "%lld -> '%s'", static_cast<long long>(units),
                     qPrintable(written));
    }
    return 0;
}
