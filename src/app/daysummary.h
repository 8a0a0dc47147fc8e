#pragma once

#include "data/database.h"

#include <QDate>
#include <QList>

// The figures of "Günün Özeti" as of a day. Each group of figures is one query over indexed
// columns; nothing is summed outside the engine.
namespace daysummary {

struct Sales {
    Money cashSales;   // the day's cash sales (tblpesinislem)
    Money creditSales; // the day's credit lines
    Money collections; // the day's collections, of any money type
    // The day's collections posted into the cash book as cash; the rest came as card,
    // cheque, note or bank money, or was not posted.
    Money cashCollections;
    Money otherCollections() const { return collections - cashCollections; }
};
Sales sales(Database& db, const QDate& day);

struct CashBook {
    Money cashIn; // the day's cash ("Nakit") in and out
    Money cashOut;
    Money balance; // the whole cash book
};
CashBook cashBook(Database& db, const QDate& day);

// What customers owe, with the promises and the age of the debts, in one pass over the lines
// by customer. A customer's balance counts in the age bucket of its oldest debt still unpaid,
// collections paying the oldest debts first.
struct Customers {
    Money owed;
    qint64 owing = 0; // customers whose balance is above zero
    qint64 promisesToday = 0;
    Money promisedToday;
    qint64 promisesOverdue = 0;
    Money promisedOverdue;
    // 0-30, 31-60, 61-90 and over 90 days.
    Money byAge[4];
};
Customers customers(Database& db, const QDate& day);

struct Suppliers {
    Money owed;    // what the shop owes its suppliers (their balances above zero)
    Money dueWeek; // debts promised from the day to six days after it
};
Suppliers suppliers(Database& db, const QDate& day);

// Credit sales and collections of each of the twelve months up to the day's, oldest first;
// a month without lines is there with zeros.
struct Month {
    QDate first; // the month's first day
    Money creditSales;
    Money collections;
};
QList<Month> lastTwelveMonths(Database& db, const QDate& day);

} // namespace daysummary
