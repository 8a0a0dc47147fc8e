#include "data/runningbalance.h"

#include "data/dates.h"

#include <limits>

namespace runningbalance {

namespace {

// The statements of a book, written once from its names.
QString sql(const Book& book, QString text) {
    // Table and column names cannot be bound as parameters, so they are pasted into the text;
    // values are bound separately. The closing brace is part of each placeholder, which keeps
    // {owner} from matching inside {owners} or {ownerKey}.
    return text.replace(QStringLiteral("{lines}"), book.lines)
        .replace(QStringLiteral("{key}"), book.key)
        .replace(QStringLiteral("{owner}"), book.owner)
        .replace(QStringLiteral("{increase}"), book.increase)
        .replace(QStringLiteral("{decrease}"), book.decrease)
        .replace(QStringLiteral("{owners}"), book.owners)
        .replace(QStringLiteral("{ownerKey}"), book.ownerKey);
}

// The walk's lines hold, in this order, the key, the increase, the decrease and the stored
// balance; a long walk reads them by position rather than by name.
enum WalkColumn { KeyColumn, IncreaseColumn, DecreaseColumn, BalanceColumn };

// The name serves only the slow path, so it must belong to the same column as the position.
Money moneyAt(const RowRef& line, int column, const QString& name) {
    if (const auto* units = std::get_if<qint64>(&line.cell(column)))
        return Money::fromTenThousandths(*units);
    // NULL reads as zero; anything else is reported under its name.
    return line.money(name);
}

// A line counts on one side only: increase 100 with decrease 40 gives +100, increase 0 or NULL
// with decrease 40 gives -40, and both empty give 0. The row must have been selected in WalkColumn
// order.
Money step(const RowRef& line, const Book& book) {
    const Money increase = moneyAt(line, IncreaseColumn, book.increase);
    return increase.isZero() ? -moneyAt(line, DecreaseColumn, book.decrease) : increase;
}

// The lines from the position on (all of them without one), in the line order.
RowSet linesFrom(Database& db, const Book& book, qint64 owner, const std::optional<Position>& from) {
    // The order of these columns must match WalkColumn, since the walk reads them by position.
    const QString columns = QStringLiteral("SELECT {key}, {increase}, {decrease}, YuruyenBakiye FROM {lines} ");
    if (!from)
        return db.query(sql(book, columns + QStringLiteral("WHERE {owner}=:owner ORDER BY Tarih, {key}")),
                        {{QStringLiteral("owner"), owner}});
    // An undated position takes the undated lines from its key on and then every dated line. It
    // needs its own query because comparing a NULL date with >= is never true in SQL.
    if (!from->date.isValid())
        return db.query(sql(book, columns + QStringLiteral("WHERE {owner}=:owner AND (Tarih IS NULL AND "
                                                           "{key} >= :key OR Tarih IS NOT NULL) "
                                                           "ORDER BY Tarih, {key}")),
                        {{QStringLiteral("owner"), owner}, {QStringLiteral("key"), from->key}});
    // From the 3rd with key 7, a line of the 3rd with key 5 is left out, key 7 itself is included,
    // and so is a line of the 4th with key 2. Undated lines drop out because their comparison is
    // not true.
    return db.query(sql(book, columns + QStringLiteral("WHERE {owner}=:owner AND Tarih >= :date AND "
                                                       "NOT (Tarih = :date AND {key} < :key) "
                                                       "ORDER BY Tarih, {key}")),
                    {{QStringLiteral("owner"), owner},
                     {QStringLiteral("date"), from->date},
                     {QStringLiteral("key"), from->key}});
}

// Holds the owner's row until the command ends: another till's line of the same owner waits,
// and its own walk then reads the balances this one wrote.
void lockOwner(Database& db, const Book& book, qint64 owner) {
    db.lockRow(book.owners, book.ownerKey, owner);
}

// COALESCE makes a NULL flag count as 0, and an owner already flagged is not written again.
void setComputed(Database& db, const Book& book, qint64 owner) {
    db.execute(sql(book, QStringLiteral("UPDATE {owners} SET YuruyenBakiyeHesapla=1 WHERE {ownerKey}=:owner "
                                        "AND COALESCE(YuruyenBakiyeHesapla, 0) <> 1")),
               {{QStringLiteral("owner"), owner}});
}

} // namespace

// The fields are filled by position in the order of Book, and as all are strings the compiler
// would not notice two swapped. Sirano is the key in both tables here; a line points to its owner
// through Islemid.
const Book& customerLedger() {
    static const Book book{QStringLiteral("tblislem"),   QStringLiteral("Sirano"),
                           QStringLiteral("Islemid"),    QStringLiteral("Borc"),
                           QStringLiteral("Tahsilat"),   QStringLiteral("tblmusteri"),
                           QStringLiteral("Sirano")};
    return book;
}

const Book& supplierLedger() {
    static const Book book{QStringLiteral("tbltedarikciislem"),
                           QStringLiteral("Kimlik"),
                           QStringLiteral("TedarikciKimlik"),
                           QStringLiteral("Borc"),
                           QStringLiteral("Odeme"),
                           QStringLiteral("tbltedarikci"),
                           QStringLiteral("Kimlik")};
    return book;
}

// The comparisons are strict, so the line at the position itself does not count and the answer is
// the same before and after it is stored. One row found is enough to say no.
bool isLast(Database& db, const Book& book, qint64 owner, const Position& position) {
    const Params params{{QStringLiteral("owner"), owner},
                        {QStringLiteral("date"), position.date},
                        {QStringLiteral("key"), position.key}};
    // Lines without a date stand before every dated line.
    if (!position.date.isValid())
        return db
            .query(sql(book, QStringLiteral("SELECT 1 FROM {lines} WHERE {owner}=:owner AND "
                                            "(Tarih IS NOT NULL OR {key} > :key) LIMIT 1")),
                   params)
            .isEmpty();
    return db
        .query(sql(book,
                   QStringLiteral("SELECT 1 FROM {lines} WHERE {owner}=:owner AND "
                                  "(Tarih > :date OR (Tarih = :date AND {key} > :key)) LIMIT 1")),
               params)
        .isEmpty();
}

void placeNewLine(Database& db, const Book& book, qint64 owner, const Position& position,
                  const Progress& progress) {
    Transaction transaction(db);
    lockOwner(db, book, owner);
    if (computed(db, book, owner) && isLast(db, book, owner, position)) {
        const RowSet line =
            db.query(sql(book, QStringLiteral("SELECT {key}, {increase}, {decrease} FROM {lines} "
                                              "WHERE {key}=:key")),
                     {{QStringLiteral("key"), position.key}});
        const Money balance = balanceBefore(db, book, owner, position) + step(line.row(0), book);
        db.execute(
            sql(book, QStringLiteral("UPDATE {lines} SET YuruyenBakiye=:balance WHERE {key}=:key")),
            {{QStringLiteral("balance"), balance}, {QStringLiteral("key"), position.key}});
    } else {
        recompute(db, book, owner, position, progress);
    }
    transaction.commit();
}

// A missing owner row and a NULL flag both answer false, which sends the caller to a full walk.
bool computed(Database& db, const Book& book, qint64 owner) {
    const RowSet rows = db.query(sql(book, QStringLiteral("SELECT YuruyenBakiyeHesapla AS f FROM {owners} "
                                                          "WHERE {ownerKey}=:owner")),
                                 {{QStringLiteral("owner"), owner}});
    return !rows.isEmpty() && rows.row(0).boolean(QStringLiteral("f"));
}

// Looks for the nearest earlier dated line first and turns to the undated ones only when there is
// none. The value is taken as stored, not recalculated, so it is only as right as the lines before
// the position.
Money balanceBefore(Database& db, const Book& book, qint64 owner, const Position& position) {
    const QString columns = QStringLiteral("SELECT YuruyenBakiye FROM {lines} WHERE {owner}=:owner AND ");
    if (position.date.isValid()) {
        // Leaving out the position's own key keeps the line's old balance from being counted into
        // its new one.
        const RowSet dated = db.query(
            sql(book, columns + QStringLiteral("Tarih <= :date AND NOT (Tarih = :date AND {key} >= :key) "
                                               "ORDER BY Tarih DESC, {key} DESC LIMIT 1")),
            {{QStringLiteral("owner"), owner}, {QStringLiteral("date"), position.date},
             {QStringLiteral("key"), position.key}});
        if (!dated.isEmpty())
            return dated.row(0).money(QStringLiteral("YuruyenBakiye"));
    }
    // Lines without a date stand before every dated line.
    const qint64 before = position.date.isValid() ? std::numeric_limits<qint64>::max() : position.key;
    const RowSet undated = db.query(
        sql(book, columns + QStringLiteral("Tarih IS NULL AND {key} < :key ORDER BY {key} DESC LIMIT 1")),
        {{QStringLiteral("owner"), owner}, {QStringLiteral("key"), before}});
    return undated.isEmpty() ? Money() : undated.row(0).money(QStringLiteral("YuruyenBakiye"));
}

int recompute(Database& db, const Book& book, qint64 owner, std::optional<Position> from,
              const Progress& progress) {
    Transaction transaction(db);
    lockOwner(db, book, owner);
    if (from && !computed(db, book, owner))
        from.reset();
    Money balance = from ? balanceBefore(db, book, owner, *from) : Money();
    const RowSet lines = linesFrom(db, book, owner, from);
    RepeatedStatement update(db, sql(book, QStringLiteral("UPDATE {lines} SET YuruyenBakiye=:balance WHERE {key}=:key")));
    const int total = lines.recordCount();
    for (int i = 0; i < total; ++i) {
        const RowRef line = lines.row(i);
        balance += step(line, book);
        // A balance never stored reads as zero; it is written like any other that differs.
        const Cell& stored = line.cell(BalanceColumn);
        if (std::holds_alternative<std::monostate>(stored) ||
            moneyAt(line, BalanceColumn, QStringLiteral("YuruyenBakiye")) != balance)
            update.run({balance, std::get<qint64>(line.cell(KeyColumn))});
        if (progress)
            progress(i + 1, total);
    }
    setComputed(db, book, owner);
    transaction.commit();
    return total;
}

int recomputeOwnersFrom(Database& db, const Book& book, qint64 firstOwner) {
    enum { OwnerColumn = BalanceColumn + 1 };
    Transaction transaction(db);
    const RowSet lines = db.query(
        sql(book,
            QStringLiteral("SELECT {key}, {increase}, {decrease}, YuruyenBakiye, {owner} "
                           "FROM {lines} WHERE {owner} >= :first ORDER BY {owner}, Tarih, {key}")),
        {{QStringLiteral("first"), firstOwner}});
    RepeatedStatement update(
        db,
        sql(book, QStringLiteral("UPDATE {lines} SET YuruyenBakiye=:balance WHERE {key}=:key")));
    Money balance;
    std::optional<qint64> owner;
    const int total = lines.recordCount();
    for (int i = 0; i < total; ++i) {
        const RowRef line = lines.row(i);
        const qint64 lineOwner = std::get<qint64>(line.cell(OwnerColumn));
        if (lineOwner != owner) {
            owner = lineOwner;
            balance = Money();
        }
        balance += step(line, book);
        const Cell& stored = line.cell(BalanceColumn);
        if (std::holds_alternative<std::monostate>(stored) ||
            moneyAt(line, BalanceColumn, QStringLiteral("YuruyenBakiye")) != balance)
            update.run({balance, std::get<qint64>(line.cell(KeyColumn))});
    }
    db.execute(
        sql(book,
            QStringLiteral("UPDATE {owners} SET YuruyenBakiyeHesapla=1 WHERE {ownerKey} >= :first "
                           "AND COALESCE(YuruyenBakiyeHesapla, 0) <> 1")),
        {{QStringLiteral("first"), firstOwner}});
    transaction.commit();
    return total;
}

void walkBook(Database& db, const Book& book, const std::function<void(const OwnerWalk&)>& each) {
    const QString text =
        sql(book, QStringLiteral(
                      "SELECT {owner}, {key}, Tarih, {increase}, {decrease}, YuruyenBakiye "
                      "FROM {lines} WHERE {owner} IS NOT NULL ORDER BY {owner}, Tarih, {key}"));
    // A NULL amount reads as zero; anything but a whole number stops the owner's walk.
    const auto amount = [](const Cell& cell) -> std::optional<Money> {
        if (const auto* whole = std::get_if<qint64>(&cell))
            return Money::fromTenThousandths(*whole);
        if (std::holds_alternative<std::monostate>(cell))
            return Money();
        return std::nullopt;
    };
    const auto key = [](const Cell& cell) -> qint64 {
        const auto* whole = std::get_if<qint64>(&cell);
        return whole ? *whole : cellText(cell).toLongLong();
    };
    // The book is read a block at a time: a shop's whole book need not fit in memory twice.
    constexpr int blockRows = 8192;
    QueryCursor cursor(db, text);
    OwnerWalk walk;
    Money balance;
    bool started = false;
    for (RowSet block = cursor.next(blockRows); !block.isEmpty(); block = cursor.next(blockRows)) {
        for (int r = 0; r < block.recordCount(); ++r) {
            const RowRef line = block.row(r);
            const qint64 owner = key(line.cell(0));
            if (!started || owner != walk.owner) {
                if (started)
                    each(walk);
                walk = OwnerWalk{};
                walk.owner = owner;
                balance = Money();
                started = true;
            }
            ++walk.lines;
            if (!walk.readable)
                continue;
            const std::optional<Money> increase = amount(line.cell(3));
            const std::optional<Money> decrease = amount(line.cell(4));
            if (!increase || !decrease) {
                walk.readable = false;
                continue;
            }
            try {
                balance += increase->isZero() ? -*decrease : *increase;
            } catch (const MoneyRangeError&) {
                walk.readable = false;
                continue;
            }
            const auto* stored = std::get_if<qint64>(&line.cell(5));
            if (stored && *stored == balance.tenThousandths())
                continue;
            if (walk.wrong++ == 0) {
                walk.firstWrongKey = key(line.cell(1));
                walk.firstWrongDate = line.date(2);
                if (stored)
                    walk.firstWrongStored = Money::fromTenThousandths(*stored);
                walk.firstWrongRight = balance;
            }
        }
    }
    if (started)
        each(walk);
}

// Ignores both the flag and the stored balances, so the result can be held against them: lines of
// +100 and -30 give 100 and 70. An owner without lines gives an empty list, and a sum out of range
// throws MoneyRangeError.
std::vector<std::pair<qint64, Money>> expected(Database& db, const Book& book, qint64 owner) {
    const RowSet lines = linesFrom(db, book, owner, std::nullopt);
    std::vector<std::pair<qint64, Money>> out;
    Money balance;
    for (int i = 0; i < lines.recordCount(); ++i) {
        balance += step(lines.row(i), book);
        out.emplace_back(lines.row(i).integer(book.key), balance);
    }
    return out;
}

} // namespace runningbalance
