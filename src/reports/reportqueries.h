#pragma once

#include "data/database.h"

// The data sets of the report holder that the holder loads itself.
namespace reportqueries {

RowSet firm(Database& db);
// Every customer, in first-name order.
RowSet customerList(Database& db);
// Customers whose collections exceed their debts; Alacak is negative.
RowSet creditors(Database& db);

// The receipt printer and the receipt paper's width, as the settings screen saved them; a book
// whose upgrade has not added them yet has neither.
struct ReceiptSettings {
    QVariant width;  // Fisgenislik, millimetres
    QString printer; // TermalYazici
};
ReceiptSettings receiptSettings(Database& db);

// One cash sale by its key: its header (tblpesinislem) and its lines (tblpesinislemdetay) in the
// order they were entered.
RowSet cashSale(Database& db, qint64 saleKey);
RowSet cashSaleLines(Database& db, qint64 saleKey);

} // namespace reportqueries
