#pragma once

#include "data/database.h"

#include <QString>
#include <QVariant>
#include <vector>

// The figures of the general report ("Genel Rapor"): counts and totals over the whole book,
// each computed in SQL. A figure whose table does not exist in an old book is zero.
namespace generalreport {

struct Figures {
    qint64 customers = 0, debtorCustomers = 0, creditorCustomers = 0;
    qint64 suppliers = 0, suppliersOwed = 0, suppliersOwing = 0;
    Money creditSales, creditCollections, creditRemaining;
    Money cashSales, cashSalesCost, cashSalesMargin;
    qint64 products = 0, productsInStock = 0, productsSoldOut = 0;
    Money cashIn, cashOut, cashRemaining;
    Money cheques, chequesTaken, chequesGiven;
    qint64 chequeCount = 0;
    Money notes, notesTaken, notesGiven;
    qint64 noteCount = 0;
};

Figures compute(Database& db);

// The report's variables by name ("toplam_musteri", ...): counts as numbers, totals as Money.
std::vector<std::pair<QString, QVariant>> variables(const Figures& figures);

} // namespace generalreport
