/*
 * Gives the cash-sale tests their products, basket and settings, and reads the results straight
 * from the tables. Everything goes through the connection behind db(), so a test must have opened
 * its database first. Expected amounts are written with a decimal comma and compared as Money or
 * as text with four decimals.
 */
#pragma once

#include "data/database.h"
#include "products/productrecords.h"
#include "sales/cashsale.h"

#include <QString>

// Small helpers of the cash-sale tests.
namespace salesfixture {

// The parse result is dereferenced at once, so the text must be a readable amount, such as
// "4,995".
inline Money tl(const char* text) {
    return *Money::parse(QString::fromUtf8(text));
}

// The statement has to name its result column n.
inline int count(const QString& sql) {
    return int(db().query(sql).row(0).integer(QStringLiteral("n")));
}

// The table name goes into the SQL text because a placeholder can stand for a value only, not for
// an identifier.
inline int rowsOf(const char* table) {
    return count(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QString::fromUtf8(table)));
}

inline qint64 addProduct(const QString& name, const char* price, double quantity,
                         bool unlimited = false, const QString& barcode = QString()) {
    ProductFields fields;
    fields.barcode = barcode;
    fields.name = name;
    fields.unit = QStringLiteral("ADET");
    fields.quantity = quantity;
    fields.unlimited = unlimited;
    fields.salePrice = tl(price);
    return products::add(db(), fields);
}

inline double stockOf(qint64 productKey) {
    return db()
        .query(QStringLiteral("SELECT Adet FROM tblstok WHERE Kimlik=:k"),
               {{QStringLiteral("k"), productKey}})
        .row(0)
        .real(QStringLiteral("Adet"));
}

// There is no WHERE: the column changes in whatever rows tblayar holds.
inline void setSetting(const char* column, const SqlValue& value) {
    db().execute(QStringLiteral("UPDATE tblayar SET %1=:v").arg(QString::fromUtf8(column)),
                 {{QStringLiteral("v"), value}});
}

// Puts the product into the basket `times` times.
inline void putInBasket(qint64 productKey, int times = 1) {
    // Each round adds a line of its own and does not raise a quantity: 60 rounds leave 60 rows in
    // tblsepet.
    for (int i = 0; i < times; ++i)
        cashsale::addToBasket(db(), productKey);
}

// An amount as the checks below answer it: four decimals, or "yok" for no row.
inline const QString none = QStringLiteral("yok");
inline QString exact(const char* text) {
    return tl(text).toText(4);
}

// The Giren of the posting linked to the sale.
inline QString postedAmount(qint64 saleKey) {
    const RowSet rows =
        db().query(QStringLiteral("SELECT k.Giren FROM tblkasa k INNER JOIN cash_posting_source s "
                                  "ON s.posting_key = k.Kimlik WHERE s.source_kind = 'pesin_satis' "
                                  "AND s.source_key = :key"),
                   {{QStringLiteral("key"), saleKey}});
    // A missing row answers none, which keeps a deleted posting apart from one of zero.
    return rows.isEmpty() ? none : rows.row(0).money(QStringLiteral("Giren")).toText(4);
}

// The Tutar of the sale's header.
inline QString saleAmount(qint64 saleKey) {
    const RowSet rows =
        db().query(QStringLiteral("SELECT Tutar FROM tblpesinislem WHERE Kimlik=:k"),
                   {{QStringLiteral("k"), saleKey}});
    return rows.isEmpty() ? none : rows.row(0).money(QStringLiteral("Tutar")).toText(4);
}

} // namespace salesfixture
