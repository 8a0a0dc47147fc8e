#pragma once

#include <QString>

// A lock on the program folder, taken on the file "Tellavo.lock" in it. Tellavo holds it
// shared for as long as it runs; the backup utility holds it alone while it puts a backup in
// place of the database, so that no running Tellavo loses its work to a restore and no
// Tellavo starts on a database that is being replaced. The operating system drops the lock
// when its holder ends, however it ends. Taking it never waits.
class FolderLock {
public:
    enum class Kind { Shared, Exclusive };
    enum class Outcome {
        Held,       // this object holds the lock until it is destroyed
        Busy,       // another holder's lock is in the way
        Unavailable // the lock file cannot be opened (see failure())
    };

    static QString fileName() { return QStringLiteral("Tellavo.lock"); }

    FolderLock(const QString& folder, Kind kind);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Outcome outcome() const { return outcome_; }
    // Why the lock file could not be opened; empty otherwise.
    QString failure() const { return failure_; }

private:
    Outcome outcome_ = Outcome::Unavailable;
    QString failure_;
    qintptr handle_ = -1;
};
