#pragma once

#include "data/database.h"

// Copies the open database into another file with the engine's backup API, so that the
// copy is whole even while the program has the file open. An existing file of that name
// is replaced only once the new copy is complete. Answers false when the copy failed.
bool copyDatabaseTo(Database& source, const QString& target);
