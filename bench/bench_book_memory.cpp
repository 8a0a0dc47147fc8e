// The resident memory of the program around the book of the busiest customer (100,000 lines)
// on the book of 1,000,000 lines: idle, with the book open and painted, and after it is closed,
// for three settings of the engine's page cache (the program's own is 64 MiB), each in a fresh
// connection, with the time the book takes to open next to the raw SQLite read of its lines.
//
//   bench_book_memory [database file]   (default: ledger-bench-2.db in the current folder)
#include "benchdata.h"

#include "customers/customerrecords.h"
#include "customers/frmdefter.h"
#include "data/database.h"
#include "platform/memory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <cstdio>
#include <sqlite3.h>

namespace {

double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return -1;
}

void settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

double rawRead(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    benchdata::check(sqlite3_prepare_v2(db,
                                        "SELECT * FROM tblislem WHERE Islemid = 1 ORDER BY "
                                        "Tarih, Sirano",
                                        -1, &stmt, nullptr),
                     db);
    QElapsedTimer timer;
    timer.start();
    benchdata::copyEveryRow(stmt);
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    sqlite3_finalize(stmt);
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    keepLargeBlocksForReuse();
    const QString path = benchdata::ledgerDatabase(argc, argv);
    // Opening a book may write its running balances: the run works on a copy.
    const QString runPath = benchdata::freshCopy(path, QStringLiteral(".memory"));
    if (runPath.isEmpty())
        return 2;
    std::printf("the book of customer %lld (%d lines), resident memory in MB\n",
                static_cast<long long>(benchdata::busyCustomer), benchdata::busyCustomerLines);
    bool within = true;
    for (const int cacheKib : {2000, 16384, 65536}) {
        setSharedConnection(Database::open(runPath));
        db().execute(QStringLiteral("PRAGMA cache_size=-%1").arg(cacheKib));
        const double raw = rawRead(db().handle());
        frmdefter::Screens screens;
        double idle = 0, open = 0, closed = 0, opening = 0;
        {
            frmdefter book(screens);
            settle();
            giveFreedMemoryBack();
            idle = residentMegabytes();
            QElapsedTimer timer;
            timer.start();
            const RowSet customer = customers::byNumber(db(), benchdata::busyCustomer);
            book.receiveCustomer(customer.row(0));
            book.show();
            settle();
            book.findChild<QTableView*>()->viewport()->repaint();
            opening = static_cast<double>(timer.nsecsElapsed()) / 1e9;
            open = residentMegabytes();
            book.reject();
            settle();
            closed = residentMegabytes();
        }
        const bool kept = closed <= idle * 1.2;
        within = within && (cacheKib != 65536 || kept);
        std::printf("  page cache %5d KiB: idle %.0f, open %.0f, closed %.0f (%+.0f%%, goal: at "
                    "most +20%%); opening %.3f s against the raw read %.3f s\n",
                    cacheKib, idle, open, closed, (closed / idle - 1) * 100, opening, raw);
        // At the program's own setting the book's opening, painted, has a goal; its balances
        // were walked by the first opening.
        if (cacheKib == 65536)
            std::printf("    ratio : %.2f (goal: at most %.2f)\n",
                        benchdata::checked(opening / raw, 1.5), 1.5);
        setSharedConnection(nullptr);
    }
    QFile::remove(runPath);
    return benchdata::exitStatus(within);
}
