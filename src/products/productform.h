#pragma once

#include "products/productrecords.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class MoneyEdit;

// The product fields that the add and edit screens share.
struct ProductFormWidgets {
    QLineEdit* barkodu;
    QLineEdit* adi;
    QComboBox* birim;
    QLineEdit* adet;
    QCheckBox* sinirsiz;
    MoneyEdit* alis;
    MoneyEdit* satis;
    QDateEdit* alisTarihi;
    QDateEdit* sonKullanma;
    QComboBox* alinanYer;
    QPlainTextEdit* aciklama;
    // The decimals the price boxes show at least; a stored price shows all it has.
    int priceDecimals = 2;
};

namespace productform {

// Goods keep well for two years unless the shop says otherwise; a 29th of February gives
// the last day of February.
QDate expiryFor(const QDate& purchase);

// Every text typed into the form is upper case; the quantity is closed while "Sınırsız" is
// ticked, and a new purchase date moves the expiry date with it.
void setUp(QWidget* form, const ProductFormWidgets& widgets);
// The supplier names offered for "Alındığı Yer", read afresh; the typed text stays.
void refillSuppliers(const ProductFormWidgets& widgets);

// The checks before a product is written: a name, a name no other product holds, a
// quantity and prices that read as numbers. Each failure has shown its message.
bool checked(const ProductFormWidgets& widgets, std::optional<qint64> except);
// The fields as shown; call after checked().
ProductFields read(const ProductFormWidgets& widgets);
// A stored product into the fields. Prices with more than two decimals keep them, so that a
// save writes back what is stored.
void fill(const ProductFormWidgets& widgets, const ProductFields& product);

} // namespace productform
