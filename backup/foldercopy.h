#pragma once

#include <QString>
#include <functional>

// The copy of the whole program folder into another folder.
namespace sakrotu {

// Where the copy of the folder lands: a folder of the same name inside the target.
QString folderCopyPath(const QString& folder, const QString& target);
// True when the copy cannot go into the target: the target is the folder itself or lies
// inside it (the copy would copy itself), or the copy would land on the folder itself.
bool isUnfitTarget(const QString& target, const QString& folder);

// Told the files done of all files; answers false to cancel the copy.
using CopyProgress = std::function<bool(int done, int total)>;

// Copies the folder into folderCopyPath(): the live database through the engine's backup
// API, every other file as it is (not the folder's lock file nor a database journal). The
// copy is built in a temporary folder inside the target and moved in place only when whole;
// a folder of that name that is already there gets the copied files in place of its own of
// the same names. A cancel or a failure leaves the target as it was. The reason of a failure
// in Turkish ("İşlem iptal edildi." for a cancel), or empty text.
QString copyProgramFolder(const QString& folder, const QString& target,
                          const CopyProgress& progress);

} // namespace sakrotu
