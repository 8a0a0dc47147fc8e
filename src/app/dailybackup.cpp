/*
 * Names the day's backup file and hands the copying to writeCheckedCopy, after refusing a folder
 * that does not exist; the same day and folder give the same path.
 */
#include "app/dailybackup.h"

#include "data/backup.h"
#include "data/dates.h"

#include <QDir>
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
    return writeCheckedCopy(source, pathFor(folder, day));
}

} // namespace dailybackup
