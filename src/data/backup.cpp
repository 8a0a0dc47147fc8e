#include "data/backup.h"

#include <QFile>
#include <sqlite3.h>

bool copyDatabaseTo(Database& source, const QString& target) {
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    sqlite3* copy = nullptr;
    bool copied = false;
    if (sqlite3_open_v2(QFile::encodeName(partial).constData(), &copy,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
        if (sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source.handle(), "main")) {
            sqlite3_backup_step(backup, -1);
            copied = sqlite3_backup_finish(backup) == SQLITE_OK;
        }
    }
    sqlite3_close_v2(copy);
    if (!copied) {
        QFile::remove(partial);
        return false;
    }
    QFile::remove(target);
    return QFile::rename(partial, target);
}
