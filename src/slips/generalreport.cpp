#include "slips/generalreport.h"

#include "data/enginefailures.h"

namespace generalreport {

namespace {

// A query over a table that an old book lacks counts as nothing; any other failure is an
// error of the report.
bool missingTable(const DatabaseError& error) { return enginefailures::isMissingTable(error); }

RowRef firstRow(const RowSet& rows) { return rows.row(0); }

qint64 count(Database& db, const QString& sql) {
    try {
        return firstRow(db.query(sql)).integer(QStringLiteral("n"));
    } catch (const DatabaseError& error) {
        if (missingTable(error))
            return 0;
        throw;
    }
}

// Sums of money columns, in the order of the statement's columns s0, s1, ...
std::vector<Money> sums(Database& db, const QString& sql, int columns) {
    try {
        const RowSet rows = db.query(sql);
        std::vector<Money> out;
        for (int i = 0; i < columns; ++i)
            out.push_back(firstRow(rows).money(QStringLiteral("s%1").arg(i)));
        return out;
    } catch (const DatabaseError& error) {
        if (missingTable(error))
            return std::vector<Money>(static_cast<size_t>(columns));
        throw;
    }
}

void customerFigures(Database& db, Figures& f) {
    f.customers = count(db, QStringLiteral("SELECT COUNT(*) AS n FROM tblmusteri"));
    f.debtorCustomers = count(db, QStringLiteral("SELECT COUNT(*) AS n FROM borclulistesi"));
    f.creditorCustomers = count(db, QStringLiteral(
        "SELECT COUNT(*) AS n FROM (SELECT m.Sirano FROM tblmusteri m "
        "INNER JOIN tblislem i ON i.Islemid = m.Sirano GROUP BY m.Sirano "
        "HAVING COALESCE(SUM(i.Borc), 0) - COALESCE(SUM(i.Tahsilat), 0) < 0) AS creditors"));
    const QString supplierBalances = QStringLiteral(
        "SELECT COALESCE(SUM(i.Borc), 0) - COALESCE(SUM(i.Odeme), 0) AS Fark FROM tbltedarikci t "
        "INNER JOIN tbltedarikciislem i ON i.TedarikciKimlik = t.Kimlik GROUP BY t.Kimlik");
    f.suppliers = count(db, QStringLiteral("SELECT COUNT(*) AS n FROM tbltedarikci"));
    f.suppliersOwed = count(db, QStringLiteral("SELECT COUNT(*) AS n FROM (%1) AS balances WHERE Fark > 0").arg(supplierBalances));
    f.suppliersOwing = count(db, QStringLiteral("SELECT COUNT(*) AS n FROM (%1) AS balances WHERE Fark < 0").arg(supplierBalances));
}

void salesFigures(Database& db, Figures& f) {
    const std::vector<Money> credit = sums(
        db, QStringLiteral("SELECT COALESCE(SUM(Borc), 0) AS s0, COALESCE(SUM(Tahsilat), 0) AS s1 FROM tblislem"), 2);
    f.creditSales = credit[0];
    f.creditCollections = credit[1];
    f.creditRemaining = credit[0] - credit[1];

    // Cash sales of the products still kept, at their present purchase price. The sales are
    // summed per name first, and a name stands for its first product, so that two products
    // of one name never count a sale twice.
    try {
        const RowSet perProduct = db.query(QStringLiteral(
            "SELECT s.Satis AS Satis, s.Miktar AS Miktar, "
            "(SELECT p.AlisFiyati FROM tblstok p WHERE p.Adi = s.UrunAdi ORDER BY p.Kimlik LIMIT 1) AS AlisFiyati "
            "FROM (SELECT UrunAdi, COALESCE(SUM(Tutar), 0) AS Satis, COALESCE(SUM(Miktar), 0) AS Miktar "
            "      FROM tblpesinsatislar GROUP BY UrunAdi) s "
            "WHERE EXISTS (SELECT 1 FROM tblstok p WHERE p.Adi = s.UrunAdi)"));
        for (int i = 0; i < perProduct.recordCount(); ++i) {
            const RowRef row = perProduct.row(i);
            f.cashSales += row.money(QStringLiteral("Satis"));
            f.cashSalesCost += row.money(QStringLiteral("AlisFiyati")).times(row.real(QStringLiteral("Miktar")));
        }
        f.cashSalesMargin = f.cashSales - f.cashSalesCost;
    } catch (const DatabaseError& error) {
        if (!missingTable(error))
            throw;
        f.cashSales = f.cashSalesCost = f.cashSalesMargin = Money();
    }
}

void stockAndCashFigures(Database& db, Figures& f) {
    f.products = count(db, QStringLiteral("SELECT COUNT(*) AS n FROM tblstok"));
    f.productsInStock = count(db, QStringLiteral("SELECT COUNT(*) AS n FROM tblstok WHERE Adet > 0"));
    f.productsSoldOut = f.products - f.productsInStock;
    const std::vector<Money> cash = sums(
        db, QStringLiteral("SELECT COALESCE(SUM(Giren), 0) AS s0, COALESCE(SUM(Cikan), 0) AS s1 FROM tblkasa"), 2);
    f.cashIn = cash[0];
    f.cashOut = cash[1];
    f.cashRemaining = cash[0] - cash[1];
}

void paperFigures(Database& db, Figures& f) {
    const std::vector<Money> cheques = sums(
        db, QStringLiteral("SELECT COALESCE(SUM(Tutar), 0) AS s0, "
                           "COALESCE(SUM(CASE WHEN CekTuru = 'Alınan' THEN Tutar END), 0) AS s1, "
                           "COALESCE(SUM(CASE WHEN CekTuru = 'Verilen' THEN Tutar END), 0) AS s2 FROM tblcek"), 3);
    f.cheques = cheques[0];
    f.chequesTaken = cheques[1];
    f.chequesGiven = cheques[2];
    f.chequeCount = count(db, QStringLiteral("SELECT COUNT(*) AS n FROM tblcek"));
    const std::vector<Money> notes = sums(
        db, QStringLiteral("SELECT COALESCE(SUM(Tutar), 0) AS s0, "
                           "COALESCE(SUM(CASE WHEN SenetTuru = 'Alınan' THEN Tutar END), 0) AS s1, "
                           "COALESCE(SUM(CASE WHEN SenetTuru = 'Verilen' THEN Tutar END), 0) AS s2 FROM tblsenet"), 3);
    f.notes = notes[0];
    f.notesTaken = notes[1];
    f.notesGiven = notes[2];
    f.noteCount = count(db, QStringLiteral("SELECT COUNT(*) AS n FROM tblsenet"));
}

} // namespace

Figures compute(Database& db) {
    Figures f;
    customerFigures(db, f);
    salesFigures(db, f);
    stockAndCashFigures(db, f);
    paperFigures(db, f);
    return f;
}

std::vector<std::pair<QString, QVariant>> variables(const Figures& f) {
    const auto money = [](Money m) { return QVariant::fromValue(m); };
    return {{QStringLiteral("toplam_musteri"), f.customers},
            {QStringLiteral("toplam_borclu_musteri"), f.debtorCustomers},
            {QStringLiteral("toplam_alacakli_musteri"), f.creditorCustomers},
            {QStringLiteral("toplam_td"), f.suppliers},
            {QStringLiteral("toplam_alacakli_td"), f.suppliersOwed},
            {QStringLiteral("toplam_borclu_td"), f.suppliersOwing},
            {QStringLiteral("toplam_vadeli_satis"), money(f.creditSales)},
            {QStringLiteral("toplam_vadeli_tahsilat"), money(f.creditCollections)},
            {QStringLiteral("toplam_vadeli_kalan"), money(f.creditRemaining)},
            {QStringLiteral("toplam_pesin_satis"), money(f.cashSales)},
            {QStringLiteral("toplam_pesin_maliyet"), money(f.cashSalesCost)},
            {QStringLiteral("toplam_pesin_kalan"), money(f.cashSalesMargin)},
            {QStringLiteral("toplam_urun"), f.products},
            {QStringLiteral("toplam_stoktaki_urun"), f.productsInStock},
            {QStringLiteral("toplam_tukenen_urun"), f.productsSoldOut},
            {QStringLiteral("toplam_giren_tutar"), money(f.cashIn)},
            {QStringLiteral("toplam_cikan_tutar"), money(f.cashOut)},
            {QStringLiteral("toplam_kalan_tutar"), money(f.cashRemaining)},
            {QStringLiteral("toplam_cek"), money(f.cheques)},
            {QStringLiteral("toplam_alinan_cek"), money(f.chequesTaken)},
            {QStringLiteral("toplam_verilen_cek"), money(f.chequesGiven)},
            {QStringLiteral("toplam_cek_sayisi"), f.chequeCount},
            {QStringLiteral("toplam_senet"), money(f.notes)},
            {QStringLiteral("toplam_alinan_senet"), money(f.notesTaken)},
            {QStringLiteral("toplam_verilen_senet"), money(f.notesGiven)},
            {QStringLiteral("toplam_senet_sayisi"), f.noteCount}};
}

} // namespace generalreport
