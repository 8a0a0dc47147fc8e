#include "restore.h"

#include "backups.h"
#include "data/accesscheck.h"
#include "data/backup.h"
#include "data/database.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sakrotu {

namespace {

// The tables every database of the program holds from its delivery on.
const char* const programTables[] = {"tbluser",    "tblayar",  "tblfirma",
                                     "tblmusteri", "tblislem", "tblstok"};

QString journalOf(const QString& database) {
    return database + QStringLiteral("-journal");
}

void checkRestorable(Database& db, const QString& databasePassword) {
    const QString fault = quickCheckFailure(db);
    if (!fault.isEmpty())
        throw DatabaseError(QStringLiteral("Dosya denetimden geçmedi: %1").arg(fault));
    for (const char* table : programTables) {
        const RowSet found = db.query(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = :name"),
            {{QStringLiteral("name"), table}});
        if (found.recordCount() == 0)
            throw DatabaseError(QStringLiteral("Dosya bu programın veritabanı değil."));
    }
    if (!databasePassword.isEmpty())
        accesscheck::checkPassword(db, databasePassword);
}

// Opening the live database rolls back the hot journal an interrupted command left; a
// journal that remains (the file could not be opened) is removed, so that it never applies
// to the restored file.
QString resolveJournal(const QString& live) {
    if (!QFileInfo::exists(journalOf(live)))
        return {};
    if (QFileInfo::exists(live)) {
        try {
            Database::open(live);
        } catch (const DatabaseError&) {
            // A damaged live database is what a restore is for; its journal goes below.
        }
    }
    if (QFileInfo::exists(journalOf(live)) && !QFile::remove(journalOf(live)))
        return QStringLiteral("Veritabanının günlük dosyası kaldırılamadı: %1")
            .arg(journalOf(live));
    return {};
}

// Copies the backup beside the live database and checks the copy: what is checked is
// exactly what will be put in place.
QString stageCopy(const QString& backupFile, const QString& staged,
                  const QString& databasePassword) {
    QFile::remove(staged);
    if (!QFileInfo(backupFile).isFile())
        return QStringLiteral("Yedek dosyası bulunamadı: %1").arg(backupFile);
    if (!QFile::copy(backupFile, staged))
        return QStringLiteral("Yedek dosyası kopyalanamadı: %1").arg(backupFile);
    QFile::setPermissions(staged, QFile::ReadOwner | QFile::WriteOwner);
    QString failure = restorableFailure(staged, databasePassword);
    if (failure.isEmpty())
        failure = files::flushToDisk(staged);
    return failure;
}

} // namespace

QString safetyCopyPath(const QString& folder, const QDate& day) {
    return QDir(folder).filePath(dayName(day) + QStringLiteral("_veri.mdb"));
}

QString restorableFailure(const QString& path, const QString& databasePassword) {
    try {
        Database::open(
            path, [&databasePassword](Database& db) { checkRestorable(db, databasePassword); });
        return {};
    } catch (const DatabaseError& error) {
        return error.text();
    }
}

QString restoreDatabase(const QString& folder, const QString& backupFile, const QDate& day,
                        const QString& databasePassword, const FileReplacer& replace) {
    const QString live = liveDatabasePath(folder);
    const QString staged = live + QStringLiteral(".geriyukle");
    const QString safety = safetyCopyPath(folder, day);
    const QString earlierSafety = safety + QStringLiteral(".onceki");

    QString failure = stageCopy(backupFile, staged, databasePassword);
    if (failure.isEmpty())
        failure = resolveJournal(live);
    if (!failure.isEmpty()) {
        QFile::remove(staged);
        return failure;
    }

    const bool hasLive = QFileInfo::exists(live);
    const bool hasEarlierSafety = hasLive && QFileInfo::exists(safety);
    // The morning's safety copy stays until the new one has taken its place for good.
    if (hasEarlierSafety) {
        QFile::remove(earlierSafety);
        failure = replace(safety, earlierSafety);
    }
    if (failure.isEmpty() && hasLive) {
        failure = replace(live, safety);
        if (!failure.isEmpty() && hasEarlierSafety)
            replace(earlierSafety, safety);
    }
    if (!failure.isEmpty()) {
        QFile::remove(staged);
        return failure;
    }

    failure = replace(staged, live);
    if (!failure.isEmpty()) {
        QString undone;
        if (hasLive)
            undone = replace(safety, live);
        if (undone.isEmpty() && hasEarlierSafety)
            replace(earlierSafety, safety);
        QFile::remove(staged);
        return undone.isEmpty()
                   ? failure
                   : QStringLiteral("%1\rVeritabanı şu dosyada: %2").arg(failure, safety);
    }
    QFile::remove(earlierSafety);
    return {};
}

} // namespace sakrotu
