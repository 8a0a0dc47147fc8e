/*
 * Checks the password typed for a role against the user row and prepares new passwords for
 * storing. logIn picks the column of the role, compares through credentialMatches and, after a
 * match with plain text, has replacePlainCredential write the hash, so the next login takes the
 * hash branch.
 */
#include "app/accounts.h"

#include "data/passwordhash.h"

namespace accounts {

namespace {

// A missing row or column reads as empty text, the same as a role without a password.
QString storedText(const RowSet& user, const QString& column) {
    if (user.isEmpty() || user.columnIndex(column) < 0)
        return {};
    return user.row(0).text(column);
}

void replacePlainCredential(Database& db, const RowSet& user, const QString& column,
                            const QString& typed) {
    // The column name is put into the text because SQL cannot bind names; logIn passes one of two
    // fixed names. The typed text is hashed, as it equals the stored one without its surrounding
    // blanks.
    Transaction transaction(db);
    db.execute(QStringLiteral("UPDATE tbluser SET %1=:hash WHERE Sirano=:key").arg(column),
               {{QStringLiteral("hash"), passwordhash::hash(typed)},
                {QStringLiteral("key"), user.row(0).integer(QStringLiteral("Sirano"))}});
    transaction.commit();
}

} // namespace

QString storedCredential(const QString& password) {
    return password.isEmpty() ? QString() : passwordhash::hash(password);
}

bool credentialMatches(const QString& stored, const QString& typed) {
    if (passwordhash::isHash(stored))
        return passwordhash::verify(stored, typed);
    // Only the stored side is trimmed: stored " 1234 " matches "1234", but typed "1234 " does not
    // match.
    return stored.trimmed() == typed;
}

std::optional<QString> logIn(Database& db, const QString& chosenRole, const QString& typed) {
    const RowSet user = db.query(QStringLiteral("SELECT * FROM tbluser"));
    QString column;
    if (chosenRole == authorisedRole)
        column = QStringLiteral("Password");
    else if (chosenRole == limitedRole)
        column = QStringLiteral("YetkisizSifresi");
    else
        return std::nullopt;

    const QString stored = storedText(user, column);
    if (!credentialMatches(stored, typed))
        return std::nullopt;
    // An empty credential means "no password" and stays empty.
    if (!passwordhash::isHash(stored) && !stored.trimmed().isEmpty())
        replacePlainCredential(db, user, column, typed);
    return chosenRole;
}

} // namespace accounts
