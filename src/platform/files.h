#pragma once

#include <QFileDevice>
#include <QString>

// File operations whose guarantees the standard library and Qt do not give: data that has
// reached the disk, and a replacement that is never half done.
namespace files {

// The one rule for every file that holds the shop's data or its password (the database, its
// backups and copies, the configuration file): the user alone may read and write it.
inline constexpr QFileDevice::Permissions ownerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Gives an existing file that rule. The reason of a failure, or empty text.
QString makeOwnerOnly(const QString& path);
// Creates a new empty file under that rule, so that its contents are never readable by
// others, not even while it is written; an existing path is a failure. The reason of a
// failure, or empty text.
QString createOwnerOnly(const QString& path);
// Writes a new file under that rule with the contents given and forces it onto the disk,
// replacing an earlier file only once the new one is whole. The reason of a failure, or
// empty text.
QString writeOwnerOnly(const QString& path, const QByteArray& contents);

// Forces the file's contents onto the disk. The reason of a failure, or empty text.
QString flushToDisk(const QString& path);

// Puts source in the place of target in one step, replacing an existing target: a reader
// finds the old file or the new one, never neither. The reason of a failure, or empty text.
QString replace(const QString& source, const QString& target);

} // namespace files
