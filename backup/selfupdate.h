#pragma once

#include "platform/verifieddownload.h"

#include <QString>
#include <QVersionNumber>

// The utility keeps itself up to date from the maker's server before its window is shown.
namespace sakrotu {

// This program's version, the one its window's caption shows.
QVersionNumber version();
// Where the server publishes the utility's updates.
QString selfUpdateControlPath();

// Installs a newer published version into the folder without asking; every step and every
// failure goes to the update log only, and a failed update leaves the folder as it was. True
// when a new version was put in place (the caller starts it in place of this one). A program
// file installed from the system's package is left to the package manager: nothing is fetched.
bool updateSilently(const QString& folder, const VerifiedDownload& download,
                    const QString& programFile);

} // namespace sakrotu
