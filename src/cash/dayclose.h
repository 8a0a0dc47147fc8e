#pragma once

#include "data/database.h"

#include <QDate>
#include <QTime>
#include <optional>
#include <vector>

// The day close ("Gün Sonu"): the day's figures from the cash book and the sales, the cash
// the drawer should hold, the cash counted in it, and one saved close per day (tblgunsonu).
namespace dayclose {

// The cash sales of one money type, as their cash book postings name it; a sale that was
// not posted into the cash book stands under "Kasaya işlenmemiş".
struct PaymentGroup {
    QString type;
    qint64 count = 0;
    Money total;
};

inline const QString notPosted = QStringLiteral("Kasaya işlenmemiş");

struct Figures {
    QDate day;
    // The cash-sale list of the day (tblpesinislem).
    qint64 cashSaleCount = 0;
    Money cashSales;
    std::vector<PaymentGroup> cashSalesByType;
    // The customer lines of the day (tblislem): debts and collections; a collection is in
    // cash when the cash book holds its posting as "Nakit".
    qint64 creditSaleCount = 0;
    Money creditSales;
    Money cashCollections;
    Money otherCollections;
    // The day's "Nakit" rows of the cash book entered by hand (no source behind them).
    Money handIn;
    Money handOut;
    // Every "Nakit" row of the day in the cash book.
    Money cashIn;
    Money cashOut;
    // The counted cash of the latest close before the day, zero when there is none.
    std::optional<QDate> previousDay;
    Money previousCounted;
    Money expectedCash() const { return previousCounted + cashIn - cashOut; }
};

Figures compute(Database& db, const QDate& day);

struct Record {
    qint64 key = 0;
    Figures figures;
    Money counted;
    QTime closedAt;
    Money difference() const { return counted - figures.expectedCash(); }
};

// The saved close of the day, none when the day was not closed.
std::optional<Record> find(Database& db, const QDate& day);
// Saves the close of its day, in place of an earlier close of the same day. Answers its key.
qint64 save(Database& db, const Figures& figures, Money counted, const QTime& closedAt);
// Every saved close, the latest day first, with the figures of tblgunsonu.
RowSet history(Database& db);

} // namespace dayclose
