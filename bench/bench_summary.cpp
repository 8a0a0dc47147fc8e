// Opening "Günün Özeti" on 100,000 customers and 1,000,000 lines: every figure read afresh,
// both charts filled and the window painted, next to the same queries run raw through SQLite
// with their rows copied into plain C++ values. The day is fixed at 15.12.2025, inside the
// generated lines' dates, so that the last twelve months and the debt ages have lines to
// read. The query plans are printed: they must search the indexes, never scan a table.
//
//   bench_summary [database file]   (default: ledger-bench-2.db in the current folder)
#include "benchdata.h"

#include "app/daysummary.h"
#include "app/frmgununozeti.h"
#include "data/clock.h"
#include "data/database.h"
#include "data/schema.h"
#include "platform/memory.h"
#include "reports/frmmusteri_listesi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

const QDate day(2025, 12, 15);

// The statements of the window, with the day's parameters written in, for the raw loop.
QStringList rawStatements() {
    const auto d = [](int back) -> QString {
        return QLatin1Char('\'') + day.addDays(-back).toString(Qt::ISODate) + QLatin1Char('\'');
    };
    const QString today = d(0);
    return {
        QStringLiteral("SELECT COALESCE(SUM(Tutar), 0) FROM tblpesinislem WHERE Tarih = %1")
            .arg(today),
        QStringLiteral("SELECT COALESCE(SUM(Borc), 0), COALESCE(SUM(Tahsilat), 0) FROM tblislem "
                       "WHERE Tarih = %1")
            .arg(today),
        QStringLiteral("SELECT COALESCE(SUM(k.Giren), 0) FROM tblkasa k INNER JOIN "
                       "cash_posting_source s ON s.posting_key = k.Kimlik AND s.source_kind = "
                       "'tahsilat' WHERE k.Tip = 'Nakit' AND k.Tarih = %1")
            .arg(today),
        QStringLiteral("SELECT SUM(CASE WHEN Tip = 'Nakit' AND Tarih = %1 THEN Giren END), "
                       "SUM(CASE WHEN Tip = 'Nakit' AND Tarih = %1 THEN Cikan END), "
                       "SUM(Giren) - SUM(Cikan) FROM tblkasa")
            .arg(today),
        QStringLiteral(
            "SELECT COUNT(*), SUM(b), SUM(t), SUM(tt), SUM(g), SUM(gt), SUM(CASE WHEN k90 > 0 THEN "
            "b END), SUM(CASE WHEN k90 <= 0 AND k60 > 0 THEN b END), SUM(CASE WHEN k60 <= 0 AND "
            "k30 > 0 THEN b END), SUM(CASE WHEN k30 <= 0 THEN b END) FROM (SELECT "
            "COALESCE(SUM(Borc), 0) - COALESCE(SUM(Tahsilat), 0) AS b, COUNT(CASE WHEN "
            "OdemeSozuTarihi = %1 AND COALESCE(Borc, 0) <> 0 THEN 1 END) AS t, SUM(CASE WHEN "
            "OdemeSozuTarihi = %1 THEN Borc END) AS tt, COUNT(CASE WHEN OdemeSozuTarihi < %1 AND "
            "OdemeSozuTarihi <> '' AND COALESCE(Borc, 0) <> 0 THEN 1 END) AS g, SUM(CASE WHEN "
            "OdemeSozuTarihi < %1 AND OdemeSozuTarihi <> '' THEN Borc END) AS gt, "
            "COALESCE(SUM(CASE WHEN Tarih < %2 THEN Borc END), 0) - COALESCE(SUM(Tahsilat), 0) "
            "AS k30, COALESCE(SUM(CASE WHEN Tarih < %3 THEN Borc END), 0) - "
            "COALESCE(SUM(Tahsilat), 0) AS k60, COALESCE(SUM(CASE WHEN Tarih < %4 THEN Borc "
            "END), 0) - COALESCE(SUM(Tahsilat), 0) AS k90 FROM tblislem GROUP BY Islemid) WHERE "
            "b > 0")
            .arg(today, d(30), d(60), d(90)),
        QStringLiteral("SELECT SUM(CASE WHEN b > 0 THEN b END), SUM(CASE WHEN b > 0 THEN h END) "
                       "FROM (SELECT COALESCE(SUM(Borc), 0) - COALESCE(SUM(Odeme), 0) AS b, "
                       "SUM(CASE WHEN OdemeSozuTarihi BETWEEN %1 AND %2 THEN Borc END) AS h FROM "
                       "tbltedarikciislem GROUP BY TedarikciKimlik)")
            .arg(today, d(-6)),
        QStringLiteral("SELECT substr(Tarih, 1, 7), SUM(Borc), SUM(Tahsilat) FROM tblislem WHERE "
                       "Tarih >= '%1' AND Tarih <= %2 GROUP BY substr(Tarih, 1, 7)")
            .arg(QDate(day.year(), day.month(), 1).addMonths(-11).toString(Qt::ISODate), today),
    };
}

size_t runRaw(sqlite3* db, const QStringList& statements) {
    size_t rows = 0;
    for (const QString& sql : statements) {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray text = sql.toUtf8();
        benchdata::check(sqlite3_prepare_v2(db, text.constData(), -1, &stmt, nullptr), db);
        rows += benchdata::copyEveryRow(stmt);
        sqlite3_finalize(stmt);
    }
    return rows;
}

void printPlans(sqlite3* db, const QStringList& statements) {
    for (const QString& sql : statements) {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray text = "EXPLAIN QUERY PLAN " + sql.toUtf8();
        sqlite3_prepare_v2(db, text.constData(), -1, &stmt, nullptr);
        std::printf("  %s\n", qPrintable(sql.left(60)));
        while (sqlite3_step(stmt) == SQLITE_ROW)
            std::printf("    plan: %s\n",
                        reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
        sqlite3_finalize(stmt);
    }
}

template <typename F> double medianSeconds(F&& work) {
    std::vector<double> times;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e9);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    keepLargeBlocksForReuse();
    const QString path = benchdata::ledgerDatabase(argc, argv);
    setSharedConnection(Database::open(path));
    // A file made before the summary's indexes gets them as a start does.
    schema::prepareForRun(db());
    FixedClock clock(QDateTime(day, QTime(18, 0)));
    installClock(&clock);

    const QStringList statements = rawStatements();
    sqlite3* handle = db().handle();
    std::printf("query plans\n");
    printPlans(handle, statements);
    runRaw(handle, statements); // warm the page cache for both

    frmmusteri_listesi reports;
    frmgununozeti screen(reports, {});
    screen.resize(1000, 640);
    const double raw = medianSeconds([&] { runRaw(handle, statements); });
    const double opened = medianSeconds([&] {
        screen.refresh();
        screen.show();
        screen.repaint();
        QApplication::processEvents();
        screen.hide();
    });
    const daysummary::Customers customers = daysummary::customers(db(), day);
    std::printf("day's summary on %d customers, %d lines (median of 7)\n", benchdata::customers,
                benchdata::lines);
    std::printf("  customers owing       : %lld, owed %s\n", customers.owing,
                qPrintable(customers.owed.toText(2)));
    std::printf("  raw SQLite queries    : %.3f s\n", raw);
    std::printf("  window opened, drawn  : %.3f s (goal: at most 0.50 s)\n", opened);
    std::printf("  ratio                 : %.2f (goal: at most 1.50)\n", opened / raw);
    std::printf("  peak memory           : %.0f MB\n", benchdata::peakMegabytes());
    installClock(nullptr);
    return opened <= 0.5 && opened / raw <= 1.5 ? 0 : 1;
}
