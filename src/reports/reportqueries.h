#pragma once

#include "data/database.h"

// The data sets of the report holder that the holder loads itself.
namespace reportqueries {

RowSet firm(Database& db);
// Every customer, in first-name order.
RowSet customerList(Database& db);
// Customers whose collections exceed their debts; Alacak is negative.
RowSet creditors(Database& db);

} // namespace reportqueries
