#include "app/dailybackup.h"

#include "data/backup.h"
#include "data/dates.h"
#include "data/restorestate.h"
#include "platform/files.h"

#include <QDir>
#include <QFileInfo>

namespace dailybackup {

namespace {

QString pathFor(const QString& folder, const QDate& day) {
    return QDir(folder).filePath(dates::toShortText(day) + QStringLiteral(".ydk"));
}

// A name beside the day's copy that says it holds the state from before the restore; a
// second restore of the day gets the next number.
QString keptAsidePath(const QString& folder, const QDate& day) {
    const QString base = dates::toShortText(day) + QStringLiteral("_geri_yukleme_oncesi");
    QString path = QDir(folder).filePath(base + QStringLiteral(".ydk"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(QStringLiteral("%1_%2.ydk").arg(base).arg(n));
    return path;
}

} // namespace

QString make(Database& source, const QString& folder, const QDate& day,
             const CopyProgress& progress) {
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("Klasör bulunamadı.");
    const QString programFolder = QFileInfo(source.path()).absolutePath();
    const bool restored = restorestate::isMarkedRestored(programFolder);
    const QString target = pathFor(folder, day);
    // After a restore the live database is older than a copy the day already holds: that
    // copy stays, under a name that says so.
    if (restored && QFileInfo::exists(target)) {
        const QString kept = files::replace(target, keptAsidePath(folder, day));
        if (!kept.isEmpty())
            return kept;
    }
    const QString failure = writeCheckedCopy(source, target, progress);
    if (failure.isEmpty() && restored)
        restorestate::clearRestoredMark(programFolder);
    return failure;
}

} // namespace dailybackup
