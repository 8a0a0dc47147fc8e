#pragma once

#include "data/database.h"

#include <QStringList>
#include <vector>

// Many rows written into one table at once, for copying a whole book between databases.
namespace rowcopy {

// Inserts the rows into the table's columns: the values row after row, each row in the
// columns' order, many rows to a statement. The names are written as the target spells them.
void insertRows(Database& db, const QString& table, const QStringList& columns,
                const std::vector<SqlValue>& values);

// Right after a transaction opens: its queries read the database as of one moment, while
// other tills may go on writing on a server. The file's command transaction already does.
void readAsOfOneMoment(Database& db);

// The value of a stored cell, bound as it came.
SqlValue boundValue(const Cell& cell);

} // namespace rowcopy
