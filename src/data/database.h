#pragma once

#include "data/money.h"
#include "data/rowset.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QTime>
#include <concepts>
#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A failure of the database engine; what() is the engine's own text.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString text() const { return QString::fromUtf8(what()); }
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

// A connection to one database file.
class Database {
public:
    // Opens an existing file for reading and writing; a missing file is an error.
    static std::unique_ptr<Database> open(const QString& path);
    // Creates a new empty file (an existing one is an error).
    static std::unique_ptr<Database> create(const QString& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs a statement that returns no rows.
    void execute(const QString& sql, const Params& params = {});
    // Runs a query and buffers all its rows.
    RowSet query(const QString& sql, const Params& params = {});
    // True when the query can be prepared: the tables and columns it names exist.
    bool canPrepare(const QString& sql);

    qint64 lastInsertId() const;
    int changes() const;
    QString path() const { return path_; }
    sqlite3* handle() const { return db_; }

private:
    class Statement;
    explicit Database(sqlite3* db, QString path);
    void configure();
    Statement prepare(const QString& sql, const Params& params);
    [[noreturn]] void fail(const QString& context) const;

    sqlite3* db_;
    QString path_;
    QHash<QString, sqlite3_stmt*> cache_;
    friend class Transaction;
};

// One user command = one transaction: everything done while the guard lives is committed
// by commit() or, when the guard goes out of scope without it, rolled back. Guards nest;
// an inner guard's rollback undoes only its own part.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    QString name_;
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
