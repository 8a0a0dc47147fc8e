/*
 * Copies a whole program folder into another folder in two stages. The source is listed once, and
 * that list drives both the build of the copy in a temporary folder inside the target and a merge
 * into a folder that already exists; without such a folder the built copy is simply renamed.
 * Failures travel as text, an empty string meaning success, and the first one ends the work.
 */
#include "foldercopy.h"

#include "backups.h"
#include "data/backup.h"
#include "data/database.h"
#include "platform/files.h"
#include "platform/folderlock.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace sakrotu {

namespace {

struct Entries {
    QStringList folders; // relative paths, parents first
    QStringList files;
};

// A database journal belongs to the live file; the copy of the database is whole without it.
bool isLeftOut(const QString& relative) {
    // The lock file is matched by its whole relative path, so just the one at the top of the
    // folder is skipped; the "-journal" ending counts at any depth.
    return relative == FolderLock::fileName() || relative.endsWith(QStringLiteral("-journal"));
}

Entries entriesOf(const QString& folder) {
    Entries entries;
    const QDir base(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        const QString relative = base.relativeFilePath(info.filePath());
        // A link to a folder fits neither branch, as isFile() is false for it, so it is left out.
        if (info.isDir() && !info.isSymLink())
            entries.folders << relative;
        else if (info.isFile() && !isLeftOut(relative))
            entries.files << relative;
    }
    // A parent's path is the beginning of its children's paths, so sorting puts "a" before "a/b".
    entries.folders.sort();
    return entries;
}

QString copyDatabase(const QString& live, const QString& target) {
    try {
        const std::unique_ptr<Database> source = Database::open(live);
        return writeCheckedCopy(*source, target);
    } catch (const DatabaseError& error) {
        return QStringLiteral("Veritabanı açılamadı: %1").arg(error.text());
    }
}

QString copyFile(const QString& source, const QString& target) {
    // QFile::copy() does not overwrite, so this relies on the building folder having been cleared
    // first.
    if (!QFile::copy(source, target))
        return QStringLiteral("Dosya kopyalanamadı: %1").arg(source);
    return files::flushToDisk(target);
}

QString buildCopy(const QString& folder, const QString& building, const Entries& entries,
                  const CopyProgress& progress) {
    const QDir from(folder);
    const QDir into(building);
    for (const QString& relative : entries.folders)
        if (!into.mkpath(relative))
            return QStringLiteral("Klasör oluşturulamadı: %1").arg(into.filePath(relative));
    const int total = int(entries.files.size());
    for (int i = 0; i < total; ++i) {
        // Asked before each file with the number already done: three files give (0,3), (1,3),
        // (2,3) and, after the loop, (3,3).
        if (progress && !progress(i, total))
            return QStringLiteral("İşlem iptal edildi.");
        const QString& relative = entries.files.at(i);
        // Only the database at the top goes through the engine; "x/Veri.mdb" is another relative
        // path and is copied as a plain file.
        const QString failure = relative == QStringLiteral("Veri.mdb")
                                    ? copyDatabase(from.filePath(relative), into.filePath(relative))
                                    : copyFile(from.filePath(relative), into.filePath(relative));
        if (!failure.isEmpty())
            return failure;
    }
    // The last chance to cancel: putting the copy in place asks no more.
    if (progress && !progress(total, total))
        return QStringLiteral("İşlem iptal edildi.");
    return {};
}

// Moves the built copy's files over a folder of the same name that is already there.
QString mergeInto(const QString& building, const QString& destination, const Entries& entries) {
    const QDir from(building);
    const QDir into(destination);
    for (const QString& relative : entries.folders)
        if (!into.mkpath(relative))
            return QStringLiteral("Klasör oluşturulamadı: %1").arg(into.filePath(relative));
    // The loop walks the copied entries alone, so files that exist only in the destination stay.
    for (const QString& relative : entries.files) {
        const QString failure = files::replace(from.filePath(relative), into.filePath(relative));
        if (!failure.isEmpty())
            return failure;
    }
    return {};
}

} // namespace

// "/a/prog" copied into "/b" gives "/b/prog". The folder must come without a trailing slash, for
// which fileName() is empty.
QString folderCopyPath(const QString& folder, const QString& target) {
    return QDir(target).filePath(QFileInfo(folder).fileName());
}

bool isUnfitTarget(const QString& target, const QString& folder) {
    // Catches the folder's own parent as target, where the copy would get the folder's own path.
    if (QFileInfo(folderCopyPath(folder, target)) == QFileInfo(folder))
        return true;
    const QString inner = QFileInfo(target).canonicalFilePath();
    const QString outer = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath() is empty for a path that does not exist, and two empty paths would
    // compare as equal.
    if (inner.isEmpty() || outer.isEmpty())
        return false;
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    // The added slash keeps neighbours apart: beside "/a/prog", "/a/prog/x" lies inside and
    // "/a/prog2" does not.
    return inner.compare(outer, cs) == 0 || inner.startsWith(outer + QLatin1Char('/'), cs);
}

QString copyProgramFolder(const QString& folder, const QString& target,
                          const CopyProgress& progress) {
    if (!QFileInfo(target).isDir())
        return QStringLiteral("Hedef klasör bulunamadı: %1").arg(target);
    if (isUnfitTarget(target, folder))
        return QStringLiteral("Programın klasörü kendi içine ya da kendi üzerine kopyalanamaz.");
    const QString destination = folderCopyPath(folder, target);
    // Lying beside the destination, the finished copy needs only a rename within one folder.
    const QString building = QDir(target).filePath(
        QStringLiteral(".") + QFileInfo(folder).fileName() + QStringLiteral(".kopyalaniyor"));
    // What an interrupted earlier copy left is this program's own and is rebuilt.
    QDir(building).removeRecursively();
    if (!QDir().mkpath(building))
        return QStringLiteral("Klasör oluşturulamadı: %1").arg(building);

    const Entries entries = entriesOf(folder);
    QString failure = buildCopy(folder, building, entries, progress);
    if (failure.isEmpty()) {
        if (QFileInfo::exists(destination))
            failure = mergeInto(building, destination, entries);
        else if (!QDir().rename(building, destination))
            failure = QStringLiteral("Kopya yerine konamadı: %1").arg(destination);
    }
    // After a rename nothing is left here; after a merge the emptied folders are, and after a
    // failure the partial copy.
    QDir(building).removeRecursively();
    return failure;
}

} // namespace sakrotu
