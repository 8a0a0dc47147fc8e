#pragma once

#include "data/database.h"
#include "reports/reportfilters.h"

// The rows of the customer statement.
namespace statementqueries {

// One customer's lines for a statement: Sirano, Yapilan, Aciklama, Fiyat, Adet, Birim, Tarih,
// Saat, Borc, Tahsilat and YuruyenBakiye, by date and then in entry order.
RowSet statementLines(Database& db, const AccountFilter& filter);

} // namespace statementqueries
