#pragma once

#include "platform/folderlock.h"

#include <QString>
#include <memory>

// The start-up work done before any screen touches the database.
namespace startup {

inline constexpr const char* databaseFileName = "Veri.mdb";

// Ends what a restore of the backup utility left half done in the program folder (it was
// stopped, or the power failed) and tells the user what happened and what is left to do.
void settleInterruptedRestore(const QString& folder);

// Opens the shared connection to Veri.mdb of the working directory with the password of
// the configuration file beside it; a missing configuration file is first written anew as
// delivered, but only beside a database. The cause of a failure in Turkish, or empty text
// when the connection is open.
// With the [Veritabani] Sunucu setting the connection goes to that database server instead,
// and the folder need not hold the file.
QString openSharedConnection();
// Which database the shared connection opened, for the start-up window: the file's name or
// the server and database; empty when none is open.
QString openedDatabaseText();

struct UpgradeResult {
    bool completed = false;
    // Why the file could not be written (read-only, full disk); empty otherwise.
    QString writeFailure;
};

// Brings the schema up to the current version and creates the missing run tables and
// indexes. A failure goes to the default error report and the start goes on, except a file
// that cannot be written: that cause is answered instead, as the program cannot run on it.
UpgradeResult upgradeSchema();

// True when the folder holds the database or the lock file of a program folder, or a
// configuration that names a database server. A start in
// any other folder takes no lock, so that it leaves no file behind there.
bool isProgramFolder(const QString& folder);

// Takes the program folder's lock, shared, for the whole run: the backup utility restores
// nothing while the program works on the database. While a restore holds the folder the user
// is told so and no lock is answered: the program must not start. A lock file that cannot be
// opened does not stop the start.
std::unique_ptr<FolderLock> lockProgramFolder(const QString& folder);

} // namespace startup
