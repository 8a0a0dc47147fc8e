#pragma once

#include "data/database.h"

#include <QDate>
#include <QStringList>
#include <optional>

// What the add and edit screens write into a customer row. Phones are digits only; the
// identity number is the mask text.
struct CustomerFields {
    QString adi;
    QString soyadi;
    QString lakabi;
    QString telefon;
    QString cep;
    QString fax;
    QString email;
    QString tcNo;
    QString ozelAlan;
    QString adres;
    QString aciklama;
    QDate kayitTarihi;
    Money krediLimiti; // zero for no limit
};

// The customer records: their SQL and rules, used by every customer screen.
namespace customers {

inline const QString openingBalanceText = QStringLiteral("AÇILIŞ BAKİYESİ");

// Every group value in use, in the order the database groups them.
QStringList groups(Database& db);
bool hasNamesake(Database& db, const QString& adi, const QString& soyadi);

// Adds the customer and, when the amount is not zero, its opening-balance line dated today;
// both land or neither. Answers the new customer's number.
qint64 add(Database& db, const CustomerFields& fields, Money openingBalance);
// The opening balance of a customer taken over from a paper book: its date and the date the
// customer promised to pay it by (none when not given).
struct OpeningBalance {
    Money amount;
    QDate date;
    QDate promised;
};
// As above, the opening-balance line dated as given. Its running balance is left to the
// caller's walk, as for a line of the add screen.
qint64 add(Database& db, const CustomerFields& fields, const OpeningBalance& opening);
// Many customers at once, as add writes each, in one transaction; their running balances are
// left to one walk of the caller. Answers the first new customer's number (none when the list
// is empty); the others follow it in the list's order.
struct NewCustomer {
    CustomerFields fields;
    OpeningBalance opening;
};
std::optional<qint64> addAll(Database& db, const QList<NewCustomer>& added);
void update(Database& db, qint64 sirano, const CustomerFields& fields);
// Deletes the customer with all of its transactions, together or not at all.
void remove(Database& db, qint64 sirano);

// The search boxes of the customer search.
enum class SearchBox { Adi, Soyadi, Lakabi };
struct SearchTexts {
    QString adi;
    QString soyadi;
    QString lakabi;
};
// Customers whose columns contain the typed texts: the changed box's column always, the
// others only when their box is not empty; the nickname box with all boxes empty lists all.
// A changed box holding a phone number (digits with blanks or dashes, no letter) finds the
// customers by their numbers instead, as byPhone does: no name is written in digits alone.
RowSet search(Database& db, SearchBox changed, const SearchTexts& texts);
// Customers one of whose numbers (Telefon, Cep, Fax) starts with the typed one, the leading
// 0, blanks and dashes aside on both sides; in name order.
RowSet byPhone(Database& db, const QString& typed);
// Every customer, by first name or by number.
RowSet all(Database& db, bool byNumber);
// The customer of that number: one row, or none when it has been deleted.
RowSet byNumber(Database& db, qint64 sirano);
// How far the customer's balance would go over its credit limit if it grew by the increase:
// nothing when the customer has no limit or stays within it.
std::optional<Money> creditLimitExcess(Database& db, qint64 sirano, Money increase);
// The question (or, for a restricted user, the refusal) of a credit sale that goes over it.
QString creditLimitText(Money excess);

// The longest note a customer keeps.
inline constexpr int noteLength = 255;
// Stores the customer's note; a note longer than noteLength is an error.
void saveNote(Database& db, qint64 sirano, const QString& note);

// The registration date of a customer whose date is empty: the date of its earliest
// transaction, or 30.12.1899 when it has none; stored into the row and answered.
QDate backFillRegistrationDate(Database& db, qint64 sirano);
inline const QDate noTransactionDate{1899, 12, 30};

} // namespace customers
