#pragma once

#include "data/database.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The multi-row commands of the program, each as one kind that a test can run again and
// again on a prepared database: the crash driver runs one kind in a loop until it is killed,
// the failed-write and busy tests run it once under a failing disk or a held lock. After any
// of that, the kind's check tells whether every command it ran is wholly present or wholly
// absent, and the common checks whether the book as a whole still holds together.
namespace reliability {

struct CommandKind {
    QString name;
    // Builds the kind's fixture (customers, products, lines) in a fresh program database.
    std::function<void(Database&)> prepare;
    // Commands of their own that the command under test needs first (a basket to sell, a
    // cheque to endorse); nothing for most kinds.
    std::function<void(Database&)> setUp;
    // The command under test, once.
    std::function<void(Database&)> run;
    // What is wrong with the kind's rows; empty when every command is whole.
    std::function<QStringList(Database&)> check;
    // How many of the commands have been saved, for the kinds whose rows count them.
    std::function<std::optional<int>(Database&)> saved;
};

// Every kind, in a fixed order.
const std::vector<CommandKind>& commandKinds();
const CommandKind* commandKind(const QString& name);

// The checks every database must pass whatever was killed or failed: the engine's integrity
// check, every computed running balance equal to a walk from scratch, every cash posting
// linked to its source and back, and every recorded product of a line still there.
QStringList commonFaults(Database& db);

// All the kind's faults and the common ones.
QStringList allFaults(Database& db, const CommandKind& kind);

// A digest of every row of every table: equal digests, equal contents.
QByteArray contentDigest(Database& db);

} // namespace reliability
