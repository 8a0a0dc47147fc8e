// The queries of the supplier, sales, cash-sale and promissory-note reports. Suppliers are
// joined and grouped on their key, so that two suppliers of the same name and sector keep
// their own rows; a sold product is the first product of its name, as the stock is.
#include "reports/reportqueries.h"

namespace reportqueries {

namespace {

// COALESCE turns a sum over NULL amounts into 0. Without it a supplier with debts but no payment
// amounts would get a NULL balance, which neither HAVING test below would keep.
const QString supplierBalance = QStringLiteral("(COALESCE(Sum(tbltedarikciislem.Borc), 0) - "
                                               "COALESCE(Sum(tbltedarikciislem.Odeme), 0))");

} // namespace

RowSet supplierRecord(Database& db, qint64 kimlik) {
    return db.query(QStringLiteral("SELECT * FROM tbltedarikci WHERE Kimlik = :kimlik"),
                    {{QStringLiteral("kimlik"), kimlik}});
}

// The text from accountCondition stands where the WHERE clause belongs, so it has to bring its own
// keyword. YuruyenBakiye is read from the row, not added up here, so a narrower filter does not
// restart it.
RowSet supplierTransactions(Database& db, const AccountFilter& filter) {
    Params params;
    const QString where = accountCondition(QStringLiteral("TedarikciKimlik"), filter,
                                           QStringLiteral("Odeme"), params);
    return db.query(QStringLiteral("SELECT Kimlik, FaturaNo, Aciklama, Tarih, Saat, Borc, Odeme, "
                                   "YuruyenBakiye\nFROM tbltedarikciislem\n%1\n"
                                   "ORDER BY Tarih, Kimlik")
                        .arg(where),
                    params);
}

RowSet supplierBalances(Database& db, const SupplierBalanceFilter& filter) {
    Params params;
    QString sql =
        QStringLiteral("SELECT tbltedarikci.Kimlik, tbltedarikci.Adi, tbltedarikci.Sektoru, "
                       "tbltedarikci.Telefon, COALESCE(Sum(tbltedarikciislem.Borc), 0) AS "
                       "ToplamBorc, COALESCE(Sum(tbltedarikciislem.Odeme), 0) AS ToplamOdeme, "
                       "%1 AS Bakiye\n"
                       "FROM tbltedarikci INNER JOIN tbltedarikciislem "
                       "ON tbltedarikci.Kimlik = tbltedarikciislem.TedarikciKimlik\n")
            .arg(supplierBalance);
    if (filter.sector && filter.sector->isEmpty()) {
        // No sector chosen lists nothing, not the suppliers whose sector was left empty.
        sql += QStringLiteral("WHERE 1 = 0\n");
    } else if (filter.sector) {
        sql += QStringLiteral("WHERE tbltedarikci.Sektoru = :sektor\n");
        params.emplace_back(QStringLiteral("sektor"), *filter.sector);
    }
    sql += QStringLiteral("GROUP BY tbltedarikci.Kimlik, tbltedarikci.Adi, tbltedarikci.Sektoru, "
                          "tbltedarikci.Telefon\n");
    if (filter.balance == SupplierBalanceFilter::Balance::Owed)
        sql += QStringLiteral("HAVING %1 > 0\n").arg(supplierBalance);
    else if (filter.balance == SupplierBalanceFilter::Balance::Owing)
        sql += QStringLiteral("HAVING %1 < 0\n").arg(supplierBalance);
    sql += QStringLiteral("ORDER BY tbltedarikci.Sektoru COLLATE turkish, tbltedarikci.Adi "
                          "COLLATE turkish, tbltedarikci.Kimlik");
    return db.query(sql, params);
}

// Gives one row per supplier, due date and transaction date: entries of 100 and 200 made on one
// day and due on one day become a single 300. Bakiye covers the supplier's whole account, whatever
// the range, and so repeats on each of the supplier's rows. The test against '' matters for the
// open range, where an empty text would sort before :son and pass.
RowSet supplierDueDebts(Database& db, const DateRange& due) {
    Params params{{QStringLiteral("son"), due.to}};
    QString range = QStringLiteral(" AND tbltedarikciislem.OdemeSozuTarihi <= :son");
    // Without a valid first day the range is open at the start, so older due dates are listed too.
    // :ilk is bound only when the text names it.
    if (due.from.isValid()) {
        range = QStringLiteral(" AND tbltedarikciislem.OdemeSozuTarihi BETWEEN :ilk AND :son");
        params.emplace_back(QStringLiteral("ilk"), due.from);
    }
    return db.query(
        QStringLiteral(
            "SELECT tbltedarikci.Adi, tbltedarikci.Sektoru, tbltedarikci.Telefon, borclu.Bakiye, "
            "Sum(tbltedarikciislem.Borc) AS ToplamBorc, tbltedarikciislem.OdemeSozuTarihi, "
            "tbltedarikciislem.Tarih\n"
            "FROM tbltedarikci\n"
            "INNER JOIN (SELECT TedarikciKimlik, COALESCE(Sum(Borc), 0) - COALESCE(Sum(Odeme), 0) "
            "AS Bakiye FROM tbltedarikciislem GROUP BY TedarikciKimlik) AS borclu "
            "ON borclu.TedarikciKimlik = tbltedarikci.Kimlik AND borclu.Bakiye > 0\n"
            "INNER JOIN tbltedarikciislem ON tbltedarikciislem.TedarikciKimlik = "
            "tbltedarikci.Kimlik\n"
            "WHERE tbltedarikciislem.OdemeSozuTarihi IS NOT NULL AND "
            "tbltedarikciislem.OdemeSozuTarihi <> '' AND COALESCE(tbltedarikciislem.Borc, 0) <> "
            "0%1\n"
            "GROUP BY tbltedarikci.Kimlik, tbltedarikci.Adi, tbltedarikci.Sektoru, "
            "tbltedarikci.Telefon, borclu.Bakiye, tbltedarikciislem.OdemeSozuTarihi, "
            "tbltedarikciislem.Tarih\n"
            "ORDER BY tbltedarikciislem.OdemeSozuTarihi, tbltedarikciislem.Tarih, "
            "tbltedarikci.Kimlik")
            .arg(range),
        params);
}

// Table and column names cannot be bound, so they are put into the text from the fixed literals
// here, while the product's name is bound. Joining on the lowest Kimlik of a name keeps a sale of
// 3 from counting as 6 when two stock rows share that name. A sale whose name is not in the stock
// drops out, and a product sold at 10 and at 12 gets two rows.
RowSet sales(Database& db, const SalesFilter& filter) {
    // Credit sales name their product in Yapilan; cash sales in the saved query's UrunAdi.
    const QString source =
        filter.creditSales ? QStringLiteral("tblislem") : QStringLiteral("tblpesinsatislar");
    const QString name = filter.creditSales ? QStringLiteral("Yapilan") : QStringLiteral("UrunAdi");
    const QString quantity = filter.creditSales ? QStringLiteral("Adet") : QStringLiteral("Miktar");
    const QString amount = filter.creditSales ? QStringLiteral("Borc") : QStringLiteral("Tutar");
    Params params{{QStringLiteral("ilk"), filter.range.from},
                  {QStringLiteral("son"), filter.range.to}};
    QString productCondition;
    if (!filter.product.isEmpty()) {
        // The column name is filled in here because the arg call below replaces its five markers
        // in one pass and does not look inside the inserted texts.
        productCondition = QStringLiteral(" AND s.%1 = :urun").arg(name);
        params.emplace_back(QStringLiteral("urun"), filter.product);
    }
    return db.query(
        QStringLiteral(
            "SELECT tblstok.Adi, tblstok.AlisFiyati, s.Fiyat AS Fiyat, Sum(s.%1) AS ToplamAdet, "
            "Sum(s.%2) AS ToplamSatis\n"
            "FROM %3 AS s INNER JOIN tblstok ON tblstok.Kimlik = "
            "(SELECT Min(p.Kimlik) FROM tblstok AS p WHERE p.Adi = s.%4)\n"
            "WHERE s.Tarih BETWEEN :ilk AND :son%5\n"
            "GROUP BY tblstok.Kimlik, tblstok.Adi, tblstok.AlisFiyati, s.Fiyat\n"
            "ORDER BY tblstok.Adi COLLATE turkish, tblstok.Kimlik, s.Fiyat")
            .arg(quantity, amount, source, name, productCondition),
        params);
}

// EXISTS keeps the names that are still in the stock without multiplying rows, and GROUP BY gives
// each name once. Cash names come from the sale lines themselves, so this list does not need
// tblpesinsatislar.
QStringList soldProducts(Database& db, bool creditSales) {
    const RowSet rows = db.query(
        creditSales
            ? QStringLiteral(
                  "SELECT tblislem.Yapilan AS Adi FROM tblislem "
                  "WHERE EXISTS (SELECT 1 FROM tblstok WHERE tblstok.Adi = tblislem.Yapilan) "
                  "GROUP BY tblislem.Yapilan ORDER BY tblislem.Yapilan COLLATE turkish")
            : QStringLiteral("SELECT d.UrunAdi AS Adi FROM tblpesinislemdetay AS d "
                             "WHERE EXISTS (SELECT 1 FROM tblstok WHERE tblstok.Adi = d.UrunAdi) "
                             "GROUP BY d.UrunAdi ORDER BY d.UrunAdi COLLATE turkish"));
    QStringList names;
    for (int i = 0; i < rows.recordCount(); ++i)
        names << rows.row(i).text(QStringLiteral("Adi"));
    return names;
}

// The columns are the ones sales() reads from tblpesinsatislar for cash sales; keep the two lists
// in step.
bool cashSalesQueryReady(Database& db) {
    // The probe's failure is the answer: a missing view, or one that names a missing column.
    return db.canPrepare(
        QStringLiteral("SELECT UrunAdi, Fiyat, Miktar, Tutar, Tarih FROM tblpesinsatislar"));
}

RowSet dailyCashSales(Database& db) {
    return db.query(
        QStringLiteral("SELECT * FROM tblpesinislem WHERE Tarih = Date() ORDER BY Saat, Kimlik"));
}

// Selects by the sale's date, as dailyCashSales does, so that the lines belong to the sales listed
// there. Taking just the line's columns keeps the sale's own Kimlik from clashing with the line's.
RowSet dailyCashSaleLines(Database& db) {
    return db.query(QStringLiteral(
        "SELECT tblpesinislemdetay.* FROM tblpesinislemdetay INNER JOIN tblpesinislem "
        "ON tblpesinislemdetay.islemid = tblpesinislem.Kimlik WHERE tblpesinislem.Tarih = Date() "
        "ORDER BY tblpesinislemdetay.Kimlik"));
}

RowSet promissoryNote(Database& db, qint64 kimlik) {
    return db.query(QStringLiteral("SELECT * FROM tblsenet WHERE Kimlik = :kimlik"),
                    {{QStringLiteral("kimlik"), kimlik}});
}

} // namespace reportqueries
