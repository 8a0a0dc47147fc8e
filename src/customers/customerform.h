#pragma once

#include "customers/customerrecords.h"
#include "data/rowset.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class MaskEdit;
class MoneyEdit;

// The customer fields that the add and edit screens share.
struct CustomerFormWidgets {
    QLineEdit* adi;
    QLineEdit* soyadi;
    QLineEdit* lakabi;
    MaskEdit* telefon;
    MaskEdit* cep;
    MaskEdit* fax;
    QLineEdit* email;
    MaskEdit* tcNo;
    QComboBox* grubu;
    QDateEdit* kayitTarihi;
    QPlainTextEdit* adres;
    QPlainTextEdit* aciklama;
    MoneyEdit* krediLimiti;
};

namespace customerform {

// Masks and key filters of the fields.
void setUp(const CustomerFormWidgets& form);
// Empty fields, today's date and the group list read afresh.
void clear(const CustomerFormWidgets& form);
CustomerFields read(const CustomerFormWidgets& form);
// A stored customer into the fields; phones keep only their digits.
void fill(const CustomerFormWidgets& form, const RowRef& customer, const QDate& registration);

} // namespace customerform
