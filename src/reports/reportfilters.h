#pragma once

#include "data/money.h"

#include <QDate>
#include <QString>
#include <optional>

// What a report screen hands the report holder to choose the rows of a report: the customer
// or supplier, the dates, the kind of lines and the other choices, never a piece of SQL.

// Whole days, both ends included. A range without a first day reaches back to the first line.
struct DateRange {
    QDate from;
    QDate to;
};

// Every line, the debts only or the collections (payments) only.
enum class LineKind { All, Debts, Collections };

// Customer transactions between two dates with their customers' names (frx_islembazinda).
struct TransactionFilter {
    DateRange range;
    LineKind kind = LineKind::All;
    QString group;            // the customers' OzelAlan; empty for every customer
    bool onlyDebtors = false; // only customers whose balance is above 0
    enum class Order { ByDate, ByName } order = Order::ByDate;
};

// One customer's transactions (frx_musterirapor) or one supplier's (frx_tdekstre).
struct AccountFilter {
    qint64 key = 0; // the customer's Sirano or the supplier's Kimlik
    LineKind kind = LineKind::All;
    std::optional<DateRange> range;
};

// Balances of customers, inclusive at both ends.
struct BalanceRange {
    Money from;
    Money to;
};

// Customers with their totals (frx_detay).
struct DebtorFilter {
    enum class Balance {
        Owing,     // balance above 0
        Any,       // every customer with a transaction
        NeverPaid, // balance above 0 and no collection at all
        NotOwing,  // balance 0 or below
    } balance = Balance::Owing;
    std::optional<QString> group; // the customers' OzelAlan
    std::optional<BalanceRange> balanceRange;
    bool overCreditLimit = false; // only customers whose balance is above their credit limit
    enum class Order { ByName, BalanceAscending, BalanceDescending } order = Order::ByName;
};

// Sales per product and price between two dates (frx_satisraporu).
struct SalesFilter {
    DateRange range;
    bool creditSales = false; // otherwise the cash sales
    QString product;          // empty for every product
};

// Suppliers with their totals (frx_tddetay).
struct SupplierBalanceFilter {
    enum class Balance {
        Owed,  // the shop owes them: debts above payments
        Owing, // they owe the shop: payments above debts
        Any,   // every supplier with a transaction
    } balance = Balance::Owed;
    std::optional<QString> sector;
};
