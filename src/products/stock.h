#pragma once

#include "data/database.h"

#include <optional>
#include <utility>

// The stock of the products (tblstok). A line made from a known product (found by barcode,
// chosen in the picker or the basket) records that product's key in a side table in the
// same transaction, and every later stock change of the line (a return, a correction, a
// deletion) acts on that product. A line typed as free text, and a line of an older file
// that has no record, stands for the product of its name: the first one recorded under
// exactly that name (the lowest key), which is also the one the name lookups show.
namespace stock {

struct Product {
    qint64 key = 0;
    QString barcode;
    QString name;
    QString unit;
    double quantity = 0;
    Money salePrice;
    bool unlimited = false;
};

// The product a name stands for; none when no product has exactly that name.
std::optional<Product> productNamed(Database& db, const QString& name);
// The product of that key; none when it no longer exists.
std::optional<Product> productWithKey(Database& db, qint64 key);
// The product a new line is made from: the chosen one while it exists, otherwise (free text)
// the product the line's name stands for.
std::optional<Product> productFor(Database& db, std::optional<qint64> chosen, const QString& name);

// The one stock change of the program: adds `change` (negative for a sale) to the stock of
// the product the name stands for, relatively and on that one row only, so that a second
// product of the same name keeps its own stock. An unlimited product is never changed.
// Answers whether a stock changed. Runs inside the caller's transaction when there is one.
bool change(Database& db, const QString& name, double change);
// The same on the product of that key.
bool change(Database& db, const Product& product, double change);

// The product a screen's barcode box, product list or corrected line gave, with the name it
// gave: a line is made from it while the screen's product text still holds that name; a
// text typed over it is free text again.
class ChosenProduct {
public:
    void choose(qint64 key, const QString& name) { chosen_ = {key, name}; }
    void clear() { chosen_.reset(); }
    std::optional<qint64> keyFor(const QString& name) const {
        if (chosen_ && chosen_->second == name)
            return chosen_->first;
        return std::nullopt;
    }

private:
    std::optional<std::pair<qint64, QString>> chosen_;
};

// The lines that record the product they were made from.
enum class LineKind { CreditLine, DetailLine, BasketLine, CashSaleLine, InvoiceLine };
struct LineRef {
    LineKind kind;
    qint64 key;
};

// Records the product a line was made from, replacing an earlier record; none forgets it.
void record(Database& db, const LineRef& line, std::optional<qint64> product);
// Forgets the records of a kind's lines that `keys` (a query of one column) selects, for the
// deletes of many lines at once.
void forgetLines(Database& db, LineKind kind, const QString& keys, const Params& params = {});
// The recorded product's key; none for a line without a record.
std::optional<qint64> recordedKey(Database& db, const LineRef& line);
// The product a stored line stands for: the recorded one (none once it has been deleted),
// or for a line without a record the product of its name.
std::optional<Product> productOf(Database& db, const LineRef& line, const QString& name);

// A new line: its product (productFor) takes `change` and the line records it. Answers the
// product; none for free text naming no product.
std::optional<Product> makeLine(Database& db, const LineRef& line, std::optional<qint64> chosen,
                                const QString& name, double change);
// A stored line's product takes `change` (a return, a deletion). Answers whether a stock
// changed.
bool changeOfLine(Database& db, const LineRef& line, const QString& name, double change);

// A stored sale line corrected from `oldQuantity` of its product to `newQuantity` of the
// product the corrected line is made from (productFor `chosen` and `newName`): the same
// product changes by the difference, another product gives the old quantity back and takes
// the new one; the record follows the corrected line.
struct Correction {
    QString oldName;
    double oldQuantity = 0;
    std::optional<qint64> chosen;
    QString newName;
    double newQuantity = 0;
};
void correctSale(Database& db, const LineRef& line, const Correction& correction);
// What the correction takes from the stock of the corrected line's product when it is the
// same product (the difference) or another one (the whole new quantity); none when the
// corrected line changes no stock (free text, unlimited). Screens ask before a correction
// takes a product below zero.
struct Taking {
    Product product;
    double quantity = 0;
};
std::optional<Taking> correctionTakes(Database& db, const LineRef& line,
                                      const Correction& correction);

} // namespace stock
