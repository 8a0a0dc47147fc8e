#pragma once

#include "data/clock.h"

#include <QString>
#include <QTemporaryDir>

// A temporary program folder holding a fresh copy of the delivered empty database and the
// configuration file, made the working directory for as long as it lives.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();

    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    QString databasePath() const { return file(QStringLiteral("Veri.mdb")); }

    // Opens the shared connection to the folder's database and prepares it as a start does.
    void openShared();
    // Writes the configuration file with another database password.
    void writeDatabasePassword(const QString& password);

private:
    QTemporaryDir dir_;
    QString previous_;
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
