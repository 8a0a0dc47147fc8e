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

// The value of a stored cell, bound as it came.
SqlValue boundValue(const Cell& cell);

} // namespace rowcopy
