#pragma once

#include <QString>

// Salted argon2id hashes of passwords, in the self-describing text form "$argon2id$...".
namespace passwordhash {

QString hash(const QString& password);
bool isHash(const QString& stored);
// True when the password matches a stored hash. A hash that asks for more work or memory
// than this program's own hashes is refused without being computed.
bool verify(const QString& stored, const QString& password);

} // namespace passwordhash
