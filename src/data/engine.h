#pragma once

#include "data/database.h"

// The database engine under a Database: the embedded file or the server. Only data/ sees
// this interface; the rest of the program speaks to Database.
namespace engine {

// A statement prepared once and run many times with values bound by position.
class Repeated {
public:
    virtual ~Repeated() = default;
    virtual void run(std::initializer_list<SqlValue> values) = 0;
};

// The rows of a query read a block at a time.
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual RowSet next(int count) = 0;
    virtual void restart() = 0;
};

class Engine {
public:
    virtual ~Engine() = default;

    // The statement text has its parameters in the colon form (":name"), each bound from
    // the values of the same name.
    virtual void execute(const QString& sql, const Params& params) = 0;
    virtual RowSet query(const QString& sql, const Params& params) = 0;
    virtual bool canPrepare(const QString& sql) = 0;
    virtual std::unique_ptr<Repeated> repeated(const QString& sql) = 0;
    virtual std::unique_ptr<Cursor> cursor(const QString& sql, const Params& params) = 0;

    virtual bool inAutocommit() const = 0;
    virtual void setBusyTimeout(int milliseconds) = 0;
    virtual qint64 lastInsertId() = 0;
    virtual int changes() const = 0;

    // The statement that opens a command's transaction.
    virtual QString beginCommand() const = 0;
    // Inside a transaction: holds back every other connection's schema change until it
    // ends, so that two tills starting at once change the schema once.
    virtual void lockSchema() = 0;
    // Inside a transaction: holds the table's rows that the condition selects (all of them
    // for none), taken in the order of their key, against every other connection's change
    // until the transaction ends.
    virtual void lockRows(const QString& table, const QString& keyColumn, const QString& condition,
                          const Params& params) = 0;
    // The statements that make the engine refuse every change and removal of a table's rows
    // with these messages, whatever program asks.
    virtual QStringList refuseChanges(const QString& table, const QString& changed,
                                      const QString& removed) const = 0;
    // The names of the tables (not views) and of a table's columns in their order; the
    // server keeps names in lower case.
    virtual QStringList tableNames() = 0;
    virtual QStringList columnNames(const QString& table) = 0;
    // The names of the indexes made by statement (not those of keys and unique columns).
    virtual QStringList indexNames() = 0;
    // Runs statements whose failure the caller cannot act on (a guard's rollback).
    virtual void executeQuietly(const QString& sql) noexcept = 0;
};

} // namespace engine
