#pragma once

#include "cash/cashbook.h"
#include "data/database.h"
#include "data/runningbalance.h"
#include "products/stock.h"

#include <QDate>
#include <QTime>
#include <optional>

// The customer ledger (tblislem): credit lines and collections of each customer with their
// stored running balances. Every change goes through here, in one transaction, and keeps
// the balances right by recomputing from the earliest place it touched.
namespace ledger {

// The lines a book lists: all of them, the credit lines, or the collections.
enum class Kind { All, Debts, Collections };

struct Line {
    QString yapilan;
    Money fiyat;
    double adet = 0;
    QString birim;
    QDate tarih;
    QTime saat;
    Money borc;
    Money tahsilat;
    QDate odemeSozu; // invalid when no promise was given
    QString aciklama;
    // The product a credit line is made from (found by barcode or chosen in the product
    // list); none for a line typed as free text, which stands for the product of its name.
    std::optional<qint64> product;
};

// A customer's lines of a kind, in the line order (date, then entry order).
RowSet lines(Database& db, qint64 customer, Kind kind);

// The totals under the book, always over all the customer's lines.
struct Totals {
    double quantity = 0; // of the credit lines
    Money debts;
    Money collections;
    Money balance() const { return debts - collections; }
};
Totals totals(Database& db, qint64 customer);

// Computes the balances of a customer whose balances were never computed (the first time
// the book loads it); nothing otherwise.
void ensureBalances(Database& db, qint64 customer);

// Long walks of the balances report their progress here (a progress window); empty for none.
using Progress = runningbalance::Progress;

// Adds a line. A line dated on or after the customer's latest line costs one insert: its
// balance is the one before it plus its own amount; an earlier one recomputes the lines
// after it. Answers its key.
qint64 add(Database& db, qint64 customer, const Line& line, const Progress& progress = {});
// Adds a credit line and lowers the stock of its product (the line's product, or the one its
// text names) by its quantity, recording that product with the line (no product, or an
// unlimited one, changes no stock), in one transaction.
qint64 addSale(Database& db, qint64 customer, const Line& line, const Progress& progress = {});
// Adds a collection and, when a posting is given, posts it into the cash book linked to the
// line, in the same transaction. A collection taken from a cheque or a note (`paper`) posts
// nothing of its own when that paper's money is already in the cash book: it shares the
// paper's posting, so the money enters once.
qint64 addCollection(Database& db, qint64 customer, const Line& line,
                     const std::optional<cashbook::Entry>& posting,
                     const std::optional<cashbook::Source>& paper = {},
                     const Progress& progress = {});
// Corrects a line; the balances are recomputed from the earlier of its old and new place.
// A credit line's stock follows: its product changes by the difference of the quantities,
// or, when the correction names another product, the old one gets its quantity back and the
// new one gives the new quantity.
// With `correctPosting`, a collection's own cash book posting takes the new amount, date
// and time (a collection that was never posted has none to correct).
void correct(Database& db, qint64 key, const Line& line, bool correctPosting = false,
             const Progress& progress = {});
// Deletes a line and, for a collection, its own cash book posting (a posting it shares with
// the cheque it was taken from stays); a credit line's quantity goes back into its product's
// stock. The balances of the lines after it are recomputed.
void remove(Database& db, qint64 key, const Progress& progress = {});
// True when the line is a collection with a cash book posting of its own.
bool hasPosting(Database& db, qint64 key);
// Deletes the customer's lines of a kind; answers how many. The lines left are recomputed.
// Clearing a book is not a return of what was sold: no stock changes.
int removeAll(Database& db, qint64 customer, Kind kind, const Progress& progress = {});
// Takes `quantity` of a credit line back: the line keeps the rest, its amount in proportion
// (Borc x rest / quantity), or is deleted when nothing is left. The stock is not touched
// here. A quantity not above zero or above the line's is an error.
void takeBack(Database& db, qint64 key, double quantity, const Progress& progress = {});
// Takes `quantity` of a credit line back into the stock of its product ("İade Al"): the
// stock rises by it and the line keeps the rest, in one transaction.
void returnToStock(Database& db, qint64 key, double quantity, const Progress& progress = {});
// The product a stored credit line stands for: the one it was made from, or for a line
// without that record the product of its text; none when there is no such product.
std::optional<stock::Product> productOfLine(Database& db, qint64 key);

// A collection's text in the book is its description followed by this mark.
inline const QString collectionMark = QStringLiteral(" (Tahsilat)");
// A collection's own description: its text without the mark, when the mark is there.
QString collectionDescription(const QString& yapilan);

// A stored line and its customer; none when the key names no line.
struct Stored {
    qint64 key;
    qint64 customer;
    Line line;
};
std::optional<Stored> find(Database& db, qint64 key);

// The product lines of a credit line (tblislemdetay): the basket one credit line stands
// for. They take no part in the account's totals or balances; only the credit line's own
// amount does, and it takes their sum only when the user says so (setCreditLineAmount).
struct ProductLine {
    QString barkodu;
    QString adi;
    QString birim;
    double miktar = 0;
    Money fiyat;
    Money tutar;
    // The product it is made from (found by its barcode); none for a name typed as text.
    std::optional<qint64> product;
};

// The product lines of a credit line in entry order, with their key `Kimlik`.
RowSet productLines(Database& db, qint64 creditLine);
// The sum of their amounts; zero when there are none.
Money productLinesTotal(Database& db, qint64 creditLine);
// Adds a product line to a credit line that is still there and lowers the stock of its
// product (the line's product, or the one its name names) by its quantity, recording that
// product with the line (no product, or an unlimited one, changes no stock), in one
// transaction. Answers its key.
qint64 addProductLine(Database& db, qint64 creditLine, const ProductLine& line);
// The product a stored product line stands for, as productOfLine.
std::optional<stock::Product> productOfProductLine(Database& db, qint64 key);
// Deletes a product line; with `backToStock` its quantity goes back into the stock of its
// product, in the same transaction.
void removeProductLine(Database& db, qint64 key, bool backToStock);
// Rewrites a product line as edited in place; no stock changes and nothing is recomputed.
void updateProductLine(Database& db, qint64 key, const ProductLine& line);
// Makes a credit line's unit price and amount both `amount` (its quantity stays) and
// recomputes the balances from its place, in one transaction. An amount not above zero
// would turn the credit line into a collection and is an error.
void setCreditLineAmount(Database& db, qint64 creditLine, Money amount);

// A new unit price for what a customer took of one product within a period.
struct Repricing {
    QString product; // the exact text of the lines' Yapilan
    Money price;
    QDate first; // the first and last day of the period, both included
    QDate last;
    QDate updated; // written into BrmFytGnclTarihi
};
// Re-prices the customer's credit lines of a kind whose text is exactly the product's and
// whose date lies in the period: each gets the price, an amount of price x quantity (to the
// ten-thousandth, ties to even) and the update date; then the balances are recomputed from
// the earliest line changed. Lines without a debt are never touched, so a collection never
// turns into anything else. One transaction. A price not above zero is an error. Answers
// how many lines changed.
int reprice(Database& db, qint64 customer, Kind kind, const Repricing& repricing);

} // namespace ledger
