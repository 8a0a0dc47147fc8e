/*
 * Compares a password with the stored hash; a normal return means a match, and a refusal is
 * thrown.
 */
#include "data/accesscheck.h"

#include "data/passwordhash.h"

namespace accesscheck {

void checkPassword(Database& db, const QString& password) {
    const QString select =
        QStringLiteral("SELECT PasswordHash FROM %1").arg(QLatin1String(tableName));
    if (!db.canPrepare(select))
        throw DatabaseError(QStringLiteral("Veritabanı bu programın parola kaydını taşımıyor."));
    const RowSet stored = db.query(select);
    // The count is tested first, so row(0) is not read from an empty result.
    if (stored.recordCount() != 1 ||
        !passwordhash::verify(stored.row(0).text(QStringLiteral("PasswordHash")), password))
        throw DatabaseError(QStringLiteral("Veritabanı parolası geçersiz."));
}

} // namespace accesscheck
