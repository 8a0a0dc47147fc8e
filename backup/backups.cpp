/*
 * Names the files of a program folder's backups and writes them. Both backup functions share one
 * path: the target is compared with the live database, the live database is opened through the
 * engine, and writeCheckedCopy() writes the copy. Failures come back as text, an empty string
 * meaning success, so that callers need not catch a DatabaseError.
 */
#include "backups.h"

#include "data/backup.h"
#include "data/database.h"

#include <QDir>
#include <QFileInfo>

namespace sakrotu {

QString liveDatabasePath(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("Veri.mdb"));
}

QString dayName(const QDate& day) {
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

// "a" becomes "a.mdb", while "a.MDB" comes back unchanged.
QString withDatabaseExtension(const QString& fileName) {
    if (fileName.endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive))
        return fileName;
    return fileName + QStringLiteral(".mdb");
}

QString datedBackupPath(const QString& folder, const QDate& day) {
    return QDir(folder).filePath(QStringLiteral("Yedek/") + dayName(day) + QStringLiteral(".mdb"));
}

bool isLiveDatabase(const QString& folder, const QString& path) {
    const QFileInfo live(liveDatabasePath(folder));
    const QFileInfo target(path);
    // Equal file infos name one file through its canonical path, by the file system's rule
    // on letter case.
    return live.exists() && target.exists() && live == target;
}

QString backUpDatabase(const QString& folder, const QString& target) {
    if (isLiveDatabase(folder, target))
        return QStringLiteral("Yedek, kullanılan veritabanının kendisi olamaz.");
    try {
        const std::unique_ptr<Database> live = Database::open(liveDatabasePath(folder));
        return writeCheckedCopy(*live, target);
    } catch (const DatabaseError& error) {
        return QStringLiteral("Veritabanı açılamadı: %1").arg(error.text());
    }
}

QString backUpDated(const QString& folder, const QDate& day) {
    // mkpath() also succeeds when the folder exists, so a second backup on one day goes on to the
    // same file name.
    if (!QDir(folder).mkpath(QStringLiteral("Yedek")))
        return QStringLiteral("Yedek klasörü oluşturulamadı.");
    return backUpDatabase(folder, datedBackupPath(folder, day));
}

} // namespace sakrotu
