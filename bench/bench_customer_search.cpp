// Typing a first name letter by letter ("A", "AL", "ALİ") into the customer search among
// 100,000 customers: each change re-reads the list and refreshes the result grid through the
// screen's own code until it is painted, next to a raw SQLite loop that runs the same statement
// (Turkish folding and order, registered on the connection), copies the rows as texts and shows
// them in a plain grid of the same size, painted. Then a
// mobile number typed digit by digit ("0532", "0532 000 1", "0532 000 12 34"), which reads
// the phone-key indexes (the plan is printed), against the same statement run raw.
//
//   bench_customer_search [database file]   (default: ledger-bench-2.db in the current folder)
#include "benchdata.h"

#include "customers/frmmusteribul.h"
#include "data/database.h"
#include "data/phones.h"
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

size_t searchRaw(sqlite3* db, const QString& typed, benchdata::PlainGrid& shown) {
    const QByteArray pattern = turkish::containsPattern(typed).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, firstNameQuery, -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, pattern.constData(), static_cast<int>(pattern.size()),
                      SQLITE_TRANSIENT);
    const size_t rows = benchdata::showEveryRow(stmt, shown);
    sqlite3_finalize(stmt);
    return rows;
}

const char* const phoneQuery =
    "SELECT * FROM tblmusteri WHERE ((phone_key(Telefon) >= ?1 AND phone_key(Telefon) < ?2) OR "
    "(phone_key(Cep) >= ?1 AND phone_key(Cep) < ?2) OR (phone_key(Fax) >= ?1 AND "
    "phone_key(Fax) < ?2)) ORDER BY Adi COLLATE turkish";

size_t searchPhoneRaw(sqlite3* db, const QString& typed, benchdata::PlainGrid& shown) {
    const QByteArray from = phones::key(typed).toUtf8();
    const QByteArray to = phones::keyUpperBound(phones::key(typed)).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, phoneQuery, -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, from.constData(), static_cast<int>(from.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, to.constData(), static_cast<int>(to.size()), SQLITE_TRANSIENT);
    const size_t rows = benchdata::showEveryRow(stmt, shown);
    sqlite3_finalize(stmt);
    return rows;
}

void printPlan(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    const QByteArray explain = QByteArray("EXPLAIN QUERY PLAN ") + sql;
    sqlite3_prepare_v2(db, explain.constData(), -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        std::printf("    plan: %s\n", reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
    sqlite3_finalize(stmt);
}

// One keystroke's change of the first-name box: the box held the text without its last
// letter (already searched, as when typing), and the last letter arrives.
size_t typeLastLetter(QLineEdit* box, const QTableView* grid, const QString& typed,
                      double& seconds) {
    box->setText(typed.chopped(1));
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    box->setText(typed);
    QApplication::processEvents(); // the grid painted
    seconds = timer.nsecsElapsed() / 1e9;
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
    const QString path = benchdata::ledgerDatabase(argc, argv);
    setSharedConnection(Database::open(path));

    frmmusteribul screen;
    screen.setDisplay(CustomerSearchMode::Defter);
    screen.show();
    auto* box = screen.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    const auto* grid = screen.findChild<QTableView*>(QStringLiteral("DBGrid1"));
    QApplication::processEvents();
    benchdata::PlainGrid plain(grid->size());
    searchRaw(db().handle(), QStringLiteral("A"), plain); // warm the page cache for both

    bool same = true;
    const auto measure = [&](const char* title, const QStringList& typedTexts, auto&& raw) {
        std::printf("%s among %d customers (median of 7)\n", title, benchdata::customers);
        for (const QString& typed : typedTexts) {
            size_t rawRows = 0, screenRows = 0;
            const double rawSeconds = medianSeconds(
                [&](size_t& rows) {
                    QElapsedTimer timer;
                    timer.start();
                    rows = raw(db().handle(), typed, plain);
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
            std::printf("    raw loop, plain grid: %.3f s (%zu rows)\n", rawSeconds, rawRows);
            std::printf("    screen, painted     : %.3f s\n", shown);
            std::printf("    ratio               : %.2f (goal: at most 1.50)\n",
                        benchdata::checked(shown / rawSeconds, 1.5));
            same = same && rawRows == screenRows;
        }
    };
    measure("first-name search", {QStringLiteral("A"), QStringLiteral("AL"), QStringLiteral("ALİ")},
            searchRaw);
    printPlan(db().handle(), phoneQuery);
    measure(
        "phone search",
        {QStringLiteral("0532"), QStringLiteral("0532 000 1"), QStringLiteral("0532 000 12 34")},
        searchPhoneRaw);
    return benchdata::exitStatus(same);
}
