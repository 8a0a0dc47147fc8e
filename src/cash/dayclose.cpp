#include "cash/dayclose.h"

#include "data/upgrade.h"

namespace dayclose {

namespace {

Params dayParam(const QDate& day) {
    return {{QStringLiteral("gun"), day}};
}

RowRef onlyRow(const RowSet& rows) {
    return rows.row(0);
}

} // namespace

Figures compute(Database& db, const QDate& day) {
    upgrade::ensureCashBookTable(db);
    Figures f;
    f.day = day;
    const RowSet sales = db.query(QStringLiteral("SELECT COUNT(*) AS Adet, SUM(Tutar) AS Toplam "
                                                 "FROM tblpesinislem WHERE Tarih = :gun"),
                                  dayParam(day));
    f.cashSaleCount = onlyRow(sales).integer(QStringLiteral("Adet"));
    f.cashSales = onlyRow(sales).money(QStringLiteral("Toplam"));

    Params byTypeParams = dayParam(day);
    byTypeParams.emplace_back(QStringLiteral("yok"), notPosted);
    const RowSet byType = db.query(
        QStringLiteral(
            "SELECT COALESCE(k.Tip, :yok) AS Tip, COUNT(*) AS Adet, SUM(p.Tutar) AS Toplam "
            "FROM tblpesinislem p "
            "LEFT JOIN cash_posting_source s ON s.source_kind = 'pesin_satis' "
            "AND s.source_key = p.Kimlik "
            "LEFT JOIN tblkasa k ON k.Kimlik = s.posting_key "
            "WHERE p.Tarih = :gun GROUP BY COALESCE(k.Tip, :yok) "
            "ORDER BY COALESCE(k.Tip, :yok) COLLATE turkish"),
        byTypeParams);
    for (int i = 0; i < byType.recordCount(); ++i) {
        const RowRef row = byType.row(i);
        f.cashSalesByType.push_back({row.text(QStringLiteral("Tip")),
                                     row.integer(QStringLiteral("Adet")),
                                     row.money(QStringLiteral("Toplam"))});
    }

    const RowSet lines = db.query(
        QStringLiteral("SELECT COUNT(CASE WHEN COALESCE(Borc, 0) <> 0 THEN 1 END) AS Adet, "
                       "SUM(Borc) AS Borc, SUM(Tahsilat) AS Tahsilat "
                       "FROM tblislem WHERE Tarih = :gun"),
        dayParam(day));
    f.creditSaleCount = onlyRow(lines).integer(QStringLiteral("Adet"));
    f.creditSales = onlyRow(lines).money(QStringLiteral("Borc"));
    const RowSet cashCollections =
        db.query(QStringLiteral("SELECT SUM(i.Tahsilat) AS Nakit FROM tblislem i "
                                "JOIN cash_posting_source s ON s.source_kind = 'tahsilat' "
                                "AND s.source_key = i.Sirano "
                                "JOIN tblkasa k ON k.Kimlik = s.posting_key AND k.Tip = 'Nakit' "
                                "WHERE i.Tarih = :gun"),
                 dayParam(day));
    f.cashCollections = onlyRow(cashCollections).money(QStringLiteral("Nakit"));
    f.otherCollections = onlyRow(lines).money(QStringLiteral("Tahsilat")) - f.cashCollections;

    const RowSet cash = db.query(
        QStringLiteral("SELECT SUM(Giren) AS Giren, SUM(Cikan) AS Cikan, "
                       "SUM(CASE WHEN s.posting_key IS NULL THEN Giren END) AS ElleGiren, "
                       "SUM(CASE WHEN s.posting_key IS NULL THEN Cikan END) AS ElleCikan "
                       "FROM tblkasa k LEFT JOIN cash_posting_source s ON s.posting_key = k.Kimlik "
                       "WHERE k.Tarih = :gun AND k.Tip = 'Nakit'"),
        dayParam(day));
    f.cashIn = onlyRow(cash).money(QStringLiteral("Giren"));
    f.cashOut = onlyRow(cash).money(QStringLiteral("Cikan"));
    f.handIn = onlyRow(cash).money(QStringLiteral("ElleGiren"));
    f.handOut = onlyRow(cash).money(QStringLiteral("ElleCikan"));

    const RowSet previous =
        db.query(QStringLiteral("SELECT Tarih, SayilanNakit FROM tblgunsonu WHERE Tarih < :gun "
                                "ORDER BY Tarih DESC LIMIT 1"),
                 dayParam(day));
    if (!previous.isEmpty()) {
        f.previousDay = previous.row(0).date(QStringLiteral("Tarih"));
        f.previousCounted = previous.row(0).money(QStringLiteral("SayilanNakit"));
    }
    return f;
}

std::optional<Record> find(Database& db, const QDate& day) {
    const RowSet rows =
        db.query(QStringLiteral("SELECT * FROM tblgunsonu WHERE Tarih = :gun"), dayParam(day));
    if (rows.isEmpty())
        return std::nullopt;
    const RowRef row = rows.row(0);
    Record r;
    r.key = row.integer(QStringLiteral("Kimlik"));
    r.closedAt = row.time(QStringLiteral("Saat"));
    r.counted = row.money(QStringLiteral("SayilanNakit"));
    Figures& f = r.figures;
    f.day = day;
    f.cashSaleCount = row.integer(QStringLiteral("PesinSatisSayisi"));
    f.cashSales = row.money(QStringLiteral("PesinSatis"));
    f.creditSaleCount = row.integer(QStringLiteral("VadeliSatisSayisi"));
    f.creditSales = row.money(QStringLiteral("VadeliSatis"));
    f.cashCollections = row.money(QStringLiteral("NakitTahsilat"));
    f.otherCollections = row.money(QStringLiteral("DigerTahsilat"));
    f.handIn = row.money(QStringLiteral("ElleGiren"));
    f.handOut = row.money(QStringLiteral("ElleCikan"));
    f.cashIn = row.money(QStringLiteral("NakitGiren"));
    f.cashOut = row.money(QStringLiteral("NakitCikan"));
    f.previousCounted = row.money(QStringLiteral("OncekiSayilan"));
    if (!row.isNull(QStringLiteral("OncekiTarih")))
        f.previousDay = row.date(QStringLiteral("OncekiTarih"));
    const RowSet types = db.query(QStringLiteral("SELECT Tip, Adet, Tutar FROM tblgunsonuodeme "
                                                 "WHERE GunSonuKimlik = :k ORDER BY Kimlik"),
                                  {{QStringLiteral("k"), r.key}});
    for (int i = 0; i < types.recordCount(); ++i)
        f.cashSalesByType.push_back({types.row(i).text(QStringLiteral("Tip")),
                                     types.row(i).integer(QStringLiteral("Adet")),
                                     types.row(i).money(QStringLiteral("Tutar"))});
    return r;
}

qint64 save(Database& db, const Figures& f, Money counted, const QTime& closedAt) {
    Transaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM tblgunsonuodeme WHERE GunSonuKimlik IN "
                              "(SELECT Kimlik FROM tblgunsonu WHERE Tarih = :gun)"),
               dayParam(f.day));
    db.execute(QStringLiteral("DELETE FROM tblgunsonu WHERE Tarih = :gun"), dayParam(f.day));
    db.execute(
        QStringLiteral(
            "INSERT INTO tblgunsonu (Tarih, Saat, PesinSatisSayisi, PesinSatis, "
            "VadeliSatisSayisi, VadeliSatis, NakitTahsilat, DigerTahsilat, ElleGiren, ElleCikan, "
            "NakitGiren, NakitCikan, OncekiTarih, OncekiSayilan, BeklenenNakit, SayilanNakit, "
            "Fark) VALUES (:gun, :saat, :pss, :ps, :vss, :vs, :nt, :dt, :eg, :ec, :ng, :nc, :ot, "
            ":os, :bn, :sn, :fark)"),
        {{QStringLiteral("gun"), f.day},
         {QStringLiteral("saat"), closedAt},
         {QStringLiteral("pss"), f.cashSaleCount},
         {QStringLiteral("ps"), f.cashSales},
         {QStringLiteral("vss"), f.creditSaleCount},
         {QStringLiteral("vs"), f.creditSales},
         {QStringLiteral("nt"), f.cashCollections},
         {QStringLiteral("dt"), f.otherCollections},
         {QStringLiteral("eg"), f.handIn},
         {QStringLiteral("ec"), f.handOut},
         {QStringLiteral("ng"), f.cashIn},
         {QStringLiteral("nc"), f.cashOut},
         {QStringLiteral("ot"), f.previousDay ? SqlValue(*f.previousDay) : SqlValue()},
         {QStringLiteral("os"), f.previousCounted},
         {QStringLiteral("bn"), f.expectedCash()},
         {QStringLiteral("sn"), counted},
         {QStringLiteral("fark"), counted - f.expectedCash()}});
    const qint64 key = db.lastInsertId();
    for (const PaymentGroup& group : f.cashSalesByType)
        db.execute(QStringLiteral("INSERT INTO tblgunsonuodeme (GunSonuKimlik, Tip, Adet, Tutar) "
                                  "VALUES (:k, :tip, :adet, :tutar)"),
                   {{QStringLiteral("k"), key},
                    {QStringLiteral("tip"), group.type},
                    {QStringLiteral("adet"), group.count},
                    {QStringLiteral("tutar"), group.total}});
    transaction.commit();
    return key;
}

RowSet history(Database& db) {
    return db.query(QStringLiteral(
        "SELECT Kimlik, Tarih, Saat, PesinSatis, VadeliSatis, NakitTahsilat, DigerTahsilat, "
        "ElleGiren, ElleCikan, BeklenenNakit, SayilanNakit, Fark FROM tblgunsonu "
        "ORDER BY Tarih DESC"));
}

} // namespace dayclose
