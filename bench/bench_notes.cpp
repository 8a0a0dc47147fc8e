// The note book on 100,000 notes due over ten years: each keystroke of its name search with
// the totals of the received and given notes, over the whole book and within a due-date range
// of one year, once through the list operation and once through the screen itself (the search
// box typed into, the grid and the two totals refreshed and painted), each next to the raw
// SQLite statement for the same rows with the same totals summed in the same run (for the
// screen, its rows also shown in a plain grid of the same size), the two sides taking turns.
// Also prints the query plan of the list with a date range, which must search the due-date
// index.
//
//   bench_notes [database file]   (default: notes-bench.db in the current folder)
#include "benchdata.h"

#include "data/clock.h"
#include "data/dates.h"
#include "data/turkish.h"
#include "notes/frmsenetdefteri.h"
#include "notes/notes.h"
#include "platform/memory.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace {

// Also the highest Kimlik written, since fillNotes numbers its rows from 1 to this value.
constexpr int noteCount = 100000;
const QDate firstDue(2020, 1, 1);
const QDate lastDue(2029, 12, 31);
// Set as the fixed clock's day, at noon, so that code asking the installed clock gets the same
// moment on every run.
const QDate today(2025, 6, 15);

// The statement the note book runs, written out for the raw side.
const char* const listSql =
    "SELECT * FROM tblsenet WHERE OdemeTarihi BETWEEN ?1 AND ?2 AND "
    "turkish_fold(BorcluAdi) LIKE ?3 ESCAPE '\\' ORDER BY OdemeTarihi, Kimlik";

using benchdata::check;

// Writes the whole table through one prepared insert: each pass binds nine values, steps and
// resets. The bind numbers count the question marks and not the columns, so a literal such as
// 'İSTANBUL' shifts them: BorcluAdi is the ninth column but parameter 8, and Durumu is parameter
// 9.
void fillNotes(sqlite3* db) {
    sqlite3_stmt* row = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO tblsenet (Kimlik, SenetTuru, DuzenlemeTarihi, "
                             "OdemeTarihi, Tutar, SenetNo, Alacakli, Mahkeme, BorcluAdi, "
                             "BorcluAdresi, BorcluTc, KefilAdi, Durumu, Cep) VALUES (?, ?, ?, ?, "
                             "?, ?, ?, 'İSTANBUL', ?, 'ÇARŞI CAD. NO 5', '12345678901', "
                             "'KEFİL KİŞİ', ?, '05321234567')",
                             -1, &row, nullptr),
          db);
    const char* names[] = {"MEHMET", "AHMET", "AYŞE",  "FATMA", "İSMAİL",
                           "ÖMER",   "ŞÜKRÜ", "ÇAĞLA", "IŞIL",  "ZEYNEP"};
    const char* surnames[] = {"YILMAZ", "KAYA", "DEMİR", "ÇELİK", "ŞAHİN", "ÖZTÜRK"};
    // "Ödenmedi" stands twice, so about half of the notes get it and a quarter each of the other
    // two.
    const char* states[] = {"Ödenmedi", "Ödenmedi", "Ödendi", "Avukata Verildi"};
    // The fixed seed gives the same sequence of numbers on every run. Adding, removing or moving a
    // draw inside the loop changes every note after it.
    std::mt19937 random(17);
    // daysTo leaves out one end: it gives 3652 here, and with the 1 added there are 3653 days. The
    // remainder is then 0 to 3652, so both firstDue and lastDue can be drawn.
    const qint64 days = firstDue.daysTo(lastDue) + 1;
    for (int i = 1; i <= noteCount; ++i) {
        // Remainders 0 to 6 out of 0 to 9 make about 70 % of the notes received ones.
        const bool received = random() % 10 < 7;
        // ISO text sorts in date order, which lets BETWEEN and ORDER BY work on the stored
        // strings.
        const QByteArray due =
            firstDue.addDays(static_cast<qint64>(random() % days)).toString(Qt::ISODate).toUtf8();
        // Drawn independently of the due date, so a note may be issued after it falls due.
        const QByteArray issued =
            firstDue.addDays(static_cast<qint64>(random() % days)).toString(Qt::ISODate).toUtf8();
        const QByteArray debtor = QByteArray(names[random() % 10]) + ' ' + surnames[random() % 6];
        const QByteArray number = QByteArray::number(i % 12 + 1);
        sqlite3_bind_int(row, 1, i);
        // Literals outlive the statement and can be bound as SQLITE_STATIC. The byte arrays die at
        // the end of each pass, so SQLite has to take its own copy of them.
        sqlite3_bind_text(row, 2, received ? "Alınan" : "Verilen", -1, SQLITE_STATIC);
        sqlite3_bind_text(row, 3, issued.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(row, 4, due.constData(), -1, SQLITE_TRANSIENT);
        // Amounts are whole ten-thousandths, the unit main compares the totals in: 10000 to
        // 50009999, which is 1.0000 to 5000.9999.
        sqlite3_bind_int64(row, 5, static_cast<qint64>(random() % 50000000) + 10000);
        sqlite3_bind_text(row, 6, number.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(row, 7, received ? "DENEME MARKET" : "ACME GIDA", -1, SQLITE_STATIC);
        // Received notes spread over 60 debtor names (10 by 6), while given notes all carry one. A
        // single destructor argument serves both branches, so it must be the copying one that the
        // debtor buffer needs.
        sqlite3_bind_text(row, 8, received ? debtor.constData() : "DENEME MARKET", -1,
                          SQLITE_TRANSIENT);
        sqlite3_bind_text(row, 9, states[random() % 4], -1, SQLITE_STATIC);
        check(sqlite3_step(row), db);
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        sqlite3_reset(row);
    }
    sqlite3_finalize(row);
}

// The byte count is passed along, so SQLite does not look for a terminator. It must copy the text,
// because utf8 is gone when this returns.
void bindText(sqlite3_stmt* stmt, int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()),
                      SQLITE_TRANSIENT);
}

// Sums stay plain integers as stored, to be compared exactly with the totals of the list
// operation.
struct RawResult {
    size_t rows = 0;
    qint64 received = 0;
    qint64 given = 0;
};

// The raw side: the statement stepped to its end, every column of every row copied into plain
// values, and the amounts summed by kind as they pass.
// With `cells`, every cell is also kept as its text, row after row, for a plain grid to show.
RawResult rawList(const QDate& from, const QDate& to, const QString& prefix,
                  std::vector<std::string>* cells = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare_v2(db().handle(), listSql, -1, &stmt, nullptr), db().handle());
    bindText(stmt, 1, dates::toStored(from));
    bindText(stmt, 2, dates::toStored(to));
    bindText(stmt, 3, turkish::prefixPattern(prefix));
    RawResult result;
    const int columns = sqlite3_column_count(stmt);
    int kindColumn = -1, amountColumn = -1;
    for (int c = 0; c < columns; ++c) {
        if (std::strcmp(sqlite3_column_name(stmt, c), "SenetTuru") == 0)
            kindColumn = c;
        if (std::strcmp(sqlite3_column_name(stmt, c), "Tutar") == 0)
            amountColumn = c;
    }
    std::vector<std::string> texts;
    std::vector<qint64> numbers;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            if (cells) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                cells->emplace_back(text ? text : "");
            } else if (sqlite3_column_type(stmt, c) == SQLITE_INTEGER) {
                numbers.push_back(sqlite3_column_int64(stmt, c));
            } else {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                texts.emplace_back(text ? text : "");
            }
        }
        const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(stmt, kindColumn));
        const qint64 amount = sqlite3_column_int64(stmt, amountColumn);
        if (kind && std::strcmp(kind, "Alınan") == 0)
            result.received += amount;
        else if (kind && std::strcmp(kind, "Verilen") == 0)
            result.given += amount;
        ++result.rows;
    }
    sqlite3_finalize(stmt);
    return result;
}

int listColumns() {
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare_v2(db().handle(), listSql, -1, &stmt, nullptr), db().handle());
    const int columns = sqlite3_column_count(stmt);
    sqlite3_finalize(stmt);
    return columns;
}

template <typename F> double seconds(F&& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The raw work and ours take turns, so that both meet the same load of the shared machine.
// Answers the raw median and ours.
template <typename Raw, typename Ours>
std::pair<double, double> inTurns(Raw&& raw, Ours&& ours, int runs = 7) {
    std::vector<double> rawTimes, ourTimes;
    for (int run = 0; run < runs; ++run) {
        rawTimes.push_back(seconds(raw));
        ourTimes.push_back(seconds(ours));
    }
    return {median(std::move(rawTimes)), median(std::move(ourTimes))};
}

void report(const QString& what, size_t rows, double raw, double ours, double goal) {
    std::printf("  %s (%zu rows)\n    raw SQLite          : %.6f s\n    Tellavo             : "
                "%.6f s\n    ratio               : %.2f (goal: at most %.2f)\n",
                qPrintable(what), rows, raw, ours, benchdata::checked(ours / raw, goal), goal);
}

// Explains listSql, so the plan speaks for the note book only while the two statements stay alike.
// The readable step is column 3 of each plan row.
void printPlan() {
    std::printf("  query plan of the list with a date range:\n");
    const QByteArray explain = QByteArray("EXPLAIN QUERY PLAN ") + listSql;
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare_v2(db().handle(), explain.constData(), -1, &stmt, nullptr),
          db().handle());
    sqlite3_bind_text(stmt, 1, "2025-01-01", -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, "2025-12-31", -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 3, "%", -1, SQLITE_STATIC);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        std::printf("    %s\n", reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
    sqlite3_finalize(stmt);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    keepLargeBlocksForReuse();
    const QString path =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("notes-bench.db");
    benchdata::buildOnce(path, fillNotes);
    setSharedConnection(Database::open(path));
    FixedClock clock(QDateTime(today, QTime(12, 0)));
    installClock(&clock);

    // Each keystroke typing a debtor's name, from the empty box on.
    const QStringList keystrokes = {QString(),
                                    QStringLiteral("M"),
                                    QStringLiteral("ME"),
                                    QStringLiteral("MEH"),
                                    QStringLiteral("MEHM"),
                                    QStringLiteral("MEHMET")};
    struct Range {
        const char* name;
        std::optional<QDate> from, to;
    };
    const Range ranges[] = {{"whole book", std::nullopt, std::nullopt},
                            {"due in 2025", QDate(2025, 1, 1), QDate(2025, 12, 31)}};

    frmsenetdefteri screen(frmsenetdefteri::Screens{});
    auto* search = screen.findChild<QLineEdit*>(QStringLiteral("edt_arama"));
    auto* ranged = screen.findChild<QCheckBox*>(QStringLiteral("chkbox_tariharaligi"));
    auto* firstDate = screen.findChild<QDateEdit*>(QStringLiteral("dtpilktarih"));
    auto* lastDate = screen.findChild<QDateEdit*>(QStringLiteral("dtpsontarih"));
    // The user sees the list: the screen is on show and each keystroke is timed until its list
    // and totals are painted.
    screen.show();
    QApplication::processEvents();
    benchdata::PlainGrid plain(screen.findChild<QTableView*>()->size());
    const int columns = listColumns();

    std::printf("note book of %d notes due from %s to %s (median of 7)\n", noteCount,
                qPrintable(firstDue.toString(Qt::ISODate)),
                qPrintable(lastDue.toString(Qt::ISODate)));
    bool same = true;
    double worst = 0;
    for (const Range& range : ranges) {
        const QDate from = range.from.value_or(QDate(1899, 1, 1));
        const QDate to = range.to.value_or(QDate(2099, 12, 31));
        {
            const QSignalBlocker quiet1(ranged), quiet2(firstDate), quiet3(lastDate);
            ranged->setChecked(bool(range.from));
            if (range.from) {
                firstDate->setDate(from);
                lastDate->setDate(to);
            }
        }
        for (const QString& typed : keystrokes) {
            notes::Filter filter;
            filter.from = range.from;
            filter.to = range.to;
            filter.prefix = typed;
            const RawResult expected = rawList(from, to, typed); // also warms the page cache
            const auto [raw, ours] = inTurns([&] { rawList(from, to, typed); },
                                             [&] {
                                                 const RowSet rows = notes::list(db(), filter);
                                                 notes::totals(rows);
                                             });
            const QString label =
                QStringLiteral("%1, search \"%2\"").arg(QLatin1String(range.name), typed);
            report(label + QStringLiteral(": list with totals"), expected.rows, raw, ours, 1.5);
            // The screen's keystroke; its raw side reads the same rows and shows them in a
            // plain grid.
            const auto [rawShown, shown] = inTurns(
                [&] {
                    std::vector<std::string> cells;
                    rawList(from, to, typed, &cells);
                    plain.take(std::move(cells), columns);
                },
                [&] {
                    {
                        const QSignalBlocker quiet(search);
                        search->setText(QStringLiteral("#"));
                    }
                    search->setText(typed); // the screen rebuilds list and totals
                    QApplication::processEvents();
                });
            report(label + QStringLiteral(": the screen's keystroke, painted"), expected.rows,
                   rawShown, shown, 1.5);
            worst = std::max({worst, ours / raw, shown / rawShown});
            const RowSet rows = notes::list(db(), filter);
            const notes::Totals totals = notes::totals(rows);
            same = same && rows.recordCount() == static_cast<int>(expected.rows) &&
                   totals.received.tenThousandths() == expected.received &&
                   totals.given.tenThousandths() == expected.given;
        }
    }
    std::printf("  worst ratio         : %.2f (goal: at most 1.50)\n", worst);
    printPlan();
    std::printf("  results equal to raw: %s\n", same ? "yes" : "NO");
    installClock(nullptr);
    setSharedConnection(nullptr);
    return benchdata::exitStatus(same);
}
