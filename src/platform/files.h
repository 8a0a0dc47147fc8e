#pragma once

#include <QString>

// File operations whose guarantees the standard library and Qt do not give: data that has
// reached the disk, and a replacement that is never half done.
namespace files {

// Forces the file's contents onto the disk. The reason of a failure, or empty text.
QString flushToDisk(const QString& path);

// Puts source in the place of target in one step, replacing an existing target: a reader
// finds the old file or the new one, never neither. The reason of a failure, or empty text.
QString replace(const QString& source, const QString& target);

} // namespace files
