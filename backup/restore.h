#pragma once

#include <QDate>
#include <QString>
#include <functional>

// Putting a backup in place of the program folder's database.
namespace sakrotu {

// The day's safety copy of the live database, taken by a restore: "14.12.2026_veri.mdb".
QString safetyCopyPath(const QString& folder, const QDate& day);

// Why a file cannot be restored, in Turkish, or empty text when it can: it must be a
// database of the engine that passes the quick check and holds this program's tables and,
// when a password is given, the password's access record.
QString restorableFailure(const QString& path, const QString& databasePassword);

// Puts a file in another's place in one step: the reason of a failure, or empty text.
using FileReplacer = std::function<QString(const QString& source, const QString& target)>;

// Restores the backup file into the folder's live database. The caller holds the folder's
// lock alone. In order: the backup is copied beside the database, flushed and checked; a
// journal left by the live database is resolved; the live database becomes the day's
// safety copy; the checked copy becomes the live database. A failure at any step undoes the
// steps before it, so that the live database is the one it was. Without a live database no
// safety copy is taken. The database password is the configuration's, or empty for none.
// The reason of a failure in Turkish, or empty text.
QString restoreDatabase(const QString& folder, const QString& backupFile, const QDate& day,
                        const QString& databasePassword, const FileReplacer& replace);

} // namespace sakrotu
