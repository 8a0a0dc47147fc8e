#pragma once

#include "data/database.h"
#include "reports/reportfilters.h"

#include <QStringList>

// The rows of the customer statement and of the transaction report's choices.
namespace reportqueries {

// One customer's lines for a statement: Sirano, Yapilan, Aciklama, Fiyat, Adet, Birim, Tarih,
// Saat, Borc, Tahsilat and YuruyenBakiye, by date and then in entry order.
RowSet statementLines(Database& db, const AccountFilter& filter);

// Every group (OzelAlan) given to a customer, each once, in the Turkish alphabet's order;
// customers without a group add none.
QStringList customerGroups(Database& db);

} // namespace reportqueries
