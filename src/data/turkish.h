#pragma once

#include <QString>
#include <QStringView>
#include <string_view>

struct sqlite3;

// Turkish letters in comparison and search: the case folding that pairs İ with i and I with ı,
// and the alphabetical order C, Ç, D ... G, Ğ, H, I, İ ... O, Ö ... S, Ş ... U, Ü.
namespace turkish {

// Lower case by the Turkish rule: "İSMAİL" and "ismail" fold alike, "ILIK" folds to "ılık".
QString fold(QStringView text);
std::string foldUtf8(std::string_view utf8);

// Alphabetical order with the case ignored first; texts that differ only in case order upper
// case first, and texts equal in every letter fall back to their code points.
int compareUtf8(std::string_view a, std::string_view b);

// The SQL names a connection provides, under names a database server can define too:
// "ORDER BY Adi COLLATE turkish" and "turkish_fold(Adi) LIKE :pattern".
inline constexpr const char* collationName = "turkish";
inline constexpr const char* foldFunctionName = "turkish_fold";
void registerWith(sqlite3* db);

// The most characters of a typed search text that reach the engine: the longest text a
// column holds. NUL characters in a typed text are left out.
inline constexpr int longestSearch = 255;
// A LIKE pattern (with ESCAPE '\') that finds the typed text anywhere in a folded column; the
// typed % and _ stand for themselves.
QString containsPattern(const QString& typed);
// The same for a folded column that starts with the typed text.
QString prefixPattern(const QString& typed);

} // namespace turkish
