#pragma once

// The start-up work done before any screen touches the database.
namespace startup {

inline constexpr const char* databaseFileName = "Veri.mdb";

// Opens the shared connection to Veri.mdb of the working directory with the password of
// the configuration file beside it. False when the file, the configuration or the password
// fails.
bool openSharedConnection();

// Brings the schema up to the current version and creates the missing run tables and
// indexes. A failure goes
// to the default error report; false when that work did not complete.
bool upgradeSchema();

} // namespace startup
