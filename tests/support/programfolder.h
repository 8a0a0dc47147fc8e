#pragma once

#include "data/clock.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

class Database;

// A temporary program folder holding a fresh copy of the delivered empty database and the
// configuration file, made the working directory for as long as it lives. When the run names
// a database server (TELLAVO_TEST_SERVER: the connection words of a user who may create
// databases), the folder's database is a fresh one on that server instead, named by the
// folder's configuration file, and dropped with the folder.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();

    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    QString databasePath() const { return file(QStringLiteral("Veri.mdb")); }

    // Opens the shared connection to the folder's database and prepares it as a start does.
    void openShared();
    // A connection of its own to the folder's database, on whichever engine the run uses.
    std::unique_ptr<Database> openDatabase() const;
    // Writes the configuration file with another database password.
    void writeDatabasePassword(const QString& password);
    // The server's connection words of the folder's database; empty for the file.
    QString server() const;
    static QString testServer();

private:
    void writeConfiguration(const QString& password);

    QTemporaryDir dir_;
    QString previous_;
    QString serverDatabase_;
};

// An empty scratch database of its own on the engine the run names: a new file in the given
// folder, or a new database on the test server, dropped again with the fixture.
class ScratchDatabase {
public:
    explicit ScratchDatabase(const QString& folder);
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    Database& db() { return *db_; }
    bool onServer() const { return !serverDatabase_.isEmpty(); }
    // Closes the connection (before a test removes the folder).
    void close();

private:
    QString serverDatabase_;
    std::unique_ptr<Database> db_;
};

// Fixes the program's clock for as long as it lives.
class ClockFixture {
public:
    explicit ClockFixture(const QDateTime& now) : clock_(now) { installClock(&clock_); }
    ~ClockFixture() { installClock(nullptr); }
    FixedClock& clock() { return clock_; }

private:
    FixedClock clock_;
};
