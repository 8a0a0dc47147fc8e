#pragma once

#include "data/database.h"

// "Geri Al": a deleted customer line, supplier line, cash-book row, cheque or note put back
// from the trail, in one transaction, under its own key: the running balances of its book
// walked from its place, its link to its cash-book posting (or to its source) restored when
// the other side is there, and the putting back written into the trail itself.
namespace putback {

// True when the trail row is a deletion of a record of those kinds.
bool canPutBack(const QString& action, const QString& table);

// Puts back the record of the trail row. A record already in place, a line whose customer or
// supplier is gone and a trail row of another kind are refused (std::invalid_argument, in
// Turkish), changing nothing. Stock is left as it stands.
void run(Database& db, qint64 trailKey);

} // namespace putback
