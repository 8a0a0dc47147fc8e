#pragma once

#include "data/database.h"

#include <QStringList>
#include <functional>

// Moving a shop's book between the file and a server: every row of every table copied into
// an empty database in one transaction, keys as they are, then every table's row count and
// every money column's sum checked on both sides before the copy is committed.
namespace transfer {

// Rows copied so far of all the rows to copy; called after each block.
using Progress = std::function<void(qint64 copied, qint64 total)>;

struct Summary {
    int tables = 0;
    qint64 rows = 0;
};

// A copy that was refused or whose check found a difference; the text says why in Turkish.
// Nothing of the copy stays in the target.
class TransferError : public std::runtime_error {
public:
    explicit TransferError(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromUtf8(what()); }
};

// Copies the source's rows into the target, which is brought to the program's schema by the
// same preparation as a start (upgrade ladder and run tables) and must hold no rows beyond
// the single settings rows of a new database. Both must be prepared databases of this program.
Summary copyDatabase(Database& source, Database& target, const Progress& progress = {});

// The differences of row counts and money sums between the two databases, one Turkish line
// each; empty when they agree on every table.
QStringList differences(Database& source, Database& target);

// A database prepared as a start prepares it: the upgrade ladder, then the run's tables.
void prepare(Database& db);

// The file into the (empty) server database named by its connection words.
Summary fileToServer(const QString& file, const QString& filePassword, const QString& server,
                     const QString& serverPassword, const Progress& progress = {});
// The server database into a new file, which must not exist yet; it gets the access password.
// On any failure no file is left behind.
Summary serverToFile(const QString& server, const QString& serverPassword, const QString& file,
                     const QString& filePassword, const Progress& progress = {});
// The database a running program has open into a new file (see serverToFile).
Summary intoNewFile(Database& source, const QString& file, const QString& filePassword,
                    const Progress& progress = {});

} // namespace transfer
