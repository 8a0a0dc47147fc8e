// The customer ledger on a large book: 100,000 customers, 1,000,000 lines, one customer with
// 100,000 lines. Each figure stands next to the raw SQLite statements for the same work,
// measured in the same run, the two sides taking turns: loading the busy customer's book,
// its first load with the walk of every balance, a credit sale dated today, and a back-dated
// line and a deleted middle line with their tail walks. Prints the statements a sale dated
// today runs with their plans, which must search the index of the lines by customer and date.
// Exits non-zero when a figure is over its limit or the stored balances end up wrong.
//
//   bench_ledger [database file]   (default: ledger-bench-2.db in the current folder)
#include "benchdata.h"

#include "common/grid.h"
#include "customers/ledger.h"
#include "data/dates.h"
#include "data/runningbalance.h"
#include "platform/memory.h"
#include "products/stock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

using benchdata::busyCustomer;
using benchdata::check;

// Later than every generated line, so a sale dated today is the book's latest line.
const QDate today(2026, 6, 15);
const char* const productName = "EKMEK 250 GR";
constexpr int runs = 7;

const char* const linesSql = "SELECT * FROM tblislem WHERE Islemid=?1 ORDER BY Tarih, Sirano";
const char* const sumsSql = "SELECT COALESCE(SUM(CASE WHEN Borc > 0 THEN Adet END), 0), "
                            "COALESCE(SUM(Borc), 0), COALESCE(SUM(Tahsilat), 0) "
                            "FROM tblislem WHERE Islemid=?1";
const char* const insertSql =
    "INSERT INTO tblislem (Islemid, Yapilan, Fiyat, Adet, Birim, Tarih, Saat, Borc, Tahsilat, "
    "OdemeSozuTarihi, Aciklama) VALUES (?1, ?2, ?3, ?4, 'ADET', ?5, '12:00:00', ?6, 0, ?5, '')";
const char* const balanceBeforeSql =
    "SELECT YuruyenBakiye FROM tblislem WHERE Islemid=?1 AND Tarih <= ?2 AND "
    "NOT (Tarih = ?2 AND Sirano >= ?3) ORDER BY Tarih DESC, Sirano DESC LIMIT 1";
const char* const tailSql =
    "SELECT Sirano, Borc, Tahsilat, YuruyenBakiye FROM tblislem WHERE Islemid=?1 AND "
    "Tarih >= ?2 AND NOT (Tarih = ?2 AND Sirano < ?3) ORDER BY Tarih, Sirano";
const char* const allBalancesSql = "SELECT Sirano, Borc, Tahsilat, YuruyenBakiye FROM tblislem "
                                   "WHERE Islemid=?1 ORDER BY Tarih, Sirano";
const char* const setBalanceSql = "UPDATE tblislem SET YuruyenBakiye=?1 WHERE Sirano=?2";

sqlite3* handle(Database& db) {
    return db.handle();
}

// A statement prepared once for the raw side; finalized with the guard.
class Raw {
public:
    Raw(Database& db, const char* sql) : db_(db.handle()) {
        check(sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr), db_);
    }
    ~Raw() { sqlite3_finalize(stmt_); }
    Raw(const Raw&) = delete;
    sqlite3_stmt* operator*() const { return stmt_; }
    // Steps to the end, then readies the statement for its next use.
    void run() {
        int rc;
        while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
        }
        check(rc, db_);
        sqlite3_reset(stmt_);
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

void exec(Database& db, const char* sql) {
    check(sqlite3_exec(handle(db), sql, nullptr, nullptr, nullptr), handle(db));
}

void bindDate(sqlite3_stmt* stmt, int index, const QDate& date) {
    const QByteArray text = dates::toStored(date).toUtf8();
    sqlite3_bind_text(stmt, index, text.constData(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

struct Figures {
    double raw;
    double ours;
};

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Times the raw side and ours in turns, `prepare` (not timed) putting the book back before
// each of them.
template <typename Prepare, typename RawWork, typename OurWork>
Figures inTurns(Prepare&& prepare, RawWork&& raw, OurWork&& ours) {
    std::vector<double> rawTimes, ourTimes;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        prepare();
        timer.start();
        raw();
        rawTimes.push_back(timer.nsecsElapsed() / 1e9);
        prepare();
        timer.start();
        ours();
        ourTimes.push_back(timer.nsecsElapsed() / 1e9);
    }
    return {median(rawTimes), median(ourTimes)};
}

bool report(const char* what, const Figures& f, double limit) {
    const double ratio = f.ours / f.raw;
    std::printf("  %s\n    raw SQLite : %.6f s\n    Tellavo    : %.6f s\n"
                "    ratio      : %.2f (limit %.2f)%s\n",
                what, f.raw, f.ours, ratio, limit, ratio > limit ? "  OVER THE LIMIT" : "");
    return ratio <= limit;
}

// The columns the customer's book shows.
QList<GridColumn> bookColumns() {
    return {{QStringLiteral("Tarih"), QStringLiteral("Tarih"), CellFormat::Date},
            {QStringLiteral("Saat"), QStringLiteral("Saat"), CellFormat::Time},
            {QStringLiteral("Yapilan"), QStringLiteral("Yapılan İşlem")},
            {QStringLiteral("Adet"), QStringLiteral("Miktar"), CellFormat::Number},
            {QStringLiteral("Birim"), QStringLiteral("Birim")},
            {QStringLiteral("Fiyat"), QStringLiteral("Birim Fiyat"), CellFormat::Price},
            {QStringLiteral("Borc"), QStringLiteral("Borç"), CellFormat::Amount},
            {QStringLiteral("Tahsilat"), QStringLiteral("Tahsilat"), CellFormat::Amount},
            {QStringLiteral("YuruyenBakiye"), QStringLiteral("Bakiye"), CellFormat::Amount},
            {QStringLiteral("OdemeSozuTarihi"), QStringLiteral("Ödeme Sözü"), CellFormat::Date},
            {QStringLiteral("Aciklama"), QStringLiteral("Açıklama")}};
}

// --- the raw side --------------------------------------------------------------------------

size_t rawLoad(Database& db) {
    Raw lines(db, linesSql);
    sqlite3_bind_int64(*lines, 1, busyCustomer);
    const size_t count = benchdata::copyEveryRow(*lines);
    Raw sums(db, sumsSql);
    sqlite3_bind_int64(*sums, 1, busyCustomer);
    benchdata::copyEveryRow(*sums);
    return count;
}

// Walks the busy customer's lines from (date, key) on, as a hand-written loop would: the
// balance of the line before, then the tail, writing the balances that change. An invalid
// date walks every line from zero.
void rawWalk(Database& db, const QDate& date, qint64 key) {
    qint64 balance = 0;
    if (date.isValid()) {
        Raw before(db, balanceBeforeSql);
        sqlite3_bind_int64(*before, 1, busyCustomer);
        bindDate(*before, 2, date);
        sqlite3_bind_int64(*before, 3, key);
        if (sqlite3_step(*before) == SQLITE_ROW)
            balance = sqlite3_column_int64(*before, 0);
    }
    Raw tail(db, date.isValid() ? tailSql : allBalancesSql);
    Raw update(db, setBalanceSql);
    sqlite3_bind_int64(*tail, 1, busyCustomer);
    if (date.isValid()) {
        bindDate(*tail, 2, date);
        sqlite3_bind_int64(*tail, 3, key);
    }
    while (sqlite3_step(*tail) == SQLITE_ROW) {
        const qint64 increase = sqlite3_column_int64(*tail, 1);
        balance += increase != 0 ? increase : -sqlite3_column_int64(*tail, 2);
        if (sqlite3_column_type(*tail, 3) == SQLITE_NULL ||
            sqlite3_column_int64(*tail, 3) != balance) {
            sqlite3_bind_int64(*update, 1, balance);
            sqlite3_bind_int64(*update, 2, sqlite3_column_int64(*tail, 0));
            update.run();
        }
    }
}

qint64 rawInsert(Database& db, const QDate& date, qint64 amount) {
    Raw insert(db, insertSql);
    sqlite3_bind_int64(*insert, 1, busyCustomer);
    sqlite3_bind_text(*insert, 2, productName, -1, SQLITE_STATIC);
    sqlite3_bind_int64(*insert, 3, amount);
    sqlite3_bind_double(*insert, 4, 1.0);
    bindDate(*insert, 5, date);
    sqlite3_bind_int64(*insert, 6, amount);
    insert.run();
    return sqlite3_last_insert_rowid(handle(db));
}

// --- putting the book back -----------------------------------------------------------------

void forgetBalances(Database& db) {
    Raw flag(db, "UPDATE tblmusteri SET YuruyenBakiyeHesapla=0 WHERE Sirano=?1");
    sqlite3_bind_int64(*flag, 1, busyCustomer);
    flag.run();
    Raw clear(db, "UPDATE tblislem SET YuruyenBakiye=NULL WHERE Islemid=?1");
    sqlite3_bind_int64(*clear, 1, busyCustomer);
    clear.run();
}

// Deletes the lines added after `lastKey` and walks the balances back from the earliest
// of them; puts the product's stock back.
void removeAddedLines(Database& db, qint64 lastKey, double stockLevel) {
    exec(db, "BEGIN IMMEDIATE");
    Raw first(
        db, "SELECT Tarih, Sirano FROM tblislem WHERE Sirano > ?1 ORDER BY Tarih, Sirano LIMIT 1");
    sqlite3_bind_int64(*first, 1, lastKey);
    if (sqlite3_step(*first) == SQLITE_ROW) {
        const QDate date = dates::fromStored(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(*first, 0))));
        const qint64 key = sqlite3_column_int64(*first, 1);
        Raw remove(db, "DELETE FROM tblislem WHERE Sirano > ?1");
        sqlite3_bind_int64(*remove, 1, lastKey);
        remove.run();
        rawWalk(db, date, key);
    }
    Raw stockBack(db, "UPDATE tblstok SET Adet=?1 WHERE Adi=?2");
    sqlite3_bind_double(*stockBack, 1, stockLevel);
    sqlite3_bind_text(*stockBack, 2, productName, -1, SQLITE_STATIC);
    stockBack.run();
    exec(db, "COMMIT");
}

// --- statements and plans ------------------------------------------------------------------

struct Executed {
    QString sql;
    int steps;
};

int traceProfile(unsigned, void* context, void* statement, void*) {
    auto* executed = static_cast<std::vector<Executed>*>(context);
    auto* stmt = static_cast<sqlite3_stmt*>(statement);
    executed->push_back({QString::fromUtf8(sqlite3_sql(stmt)),
                         sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 1)});
    return 0;
}

void printPlan(Database& db, const QString& sql) {
    const QByteArray explain = "EXPLAIN QUERY PLAN " + sql.toUtf8();
    Raw plan(db, explain.constData());
    while (sqlite3_step(*plan) == SQLITE_ROW)
        std::printf("        plan: %s\n",
                    reinterpret_cast<const char*>(sqlite3_column_text(*plan, 3)));
}

// Runs `work` with every statement traced, and prints each statement with the virtual machine
// steps it took (a statement reading 100,000 lines takes more than 100,000) and its plan.
// Answers the most steps a statement took.
template <typename Work, typename Restore>
int printStatements(Database& db, Work&& work, Restore&& restore) {
    std::vector<Executed> executed;
    const auto traced = [&] {
        restore();
        sqlite3_trace_v2(handle(db), SQLITE_TRACE_PROFILE, traceProfile, &executed);
        work();
        sqlite3_trace_v2(handle(db), 0, nullptr, nullptr);
    };
    traced(); // once to clear the counts the timed runs left on the cached statements
    executed.clear();
    traced();
    int most = 0;
    for (const Executed& e : executed) {
        std::printf("      %6d steps: %s\n", e.steps, qPrintable(e.sql.simplified()));
        if (e.sql.startsWith(QStringLiteral("SELECT")))
            printPlan(db, e.sql);
        most = std::max(most, e.steps);
    }
    return most;
}

ledger::Line sale(const QDate& date, qint64 amountTenThousandths) {
    const Money amount = Money::fromTenThousandths(amountTenThousandths);
    return {QString::fromUtf8(productName),
            amount,
            1.0,
            QStringLiteral("ADET"),
            date,
            QTime(12, 0),
            amount,
            Money(),
            date,
            QString(),
            std::nullopt};
}

qint64 maxKey(Database& db) {
    return db.query(QStringLiteral("SELECT MAX(Sirano) AS k FROM tblislem"))
        .row(0)
        .integer(QStringLiteral("k"));
}

// The line standing in the middle of the busy customer's book.
runningbalance::Position middleLine(Database& db) {
    const RowSet rows =
        db.query(QStringLiteral("SELECT Tarih, Sirano FROM tblislem WHERE Islemid=:m "
                                "ORDER BY Tarih, Sirano LIMIT 1 OFFSET :half"),
                 {{QStringLiteral("m"), busyCustomer},
                  {QStringLiteral("half"), benchdata::busyCustomerLines / 2}});
    return {rows.row(0).date(QStringLiteral("Tarih")),
            rows.row(0).integer(QStringLiteral("Sirano"))};
}

bool balancesRight(Database& db) {
    const auto expected =
        runningbalance::expected(db, runningbalance::customerLedger(), busyCustomer);
    const RowSet stored = db.query(QStringLiteral("SELECT Sirano, YuruyenBakiye FROM tblislem "
                                                  "WHERE Islemid=:m ORDER BY Tarih, Sirano"),
                                   {{QStringLiteral("m"), busyCustomer}});
    if (stored.recordCount() != static_cast<int>(expected.size()))
        return false;
    for (int i = 0; i < stored.recordCount(); ++i) {
        if (stored.row(i).integer(QStringLiteral("Sirano")) != expected[i].first ||
            stored.row(i).money(QStringLiteral("YuruyenBakiye")) != expected[i].second)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    keepLargeBlocksForReuse();
    const QString path = benchdata::ledgerDatabase(argc, argv);
    // The commands change the book: the run works on a fresh copy of it.
    const QString runPath = benchdata::freshCopy(path, QStringLiteral(".run"));
    if (runPath.isEmpty())
        return 2;
    bool within = true;
    {
        auto database = Database::open(runPath);
        Database& db = *database;
        db.execute(
            QStringLiteral(
                "INSERT INTO tblstok (Adi, Birim, Adet, Sinirsiz) VALUES (:adi, 'ADET', 1000, 0)"),
            {{QStringLiteral("adi"), QString::fromUtf8(productName)}});
        std::printf("customer ledger: %d customers, %d lines, customer %lld with %d lines "
                    "(median of %d, in turns with raw SQLite)\n",
                    benchdata::customers, benchdata::lines, static_cast<long long>(busyCustomer),
                    benchdata::busyCustomerLines, runs);

        // 1. The book of the busy customer: its lines into the grid and the totals.
        rawLoad(db); // warm the page cache for both
        GridModel model(bookColumns());
        size_t rawRows = 0;
        Figures f = inTurns([] {}, [&] { rawRows = rawLoad(db); },
                            [&] {
                                model.setRows(ledger::lines(db, busyCustomer, ledger::Kind::All));
                                ledger::totals(db, busyCustomer);
                            });
        within &= report("load the book (lines into the grid, totals)", f, 1.5);
        within &= static_cast<size_t>(model.rowCount()) == rawRows;

        // 2. The first load: every balance walked and written, the flag set.
        f = inTurns([&] { forgetBalances(db); },
                    [&] {
                        exec(db, "BEGIN IMMEDIATE");
                        rawWalk(db, QDate(), 0);
                        exec(db, "COMMIT");
                    },
                    [&] { ledger::ensureBalances(db, busyCustomer); });
        within &=
            report("first load, walk of every balance (raw: prepared UPDATE loop, one transaction)",
                   f, 1.5);
        forgetBalances(db);
        ledger::ensureBalances(db, busyCustomer);

        // 3. A credit sale dated today: the line, its balance and the stock.
        const qint64 lastKey = maxKey(db);
        const double stockLevel = stock::productNamed(db, QString::fromUtf8(productName))->quantity;
        const qint64 productKey = stock::productNamed(db, QString::fromUtf8(productName))->key;
        const qint64 price = 125000;
        const auto rawSale = [&] {
            exec(db, "BEGIN IMMEDIATE");
            const qint64 key = rawInsert(db, today, price);
            Raw balance(db, setBalanceSql);
            sqlite3_bind_int64(*balance, 1, price);
            sqlite3_bind_int64(*balance, 2, key);
            balance.run();
            Raw stockChange(db, "UPDATE tblstok SET Adet=COALESCE(Adet, 0)+?1 WHERE Kimlik=?2");
            sqlite3_bind_double(*stockChange, 1, -1.0);
            sqlite3_bind_int64(*stockChange, 2, productKey);
            stockChange.run();
            exec(db, "COMMIT");
        };
        const auto ourSale = [&] {
            Transaction transaction(db);
            ledger::add(db, busyCustomer, sale(today, price));
            stock::change(db, QString::fromUtf8(productName), -1.0);
            transaction.commit();
        };
        const auto restore = [&] { removeAddedLines(db, lastKey, stockLevel); };
        f = inTurns(restore, rawSale, ourSale);
        within &= report("credit sale dated today (raw: insert, one balance, stock)", f, 2.0);
        std::printf("    its statements:\n");
        const int mostSteps = printStatements(db, ourSale, restore);
        // Reading the 100,000 lines would take at least one step for each.
        within &= mostSteps < benchdata::busyCustomerLines;
        restore();

        // 4. A line dated before the middle, and the middle line deleted: the tail walks.
        const runningbalance::Position middle = middleLine(db);
        const QDate earlier = middle.date.addDays(-1);
        f = inTurns(
            restore,
            [&] {
                exec(db, "BEGIN IMMEDIATE");
                const qint64 key = rawInsert(db, earlier, price);
                rawWalk(db, earlier, key);
                exec(db, "COMMIT");
            },
            [&] { ledger::add(db, busyCustomer, sale(earlier, price)); });
        within &= report("credit sale dated before the middle (raw: insert and tail walk)", f, 1.5);
        restore();

        exec(db, "CREATE TEMP TABLE removed AS SELECT * FROM tblislem WHERE Sirano=0");
        Raw keep(db, "INSERT INTO temp.removed SELECT * FROM tblislem WHERE Sirano=?1");
        sqlite3_bind_int64(*keep, 1, middle.key);
        keep.run();
        const auto putBack = [&] {
            if (!db.query(QStringLiteral("SELECT 1 FROM tblislem WHERE Sirano=:k"),
                          {{QStringLiteral("k"), middle.key}})
                     .isEmpty())
                return;
            exec(db, "BEGIN IMMEDIATE; INSERT INTO tblislem SELECT * FROM temp.removed");
            rawWalk(db, middle.date, middle.key);
            exec(db, "COMMIT");
        };
        f = inTurns(
            putBack,
            [&] {
                exec(db, "BEGIN IMMEDIATE");
                Raw remove(db, "DELETE FROM tblislem WHERE Sirano=?1");
                sqlite3_bind_int64(*remove, 1, middle.key);
                remove.run();
                rawWalk(db, middle.date, middle.key);
                exec(db, "COMMIT");
            },
            [&] { ledger::remove(db, middle.key); });
        within &= report("delete the middle line (raw: delete and tail walk)", f, 1.5);
        putBack();

        const bool right = balancesRight(db);
        std::printf("  stored balances equal a walk from scratch: %s\n", right ? "yes" : "NO");
        within &= right;
    }
    QFile::remove(runPath);
    return benchdata::exitStatus(within);
}
