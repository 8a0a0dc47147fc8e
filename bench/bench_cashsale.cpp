// The till on 100,000 products and a year of cash sales: confirming a 100-line sale, the
// product search at each keystroke, the re-read of the product list after a sale, and the
// past sales of one day and of one month with their lines, a whole scan at the till, each next to
// the raw SQLite statements for the same work in the same run. Also prints the query plans of the
// sales list and of a sale's lines, which must use their indexes. Exits with 1 when a ratio is
// above its goal or a count differs.
//
//   bench_cashsale [database file]   (default: cashsale-bench.db in the current folder)
#include "benchdata.h"

#include "data/turkish.h"
#include "platform/memory.h"
#include "sales/cashsale.h"
#include "sales/frmpesinsatis.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int productCount = 100000;
// At 80 sales a day over 365 days the file holds 29,200 past sales, so one day should list 80 of
// them and the 30 days of June 2,400.
constexpr int salesPerDay = 80;
constexpr int basketLines = 100;
// Odd, so that the sorted times have a true middle value.
constexpr int runs = 7;
// fill() stops when the year of this date ends. The June 2025 ranges in main() and the dates in
// planUses() lie in that same year and must move with it.
const QDate firstDay(2025, 1, 1);

using benchdata::check;

// productName() has the lengths of these two lists, 20 and 10, written into its arithmetic. A
// shorter list would be read past its end, and added entries would not be used.
const char* const kinds[] = {"ÇİKOLATA", "GOFRET", "SÜT",   "AYRAN",  "ŞALGAM",   "ÇAY",   "PEYNİR",
                             "ZEYTİN",   "SABUN",  "UN",    "ŞEKER",  "TUZ",      "LOKUM", "HELVA",
                             "BİSKÜVİ",  "KRAKER", "IRMIK", "PİRİNÇ", "MERCİMEK", "NOHUT"};
const char* const brands[] = {"ÜLKER", "ETİ",   "PINAR", "SÜTAŞ", "TORKU",
                              "İÇİM",  "ŞÖLEN", "TAT",   "YUDUM", "ÖZGÜR"};

// Brand, kind and number together are unique: the 200 pairs of brand and kind repeat under the
// next number. For n = 250 the brand is 250 % 10 = 0, the kind 25 % 20 = 5 and the number 250 /
// 200 + 1 = 2, giving "ÜLKER ÇAY 2 NO". RawSale finds its product by name, so a repeated name
// would take the stock from the wrong row.
QByteArray productName(int n) {
    return QByteArray(brands[n % 10]) + ' ' + kinds[(n / 10) % 20] + ' ' +
           QByteArray::number(n / 200 + 1) + " NO";
}

// Gives 13 digits, for example 8690000104729 for n = 1. The multiplier shares no factor with
// 1,000,000,000, so the products get different codes. The product is formed in 64 bits because it
// passes ten thousand million at the highest n.
QByteArray barcode(int n) {
    return "869" +
           QByteArray::number(static_cast<qint64>(n) * 104729 % 1000000000).rightJustified(10, '0');
}

void fill(sqlite3* db) {
    sqlite3_stmt* product = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO tblstok (Kimlik, Barkodu, Adi, Birim, Adet, Sinirsiz, "
                             "AlisFiyati, SatisFiyati, AlinanYer, Aciklama) "
                             "VALUES (?, ?, ?, 'ADET', ?, ?, ?, ?, 'ÖZKAN GIDA', '')",
                             -1, &product, nullptr),
          db);
    for (int n = 0; n < productCount; ++n) {
        const QByteArray code = barcode(n), name = productName(n);
        // Keys start at 1, so product n is stored under Kimlik n + 1. fillBasket() relies on the
        // keys running from 1 to productCount without gaps.
        sqlite3_bind_int(product, 1, n + 1);
        sqlite3_bind_text(product, 2, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(product, 3, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(product, 4, (n * 37) % 150);
        // One product in twenty is unlimited, 5,000 in total; the raw sale leaves the stock of
        // these untouched.
        sqlite3_bind_int(product, 5, n % 20 == 7 ? 1 : 0);
        sqlite3_bind_int64(product, 6, 10000 + (n % 5000) * 1000);
        // The selling price is 1.25 times the purchase price on the line above: 10,000 becomes
        // 12,500 and 11,000 becomes 13,750.
        sqlite3_bind_int64(product, 7, 12500 + (n % 5000) * 1250);
        check(sqlite3_step(product), db);
        sqlite3_reset(product);
    }
    sqlite3_finalize(product);

    sqlite3_stmt *header = nullptr, *line = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO tblpesinislem (Kimlik, MusteriKimlik, MusAdiSoyadi, "
                             "Tarih, Saat, Tutar) VALUES (?, 0, ?, ?, ?, ?)",
                             -1, &header, nullptr),
          db);
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO tblpesinislemdetay (islemid, Barkodu, UrunAdi, Birim, "
                             "Miktar, Fiyat, Tutar) VALUES (?, ?, ?, 'ADET', 1, ?, ?)",
                             -1, &line, nullptr),
          db);
    // The sale key is counted here and bound explicitly, so the lines can be written before the
    // header, whose total is known only after the last line.
    qint64 sale = 0;
    for (QDate day = firstDay; day.year() == firstDay.year(); day = day.addDays(1)) {
        const QByteArray date = day.toString(Qt::ISODate).toUtf8();
        for (int s = 0; s < salesPerDay; ++s) {
            ++sale;
            // Between 1 and 9 lines, by the sale number: sale 8 gets 9 lines and sale 9 gets 1.
            const int lines = 1 + static_cast<int>(sale % 9);
            qint64 total = 0;
            for (int l = 0; l < lines; ++l) {
                // Spreads the lines over the product range. Sale 1 starts at product 7,919 and its
                // second line is (7,919 + 104,729) % 100,000 = 12,648. Within a sale the products
                // differ, as each line moves on by 4,729 and nine lines cannot come round again.
                const int n = static_cast<int>((sale * 7919 + l * 104729) % productCount);
                // Must stay the same formula as the selling price of the products above, so that a
                // past line carries its product's price.
                const qint64 price = 12500 + (n % 5000) * 1250;
                const QByteArray code = barcode(n), name = productName(n);
                sqlite3_bind_int64(line, 1, sale);
                sqlite3_bind_text(line, 2, code.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(line, 3, name.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int64(line, 4, price);
                sqlite3_bind_int64(line, 5, price);
                check(sqlite3_step(line), db);
                sqlite3_reset(line);
                total += price;
            }
            // One sale every 450 seconds from 08:00:00. The last of the day, s = 79, falls at
            // 17:52:30, so the time does not run past midnight and the order by time follows the
            // keys.
            const QByteArray time = QTime(8, 0).addSecs(s * 450).toString(Qt::ISODate).toUtf8();
            sqlite3_bind_int64(header, 1, sale);
            sqlite3_bind_text(header, 2, s % 5 == 0 ? "AYŞE KAYA" : "PEŞİN MÜŞTERİ", -1,
                              SQLITE_TRANSIENT);
            sqlite3_bind_text(header, 3, date.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(header, 4, time.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(header, 5, total);
            check(sqlite3_step(header), db);
            sqlite3_reset(header);
        }
    }
    sqlite3_finalize(header);
    sqlite3_finalize(line);
}

// The raw statements run on the same shared connection as the program's own code, so both use one
// page cache and the raw SQL can call turkish_fold, which SQLite knows only on a connection where
// it was registered. The shared connection must be set first.
sqlite3* handle() {
    return db().handle();
}

// The caller owns the statement and must finalize it before the shared connection is closed.
sqlite3_stmt* prepared(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare_v2(handle(), sql, -1, &stmt, nullptr), handle());
    return stmt;
}

void execRaw(const char* sql) {
    check(sqlite3_exec(handle(), sql, nullptr, nullptr, nullptr), handle());
}

// SQLite takes its own copy of the bytes, so a temporary can be passed, as rawSearch() does with
// its pattern.
void bindText(sqlite3_stmt* stmt, int index, const QByteArray& utf8) {
    sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()),
                      SQLITE_TRANSIENT);
}

// Leaves the loop on the end of the statement or on an error; check() sees which one before the
// reset. The reset makes the statement ready to be bound again but keeps its old bindings.
void stepToEnd(sqlite3_stmt* stmt) {
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(stmt);
    check(rc, handle());
    sqlite3_reset(stmt);
}

template <typename F> double timed(F&& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

// Takes its own copy to sort. With seven times it returns the fourth smallest, so a single slow
// run does not move the figure. The list must not be empty.
double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The raw work and ours take turns, so that both meet the same load of the shared machine.
template <typename Raw, typename Ours>
std::pair<double, double> takingTurns(Raw&& raw, Ours&& ours) {
    std::vector<double> rawTimes, ourTimes;
    for (int run = 0; run < runs; ++run) {
        // Each side measures itself and returns its seconds, which lets it do its preparation,
        // such as filling the basket, outside the measured time.
        rawTimes.push_back(raw());
        ourTimes.push_back(ours());
    }
    return {median(std::move(rawTimes)), median(std::move(ourTimes))};
}

bool report(const QString& what, std::pair<double, double> rawAndOurs, double goal) {
    const auto [raw, ours] = rawAndOurs;
    std::printf("  %s\n    raw SQLite          : %.6f s\n    Tellavo             : %.6f s\n"
                "    ratio               : %.2f (goal: at most %.2f)\n",
                qPrintable(what), raw, ours, ours / raw, goal);
    return benchdata::checked(ours / raw, goal) <= goal;
}

// A basket of 100 different products, put in place untimed before each confirmation.
void fillBasket(int round) {
    sqlite3_stmt* add = prepared("INSERT INTO tblsepet (Barkodu, UrunAdi, Birim, Miktar, Fiyat, "
                                 "Tutar, Sinirsiz) SELECT Barkodu, Adi, Birim, 1.5, SatisFiyati, "
                                 "SatisFiyati, Sinirsiz FROM tblstok WHERE Kimlik=?");
    execRaw("BEGIN IMMEDIATE");
    for (int l = 0; l < basketLines; ++l) {
        // With at most 14 rounds the sum stays below 100,000 (14 * 977 + 99 * 613 = 74,365), so
        // nothing wraps round and no product comes twice in a basket. Round 1 begins with keys 978
        // and 1,591. Different rounds share no product either, so neither side meets rows the
        // other has just changed.
        sqlite3_bind_int(add, 1, 1 + (round * 977 + l * 613) % productCount);
        stepToEnd(add);
    }
    execRaw("COMMIT");
    sqlite3_finalize(add);
}

// The statements of a confirmed sale, prepared once as a hand-written program would.
class RawSale {
public:
    // Preparing happens here, outside the measured time; run() only binds and steps. The object
    // must be gone before the shared connection is closed, since its destructor finalizes the
    // statements.
    RawSale()
        : basket_(prepared("SELECT Kimlik, Barkodu, UrunAdi, Birim, Miktar, Fiyat, Sinirsiz "
                           "FROM tblsepet ORDER BY Kimlik")),
          header_(prepared("INSERT INTO tblpesinislem (MusteriKimlik, MusAdiSoyadi, Tarih, Saat, "
                           "Tutar) VALUES (0, 'PEŞİN MÜŞTERİ', '2026-01-02', '10:00:00', ?)")),
          line_(prepared("INSERT INTO tblpesinislemdetay (islemid, Barkodu, UrunAdi, Birim, "
                         "Miktar, Fiyat, Tutar) VALUES (?, ?, ?, ?, ?, ?, ?)")),
          product_(prepared("SELECT Kimlik, Sinirsiz FROM tblstok WHERE Adi=? ORDER BY Kimlik "
                            "LIMIT 1")),
          stock_(prepared("UPDATE tblstok SET Adet=COALESCE(Adet, 0)+? WHERE Kimlik=?")),
          posting_(prepared("INSERT INTO tblkasa (Tarih, Saat, Tur, Tip, Aciklama, Giren, Cikan) "
                            "VALUES ('2026-01-02', '10:00:00', 'Giren', 'Nakit', "
                            "'PEŞİN MÜŞTERİ PEŞİN SATIŞ', ?, 0)")),
          link_(prepared("INSERT INTO cash_posting_source (posting_key, source_kind, source_key) "
                         "VALUES (?, 'pesin_satis', ?)")),
          empty_(prepared("DELETE FROM tblsepet")) {}
    ~RawSale() {
        for (sqlite3_stmt* s : {basket_, header_, line_, product_, stock_, posting_, link_, empty_})
            sqlite3_finalize(s);
    }

    // Confirms whatever is in the basket in one transaction: header, lines with their stock, cash
    // posting, link from posting to sale, and last the emptying of the basket.
    void run() {
        struct Line {
            QByteArray barcode, name, unit;
            double quantity;
            qint64 price;
            bool unlimited;
        };
        execRaw("BEGIN IMMEDIATE");
        // The basket is read to its end before anything is written, because the header needs the
        // total before the first line can refer to the header's key.
        std::vector<Line> lines;
        while (sqlite3_step(basket_) == SQLITE_ROW) {
            // Copies the text, as SQLite's pointer is valid only until the next step or reset. A
            // NULL column becomes an empty text.
            const auto text = [&](int c) {
                return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(basket_, c)));
            };
            lines.push_back({text(1), text(2), text(3), sqlite3_column_double(basket_, 4),
                             sqlite3_column_int64(basket_, 5),
                             sqlite3_column_int(basket_, 6) != 0});
        }
        sqlite3_reset(basket_);
        // Each line is rounded to a whole unit before it is added, by adding 0.5 and cutting off
        // the fraction: 13,750 * 1.5 + 0.5 = 20,625.5 gives 20,625. The line insert below uses the
        // same expression, so the header equals the sum of its lines.
        qint64 total = 0;
        for (const Line& l : lines)
            total += static_cast<qint64>(l.price * l.quantity + 0.5);
        sqlite3_bind_int64(header_, 1, total);
        stepToEnd(header_);
        // Must be read before the first line is inserted, since that insert replaces the last row
        // id.
        const qint64 sale = sqlite3_last_insert_rowid(handle());
        for (const Line& l : lines) {
            sqlite3_bind_int64(line_, 1, sale);
            bindText(line_, 2, l.barcode);
            bindText(line_, 3, l.name);
            bindText(line_, 4, l.unit);
            sqlite3_bind_double(line_, 5, l.quantity);
            sqlite3_bind_int64(line_, 6, l.price);
            sqlite3_bind_int64(line_, 7, static_cast<qint64>(l.price * l.quantity + 0.5));
            stepToEnd(line_);
            // The line itself is already stored; only the stock step is skipped.
            if (l.unlimited)
                continue;
            bindText(product_, 1, l.name);
            // The basket has no product key, so the product is looked up by name and the lowest
            // key wins. Its own unlimited flag is tested as well as the basket's; a name without a
            // product changes no stock.
            if (sqlite3_step(product_) == SQLITE_ROW && sqlite3_column_int(product_, 1) == 0) {
                // The key is taken before the reset, which ends access to the row.
                const qint64 key = sqlite3_column_int64(product_, 0);
                sqlite3_reset(product_);
                // The quantity is added with its sign turned: a stock of 10 becomes 8.5 after a
                // sale of 1.5. A NULL stock counts as 0, and the result may fall below zero.
                sqlite3_bind_double(stock_, 1, -l.quantity);
                sqlite3_bind_int64(stock_, 2, key);
                stepToEnd(stock_);
            } else {
                sqlite3_reset(product_);
            }
        }
        sqlite3_bind_int64(posting_, 1, total);
        stepToEnd(posting_);
        // At this point the last row id is that of the cash posting, not of the sale, whose key
        // was kept earlier.
        sqlite3_bind_int64(link_, 1, sqlite3_last_insert_rowid(handle()));
        sqlite3_bind_int64(link_, 2, sale);
        stepToEnd(link_);
        // fillBasket() only adds lines, so without this the next confirmation would find more than
        // 100 of them.
        stepToEnd(empty_);
        execRaw("COMMIT");
    }

private:
    sqlite3_stmt *basket_, *header_, *line_, *product_, *stock_, *posting_, *link_, *empty_;
};

bool benchConfirm() {
    std::printf("confirming a %d-line sale, posted, with its stock (median of %d)\n", basketLines,
                runs);
    RawSale raw;
    int round = 0;
    bool whole = true;
    // Both sides draw from one round counter, so the raw side takes the odd rounds and the program
    // the even ones, each with a fresh basket.
    const auto figures = takingTurns(
        [&] {
            fillBasket(++round);
            return timed([&] { raw.run(); });
        },
        [&] {
            fillBasket(++round);
            cashsale::Sale sale;
            // The same date and time as in the raw statements, and outside the year that fill()
            // covers.
            sale.date = QDate(2026, 1, 2);
            sale.time = QTime(10, 0);
            std::optional<cashsale::Confirmed> confirmed;
            const double time = timed([&] { confirmed = cashsale::confirm(db(), sale, true); });
            // Reads the stored sale back after the timer has stopped. One run without a confirmed
            // sale, or with a line count other than 100, makes the whole benchmark fail.
            whole = whole && confirmed &&
                    cashsale::saleLines(db(), confirmed->key).recordCount() == basketLines;
            return time;
        });
    return report(QStringLiteral("cashsale::confirm (raw: the same statements, prepared, in one "
                                 "transaction)"),
                  figures, 1.5) &&
           whole;
}

// Prepares its statement on each call, so unlike the raw sale the measured time includes the
// preparing.
size_t rawSearch(bool byBarcode, const QString& typed) {
    sqlite3_stmt* stmt = prepared(byBarcode ? "SELECT * FROM tblstok WHERE turkish_fold(Barkodu) "
                                              "LIKE ?1 ESCAPE '\\' ORDER BY Kimlik"
                                            : "SELECT * FROM tblstok WHERE turkish_fold(Adi) "
                                              "LIKE ?1 ESCAPE '\\' ORDER BY Kimlik");
    bindText(stmt, 1, turkish::containsPattern(typed).toUtf8());
    const size_t rows = benchdata::copyEveryRow(stmt);
    sqlite3_finalize(stmt);
    return rows;
}

size_t rawAll() {
    sqlite3_stmt* stmt = prepared("SELECT * FROM tblstok ORDER BY Kimlik");
    const size_t rows = benchdata::copyEveryRow(stmt);
    sqlite3_finalize(stmt);
    return rows;
}

bool benchSearch(frmpesinsatis& till) {
    auto* products = till.findChild<QTableView*>(QStringLiteral("DBGrid1"));
    // A key searches once the typing pauses; the pause is the till's, not the search's.
    const auto* pause = till.findChild<QTimer*>(QStringLiteral("typingPause"));
    const double pauseSeconds = pause ? pause->interval() / 1000.0 : 0;
    std::printf("(each key searched after the till's typing pause of %.0f ms, not counted)\n",
                pauseSeconds * 1000);
    // Types the text and waits for the list searched for it, painted; answers the time less
    // the pause.
    const auto typeAndWait = [&](QLineEdit* box, const QString& text) {
        QElapsedTimer timer;
        timer.start();
        box->setText(text);
        while (pause && pause->isActive())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        QApplication::processEvents();
        products->viewport()->repaint();
        return std::max(0.0, static_cast<double>(timer.nsecsElapsed()) / 1e9 - pauseSeconds);
    };
    bool ok = true;
    const std::pair<bool, QString> searches[] = {
        {true, QStringLiteral("8")},     {true, QStringLiteral("869")},
        {true, QStringLiteral("86900")}, {false, QStringLiteral("Ş")},
        {false, QStringLiteral("ŞA")},   {false, QStringLiteral("ÜLKER ÇAY 1")}};
    for (const auto& [byBarcode, typed] : searches) {
        auto* box = till.findChild<QLineEdit*>(byBarcode ? QStringLiteral("edt_barkodu")
                                                         : QStringLiteral("edt_urunadi"));
        size_t rawRows = 0;
        const auto figures =
            takingTurns([&] { return timed([&] { rawRows = rawSearch(byBarcode, typed); }); },
                        [&] {
                            typeAndWait(box, typed.chopped(1));
                            return typeAndWait(box, typed);
                        });
        const size_t shown = static_cast<size_t>(products->model()->rowCount());
        ok = report(QStringLiteral("%1 \"%2\" (%3 rows shown, raw %4 rows)")
                        .arg(byBarcode ? QStringLiteral("barcode") : QStringLiteral("name"), typed)
                        .arg(shown)
                        .arg(rawRows),
                    figures, 1.5) &&
             shown == rawRows && ok;
        box->clear();
    }

    // A typed search cleared: every product is read again.
    auto* box = till.findChild<QLineEdit*>(QStringLiteral("edt_barkodu"));
    size_t rawRows = 0;
    const auto figures = takingTurns([&] { return timed([&] { rawRows = rawAll(); }); },
                                     [&] {
                                         typeAndWait(box, QStringLiteral("0"));
                                         return typeAndWait(box, QString());
                                     });
    const size_t shown = static_cast<size_t>(products->model()->rowCount());
    return report(QStringLiteral("re-read of every product after a sale (%1 rows shown, raw %2)")
                      .arg(shown)
                      .arg(rawRows),
                  figures, 1.5) &&
           shown == rawRows && ok;
}

// Both ends of the range are included, so the same date twice selects one day. The dates are
// stored as year-month-day text, whose alphabetical order is also the order in time.
const char* const rawSalesSql =
    "SELECT ROW_NUMBER() OVER (ORDER BY Tarih, Saat, Kimlik) AS Sn, * FROM tblpesinislem "
    "WHERE Tarih BETWEEN ?1 AND ?2 ORDER BY Tarih, Saat, Kimlik";
// The line number starts again at 1 for each sale. The date stands only in the sale's header,
// hence the join.
const char* const rawLinesSql =
    "SELECT ROW_NUMBER() OVER (PARTITION BY d.islemid ORDER BY d.Kimlik) AS Sn, d.* "
    "FROM tblpesinislemdetay d INNER JOIN tblpesinislem p ON p.Kimlik = d.islemid "
    "WHERE p.Tarih BETWEEN ?1 AND ?2 ORDER BY d.islemid, d.Kimlik";

// Prints each step of the plan and returns true when at least one names the index. Column 3 of
// SQLite's query plan output holds the readable description.
bool planUses(const char* sql, const char* index) {
    const QByteArray explain = QByteArray("EXPLAIN QUERY PLAN ") + sql;
    sqlite3_stmt* stmt = prepared(explain.constData());
    sqlite3_bind_text(stmt, 1, "2025-06-15", -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, "2025-06-15", -1, SQLITE_STATIC);
    bool uses = false;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QByteArray step(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
        std::printf("    %s\n", step.constData());
        uses = uses || step.contains(index);
    }
    sqlite3_finalize(stmt);
    return uses;
}

// The sales of a date range and the lines of every listed sale, as the second page reads them.
bool benchSalesList(const QString& what, const QDate& from, const QDate& to) {
    // Prepared once before the runs, so the raw side's time covers binding, stepping and copying
    // only.
    sqlite3_stmt* sales = prepared(rawSalesSql);
    sqlite3_stmt* lines = prepared(rawLinesSql);
    const QByteArray fromText = from.toString(Qt::ISODate).toUtf8();
    const QByteArray toText = to.toString(Qt::ISODate).toUtf8();
    size_t rawSales = 0, rawLines = 0, ourSales = 0, ourLines = 0;
    const auto figures = takingTurns(
        [&] {
            return timed([&] {
                for (sqlite3_stmt* stmt : {sales, lines}) {
                    bindText(stmt, 1, fromText);
                    bindText(stmt, 2, toText);
                }
                rawSales = benchdata::copyEveryRow(sales);
                rawLines = benchdata::copyEveryRow(lines);
                // SQLite refuses new bindings on a statement that has been stepped and not reset,
                // so the next turn depends on these two resets.
                sqlite3_reset(sales);
                sqlite3_reset(lines);
            });
        },
        [&] {
            return timed([&] {
                ourSales =
                    static_cast<size_t>(cashsale::sales(db(), from, to, QString()).recordCount());
                ourLines = static_cast<size_t>(
                    cashsale::linesOfSales(db(), from, to, QString()).recordCount());
            });
        });
    sqlite3_finalize(sales);
    sqlite3_finalize(lines);
    // Equal counts alone are not enough: two empty lists would agree as well, so at least one sale
    // is required.
    return report(QStringLiteral("%1: %2 sales with %3 lines (raw %4 sales, %5 lines)")
                      .arg(what)
                      .arg(ourSales)
                      .arg(ourLines)
                      .arg(rawSales)
                      .arg(rawLines),
                  figures, 1.5) &&
           ourSales == rawSales && ourLines == rawLines && ourSales > 0;
}

// One key as the keyboard (or a scanner acting as one) sends it to the focused box.
void pressKey(QWidget* target, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// A whole scan: thirteen keys and Enter as a scanner sends them, from the first key to the
// basket row painted, against the raw indexed lookup of the barcode and the basket insert.
bool benchScan(frmpesinsatis& till) {
    auto* box = till.findChild<QLineEdit*>(QStringLiteral("edt_barkodu"));
    auto* basket = till.findChild<QTableView*>(QStringLiteral("DBGrid2"));
    sqlite3_stmt* lookup =
        prepared("SELECT Kimlik FROM tblstok WHERE Barkodu = ?1 ORDER BY Kimlik LIMIT 1");
    sqlite3_stmt* insert = prepared("INSERT INTO tblsepet (Barkodu, UrunAdi, Birim, Miktar, Fiyat, "
                                    "Tutar, Sinirsiz) SELECT Barkodu, Adi, Birim, 1, SatisFiyati, "
                                    "SatisFiyati, Sinirsiz FROM tblstok WHERE Kimlik = ?1");
    int round = 0;
    const auto code = [&round] { return barcode(1 + (round * 7919) % productCount); };
    int ourRows = 0;
    const auto figures = takingTurns(
        [&] {
            const QByteArray scanned = code();
            const double seconds = timed([&] {
                bindText(lookup, 1, scanned);
                check(sqlite3_step(lookup), handle());
                const qint64 key = sqlite3_column_int64(lookup, 0);
                sqlite3_reset(lookup);
                sqlite3_bind_int64(insert, 1, key);
                stepToEnd(insert);
            });
            execRaw("DELETE FROM tblsepet");
            return seconds;
        },
        [&] {
            const QString scanned = QString::fromLatin1(code());
            ++round;
            box->setFocus();
            QApplication::processEvents();
            const double seconds = timed([&] {
                for (const QChar digit : scanned)
                    pressKey(box, Qt::Key(Qt::Key_0 + digit.digitValue()), QString(digit));
                pressKey(box, Qt::Key_Return, QStringLiteral("\r"));
                QApplication::processEvents();
                basket->viewport()->repaint();
            });
            ourRows = basket->model()->rowCount();
            cashsale::emptyBasket(db());
            return seconds;
        });
    sqlite3_finalize(lookup);
    sqlite3_finalize(insert);
    const bool ok =
        report(QStringLiteral("a whole scan among %1 products: 13 keys and Enter to the "
                              "basket row painted (raw: indexed lookup + basket insert)")
                   .arg(productCount),
               figures, 0.050 / figures.first) &&
        ourRows == 1;
    std::printf("    whole scan          : %.1f ms (goal: at most 50)\n",
                benchdata::checked(figures.second * 1000, 50));
    return ok && figures.second <= 0.050;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    keepLargeBlocksForReuse();
    const QString path =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("cashsale-bench.db");
    benchdata::buildOnce(path, fill);
    // Sales change the products and add sales: every run works on a fresh copy.
    const QString runPath = benchdata::freshCopy(path, QStringLiteral(".run"));
    if (runPath.isEmpty())
        return 2;
    setSharedConnection(Database::open(runPath));
    rawAll(); // warm the page cache for both sides

    std::printf("past sales (median of %d); query plans:\n", runs);
    bool ok = planUses(rawSalesSql, "idx_tblpesinislem_tarih_saat");
    ok = planUses(rawLinesSql, "idx_tblpesinislemdetay_islemid") && ok;
    ok = benchSalesList(QStringLiteral("one day"), QDate(2025, 6, 15), QDate(2025, 6, 15)) && ok;
    ok = benchSalesList(QStringLiteral("one month"), QDate(2025, 6, 1), QDate(2025, 6, 30)) && ok;
    ok = benchConfirm() && ok;
    {
        frmpesinsatis till(CashSaleServices{});
        till.show();
        ok = benchSearch(till) && ok;
        ok = benchScan(till) && ok;
    }

    setSharedConnection(nullptr);
    QFile::remove(runPath);
    return benchdata::exitStatus(ok);
}
