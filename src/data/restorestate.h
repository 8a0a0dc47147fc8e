#pragma once

#include <QString>

// What a restore of a backup leaves in the program folder, shared by the backup utility that
// restores and the program that starts after it.
//
// A restore works beside the live database and changes it in one step: the backup is copied
// to the staged file and checked; the live database is copied to the pending safety copy;
// the staged file takes the live database's name in one rename; the pending safety copy then
// takes the safety copy's name. So the folder always holds a whole live database, and what an
// interrupted restore left says how far it came: a staged file means the backup never took
// the live database's place; a pending safety copy alone means it did.
namespace restorestate {

// The checked copy of the backup, beside the live database until it takes its place.
QString stagedPath(const QString& folder);
// The safety copy being written, beside its final name until the restore has ended.
QString pendingSafetyPath(const QString& safetyCopy);

// Ends what an interrupted restore left in the folder, whose lock the caller holds alone or
// shares with nothing but itself: a staged backup is removed with its pending safety copy,
// a pending safety copy of a restore that came through takes its name. In Turkish what
// happened and what is left to do, or empty text when no restore was left half done.
QString settleInterruptedRestore(const QString& folder);

// The mark a restore leaves for the next close-time copy: the live database is an older
// state than a copy the day may already hold. The reason of a failure, or empty text.
QString markRestored(const QString& folder, const QString& backupFile);
bool isMarkedRestored(const QString& folder);
void clearRestoredMark(const QString& folder);

} // namespace restorestate
