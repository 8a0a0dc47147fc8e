#pragma once

#include "reports/printinputs.h"

// What the slips and the statement dialog take besides the customer and the tax note.

// One credit sale; the texts as the account book shows them.
struct CreditSaleSlip {
    SlipCustomer customer;
    QString aciklama, fiyat, miktar, borc;
    QDate tarih;
};

// The account book's totals texts and the statement's date range, for the A4 statement.
struct StatementTotals {
    QString toplamBorc, toplamOdeme, toplamKalan, tarihAraligi;
};
