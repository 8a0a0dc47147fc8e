#pragma once

#include "cash/cashbook.h"
#include "data/database.h"
#include "papers/register.h"

#include <QDate>
#include <QStringList>
#include <optional>

// The register of cheques (tblcek): cheques the shop received from customers and cheques it
// handed out to suppliers, their states, the list of the cheque book and the postings into
// the cash book a cheque brings with it. Every change is one transaction.
namespace cheques {

using papers::given;
using papers::received;

inline const QString notCollected = QStringLiteral("Tahsil Edilmedi");
inline const QString collected = QStringLiteral("Tahsil Edildi");
inline const QString notPaid = QStringLiteral("Ödenmedi");
inline const QString paid = QStringLiteral("Ödendi");
inline const QString endorsed = QStringLiteral("Ciro Edildi");

// The kind and its stored text in CekTuru.
using papers::Kind;
using papers::kindOf;
using papers::kindText;
// The states offered on entry for a kind, the default first.
QStringList states(Kind kind);

// One cheque as the entry screen hands it over. The state is free text.
struct Cheque {
    Kind kind = Kind::Received;
    QDate dueDate;
    Money amount;
    QString number;
    QString creditor;
    QString holder;
    QString bank;
    QString branch;
    QString accountNo;
    QString iban; // the masked text, spaces included
    QString state;
    QString description;
};

// The first rule a cheque breaks, in the order the entry screen checks them; the holder is
// the cheque's own name.
using papers::Field;
using papers::Problem;
std::optional<Problem> check(const Cheque& cheque);
using papers::showsAsZero;

// The company's name, the default creditor of a received and holder of a given cheque.
using papers::companyName;

// The cash book row a new received cheque brings in: dated now, of type "Çek", naming the
// holder and the due date.
cashbook::Entry incomingEntry(const Cheque& cheque);

// Adds a cheque; when postToCash is set and the cheque was received, its incoming row is
// posted in the same transaction (a given cheque is not money in and is never posted).
// A cheque that fails the check is refused with std::invalid_argument. Answers its key.
qint64 add(Database& db, const Cheque& cheque, bool postToCash = false);
// Rewrites every column of the cheque of that key.
void update(Database& db, qint64 key, const Cheque& cheque);
void remove(Database& db, qint64 key);
void removeAll(Database& db);
// The cheque of that key; none when it has been deleted.
std::optional<Cheque> find(Database& db, qint64 key);

// Moves the cheque to a state; inside the caller's transaction when there is one (the
// cash-out dialog writes its row and the cheque's new state together).
void setState(Database& db, qint64 key, const QString& state);
// The cash-out rows the cheque book prefills: paying a given cheque, using any cheque.
cashbook::Entry paymentEntry(const Cheque& cheque);
cashbook::Entry useEntry(const Cheque& cheque);

// The source of a cheque's money going out of the cash book (paid, used or given to a
// supplier).
cashbook::Source moneyOut(qint64 key);

// The description a collection or supplier payment takes from a handed-back cheque.
QString handBackDescription(const Cheque& cheque);
// The endorsement of a cheque given to a supplier in a payment.
void endorse(Database& db, qint64 key, const QString& supplierName);

// The cheque book's filter. Without a date range the due dates from 1899 to 2099 are listed.
enum class SearchBy { Holder, Creditor };
using Filter = papers::Filter<SearchBy>;
// The cheques of the filter, by due date, ties by key.
RowSet list(Database& db, const Filter& filter);

using Totals = papers::Totals;
// The sums of the listed received and given cheques.
Totals totals(const RowSet& rows);

// A stored row read back as a cheque.
Cheque fromRow(const RowRef& row);

// The register of cheques as the shared writes and the book see it.
const papers::Register<Cheque>& description();

} // namespace cheques
