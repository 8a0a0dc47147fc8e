#pragma once

#include "data/backup.h"
#include "data/database.h"

#include <QDate>

// The automatic copy of the database that the main window takes as it closes.
namespace dailybackup {

// Writes the day's copy into the folder, named by the date in short form + ".ydk". The new
// copy is complete and on the disk before it takes the place of an earlier copy of the same
// day, in one step: the earlier copy is never deleted first. After a restore in the source's
// folder the earlier copy of the day is not replaced but kept beside the new one, as
// "dd.MM.yyyy_geri_yukleme_oncesi.ydk". A large copy reports its progress. The reason of a
// failure in Turkish, or empty text.
QString make(Database& source, const QString& folder, const QDate& day,
             const CopyProgress& progress = {});

} // namespace dailybackup
