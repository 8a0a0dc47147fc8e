// The customer-based report over one customer's 100,000 lines and the date-range report over
// all 1,000,000 lines: every page laid out, as printing or a PDF needs it (the query loaded by
// the report holder, then the template laid out to its last page), next to a raw SQLite loop
// that reads the same rows and formats the same cells as text, in the same run; and the time
// until the first page is ready, against its goal of half a second.
//
//   bench_report_catalogue [database file]   (default: ledger-bench-2.db in the current folder)
#include "benchdata.h"

#include "common/numberformat.h"
#include "data/clock.h"
#include "data/database.h"
#include "data/dates.h"
#include "platform/memory.h"
#include "reports/frmmusteri_listesi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

const QDate firstDay(2015, 1, 1);
const QDate lastDay(2026, 12, 31);

// The cells as a report prints them: amounts with two decimals and thousands dots, dates as
// dd.MM.yyyy, quantities in their shortest form, texts as they are.
size_t formatRaw(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& bind,
                 const std::vector<char>& kinds) {
    sqlite3_stmt* stmt = nullptr;
    benchdata::check(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), db);
    bind(stmt);
    size_t rows = 0;
    size_t characters = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < static_cast<int>(kinds.size()); ++c) {
            QString text;
            if (sqlite3_column_type(stmt, c) != SQLITE_NULL) {
                switch (kinds[static_cast<size_t>(c)]) {
                case 'm':
                    text = Money::fromTenThousandths(sqlite3_column_int64(stmt, c)).toText(2);
                    break;
                case 'd':
                    text = dates::toShortText(dates::fromStored(QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)))));
                    break;
                case 'q':
                    text = quantityText(sqlite3_column_double(stmt, c));
                    break;
                default:
                    text = QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
                }
            }
            characters += static_cast<size_t>(text.size());
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    return characters > 0 ? rows : 0;
}

struct FirstPageReached {};

// Loads the report through the holder and lays it out until its first page is ready.
void firstPage(frmmusteri_listesi& holder, const std::function<void()>& load,
               const QString& templateName) {
    load();
    try {
        holder.layoutPages(templateName, [](const report::Page&) { throw FirstPageReached{}; });
    } catch (const FirstPageReached&) {
    }
}

template <typename F> double medianSeconds(F&& work, int runs = 5) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void compare(const char* title, double raw, double report, double whole, int pages) {
    std::printf("%s\n", title);
    std::printf("  raw SQLite loop (read and format) : %.3f s\n", raw);
    std::printf("  report, first page laid out       : %.3f s (goal: at most 0.50 s)\n",
                benchdata::checked(report, 0.5));
    std::printf("  report, every page laid out       : %.3f s (%d pages)\n", whole, pages);
    // Printing or a PDF needs every page: the whole layout stands against the raw loop, which
    // reads and formats every row.
    std::printf("  ratio : %.2f (goal: at most 3.00)\n", benchdata::checked(whole / raw, 3.0));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    keepLargeBlocksForReuse();
    const QString path = benchdata::ledgerDatabase(argc, argv);
    setSharedConnection(Database::open(path));
    sqlite3* raw = db().handle();
    frmmusteri_listesi holder;

    // One customer's whole account.
    const AccountFilter customer{benchdata::busyCustomer, LineKind::All, std::nullopt};
    const auto rawCustomer = [&] {
        return formatRaw(raw,
                         "SELECT Sirano, Yapilan, Fiyat, Adet, Tarih, Borc, Tahsilat, "
                         "YuruyenBakiye FROM tblislem "
                         "WHERE Islemid = ? ORDER BY Tarih, Sirano",
                         [](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, benchdata::busyCustomer); },
                         {'i', 't', 'm', 'q', 'd', 'm', 'm', 'm'});
    };
    rawCustomer(); // warm the page cache for both
    const double rawCustomerTime = medianSeconds(rawCustomer);
    const auto loadCustomer = [&] { holder.loadCustomerReport(customer); };
    const double customerFirst =
        medianSeconds([&] { firstPage(holder, loadCustomer, QStringLiteral("frx_musterirapor")); });
    int customerPages = 0;
    const double customerWhole = medianSeconds(
        [&] {
            loadCustomer();
            customerPages =
                holder.layoutPages(QStringLiteral("frx_musterirapor"), [](const report::Page&) {});
        },
        1);
    compare("customer-based report (frx_musterirapor, 100,000 lines, median of 5)", rawCustomerTime,
            customerFirst, customerWhole, customerPages);

    // Every customer line of the date range, in date order.
    TransactionFilter range;
    range.range = {firstDay, lastDay};
    const auto rawRange = [&] {
        return formatRaw(
            raw,
            "SELECT tblmusteri.Adi, tblmusteri.Soyadi, tblislem.Yapilan, tblislem.Fiyat, "
            "tblislem.Adet, tblislem.Birim, tblislem.Tarih, tblislem.Saat, tblislem.Borc, "
            "tblislem.Tahsilat, tblislem.Aciklama FROM tblislem INNER JOIN tblmusteri "
            "ON tblmusteri.Sirano = tblislem.Islemid WHERE tblislem.Tarih BETWEEN ? AND ? "
            "ORDER BY tblislem.Tarih, tblislem.Saat, tblislem.Sirano",
            [](sqlite3_stmt* s) {
                sqlite3_bind_text(s, 1, "2015-01-01", -1, SQLITE_STATIC);
                sqlite3_bind_text(s, 2, "2026-12-31", -1, SQLITE_STATIC);
            },
            {'t', 't', 't', 'm', 'q', 't', 'd', 't', 'm', 'm', 't'});
    };
    const size_t rangeRows = rawRange();
    const double rawRangeTime = medianSeconds(rawRange, 3);
    const auto loadRange = [&] { holder.loadTransactions(range); };
    const double rangeFirst =
        medianSeconds([&] { firstPage(holder, loadRange, QStringLiteral("frx_islembazinda")); }, 3);
    int rangePages = 0;
    const double rangeWhole = medianSeconds(
        [&] {
            loadRange();
            rangePages =
                holder.layoutPages(QStringLiteral("frx_islembazinda"), [](const report::Page&) {});
        },
        1);
    std::printf("(%zu lines in the range)\n", rangeRows);
    compare("date-range report (frx_islembazinda, 1,000,000 lines, median of 3)", rawRangeTime,
            rangeFirst, rangeWhole, rangePages);
    return benchdata::exitStatus(rangeRows == static_cast<size_t>(benchdata::lines));
}
