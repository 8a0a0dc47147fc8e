#include "app/daysummary.h"

#include "cash/cashbook.h"

namespace daysummary {

namespace {

Money moneyOf(const RowRef& row, const char* column) {
    return row.money(QString::fromLatin1(column));
}

} // namespace

Sales sales(Database& db, const QDate& day) {
    const Params params{{QStringLiteral("gun"), day}};
    Sales s;
    s.cashSales = moneyOf(db.query(QStringLiteral("SELECT COALESCE(SUM(Tutar), 0) AS Tutar FROM "
                                                  "tblpesinislem WHERE Tarih = :gun"),
                                   params)
                              .row(0),
                          "Tutar");
    const RowSet lines = db.query(QStringLiteral("SELECT COALESCE(SUM(Borc), 0) AS Borc, "
                                                 "COALESCE(SUM(Tahsilat), 0) AS Tahsilat FROM "
                                                 "tblislem WHERE Tarih = :gun"),
                                  params);
    s.creditSales = moneyOf(lines.row(0), "Borc");
    s.collections = moneyOf(lines.row(0), "Tahsilat");
    s.cashCollections =
        moneyOf(db.query(QStringLiteral("SELECT COALESCE(SUM(k.Giren), 0) AS Giren FROM tblkasa k "
                                        "INNER JOIN cash_posting_source s ON s.posting_key = "
                                        "k.Kimlik AND s.source_kind = 'tahsilat' "
                                        "WHERE k.Tip = 'Nakit' AND k.Tarih = :gun"),
                         params)
                    .row(0),
                "Giren");
    return s;
}

CashBook cashBook(Database& db, const QDate& day) {
    const RowSet rows = db.query(
        QStringLiteral("SELECT COALESCE(SUM(CASE WHEN Tip = 'Nakit' AND Tarih = :gun THEN Giren "
                       "END), 0) AS Giren, COALESCE(SUM(CASE WHEN Tip = 'Nakit' AND Tarih = :gun "
                       "THEN Cikan END), 0) AS Cikan, COALESCE(SUM(Giren), 0) - "
                       "COALESCE(SUM(Cikan), 0) AS Kalan FROM tblkasa"),
        {{QStringLiteral("gun"), day}});
    return {moneyOf(rows.row(0), "Giren"), moneyOf(rows.row(0), "Cikan"),
            moneyOf(rows.row(0), "Kalan")};
}

Customers customers(Database& db, const QDate& day) {
    // Per customer: the balance, the promised debts due on the day and before it, and what is
    // left of the debts made by each age limit once every collection has paid the oldest
    // debts. The oldest unpaid debt is older than a limit exactly when that rest is above zero.
    const RowSet rows = db.query(
        QStringLiteral(
            "SELECT COUNT(*) AS Borclu, COALESCE(SUM(Bakiye), 0) AS Bakiye, "
            "COALESCE(SUM(BugunSayi), 0) AS BugunSayi, COALESCE(SUM(BugunTutar), 0) AS "
            "BugunTutar, COALESCE(SUM(GecenSayi), 0) AS GecenSayi, COALESCE(SUM(GecenTutar), 0) "
            "AS GecenTutar, "
            "COALESCE(SUM(CASE WHEN Kalan90 > 0 THEN Bakiye END), 0) AS Yas90, "
            "COALESCE(SUM(CASE WHEN Kalan90 <= 0 AND Kalan60 > 0 THEN Bakiye END), 0) AS Yas60, "
            "COALESCE(SUM(CASE WHEN Kalan60 <= 0 AND Kalan30 > 0 THEN Bakiye END), 0) AS Yas30, "
            "COALESCE(SUM(CASE WHEN Kalan30 <= 0 THEN Bakiye END), 0) AS Yas0 FROM ("
            "SELECT COALESCE(SUM(Borc), 0) - COALESCE(SUM(Tahsilat), 0) AS Bakiye, "
            "COUNT(CASE WHEN OdemeSozuTarihi = :gun AND COALESCE(Borc, 0) <> 0 THEN 1 END) AS "
            "BugunSayi, COALESCE(SUM(CASE WHEN OdemeSozuTarihi = :gun THEN Borc END), 0) AS "
            "BugunTutar, COUNT(CASE WHEN OdemeSozuTarihi < :gun AND OdemeSozuTarihi <> '' AND "
            "COALESCE(Borc, 0) <> 0 THEN 1 END) AS GecenSayi, COALESCE(SUM(CASE WHEN "
            "OdemeSozuTarihi < :gun AND OdemeSozuTarihi <> '' THEN Borc END), 0) AS GecenTutar, "
            "COALESCE(SUM(CASE WHEN Tarih < :sinir30 THEN Borc END), 0) - "
            "COALESCE(SUM(Tahsilat), 0) AS Kalan30, "
            "COALESCE(SUM(CASE WHEN Tarih < :sinir60 THEN Borc END), 0) - "
            "COALESCE(SUM(Tahsilat), 0) AS Kalan60, "
            "COALESCE(SUM(CASE WHEN Tarih < :sinir90 THEN Borc END), 0) - "
            "COALESCE(SUM(Tahsilat), 0) AS Kalan90 "
            "FROM tblislem GROUP BY Islemid) AS musteri WHERE Bakiye > 0"),
        {{QStringLiteral("gun"), day},
         {QStringLiteral("sinir30"), day.addDays(-30)},
         {QStringLiteral("sinir60"), day.addDays(-60)},
         {QStringLiteral("sinir90"), day.addDays(-90)}});
    const RowRef r = rows.row(0);
    Customers c;
    c.owing = r.integer(QStringLiteral("Borclu"));
    c.owed = moneyOf(r, "Bakiye");
    c.promisesToday = r.integer(QStringLiteral("BugunSayi"));
    c.promisedToday = moneyOf(r, "BugunTutar");
    c.promisesOverdue = r.integer(QStringLiteral("GecenSayi"));
    c.promisedOverdue = moneyOf(r, "GecenTutar");
    c.byAge[0] = moneyOf(r, "Yas0");
    c.byAge[1] = moneyOf(r, "Yas30");
    c.byAge[2] = moneyOf(r, "Yas60");
    c.byAge[3] = moneyOf(r, "Yas90");
    return c;
}

Suppliers suppliers(Database& db, const QDate& day) {
    const RowSet rows = db.query(
        QStringLiteral(
            "SELECT COALESCE(SUM(CASE WHEN Bakiye > 0 THEN Bakiye END), 0) AS Bakiye, "
            "COALESCE(SUM(CASE WHEN Bakiye > 0 THEN Hafta END), 0) AS Hafta FROM ("
            "SELECT COALESCE(SUM(Borc), 0) - COALESCE(SUM(Odeme), 0) AS Bakiye, "
            "COALESCE(SUM(CASE WHEN OdemeSozuTarihi BETWEEN :gun AND :son THEN Borc END), 0) "
            "AS Hafta FROM tbltedarikciislem GROUP BY TedarikciKimlik) AS tedarikci"),
        {{QStringLiteral("gun"), day}, {QStringLiteral("son"), day.addDays(6)}});
    return {moneyOf(rows.row(0), "Bakiye"), moneyOf(rows.row(0), "Hafta")};
}

QList<Month> lastTwelveMonths(Database& db, const QDate& day) {
    const QDate first = QDate(day.year(), day.month(), 1).addMonths(-11);
    const RowSet rows = db.query(
        QStringLiteral("SELECT substr(Tarih, 1, 7) AS Ay, COALESCE(SUM(Borc), 0) AS Borc, "
                       "COALESCE(SUM(Tahsilat), 0) AS Tahsilat FROM tblislem "
                       "WHERE Tarih >= :ilk AND Tarih <= :gun GROUP BY substr(Tarih, 1, 7)"),
        {{QStringLiteral("ilk"), first}, {QStringLiteral("gun"), day}});
    QList<Month> months;
    for (int i = 0; i < 12; ++i)
        months.append({first.addMonths(i), Money(), Money()});
    for (int i = 0; i < rows.recordCount(); ++i) {
        const QDate month = QDate::fromString(
            rows.row(i).text(QStringLiteral("Ay")) + QStringLiteral("-01"), Qt::ISODate);
        for (Month& m : months)
            if (m.first == month) {
                m.creditSales = moneyOf(rows.row(i), "Borc");
                m.collections = moneyOf(rows.row(i), "Tahsilat");
            }
    }
    return months;
}

} // namespace daysummary
