#pragma once

#include "data/database.h"

#include <optional>

// The stock of the products (tblstok). Other screens name a product by its name, as the
// shop does; the product a name stands for is the first one recorded under exactly that
// name (the lowest key), which is also the one the name lookups show.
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

// The one stock change of the program: adds `change` (negative for a sale) to the stock of
// the product the name stands for, relatively and on that one row only, so that a second
// product of the same name keeps its own stock. An unlimited product is never changed.
// Answers whether a stock changed. Runs inside the caller's transaction when there is one.
bool change(Database& db, const QString& name, double change);

} // namespace stock
