#pragma once

#include "data/database.h"

#include <QStringList>

// What the add and edit screens write into a supplier row. Phones are the masked text,
// "(   )   -    " when left empty.
struct SupplierFields {
    QString adi;
    QString sektoru;
    QString kisiAdi;
    QString kisiSoyadi;
    QString telefon;
    QString cep;
    QString fax;
    QString email;
    QString vergiDairesi;
    QString vergiNumarasi;
    QString adres;
    QString aciklama;
};

// The supplier records (tbltedarikci): their SQL and rules. Every change is one transaction.
namespace suppliers {

qint64 add(Database& db, const SupplierFields& fields);
void update(Database& db, qint64 kimlik, const SupplierFields& fields);
// Deletes the supplier with all its debts and payments, together or not at all.
void remove(Database& db, qint64 kimlik);
// The supplier of that key: one row, or none when it has been deleted.
RowSet byKey(Database& db, qint64 kimlik);
// Every supplier, by name in Turkish order.
RowSet all(Database& db);

// The search boxes of the supplier search; the last edited box alone decides.
enum class SearchBox { Adi, Sektoru, KisiAdi, KisiSoyadi };
// Suppliers whose column contains the typed text (Turkish letters folded, % and _ as
// themselves); an empty text lists all. The name search is in name order. A typed phone
// number (digits with blanks or dashes, no letter) in any box finds the suppliers one of
// whose numbers starts with it, the leading 0 and the mask's brackets and dashes aside.
RowSet search(Database& db, SearchBox box, const QString& typed);

// The longest note a supplier keeps.
inline constexpr int noteLength = 255;
// Stores the supplier's note; a note longer than noteLength is an error.
void saveNote(Database& db, qint64 kimlik, const QString& note);
// Every non-empty sector in use, each once.
QStringList sectors(Database& db);

} // namespace suppliers
