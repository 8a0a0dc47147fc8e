// Loading one customer's 100,000 lines, ordered by date then number, through the data layer
// into a RowSet, next to a raw SQLite loop that copies the same rows into plain C++ values.
//
//   bench_ledger_load [database file]   (default: ledger-bench-2.db in the current folder)
#include "benchdata.h"

#include "data/database.h"
#include "platform/memory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <variant>
#include <vector>

namespace {

const char* const ledgerQuery =
    "SELECT * FROM tblislem WHERE Islemid=:musteri ORDER BY Tarih, Sirano";

size_t loadRaw(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, ledgerQuery, -1, &stmt, nullptr);
    sqlite3_bind_int64(stmt, 1, benchdata::busyCustomer);
    const size_t rows = benchdata::copyEveryRow(stmt);
    sqlite3_finalize(stmt);
    return rows;
}

size_t loadThroughDataLayer(Database& db) {
    const RowSet rows = db.query(QString::fromLatin1(ledgerQuery),
                                 {{QStringLiteral("musteri"), benchdata::busyCustomer}});
    return static_cast<size_t>(rows.recordCount());
}

template <typename F> double medianSeconds(F&& work, size_t& rows) {
    std::vector<double> times;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer timer;
        timer.start();
        rows = work();
        times.push_back(timer.nsecsElapsed() / 1e9);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The memory setting of the program itself, for raw and measured paths alike.
    keepLargeBlocksForReuse();
    const QString path = benchdata::ledgerDatabase(argc, argv);
    auto db = Database::open(path);

    size_t rawRows = 0, layerRows = 0;
    loadRaw(db->handle()); // warm the page cache for both
    const double raw = medianSeconds([&] { return loadRaw(db->handle()); }, rawRows);
    const double layer = medianSeconds([&] { return loadThroughDataLayer(*db); }, layerRows);
    std::printf("customer ledger load (%zu lines, median of 7)\n", layerRows);
    std::printf("  raw SQLite loop : %.3f s (%zu rows)\n", raw, rawRows);
    std::printf("  data layer      : %.3f s\n", layer);
    std::printf("  ratio           : %.2f (goal: at most 1.50)\n",
                benchdata::checked(layer / raw, 1.5));
    return benchdata::exitStatus(rawRows == layerRows);
}
