#pragma once

#include "data/database.h"

#include <QDate>
#include <QTime>
#include <optional>

// The cash book (tblkasa): the one posting rule every money-moving screen follows, and the
// statements that later find, correct, reduce or remove a posting. A posting made for a
// source record (a collection, a supplier payment, a cash sale, a cheque) is linked to it
// in a side table written in the same transaction; every later change goes through that
// link, never by equal date and time, so two postings of the same second never touch each
// other. The source keeps the posting's date and time as well, for its own readers.
namespace cashbook {

inline const QString moneyIn = QStringLiteral("Giren");
inline const QString moneyOut = QStringLiteral("Çıkan");
// The money types a posting may carry.
inline const QStringList moneyTypes = {QStringLiteral("Nakit"), QStringLiteral("Kart"),
                                       QStringLiteral("Senet"), QStringLiteral("Çek"),
                                       QStringLiteral("Banka")};

enum class Direction { In, Out };

// One movement of money as a screen hands it over; the time is kept to the second.
struct Entry {
    QDate date;
    QTime time;
    Direction direction = Direction::In;
    QString type = QStringLiteral("Nakit");
    QString description;
    Money amount;
};

// The record a posting was made for. A cheque's or a note's money is a source of its own in
// each direction: in when it is received (or taken for a collection), out when it is paid or
// passed on (or given for a supplier payment).
enum class SourceKind { Collection, SupplierPayment, CashSale, Cheque, ChequeOut, Note, NoteOut };
struct Source {
    SourceKind kind;
    qint64 key;
};

// Where the records of each kind of source are kept: the kind as a link stores it, the table
// and its key column.
struct SourceTable {
    QString kind;
    QString table;
    QString key;
};
const QList<SourceTable>& sourceTables();

// Writes one row by the posting rule (the amount in the column of its direction, zero in
// the other) and, for a source, its link. Answers the new row's key. Runs inside the
// caller's transaction when there is one.
qint64 post(Database& db, const Entry& entry, const std::optional<Source>& source = {});

// The key of the source's own posting; none when the source was not posted.
std::optional<qint64> find(Database& db, const Source& source);
// The posting that holds the source's money: its own, or the one it shares; none when its
// money is not in the cash book.
std::optional<qint64> findMoney(Database& db, const Source& source);
// Posts the entry for a source whose money is a paper's (a cheque's or a note's), so that the
// paper's money enters or leaves the cash book once: when the paper's money already has a
// posting, the source shares it and nothing is posted; otherwise the entry is posted for the
// source and the paper shares that posting. Answers the posting's key.
qint64 postOnce(Database& db, const Entry& entry, const Source& source, const Source& paper);

// The changes a source's correction makes to its posting. Each answers false, changing
// nothing, when the source has no posting.
// The incoming amount, with the posting's date and time moved along with the source's.
bool correctIn(Database& db, const Source& source, Money amount, const QDate& date,
               const QTime& time);
// The outgoing amount, likewise.
bool correctOut(Database& db, const Source& source, Money amount, const QDate& date,
                const QTime& time);
// Lowers the incoming amount (a line taken back from a cash sale).
bool reduce(Database& db, const Source& source, Money by);
// Removes the posting and its links, or the source's share of another's posting, which stays
// (the source was deleted). False when the source had no posting of its own.
bool remove(Database& db, const Source& source);

// Creates the cash book's table and its links when they are missing (a start whose upgrade
// failed before it made them).
void ensureTables(Database& db);

// Hand entries of the cash book screen.
void update(Database& db, qint64 key, const Entry& entry);
void removeRow(Database& db, qint64 key);
void removeAll(Database& db);
// Links a posting to its source again (both put back after a deletion); false, changing
// nothing, when the posting is not there or either already has a link.
bool relink(Database& db, qint64 posting, const QString& kind, qint64 sourceKey);
// Gives every row without a money type the given one.
void setMissingTypes(Database& db, const QString& type);

// The list of the cash book screen: a date range (whole days, both included), a direction
// and a money type when chosen, and a description prefix (Turkish letters folded; the typed
// % and _ stand for themselves; rows without a description are never listed).
struct Filter {
    QDate from;
    QDate to;
    std::optional<Direction> direction;
    std::optional<QString> type;
    QString descriptionPrefix;
};
RowSet list(Database& db, const Filter& filter);

struct Totals {
    Money in;
    Money out;
    Money remaining() const { return in - out; }
};
Totals listTotals(Database& db, const Filter& filter);
// The all-time balance of a money type, or of every type.
Money balance(Database& db, const std::optional<QString>& type);
// Today's cash ("Nakit") in and out, by the program's clock.
Totals todaysCash(Database& db);

} // namespace cashbook
