// The cheque book on a large register: 100,000 cheques, received and given, due over four
// years. Each keystroke of the book's search rebuilds its list and its totals; the figure
// is the whole typing of a name, keystroke by keystroke, through the cheque module's own
// list and totals and into the book's grid, next to the same statement run raw (every row
// copied, the totals summed on the way), measured in the same run, the two sides taking
// turns. Typed with the due-date filter off and on, and the empty search that lists every
// cheque. Exits non-zero when a figure is over its limit or the two sides disagree.
//
//   bench_cheques [database file]   (default: cheques-bench.db in the current folder)
#include "benchdata.h"

#include "cheques/cheques.h"
#include "common/grid.h"
#include "data/dates.h"
#include "data/schema.h"
#include "data/turkish.h"
#include "platform/memory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <random>
#include <sqlite3.h>
#include <string>
#include <variant>
#include <vector>

namespace {

using benchdata::check;

constexpr int chequeCount = 100000;
constexpr int runs = 7;
// The book's default date range on show: today minus and plus three months.
const QDate today(2026, 3, 15);

const char* const firstNames[] = {"MEHMET",  "AHMET",   "AYŞE",   "FATMA",  "İSMAİL",
                                  "ÇAĞRI",   "ŞÜKRÜ",   "ÖZLEM",  "IŞIL",   "EMİNE",
                                  "HÜSEYİN", "MUSTAFA", "ZEYNEP", "GÜLŞEN", "OSMAN",
                                  "ÜMİT",    "İBRAHİM", "HASAN",  "ELİF",   "MERVE"};
const char* const surnames[] = {"YILMAZ", "KAYA",  "DEMİR",   "ÇELİK",  "ŞAHİN", "YILDIZ",
                                "ÖZTÜRK", "AYDIN", "ÖZDEMİR", "ARSLAN", "DOĞAN", "KILIÇ",
                                "ASLAN",  "ÇETİN", "KARA",    "KOÇ",    "KURT",  "ÖZKAN"};
const char* const banks[] = {"ZİRAAT BANKASI", "İŞ BANKASI", "GARANTİ", "HALKBANK", "VAKIFBANK"};

// The holder a user looks for, typed letter by letter.
const QString typedName = QStringLiteral("MEHMET K");

// The statement of the book's list, as the cheque module runs it for a filter with a date
// range, no kind, no state and a holder prefix.
const char* const listSql =
    "SELECT * FROM tblcek WHERE KesideTarihi BETWEEN :ilk AND :son AND "
    "turkish_fold(HesapSahibi) LIKE :aranan ESCAPE '\\' ORDER BY KesideTarihi, Kimlik";

void fill(sqlite3* db) {
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO tblcek (CekTuru, KesideTarihi, Tutar, CekNo, Alacakli, "
                             "HesapSahibi, BankaAdi, BankaSubesi, HesapNo, IbanNo, Durumu, "
                             "Aciklama) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 'MERKEZ', ?8, "
                             "'TR12 0001 0002 0003 0004 0005 06', ?9, 'BENCH')",
                             -1, &insert, nullptr),
          db);
    std::mt19937 random(17);
    const QDate start(2024, 1, 1);
    for (int i = 0; i < chequeCount; ++i) {
        const bool received = random() % 2 == 0;
        const QByteArray holder = QByteArray(firstNames[random() % std::size(firstNames)]) + ' ' +
                                  surnames[random() % std::size(surnames)];
        const QByteArray creditor =
            received ? QByteArray("DÜKKAN") : "TOPTANCI " + QByteArray::number(i % 500);
        const QByteArray date = start.addDays(random() % 1461).toString(Qt::ISODate).toUtf8();
        const QByteArray number = QByteArray::number(1000000 + i);
        const QByteArray account = QByteArray::number(700000 + random() % 100000);
        const char* state = received ? (random() % 3 ? "Tahsil Edilmedi" : "Tahsil Edildi")
                                     : (random() % 3 ? "Ödenmedi" : "Ödendi");
        sqlite3_bind_text(insert, 1, received ? "Alınan" : "Verilen", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 3, static_cast<qint64>(random() % 50000000) + 1000000);
        sqlite3_bind_text(insert, 4, number.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, creditor.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 6, holder.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 7, banks[random() % std::size(banks)], -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 8, account.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 9, state, -1, SQLITE_STATIC);
        check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}

struct Figures {
    double raw;
    double ours;
};

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

template <typename RawWork, typename OurWork> Figures inTurns(RawWork&& raw, OurWork&& ours) {
    std::vector<double> rawTimes, ourTimes;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        raw();
        rawTimes.push_back(timer.nsecsElapsed() / 1e9);
        timer.start();
        ours();
        ourTimes.push_back(timer.nsecsElapsed() / 1e9);
    }
    return {median(rawTimes), median(ourTimes)};
}

bool report(const QString& what, const Figures& f, double limit) {
    const double ratio = f.ours / f.raw;
    std::printf("  %s\n    raw SQLite : %.6f s\n    Tellavo    : %.6f s\n"
                "    ratio      : %.2f (goal: at most %.2f)%s\n",
                qPrintable(what), f.raw, f.ours, ratio, limit,
                ratio > limit ? "  OVER THE LIMIT" : "");
    benchdata::checked(ratio, limit);
    return ratio <= limit;
}

// What one keystroke yields: the rows listed and the two totals, in ten-thousandths.
struct Result {
    size_t rows = 0;
    qint64 received = 0;
    qint64 given = 0;
    bool operator==(const Result&) const = default;
};

// The raw side of one keystroke: the prepared statement bound, stepped to its end with every
// column of every row copied, the amounts summed by kind on the way.
class RawList {
public:
    explicit RawList(Database& db) : db_(db.handle()) {
        check(sqlite3_prepare_v2(db_, listSql, -1, &stmt_, nullptr), db_);
    }
    ~RawList() { sqlite3_finalize(stmt_); }
    RawList(const RawList&) = delete;

    Result run(const QDate& from, const QDate& to, const QString& typed) {
        const QByteArray first = dates::toStored(from).toUtf8();
        const QByteArray last = dates::toStored(to).toUtf8();
        const QByteArray pattern = turkish::prefixPattern(typed).toUtf8();
        sqlite3_bind_text(stmt_, 1, first.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt_, 2, last.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt_, 3, pattern.constData(), -1, SQLITE_TRANSIENT);
        using Value = std::variant<std::monostate, qint64, double, std::string>;
        const int columns = sqlite3_column_count(stmt_);
        std::vector<Value> cells;
        Result result;
        int rc;
        while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(stmt_, c)) {
                case SQLITE_INTEGER:
                    cells.emplace_back(static_cast<qint64>(sqlite3_column_int64(stmt_, c)));
                    break;
                case SQLITE_FLOAT:
                    cells.emplace_back(sqlite3_column_double(stmt_, c));
                    break;
                case SQLITE_NULL:
                    cells.emplace_back(std::monostate());
                    break;
                default:
                    cells.emplace_back(
                        std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c)),
                                    static_cast<size_t>(sqlite3_column_bytes(stmt_, c))));
                }
            }
            const std::string& kind = std::get<std::string>(cells[cells.size() - columns + 1]);
            const qint64 amount = sqlite3_column_int64(stmt_, 3);
            if (kind == "Alınan")
                result.received += amount;
            else if (kind == "Verilen")
                result.given += amount;
            ++result.rows;
        }
        check(rc == SQLITE_DONE ? SQLITE_OK : rc, db_);
        sqlite3_reset(stmt_);
        return result;
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// The columns the cheque book shows.
QList<GridColumn> bookColumns() {
    return {{QStringLiteral("Kimlik"), QStringLiteral("Kimlik")},
            {QStringLiteral("CekTuru"), QStringLiteral("Çek Türü")},
            {QStringLiteral("Alacakli"), QStringLiteral("Alacaklı")},
            {QStringLiteral("HesapSahibi"), QStringLiteral("Hesap Sahibi")},
            {QStringLiteral("KesideTarihi"), QStringLiteral("Keşide Tarihi"), CellFormat::Date},
            {QStringLiteral("Tutar"), QStringLiteral("Tutar"), CellFormat::Amount},
            {QStringLiteral("Durumu"), QStringLiteral("Durumu")},
            {QStringLiteral("CekNo"), QStringLiteral("Çek No")},
            {QStringLiteral("BankaAdi"), QStringLiteral("Banka Adı")},
            {QStringLiteral("BankaSubesi"), QStringLiteral("Şubesi")},
            {QStringLiteral("HesapNo"), QStringLiteral("Hesap No")},
            {QStringLiteral("IbanNo"), QStringLiteral("İban")},
            {QStringLiteral("Aciklama"), QStringLiteral("Açıklama")}};
}

// Every prefix of the name as it is typed: "M", "ME", ... .
QStringList keystrokes(const QString& name) {
    QStringList out;
    for (int i = 1; i <= name.size(); ++i)
        out << name.left(i);
    return out;
}

// One keystroke of the book: the module's list and totals, the rows into the grid.
Result bookKeystroke(Database& db, GridModel& grid, const cheques::Filter& filter) {
    RowSet rows = cheques::list(db, filter);
    const cheques::Totals totals = cheques::totals(rows);
    grid.setRows(std::move(rows));
    return {static_cast<size_t>(grid.rowCount()), totals.received.tenThousandths(),
            totals.given.tenThousandths()};
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    keepLargeBlocksForReuse();
    const QString path =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("cheques-bench.db");
    benchdata::buildOnce(path, fill);
    bool within = true;
    {
        auto database = Database::open(path);
        Database& db = *database;
        // The indexes a start adds, on a file built before they were there.
        schema::prepareForRun(db);
        std::printf("cheque book: %d cheques over four years; typing \"%s\" into the holder "
                    "search, one list with its totals per keystroke (median of %d, in turns "
                    "with raw SQLite)\n",
                    chequeCount, qPrintable(typedName), runs);
        RawList raw(db);
        GridModel grid(bookColumns());

        struct Case {
            QString what;
            std::optional<QDate> from;
            std::optional<QDate> to;
            QStringList typed;
        };
        const Case cases[] = {
            {QStringLiteral("typing, due-date filter off (%1 keystrokes)")
                 .arg(keystrokes(typedName).size()),
             std::nullopt, std::nullopt, keystrokes(typedName)},
            {QStringLiteral("typing, due-date filter on, today -/+ 3 months (%1 keystrokes)")
                 .arg(keystrokes(typedName).size()),
             today.addMonths(-3), today.addMonths(3), keystrokes(typedName)},
            {QStringLiteral("empty search, every cheque listed"),
             std::nullopt,
             std::nullopt,
             {QString()}},
        };
        for (const Case& c : cases) {
            cheques::Filter filter;
            filter.from = c.from;
            filter.to = c.to;
            const QDate from = c.from.value_or(QDate(1899, 1, 1));
            const QDate to = c.to.value_or(QDate(2099, 12, 31));
            std::vector<Result> rawResults, ourResults;
            const Figures f = inTurns(
                [&] {
                    rawResults.clear();
                    for (const QString& typed : c.typed)
                        rawResults.push_back(raw.run(from, to, typed));
                },
                [&] {
                    ourResults.clear();
                    for (const QString& typed : c.typed) {
                        filter.prefix = typed;
                        ourResults.push_back(bookKeystroke(db, grid, filter));
                    }
                });
            within &= report(c.what, f, 1.5);
            if (rawResults != ourResults) {
                std::printf("    the two sides list different cheques or totals\n");
                within = false;
            }
            std::printf("    rows per keystroke:");
            for (const Result& r : ourResults)
                std::printf(" %zu", r.rows);
            std::printf("\n");
        }
    }
    std::printf(within ? "all figures within their limits\n" : "FAILED\n");
    return benchdata::exitStatus(within);
}
