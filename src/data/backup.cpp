#include "data/backup.h"

#include "data/sqliteengine.h"
#include "platform/files.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sqlite3.h>

namespace {

// How long a copy waits, in all, for writers of the source to let it read.
constexpr int busyRetries = 400;
constexpr int busyPauseMs = 25;

// Bytes copied in one step when the progress is shown: a fraction of a second on a slow disk.
constexpr int bytesPerStep = 16 * 1024 * 1024;

// Runs the backup to its end. A step that finds the source busy is retried: the engine's
// finish call reports a busy step as success, which would leave a partial copy.
int runBackup(sqlite3_backup* backup, int pageSize, const CopyProgress& progress) {
    int rc = SQLITE_OK;
    const int step = progress ? std::max(1, bytesPerStep / std::max(pageSize, 512)) : -1;
    bool reported = false;
    for (int retries = 0; retries <= busyRetries;) {
        rc = sqlite3_backup_step(backup, step);
        if (rc == SQLITE_DONE) {
            if (reported)
                progress(sqlite3_backup_pagecount(backup), sqlite3_backup_pagecount(backup));
            return rc;
        }
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED && rc != SQLITE_OK)
            return rc;
        if (rc != SQLITE_OK) {
            ++retries;
            sqlite3_sleep(busyPauseMs);
        } else if (progress) {
            const int total = sqlite3_backup_pagecount(backup);
            progress(total - sqlite3_backup_remaining(backup), total);
            reported = true;
        }
    }
    return rc;
}

} // namespace

QString copyDatabaseTo(Database& source, const QString& target, const CopyProgress& progress) {
    if (QFileInfo::exists(target))
        return QStringLiteral("Dosya zaten var: %1").arg(target);
    sqlite3* const sourceHandle = sqliteHandle(source);
    if (!sourceHandle)
        return QStringLiteral("Veritabanı kopyalanamadı: sunucudaki veritabanı bir dosya olarak "
                              "kopyalanamaz (%1).")
            .arg(source.path());
    QString failure = files::createOwnerOnly(target);
    if (!failure.isEmpty())
        return QStringLiteral("Veritabanı kopyalanamadı: %1").arg(failure);
    sqlite3* copy = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(target).constData(), &copy,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        failure = QString::fromUtf8(sqlite3_errmsg(copy));
    } else if (sqlite3_backup* backup = sqlite3_backup_init(copy, "main", sourceHandle, "main")) {
        const int pageSize = static_cast<int>(source.query(QStringLiteral("PRAGMA page_size"))
                                                  .row(0)
                                                  .integer(QStringLiteral("page_size")));
        const int rc = runBackup(backup, pageSize, progress);
        const int finished = sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE)
            failure = QString::fromUtf8(sqlite3_errstr(rc));
        else if (finished != SQLITE_OK)
            failure = QString::fromUtf8(sqlite3_errmsg(copy));
    } else {
        failure = QString::fromUtf8(sqlite3_errmsg(copy));
    }
    sqlite3_close_v2(copy);
    if (failure.isEmpty())
        return {};
    // A copy that failed halfway leaves its own journal beside it as well.
    QFile::remove(target);
    QFile::remove(target + QStringLiteral("-journal"));
    return QStringLiteral("Veritabanı kopyalanamadı: %1").arg(failure);
}

QString integrityCheckFailure(Database& db) {
    try {
        const RowSet result = db.query(QStringLiteral("PRAGMA integrity_check(1)"));
        if (result.recordCount() == 0)
            return QStringLiteral("Veritabanı denetlenemedi.");
        const QString first = result.row(0).text(QStringLiteral("integrity_check"));
        return first == QStringLiteral("ok") ? QString() : first;
    } catch (const DatabaseError& error) {
        return error.text();
    }
}

namespace {

QString checkCopy(const QString& path) {
    try {
        const std::unique_ptr<Database> copy = Database::open(path);
        // The copy is checked as a restore will check it: a copy that counts is one that
        // can be put back.
        const QString fault = integrityCheckFailure(*copy);
        return fault.isEmpty() ? QString()
                               : QStringLiteral("Kopya denetimden geçmedi: %1").arg(fault);
    } catch (const DatabaseError& error) {
        return QStringLiteral("Kopya açılamadı: %1").arg(error.text());
    }
}

} // namespace

QString writeCheckedCopy(Database& source, const QString& target, const CopyProgress& progress) {
    const QString partial = target + QStringLiteral(".part");
    // A partial copy is what a power cut left of an earlier attempt; its journal would be
    // played back into the new copy.
    QFile::remove(partial);
    QFile::remove(partial + QStringLiteral("-journal"));
    QString failure = copyDatabaseTo(source, partial, progress);
    if (failure.isEmpty())
        failure = checkCopy(partial);
    if (failure.isEmpty())
        failure = files::flushToDisk(partial);
    if (failure.isEmpty())
        failure = files::replace(partial, target);
    if (!failure.isEmpty())
        QFile::remove(partial);
    return failure;
}
