#pragma once

#include "cash/cashbook.h"
#include "data/database.h"
#include "data/runningbalance.h"
#include "products/stock.h"

#include <QDate>
#include <QStringList>
#include <QTime>
#include <optional>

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

// The suppliers: their records, their account lines (debts and payments with stored running
// balances) and the product lines of their invoices. Every change is one transaction.
namespace suppliers {

// ---- records (tbltedarikci)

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

// ---- account lines (tbltedarikciislem)

const runningbalance::Book& book();

// The lines a book lists: all of them, the debts, or the payments.
enum class Kind { All, Debts, Payments };
// A supplier's lines of a kind, in the line order (date, then entry order).
RowSet lines(Database& db, qint64 supplier, Kind kind);

// The totals under the book, always over all the supplier's lines.
struct Totals {
    Money debts;
    Money payments;
    Money balance() const { return debts - payments; }
};
Totals totals(Database& db, qint64 supplier);

using Progress = runningbalance::Progress;

// Computes the balances of a supplier whose balances were never computed (the first time
// the book loads it); nothing otherwise.
void ensureBalances(Database& db, qint64 supplier, const Progress& progress = {});

// A debt as the entry screen hands it over; a due date only when one was given.
struct Debt {
    QString faturaNo;
    QString aciklama;
    Money borc;
    QDate tarih;
    QTime saat;
    QDate vade; // invalid: no due date
};

// True when another line than `except` carries this invoice number (of any supplier). An
// empty number is never taken.
bool invoiceNumberTaken(Database& db, const QString& faturaNo,
                        std::optional<qint64> except = std::nullopt);

// Adds a debt; a debt dated on or after the supplier's latest line costs one insert and one
// balance, an earlier one recomputes the lines after it. Answers its key.
qint64 addDebt(Database& db, qint64 supplier, const Debt& debt, const Progress& progress = {});
// Corrects a debt line; the balances are recomputed from the earlier of its old and new
// place.
void correctDebt(Database& db, qint64 key, const Debt& debt, const Progress& progress = {});
// A payment as the entry screen hands it over; the money type names the cash book posting's
// type.
struct Payment {
    QString aciklama;
    Money odeme;
    QDate tarih;
    QTime saat;
    QString paraTipi = QStringLiteral("Nakit");
};
// What a new payment brings with it, decided (and asked) before it is written.
struct PaymentEffects {
    // Post it into the cash book as money going out (OtomatikGider), linked to the payment.
    bool postToCash = false;
    // The cheque handed to the supplier with it, endorsed to the supplier by its key.
    std::optional<qint64> endorsedCheque;
    // The cheque or note whose money the payment is: when that money has already left the
    // cash book, the payment shares its posting instead of posting again.
    std::optional<cashbook::Source> paper;
};
// The longest description of a debt or payment line (its Aciklama holds 100 characters; a
// longer debt description is refused with std::invalid_argument).
inline constexpr int descriptionLength = 100;
// Adds a payment with its posting, its endorsement and its balance, together or not at all.
// The posting and the endorsement name the supplier as its record calls it. A negative or
// zero amount is refused with std::invalid_argument. Answers the payment's key.
qint64 addPayment(Database& db, qint64 supplier, const Payment& payment,
                  const PaymentEffects& effects = {}, const Progress& progress = {});
// True when the payment was posted into the cash book.
bool hasPosting(Database& db, qint64 paymentKey);
// Corrects a payment line; the balances are recomputed from the earlier of its old and new
// place. With correctPosting, its own posting takes the new amount and moves to the new
// date and time with it; no other cash book row is touched.
void correctPayment(Database& db, qint64 key, const Payment& payment, bool correctPosting,
                    const Progress& progress = {});
// Deletes a line and, for a payment, its own cash book posting; unless the line was the
// supplier's newest, the balances after it are recomputed.
void removeLine(Database& db, qint64 key, const Progress& progress = {});
// Deletes the supplier's lines of a kind; answers how many. The lines left are recomputed.
int removeAll(Database& db, qint64 supplier, Kind kind, const Progress& progress = {});

// A stored line with its supplier; none when the key names no line.
struct StoredLine {
    qint64 key = 0;
    qint64 supplier = 0;
    Debt debt; // borc is the debt amount
    Money odeme;
};
std::optional<StoredLine> findLine(Database& db, qint64 key);
// The payment stored under the key (its money type is not stored: "Nakit"); none when the
// key names no line.
std::optional<Payment> findPayment(Database& db, qint64 key);

// ---- invoice lines (tdislemdetay)

struct InvoiceLine {
    QString barkodu;
    QString adi;
    QString birim = QStringLiteral("ADET");
    double adet = 1; // an unlimited product's line is kept with 1
    bool sinirsiz = false;
    Money alisFiyati;
    Money satisFiyati;
    QDate alisTarihi;
    QDate sonKullanmaTarihi;
    QString alinanYer;
    // The product its barcode found; none for a name typed as text.
    std::optional<qint64> product;
};

// The lines of one debt, in entry order.
RowSet invoiceLines(Database& db, qint64 faturaKimlik);
// The invoice total: each line's purchase price times its quantity, summed exactly.
Money invoiceTotal(const RowSet& lines);

// What a new line does to the products.
enum class StockEffect {
    None,          // the line alone
    RaiseExisting, // the line's product (or the one of its name) gets the quantity into
                   // its stock, and the line's barcode, prices, dates and place where given
    NewProduct,    // a new product with the line's values
};
// Adds a line and its stock effect together; the line records the product it raised or
// made. Answers the line's key.
qint64 addInvoiceLine(Database& db, qint64 faturaKimlik, const InvoiceLine& line,
                      StockEffect effect);
// A line corrected in the list: only the line changes, never the stock.
void updateInvoiceLine(Database& db, qint64 key, const InvoiceLine& line);
// Deletes a line and, when asked, lowers the stock of its product by its quantity, together.
void removeInvoiceLine(Database& db, qint64 key, bool lowerStock);
// The product a stored line stands for: the one it raised or made, or for a line without
// that record the product of its name; none when there is no such product.
std::optional<stock::Product> productOfInvoiceLine(Database& db, qint64 key);

// The expiry date offered for a purchase date: 24 months on, the month's last day where
// that day does not exist.
QDate defaultExpiry(const QDate& purchase);

} // namespace suppliers
