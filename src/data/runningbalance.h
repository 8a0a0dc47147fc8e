#pragma once

#include "data/database.h"

#include <QDate>
#include <functional>
#include <optional>

// The running balance of an account book: the lines of one owner (a customer, a supplier)
// in the line order — date, then key, so that two lines of one day stand in entry order —
// each storing the balance after it. A line raises the balance by its increase when that
// is not zero, and lowers it by its decrease otherwise. The owner's flag says whether the
// stored balances were ever computed. The one implementation for every book.
namespace runningbalance {

// Where a book keeps its lines and its owners' flags. The names are the program's own,
// never typed by a user.
struct Book {
    QString lines;    // the table of lines
    QString key;      // its key, which orders the lines of one day
    QString owner;    // the column naming the owner of a line
    QString increase; // the amount that raises the balance
    QString decrease; // the amount that lowers it
    QString owners;   // the table of owners
    QString ownerKey; // its key
};

// The customer ledger: credit lines (Borc) and collections (Tahsilat).
const Book& customerLedger();
// The supplier ledger: debts (Borc) and payments (Odeme).
const Book& supplierLedger();

// A place in the line order: a line dated `date` with key `key`. An invalid date stands
// before every dated line.
struct Position {
    QDate date;
    qint64 key = 0;
};

using Progress = std::function<void(int done, int total)>;

// Recomputes the stored balances of the owner's lines from a position on: it starts from
// the stored balance of the line before that position and walks only the lines at or after
// it, writing only the balances that change. With no position, or while the owner's flag
// says the balances were never computed, it walks every line. Sets the flag. Runs inside
// the caller's transaction when there is one. Answers the number of lines walked.
int recompute(Database& db, const Book& book, qint64 owner, std::optional<Position> from = {},
              const Progress& progress = {});

// Recomputes, in one walk over their lines, the balances of every owner whose key is
// `firstOwner` or above, and sets their flags: for owners just written in bulk. Runs inside
// the caller's transaction when there is one. Answers the number of lines walked.
int recomputeOwnersFrom(Database& db, const Book& book, qint64 firstOwner);

// The stored balance of the last line before the position (zero when there is none).
Money balanceBefore(Database& db, const Book& book, qint64 owner, const Position& position);

// True when no line of the owner comes after the position in the line order.
bool isLast(Database& db, const Book& book, qint64 owner, const Position& position);

// Gives a line just written at `position` its balance: when the balances were computed and
// nothing comes after it, the balance before it plus its own amount, one update; otherwise
// a recompute from its place. Runs inside the caller's transaction when there is one.
void placeNewLine(Database& db, const Book& book, qint64 owner, const Position& position,
                  const Progress& progress = {});

// True when the owner's balances have been computed at least once.
bool computed(Database& db, const Book& book, qint64 owner);

// What a walk over one owner's lines found: how many lines it walked and how many of their
// stored balances differ from the walk (a balance never stored counts as differing), with
// the first such line. `readable` is false when an amount is not a whole number of
// ten-thousandths or the sum leaves the range of Money: the walk of that owner stopped.
struct OwnerWalk {
    qint64 owner = 0;
    int lines = 0;
    int wrong = 0;
    qint64 firstWrongKey = 0;
    QDate firstWrongDate;
    std::optional<Money> firstWrongStored;
    Money firstWrongRight;
    bool readable = true;
};

// Walks every line of the book, owner by owner in the line order, reading the lines one by
// one without buffering the book and writing nothing; hands each owner's result to `each`.
// Lines without an owner are not walked.
void walkBook(Database& db, const Book& book, const std::function<void(const OwnerWalk&)>& each);

// The balances as a walk from scratch gives them, key by key in the line order, without
// writing anything: what the stored balances must always equal.
std::vector<std::pair<qint64, Money>> expected(Database& db, const Book& book, qint64 owner);

} // namespace runningbalance
