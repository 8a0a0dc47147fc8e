#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

// Phone numbers as the searches compare them: the digits alone, without the leading zeros of
// the trunk prefix, so that "0 (532) 111-22 33", "5321112233" and "532 111 22 33" share the key
// "5321112233" whatever form a screen or an import stored.
namespace phones {

QString key(const QString& text);

// A typed search text that reads as (the start of) a phone number: digits, with blanks,
// dashes, dots, brackets or a plus between them, and at least one digit after the zeros.
bool looksLikeNumber(const QString& typed);

// The SQL function "phone_key(text)" every connection provides, deterministic so that the
// phone columns can be indexed by it.
inline constexpr const char* keyFunctionName = "phone_key";
void registerWith(sqlite3* db);

// The index statements over phone_key of each column, for a table's phone columns.
QStringList indexStatements(const QString& table, const QStringList& columns);
// A condition that holds when one of the columns' numbers starts with the bound
// parameters :phone_from (the typed key) and :phone_to (the key past every such number); it
// reads the indexes made by indexStatements.
QString startsWithCondition(const QStringList& columns);
QString keyUpperBound(const QString& typedKey);

} // namespace phones
