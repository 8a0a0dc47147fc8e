#pragma once

#include "data/database.h"
#include "papers/register.h"

#include <QDate>
#include <QStringList>
#include <optional>

// The register of promissory notes (tblsenet): notes the shop received from customers who owe
// it and notes it signed to suppliers, their states, monthly series and the list of the note
// book. Every change is one transaction.
namespace notes {

using papers::given;
using papers::received;

inline const QString notPaid = QStringLiteral("Ödenmedi");
inline const QString paid = QStringLiteral("Ödendi");
inline const QString withLawyer = QStringLiteral("Avukata Verildi");

// The kind and its stored text in SenetTuru.
using papers::Kind;
using papers::kindOf;
using papers::kindText;
// The states offered on entry, the default first; the same for both kinds.
QStringList states();

// One note as the entry screen hands it over. The state is free text.
struct Note {
    Kind kind = Kind::Received;
    QDate issueDate; // DuzenlemeTarihi
    QDate dueDate;   // OdemeTarihi
    Money amount;
    QString number;
    QString creditor;
    QString court;
    QString debtorName;
    QString debtorAddress;
    QString debtorId;        // a person's identity number
    QString debtorTaxOffice; // a firm's
    QString debtorTaxNumber; // a firm's
    QString guarantorName;
    QString guarantorId;
    QString state;
    QString mobile;
};

// The first rule a note breaks, in the order the entry screen checks them; the debtor is the
// note's own name.
using papers::Field;
using papers::Problem;
std::optional<Problem> check(const Note& note);

// Adds a note; one that fails the check is refused with std::invalid_argument. Answers its key.
qint64 add(Database& db, const Note& note);

// The due date of the i-th note (from 1) of a monthly series: the first due date plus i - 1
// months, the day clamped to the month's last day. Counted from the first date each time, so
// that 31.01 gives 28.02 and then 31.03, never 28.03.
QDate seriesDueDate(QDate first, int index);
inline constexpr int seriesMinimum = 2;
inline constexpr int seriesMaximum = 100;
// Adds `count` notes (2 to 100) carrying the whole amount each, numbered "1" to "count", due
// monthly from the note's due date; its own number is not used. All of them or none are
// written. Answers their keys in order.
QList<qint64> addSeries(Database& db, const Note& note, int count);

// Rewrites every column of the note of that key.
void update(Database& db, qint64 key, const Note& note);
void setState(Database& db, qint64 key, const QString& state);
void remove(Database& db, qint64 key);
void removeAll(Database& db);
// The note of that key; none when it has been deleted.
std::optional<Note> find(Database& db, qint64 key);

// The description a collection or supplier payment takes from a handed-back note.
QString handBackDescription(const Note& note);

// The note book's filter. Without a date range the due dates from 1899 to 2099 are listed.
enum class SearchBy { Debtor, Creditor };
using Filter = papers::Filter<SearchBy>;
// The notes of the filter, by due date, ties by key.
RowSet list(Database& db, const Filter& filter);

using Totals = papers::Totals;
// The sums of the listed received and given notes.
Totals totals(const RowSet& rows);

// A stored row read back as a note.
Note fromRow(const RowRef& row);

// The register of notes as the shared writes and the book see it.
const papers::Register<Note>& description();

} // namespace notes
