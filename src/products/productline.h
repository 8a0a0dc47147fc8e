#pragma once

#include "products/productrecords.h"
#include "products/stock.h"

#include <optional>

class MoneyEdit;
class NumberEdit;

// The boxes of a product line that the entry screens share: the barcode that names the
// product, and the price × quantity = amount line.
namespace productline {

// The units a product line's unit box offers, in alphabetical order.
const QStringList& units();

// The product the barcode finds, remembered as the chosen one under its name (so that the
// barcode names its own product even when another has the same name); none forgets the
// choice.
std::optional<products::Found> chooseByBarcode(stock::ChosenProduct& chosen,
                                               const QString& barcode);

// Writes price × quantity into the amount box, in its decimals, when both boxes read; a box
// that does not read is pointed at when saving, and nothing is computed from it. False when
// nothing was written.
bool setAmount(const MoneyEdit* price, const NumberEdit* quantity, MoneyEdit* amount);
// The amount typed over a price that is not zero gives the quantity, in its box's decimals.
void setQuantity(const MoneyEdit* price, const MoneyEdit* amount, NumberEdit* quantity);

} // namespace productline
