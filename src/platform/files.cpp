#include "platform/files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace files {

QString makeOwnerOnly(const QString& path) {
    if (!QFile::setPermissions(path, ownerOnly))
        return QStringLiteral("Dosyanın izinleri değiştirilemedi: %1").arg(path);
    return {};
}

QString createOwnerOnly(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly))
        return QStringLiteral("Dosya oluşturulamadı: %1 (%2)").arg(path, file.errorString());
    return {};
}

QString writeOwnerOnly(const QString& path, const QByteArray& contents) {
    QSaveFile file(path);
    // A new file is written under the rule from its first byte; an earlier file's own
    // permissions, which the save would keep, give way to the rule too.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(ownerOnly) ||
        file.write(contents) != contents.size() || !file.commit())
        return QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(path, file.errorString());
    return {};
}

#ifdef Q_OS_WIN

QString flushToDisk(const QString& path) {
    // FlushFileBuffers needs a handle with write access, although nothing is written here.
    // OPEN_EXISTING makes a missing file fail instead of creating an empty one.
    const HANDLE file =
        CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_WRITE, FILE_SHARE_READ,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return QStringLiteral("Dosya açılamadı: %1").arg(path);
    const bool flushed = FlushFileBuffers(file);
    CloseHandle(file);
    return flushed ? QString() : QStringLiteral("Dosya diske yazılamadı: %1").arg(path);
}

QString replace(const QString& source, const QString& target) {
    // Write-through makes the call return only once the move is on the disk. Copying is not
    // allowed, so source and target must be on the same volume.
    if (!MoveFileExW(reinterpret_cast<const wchar_t*>(source.utf16()),
                     reinterpret_cast<const wchar_t*>(target.utf16()),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return QStringLiteral("Dosya yerine konamadı: %1").arg(target);
    return {};
}

#else

namespace {

// Reads errno, so it must be called before another system call can change it.
QString systemError(const QString& what, const QString& path) {
    return QStringLiteral("%1: %2 (%3)")
        .arg(what, path, QString::fromLocal8Bit(std::strerror(errno)));
}

// Syncs an open descriptor; false leaves errno set.
bool syncPath(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    // close() may overwrite errno, and the caller reports the reason of the fsync.
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

} // namespace

QString flushToDisk(const QString& path) {
    if (!syncPath(path, O_RDONLY))
        return systemError(QStringLiteral("Dosya diske yazılamadı"), path);
    return {};
}

// Both paths must be on one file system, or rename() fails. If only the folder sync fails, a
// reason is returned although the target already has its new contents.
QString replace(const QString& source, const QString& target) {
    if (::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0)
        return systemError(QStringLiteral("Dosya yerine konamadı"), target);
    // The new name itself lives in the folder: it lasts a power cut once the folder is synced.
    if (!syncPath(QFileInfo(target).absolutePath(), O_RDONLY | O_DIRECTORY))
        return systemError(QStringLiteral("Klasör diske yazılamadı"),
                           QFileInfo(target).absolutePath());
    return {};
}

#endif

} // namespace files
