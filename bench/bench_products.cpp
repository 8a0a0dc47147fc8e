// The product screens on 100,000 products: the picker's search at each keystroke, the exact
// barcode lookup of the add screen, "TÜM ÜRÜNLER" raised by 10 % and the price increase
// dialog filling its name box and opening, each next to the raw SQLite statements for the
// same work in the same run. Also prints the query plan of the barcode lookup, which must
// search the barcode index. Exits with 1 when a ratio is above its goal or a count differs.
//
//   bench_products [database file]   (default: products-bench.db in the current folder)
#include "benchdata.h"

#include "data/turkish.h"
#include "platform/memory.h"
#include "products/frmstoklistesi.h"
#include "products/frmurunekle.h"
#include "products/frmurunzamuygulama.h"
#include "products/productrecords.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int productCount = 100000;
constexpr int runs = 7;

const char* const barcodeSearchSql = "SELECT * FROM tblstok WHERE turkish_fold(Barkodu) LIKE ?1 "
                                     "ESCAPE '\\' ORDER BY Kimlik";
const char* const nameSearchSql = "SELECT * FROM tblstok WHERE turkish_fold(Adi) LIKE ?1 "
                                  "ESCAPE '\\' ORDER BY Kimlik";
const char* const barcodeLookupSql =
    "SELECT * FROM tblstok WHERE Barkodu=?1 ORDER BY Kimlik LIMIT 1";
const char* const namesSql = "SELECT Adi FROM tblstok ORDER BY Adi COLLATE turkish";

using benchdata::check;

// The name of product number `n` (0 based): a brand, a kind of goods, a variety and a size,
// each combination used once over the 100,000 products, spread over the keys.
QByteArray productName(int n) {
    static const char* const brands[] = {"ÜLKER",   "ETİ",    "PINAR", "SÜTAŞ",     "TORKU",
                                         "DOĞANAY", "İÇİM",   "ŞÖLEN", "ÇAYKUR",    "KOSKA",
                                         "TAT",     "TARİŞ",  "YUDUM", "ALİ USTA",  "ÖZGÜR",
                                         "BALKAN",  "SEVİNÇ", "GÜLLÜ", "KIRLANGIÇ", "ŞAHİN"};
    static const char* const kinds[] = {"ÇİKOLATA", "GOFRET", "SÜT",      "AYRAN",   "ŞALGAM",
                                        "ÇAY",      "PEYNİR", "ZEYTİN",   "SABUN",   "ŞAMPUAN",
                                        "DETERJAN", "PİRİNÇ", "MERCİMEK", "NOHUT",   "BULGUR",
                                        "UN",       "ŞEKER",  "TUZ",      "MAKARNA", "SALÇA",
                                        "LOKUM",    "HELVA",  "BİSKÜVİ",  "KRAKER",  "IRMIK"};
    static const char* const varieties[] = {
        "SADE",        "ÇİLEKLİ",    "KAKAOLU",  "FINDIKLI",  "LİMONLU",   "ACILI", "TAM YAĞLI",
        "YAĞSIZ",      "EKONOMİK",   "AİLE BOY", "KLASİK",    "ÖZEL SERİ", "BÜYÜK", "MİNİ",
        "İKİLİ PAKET", "ÜÇLÜ PAKET", "ŞEKERSİZ", "GLUTENSİZ", "KÖY USULÜ", "TAZE"};
    static const char* const sizes[] = {"100 GR", "250 GR", "500 GR", "1 KG",   "2 KG",
                                        "200 ML", "500 ML", "1 LT",   "2,5 LT", "5 LT"};
    // 7919 is prime to 100,000: every combination once, neighbours far apart.
    int code = static_cast<int>((static_cast<qint64>(n) * 7919 + 12345) % productCount);
    const char* size = sizes[code % 10];
    code /= 10;
    const char* variety = varieties[code % 20];
    code /= 20;
    const char* kind = kinds[code % 25];
    code /= 25;
    return QByteArray(brands[code % 20]) + ' ' + kind + ' ' + variety + ' ' + size;
}

// EAN check digit of the digits before it.
char checkDigit(const QByteArray& digits) {
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const int weight = (digits.size() - i) % 2 == 1 ? 3 : 1;
        sum += (digits[i] - '0') * weight;
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// Mostly Turkish EAN-13 codes (869...), with Turkish EAN-8 codes, UPC-A codes and the shop's
// own codes of 9 to 11 digits among them; unique, since each kind numbers its own products.
QByteArray barcode(int n) {
    QByteArray digits;
    switch (n % 10) {
    case 0:
        digits = "869" + QByteArray::number(n / 10).rightJustified(4, '0');
        break;
    case 1:
        // 104729 is prime to 10^9: a different code for each product.
        digits = "0" + QByteArray::number(n * 104729LL % 1000000000).rightJustified(10, '0');
        break;
    case 2:
        return "2" + QByteArray::number(n).rightJustified(8 + n / 10 % 3, '0');
    default:
        digits = "869" + QByteArray::number(n * 104729LL % 1000000000).rightJustified(9, '0');
    }
    return digits + checkDigit(digits);
}

void fillProducts(sqlite3* db) {
    sqlite3_stmt* row = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO tblstok (Kimlik, Barkodu, Adi, Birim, Adet, Sinirsiz, "
                             "AlisFiyati, SatisFiyati, AlisTarihi, SonKullanmaTarihi, AlinanYer, "
                             "Aciklama) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             -1, &row, nullptr),
          db);
    const char* units[] = {"ADET", "ADET", "ADET", "ADET", "KİLO", "LİTRE", "PAKET", "KOLİ"};
    const char* suppliers[] = {"ÖZKAN GIDA",
                               "ÇELİK TOPTAN",
                               "İSTANBUL DAĞITIM",
                               "ŞEN KARDEŞLER",
                               "GÜNEŞ PAZARLAMA",
                               "AYDIN TİCARET",
                               ""};
    const QDate firstPurchase(2019, 1, 1);
    for (int n = 0; n < productCount; ++n) {
        const QByteArray code = barcode(n);
        // A product is now and then entered a second time under another barcode.
        const QByteArray name = productName(n % 40 == 39 ? n - 17 : n);
        const bool unlimited = n % 20 == 7;
        const double quantity = unlimited ? 1 : (n % 9 == 0 ? 0 : (n * 37) % 150);
        const qint64 purchase = 10000 + (static_cast<qint64>(n) * 7001 % 5000) * 1000;
        const qint64 sale = purchase * (120 + n % 31) / 100 / 100 * 100;
        const QDate bought = firstPurchase.addDays(n % 2000);
        const QByteArray boughtText = bought.toString(Qt::ISODate).toUtf8();
        const QByteArray expiryText = bought.addYears(2).toString(Qt::ISODate).toUtf8();
        sqlite3_bind_int(row, 1, n + 1);
        sqlite3_bind_text(row, 2, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(row, 3, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(row, 4, units[n % 8], -1, SQLITE_STATIC);
        sqlite3_bind_double(row, 5, quantity);
        sqlite3_bind_int(row, 6, unlimited ? 1 : 0);
        sqlite3_bind_int64(row, 7, purchase);
        sqlite3_bind_int64(row, 8, sale);
        sqlite3_bind_text(row, 9, boughtText.constData(), -1, SQLITE_TRANSIENT);
        if (n % 6 == 0)
            sqlite3_bind_null(row, 10);
        else
            sqlite3_bind_text(row, 10, expiryText.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(row, 11, suppliers[n % 7], -1, SQLITE_STATIC);
        sqlite3_bind_text(row, 12, n % 5 == 0 ? "RAF 3" : "", -1, SQLITE_STATIC);
        check(sqlite3_step(row), db);
        sqlite3_reset(row);
    }
    sqlite3_finalize(row);
}

sqlite3* handle() {
    return db().handle();
}

sqlite3_stmt* prepared(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare_v2(handle(), sql, -1, &stmt, nullptr), handle());
    return stmt;
}

void bindText(sqlite3_stmt* stmt, int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()),
                      SQLITE_TRANSIENT);
}

void execRaw(const char* sql) {
    check(sqlite3_exec(handle(), sql, nullptr, nullptr, nullptr), handle());
}

double seconds(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e9;
}

template <typename F> double timed(F&& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return seconds(timer);
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The raw work and ours take turns, so that both meet the same load of the shared machine;
// each answers the seconds of its measured part. Answers the median of each.
template <typename Raw, typename Ours>
std::pair<double, double> takingTurns(Raw&& raw, Ours&& ours) {
    std::vector<double> rawTimes, ourTimes;
    for (int run = 0; run < runs; ++run) {
        rawTimes.push_back(raw());
        ourTimes.push_back(ours());
    }
    return {median(std::move(rawTimes)), median(std::move(ourTimes))};
}

// Prints one figure next to its raw figure; answers whether the ratio keeps to its goal.
bool report(const QString& what, std::pair<double, double> rawAndOurs, double goal) {
    const auto [raw, ours] = rawAndOurs;
    std::printf("  %s\n    raw SQLite          : %.6f s\n    Tellavo             : %.6f s\n"
                "    ratio               : %.2f (goal: at most %.2f)\n",
                qPrintable(what), raw, ours, ours / raw, goal);
    return benchdata::checked(ours / raw, goal) <= goal;
}

// The picker's search, by barcode or by name, at each keystroke.
class PickerTyping {
public:
    PickerTyping() {
        screen_.show();
        grid_ = screen_.findChild<QTableView*>(QStringLiteral("DBAdvGrid1"));
    }

    size_t raw(bool byBarcode, const QString& typed) const {
        sqlite3_stmt* stmt = prepared(byBarcode ? barcodeSearchSql : nameSearchSql);
        bindText(stmt, 1, turkish::containsPattern(typed));
        const size_t rows = benchdata::copyEveryRow(stmt);
        sqlite3_finalize(stmt);
        return rows;
    }

    // One keystroke: the box held the text without its last letter (already searched, as
    // when typing) and the last letter arrives; timed until the screen has drawn the rows.
    double typeLastLetter(bool byBarcode, const QString& typed) {
        QLineEdit* box = boxFor(byBarcode);
        box->setText(typed.chopped(1));
        QApplication::processEvents();
        return timed([&] {
            box->setText(typed);
            QApplication::processEvents();
        });
    }

    size_t rowsShown() const { return static_cast<size_t>(grid_->model()->rowCount()); }

private:
    QLineEdit* boxFor(bool byBarcode) {
        return screen_.findChild<QLineEdit*>(byBarcode ? QStringLiteral("edt_barkodara")
                                                       : QStringLiteral("edt_adiara"));
    }

    frmstoklistesi screen_;
    QTableView* grid_ = nullptr;
};

bool benchPicker() {
    PickerTyping picker;
    picker.raw(true, QString()); // warm the page cache for both
    std::printf("picker search per keystroke among %d products (median of %d)\n", productCount,
                runs);
    bool ok = true;
    const std::pair<bool, QString> searches[] = {
        {true, QStringLiteral("8")},   {true, QStringLiteral("86")},
        {true, QStringLiteral("869")}, {false, QStringLiteral("A")},
        {false, QStringLiteral("AL")}, {false, QStringLiteral("ALİ")}};
    for (const auto& [byBarcode, typed] : searches) {
        size_t rawRows = 0;
        const auto figures =
            takingTurns([&] { return timed([&] { rawRows = picker.raw(byBarcode, typed); }); },
                        [&] { return picker.typeLastLetter(byBarcode, typed); });
        const size_t shownRows = picker.rowsShown();
        ok = report(QStringLiteral("%1 \"%2\" (%3 rows shown, raw %4 rows)")
                        .arg(byBarcode ? QStringLiteral("barcode") : QStringLiteral("name"), typed)
                        .arg(shownRows)
                        .arg(rawRows),
                    figures, 1.5) &&
             shownRows == rawRows && ok;
    }
    return ok;
}

// The barcodes typed into the add screen: every prefix of the barcode of every 997th product,
// as the box changes at each keystroke; most find nothing, the whole code finds its product.
QStringList typedBarcodes() {
    sqlite3_stmt* stmt = prepared("SELECT Barkodu FROM tblstok WHERE Kimlik % 997 = 1");
    QStringList typed;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString code =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        for (qsizetype length = 1; length <= code.size(); ++length)
            typed << code.left(length);
    }
    sqlite3_finalize(stmt);
    return typed;
}

bool planUsesBarcodeIndex() {
    std::printf("  query plan of the barcode lookup:\n");
    const QByteArray explain = QByteArray("EXPLAIN QUERY PLAN ") + barcodeLookupSql;
    sqlite3_stmt* stmt = prepared(explain.constData());
    sqlite3_bind_text(stmt, 1, "8690000000000", -1, SQLITE_STATIC);
    bool usesIndex = false;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QByteArray step(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
        std::printf("    %s\n", step.constData());
        usesIndex = usesIndex || step.contains("USING INDEX idx_tblstok_barkodu");
    }
    sqlite3_finalize(stmt);
    return usesIndex;
}

bool benchBarcodeLookup() {
    const QStringList typed = typedBarcodes();
    std::printf("exact barcode lookup at each keystroke, %lld keystrokes typing 101 barcodes "
                "(median of %d)\n",
                static_cast<long long>(typed.size()), runs);
    std::vector<QByteArray> typedUtf8;
    for (const QString& code : typed)
        typedUtf8.push_back(code.toUtf8());
    sqlite3_stmt* stmt = prepared(barcodeLookupSql);
    size_t rawFound = 0, found = 0;
    const auto figures = takingTurns(
        [&] {
            return timed([&] {
                rawFound = 0;
                for (const QByteArray& code : typedUtf8) {
                    sqlite3_reset(stmt);
                    sqlite3_bind_text(stmt, 1, code.constData(), static_cast<int>(code.size()),
                                      SQLITE_TRANSIENT);
                    rawFound += benchdata::copyEveryRow(stmt);
                }
            });
        },
        [&] {
            return timed([&] {
                found = 0;
                for (const QString& code : typed)
                    found += products::findByBarcode(db(), code).has_value() ? 1 : 0;
            });
        });
    sqlite3_finalize(stmt);
    bool ok = report(
        QStringLiteral("products::findByBarcode (%1 found, raw %2 found)").arg(found).arg(rawFound),
        figures, 2.0);

    // The same keystrokes into the add screen's barcode box, which also fills or clears the
    // form: no goal, shown for the time a keystroke takes there.
    frmurunekle screen;
    auto* box = screen.findChild<QLineEdit*>(QStringLiteral("edt_barkodu"));
    std::vector<double> typing;
    for (int run = 0; run < runs; ++run) {
        typing.push_back(timed([&] {
            for (const QString& code : typed)
                box->setText(code);
        }));
    }
    const double screenTime = median(std::move(typing));
    std::printf("  add screen, the same keystrokes into edt_barkodu (lookup and form): %.6f s "
                "(%.1f µs a keystroke)\n",
                screenTime, screenTime / static_cast<double>(typed.size()) * 1e6);
    ok = planUsesBarcodeIndex() && ok;
    return ok && found == rawFound && found > 0;
}

qint64 countOf(const char* sql) {
    sqlite3_stmt* stmt = prepared(sql);
    const qint64 count = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return count;
}

// The products whose price differs from the price they were built with; the command also writes
// its change trail, so the engine's count of changed rows is not the products'.
qint64 pricesRaised() {
    return countOf("SELECT COUNT(*) FROM tblstok t JOIN built_prices b ON b.Kimlik = t.Kimlik "
                   "WHERE t.SatisFiyati <> b.SatisFiyati");
}

qint64 pricedProducts() {
    return countOf("SELECT COUNT(*) FROM built_prices WHERE SatisFiyati <> 0");
}

bool benchPriceIncrease() {
    std::printf("\"TÜM ÜRÜNLER\" +10 %% on %d products, prices restored before each run "
                "(median of %d)\n",
                productCount, runs);
    // Every run starts from the prices as built.
    execRaw("CREATE TEMP TABLE built_prices AS SELECT Kimlik, SatisFiyati FROM tblstok");
    const auto restore = [] {
        execRaw("BEGIN IMMEDIATE; UPDATE tblstok SET SatisFiyati=b.SatisFiyati FROM built_prices b "
                "WHERE b.Kimlik=tblstok.Kimlik; COMMIT");
    };
    bool everyRow = true;
    const auto figures = takingTurns(
        [&] {
            restore();
            return timed([] {
                execRaw("BEGIN IMMEDIATE; UPDATE tblstok SET SatisFiyati = SatisFiyati * 11 / 10; "
                        "COMMIT");
            });
        },
        [&] {
            restore();
            const double time = timed([] {
                products::raiseSalePrices(db(), products::allProducts, Money::fromWhole(10));
            });
            everyRow = everyRow && pricesRaised() == pricedProducts();
            return time;
        });
    restore();
    execRaw("DROP TABLE built_prices");
    if (!everyRow)
        std::printf("  MISMATCH: not every priced product got its new price\n");
    return report(QStringLiteral("products::raiseSalePrices (raw: one UPDATE in one transaction)"),
                  figures, 1.5) &&
           everyRow;
}

size_t rawNames() {
    sqlite3_stmt* stmt = prepared(namesSql);
    const size_t rows = benchdata::copyEveryRow(stmt);
    sqlite3_finalize(stmt);
    return rows;
}

bool benchPriceDialog() {
    std::printf("price increase dialog with %d product names (median of %d)\n", productCount, runs);
    size_t rawRows = 0;
    int items = 0;
    const auto rawSide = [&] { return timed([&] { rawRows = rawNames(); }); };

    // What each opening does before the dialog shows: the names read and put in the box, which
    // is emptied again on closing.
    frmurunzamuygulama dialog;
    auto* names = dialog.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    const auto filled = takingTurns(rawSide, [&] {
        const double time = timed([&] { dialog.loadNames(); });
        items = names->count();
        names->clear();
        return time;
    });
    bool ok = report(QStringLiteral("names put in the name box, frmurunzamuygulama::loadNames "
                                    "(%1 items, raw %2 names)")
                         .arg(items)
                         .arg(rawRows),
                     filled, 1.5) &&
              static_cast<size_t>(items) == rawRows + 1;

    // The first opening also lays the dialog out around the filled box.
    const auto firstOpening = takingTurns(rawSide, [] {
        frmurunzamuygulama fresh;
        return timed([&] {
            fresh.loadNames();
            fresh.show();
            QApplication::processEvents();
        });
    });
    ok = report(QStringLiteral("first opening: names put in the box and the dialog shown"),
                firstOpening, 1.5) &&
         ok;
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    keepLargeBlocksForReuse();
    const QString path =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("products-bench.db");
    benchdata::buildOnce(path, fillProducts);
    // The price increase changes the products: every run works on a fresh copy.
    const QString runPath = benchdata::freshCopy(path, QStringLiteral(".run"));
    if (runPath.isEmpty())
        return 2;
    setSharedConnection(Database::open(runPath));

    bool ok = benchPicker();
    ok = benchBarcodeLookup() && ok;
    ok = benchPriceIncrease() && ok;
    ok = benchPriceDialog() && ok;

    setSharedConnection(nullptr);
    QFile::remove(runPath);
    return benchdata::exitStatus(ok);
}
