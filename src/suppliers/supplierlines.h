#pragma once

#include "cash/cashbook.h"
#include "data/database.h"
#include "data/runningbalance.h"

#include <QDate>
#include <QTime>
#include <optional>

// The supplier ledger (tbltedarikciislem): debts and payments of each supplier with their
// stored running balances, kept right by the account lines shared with the customer ledger;
// a payment's cash book posting and endorsed cheque are the supplier's own. Every change is
// one transaction.
namespace suppliers {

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

} // namespace suppliers
