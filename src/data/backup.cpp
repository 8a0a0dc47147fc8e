#include "data/backup.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

QString copyDatabaseTo(Database& source, const QString& target) {
    if (QFileInfo::exists(target))
        return QStringLiteral("Dosya zaten var: %1").arg(target);
    sqlite3* copy = nullptr;
    QString failure;
    if (sqlite3_open_v2(QFile::encodeName(target).constData(), &copy,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        failure = QString::fromUtf8(sqlite3_errmsg(copy));
    } else if (sqlite3_backup* backup =
                   sqlite3_backup_init(copy, "main", source.handle(), "main")) {
        sqlite3_backup_step(backup, -1);
        if (sqlite3_backup_finish(backup) != SQLITE_OK)
            failure = QString::fromUtf8(sqlite3_errmsg(copy));
    } else {
        failure = QString::fromUtf8(sqlite3_errmsg(copy));
    }
    sqlite3_close_v2(copy);
    if (failure.isEmpty())
        return {};
    QFile::remove(target);
    return QStringLiteral("Veritabanı kopyalanamadı: %1").arg(failure);
}
