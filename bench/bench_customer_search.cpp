// Typing a first name letter by letter ("A", "AL", "ALİ") into the customer search among
// 100,000 customers: each change re-reads the list and refreshes the result grid through the
// screen's own code, next to a raw SQLite loop that runs the same statement (Turkish folding
// and order, registered on the connection) and copies the rows into plain C++ values.
//
//   bench_customer_search [database file]   (default: ledger-bench.db in the current folder)
#include "benchdata.h"

#include "customers/frmmusteribul.h"
#include "data/database.h"
#include "data/turkish.h"
#include "platform/memory.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <variant>
#include <vector>

namespace {

const char* const firstNameQuery = "SELECT * FROM tblmusteri WHERE turkish_fold(Adi) LIKE ?1 "
                                   "ESCAPE '\\' ORDER BY Adi COLLATE turkish";

size_t searchRaw(sqlite3* db, const QString& typed) {
    const QByteArray pattern = turkish::containsPattern(typed).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, firstNameQuery, -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, pattern.constData(), static_cast<int>(pattern.size()),
                      SQLITE_TRANSIENT);
    const size_t rows = benchdata::copyEveryRow(stmt);
    sqlite3_finalize(stmt);
    return rows;
}

// One keystroke's change of the first-name box: the box held the text without its last
// letter (already searched, as when typing), and the last letter arrives.
size_t typeLastLetter(QLineEdit* box, const QTableView* grid, const QString& typed, double& seconds) {
    box->setText(typed.chopped(1));
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    box->setText(typed);
    seconds = timer.nsecsElapsed() / 1e9;
    QApplication::processEvents();
    return static_cast<size_t>(grid->model()->rowCount());
}

template <typename F> double medianSeconds(F&& work, size_t& rows) {
    std::vector<double> times;
    for (int run = 0; run < 7; ++run)
        times.push_back(work(rows));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The memory setting of the program itself, for raw and measured paths alike.
    keepLargeBlocksForReuse();
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("ledger-bench.db");
    benchdata::ensureLedgerDatabase(path);
    setSharedConnection(Database::open(path));

    frmmusteribul screen;
    screen.setDisplay(CustomerSearchMode::Defter);
    screen.show();
    auto* box = screen.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    const auto* grid = screen.findChild<QTableView*>(QStringLiteral("DBGrid1"));
    searchRaw(db().handle(), QStringLiteral("A")); // warm the page cache for both

    std::printf("first-name search among %d customers (median of 7)\n", benchdata::customers);
    bool same = true;
    for (const QString& typed : {QStringLiteral("A"), QStringLiteral("AL"), QStringLiteral("ALİ")}) {
        size_t rawRows = 0, screenRows = 0;
        const double raw = medianSeconds(
            [&](size_t& rows) {
                QElapsedTimer timer;
                timer.start();
                rows = searchRaw(db().handle(), typed);
                return timer.nsecsElapsed() / 1e9;
            },
            rawRows);
        const double shown = medianSeconds(
            [&](size_t& rows) {
                double seconds = 0;
                rows = typeLastLetter(box, grid, typed, seconds);
                return seconds;
            },
            screenRows);
        std::printf("  \"%s\" (%zu rows)\n", qPrintable(typed), screenRows);
        std::printf("    raw SQLite loop     : %.3f s (%zu rows)\n", raw, rawRows);
        std::printf("    screen re-query+grid: %.3f s\n", shown);
        std::printf("    ratio               : %.2f (goal: at most 1.50)\n",
                    benchdata::checked(shown / raw, 1.5));
        same = same && rawRows == screenRows;
    }
    return benchdata::exitStatus(same);
}
