#pragma once

#include "data/database.h"

#include <QDate>
#include <QTime>
#include <optional>
#include <stdexcept>
#include <vector>

// The cash sale: the basket (tblsepet) that survives a restart, the confirmed sales
// (tblpesinislem) with their lines (tblpesinislemdetay), and the later removals and returns.
// A sale's stock goes through the products' stock operation and its money through the cash
// book's posting link, so every command here lands whole or not at all.
namespace cashsale {

// The buyer of a sale made to no registered customer.
inline const QString walkInBuyer = QStringLiteral("PEŞİN MÜŞTERİ");
// The banknotes whose change the till shows, in lira.
inline constexpr int banknotes[] = {5, 10, 20, 50, 100, 200};

// One row of the basket as the till shows it.
struct BasketLine {
    qint64 key = 0;
    QString barcode;
    QString name;
    QString unit;
    double quantity = 1;
    Money price;
    bool unlimited = false;
    // Price times quantity to the ten-thousandth: what the line costs the buyer. Throws
    // MoneyRangeError when that falls outside the money range.
    Money amount() const { return price.times(quantity); }
};

// The basket in the order its rows were added.
std::vector<BasketLine> basket(Database& db);
bool basketIsEmpty(Database& db);
// The sum of the line amounts; throws MoneyRangeError when it cannot be held.
Money total(const std::vector<BasketLine>& lines);
// The same without throwing: none when a line or the sum falls outside the money range.
std::optional<Money> amountIfHeld(const BasketLine& line);
std::optional<Money> totalIfHeld(const std::vector<BasketLine>& lines);

// A basket row that cannot be sold: a quantity not above zero, a price below zero, an amount
// or a basket total outside the money range, or a priced quantity that comes to less than
// one kuruş (it would sell for 0,00 and still lower the stock). The text says why.
class BasketRefusal : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};
// Why `line` cannot be sold in `basket` (the basket's other rows are those of another key);
// none when it can.
std::optional<QString> refusal(const BasketLine& line, const std::vector<BasketLine>& basket);

// Appends the product of that key with a quantity of 1 at its sale price; a product added
// twice gives two rows. Answers the new row's key; none when the product no longer exists.
// A row refused as above throws BasketRefusal and adds nothing.
std::optional<qint64> addToBasket(Database& db, qint64 productKey);

// Change one basket row; a value refused as above throws BasketRefusal and changes nothing.
void setQuantity(Database& db, qint64 lineKey, double quantity);
void setPrice(Database& db, qint64 lineKey, Money price);
void removeFromBasket(Database& db, qint64 lineKey);
void emptyBasket(Database& db);

// What the buyer pays for a total: the total rounded to the kuruş as the till shows it
// (halves away from zero). The change figures are taken from this same figure.
Money payable(Money total);
// The change a banknote leaves after the total; negative when it does not cover it.
Money changeFrom(Money tendered, Money total);

// What the till knows of a sale when it is confirmed.
struct Sale {
    QDate date;
    QTime time;
    QString buyer = walkInBuyer;
    // The registered customer's Sirano; 0 for a walk-in buyer.
    qint64 customer = 0;
    // "Nakit" or "Kart": the money type of the cash-book posting.
    QString paymentType = QStringLiteral("Nakit");
};

struct Confirmed {
    qint64 key = 0;
    Money total;
};

// Writes the sale from the basket in one transaction: the header with the sum of its lines,
// every line, the stock of every counted product lowered, the cash-book posting when
// `postToCashBook` is set, and the basket emptied. None, writing nothing, when the basket is
// empty; a row refused as above throws BasketRefusal and writes nothing.
std::optional<Confirmed> confirm(Database& db, const Sale& sale, bool postToCashBook);

// The sales of the days from `from` to `to` (both included) whose buyer's name contains the
// typed text (Turkish letters folded), in the order they were made; "Sn" numbers them.
RowSet sales(Database& db, const QDate& from, const QDate& to, const QString& buyerSearch);
// The lines of one sale in the order they were written; "Sn" numbers them.
RowSet saleLines(Database& db, qint64 saleKey);
// The lines of every sale that sales() lists for the same range and buyer, each sale's lines
// together in the order they were written, "Sn" numbering them within their sale: the list
// shows the lines of one sale after another without reading again.
RowSet linesOfSales(Database& db, const QDate& from, const QDate& to, const QString& buyerSearch);
// The sum of the Tutar column of listed sales or lines.
Money sumOfAmounts(const RowSet& rows);

// Removes a sale with its lines and its posting; the stock is not given back.
void deleteSale(Database& db, qint64 saleKey);
// Removes one line, lowering the sale and its posting by the line's amount; a posted sale
// left without lines goes with its posting.
void deleteLine(Database& db, qint64 lineKey);
// True when returning the line gives its quantity back to a counted product (the question
// is asked only then).
bool returnRestocks(Database& db, qint64 lineKey);
// Takes a line back: its quantity back into stock (a counted product only), then as
// deleteLine.
void returnLine(Database& db, qint64 lineKey);

} // namespace cashsale
