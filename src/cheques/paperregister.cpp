/*
 * Builds and runs the filtered list query of a paper register and adds up its rows by kind. Dates,
 * kind, state and name pattern travel as bound parameters, while the table and column names are
 * pasted into the SQL text, so those must come from the program itself and not from typed input.
 */
#include "cheques/paperregister.h"

#include "data/turkish.h"

namespace paperregister {

RowSet list(Database& db, const Columns& columns, const Query& query) {
    // Without a range the books list the due dates of 1899 to 2099, as they always have.
    const QDate from = query.from.value_or(QDate(1899, 1, 1));
    const QDate to = query.to.value_or(QDate(2099, 12, 31));
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 BETWEEN :ilk AND :son")
                      .arg(columns.table, columns.dueDate);
    Params params{{QStringLiteral("ilk"), from}, {QStringLiteral("son"), to}};
    if (query.kind) {
        sql += QStringLiteral(" AND %1=:tur").arg(columns.kind);
        params.emplace_back(QStringLiteral("tur"), *query.kind);
    }
    if (query.state) {
        sql += QStringLiteral(" AND Durumu=:durumu");
        params.emplace_back(QStringLiteral("durumu"), *query.state);
    }
    // The backslash named here must stay the escape character that turkish::prefixPattern writes,
    // or a typed % would act as a wildcard.
    sql += QStringLiteral(" AND turkish_fold(%1) LIKE :aranan ESCAPE '\\'").arg(query.nameColumn);
    params.emplace_back(QStringLiteral("aranan"), turkish::prefixPattern(query.prefix));
    sql += QStringLiteral(" ORDER BY %1, Kimlik").arg(columns.dueDate);
    return db.query(sql, params);
}

Totals totals(const RowSet& rows, const QString& kindColumn) {
    Totals t;
    for (int i = 0; i < rows.recordCount(); ++i) {
        const RowRef r = rows.row(i);
        const QString kind = r.text(kindColumn);
        // A row whose kind is neither of the two texts enters neither sum.
        if (kind == received)
            t.received += r.money(QStringLiteral("Tutar"));
        else if (kind == given)
            t.given += r.money(QStringLiteral("Tutar"));
    }
    return t;
}

} // namespace paperregister
