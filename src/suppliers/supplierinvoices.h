#pragma once

#include "data/database.h"
#include "products/stock.h"

#include <QDate>
#include <optional>

// The product lines of a supplier's invoice (tdislemdetay), hung on a debt line, and what
// they do to the products. Every change is one transaction.
namespace suppliers {

struct InvoiceLine {
    QString barkodu;
    QString adi;
    QString birim = QStringLiteral("ADET");
    double adet = 1; // an unlimited product's line is kept with 1
    bool sinirsiz = false;
    Money alisFiyati;
    Money satisFiyati;
    QDate alisTarihi;
    QDate sonKullanmaTarihi;
    QString alinanYer;
    // The product its barcode found; none for a name typed as text.
    std::optional<qint64> product;
};

// The lines of one debt, in entry order.
RowSet invoiceLines(Database& db, qint64 faturaKimlik);
// The invoice total: each line's purchase price times its quantity, summed exactly.
Money invoiceTotal(const RowSet& lines);

// What a new line does to the products.
enum class StockEffect {
    None,          // the line alone
    RaiseExisting, // the line's product (or the one of its name) gets the quantity into
                   // its stock, and the line's barcode, prices, dates and place where given
    NewProduct,    // a new product with the line's values
};
// Adds a line and its stock effect together; the line records the product it raised or
// made. Answers the line's key.
qint64 addInvoiceLine(Database& db, qint64 faturaKimlik, const InvoiceLine& line,
                      StockEffect effect);
// A line corrected in the list: only the line changes, never the stock.
void updateInvoiceLine(Database& db, qint64 key, const InvoiceLine& line);
// Deletes a line and, when asked, lowers the stock of its product by its quantity, together.
void removeInvoiceLine(Database& db, qint64 key, bool lowerStock);
// The product a stored line stands for: the one it raised or made, or for a line without
// that record the product of its name; none when there is no such product.
std::optional<stock::Product> productOfInvoiceLine(Database& db, qint64 key);

// The expiry date offered for a purchase date: 24 months on, the month's last day where
// that day does not exist.
QDate defaultExpiry(const QDate& purchase);

} // namespace suppliers
