#pragma once

#include "data/database.h"

#include <QString>

// What a failure of the database engine means for the shop keeper: a Turkish sentence that
// says what happened and what to do, with the engine's own text on a line of its own below
// it, for the failures a user can act on (a full disk, a file held by another program, a
// number too large, a damaged or read-only file). Any other failure keeps its text as it is.
namespace enginefailures {

// What the failure says of the file or the machine, whatever the engine.
enum class Kind {
    Other,
    DiskFull,
    HeldByAnother,
    NumberTooLarge,
    ReadOnly,
    DiskError,
    Damaged,
    NotADatabase,
    CannotOpen,
    OutOfMemory
};
Kind kindOf(int engineCode, const QString& engineText);
inline Kind kindOf(const DatabaseError& error) {
    return kindOf(error.engineCode(), error.text());
}

// True when the failure is a table the statement names that the database does not hold.
bool isMissingTable(const DatabaseError& error);

QString userText(int engineCode, const QString& engineText);
QString userText(const DatabaseError& error);

} // namespace enginefailures
