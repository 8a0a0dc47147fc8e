#pragma once

#include "data/database.h"

#include <QDate>
#include <QStringList>
#include <optional>

// What the product screens write into a product row.
struct ProductFields {
    QString barcode;
    QString name;
    QString unit = QStringLiteral("ADET");
    double quantity = 1;
    bool unlimited = false;
    Money purchasePrice;
    Money salePrice;
    QDate purchaseDate;
    QDate expiryDate;
    QString boughtFrom;
    QString description;
};

// The product records (tblstok): their SQL and rules, used by every product screen.
namespace products {

inline const QString allProducts = QStringLiteral("TÜM ÜRÜNLER");

// An unlimited product is kept with a quantity of 1, whatever was typed.
ProductFields normalised(ProductFields fields);

// The first product (the lowest key) with exactly this barcode, with every field and its key,
// found through the barcode index: the one lookup of every barcode box of the program.
struct Found {
    qint64 key;
    ProductFields fields;
};
std::optional<Found> findByBarcode(Database& db, const QString& barcode);
std::optional<Found> findByKey(Database& db, qint64 key);

// True when a product holds exactly this name. With `except`, the product being corrected:
// true only when it would be renamed into a name another product holds.
bool nameTaken(Database& db, const QString& name, std::optional<qint64> except = {});

// A product's purchase and sale price are never below zero: writing one that is is an error
// and writes nothing.
qint64 add(Database& db, const ProductFields& fields);
void update(Database& db, qint64 key, const ProductFields& fields);
void remove(Database& db, qint64 key);
void removeAll(Database& db);

// Every product in the order of the UrunSiralama setting: "Adi" by name in Turkish order,
// any other value by barcode.
RowSet all(Database& db, const QString& order);
// Products whose barcode, or whose name, contains the typed text (Turkish letters folded);
// every product, in key order, when nothing is typed.
enum class SearchColumn { Barcode, Name };
RowSet search(Database& db, SearchColumn column, const QString& typed);
// The key of the product whose barcode, or whose name, equals the typed text exactly (the
// lowest key when several do), found through that column's index; none when no product's
// does. A search box that is entered picks this product before the first one it listed.
std::optional<qint64> exactMatch(Database& db, SearchColumn column, const QString& typed);
// Every product name in Turkish order, a name held twice listed twice.
QStringList names(Database& db);
// The supplier names offered for "Alındığı Yer", each once, in Turkish order.
QStringList supplierNames(Database& db);

// The products whose expiry date falls within the days from `first` to `last`, both
// included, in table order; with `inStockOnly` only those with a quantity above zero.
RowSet expiring(Database& db, const QDate& first, const QDate& last, bool inStockOnly);

// What selling a product says of its expiry date, as of today: past it (a question before the
// sale) or within the warning days (a warning line); nothing without a date or further off.
struct ExpiryNotice {
    bool expired = false;
    QString name;
    QDate date;
    qint64 daysLeft = 0;
};
std::optional<ExpiryNotice> expiryNotice(Database& db, qint64 productKey, int warningDays);
// The warning line ("... geçmiş.", "... gün kaldı", "... bugün") and the question of a sale.
QString expiryWarning(const ExpiryNotice& notice);
QString expiredQuestion(const ExpiryNotice& notice);

// The list order of the settings row (UrunSiralama): "Adi" or "Barkodu"; empty when unset.
QString listOrder(Database& db);
void setListOrder(Database& db, const QString& order);

// Changes the sale price of the products of the name (or of all products, allProducts) by
// a rate in per cent, exactly, in one statement. A rate of -100 or below, which would leave
// no price, is an error.
void raiseSalePrices(Database& db, const QString& name, Money rate);

} // namespace products
