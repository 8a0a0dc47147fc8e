/*
 * Takes a shared or exclusive lock on a file in the folder and keeps it through an open handle.
 * The constructor tries once and leaves its result in outcome(), which the caller must check, as
 * nothing is thrown. The destructor closes the handle, which releases the lock; the lock file
 * itself stays in the folder.
 */
#include "platform/folderlock.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN

FolderLock::FolderLock(const QString& folder, Kind kind) {
    const QString path = QDir::toNativeSeparators(QDir(folder).filePath(fileName()));
    // The wide sharing flags let other processes open the file too, so a conflict shows up at the
    // lock below and not as a failed open.
    const HANDLE file =
        CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        failure_ = QStringLiteral("Kilit dosyası açılamadı: %1").arg(path);
        return;
    }
    // The zeroed offset and the length of 1 lock just the first byte. Windows allows this beyond
    // the end of a file, so an empty file will do.
    OVERLAPPED whole = {};
    const DWORD flags =
        LOCKFILE_FAIL_IMMEDIATELY | (kind == Kind::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (!LockFileEx(file, flags, 0, 1, 0, &whole)) {
        // Fetched before CloseHandle() can replace it.
        const DWORD error = GetLastError();
        CloseHandle(file);
        if (error == ERROR_LOCK_VIOLATION) {
            outcome_ = Outcome::Busy;
        } else {
            failure_ = QStringLiteral("Kilit alınamadı: %1").arg(path);
        }
        return;
    }
    handle_ = reinterpret_cast<qintptr>(file);
    outcome_ = Outcome::Held;
}

FolderLock::~FolderLock() {
    if (handle_ != -1)
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

#else

FolderLock::FolderLock(const QString& folder, Kind kind) {
    const QString path = QDir(folder).filePath(fileName());
    // Close-on-exec: a program started from this one must not inherit, and so keep, the lock.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        failure_ = QStringLiteral("Kilit dosyası açılamadı: %1 (%2)")
                       .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // LOCK_NB makes a conflict return at once. Shared locks coexist, while an exclusive one
    // conflicts with any other, even one held by a second FolderLock in this process, since each
    // opens the file itself.
    if (::flock(fd, (kind == Kind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        // Only this error means that another holder is in the way. For others, outcome_ keeps its
        // initial Unavailable and failure_ gets the reason.
        if (error == EWOULDBLOCK) {
            outcome_ = Outcome::Busy;
        } else {
            failure_ = QStringLiteral("Kilit alınamadı: %1 (%2)")
                           .arg(path, QString::fromLocal8Bit(std::strerror(error)));
        }
        return;
    }
    handle_ = fd;
    outcome_ = Outcome::Held;
}

FolderLock::~FolderLock() {
    // -1 marks that no lock was obtained; the constructor has then already closed what it opened.
    if (handle_ != -1)
        ::close(static_cast<int>(handle_));
}

#endif
