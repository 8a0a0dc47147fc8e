#pragma once

#include "data/money.h"
#include "data/rowset.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QTime>
#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {
class Engine;
class Repeated;
class Cursor;
} // namespace engine

// A failure of the database engine; what() is the engine's own text.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message, int engineCode = 0, bool retryable = false)
        : std::runtime_error(message.toStdString()), engineCode_(engineCode),
          retryable_(retryable) {}
    QString text() const { return QString::fromUtf8(what()); }
    // The engine's extended result code; 0 for a failure the program itself found.
    int engineCode() const { return engineCode_; }
    // True when the server gave up the command only because another connection's command
    // ran at the same time (a serialization failure, a deadlock): the command, rolled back
    // whole, may simply run again.
    bool isRetryable() const { return retryable_; }

private:
    int engineCode_;
    bool retryable_;
};

// One value bound to a statement parameter. Money binds its stored integer, a date its
// stored text, a time of day its "HH:mm:ss" text and a bool 0 or 1.
class SqlValue {
public:
    SqlValue() = default; // NULL
    SqlValue(std::nullptr_t) {}
    SqlValue(int v) : value_(static_cast<qint64>(v)) {}
    SqlValue(qint64 v) : value_(v) {}
    SqlValue(double v) : value_(v) {}
    // Only a bool itself: a pointer would otherwise turn into one and bind as 1.
    template <std::same_as<bool> Bool> SqlValue(Bool v) : value_(static_cast<qint64>(v ? 1 : 0)) {}
    SqlValue(const QString& v) : value_(v) {}
    SqlValue(const char* v) : value_(QString::fromUtf8(v)) {}
    SqlValue(Money v) : value_(v.tenThousandths()) {}
    SqlValue(const QDate& v);
    SqlValue(const QTime& v);

    using Storage = std::variant<std::monostate, qint64, double, QString>;
    const Storage& storage() const { return value_; }

private:
    Storage value_;
};

// Statement parameters by name. A name is written in the statement either after a colon
// (":prm_tarih") or bare, as an identifier that names no column ("myparam").
using Params = std::vector<std::pair<QString, SqlValue>>;

// A connection to one database: the embedded file or a database on a server.
class Database {
public:
    // Opens an existing file for reading and writing; a missing file is an error. The access
    // check, when given, runs before anything is written to the file and refuses it by
    // throwing.
    static std::unique_ptr<Database> open(const QString& path,
                                          const std::function<void(Database&)>& checkAccess = {});
    // Creates a new empty file (an existing one is an error).
    static std::unique_ptr<Database> create(const QString& path);
    // Connects to a database on a server, named by its connection text ("host=... port=...
    // dbname=... user=..."). An empty password leaves it to the user's password file.
    static std::unique_ptr<Database> connect(const QString& server, const QString& password);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs a statement that returns no rows.
    void execute(const QString& sql, const Params& params = {});
    // Runs a query and buffers all its rows.
    RowSet query(const QString& sql, const Params& params = {});
    // True when the query can be prepared: the tables and columns it names exist.
    bool canPrepare(const QString& sql);

    // True when no transaction is open on the connection.
    bool inAutocommit() const;
    // Rolls back a transaction that no guard owns any more (one left open by a failure) and
    // answers whether there was one. A transaction of a running command is left alone.
    bool rollBackUnfinishedTransaction();
    // How long a statement waits for another program's lock before it fails.
    void setBusyTimeout(int milliseconds);

    qint64 lastInsertId() const;
    int changes() const;
    // Holds the row of `table` whose `keyColumn` is `key` for this connection until the
    // command's transaction ends, so that another till's command changing the same account
    // or product waits for it. Two commands that lock the same rows in another order are
    // given up by the server as a deadlock, one of them, and the command runner runs that one
    // again. On the file this does nothing: the command's transaction already holds every
    // other writer back.
    void lockRow(const QString& table, const QString& keyColumn, qint64 key);
    // The same on every row the condition selects (every row for none), in the order of
    // their key, for a command that changes many rows at once.
    void lockRows(const QString& table, const QString& keyColumn, const QString& condition = {},
                  const Params& params = {});
    // How many commands' transactions this connection has committed.
    qint64 commitCount() const { return commits_; }
    // The file's path, or for a database on a server the text that names it.
    QString path() const { return path_; }
    // The engine under the connection; only data/ knows its interface.
    engine::Engine& engine() const { return *engine_; }
    // The file engine's own connection, for the benchmarks' raw figures; null on a server.
    sqlite3* handle() const;

private:
    friend class Transaction;
    Database(std::unique_ptr<engine::Engine> engine, QString path);
    void configure();

    std::unique_ptr<engine::Engine> engine_;
    QString path_;
    int transactionDepth_ = 0;
    qint64 commits_ = 0;
};

// A statement run many times in a row with new values, such as the one UPDATE per line of
// a walk over a long book: prepared once, its ":name" parameters bound by position, in the
// order they first appear in the text.
class RepeatedStatement {
public:
    RepeatedStatement(Database& db, const QString& sql);
    ~RepeatedStatement();
    RepeatedStatement(const RepeatedStatement&) = delete;
    RepeatedStatement& operator=(const RepeatedStatement&) = delete;

    // Runs the statement once with these values, one for each parameter.
    void run(std::initializer_list<SqlValue> values);

private:
    std::unique_ptr<engine::Repeated> statement_;
};

// The rows of a query read a block at a time, for lists too long to hold at once (a report
// over every line of the book). It has its own statement, so that the connection's other
// queries may run between two blocks.
class QueryCursor {
public:
    QueryCursor(Database& db, const QString& sql, const Params& params = {});
    ~QueryCursor();
    QueryCursor(const QueryCursor&) = delete;
    QueryCursor& operator=(const QueryCursor&) = delete;

    // The next rows, at most `count` of them; fewer at the end, then none.
    RowSet next(int count);
    // Starts again from the first row.
    void restart();

private:
    std::unique_ptr<engine::Cursor> cursor_;
};

// One user command = one transaction: everything done while the guard lives is committed
// by commit() or, when the guard goes out of scope without it, rolled back. The outermost
// guard is the command's transaction (BEGIN IMMEDIATE ... COMMIT or ROLLBACK); inner guards
// nest as savepoints, and an inner guard's rollback undoes only its own part. A failed
// commit throws and leaves the guard to roll back.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool outermost_;
    bool open_ = true;
};

// The one shared connection of the run.
Database& db();
bool hasSharedConnection();
void setSharedConnection(std::unique_ptr<Database> connection);

// Statement text with each bare parameter name replaced by its colon form; names inside
// quotes, brackets and after a dot are left alone, and so is every name that the statement
// also writes with its colon. Exposed for its tests.
QString withColonParameters(const QString& sql, const QStringList& names);
