#pragma once

#include "data/database.h"
#include "data/runningbalance.h"

#include <QDate>
#include <functional>

// The lines of an account book with stored running balances, whatever the owner: a customer's
// credit lines and collections, a supplier's debts and payments. Each operation is one
// transaction that writes its line, lets the kind add its own effects (stock, cash book
// postings) in the same transaction, keeps the balances right by recomputing from the
// earliest place it touched, and writes the trail of a correction or deletion. The kinds'
// own modules (customers/ledger, suppliers/supplierlines) name their columns and effects.
namespace accountlines {

// An account book as these operations see it.
struct Account {
    const runningbalance::Book& book;
    // The trail's name for the lines of one owner, "%1" standing for the owner's key.
    QString ownerLines;
    // The column whose sum over the increase lines the totals count (the quantity sold);
    // empty when the kind counts none.
    QString quantity;
};

// The lines a book lists: all of them, those that raise the balance, or those that lower it.
enum class Filter { All, Increases, Decreases };
// A kind's own names of the filters (All, Debts, Collections or Payments), declared in the
// same order.
template <typename KindFilter> constexpr Filter filterOf(KindFilter kind) {
    return static_cast<Filter>(kind);
}

// The lines of a filter, as a condition to append to one on the owner (" AND Borc > 0").
QString condition(const Account& account, Filter filter);

// An owner's lines of a filter, in the line order (date, then entry order).
RowSet lines(Database& db, const Account& account, qint64 owner, Filter filter);

// The sums under the book, always over all the owner's lines.
struct Totals {
    double quantity = 0; // of the increase lines, when the kind counts one
    Money increases;
    Money decreases;
};
Totals totals(Database& db, const Account& account, qint64 owner);

// Computes the balances of an owner whose balances were never computed (the first time the
// book loads it); nothing otherwise.
void ensureBalances(Database& db, const Account& account, qint64 owner,
                    const runningbalance::Progress& progress = {});

// The stored line of that key: one row, or none.
RowSet find(Database& db, const Account& account, qint64 key);
// The stored line of that key; a key that names no line is an error that says "<what>
// bulunamadı; başka bir ekranda silinmiş olabilir." ("Düzeltilecek kayıt").
RowSet require(Database& db, const Account& account, qint64 key, const QString& what);
// The owner of a stored line.
qint64 ownerOf(const Account& account, const RowRef& line);
// The place of a stored line in the line order.
runningbalance::Position positionOf(const Account& account, const RowRef& line);

// What a command does beside the line, in its transaction, given the line as it was stored
// before the command.
using Effect = std::function<void(const RowRef& before)>;

// Adds a line of these column values to the owner. A line dated on or after the owner's
// latest line costs one insert and one balance; an earlier one recomputes the lines after
// it. Answers its key.
qint64 add(Database& db, const Account& account, qint64 owner, const Params& columns,
           const QDate& date, const runningbalance::Progress& progress = {});
// Rewrites the named columns of a line, runs the effect and recomputes the balances from the
// earlier of the line's old and new place (its new date is `date`).
void correct(Database& db, const Account& account, qint64 key, const Params& columns,
             const QDate& date, const Effect& effect = {},
             const runningbalance::Progress& progress = {});
// Deletes a line and runs the effect; unless the line was the owner's newest, the balances
// after it are recomputed (decided on the owner's own line order, whatever a book shows).
void remove(Database& db, const Account& account, qint64 key, const Effect& effect = {},
            const runningbalance::Progress& progress = {});
// Deletes the owner's lines of a filter; answers how many. `beforeDelete` gets a query of
// the keys about to go and its parameters. The lines left are recomputed.
using KeysAboutToGo = std::function<void(const QString& keys, const Params& params)>;
int removeAll(Database& db, const Account& account, qint64 owner, Filter filter,
              const KeysAboutToGo& beforeDelete = {},
              const runningbalance::Progress& progress = {});

// True when `a` comes before `b` in the line order.
bool before(const runningbalance::Position& a, const runningbalance::Position& b);

} // namespace accountlines
