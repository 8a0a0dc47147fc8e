#include "reports/reportqueries.h"

namespace reportqueries {

RowSet firm(Database& db) {
    return db.query(QStringLiteral("SELECT * FROM tblfirma ORDER BY Kimlik LIMIT 1"));
}

RowSet customerList(Database& db) {
    return db.query(customerListQuery().sql);
}

QueryText customerListQuery() {
    return {QStringLiteral("SELECT * FROM tblmusteri ORDER BY Adi COLLATE turkish"), {}};
}

RowSet creditors(Database& db) {
    return db.query(creditorsQuery().sql);
}

QueryText creditorsQuery() {
    // A customer with collections and no debt at all is in credit too: missing sums count as 0.
    // Grouped on the key, so that two customers of the same name keep their own rows.
    return {QStringLiteral(
                "SELECT tblmusteri.Adi, tblmusteri.Soyadi, COALESCE(Sum(tblislem.Tahsilat), 0) AS "
                "ToplamTahsilat, "
                "COALESCE(Sum(tblislem.Borc), 0) AS ToplamBorc, "
                "COALESCE(Sum(tblislem.Borc), 0) - COALESCE(Sum(tblislem.Tahsilat), 0) AS Alacak, "
                "tblmusteri.Cep\n"
                "FROM tblmusteri INNER JOIN tblislem ON tblmusteri.Sirano = tblislem.Islemid\n"
                "GROUP BY tblmusteri.Sirano, tblmusteri.Adi, tblmusteri.Soyadi, tblmusteri.Cep\n"
                "HAVING COALESCE(Sum([Borc]), 0) - COALESCE(Sum([Tahsilat]), 0) < 0\n"
                "ORDER BY tblmusteri.Adi COLLATE turkish, tblmusteri.Soyadi COLLATE turkish, "
                "tblmusteri.Sirano"),
            {}};
}

ReceiptSettings receiptSettings(Database& db) {
    const RowSet rows = db.query(QStringLiteral("SELECT * FROM tblayar ORDER BY Sirano LIMIT 1"));
    ReceiptSettings settings;
    // Without a settings row both settings keep their empty defaults.
    if (rows.isEmpty())
        return settings;
    const RowRef row = rows.row(0);
    // SELECT * brings whatever columns the book has, so each is looked up before it is read.
    if (rows.columnIndex(QStringLiteral("Fisgenislik")) >= 0)
        settings.width = row.value(QStringLiteral("Fisgenislik"));
    if (rows.columnIndex(QStringLiteral("TermalYazici")) >= 0)
        settings.printer = row.text(QStringLiteral("TermalYazici"));
    return settings;
}

RowSet cashSale(Database& db, qint64 saleKey) {
    return db.query(QStringLiteral("SELECT * FROM tblpesinislem WHERE Kimlik = :key"),
                    {{QStringLiteral("key"), saleKey}});
}

RowSet cashSaleLines(Database& db, qint64 saleKey) {
    // Without the ORDER BY, SQLite promises no order of the lines.
    return db.query(
        QStringLiteral("SELECT * FROM tblpesinislemdetay WHERE islemid = :key ORDER BY Kimlik"),
        {{QStringLiteral("key"), saleKey}});
}

} // namespace reportqueries
