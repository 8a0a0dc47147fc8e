#pragma once

#include <QString>

// Salted argon2id hashes of passwords, in the self-describing text form "$argon2id$...".
namespace passwordhash {

QString hash(const QString& password);
bool isHash(const QString& stored);
// True when the password matches a stored hash.
bool verify(const QString& stored, const QString& password);

} // namespace passwordhash
