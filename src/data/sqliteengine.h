#pragma once

#include "data/engine.h"

struct sqlite3;

namespace engine {

// Opens a database file for reading and writing, or creates a new one.
std::unique_ptr<Engine> openFile(const QString& path, bool create);

} // namespace engine

// The file engine's connection, for the parts of data/ that use its own calls (the backup
// copy, the read-only probe); null when the database is on a server.
sqlite3* sqliteHandle(const Database& db);
