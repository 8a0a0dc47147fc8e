// The search pattern builder and the folding the database applies to the searched column:
// the typed text stands for itself (its % and _ escaped), folded as the column is, without its
// NUL characters and no longer than the longest search, and the folding of raw bytes never reads
// outside them.
#include "data/turkish.h"
#include "fuzzcheck.h"

namespace {

// The typed part of a LIKE pattern with its escapes taken out; false when a % or _ stands
// unescaped, which would match more than was typed.
bool unescape(QStringView pattern, QString& out) {
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        QChar c = pattern[i];
        if (c == QLatin1Char('%') || c == QLatin1Char('_'))
            return false;
        if (c == QLatin1Char('\\')) {
            if (++i == pattern.size())
                return false;
            c = pattern[i];
        }
        out += c;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    const std::string folded = turkish::foldUtf8(raw);
    FUZZ_REQUIRE(turkish::compareUtf8(raw, raw) == 0, "a text is not equal to itself");
    FUZZ_REQUIRE(turkish::foldUtf8(folded) == folded, "folding twice changes the text");

    const QString typed = QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
    const QString contains = turkish::containsPattern(typed);
    const QString prefix = turkish::prefixPattern(typed);
    FUZZ_REQUIRE(contains.startsWith(QLatin1Char('%')) && contains.endsWith(QLatin1Char('%')) &&
                     prefix.endsWith(QLatin1Char('%')),
                 "'%s'", qPrintable(contains));
    QString fromContains;
    QString fromPrefix;
    FUZZ_REQUIRE(unescape(QStringView(contains).mid(1, contains.size() - 2), fromContains) &&
                     unescape(QStringView(prefix).left(prefix.size() - 1), fromPrefix),
                 "'%s' matches more than was typed", qPrintable(contains));
    QString searched = typed;
    searched.remove(QChar::Null);
    if (searched.size() > turkish::longestSearch)
        searched.truncate(searched.at(turkish::longestSearch - 1).isHighSurrogate()
                              ? turkish::longestSearch - 1
                              : turkish::longestSearch);
    const QString expected = turkish::fold(searched);
    FUZZ_REQUIRE(fromContains == expected && fromPrefix == expected, "'%s'", qPrintable(contains));
    return 0;
}
