#pragma once

#include <QDate>
#include <QString>
#include <functional>

// Putting a backup in place of the program folder's database.
namespace sakrotu {

// The day's safety copy of the live database, taken by a restore: "14.12.2026_veri.mdb".
QString safetyCopyPath(const QString& folder, const QDate& day);

// Why a file cannot be restored, in Turkish words the shop keeper can act on, or empty text
// when it can: it must be a database of the engine that passes the full integrity check and
// holds this program's tables and, when a password is given, the password's access record.
QString restorableFailure(const QString& path, const QString& databasePassword);

// Puts a file in another's place in one step: the reason of a failure, or empty text.
using FileReplacer = std::function<QString(const QString& source, const QString& target)>;

struct RestoreOutcome {
    // The reason of a failure in Turkish; empty when the backup is the live database now.
    QString failure;
    // What else the user must know of a restore that came through, or empty text.
    QString note;
};

// Restores the backup file into the folder's live database. The caller holds the folder's
// lock alone. In order: the backup is copied beside the database, flushed and checked; a
// journal left by the live database is resolved; the live database is copied, whole and on
// the disk, beside the day's safety copy; the checked copy takes the live database's name in
// one rename; the new safety copy then takes its name. So the folder never lacks its live
// database, and a failure before that rename leaves the live database and the safety copy as
// they were. Without a live database no safety copy is taken. The database password is the
// configuration's, or empty for none.
RestoreOutcome restoreDatabase(const QString& folder, const QString& backupFile, const QDate& day,
                               const QString& databasePassword, const FileReplacer& replace);

} // namespace sakrotu
