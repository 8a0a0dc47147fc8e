#pragma once

#include "data/engine.h"

namespace engine {

// Where the database server is, as the [Veritabani] Sunucu setting names it: libpq's own
// "key=value" words (host, port, dbname, user, sslmode, sslrootcert), so that a shop's
// administrator can take them from the server's documentation as they stand. A password has
// no place there: it comes from Parola or from the user's password file (~/.pgpass).
struct ServerAddress {
    QString host;
    QString port;
    QString dbname;
    QString user;
    QString sslmode;
    QString sslrootcert;

    // Throws DatabaseError with the Turkish cause for a word it does not know, a password,
    // a missing host or database name, or a remote host without a required TLS mode.
    static ServerAddress parse(const QString& text);
    // A socket folder or the machine itself: TLS is not required there.
    bool isLocal() const;
    // "sunucu host:port/dbname", for messages and the start-up window; never a password.
    QString describe() const;
};

std::unique_ptr<Engine> connectServer(const ServerAddress& address, const QString& password);
// The domains, collation and functions the program's SQL relies on, made where missing.
void ensureServerDefinitions(Engine& server);

// Statement text as the server speaks it: the colon parameters numbered ($1, $2 ...) in the
// order they first appear, and the declared types and key columns of a table definition in
// the server's words. The names are the parameters in that order. Exposed for its tests.
struct ServerStatement {
    QString text;
    QStringList names;
    // A table definition with a numbered key: the table and its key column (lower case).
    QString numberedTable;
    QString numberedKey;
};
ServerStatement toServerStatement(const QString& sql);

} // namespace engine
