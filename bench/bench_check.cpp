// "Veri Kontrolü" on a large book: 100,000 customers and 1,000,000 lines with their running
// balances right. The whole check (every balance walked, the flags, the posting links, the
// product lines, every Money cell, the engine's integrity check) is timed next to a raw walk
// of the same lines (one prepared statement, the balances summed and compared), in the same
// run, the two sides taking turns. Prints the peak memory. Exits non-zero when the figure is
// over its goal or the check finds anything on the right book.
//
//   bench_check [database file]   (default: ledger-bench-2.db in the current folder)
#include "benchdata.h"

#include "data/database.h"
#include "service/datacheck.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

using benchdata::check;

constexpr int runs = 3;
constexpr double goal = 2.0;

// The generated book stores no balances: a copy of it with every balance walked, made once.
QString rightBook(const QString& ledger) {
    const QString path = QFileInfo(ledger).dir().filePath(QStringLiteral("check-bench.db"));
    if (QFileInfo::exists(path))
        return path;
    std::fprintf(stderr, "building %s ...\n", qPrintable(path));
    const QString temporary = path + QStringLiteral(".new");
    QFile::remove(temporary);
    QFile::copy(ledger, temporary);
    {
        auto db = Database::open(temporary);
        sqlite3* handle = db->handle();
        check(
            sqlite3_exec(
                handle,
                "PRAGMA synchronous=OFF; BEGIN; "
                "UPDATE tblislem SET YuruyenBakiye = w.b FROM (SELECT Sirano AS k, "
                "SUM(CASE WHEN COALESCE(Borc, 0) <> 0 THEN Borc ELSE -COALESCE(Tahsilat, 0) END) "
                "OVER (PARTITION BY Islemid ORDER BY Tarih, Sirano ROWS UNBOUNDED PRECEDING) AS b "
                "FROM tblislem) AS w WHERE tblislem.Sirano = w.k; "
                "UPDATE tblmusteri SET YuruyenBakiyeHesapla = 1; COMMIT",
                nullptr, nullptr, nullptr),
            handle);
    }
    QFile::rename(temporary, path);
    return path;
}

// The plain fast way: the lines in the walk's order, summed and compared, one statement.
qint64 rawWalk(Database& db, qint64& wrong) {
    sqlite3* handle = db.handle();
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare_v2(
              handle,
              "SELECT Islemid, Sirano, Tarih, Borc, Tahsilat, YuruyenBakiye FROM tblislem "
              "WHERE Islemid IS NOT NULL ORDER BY Islemid, Tarih, Sirano",
              -1, &stmt, nullptr),
          handle);
    qint64 lines = 0;
    qint64 owner = -1;
    qint64 balance = 0;
    wrong = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const qint64 lineOwner = sqlite3_column_int64(stmt, 0);
        if (lineOwner != owner) {
            owner = lineOwner;
            balance = 0;
        }
        const qint64 borc = sqlite3_column_int64(stmt, 3);
        balance += borc != 0 ? borc : -sqlite3_column_int64(stmt, 4);
        if (sqlite3_column_int64(stmt, 5) != balance)
            ++wrong;
        ++lines;
    }
    sqlite3_finalize(stmt);
    return lines;
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString ledger =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("ledger-bench-2.db");
    benchdata::ensureLedgerDatabase(ledger);
    auto db = Database::open(rightBook(ledger));

    std::vector<double> rawTimes, ourTimes;
    qint64 rawLines = 0;
    qint64 rawWrong = 0;
    datacheck::Report report;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        rawLines = rawWalk(*db, rawWrong);
        rawTimes.push_back(timer.nsecsElapsed() / 1e9);
        timer.start();
        report = datacheck::run(*db);
        ourTimes.push_back(timer.nsecsElapsed() / 1e9);
    }
    const double raw = median(rawTimes);
    const double ours = median(ourTimes);
    const double ratio = ours / raw;
    std::printf("check of every stored figure: %lld lines of %d customers (median of %d, in turns "
                "with raw SQLite)\n",
                static_cast<long long>(rawLines), benchdata::customers, runs);
    std::printf(
        "  raw walk of the lines        : %.3f s\n  \"Veri Kontrolü\", every check : %.3f s\n", raw,
        ours);
    std::printf("    ratio : %.2f (goal: at most %.2f)%s\n", ratio, goal,
                ratio > goal ? "  OVER THE GOAL" : "");
    const bool right = report.findings.isEmpty() && rawWrong == 0 && report.linesWalked == rawLines;
    std::printf("  lines walked: %lld, findings: %lld (none expected)\n",
                static_cast<long long>(report.linesWalked),
                static_cast<long long>(report.findings.size()));
    for (int i = 0; i < std::min<int>(5, static_cast<int>(report.findings.size())); ++i)
        std::printf("    %s | %s\n", qPrintable(report.findings.at(i).what),
                    qPrintable(report.findings.at(i).where));
    QElapsedTimer full;
    full.start();
    const datacheck::Report fullReport = datacheck::run(*db, datacheck::Integrity::Full);
    const double fullTime = full.nsecsElapsed() / 1e9;
    std::printf("  with the full integrity check (tellavo-kontrol --tam, once): %.3f s, %.2f x the "
                "raw walk, "
                "findings: %lld\n",
                fullTime, fullTime / raw, static_cast<long long>(fullReport.findings.size()));
    std::printf("  peak memory: %.1f MB\n", benchdata::peakMegabytes());
    return ratio <= goal && right ? 0 : 1;
}
