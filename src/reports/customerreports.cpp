// The queries of the customer reports. Customers are joined and grouped on their key, so that
// two customers of the same name keep their own rows and totals; lines of one day come in
// the order of their keys, the order of the running balance; names sort by the Turkish
// alphabet.
#include "reports/reportqueries.h"

#include "data/turkish.h"

namespace reportqueries {

namespace {

// An aggregate expression, so it fits the SELECT list or HAVING of a grouped query over tblislem,
// not a WHERE clause. Each sum has its own COALESCE because Sum over nothing but nulls is null and
// would make the whole difference null: debts of 100 with no payment recorded give 100 - 0 = 100.
const QString balance =
    QStringLiteral("(COALESCE(Sum(tblislem.Borc), 0) - COALESCE(Sum(tblislem.Tahsilat), 0))");

// The returned piece starts with AND, so it must follow an existing WHERE condition; All adds
// nothing. A null amount fails "> 0" and drops the line, while a line with both a debt and a
// collection passes either kind.
QString kindCondition(LineKind kind, const QString& collection) {
    switch (kind) {
    case LineKind::Debts:
        return QStringLiteral(" AND Borc > 0");
    case LineKind::Collections:
        return QStringLiteral(" AND %1 > 0").arg(collection);
    case LineKind::All:
        break;
    }
    return {};
}

// A range without a first day reaches back to the first line.
QString rangeCondition(const QString& column, const DateRange& range, Params& params) {
    // Both forms of the condition name :son, so it is bound before the choice; :ilk is bound just
    // where the text names it, which keeps parameters and placeholders matched. The names are
    // fixed, so a statement can hold one such range.
    params.emplace_back(QStringLiteral("son"), range.to);
    if (!range.from.isValid())
        return QStringLiteral(" AND %1 <= :son").arg(column);
    params.emplace_back(QStringLiteral("ilk"), range.from);
    // BETWEEN includes both ends, so a range from one day to the same day still finds that day's
    // lines.
    return QStringLiteral(" AND %1 BETWEEN :ilk AND :son").arg(column);
}

// The text passed in must already hold a condition, since the piece begins with AND. Without a
// range neither the text nor the parameters change. Both ends count: 100 to 500 keeps balances of
// exactly 100 and 500.
void addBalanceRange(QString& having, const std::optional<BalanceRange>& range, Params& params) {
    if (!range)
        return;
    having += QStringLiteral(" AND %1 BETWEEN :enaz AND :encok").arg(balance);
    params.emplace_back(QStringLiteral("enaz"), range->from);
    params.emplace_back(QStringLiteral("encok"), range->to);
}

} // namespace

// Builds the whole WHERE clause and adds its values to params, so the caller must run the text
// with that same params. Column names cannot be bound and are put into the text; the values are
// bound. Key 7 without a range, for debts, gives "WHERE Islemid = :hesap AND Borc > 0" with hesap
// = 7 when the key column is Islemid.
QString accountCondition(const QString& keyColumn, const AccountFilter& filter,
                         const QString& collection, Params& params) {
    params.emplace_back(QStringLiteral("hesap"), filter.key);
    QString where = QStringLiteral("WHERE %1 = :hesap").arg(keyColumn);
    if (filter.range)
        where += rangeCondition(QStringLiteral("Tarih"), *filter.range, params);
    return where + kindCondition(filter.kind, collection);
}

// An unknown key is no error for the query: it gives a set without rows.
RowSet customerRecord(Database& db, qint64 sirano) {
    return db.query(QStringLiteral("SELECT * FROM tblmusteri WHERE Sirano = :sirano"),
                    {{QStringLiteral("sirano"), sirano}});
}

// GROUP BY folds repeated values, so a group is listed once however many customers carry it. Nulls
// and empty texts are filtered out first; when no customer has a group the list is empty.
QStringList customerGroups(Database& db) {
    const RowSet rows = db.query(
        QStringLiteral("SELECT OzelAlan FROM tblmusteri WHERE OzelAlan IS NOT NULL AND "
                       "OzelAlan <> '' GROUP BY OzelAlan ORDER BY OzelAlan COLLATE turkish"));
    QStringList groups;
    for (int i = 0; i < rows.recordCount(); ++i)
        groups << rows.row(i).text(QStringLiteral("OzelAlan"));
    return groups;
}

// The box decides both the searched column and the order: first names sort by name with the key
// settling ties, surnames come in key order.
RowSet customersStartingWith(Database& db, NameBox box, const QString& typed) {
    const bool byFirstName = box == NameBox::FirstName;
    const QString order = byFirstName ? QStringLiteral(" ORDER BY Adi COLLATE turkish, Sirano")
                                      : QStringLiteral(" ORDER BY Sirano");
    // Nothing typed skips the LIKE altogether, so customers with a null name are listed too; a
    // null never matches a pattern.
    if (typed.isEmpty())
        return db.query(QStringLiteral("SELECT * FROM tblmusteri") + order);
    // The column is folded in SQL and the typed text by prefixPattern, so both must fold letters
    // the same way to meet. The escape character reaches SQL as a single backslash and has to be
    // the one the pattern puts before a literal % or _.
    return db.query(QStringLiteral("SELECT * FROM tblmusteri WHERE turkish_fold(%1) LIKE :aranan "
                                   "ESCAPE '\\'")
                            .arg(byFirstName ? QStringLiteral("Adi") : QStringLiteral("Soyadi")) +
                        order,
                    {{QStringLiteral("aranan"), turkish::prefixPattern(typed)}});
}

// The selected Sirano is the customer's, which frx_gunlukrapor groups on. Sorting by it after the
// names keeps customers of one name apart: for two namesakes with keys 3 and 9 the rows come as 3,
// 3, 9 and not 3, 9, 3. The line's own key comes last.
RowSet dailyCreditReport(Database& db) {
    return db.query(QStringLiteral(
        "SELECT tblmusteri.Sirano, tblmusteri.Adi, tblmusteri.Soyadi, tblmusteri.Cep, "
        "tblislem.Yapilan, tblislem.Fiyat, tblislem.Adet, tblislem.Borc, tblislem.Tahsilat\n"
        "FROM tblmusteri INNER JOIN tblislem ON tblmusteri.Sirano = tblislem.Islemid\n"
        "WHERE tblislem.Tarih = Date()\n"
        "ORDER BY tblmusteri.Adi COLLATE turkish, tblmusteri.Soyadi COLLATE turkish, "
        "tblmusteri.Sirano, tblislem.Sirano"));
}

QueryText transactionsQuery(const TransactionFilter& filter) {
    Params params;
    // Only debtors: each line carries its customer's balance, joined on the customer's key.
    QString sql =
        filter.onlyDebtors
            ? QStringLiteral(
                  "SELECT tblmusteri.Adi, tblmusteri.Soyadi, tblislem.Yapilan, tblislem.Fiyat, "
                  "tblislem.Adet, tblislem.Birim, tblislem.Tarih, tblislem.Saat, tblislem.Borc, "
                  "tblislem.Tahsilat, borclu.Bakiye, tblislem.Aciklama\n"
                  "FROM tblislem INNER JOIN tblmusteri ON tblmusteri.Sirano = tblislem.Islemid\n"
                  "INNER JOIN (SELECT Islemid, COALESCE(Sum(Borc), 0) - COALESCE(Sum(Tahsilat), "
                  "0) AS Bakiye FROM tblislem GROUP BY Islemid) AS borclu "
                  "ON borclu.Islemid = tblislem.Islemid AND borclu.Bakiye > 0\n"
                  "WHERE 1 = 1")
            : QStringLiteral(
                  "SELECT tblmusteri.Adi, tblmusteri.Soyadi, tblislem.Yapilan, tblislem.Fiyat, "
                  "tblislem.Adet, tblislem.Birim, tblislem.Tarih, tblislem.Saat, tblislem.Borc, "
                  "tblislem.Tahsilat, tblislem.Aciklama\n"
                  "FROM tblislem INNER JOIN tblmusteri ON tblmusteri.Sirano = tblislem.Islemid\n"
                  "WHERE 1 = 1");
    sql += rangeCondition(QStringLiteral("tblislem.Tarih"), filter.range, params);
    sql += kindCondition(filter.kind, QStringLiteral("Tahsilat"));
    if (!filter.group.isEmpty()) {
        sql += QStringLiteral(" AND tblmusteri.OzelAlan = :grup");
        params.emplace_back(QStringLiteral("grup"), filter.group);
    }
    sql +=
        filter.order == TransactionFilter::Order::ByName
            ? QStringLiteral("\nORDER BY tblmusteri.Adi COLLATE turkish, tblmusteri.Soyadi "
                             "COLLATE turkish, tblislem.Islemid, tblislem.Tarih, tblislem.Sirano")
            : QStringLiteral("\nORDER BY tblislem.Tarih, tblislem.Saat, tblislem.Sirano");
    return {sql, params};
}

RowSet transactions(Database& db, const TransactionFilter& filter) {
    const QueryText query = transactionsQuery(filter);
    return db.query(query.sql, query.params);
}

// YuruyenBakiye is read from the line as stored, not worked out here, so leaving lines out by
// range or kind does not change the balances shown on the rest.
RowSet customerTransactions(Database& db, const AccountFilter& filter) {
    Params params;
    const QString where =
        accountCondition(QStringLiteral("Islemid"), filter, QStringLiteral("Tahsilat"), params);
    return db.query(QStringLiteral("SELECT Sirano, Yapilan, Fiyat, Adet, Tarih, Borc, Tahsilat, "
                                   "YuruyenBakiye\nFROM tblislem\n%1\nORDER BY Tarih, Sirano")
                        .arg(where),
                    params);
}

RowSet debtors(Database& db, const DebtorFilter& filter) {
    const QueryText query = debtorsQuery(filter);
    return db.query(query.sql, query.params);
}

QueryText debtorsQuery(const DebtorFilter& filter) {
    Params params;
    QString sql =
        QStringLiteral(
            "SELECT tblmusteri.Sirano, tblmusteri.Adi, tblmusteri.Soyadi, tblmusteri.Cep, "
            "COALESCE(Sum(tblislem.Tahsilat), 0) AS ToplamTahsilat, "
            "COALESCE(Sum(tblislem.Borc), 0) AS ToplamBorc, %1 AS Bakiye\n"
            "FROM tblmusteri INNER JOIN tblislem ON tblmusteri.Sirano = tblislem.Islemid\n")
            .arg(balance);
    if (filter.group && filter.group->isEmpty()) {
        // No group chosen lists nothing, not the customers whose group was left empty.
        sql += QStringLiteral("WHERE 1 = 0\n");
    } else if (filter.group) {
        sql += QStringLiteral("WHERE tblmusteri.OzelAlan = :grup\n");
        params.emplace_back(QStringLiteral("grup"), *filter.group);
    }
    sql += QStringLiteral(
        "GROUP BY tblmusteri.Sirano, tblmusteri.Adi, tblmusteri.Soyadi, tblmusteri.Cep\n");
    QString having;
    switch (filter.balance) {
    case DebtorFilter::Balance::Owing:
        having = balance + QStringLiteral(" > 0");
        break;
    case DebtorFilter::Balance::NeverPaid:
        having = balance + QStringLiteral(" > 0 AND COALESCE(Sum(tblislem.Tahsilat), 0) = 0");
        break;
    case DebtorFilter::Balance::NotOwing:
        having = balance + QStringLiteral(" <= 0");
        break;
    case DebtorFilter::Balance::Any:
        having = QStringLiteral("1 = 1");
        break;
    }
    // Customers who owe nothing have no balance to fall in a range.
    if (filter.balance != DebtorFilter::Balance::NotOwing)
        addBalanceRange(having, filter.balanceRange, params);
    if (filter.overCreditLimit)
        having += QStringLiteral(" AND tblmusteri.KrediLimiti IS NOT NULL AND ") + balance +
                  QStringLiteral(" > tblmusteri.KrediLimiti");
    sql += QStringLiteral("HAVING ") + having + u'\n';
    switch (filter.order) {
    case DebtorFilter::Order::ByName:
        sql += QStringLiteral("ORDER BY tblmusteri.Adi COLLATE turkish, tblmusteri.Soyadi "
                              "COLLATE turkish, tblmusteri.Sirano");
        break;
    case DebtorFilter::Order::BalanceAscending:
        sql += QStringLiteral("ORDER BY Bakiye, tblmusteri.Sirano");
        break;
    case DebtorFilter::Order::BalanceDescending:
        sql += QStringLiteral("ORDER BY Bakiye DESC, tblmusteri.Sirano");
        break;
    }
    return {sql, params};
}

// Max(Tarih) sorted ascending puts the customers who have been quiet longest first. The range
// narrows the debtors and never widens them: -100 to 50 keeps balances above 0 up to 50.
RowSet debtorsByLastTransaction(Database& db, const std::optional<BalanceRange>& range) {
    Params params;
    QString having = balance + QStringLiteral(" > 0");
    addBalanceRange(having, range, params);
    // The two-argument arg() fills %1 and %2 in one pass, so the inserted condition is not scanned
    // again for place markers.
    return db.query(
        QStringLiteral(
            "SELECT tblmusteri.Sirano, tblmusteri.Adi, tblmusteri.Soyadi, tblmusteri.Cep, "
            "COALESCE(Sum(tblislem.Tahsilat), 0) AS ToplamTahsilat, "
            "COALESCE(Sum(tblislem.Borc), 0) AS ToplamBorc, %1 AS Bakiye, "
            "Max(tblislem.Tarih) AS SonislemTarihi\n"
            "FROM tblmusteri INNER JOIN tblislem ON tblmusteri.Sirano = tblislem.Islemid\n"
            "GROUP BY tblmusteri.Sirano, tblmusteri.Adi, tblmusteri.Soyadi, tblmusteri.Cep\n"
            "HAVING %2\nORDER BY SonislemTarihi, tblmusteri.Sirano")
            .arg(balance, having),
        params);
}

// Bakiye is summed over all of the customer's lines in the subquery, since the outer rows hold
// just the promised ones. Lines of one customer with the same transaction and promise dates become
// one row: debts of 100 and 50 show as Borc 150.
RowSet paymentPromises(Database& db, const DateRange& due) {
    Params params;
    const QString range = rangeCondition(QStringLiteral("tblislem.OdemeSozuTarihi"), due, params);
    return db.query(
        QStringLiteral(
            "SELECT tblmusteri.Adi, tblmusteri.Soyadi, tblmusteri.Cep, borclu.Bakiye, "
            "Sum(tblislem.Borc) AS Borc, tblislem.Tarih, tblislem.OdemeSozuTarihi\n"
            "FROM tblmusteri\n"
            "INNER JOIN (SELECT Islemid, COALESCE(Sum(Borc), 0) - COALESCE(Sum(Tahsilat), 0) "
            "AS Bakiye FROM tblislem GROUP BY Islemid) AS borclu "
            "ON borclu.Islemid = tblmusteri.Sirano AND borclu.Bakiye > 0\n"
            "INNER JOIN tblislem ON tblislem.Islemid = tblmusteri.Sirano\n"
            "WHERE tblislem.OdemeSozuTarihi IS NOT NULL AND tblislem.OdemeSozuTarihi <> '' "
            "AND COALESCE(tblislem.Borc, 0) <> 0%1\n"
            "GROUP BY tblmusteri.Sirano, tblmusteri.Adi, tblmusteri.Soyadi, tblmusteri.Cep, "
            "borclu.Bakiye, tblislem.Tarih, tblislem.OdemeSozuTarihi\n"
            "ORDER BY tblislem.OdemeSozuTarihi, tblislem.Tarih, tblmusteri.Sirano")
            .arg(range),
        params);
}

// The LEFT JOIN keeps a transaction without products as one row with null detail columns; one with
// three products gives three rows that repeat the transaction's columns, so summing Borc over them
// would count it three times. Fiyat and Birim exist in both tables, and the quoted aliases keep
// them apart for the template.
RowSet fullStatement(Database& db, qint64 sirano) {
    return db.query(
        QStringLiteral("SELECT tblislem.Sirano, tblislem.Islemid, tblislem.Yapilan, "
                       "tblislem.Fiyat AS \"tblislem.Fiyat\", tblislem.Adet, tblislem.Tarih, "
                       "tblislem.Saat, tblislem.Tahsilat, tblislem.Borc, tblislem.OdemeSozuTarihi, "
                       "tblislem.YuruyenBakiye, tblislem.Aciklama, tblislem.BrmFytGnclTarihi, "
                       "tblislem.Birim AS \"tblislem.Birim\", tblislemdetay.Kimlik, "
                       "tblislemdetay.FaturaKimlik, tblislemdetay.Barkodu, tblislemdetay.Adi, "
                       "tblislemdetay.Birim AS \"tblislemdetay.Birim\", tblislemdetay.Miktar, "
                       "tblislemdetay.Fiyat AS \"tblislemdetay.Fiyat\", tblislemdetay.Tutar\n"
                       "FROM tblislem LEFT JOIN tblislemdetay ON tblislem.Sirano = "
                       "tblislemdetay.FaturaKimlik\n"
                       "WHERE tblislem.Islemid = :musid\n"
                       "ORDER BY tblislem.Tarih, tblislem.Sirano, tblislemdetay.Kimlik"),
        {{QStringLiteral("musid"), sirano}});
}

AccountTotals accountTotals(Database& db, qint64 sirano) {
    const RowSet rows = db.query(
        QStringLiteral("SELECT COALESCE(Sum(Borc), 0) AS Borc, COALESCE(Sum(Tahsilat), 0) AS "
                       "Tahsilat FROM tblislem WHERE Islemid = :musid"),
        {{QStringLiteral("musid"), sirano}});
    // Sums without GROUP BY give exactly one row even when nothing matches, so row 0 exists; the
    // COALESCE makes the totals 0 and 0 for an account with no lines.
    const RowRef row = rows.row(0);
    return {row.money(QStringLiteral("Borc")), row.money(QStringLiteral("Tahsilat"))};
}

} // namespace reportqueries
