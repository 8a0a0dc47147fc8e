#pragma once

#include "data/database.h"
#include "data/settings.h"
#include "reports/reportfilters.h"

#include <QDate>
#include <optional>

// The four kinds of items the program reminds of at start: promised customer debts,
// promised supplier debts, unpaid promissory notes and open cheques that fall due. Each
// kind is counted by a counting query and listed by the report behind its count; both read
// the same condition, so a count always equals the rows its report lists.
namespace reminders {

// Whether an item counts when it falls due today only, or today or earlier.
enum class Due { Today, TodayOrEarlier };

// A reminder switch of the settings: exactly false means today only; true or never set
// (empty) means today or earlier.
Due dueRule(const std::optional<bool>& setting);

struct Rules {
    Due customers = Due::TodayOrEarlier; // Godeme
    Due suppliers = Due::TodayOrEarlier; // Tgodeme
    Due notes = Due::TodayOrEarlier;     // Gsenet
    Due cheques = Due::TodayOrEarlier;   // Gcek
};
// The rules as the settings row holds them now; without a row every kind includes overdue
// items.
Rules rules(Database& db);

// The due dates a rule takes in, as the reports' date range: today alone, or everything up
// to today.
DateRange dueRange(Due due, QDate today);

struct Counts {
    qint64 customers = 0;
    qint64 suppliers = 0;
    qint64 notes = 0;
    qint64 cheques = 0;
    bool any() const { return customers > 0 || suppliers > 0 || notes > 0 || cheques > 0; }
};

// Promised debt lines of customers who owe, one per customer, line date and promised date
// (two lines of one customer with the same dates are one item).
qint64 countCustomerPromises(Database& db, Due due, QDate today);
// Promised debt lines of suppliers the shop owes, one per supplier, line date and due date.
qint64 countSupplierDebts(Database& db, Due due, QDate today);
// Promissory notes "Ödenmedi" by their payment date.
qint64 countNotes(Database& db, Due due, QDate today);
// Cheques "Tahsil Edilmedi" or "Ödenmedi" by their due date.
qint64 countCheques(Database& db, Due due, QDate today);
Counts count(Database& db, const Rules& rules, QDate today);

// The notes and cheques behind the last two counts, every column, by due date and key, as
// their books' list reports print them.
RowSet dueNotes(Database& db, Due due, QDate today);
RowSet dueCheques(Database& db, Due due, QDate today);

} // namespace reminders
