#pragma once

#include <QString>

// The start-up work done before any screen touches the database.
namespace startup {

inline constexpr const char* databaseFileName = "Veri.mdb";

// Opens the shared connection to Veri.mdb of the working directory with the password of
// the configuration file beside it; a missing configuration file is first written anew as
// delivered. The cause of a failure in Turkish, or empty text when the connection is open.
QString openSharedConnection();

struct UpgradeResult {
    bool completed = false;
    // Why the file could not be written (read-only, full disk); empty otherwise.
    QString writeFailure;
};

// Brings the schema up to the current version and creates the missing run tables and
// indexes. A failure goes to the default error report and the start goes on, except a file
// that cannot be written: that cause is answered instead, as the program cannot run on it.
UpgradeResult upgradeSchema();

} // namespace startup
