#include "papers/register.h"

#include "common/trail.h"
#include "data/turkish.h"

#include <QStringList>

namespace papers {

namespace {

void requireChanged(Database& db, const Table& table) {
    if (db.changes() == 0)
        throw DatabaseError(table.notFound);
}

QString joined(const Params& values, const QString& pattern) {
    QStringList parts;
    for (const auto& [column, value] : values)
        parts << pattern.arg(column);
    return parts.join(QStringLiteral(", "));
}

const QString keyColumn = QStringLiteral("Kimlik");

} // namespace

QString kindText(Kind kind) {
    return kind == Kind::Given ? given : received;
}

Kind kindOf(const QString& stored) {
    return stored.trimmed() == given ? Kind::Given : Kind::Received;
}

bool showsAsZero(Money amount) {
    const std::optional<Money> shown = Money::parse(amount.toText(2, false));
    return !shown || shown->isZero();
}

QString companyName(Database& db) {
    const RowSet rows =
        db.query(QStringLiteral("SELECT Adi FROM tblfirma ORDER BY Kimlik LIMIT 1"));
    return rows.isEmpty() ? QString() : rows.row(0).text(QStringLiteral("Adi"));
}

std::optional<Problem> check(const QString& creditor, const QString& name, Money amount,
                             const QString& state, const Messages& messages) {
    if (creditor.isEmpty())
        return Problem{Field::Creditor,
                       QStringLiteral("Alacaklı adı boş geçilemez. Lütfen doldurunuz.")};
    if (name.isEmpty())
        return Problem{Field::Name, messages.name};
    if (showsAsZero(amount))
        return Problem{Field::Amount,
                       QStringLiteral("Tutar bölümü boş geçilemez. Lütfen doldurunuz.")};
    if (state.isEmpty())
        return Problem{Field::State, messages.state};
    return std::nullopt;
}

// The statements name only the register's own fixed columns; every value is bound.
qint64 insert(Database& db, const Table& table, const Params& values) {
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(table.table, joined(values, QStringLiteral("%1")),
                        joined(values, QStringLiteral(":%1"))),
               values);
    return db.lastInsertId();
}

void update(Database& db, const Table& table, qint64 key, const Params& values) {
    Params params = values;
    params.emplace_back(keyColumn, key);
    Transaction transaction(db);
    trail::Change change(db, table.table, keyColumn, key);
    db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE Kimlik=:Kimlik")
                   .arg(table.table, joined(values, QStringLiteral("%1=:%1"))),
               params);
    requireChanged(db, table);
    change.record();
    transaction.commit();
}

void setState(Database& db, const Table& table, qint64 key, const QString& state) {
    update(db, table, key, {{QStringLiteral("Durumu"), state}});
}

void remove(Database& db, const Table& table, qint64 key) {
    Transaction transaction(db);
    trail::Change change(db, table.table, keyColumn, key);
    db.execute(QStringLiteral("DELETE FROM %1 WHERE Kimlik=:Kimlik").arg(table.table),
               {{keyColumn, key}});
    change.record();
    transaction.commit();
}

void removeAll(Database& db, const Table& table) {
    Transaction transaction(db);
    trail::recordBulkDeletion(db, table.table, QString(), {}, {QStringLiteral("Tutar")},
                              table.everything);
    db.execute(QStringLiteral("DELETE FROM %1").arg(table.table));
    transaction.commit();
}

RowSet stored(Database& db, const Table& table, qint64 key) {
    return db.query(QStringLiteral("SELECT * FROM %1 WHERE Kimlik=:Kimlik").arg(table.table),
                    {{keyColumn, key}});
}

RowSet list(Database& db, const Table& table, const Query& query) {
    // Without a range the books list the due dates of 1899 to 2099, as they always have.
    const QDate from = query.from.value_or(QDate(1899, 1, 1));
    const QDate to = query.to.value_or(QDate(2099, 12, 31));
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 BETWEEN :ilk AND :son")
                      .arg(table.table, table.dueColumn);
    Params params{{QStringLiteral("ilk"), from}, {QStringLiteral("son"), to}};
    if (query.kind) {
        sql += QStringLiteral(" AND %1=:tur").arg(table.kindColumn);
        params.emplace_back(QStringLiteral("tur"), kindText(*query.kind));
    }
    if (query.state) {
        sql += QStringLiteral(" AND Durumu=:durumu");
        params.emplace_back(QStringLiteral("durumu"), *query.state);
    }
    sql += QStringLiteral(" AND turkish_fold(%1) LIKE :aranan ESCAPE '\\'")
               .arg(table.nameColumns[query.searchBy == 1 ? 1 : 0]);
    params.emplace_back(QStringLiteral("aranan"), turkish::prefixPattern(query.prefix));
    sql += QStringLiteral(" ORDER BY %1, Kimlik").arg(table.dueColumn);
    return db.query(sql, params);
}

Totals totals(const RowSet& rows, const Table& table) {
    Totals t;
    for (int i = 0; i < rows.recordCount(); ++i) {
        const RowRef r = rows.row(i);
        const QString kind = r.text(table.kindColumn);
        if (kind == received)
            t.received += r.money(QStringLiteral("Tutar"));
        else if (kind == given)
            t.given += r.money(QStringLiteral("Tutar"));
    }
    return t;
}

} // namespace papers
