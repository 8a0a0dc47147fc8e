// The unit price update on a large book: the customer with 100,000 lines has 10,000 credit
// lines of one product within the period, in the middle of the book. Re-pricing them and
// walking the balances after the first one is timed next to raw SQLite statements doing the
// same work, measured in the same run, the two sides taking turns. Exits non-zero when the
// figure is over its limit or the stored balances end up wrong.
//
//   bench_reprice [database file]   (default: ledger-bench-2.db in the current folder)
#include "benchdata.h"

#include "customers/ledger.h"
#include "data/dates.h"
#include "data/runningbalance.h"
#include "platform/memory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

using benchdata::busyCustomer;
using benchdata::check;

// Bound as UTF-8 bytes on the raw side and turned into a QString with fromUtf8 for the ledger
// call, so both sides look for the same text.
const char* const productName = "ÇAY 1 KG";
// Serves twice: as the LIMIT when the lines are named, and as the count ledger::reprice has to
// return for the run to pass.
constexpr int repricedLines = 10000;
// The credit lines before the re-priced ones, so that they stand in the middle of the book.
constexpr int creditLinesBefore = 30000;
// Odd, so the median is a time that was really measured: 7 / 2 = 3, the fourth of seven sorted
// times.
constexpr int runs = 7;
// Amounts are whole numbers of ten-thousandths: 150000 / 10000 = 15.00.
constexpr qint64 newPrice = 150000; // 15,00

// A statement prepared once for the raw side; finalized with the guard.
class Raw {
public:
    // The connection is kept beside the statement because check takes it along with the result
    // code, here and again in run.
    Raw(Database& db, const char* sql) : db_(db.handle()) {
        check(sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr), db_);
    }
    // Finalizing a null statement does nothing in SQLite, so this also holds when nothing was
    // prepared.
    ~Raw() { sqlite3_finalize(stmt_); }
    // A copy would hold the same statement and finalize it a second time.
    Raw(const Raw&) = delete;
    sqlite3_stmt* operator*() const { return stmt_; }
    // Steps to the end, dropping any rows, then rewinds. The bindings survive the reset, so a loop
    // only has to bind the parameters that change between two calls.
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
    check(sqlite3_exec(db.handle(), sql, nullptr, nullptr, nullptr), db.handle());
}

// SQLITE_TRANSIENT makes SQLite take its own copy; the bytes are gone when this function returns,
// before the statement is stepped.
void bindText(sqlite3_stmt* stmt, int index, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(stmt, index, bytes.constData(), static_cast<int>(bytes.size()),
                      SQLITE_TRANSIENT);
}

void bindDate(sqlite3_stmt* stmt, int index, const QDate& date) {
    bindText(stmt, index, dates::toStored(date));
}

// Takes the times by value, so sorting leaves the caller's list in its order. The list must not be
// empty, as the middle element is read without a test.
double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct Figures {
    double raw;
    double ours;
};

// Runs prepare before either side, outside the timed span, so both start from the same state and
// its cost is in neither figure. The raw side goes first in a round and ours second, which means
// the database is left as the last call of ours made it; the check of the balances in main relies
// on that.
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

// The first two dates bound the period, both ends included; the other two fields name the earliest
// line in ledger order, which is date first and key second.
struct Period {
    QDate first;
    QDate last;
    QDate firstLineDate;
    qint64 firstLineKey;
};

// Names 10,000 credit lines in the middle of the busy customer's book after the product and
// answers the period they cover; keeps the lines from the first of them on, to put back.
Period prepareBook(Database& db) {
    // The generated book says its balances are computed but stores none: walk them once.
    db.execute(QStringLiteral("UPDATE tblmusteri SET YuruyenBakiyeHesapla=0 WHERE Sirano=:m"),
               {{QStringLiteral("m"), busyCustomer}});
    // Has to come before temp.saved is filled: the copy includes YuruyenBakiye, and putBack would
    // otherwise restore uncomputed balances before the timed runs.
    ledger::ensureBalances(db, busyCustomer);
    exec(db, "BEGIN IMMEDIATE");
    // Counts in ledger order among the lines with a positive Borc: 30,000 are skipped and the next
    // 10,000 renamed, the 30,001st to the 40,000th.
    Raw name(db, "UPDATE tblislem SET Yapilan=?1 WHERE Sirano IN (SELECT Sirano FROM tblislem "
                 "WHERE Islemid=?2 AND Borc > 0 ORDER BY Tarih, Sirano LIMIT ?3 OFFSET ?4)");
    // SQLITE_STATIC is enough here because a string literal outlives the statement.
    sqlite3_bind_text(*name, 1, productName, -1, SQLITE_STATIC);
    sqlite3_bind_int64(*name, 2, busyCustomer);
    sqlite3_bind_int(*name, 3, repricedLines);
    sqlite3_bind_int(*name, 4, creditLinesBefore);
    name.run();
    exec(db, "COMMIT");
    const RowSet bounds =
        db.query(QStringLiteral("SELECT MIN(Tarih) AS ilk, MAX(Tarih) AS son FROM tblislem "
                                "WHERE Islemid=:m AND Yapilan=:y"),
                 {{QStringLiteral("m"), busyCustomer},
                  {QStringLiteral("y"), QString::fromUtf8(productName)}});
    const QDate first = bounds.row(0).date(QStringLiteral("ilk"));
    const QDate last = bounds.row(0).date(QStringLiteral("son"));
    const RowSet firstLine = db.query(
        QStringLiteral("SELECT Tarih, Sirano FROM tblislem WHERE Islemid=:m AND Yapilan=:y "
                       "ORDER BY Tarih, Sirano LIMIT 1"),
        {{QStringLiteral("m"), busyCustomer},
         {QStringLiteral("y"), QString::fromUtf8(productName)}});
    // The condition on key 0 is there to take over the columns without rows; the INSERT that
    // follows brings the lines in. Being a temp table, it belongs to this connection and goes when
    // it closes.
    exec(db, "CREATE TEMP TABLE saved AS SELECT Sirano, Fiyat, Borc, BrmFytGnclTarihi, "
             "YuruyenBakiye FROM tblislem WHERE Sirano=0");
    // Keeps whole days from the first date on, so lines of that day standing before the first
    // renamed one are saved too. That covers the lines rawReprice can change, whether by price or
    // by balance.
    Raw keep(db, "INSERT INTO temp.saved SELECT Sirano, Fiyat, Borc, BrmFytGnclTarihi, "
                 "YuruyenBakiye FROM tblislem WHERE Islemid=?1 AND Tarih >= ?2");
    sqlite3_bind_int64(*keep, 1, busyCustomer);
    bindDate(*keep, 2, first);
    keep.run();
    return {first, last, firstLine.row(0).date(QStringLiteral("Tarih")),
            firstLine.row(0).integer(QStringLiteral("Sirano"))};
}

// Restores the columns the re-pricing writes, matched by key. Without it a second run would meet
// balances that are already right, skip their updates and measure less work than the first. The
// product name stays, as the runs need it to find the lines.
void putBack(Database& db) {
    exec(db, "UPDATE tblislem SET Fiyat=s.Fiyat, Borc=s.Borc, BrmFytGnclTarihi=s.BrmFytGnclTarihi, "
             "YuruyenBakiye=s.YuruyenBakiye FROM temp.saved s WHERE tblislem.Sirano=s.Sirano");
}

// The same work as a hand-written loop: the matching lines, one prepared UPDATE each, then
// the walk of the balances from the first of them.
void rawReprice(Database& db, const Period& period) {
    // One transaction around the whole job: outside it, each of the 10,000 updates would be
    // committed on its own. IMMEDIATE takes the write lock now instead of at the first update.
    exec(db, "BEGIN IMMEDIATE");
    // The table is updated while this cursor is open on it. The order holds because the updates
    // change only the row just read and leave Tarih and Sirano alone.
    Raw matching(db, "SELECT Sirano, Adet, Tarih FROM tblislem WHERE Islemid=?1 AND "
                     "Tarih >= ?2 AND Tarih <= ?3 AND Yapilan=?4 AND Borc <> 0 "
                     "ORDER BY Tarih, Sirano");
    Raw update(db, "UPDATE tblislem SET Fiyat=?1, Borc=?2, BrmFytGnclTarihi=?3 WHERE Sirano=?4");
    sqlite3_bind_int64(*matching, 1, busyCustomer);
    bindDate(*matching, 2, period.first);
    bindDate(*matching, 3, period.last);
    sqlite3_bind_text(*matching, 4, productName, -1, SQLITE_STATIC);
    // Bound once before the loop, since reset keeps it. It is the same day after the period that
    // main puts into the Repricing.
    bindDate(*update, 3, period.last.addDays(1));
    QByteArray firstDate;
    qint64 firstKey = 0;
    while (sqlite3_step(*matching) == SQLITE_ROW) {
        const qint64 key = sqlite3_column_int64(*matching, 0);
        // Zero stands for no line seen yet. Rows come in ledger order, so the first one marks
        // where the balances start to change. The date is copied into a QByteArray because
        // SQLite's text pointer does not outlast the next step.
        if (firstKey == 0) {
            firstKey = key;
            firstDate = reinterpret_cast<const char*>(sqlite3_column_text(*matching, 2));
        }
        const double quantity = sqlite3_column_double(*matching, 1);
        sqlite3_bind_int64(*update, 1, newPrice);
        // Rounds to a whole ten-thousandth, halves away from zero: a quantity of 2.5 gives 150000
        // * 2.5 = 375000, that is 37.50.
        sqlite3_bind_int64(*update, 2, std::llround(double(newPrice) * quantity));
        sqlite3_bind_int64(*update, 4, key);
        update.run();
    }
    sqlite3_reset(*matching);

    qint64 balance = 0;
    // Finds the newest line strictly before the first re-priced one: an earlier date, or the same
    // date with a smaller key. If the first line has key 500, key 480 of that day qualifies and
    // key 520 does not. With no such line the balance starts at 0.
    Raw before(db, "SELECT YuruyenBakiye FROM tblislem WHERE Islemid=?1 AND Tarih <= ?2 AND "
                   "NOT (Tarih = ?2 AND Sirano >= ?3) ORDER BY Tarih DESC, Sirano DESC LIMIT 1");
    sqlite3_bind_int64(*before, 1, busyCustomer);
    sqlite3_bind_text(*before, 2, firstDate.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(*before, 3, firstKey);
    if (sqlite3_step(*before) == SQLITE_ROW)
        balance = sqlite3_column_int64(*before, 0);
    // The exact other half of the query above: it starts at the first re-priced line itself and
    // runs to the end of the book, so no line is missed or counted twice.
    Raw tail(db, "SELECT Sirano, Borc, Tahsilat, YuruyenBakiye FROM tblislem WHERE Islemid=?1 "
                 "AND Tarih >= ?2 AND NOT (Tarih = ?2 AND Sirano < ?3) ORDER BY Tarih, Sirano");
    Raw setBalance(db, "UPDATE tblislem SET YuruyenBakiye=?1 WHERE Sirano=?2");
    sqlite3_bind_int64(*tail, 1, busyCustomer);
    sqlite3_bind_text(*tail, 2, firstDate.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(*tail, 3, firstKey);
    while (sqlite3_step(*tail) == SQLITE_ROW) {
        const qint64 increase = sqlite3_column_int64(*tail, 1);
        // A line with a non-zero Borc adds it; otherwise Tahsilat is taken off. From 1000000, a
        // Borc of 375000 gives 1375000, and a following Tahsilat of 500000 gives 875000.
        balance += increase != 0 ? increase : -sqlite3_column_int64(*tail, 2);
        // NULL is tested apart because sqlite3_column_int64 reads it as 0, which would pass for a
        // correct balance whenever the walk stands at 0.
        if (sqlite3_column_type(*tail, 3) == SQLITE_NULL ||
            sqlite3_column_int64(*tail, 3) != balance) {
            sqlite3_bind_int64(*setBalance, 1, balance);
            sqlite3_bind_int64(*setBalance, 2, sqlite3_column_int64(*tail, 0));
            setBalance.run();
        }
    }
    exec(db, "COMMIT");
}

bool balancesRight(Database& db) {
    const auto expected =
        runningbalance::expected(db, runningbalance::customerLedger(), busyCustomer);
    const RowSet stored = db.query(QStringLiteral("SELECT Sirano, YuruyenBakiye FROM tblislem "
                                                  "WHERE Islemid=:m ORDER BY Tarih, Sirano"),
                                   {{QStringLiteral("m"), busyCustomer}});
    // Compared first, so that the loop can index expected by the row number without running past
    // its end.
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
    // The run renames and re-prices lines: it works on a fresh copy of the book.
    const QString runPath = benchdata::freshCopy(path, QStringLiteral(".reprice"));
    if (runPath.isEmpty())
        return 2;
    bool within = true;
    {
        auto database = Database::open(runPath);
        Database& db = *database;
        const Period period = prepareBook(db);
        const ledger::Repricing repricing{QString::fromUtf8(productName),
                                          Money::fromTenThousandths(newPrice), period.first,
                                          period.last, period.last.addDays(1)};
        const qint64 walked = db.query(QStringLiteral("SELECT COUNT(*) AS n FROM temp.saved"))
                                  .row(0)
                                  .integer(QStringLiteral("n"));
        std::printf("unit price update: customer %lld with %d lines, %d lines of one product "
                    "from %s to %s, %lld lines from the first of them on "
                    "(median of %d, in turns with raw SQLite)\n",
                    static_cast<long long>(busyCustomer), benchdata::busyCustomerLines,
                    repricedLines, qPrintable(period.first.toString(Qt::ISODate)),
                    qPrintable(period.last.toString(Qt::ISODate)), static_cast<long long>(walked),
                    runs);

        int repriced = 0;
        const Figures f = inTurns(
            [&] { putBack(db); }, [&] { rawReprice(db, period); },
            [&] { repriced = ledger::reprice(db, busyCustomer, ledger::Kind::All, repricing); });
        const double ratio = f.ours / f.raw;
        const double limit = 1.5;
        std::printf("  re-price and walk the balances after the first line\n"
                    "    raw SQLite : %.6f s\n    Tellavo    : %.6f s\n"
                    "    ratio : %.2f (goal: at most %.2f)%s\n",
                    f.raw, f.ours, ratio, limit, ratio > limit ? "  OVER THE LIMIT" : "");
        within &= benchdata::checked(ratio, limit) <= limit;
        std::printf("  lines re-priced: %d\n", repriced);
        within &= repriced == repricedLines;
        const bool right = balancesRight(db);
        std::printf("  stored balances equal a walk from scratch: %s\n", right ? "yes" : "NO");
        within &= right;
    }
    QFile::remove(runPath);
    return benchdata::exitStatus(within);
}
