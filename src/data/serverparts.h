#pragma once

#include <QString>

// Pieces of the server engine that its files share; nothing outside data/ uses them.
namespace engine {

// True when the statement starts with the words the pattern (a regular expression) matches,
// in any case.
bool startsWithWords(const QString& sql, const char* pattern);
// The engine code the rest of the program reads a failure by, from the server's SQLSTATE.
int engineCodeOf(const QString& state);
// Why the server could not be reached or refused the login, in the shop keeper's words.
QString connectionCause(const QString& engineText);

} // namespace engine
