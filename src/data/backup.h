#pragma once

#include "data/database.h"

#include <functional>

// How far a copy has come: pages copied of all pages. Called only while a large copy is under
// way, never for a copy done in one step.
using CopyProgress = std::function<void(int done, int total)>;

// Copies the open database into a new file with the engine's backup API, so that the copy
// is whole even while another connection writes to the file. The target must not exist yet;
// it is readable by the user alone from its first page on. A failed copy leaves nothing
// behind. The reason of a failure, or empty text.
QString copyDatabaseTo(Database& source, const QString& target, const CopyProgress& progress = {});

// The engine's full integrity check of a database (every page, and every index against its
// table): empty text when it passes, else the first fault. A file that passes is fit to
// become the live database; the quicker check would let an index that disagrees with its
// table through.
QString integrityCheckFailure(Database& db);

// Writes a copy of the open database to target, replacing an earlier file there only once
// the new copy is complete, has passed the integrity check and is on the disk: it is made under
// a temporary name beside the target and takes the target's place in one step. On any
// failure the earlier file stays as it was and nothing else is left behind. The reason of a
// failure in Turkish, or empty text.
QString writeCheckedCopy(Database& source, const QString& target,
                         const CopyProgress& progress = {});
