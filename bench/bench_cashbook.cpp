// The cash book on 1,000,000 rows over ten years: the list of one month and of one year, the
// three daily cash figures, the all-time balance of a money type and the removal of a posting
// through its source link, each next to the raw SQLite statements for the same work in the
// same run. Also prints the query plans of the list and the daily figures, which must search
// the indexes, not scan the table.
//
//   bench_cashbook [database file]   (default: cash-bench.db in the current folder)
#include "benchdata.h"

#include "cash/cashbook.h"
#include "cash/frmkasa.h"
#include "data/clock.h"
#include "data/turkish.h"
#include "platform/memory.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace {

// Keys run from 1 to this count without gaps, which the removals in main() rely on.
constexpr int rows = 1000000;
// Both ends are filled: 3,653 days, so about 274 rows fall on each day.
const QDate firstDay(2015, 1, 1);
const QDate lastDay(2024, 12, 31);
// The day the fixed clock reports. It lies inside both measured ranges and inside the filled
// years, so the daily figures have rows to add up.
const QDate today(2020, 6, 15);

const char* const listSql =
    "SELECT * FROM tblkasa WHERE Tarih BETWEEN ?1 AND ?2 AND "
    "turkish_fold(Aciklama) LIKE ?3 ESCAPE '\\' ORDER BY Tarih, Saat, Kimlik";
const char* const dailySql =
    "SELECT SUM(Giren), SUM(Cikan) FROM tblkasa WHERE Tarih=?1 AND Tip='Nakit'";
const char* const balanceSql = "SELECT SUM(Giren), SUM(Cikan) FROM tblkasa WHERE Tip=?1";

using benchdata::check;

void fillCashBook(sqlite3* db) {
    sqlite3_stmt* row = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO tblkasa (Kimlik, Tarih, Saat, Tur, Tip, Aciklama, Giren, "
                             "Cikan) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                             -1, &row, nullptr),
          db);
    sqlite3_stmt* link = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO cash_posting_source (posting_key, source_kind, "
                             "source_key) VALUES (?, 'tahsilat', ?)",
                             -1, &link, nullptr),
          db);
    const char* types[] = {"Nakit", "Nakit", "Nakit", "Kart", "Kart", "Çek", "Senet", "Banka"};
    const char* texts[] = {"ALİ YILMAZ TAHSİLAT", "KİRA",     "ŞEKER ALIMI",
                           "MEHMET PEŞİN SATIŞ",  "ELEKTRİK", "ÖMER ÇELİK TAHSİLAT"};
    std::mt19937 random(7);
    const qint64 days = firstDay.daysTo(lastDay) + 1;
    for (int i = 1; i <= rows; ++i) {
        const bool in = random() % 3 != 0;
        const qint64 amount = static_cast<qint64>(random() % 2000000) + 100;
        const QByteArray date = firstDay.addDays(static_cast<qint64>(i - 1) * days / rows)
                                    .toString(Qt::ISODate)
                                    .toUtf8();
        const QByteArray time = QTime(0, 0)
                                    .addSecs(static_cast<int>(random() % 86400))
                                    .toString(QStringLiteral("HH:mm:ss"))
                                    .toUtf8();
        sqlite3_bind_int(row, 1, i);
        sqlite3_bind_text(row, 2, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(row, 3, time.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(row, 4, in ? "Giren" : "Çıkan", -1, SQLITE_STATIC);
        sqlite3_bind_text(row, 5, types[random() % 8], -1, SQLITE_STATIC);
        sqlite3_bind_text(row, 6, texts[random() % 6], -1, SQLITE_STATIC);
        sqlite3_bind_int64(row, 7, in ? amount : 0);
        sqlite3_bind_int64(row, 8, in ? 0 : amount);
        check(sqlite3_step(row), db);
        sqlite3_reset(row);
        sqlite3_bind_int(link, 1, i);
        sqlite3_bind_int(link, 2, i);
        check(sqlite3_step(link), db);
        sqlite3_reset(link);
    }
    sqlite3_finalize(row);
    sqlite3_finalize(link);
}

// Works on the shared connection, so it can be called only after main() has set it. The caller
// finalizes the statement.
sqlite3_stmt* prepared(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare_v2(db().handle(), sql, -1, &stmt, nullptr), db().handle());
    return stmt;
}

void bindText(sqlite3_stmt* stmt, int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()),
                      SQLITE_TRANSIENT);
}

size_t rawList(const QDate& from, const QDate& to) {
    sqlite3_stmt* stmt = prepared(listSql);
    // ISO dates sort as text in the order of the days, which lets BETWEEN work on them; both ends
    // are included.
    bindText(stmt, 1, from.toString(Qt::ISODate));
    bindText(stmt, 2, to.toString(Qt::ISODate));
    // The search text is empty, as in the cashbook::list() calls this is measured against.
    bindText(stmt, 3, turkish::prefixPattern(QString()));
    const size_t count = benchdata::copyEveryRow(stmt);
    sqlite3_finalize(stmt);
    return count;
}

// Two sums of a statement, as the raw side of the figures.
std::pair<qint64, qint64> rawSums(const char* sql, const QString& parameter) {
    sqlite3_stmt* stmt = prepared(sql);
    bindText(stmt, 1, parameter);
    sqlite3_step(stmt);
    const std::pair<qint64, qint64> sums{sqlite3_column_int64(stmt, 0),
                                         sqlite3_column_int64(stmt, 1)};
    sqlite3_finalize(stmt);
    return sums;
}

void rawRemove(qint64 key) {
    sqlite3* handle = db().handle();
    // The transaction belongs to the measured work, so the cost of the commit is in the raw time
    // too.
    check(sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), handle);
    sqlite3_stmt* stmt = prepared("DELETE FROM tblkasa WHERE Kimlik=?1");
    sqlite3_bind_int64(stmt, 1, key);
    check(sqlite3_step(stmt), handle);
    sqlite3_finalize(stmt);
    check(sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr), handle);
}

template <typename F> double medianSeconds(F&& work, int runs = 7) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e9);
    }
    std::sort(times.begin(), times.end());
    // With 7 runs this is index 3, the fourth smallest time, so a single slow run does not shift
    // the result.
    return times[times.size() / 2];
}

void report(const char* what, double raw, double ours, double goal) {
    std::printf("  %s\n    raw SQLite          : %.6f s\n    Tellavo             : %.6f s\n"
                "    ratio               : %.2f (goal: at most %.2f)\n",
                what, raw, ours, benchdata::checked(ours / raw, goal), goal);
}

void printPlan(const char* what, const char* sql) {
    std::printf("  query plan of %s:\n", what);
    const QByteArray explain = QByteArray("EXPLAIN QUERY PLAN ") + sql;
    sqlite3_stmt* stmt = prepared(explain.constData());
    // Each parameter gets a date, even where a pattern or a type belongs: EXPLAIN QUERY PLAN
    // describes the search without running it.
    for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i)
        sqlite3_bind_text(stmt, i, "2020-06-15", -1, SQLITE_STATIC);
    // Column 3 of a plan row holds its readable description.
    while (sqlite3_step(stmt) == SQLITE_ROW)
        std::printf("    %s\n", reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
    sqlite3_finalize(stmt);
}

// Compares the number of rows, not their contents.
bool listSame(const QDate& from, const QDate& to) {
    return cashbook::list(db(), {from, to, std::nullopt, std::nullopt, QString()}).recordCount() ==
           static_cast<int>(rawList(from, to));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    keepLargeBlocksForReuse();
    const QString path =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("cash-bench.db");
    benchdata::buildOnce(path, fillCashBook);
    // The removals change the book: every run works on a fresh copy of it.
    const QString runPath = benchdata::freshCopy(path, QStringLiteral(".run"));
    if (runPath.isEmpty())
        return 2;
    setSharedConnection(Database::open(runPath));
    FixedClock clock(QDateTime(today, QTime(12, 0)));
    installClock(&clock);

    std::printf("cash book of %d rows from %s to %s (median of 7)\n", rows,
                qPrintable(firstDay.toString(Qt::ISODate)),
                qPrintable(lastDay.toString(Qt::ISODate)));
    bool same = true;
    const std::pair<QDate, QDate> ranges[] = {{QDate(2020, 6, 1), QDate(2020, 6, 30)},
                                              {QDate(2020, 1, 1), QDate(2020, 12, 31)}};
    const char* names[] = {"list of one month", "list of one year"};
    for (int r = 0; r < 2; ++r) {
        const auto [from, to] = ranges[r];
        rawList(from, to); // warm the page cache for both
        const double raw = medianSeconds([&] { rawList(from, to); });
        const double ours = medianSeconds([&] {
            cashbook::list(db(), {from, to, std::nullopt, std::nullopt, QString()});
        });
        std::printf("  (%d rows)\n", static_cast<int>(rawList(from, to)));
        report(names[r], raw, ours, 1.5);
        same = same && listSame(from, to);
    }

    const QString todayText = today.toString(Qt::ISODate);
    // The screen's own refresh when the last date changes: the list into the grid, the
    // balance of every type and the three daily figures, next to the same three statements.
    frmkasa screen(frmkasa::Dialogs{});
    auto* firstDate = screen.findChild<QDateEdit*>(QStringLiteral("dtpilktarih"));
    auto* lastDate = screen.findChild<QDateEdit*>(QStringLiteral("dtpsontarih"));
    // The user sees the list: the screen is on show and each change is timed until its grid and
    // figures are painted.
    screen.show();
    QApplication::processEvents();
    const char* screenNames[] = {
        "cash book screen, month range changed (list, balance, daily figures)",
        "cash book screen, year range changed (list, balance, daily figures)"};
    for (int r = 0; r < 2; ++r) {
        const auto [from, to] = ranges[r];
        firstDate->setDate(from);
        lastDate->setDate(to);
        const double rawScreen = medianSeconds([&] {
            rawList(from, to.addDays(-1));
            rawSums("SELECT SUM(Giren), SUM(Cikan) FROM tblkasa", QString());
            rawSums(dailySql, todayText);
        });
        bool shorter = true;
        const double shown = medianSeconds([&] {
            lastDate->setDate(shorter ? to.addDays(-1) : to);
            shorter = !shorter;
            QApplication::processEvents();
        });
        report(screenNames[r], rawScreen, shown, 1.5);
    }

    double raw = medianSeconds([&] { rawSums(dailySql, todayText); }, 51);
    double ours = medianSeconds([] { cashbook::todaysCash(db()); }, 51);
    report("daily cash figures (median of 51)", raw, ours, 1.5);
    same = same &&
           cashbook::todaysCash(db()).in.tenThousandths() == rawSums(dailySql, todayText).first;

    raw = medianSeconds([] { rawSums(balanceSql, QStringLiteral("Kart")); });
    ours = medianSeconds([] { cashbook::balance(db(), QStringLiteral("Kart")); });
    report("\"Kasa\" balance of one money type", raw, ours, 1.5);

    // Each removal is one committed command, as from the screens.
    int next = 1;
    raw = medianSeconds(
        [&] {
            rawRemove(next);
            next += 2;
        },
        21);
    int linked = 2;
    ours = medianSeconds(
        [&] {
            cashbook::remove(db(), {cashbook::SourceKind::Collection, linked});
            linked += 2;
        },
        21);
    report("removal of one posting (raw: indexed delete by key; ours: through the link)", raw, ours,
           2.0);
    same = same && !cashbook::find(db(), {cashbook::SourceKind::Collection, 2});

    printPlan("the list", listSql);
    printPlan("the daily figures", dailySql);
    printPlan("the balance of a type", balanceSql);
    installClock(nullptr);
    setSharedConnection(nullptr);
    QFile::remove(runPath);
    return benchdata::exitStatus(same);
}
