#include "slips/statementqueries.h"

#include "reports/reportqueries.h"

namespace statementqueries {

RowSet statementLines(Database& db, const AccountFilter& filter) {
    Params params;
    const QString where = reportqueries::accountCondition(QStringLiteral("Islemid"), filter,
                                                          QStringLiteral("Tahsilat"), params);
    // Lines of one day keep the order they were entered in, the order of the running balance.
    return db.query(QStringLiteral("SELECT Sirano, Yapilan, Aciklama, Fiyat, Adet, Birim, Tarih, "
                                   "Saat, Borc, Tahsilat, YuruyenBakiye\nFROM tblislem\n%1\n"
                                   "ORDER BY Tarih ASC, Sirano")
                        .arg(where),
                    params);
}

} // namespace statementqueries
