// The supplier ledger on a large book: 10,000 suppliers, 1,000,000 supplier lines, one
// supplier with 100,000 lines. Each figure stands next to the raw SQLite statements for the
// same work, measured in the same run, the two sides taking turns: loading the busy
// supplier's book, its first load with the walk of every balance, a new debt dated today
// (no walk), and the creditor list's grouping over every line. Exits non-zero when a figure
// is over its limit or the stored balances end up wrong.
//
//   bench_suppliers [database file]   (default: suppliers-bench.db in the current folder)
#include "benchdata.h"

#include "common/grid.h"
#include "data/dates.h"
#include "data/runningbalance.h"
#include "platform/memory.h"
#include "reports/reportqueries.h"
#include "suppliers/suppliers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace {

using benchdata::check;

// Suppliers get the keys 1 to this number. Key 1 is the busy one, and fill spreads the remaining
// lines over the others.
constexpr int supplierCount = 10000;
constexpr int lineCount = 1000000;
constexpr int busyLines = 100000;
constexpr qint64 busySupplier = 1;
constexpr int runs = 7;
// Later than every generated line, so a debt dated today is the book's newest line.
const QDate today(2026, 6, 15);

// Date first, key second is the order of the book; the walk of the balances uses the same one, so
// a line's balance follows from the row above it.
const char* const linesSql =
    "SELECT * FROM tbltedarikciislem WHERE TedarikciKimlik=?1 ORDER BY Tarih, Kimlik";
// SUM over no rows is NULL in SQL; COALESCE turns that into 0.
const char* const sumsSql = "SELECT COALESCE(SUM(Borc), 0), COALESCE(SUM(Odeme), 0) FROM "
                            "tbltedarikciislem WHERE TedarikciKimlik=?1";
const char* const walkSql = "SELECT Kimlik, Borc, Odeme, YuruyenBakiye FROM tbltedarikciislem "
                            "WHERE TedarikciKimlik=?1 ORDER BY Tarih, Kimlik";
const char* const setBalanceSql = "UPDATE tbltedarikciislem SET YuruyenBakiye=?1 WHERE Kimlik=?2";
// Leaves YuruyenBakiye out: rawDebt can only work it out once the new line has its key, and sets
// it with a separate update.
const char* const insertSql =
    "INSERT INTO tbltedarikciislem (TedarikciKimlik, Tarih, Saat, FaturaNo, Aciklama, Borc, "
    "Odeme, OdemeSozuTarihi) VALUES (?1, ?2, '12:00:00', '', 'MAL ALIMI', ?3, 0, NULL)";
// Gives the balance just before the line with date ?2 and key ?3: earlier dates count, and on the
// same date only smaller keys. Debts entered earlier on the same day are therefore included.
const char* const lastBalanceSql =
    "SELECT YuruyenBakiye FROM tbltedarikciislem WHERE TedarikciKimlik=?1 AND Tarih <= ?2 AND "
    "NOT (Tarih = ?2 AND Kimlik >= ?3) ORDER BY Tarih DESC, Kimlik DESC LIMIT 1";
// The inner join leaves out suppliers without lines, and HAVING keeps those whose debts exceed
// their payments. The turkish collation is not one of SQLite's built-in ones, so this can only be
// prepared on a connection where it has been registered.
const char* const groupSql =
    "SELECT tbltedarikci.Kimlik, tbltedarikci.Adi, tbltedarikci.Sektoru, tbltedarikci.Telefon, "
    "COALESCE(Sum(tbltedarikciislem.Borc), 0), COALESCE(Sum(tbltedarikciislem.Odeme), 0), "
    "COALESCE(Sum(tbltedarikciislem.Borc), 0) - COALESCE(Sum(tbltedarikciislem.Odeme), 0) "
    "FROM tbltedarikci INNER JOIN tbltedarikciislem ON tbltedarikci.Kimlik = "
    "tbltedarikciislem.TedarikciKimlik GROUP BY tbltedarikci.Kimlik, tbltedarikci.Adi, "
    "tbltedarikci.Sektoru, tbltedarikci.Telefon "
    "HAVING COALESCE(Sum(tbltedarikciislem.Borc), 0) - COALESCE(Sum(tbltedarikciislem.Odeme), 0) > "
    "0 "
    "ORDER BY tbltedarikci.Sektoru COLLATE turkish, tbltedarikci.Adi COLLATE turkish, "
    "tbltedarikci.Kimlik";

// A statement prepared once for the raw side; finalized with the guard.
class Raw {
public:
    Raw(Database& db, const char* sql) : db_(db.handle()) {
        check(sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr), db_);
    }
    ~Raw() { sqlite3_finalize(stmt_); }
    // Two objects holding one statement would finalize it twice.
    Raw(const Raw&) = delete;
    sqlite3_stmt* operator*() const { return stmt_; }
    // For statements whose rows are of no interest. A good run ends with SQLITE_DONE, which is
    // what check is then given; the reset makes the statement ready for new values.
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

// Given to benchdata::buildOnce to write the generated book. It works on the bare SQLite handle,
// so it prepares and finalizes its two statements itself instead of using Raw, which needs a
// Database.
void fill(sqlite3* db) {
    sqlite3_stmt* supplier = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO tbltedarikci (Kimlik, Adi, Sektoru, Telefon, "
                             "YuruyenBakiyeHesapla) VALUES (?, ?, ?, '(532)123-4567', 1)",
                             -1, &supplier, nullptr),
          db);
    const char* sectors[] = {"GIDA", "KIRTASİYE", "TEMİZLİK", "İNŞAAT", "ŞARKÜTERİ"};
    for (int i = 1; i <= supplierCount; ++i) {
        const QByteArray name = "TEDARİKÇİ " + QByteArray::number(i);
        sqlite3_bind_int(supplier, 1, i);
        // The name is built anew for each supplier, so SQLite must copy it; the sector on the next
        // line points to a literal and needs no copy.
        sqlite3_bind_text(supplier, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(supplier, 3, sectors[i % 5], -1, SQLITE_STATIC);
        check(sqlite3_step(supplier), db);
        sqlite3_reset(supplier);
    }
    sqlite3_finalize(supplier);
    sqlite3_stmt* line = nullptr;
    // The lines get a balance of 0 while the suppliers are already marked as computed. The busy
    // book therefore has to pass through forgetBalances and a walk before its balances mean
    // anything.
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO tbltedarikciislem (TedarikciKimlik, Aciklama, Tarih, "
                             "Saat, Borc, Odeme, YuruyenBakiye, FaturaNo) VALUES (?, ?, ?, "
                             "'14:35:08', ?, ?, 0, ?)",
                             -1, &line, nullptr),
          db);
    // The seed is fixed and the standard defines this generator's sequence, so a rebuilt book has
    // the same lines. Adding, removing or reordering calls to random() below changes the whole
    // book.
    std::mt19937 random(42);
    const QDate start(2015, 1, 1);
    for (int i = 0; i < lineCount; ++i) {
        const qint64 owner =
            i < busyLines ? busySupplier : 2 + (i - busyLines) % (supplierCount - 1);
        const bool payment = random() % 4 == 0;
        // From 10000 to 5009999 ten-thousandths, that is 1.00 to 500.9999. It is never 0, which
        // matters because the walk tells a debt from a payment by a non-zero Borc.
        const qint64 amount = static_cast<qint64>(random() % 5000000) + 10000;
        // The offset is at most 3,999 days, so the last possible date is 2025-12-13, before the
        // day used for the new debts.
        const QByteArray date = start.addDays(random() % 4000).toString(Qt::ISODate).toUtf8();
        const QByteArray invoice = payment ? QByteArray() : "F" + QByteArray::number(i);
        sqlite3_bind_int64(line, 1, owner);
        sqlite3_bind_text(line, 2, payment ? "ÖDEME" : "MAL ALIMI", -1, SQLITE_STATIC);
        sqlite3_bind_text(line, 3, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(line, 4, payment ? 0 : amount);
        sqlite3_bind_int64(line, 5, payment ? amount : 0);
        // A payment has an empty invoice number, not a NULL one: constData of an empty QByteArray
        // still points to a terminated string.
        sqlite3_bind_text(line, 6, invoice.constData(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(line), db);
        sqlite3_reset(line);
    }
    sqlite3_finalize(line);
}

struct Figures {
    double raw;
    double ours;
};

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Both sides get their own call of prepare before the timer starts. A figure that needs nothing
// reset passes an empty lambda, and then whatever one run writes is still there for the next.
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
                "    ratio      : %.2f (goal: at most %.2f)%s\n",
                what, f.raw, f.ours, ratio, limit, ratio > limit ? "  OVER THE LIMIT" : "");
    return benchdata::checked(ratio, limit) <= limit;
}

// The columns the supplier's book shows.
QList<GridColumn> bookColumns() {
    // In each entry the column name comes first and the heading second, followed by the cell
    // format where plain text will not do.
    return {{QStringLiteral("FaturaNo"), QStringLiteral("Fatura No")},
            {QStringLiteral("Aciklama"), QStringLiteral("Açıklama")},
            {QStringLiteral("Tarih"), QStringLiteral("Tarih"), CellFormat::Date},
            {QStringLiteral("Saat"), QStringLiteral("Saat"), CellFormat::Time},
            {QStringLiteral("Borc"), QStringLiteral("Borç"), CellFormat::Currency},
            {QStringLiteral("Odeme"), QStringLiteral("Ödeme"), CellFormat::Currency},
            {QStringLiteral("YuruyenBakiye"), QStringLiteral("Bakiye"), CellFormat::Currency},
            {QStringLiteral("OdemeSozuTarihi"), QStringLiteral("Vade Tarihi"), CellFormat::Date}};
}

// Copies the lines and then the two sums, the counterpart of suppliers::lines and
// suppliers::totals. Only the number of lines is returned, for comparison with the grid.
size_t rawLoad(Database& db) {
    Raw lines(db, linesSql);
    sqlite3_bind_int64(*lines, 1, busySupplier);
    const size_t count = benchdata::copyEveryRow(*lines);
    Raw sums(db, sumsSql);
    sqlite3_bind_int64(*sums, 1, busySupplier);
    benchdata::copyEveryRow(*sums);
    return count;
}

// Opens no transaction itself: the caller must wrap it in one, or each of up to 100,000 balance
// updates would be committed separately.
void rawWalk(Database& db) {
    qint64 balance = 0;
    Raw walk(db, walkSql);
    Raw update(db, setBalanceSql);
    sqlite3_bind_int64(*walk, 1, busySupplier);
    while (sqlite3_step(*walk) == SQLITE_ROW) {
        const qint64 increase = sqlite3_column_int64(*walk, 1);
        // Debts add and payments subtract: from 0, a Borc of 125000 gives 125000, and then an
        // Odeme of 50000 leaves 75000.
        balance += increase != 0 ? increase : -sqlite3_column_int64(*walk, 2);
        // A stored NULL would read as 0, so it is tested by type; otherwise a line whose balance
        // comes to exactly 0 would stay NULL.
        if (sqlite3_column_type(*walk, 3) == SQLITE_NULL ||
            sqlite3_column_int64(*walk, 3) != balance) {
            sqlite3_bind_int64(*update, 1, balance);
            sqlite3_bind_int64(*update, 2, sqlite3_column_int64(*walk, 0));
            update.run();
        }
    }
    // Set after the last balance is written, so the mark only goes on once the walk has ended.
    Raw flag(db, "UPDATE tbltedarikci SET YuruyenBakiyeHesapla=1 WHERE Kimlik=?1");
    sqlite3_bind_int64(*flag, 1, busySupplier);
    flag.run();
}

// Puts the busy book back to its state before a first load. Clearing the balances matters as much
// as the flag: rawWalk skips a line whose stored balance is already right, so without the NULLs a
// later run would have nothing to write.
void forgetBalances(Database& db) {
    Raw flag(db, "UPDATE tbltedarikci SET YuruyenBakiyeHesapla=0 WHERE Kimlik=?1");
    sqlite3_bind_int64(*flag, 1, busySupplier);
    flag.run();
    Raw clear(db, "UPDATE tbltedarikciislem SET YuruyenBakiye=NULL WHERE TedarikciKimlik=?1");
    sqlite3_bind_int64(*clear, 1, busySupplier);
    clear.run();
}

void rawDebt(Database& db, qint64 amount) {
    exec(db, "BEGIN IMMEDIATE");
    const QByteArray date = dates::toStored(today).toUtf8();
    Raw insert(db, insertSql);
    sqlite3_bind_int64(*insert, 1, busySupplier);
    sqlite3_bind_text(*insert, 2, date.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(*insert, 3, amount);
    insert.run();
    // Read straight after the insert, as another insert on this connection would replace it. It
    // serves as the line's Kimlik in the two statements that follow.
    const qint64 key = sqlite3_last_insert_rowid(db.handle());
    Raw before(db, lastBalanceSql);
    sqlite3_bind_int64(*before, 1, busySupplier);
    sqlite3_bind_text(*before, 2, date.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(*before, 3, key);
    qint64 balance = 0;
    if (sqlite3_step(*before) == SQLITE_ROW)
        balance = sqlite3_column_int64(*before, 0);
    Raw update(db, setBalanceSql);
    // The new line is the newest, so no later balance depends on it and one update is enough:
    // after 5000000, a debt of 125000 stores 5125000.
    sqlite3_bind_int64(*update, 1, balance + amount);
    sqlite3_bind_int64(*update, 2, key);
    update.run();
    exec(db, "COMMIT");
}

// Compares the stored book with balances worked out afresh, line by line, on key as well as
// amount, so a line out of order fails too.
bool balancesRight(Database& db) {
    const auto expected = runningbalance::expected(db, suppliers::book(), busySupplier);
    const RowSet stored = suppliers::lines(db, busySupplier, suppliers::Kind::All);
    if (stored.recordCount() != static_cast<int>(expected.size()))
        return false;
    for (int i = 0; i < stored.recordCount(); ++i) {
        if (stored.row(i).integer(QStringLiteral("Kimlik")) != expected[i].first ||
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
    const QString path =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("suppliers-bench.db");
    benchdata::buildOnce(path, fill);
    // The commands change the book: the run works on a fresh copy of it.
    const QString runPath = benchdata::freshCopy(path, QStringLiteral(".run"));
    if (runPath.isEmpty())
        return 2;
    bool within = true;
    {
        auto database = Database::open(runPath);
        Database& db = *database;
        std::printf("supplier ledger: %d suppliers, %d lines, supplier %lld with %d lines "
                    "(median of %d, in turns with raw SQLite)\n",
                    supplierCount, lineCount, static_cast<long long>(busySupplier), busyLines,
                    runs);

        // 1. The book of the busy supplier: its lines into the grid and the totals.
        rawLoad(db);
        GridModel model(bookColumns());
        size_t rawRows = 0;
        Figures f =
            inTurns([] {}, [&] { rawRows = rawLoad(db); },
                    [&] {
                        model.setRows(suppliers::lines(db, busySupplier, suppliers::Kind::All));
                        suppliers::totals(db, busySupplier);
                    });
        within &= report("load the book (lines into the grid, totals)", f, 1.5);
        within &= static_cast<size_t>(model.rowCount()) == rawRows;

        // 2. The first load: every balance walked and written, the flag set.
        f = inTurns([&] { forgetBalances(db); },
                    [&] {
                        exec(db, "BEGIN IMMEDIATE");
                        rawWalk(db);
                        exec(db, "COMMIT");
                    },
                    [&] { suppliers::ensureBalances(db, busySupplier); });
        within &= report("first load, walk of every balance (raw: prepared UPDATE loop)", f, 1.5);
        forgetBalances(db);
        suppliers::ensureBalances(db, busySupplier);

        // 3. A new debt dated today: the line and its one balance, no walk.
        const qint64 amount = 125000;
        f = inTurns([] {}, [&] { rawDebt(db, amount); },
                    [&] {
                        suppliers::addDebt(db, busySupplier,
                                           {QString(),
                                            QStringLiteral("MAL ALIMI"),
                                            Money::fromTenThousandths(amount),
                                            today,
                                            QTime(12, 0),
                                            {}});
                    });
        within &= report("new newest debt (raw: insert, balance before, one update)", f, 2.0);
        within &= balancesRight(db);

        // 4. The creditor list's grouping over every line.
        Raw group(db, groupSql);
        benchdata::copyEveryRow(*group);
        sqlite3_reset(*group);
        size_t rawGroups = 0;
        int ourGroups = 0;
        f = inTurns(
            [] {},
            [&] {
                rawGroups = benchdata::copyEveryRow(*group);
                sqlite3_reset(*group);
            },
            [&] {
                ourGroups =
                    reportqueries::supplierBalances(db, SupplierBalanceFilter{}).recordCount();
            });
        within &= report("creditor list, grouping over every line (raw: the GROUP BY)", f, 1.5);
        within &= static_cast<size_t>(ourGroups) == rawGroups;
    }
    QFile::remove(runPath);
    std::printf(within ? "all figures within their limits\n" : "FAILED\n");
    return benchdata::exitStatus(within);
}
