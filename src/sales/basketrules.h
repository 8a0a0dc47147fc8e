#pragma once

#include "products/productrecords.h"
#include "sales/cashsale.h"

#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The till's rules for the basket as the cashier sees and types it: which rows cannot be sold
// and how the till says so, what a quantity or price typed into a row writes, and the change
// figures under the total.
namespace cashsale {

// Why the row at `index` of the basket cannot be sold, in the till's words ("Sepetteki 2.
// satır (ÇAY, miktar 0) satılamıyor: ..."); none when it can.
std::optional<QString> rowRefusal(const std::vector<BasketLine>& basket, size_t index);
// The first row of the basket that cannot be sold, said as rowRefusal says it; none when every
// row can.
std::optional<QString> basketRefusal(const std::vector<BasketLine>& basket);

// The expiry notice of a product put into the basket, warned of as many days ahead as the
// settings say; none when there is nothing to say.
std::optional<products::ExpiryNotice> expiryNotice(Database& db, qint64 productKey);

// Confirms the sale as confirm does, posting it into the cash book when the settings' money
// of cash sales goes in by itself (OtoPesinGelir).
std::optional<Confirmed> confirmAsSet(Database& db, const Sale& sale);

// The lines of one sale among the lines of every listed sale (linesOfSales).
RowSet linesOfListedSale(RowSet listedLines, qint64 saleKey);

// The product Enter in the barcode (or name) box puts into the basket by itself: the one whose
// barcode (or name) is what was scanned (or typed), found by its index; none when there is
// none or the cashier chose a row of the product list, which then stands.
std::optional<qint64> productEntered(Database& db, bool byBarcode, const QString& typed,
                                     bool rowChosen);

// Offers each row of the basket that cannot be sold, once, to be taken out: `agrees` gets
// the row's refusal and answers whether it goes. Answers true when a row went.
bool removeUnsellableRows(Database& db, std::vector<BasketLine> basket,
                          const std::function<bool(const QString& refusal)>& agrees);

// The values of a basket row the cashier types over.
enum class TypedField { Quantity, Price };
// Writes a quantity or a price typed into a basket row and answers the row as written. Text
// that reads as no number, or a value refused, throws BasketRefusal with the message to show
// and changes nothing.
BasketLine writeTyped(Database& db, const BasketLine& line, TypedField field, const QString& text);

// The change each of the banknotes leaves after the total, in their order; none for a total
// of zero (nothing to pay for).
std::vector<std::pair<int, Money>> banknoteChange(Money total);
// The change the tendered money leaves; none when nothing is tendered or there is nothing to
// pay for (a sale just made), or either figure cannot be read or held.
std::optional<Money> tenderedChange(const std::optional<Money>& tendered,
                                    const std::optional<Money>& total);

// The registered customer the search handed over, and the name it put into the buyer box.
struct ChosenBuyer {
    qint64 sirano = 0;
    QString name;
};
// The customer handed over by the search as the buyer, under the name "Adi Soyadi".
ChosenBuyer chosenBuyer(const RowRef& customer);
// The customer a sale is recorded for: the chosen one as long as the buyer box still shows
// its name; a name typed over it is a walk-in buyer's (0).
qint64 buyerNumber(const std::optional<ChosenBuyer>& chosen, const QString& buyerBox);

} // namespace cashsale
