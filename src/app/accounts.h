#pragma once

#include "data/database.h"

#include <optional>

// The two roles and their passwords, kept in the single row of tbluser.
namespace accounts {

inline const QString authorisedRole = QStringLiteral("Yetkili");
inline const QString limitedRole = QStringLiteral("Yetkisiz");
inline const QString securityOff = QStringLiteral("GüvenlikKapalı");

// A stored credential is either a hash or, in older files, the password as plain text,
// which matches with its surrounding blanks removed.
bool credentialMatches(const QString& stored, const QString& typed);

// The stored form of a new password: its hash; no password stays empty.
QString storedCredential(const QString& password);

// Checks the password typed for the chosen role. On success answers the role and, when the
// matching credential was stored as plain text, replaces it by its hash.
std::optional<QString> logIn(Database& db, const QString& chosenRole, const QString& typed);

} // namespace accounts
