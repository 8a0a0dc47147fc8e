#pragma once

#include "data/database.h"

// The database password is an access check: the file keeps a salted hash of it in one table
// and the programs refuse a file whose hash does not match. The file itself is not encrypted.
namespace accesscheck {

inline constexpr const char* tableName = "access_check";

// Throws a DatabaseError with the cause in Turkish when the file holds no password record of
// this program or the password does not match it.
void checkPassword(Database& db, const QString& password);

} // namespace accesscheck
