#pragma once

#include "data/rowset.h"
#include "suppliers/suppliers.h"

class QLineEdit;
class QPlainTextEdit;
class MaskEdit;

// The supplier fields that the add and edit screens share.
struct SupplierFormWidgets {
    QLineEdit* adi;
    QLineEdit* sektoru;
    QLineEdit* kisiAdi;
    QLineEdit* kisiSoyadi;
    MaskEdit* telefon;
    MaskEdit* cep;
    MaskEdit* fax;
    QLineEdit* email;
    QLineEdit* vergiDairesi;
    QLineEdit* vergiNumarasi;
    QPlainTextEdit* adres;
    QPlainTextEdit* aciklama;
};

namespace supplierform {

// Masks and key filters of the fields.
void setUp(const SupplierFormWidgets& form);
void clear(const SupplierFormWidgets& form);
SupplierFields read(const SupplierFormWidgets& form);
// A stored supplier into the fields; phones take their stored masked text.
void fill(const SupplierFormWidgets& form, const RowRef& supplier);

} // namespace supplierform
