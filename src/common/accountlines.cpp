#include "common/accountlines.h"

#include "common/trail.h"

namespace accountlines {

namespace {

using runningbalance::Position;

const QString ownerParam = QStringLiteral("owner");
const QString keyParam = QStringLiteral("key");

// The column list and the placeholders of an insert, the assignments of an update: the
// parameters are named after their columns, which are the program's own names.
QStringList names(const Params& columns, const QString& form) {
    QStringList out;
    for (const auto& column : columns)
        out << form.arg(column.first);
    return out;
}

Params withParam(Params params, const QString& name, qint64 value) {
    params.emplace_back(name, value);
    return params;
}

} // namespace

QString condition(const Account& account, Filter filter) {
    switch (filter) {
    case Filter::Increases:
        return QStringLiteral(" AND %1 > 0").arg(account.book.increase);
    case Filter::Decreases:
        return QStringLiteral(" AND %1 > 0").arg(account.book.decrease);
    case Filter::All:
        break;
    }
    return {};
}

RowSet lines(Database& db, const Account& account, qint64 owner, Filter filter) {
    const runningbalance::Book& book = account.book;
    return db.query(QStringLiteral("SELECT * FROM %1 WHERE %2=:owner").arg(book.lines, book.owner) +
                        condition(account, filter) +
                        QStringLiteral(" ORDER BY Tarih, %1").arg(book.key),
                    {{ownerParam, owner}});
}

Totals totals(Database& db, const Account& account, qint64 owner) {
    const runningbalance::Book& book = account.book;
    const QString quantity = account.quantity.isEmpty()
                                 ? QStringLiteral("0")
                                 : QStringLiteral("COALESCE(SUM(CASE WHEN %1 > 0 THEN %2 END), 0)")
                                       .arg(book.increase, account.quantity);
    const RowSet rows =
        db.query(QStringLiteral("SELECT %1 AS miktar, COALESCE(SUM(%2), 0) AS artan, "
                                "COALESCE(SUM(%3), 0) AS azalan FROM %4 WHERE %5=:owner")
                     .arg(quantity, book.increase, book.decrease, book.lines, book.owner),
                 {{ownerParam, owner}});
    const RowRef sums = rows.row(0);
    return {sums.real(QStringLiteral("miktar")), sums.money(QStringLiteral("artan")),
            sums.money(QStringLiteral("azalan"))};
}

void ensureBalances(Database& db, const Account& account, qint64 owner,
                    const runningbalance::Progress& progress) {
    if (!runningbalance::computed(db, account.book, owner))
        runningbalance::recompute(db, account.book, owner, std::nullopt, progress);
}

RowSet find(Database& db, const Account& account, qint64 key) {
    return db.query(
        QStringLiteral("SELECT * FROM %1 WHERE %2=:key").arg(account.book.lines, account.book.key),
        {{keyParam, key}});
}

RowSet require(Database& db, const Account& account, qint64 key, const QString& what) {
    RowSet line = find(db, account, key);
    if (line.isEmpty())
        throw DatabaseError(
            QStringLiteral("%1 bulunamadı; başka bir ekranda silinmiş olabilir.").arg(what));
    return line;
}

qint64 ownerOf(const Account& account, const RowRef& line) {
    return line.integer(account.book.owner);
}

Position positionOf(const Account& account, const RowRef& line) {
    return {line.date(QStringLiteral("Tarih")), line.integer(account.book.key)};
}

bool before(const Position& a, const Position& b) {
    if (a.date != b.date)
        return !a.date.isValid() || (b.date.isValid() && a.date < b.date);
    return a.key < b.key;
}

namespace {

// Holds the owner's row before the command touches any of its lines: a till's new line or
// walk then waits for another till's change of the same book rather than meeting it halfway.
void lockOwner(Database& db, const Account& account, qint64 owner) {
    db.lockRow(account.book.owners, account.book.ownerKey, owner);
}

void lockOwnerOfLine(Database& db, const Account& account, qint64 key) {
    const RowSet line = find(db, account, key);
    if (!line.isEmpty())
        lockOwner(db, account, ownerOf(account, line.row(0)));
}

} // namespace

qint64 add(Database& db, const Account& account, qint64 owner, const Params& columns,
           const QDate& date, const runningbalance::Progress& progress) {
    const runningbalance::Book& book = account.book;
    Transaction transaction(db);
    lockOwner(db, account, owner);
    db.execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:owner, %4)")
                   .arg(book.lines, book.owner,
                        names(columns, QStringLiteral("%1")).join(QStringLiteral(", ")),
                        names(columns, QStringLiteral(":%1")).join(QStringLiteral(", "))),
               withParam(columns, ownerParam, owner));
    const qint64 key = db.lastInsertId();
    runningbalance::placeNewLine(db, book, owner, Position{date, key}, progress);
    transaction.commit();
    return key;
}

void correct(Database& db, const Account& account, qint64 key, const Params& columns,
             const QDate& date, const Effect& effect, const runningbalance::Progress& progress) {
    const runningbalance::Book& book = account.book;
    Transaction transaction(db);
    lockOwnerOfLine(db, account, key);
    trail::Change change(db, book.lines, book.key, key);
    const RowSet old = require(db, account, key, QStringLiteral("Düzeltilecek kayıt"));
    db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3=:key")
                   .arg(book.lines,
                        names(columns, QStringLiteral("%1=:%1")).join(QStringLiteral(", ")),
                        book.key),
               withParam(columns, keyParam, key));
    if (effect)
        effect(old.row(0));
    const Position oldPlace = positionOf(account, old.row(0));
    const Position newPlace{date, key};
    runningbalance::recompute(db, book, ownerOf(account, old.row(0)),
                              before(newPlace, oldPlace) ? newPlace : oldPlace, progress);
    change.record();
    transaction.commit();
}

void remove(Database& db, const Account& account, qint64 key, const Effect& effect,
            const runningbalance::Progress& progress) {
    const runningbalance::Book& book = account.book;
    Transaction transaction(db);
    lockOwnerOfLine(db, account, key);
    trail::Change change(db, book.lines, book.key, key);
    const RowSet old = require(db, account, key, QStringLiteral("Silinecek kayıt"));
    db.execute(QStringLiteral("DELETE FROM %1 WHERE %2=:key").arg(book.lines, book.key),
               {{keyParam, key}});
    if (effect)
        effect(old.row(0));
    // The lines after it lose its amount; the newest line leaves the others as they are.
    const qint64 owner = ownerOf(account, old.row(0));
    const Position place = positionOf(account, old.row(0));
    if (!runningbalance::isLast(db, book, owner, place))
        runningbalance::recompute(db, book, owner, place, progress);
    change.record();
    transaction.commit();
}

int removeAll(Database& db, const Account& account, qint64 owner, Filter filter,
              const KeysAboutToGo& beforeDelete, const runningbalance::Progress& progress) {
    const runningbalance::Book& book = account.book;
    const QString which = QStringLiteral("%1=:owner").arg(book.owner) + condition(account, filter);
    const Params params{{ownerParam, owner}};
    Transaction transaction(db);
    lockOwner(db, account, owner);
    trail::recordBulkDeletion(db, book.lines, which, params, {book.increase, book.decrease},
                              account.ownerLines.arg(owner));
    if (beforeDelete)
        beforeDelete(QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(book.key, book.lines) + which,
                     params);
    db.execute(QStringLiteral("DELETE FROM %1 WHERE ").arg(book.lines) + which, params);
    const int removed = db.changes();
    if (filter != Filter::All)
        runningbalance::recompute(db, book, owner, std::nullopt, progress);
    transaction.commit();
    return removed;
}

} // namespace accountlines
