#pragma once

#include "data/database.h"
#include "reports/reportfilters.h"

#include <QStringList>
#include <optional>

// The data sets of the report holder that the holder loads itself.
namespace reportqueries {

RowSet firm(Database& db);

// A query's text and its values, for rows read a block at a time (report::QueryDataSet).
struct QueryText {
    QString sql;
    Params params;
};

// Every customer, in first-name order.
RowSet customerList(Database& db);
QueryText customerListQuery();
// Customers whose collections exceed their debts; Alacak is negative.
RowSet creditors(Database& db);
QueryText creditorsQuery();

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

// The condition of one customer's or one supplier's lines: the account's key in `keyColumn`,
// the date range and the kind, where `collection` is the column of the collections.
QString accountCondition(const QString& keyColumn, const AccountFilter& filter,
                         const QString& collection, Params& params);

// Customer reports.
RowSet customerRecord(Database& db, qint64 sirano);
// The customer groups in use (OzelAlan), the empty one left out, in alphabetical order.
QStringList customerGroups(Database& db);
// Customers whose first name or surname starts with the typed text, its case folded by the
// Turkish rule and its % and _ taken as themselves: by first name in first-name order, by
// surname in the order they were entered. Empty text finds every customer.
enum class NameBox { FirstName, Surname };
RowSet customersStartingWith(Database& db, NameBox box, const QString& typed);
// Today's customer lines with their customers, each customer's lines together.
RowSet dailyCreditReport(Database& db);
QueryText transactionsQuery(const TransactionFilter& filter);
RowSet transactions(Database& db, const TransactionFilter& filter);
RowSet customerTransactions(Database& db, const AccountFilter& filter);
// Customers with ToplamTahsilat, ToplamBorc and Bakiye.
RowSet debtors(Database& db, const DebtorFilter& filter);
QueryText debtorsQuery(const DebtorFilter& filter);
// Customers who owe, with their totals and the date of their last line (SonislemTarihi),
// oldest first.
RowSet debtorsByLastTransaction(Database& db, const std::optional<BalanceRange>& range);
// The promised debt lines of customers who owe, due in the range.
RowSet paymentPromises(Database& db, const DateRange& due);
// One customer's lines with their product lines, a line without products once.
RowSet fullStatement(Database& db, qint64 sirano);
struct AccountTotals {
    Money debts;
    Money collections;
};
AccountTotals accountTotals(Database& db, qint64 sirano);

// Supplier, sales and note reports.
RowSet supplierRecord(Database& db, qint64 kimlik);
RowSet supplierTransactions(Database& db, const AccountFilter& filter);
// Suppliers with ToplamBorc, ToplamOdeme and Bakiye, by sector.
RowSet supplierBalances(Database& db, const SupplierBalanceFilter& filter);
// The promised debt lines of suppliers the shop owes, due in the range.
RowSet supplierDueDebts(Database& db, const DateRange& due);
// Sales per product and sale price with ToplamAdet and ToplamSatis, and the product's
// purchase price AlisFiyati.
RowSet sales(Database& db, const SalesFilter& filter);
// The product names sold on credit or for cash that are still in the product list, in
// alphabetical order.
QStringList soldProducts(Database& db, bool creditSales);
// Whether the saved query the cash sales report reads (tblpesinsatislar) is there and can
// be read: a book brought over from an old version may lack it.
bool cashSalesQueryReady(Database& db);
// Today's cash sales in time order, and their lines.
RowSet dailyCashSales(Database& db);
RowSet dailyCashSaleLines(Database& db);
RowSet promissoryNote(Database& db, qint64 kimlik);

} // namespace reportqueries
