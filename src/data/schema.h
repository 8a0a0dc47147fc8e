#pragma once

#include "data/database.h"

// The delivered empty database: the base tables with their base columns, one row each in
// tbluser, tblayar and tblfirma, the five saved queries as views and the indexes of the
// hot queries. It is at no schema version: the upgrade ladder brings it up at first start.
namespace schema {

void createEmptyDatabase(const QString& path, const QString& databasePassword);

// Creates what a run needs beyond the upgraded schema, where it is missing: the indexes of
// the hot queries, the cash book with its posting links, the record of the products lines
// were made from and the trail of corrections and deletions. Run at each start, after the upgrade
// ladder.
void prepareForRun(Database& db);
// The cash book with its posting links, created where missing (part of prepareForRun; the
// cash book screen runs it too, for a start whose upgrade failed before it).
void ensureCashBook(Database& db);

// The database password is an access check: the file keeps a salted hash of it and the
// program refuses a file whose hash does not match. The file itself is not encrypted.
void storeDatabasePassword(Database& db, const QString& password);
// Opens the file, checks the password and that the file takes writes. Any failure (missing
// file, not a database, wrong password, read-only file or folder) is a DatabaseError whose
// text names the cause in Turkish. Nothing is written to the file before the password passes.
std::unique_ptr<Database> openChecked(const QString& path, const QString& password);
// Connects to the database on a server named by its connection words, with the login
// password (empty: the user's password file). An empty database gets the base tables, their
// rows and the saved queries, as the delivered file holds them. A failure to connect is a
// DatabaseError whose text names the server and the cause in Turkish.
std::unique_ptr<Database> openServer(const QString& server, const QString& password);
// The database a configuration names: the server of its connection words when they are
// given, else the file; the password is the file's access check or the server's login.
std::unique_ptr<Database> openConfigured(const QString& file, const QString& server,
                                         const QString& password);
// The saved queries that are missing, made once the tables they read are there (the upgrade
// ladder runs it last).
void createMissingSavedQueries(Database& db);
// The names of the database's tables and of a table's columns in their order; a server
// gives them in lower case.
QStringList tableNames(Database& db);
QStringList columnNames(Database& db, const QString& table);
// The names of the indexes made by statement, not those of keys and unique columns.
QStringList indexNames(Database& db);
// A table's columns in their order with their declared types in the file's words ("Money",
// "INTEGER", "DOUBLE", "TEXT", "datetime", "BIT"); a server gives the names in lower case.
struct Column {
    QString name;
    QString type;
};
QList<Column> columns(Database& db, const QString& table);
// A Money cell that holds something other than a whole number or nothing.
struct DamagedCell {
    QString table;
    qint64 row = 0;
    QString column;
    QString value;
    QString type;
};
// Every damaged Money cell. The file keeps whatever value it was given; a server's Money
// type refuses anything but a whole number, so that it never holds one.
QList<DamagedCell> damagedMoneyCells(Database& db);
// The engine's own check of what it stores, each problem as its text; none when all is well.
// The file reads every page and row (Full also matches every index against its table). A
// server checks its pages itself as it reads them and offers a client no such walk: none.
QStringList integrityProblems(Database& db, bool full);
// A connection of its own to the same file, for a reader on a thread beside the program's.
// A server connection is not opened again without its login: null, and the caller reads on
// its own connection.
std::unique_ptr<Database> openSecondReader(Database& db);
// True when the error says the file could not be written: read-only, full disk, I/O.
bool isWriteFailure(const DatabaseError& error);

} // namespace schema
