#pragma once

#include <QDate>
#include <QString>

// The backup utility's copies of the program folder's database.
namespace sakrotu {

// The live database of a program folder.
QString liveDatabasePath(const QString& folder);
// A day in the fixed form day.month.year ("14.12.2026") that names the day's files; never
// the system's short date, whose separator may be a "/".
QString dayName(const QDate& day);
// The name chosen in the save dialog, with ".mdb" appended unless it ends so in any case.
QString withDatabaseExtension(const QString& fileName);
// Today's backup in the folder's subfolder "Yedek".
QString datedBackupPath(const QString& folder, const QDate& day);
// True when the path names the folder's live database itself, under any spelling.
bool isLiveDatabase(const QString& folder, const QString& path);

// Copies the folder's live database to target through the engine's backup API; an earlier
// file there is replaced only by a whole copy that passed the quick check. The live database
// itself is never a target. The reason of a failure in Turkish, or empty text.
QString backUpDatabase(const QString& folder, const QString& target);
// The same into the dated backup of the day, creating "Yedek" when it is missing.
QString backUpDated(const QString& folder, const QDate& day);

} // namespace sakrotu
