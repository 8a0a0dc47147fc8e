#pragma once

#include "data/database.h"

// Copies the open database into a new file with the engine's backup API, so that the copy
// is whole even while the program has the file open. The target must not exist yet; a
// failed copy leaves nothing behind. The reason of a failure, or empty text.
QString copyDatabaseTo(Database& source, const QString& target);
