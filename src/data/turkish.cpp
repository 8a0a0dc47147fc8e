#include "data/turkish.h"

#include <sqlite3.h>

namespace turkish {

namespace {

constexpr char32_t capitalDottedI = 0x130; // İ
constexpr char32_t smallDotlessI = 0x131;  // ı

char32_t foldCodePoint(char32_t c) {
    if (c == U'I')
        return smallDotlessI;
    if (c == capitalDottedI)
        return U'i';
    if (c < 0x80)
        return (c >= U'A' && c <= U'Z') ? c + 32 : c;
    if (c > 0xFFFF)
        return c;
    return QChar::toLower(c);
}

// Where a folded letter stands in the alphabet: the Turkish letters sit right after their
// base letters, and the circumflexed vowels of loan words with their plain ones.
unsigned alphabetWeight(char32_t folded) {
    // Every letter gets room for one letter after it (weight * 2 + 1).
    auto after = [](char32_t base) { return static_cast<unsigned>(base) * 2 + 1; };
    // Expects a folded letter; a capital such as Ç would miss its case here. Doubling leaves an
    // odd number free between neighbours: c is 198, ç 199, d 200. The dotless ı takes the slot
    // below i: h 208, ı 209, i 210.
    switch (folded) {
    case 0xE7: return after(U'c');         // ç
    case 0x11F: return after(U'g');        // ğ
    case smallDotlessI: return U'i' * 2 - 1; // ı before i
    case 0xF6: return after(U'o');         // ö
    case 0x15F: return after(U's');        // ş
    case 0xFC: return after(U'u');         // ü
    case 0xE2: return U'a' * 2;            // â as a
    case 0xEE: return U'i' * 2;            // î as i
    case 0xFB: return U'u' * 2;            // û as u
    default: break;
    }
    // ASCII weights end at 254 and the other letters start at 512, so those sort after all of
    // ASCII.
    if (folded < 0x80)
        return static_cast<unsigned>(folded) * 2;
    // Other letters follow the Latin alphabet in their code point order.
    return 0x100 + static_cast<unsigned>(folded) * 2;
}

// Reads one code point and moves past it; a broken sequence reads as its first byte.
char32_t nextUtf8(std::string_view s, size_t& i) {
    // The caller must make sure that i is inside the text. The lead byte gives the length: 0xC4
    // 0xB0 is (0x04 << 6) | 0x30 = 0x130, İ.
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    auto continuation = [&](size_t at) {
        // The bounds test keeps a sequence cut off at the end of the text from being read past it.
        return at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80;
    };
    if ((b0 & 0xE0) == 0xC0 && continuation(i + 1)) {
        const char32_t c = ((b0 & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
        i += 2;
        return c;
    }
    if ((b0 & 0xF0) == 0xE0 && continuation(i + 1) && continuation(i + 2)) {
        const char32_t c = ((b0 & 0x0F) << 12) |
                           ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
                           (static_cast<unsigned char>(s[i + 2]) & 0x3F);
        i += 3;
        return c;
    }
    if ((b0 & 0xF8) == 0xF0 && continuation(i + 1) && continuation(i + 2) && continuation(i + 3)) {
        const char32_t c = ((b0 & 0x07) << 18) |
                           ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 12) |
                           ((static_cast<unsigned char>(s[i + 2]) & 0x3F) << 6) |
                           (static_cast<unsigned char>(s[i + 3]) & 0x3F);
        i += 4;
        return c;
    }
    // Moving on by one byte even here guarantees that the callers' loops end. A lone 0xC7 reads as
    // U+00C7, Ç.
    ++i;
    return b0;
}

// The reverse of nextUtf8: 0x131 becomes 0xC4 0xB1.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Reads UTF-16 one code point at a time. It holds only a view, so the text must outlive the
// reader, and next() may be called only while atEnd() is false.
class Utf16Reader {
public:
    explicit Utf16Reader(QStringView s) : s_(s) {}
    bool atEnd() const { return i_ >= s_.size(); }
    char32_t next() {
        const QChar c = s_[i_++];
        // A surrogate without its partner is returned as it stands.
        if (c.isHighSurrogate() && i_ < s_.size() && s_[i_].isLowSurrogate())
            return QChar::surrogateToUcs4(c, s_[i_++]);
        return c.unicode();
    }

private:
    QStringView s_;
    qsizetype i_ = 0;
};

// Takes a wide signed value because char32_t is unsigned: subtracting a larger code point from a
// smaller one would wrap instead of going negative.
int sign(long long difference) { return difference < 0 ? -1 : (difference > 0 ? 1 : 0); }

// Upper case before lower case where the letters are equal.
int caseRank(char32_t c) { return foldCodePoint(c) == c ? 1 : 0; }

// The first pair with different weights decides at once. Until then the first case difference and
// the first code point difference are only remembered: "ILIK" comes before "ılık" by case, "kar"
// before "kâr" by code point.
int compareCodePoints(std::string_view a, std::string_view b) {
    int caseOrder = 0;
    int pointOrder = 0;
    size_t ia = 0, ib = 0;
    while (ia < a.size() && ib < b.size()) {
        const char32_t ca = nextUtf8(a, ia);
        const char32_t cb = nextUtf8(b, ib);
        if (ca == cb)
            continue;
        const unsigned wa = alphabetWeight(foldCodePoint(ca));
        const unsigned wb = alphabetWeight(foldCodePoint(cb));
        if (wa != wb)
            return wa < wb ? -1 : 1;
        if (caseOrder == 0)
            caseOrder = sign(static_cast<long long>(caseRank(ca)) - caseRank(cb));
        if (pointOrder == 0)
            pointOrder = sign(static_cast<long long>(ca) - static_cast<long long>(cb));
    }
    // When one text is the beginning of the other, the shorter comes first whatever the case:
    // "kar" before "KARA".
    const bool aEnded = ia >= a.size(), bEnded = ib >= b.size();
    if (aEnded != bEnded)
        return aEnded ? -1 : 1;
    // Zero comes out only when both texts decode to the same code points.
    return caseOrder != 0 ? caseOrder : pointOrder;
}

void sqlFold(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The text is fetched before its byte count, since fetching may convert the value, a number
    // for instance, and the count must be that of the converted text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const std::string folded =
        foldUtf8(std::string_view(text, static_cast<size_t>(sqlite3_value_bytes(arguments[0]))));
    // SQLITE_TRANSIENT makes SQLite take its own copy; folded is gone when this function returns.
    sqlite3_result_text(context, folded.data(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

// The lengths are in bytes and the texts need not end in a zero, so both are passed on as views.
int sqlCollate(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return compareUtf8(std::string_view(static_cast<const char*>(a), static_cast<size_t>(lengthA)),
                       std::string_view(static_cast<const char*>(b), static_cast<size_t>(lengthB)));
}

} // namespace

std::string foldUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + 4);
    size_t i = 0;
    while (i < utf8.size()) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80 && byte != 'I') {
            out += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 32 : byte);
            ++i;
            continue;
        }
        appendUtf8(out, foldCodePoint(nextUtf8(utf8, i)));
    }
    return out;
}

QString fold(QStringView text) {
    QString out;
    out.reserve(text.size());
    Utf16Reader reader(text);
    while (!reader.atEnd()) {
        const char32_t c = foldCodePoint(reader.next());
        // Code points above 0xFFFF go back as the surrogate pair they were read from.
        if (QChar::requiresSurrogates(c)) {
            out += QChar(QChar::highSurrogate(c));
            out += QChar(QChar::lowSurrogate(c));
        } else {
            out += QChar(static_cast<char16_t>(c));
        }
    }
    return out;
}

int compareUtf8(std::string_view a, std::string_view b) { return compareCodePoints(a, b); }

// The registration holds for this one connection. An index built with the collation or the
// function depends on their results, so changing the rules above calls for rebuilding it.
void registerWith(sqlite3* db) {
    sqlite3_create_collation_v2(db, collationName, SQLITE_UTF8, nullptr, sqlCollate, nullptr);
    sqlite3_create_function_v2(db, foldFunctionName, 1,
                               SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               sqlFold, nullptr, nullptr, nullptr);
}

namespace {

// The typed text as the engine gets it: no longer than the longest text a column holds (a
// longer one could match nothing anyway, and a pasted page must not become a pattern of
// thousands of characters), and without NUL characters, which would end the pattern early and
// so match every row.
QString searchedPart(const QString& typed) {
    QString text = typed;
    text.remove(QChar::Null);
    if (text.size() > longestSearch) {
        const bool splitsAPair = text.at(longestSearch - 1).isHighSurrogate();
        text.truncate(splitsAPair ? longestSearch - 1 : longestSearch);
    }
    return text;
}

QString escapedForLike(const QString& typed) {
    QString escaped = fold(searchedPart(typed));
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('%'), QLatin1String("\\%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return escaped;
}

} // namespace

// "IŞIK" gives "%ışık%". Empty input gives "%%", which matches any text but not NULL.
QString containsPattern(const QString& typed) {
    return QLatin1Char('%') + escapedForLike(typed) + QLatin1Char('%');
}

QString prefixPattern(const QString& typed) { return escapedForLike(typed) + QLatin1Char('%'); }

} // namespace turkish
