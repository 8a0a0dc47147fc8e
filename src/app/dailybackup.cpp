#include "app/dailybackup.h"

#include "data/backup.h"
#include "data/dates.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dailybackup {

namespace {

QString pathFor(const QString& folder, const QDate& day) {
    return QDir(folder).filePath(dates::toShortText(day) + QStringLiteral(".ydk"));
}

} // namespace

QString make(Database& source, const QString& folder, const QDate& day) {
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("Klasör bulunamadı.");
    const QString target = pathFor(folder, day);
    const QString partial = target + QStringLiteral(".part");
    // A partial copy is what a power cut left of an earlier attempt.
    QFile::remove(partial);
    QString failure = copyDatabaseTo(source, partial);
    if (failure.isEmpty())
        failure = files::flushToDisk(partial);
    if (failure.isEmpty())
        failure = files::replace(partial, target);
    if (!failure.isEmpty())
        QFile::remove(partial);
    return failure;
}

} // namespace dailybackup
