#pragma once

#include "customers/customerrecords.h"
#include "data/database.h"
#include "products/productrecords.h"
#include "service/tablefile.h"

#include <QList>
#include <QStringList>

// Taking over a paper book or a price list: the rows of a file read into customers with their
// opening balances or into products, every row that cannot be read named with its line and
// reason, and the rows that are already in the book set aside. The whole file is imported in
// one transaction, or nothing.
namespace dataimport {

enum class Target { Customers, Products };

enum class Field {
    None,
    Adi,
    Soyadi,
    Lakabi,
    Telefon,
    Cep,
    Fax,
    Email,
    Adres,
    Grup,
    TcNo,
    Aciklama,
    AcilisBakiyesi,
    BakiyeTarihi,
    OdemeSozuTarihi,
    Barkod,
    UrunAdi,
    Birim,
    AlisFiyati,
    SatisFiyati,
    Stok,
    Sinirsiz,
    SonKullanmaTarihi,
};

// The fields a file's columns can be given to, in the order the screen offers them.
QList<Field> fieldsOf(Target target);
// The field's name as the screen and the messages show it ("Açılış bakiyesi").
QString captionOf(Field field);

// How the file writes amounts: "1.234,56" (a decimal comma, dots between thousands) or
// "1234.56" (a decimal dot).
enum class NumberStyle { DecimalComma, DecimalDot };

// A column's field for each column of the header row, by its caption ("Adı", "Telefon",
// "Satış Fiyatı"...); None where the caption names no field or names one already given.
QList<Field> guessMapping(const FileRow& header, Target target);
// True when the first row names fields rather than holding a record.
bool guessHeader(const FileTable& table, Target target);
// DecimalDot when the amounts hold dots but no comma and a dot that cannot stand between
// thousands ("12.50"); DecimalComma otherwise.
NumberStyle guessNumberStyle(const FileTable& table, const QList<Field>& mapping, bool header);

struct Options {
    Target target = Target::Customers;
    QList<Field> mapping; // a field for each column
    bool header = false;  // the first row is skipped
    NumberStyle numbers = NumberStyle::DecimalComma;
};

using CustomerRecord = customers::NewCustomer;

// What the file would import: the records, the reasons of the rows that cannot be read
// ("Satır 17: Açılış bakiyesi okunamadı: '12.50'") and the rows left out as already in the
// book or earlier in the file.
struct Plan {
    Target target = Target::Customers;
    QList<CustomerRecord> customers;
    QList<ProductFields> products;
    QStringList unreadable;
    QStringList duplicates;
    int records() const {
        return static_cast<int>(target == Target::Customers ? customers.size() : products.size());
    }
};

// Reads every row of the table as the options say and compares it with the book. Writes
// nothing. Customers are the same when their names (Turkish letters folded) and a phone are;
// products when their barcode is.
Plan prepare(Database& db, const FileTable& table, const Options& options);

// Imports the plan's records in one transaction: customers with their opening-balance lines,
// whose running balances are walked once when all are written, or products. A plan with an
// unreadable row imports nothing and is an error. Answers the number of records written.
int run(Database& db, const Plan& plan);

} // namespace dataimport
