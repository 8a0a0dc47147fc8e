// The reminders at start and the report screens on a book of 100,000 customers with 1,000,000
// lines, 1,000 suppliers with 100,000 lines, 100,000 cheques and 100,000 promissory notes,
// each figure next to raw SQLite doing the same work in the same run:
//   - the four reminder counts, against the four counting queries stepped by hand;
//   - a 12-month transaction report and the debtor list over every customer, every page laid
//     out as printing or a PDF needs it, against a raw loop that reads and formats the same
//     cells;
//   - a 100,000-line statement to PDF, against a plain QPdfWriter loop drawing the same texts.
//
//   bench_reports [database file]   (default: reports-bench-2.db in the current folder)
#include "benchdata.h"

#include "app/reminders.h"
#include "common/numberformat.h"
#include "data/clock.h"
#include "data/database.h"
#include "data/dates.h"
#include "platform/memory.h"
#include "platform/report/render.h"
#include "reports/frmmusteri_listesi.h"
#include "slips/frmtumveresiyefisi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace {

// Measures reminder counts, two reports and one PDF statement, each against hand-written SQLite
// code working on the handle of the same shared connection. The fill functions write the book from
// one seeded generator, and main opens it and installs a clock fixed to this day before anything
// is timed. The raw loops use formatRaw or plainStatementPdf, while the report side loads a holder
// and lays out its template, stopped after one page by an exception or carried through to PDF. The
// exit code depends on the reminder counts agreeing, not on the times.
const QDate today(2026, 12, 15);
const QDate firstDay(2016, 1, 1);
// Offsets run from 0 to 3999, which makes 2026-12-13 the last possible date.
constexpr int dayRange = 4000; // the lines' dates run from firstDay to a few days before today
constexpr int suppliers = 1000;
constexpr int supplierLines = 100000;
constexpr int cheques = 100000;
constexpr int notes = 100000;

// One reusable insert statement.
class Insert {
public:
    // The object owns the prepared statement and finalizes it in the destructor, so it must not be
    // copied and must go before the connection is closed. Parameter indexes start at 1, as in
    // SQLite.
    Insert(sqlite3* db, const char* sql) : db_(db) {
        benchdata::check(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr), db);
    }
    ~Insert() { sqlite3_finalize(stmt_); }
    Insert& integer(int index, qint64 value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    Insert& real(int index, double value) {
        sqlite3_bind_double(stmt_, index, value);
        return *this;
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once. That is needed because callers pass
    // temporaries, such as the result of stored(), which are gone before run() steps the
    // statement.
    Insert& text(int index, const QByteArray& value) {
        sqlite3_bind_text(stmt_, index, value.constData(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Insert& null(int index) {
        sqlite3_bind_null(stmt_, index);
        return *this;
    }
    // A reset makes the statement ready for the next row but keeps its bound values. A parameter
    // that is not bound again therefore repeats the previous row's value.
    void run() {
        benchdata::check(sqlite3_step(stmt_), db_);
        sqlite3_reset(stmt_);
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// ISO text (yyyy-MM-dd) sorts in date order, which is what lets the queries use BETWEEN and <= on
// text columns.
QByteArray stored(QDate date) {
    return date.toString(Qt::ISODate).toUtf8();
}

// Customer 1 holds 100,000 lines (the long statement); the other 900,000 are spread over every
// other customer. Debts are promised for 30 days after their date; a quarter are collections.
void fillCustomers(sqlite3* db, std::mt19937& random) {
    const char* firstNames[] = {"ALİ",   "AYŞE",   "MEHMET", "FATMA",
                                "HALİL", "ZEYNEP", "ÖMER",   "ŞULE"};
    const char* surnames[] = {"YILMAZ", "KAYA", "DEMİR", "ÇELİK", "ŞAHİN", "ÖZTÜRK", "AYDIN"};
    Insert customer(db, "INSERT INTO tblmusteri (Sirano, Adi, Soyadi, Cep, KayitTarihi, "
                        "YuruyenBakiyeHesapla, Telefon, Adres, TcNo, Email) "
                        "VALUES (?, ?, ?, ?, '2016-01-01', 1, ?, ?, ?, ?)");
    for (int i = 1; i <= benchdata::customers; ++i) {
        const benchdata::CustomerDetails details = benchdata::customerDetails(i);
        customer.integer(1, i)
            .text(2, firstNames[i % 8])
            .text(3, surnames[i % 7])
            .text(4, QByteArray::number(5320000000LL + i))
            .text(5, details.phone)
            .text(6, details.address)
            .text(7, details.idNumber)
            .text(8, details.email)
            .run();
    }
    Insert line(db, "INSERT INTO tblislem (Islemid, Yapilan, Tarih, Tahsilat, Borc, "
                    "OdemeSozuTarihi, Fiyat, Adet, Saat, YuruyenBakiye, Aciklama, Birim) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '14:35:08', 0, ?, 'ADET')");
    for (int i = 0; i < benchdata::lines; ++i) {
        const qint64 owner =
            i < benchdata::busyCustomerLines
                ? benchdata::busyCustomer
                : 2 + (i - benchdata::busyCustomerLines) % (benchdata::customers - 1);
        const bool collection = random() % 4 == 0;
        const qint64 amount = static_cast<qint64>(random() % 5000000) + 10000;
        const QDate date = firstDay.addDays(random() % dayRange);
        line.integer(1, owner)
            .text(2, collection ? "TAHSİLAT" : "EKMEK 250 GR")
            .text(3, stored(date))
            .integer(4, collection ? amount : 0)
            .integer(5, collection ? 0 : amount)
            .integer(7, collection ? 0 : amount / 2)
            .real(8, collection ? 0.0 : 2.0)
            .text(9, i % 10 == 0 ? "KAPIDA TESLİM" : "");
        if (collection)
            line.null(6);
        else
            line.text(6, stored(date.addDays(30)));
        line.run();
    }
}

void fillSuppliers(sqlite3* db, std::mt19937& random) {
    Insert supplier(db, "INSERT INTO tbltedarikci (Kimlik, Adi, Sektoru, Telefon) "
                        "VALUES (?, ?, 'GIDA', '2120000000')");
    // The names repeat after 300 suppliers, so several suppliers share one name and differ in
    // their key.
    for (int i = 1; i <= suppliers; ++i)
        supplier.integer(1, i).text(2, "TOPTANCI " + QByteArray::number(i % 300)).run();
    Insert line(db, "INSERT INTO tbltedarikciislem (TedarikciKimlik, Aciklama, Tarih, Saat, "
                    "Borc, Odeme, YuruyenBakiye, OdemeSozuTarihi) "
                    "VALUES (?, 'FATURA', ?, '10:00:00', ?, ?, 0, ?)");
    for (int i = 0; i < supplierLines; ++i) {
        // About a third of the lines are payments. The others are debts promised for 60 days
        // later, and their parameter 5 must be set in both branches for the same reason as in
        // fillCustomers.
        const bool payment = random() % 3 == 0;
        const qint64 amount = static_cast<qint64>(random() % 50000000) + 10000;
        const QDate date = firstDay.addDays(random() % dayRange);
        line.integer(1, 1 + i % suppliers)
            .text(2, stored(date))
            .integer(3, payment ? 0 : amount)
            .integer(4, payment ? amount : 0);
        if (payment)
            line.null(5);
        else
            line.text(5, stored(date.addDays(60)));
        line.run();
    }
}

// Cheques and notes fall due from five years back to a year ahead, in every state.
void fillChequesAndNotes(sqlite3* db, std::mt19937& random) {
    // The order matters: the first two states go with "Alınan" cheques and the last three with
    // "Verilen" ones, split by the state >= 2 test below.
    const char* chequeStates[] = {"Tahsil Edilmedi", "Tahsil Edildi", "Ödenmedi", "Ödendi",
                                  "Ciro Edildi"};
    // From 2021-12-15, offsets of 0 to 2189 days reach 2027-12-13.
    const QDate first = today.addYears(-5);
    Insert cheque(db, "INSERT INTO tblcek (CekTuru, KesideTarihi, Tutar, CekNo, Alacakli, "
                      "HesapSahibi, BankaAdi, Durumu) VALUES (?, ?, ?, ?, 'DÜKKAN', ?, "
                      "'ZİRAAT BANKASI', ?)");
    for (int i = 0; i < cheques; ++i) {
        const int state = static_cast<int>(random() % 5);
        cheque.text(1, state >= 2 ? "Verilen" : "Alınan")
            .text(2, stored(first.addDays(random() % (6 * 365))))
            .integer(3, static_cast<qint64>(random() % 100000000) + 10000)
            .text(4, QByteArray::number(100000 + i))
            .text(5, "HESAP SAHİBİ " + QByteArray::number(i % 5000))
            .text(6, chequeStates[state])
            .run();
    }
    Insert note(db, "INSERT INTO tblsenet (SenetTuru, DuzenlemeTarihi, OdemeTarihi, Tutar, "
                    "SenetNo, Alacakli, BorcluAdi, Durumu, Cep) "
                    "VALUES (?, ?, ?, ?, ?, 'DÜKKAN', ?, ?, '5320000000')");
    // The notes alternate between the two types, were drawn up 90 days before they fall due, and
    // are left unpaid about one time in three.
    for (int i = 0; i < notes; ++i) {
        const QDate due = first.addDays(random() % (6 * 365));
        note.text(1, i % 2 ? "Verilen" : "Alınan")
            .text(2, stored(due.addDays(-90)))
            .text(3, stored(due))
            .integer(4, static_cast<qint64>(random() % 100000000) + 10000)
            .text(5, QByteArray::number(i))
            .text(6, "BORÇLU " + QByteArray::number(i % 5000))
            .text(7, random() % 3 ? "Ödendi" : "Ödenmedi")
            .run();
    }
}

void fill(sqlite3* db) {
    // A fixed seed gives the same rows on each build. The generator is passed on by reference, so
    // adding a draw or swapping these calls changes all the data that follows.
    std::mt19937 random(42);
    fillCustomers(db, random);
    fillSuppliers(db, random);
    fillChequesAndNotes(db, random);
}

// The middle of the sorted times, times[1] for three runs and times[2] for five. It needs at least
// one run.
template <typename F> double medianSeconds(F&& work, int runs = 5) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void compare(const char* title, const char* rawName, double raw, const char* oursName, double ours,
             double goal) {
    std::printf("%s\n", title);
    std::printf("  %-40s: %.3f s\n", rawName, raw);
    std::printf("  %-40s: %.3f s\n", oursName, ours);
    std::printf("  ratio : %.2f (goal: at most %.2f)\n", benchdata::checked(ours / raw, goal),
                goal);
}

// --- The reminder counts -----------------------------------------------------------------

qint64 rawCount(sqlite3* db, const char* sql, const std::vector<QByteArray>& texts) {
    sqlite3_stmt* stmt = nullptr;
    benchdata::check(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), db);
    for (size_t i = 0; i < texts.size(); ++i)
        sqlite3_bind_text(stmt, static_cast<int>(i + 1), texts[i].constData(),
                          static_cast<int>(texts[i].size()), SQLITE_TRANSIENT);
    benchdata::check(sqlite3_step(stmt), db);
    const qint64 n = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return n;
}

// The four counts as a developer would write them by hand, the due rule given as the
// comparison ("=" for today only, "<=" for today or earlier).
reminders::Counts rawCounts(sqlite3* db, const char* comparison) {
    const QByteArray day = stored(today);
    // Puts the comparison in place of %1, while the values stay bound parameters. The returned
    // bytes are a temporary that lives until the end of the whole rawCount call, so taking
    // constData() in the argument is valid.
    const auto sql = [comparison](const char* pattern) {
        return QString::fromUtf8(pattern).arg(QString::fromLatin1(comparison)).toUtf8();
    };
    reminders::Counts c;
    // Counts distinct customer, line date and promise date, so two debts of 2026-11-15 both
    // promised for 2026-12-15 count once. The inner query keeps customers whose debts exceed their
    // collections over all their lines. Empty promise dates are ruled out by name because empty
    // text sorts before any date and would pass "<=".
    c.customers = rawCount(
        db,
        sql("SELECT COUNT(*) FROM (SELECT DISTINCT i.Islemid, i.Tarih, i.OdemeSozuTarihi "
            "FROM tblislem i JOIN tblmusteri m ON m.Sirano = i.Islemid "
            "JOIN (SELECT Islemid AS k FROM tblislem GROUP BY Islemid "
            "HAVING COALESCE(Sum(Borc), 0) - COALESCE(Sum(Tahsilat), 0) > 0) b ON b.k = i.Islemid "
            "WHERE i.OdemeSozuTarihi %1 ? AND i.OdemeSozuTarihi <> '' AND i.Borc <> 0)")
            .constData(),
        {day});
    // The same rule for suppliers, with Odeme taking the place of Tahsilat in the balance.
    c.suppliers = rawCount(
        db,
        sql("SELECT COUNT(*) FROM (SELECT DISTINCT i.TedarikciKimlik, i.Tarih, i.OdemeSozuTarihi "
            "FROM tbltedarikciislem i JOIN tbltedarikci t ON t.Kimlik = i.TedarikciKimlik "
            "JOIN (SELECT TedarikciKimlik AS k FROM tbltedarikciislem GROUP BY TedarikciKimlik "
            "HAVING COALESCE(Sum(Borc), 0) - COALESCE(Sum(Odeme), 0) > 0) b "
            "ON b.k = i.TedarikciKimlik "
            "WHERE i.OdemeSozuTarihi %1 ? AND i.OdemeSozuTarihi <> '' AND i.Borc <> 0)")
            .constData(),
        {day});
    c.notes = rawCount(
        db, sql("SELECT COUNT(*) FROM tblsenet WHERE OdemeTarihi %1 ? AND Durumu = ?").constData(),
        {day, "Ödenmedi"});
    // Two states count as open for cheques, one for notes. The due day is KesideTarihi here and
    // OdemeTarihi for the notes.
    c.cheques = rawCount(db,
                         sql("SELECT COUNT(*) FROM tblcek WHERE KesideTarihi %1 ? AND "
                             "Durumu IN (?, ?)")
                             .constData(),
                         {day, "Tahsil Edilmedi", "Ödenmedi"});
    return c;
}

bool same(const reminders::Counts& a, const reminders::Counts& b) {
    return a.customers == b.customers && a.suppliers == b.suppliers && a.notes == b.notes &&
           a.cheques == b.cheques;
}

bool benchReminders(sqlite3* raw, bool todayOnly) {
    // Switched off, the reminders count what falls due today; never set, also what is overdue.
    if (todayOnly)
        db().execute(QStringLiteral("UPDATE tblayar SET Godeme = :v, Tgodeme = :v, Gsenet = :v, "
                                    "Gcek = :v"),
                     {{QStringLiteral("v"), false}});
    else
        db().execute(QStringLiteral("UPDATE tblayar SET Godeme = NULL, Tgodeme = NULL, "
                                    "Gsenet = NULL, Gcek = NULL"));
    const char* comparison = todayOnly ? "=" : "<=";
    reminders::Counts rawFigures, ours;
    const double rawTime = medianSeconds([&] { rawFigures = rawCounts(raw, comparison); });
    const double oursTime = medianSeconds(
        [&] { ours = reminders::count(db(), reminders::rules(db()), currentClock().today()); });
    std::printf("(counts: %lld customer promises, %lld supplier debts, %lld notes, %lld cheques)\n",
                static_cast<long long>(ours.customers), static_cast<long long>(ours.suppliers),
                static_cast<long long>(ours.notes), static_cast<long long>(ours.cheques));
    compare(todayOnly ? "four reminder counts at start, due today only (median of 5)"
                      : "four reminder counts at start, due today or earlier (median of 5)",
            "raw counting queries", rawTime, "reminders::count with the settings", oursTime, 2.0);
    if (!same(rawFigures, ours))
        std::printf("  MISMATCH with the raw counts\n");
    return same(rawFigures, ours);
}

// --- Reports to their first page ---------------------------------------------------------

// Reads every row and formats its cells as the report prints them: amounts with two decimals
// and thousands dots, dates as dd.MM.yyyy, quantities in their shortest form, texts as they
// are. Answers the number of rows.
size_t formatRaw(sqlite3* db, const char* sql, const std::vector<QByteArray>& texts,
                 const std::vector<char>& kinds) {
    sqlite3_stmt* stmt = nullptr;
    benchdata::check(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), db);
    for (size_t i = 0; i < texts.size(); ++i)
        sqlite3_bind_text(stmt, static_cast<int>(i + 1), texts[i].constData(),
                          static_cast<int>(texts[i].size()), SQLITE_TRANSIENT);
    size_t rows = 0;
    // The sum of the text lengths feeds the return value, so the formatting cannot be dropped as
    // unused work. If no cell gave any text, the answer is 0.
    size_t characters = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        // kinds[c] describes column c of the query, so the list must follow the SELECT order and
        // must not be longer than it.
        for (int c = 0; c < static_cast<int>(kinds.size()); ++c) {
            QString text;
            // A null cell stays an empty text and adds nothing to the sum.
            if (sqlite3_column_type(stmt, c) != SQLITE_NULL) {
                switch (kinds[static_cast<size_t>(c)]) {
                // Stored amounts are whole ten-thousandths: 12500000 is 1250, printed with two
                // decimals.
                case 'm':
                    text = Money::fromTenThousandths(sqlite3_column_int64(stmt, c)).toText(2);
                    break;
                case 'd':
                    text = dates::toShortText(dates::fromStored(QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)))));
                    break;
                case 'q':
                    text = quantityText(sqlite3_column_double(stmt, c));
                    break;
                default:
                    text = QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
                }
            }
            characters += static_cast<size_t>(text.size());
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    return characters > 0 ? rows : 0;
}

// Lays every page out, as printing or a PDF needs, keeping none. Answers the pages.
int wholeLayout(ReportHolder& holder, const QString& templateName) {
    return holder.layoutPages(templateName, [](const report::Page&) {});
}

void benchTransactionReport(sqlite3* raw, frmmusteri_listesi& holder) {
    TransactionFilter filter;
    filter.range = {today.addMonths(-12).addDays(1), today};
    const auto rawLoop = [&] {
        return formatRaw(
            raw,
            "SELECT tblmusteri.Adi, tblmusteri.Soyadi, tblislem.Yapilan, tblislem.Fiyat, "
            "tblislem.Adet, tblislem.Birim, tblislem.Tarih, tblislem.Saat, tblislem.Borc, "
            "tblislem.Tahsilat, tblislem.Aciklama FROM tblislem INNER JOIN tblmusteri "
            "ON tblmusteri.Sirano = tblislem.Islemid WHERE tblislem.Tarih BETWEEN ? AND ? "
            "ORDER BY tblislem.Tarih, tblislem.Saat, tblislem.Sirano",
            {stored(filter.range.from), stored(filter.range.to)},
            {'t', 't', 't', 'm', 'q', 't', 'd', 't', 'm', 'm', 't'});
    };
    const size_t rows = rawLoop();
    const double rawTime = medianSeconds(rawLoop);
    int pages = 0;
    const double oursTime = medianSeconds([&] {
        holder.loadTransactions(filter);
        pages = wholeLayout(holder, QStringLiteral("frx_islembazinda"));
    });
    std::printf("(%zu lines in the 12 months, %d pages)\n", rows, pages);
    compare("12-month transaction report, every page laid out (frx_islembazinda, median of 5)",
            "raw loop reading and formatting", rawTime, "loadTransactions + whole layout", oursTime,
            3.0);
}

void benchDebtorList(sqlite3* raw, frmmusteri_listesi& holder) {
    const auto rawLoop = [&] {
        return formatRaw(
            raw,
            "SELECT tblmusteri.Adi, tblmusteri.Soyadi, tblmusteri.Cep, "
            "COALESCE(Sum(tblislem.Borc), 0), COALESCE(Sum(tblislem.Tahsilat), 0), "
            "COALESCE(Sum(tblislem.Borc), 0) - COALESCE(Sum(tblislem.Tahsilat), 0) AS Bakiye "
            "FROM tblmusteri INNER JOIN tblislem ON tblmusteri.Sirano = tblislem.Islemid "
            "GROUP BY tblmusteri.Sirano HAVING Bakiye > 0 "
            "ORDER BY tblmusteri.Adi COLLATE turkish, tblmusteri.Soyadi COLLATE turkish, "
            "tblmusteri.Sirano",
            {}, {'t', 't', 't', 'm', 'm', 'm'});
    };
    const size_t rows = rawLoop();
    const double rawTime = medianSeconds(rawLoop, 3);
    int pages = 0;
    const double oursTime = medianSeconds(
        [&] {
            holder.loadDebtors(DebtorFilter{});
            pages = wholeLayout(holder, QStringLiteral("frx_detay"));
        },
        3);
    std::printf("(%zu customers who owe, %d pages)\n", rows, pages);
    compare("debtor list over every customer, every page laid out (frx_detay, median of 3)",
            "raw loop reading and formatting", rawTime, "loadDebtors + whole layout", oursTime,
            3.0);
}

// --- The statement to PDF ----------------------------------------------------------------

struct StatementColumn {
    // x and w are millimetres from the left margin. kind uses the letters of formatRaw, plus 'n'
    // for the running row number, which has no column in the query.
    const char* title;
    double x, w;
    bool right;
    char kind;
};
// The A4 statement's columns, as its template places them.
const StatementColumn statementColumns[] = {
    {"Sıra", 0, 9, false, 'n'},    {"İşlem Açıklaması", 10, 46, false, 't'},
    {"Fiyat", 57, 19, true, 'm'},  {"Miktar", 77, 13, true, 'q'},
    {"Birim", 92, 13, false, 't'}, {"Tarih", 106, 19, false, 'd'},
    {"Borç", 126, 20, true, 'm'},  {"Tahsilat", 148, 20, true, 'm'},
    {"Bakiye", 170, 20, true, 'm'}};

// The first eight columns must stay in the order of statementColumns after the row number.
// Aciklama comes last and is not drawn by the plain loop. The customer key is written out as 1 and
// has to equal benchdata::busyCustomer. Both halves run this same text.
const char* const statementSql =
    "SELECT Yapilan, Fiyat, Adet, Birim, Tarih, Borc, Tahsilat, YuruyenBakiye, Aciklama "
    "FROM tblislem WHERE Islemid = 1 ORDER BY Tarih, Sirano";

// The statement drawn with nothing but QPdfWriter and QPainter: the heading block on the first
// page, the column titles on every page, one 6.5 mm row per line with its rule, the page
// number in the footer.
int plainStatementPdf(sqlite3* db, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QSizeF(210, 297), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    const double dotsPerMm = 1200 / 25.4;
    const QFont normal = report::reportFont(false, 9);
    const QFont bold = report::reportFont(true, 9);
    // Adds the 10 mm margin on both axes, so callers count from the corner of the printable area.
    const auto draw = [&](double x, double y, double w, const QString& text, bool right) {
        painter.drawText(
            QRectF((10 + x) * dotsPerMm, (10 + y) * dotsPerMm, w * dotsPerMm, 5 * dotsPerMm),
            (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
    };
    const auto rule = [&](double y) {
        painter.drawLine(QPointF(10 * dotsPerMm, (10 + y) * dotsPerMm),
                         QPointF(200 * dotsPerMm, (10 + y) * dotsPerMm));
    };
    sqlite3_stmt* stmt = nullptr;
    benchdata::check(sqlite3_prepare_v2(db, statementSql, -1, &stmt, nullptr), db);
    int page = 0, row = 0;
    // A position far below any page makes the first row open page 1 through the ordinary overflow
    // test.
    double y = 1e9;
    const double bottom = 277 - 8; // above the page footer
    // Finishes the page being left, then starts the next. The footer must be drawn before
    // writer.newPage(), since later drawing lands on the new sheet. Page 1 carries the heading
    // down to 142 mm, so its rows start at 150 and 18 fit; other pages start rows at 8 and hold
    // 40. For 100,000 lines that makes 2501 pages.
    const auto newPage = [&] {
        if (page > 0) {
            draw(100, bottom + 2, 90, QStringLiteral("Sayfa %1").arg(page), true);
            writer.newPage();
        }
        ++page;
        y = 0;
        painter.setFont(bold);
        if (page == 1) {
            draw(44, 0, 146, QStringLiteral("BENCH DÜKKANI"), false);
            draw(0, 26, 190, QStringLiteral("Hesap Ekstresi"), false);
            const char* labels[] = {"Kodu", "Adı", "Soyadı", "Cep", "Adres"};
            for (int i = 0; i < 5; ++i)
                draw(0, 50 + 5.5 * i, 31, QString::fromUtf8(labels[i]), false);
            y = 142;
        }
        for (const StatementColumn& c : statementColumns)
            draw(c.x, y + 1.5, c.w, QString::fromUtf8(c.title), c.right);
        rule(y + 7.5);
        y += 8;
        painter.setFont(normal);
    };
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        if (y + 6.5 > bottom)
            newPage();
        ++row;
        for (int c = 0; c < 9; ++c) {
            const StatementColumn& column = statementColumns[c];
            // The row number takes column 0, so the query columns lag by one; -1 is never read
            // because c == 0 is handled first.
            const int source = c - 1;
            QString text;
            if (c == 0)
                text = QString::number(row);
            else if (sqlite3_column_type(stmt, source) != SQLITE_NULL) {
                switch (column.kind) {
                case 'm':
                    text = Money::fromTenThousandths(sqlite3_column_int64(stmt, source)).toText(2);
                    break;
                case 'd':
                    text = dates::toShortText(dates::fromStored(QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(stmt, source)))));
                    break;
                case 'q':
                    text = quantityText(sqlite3_column_double(stmt, source));
                    break;
                default:
                    text = QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(stmt, source)));
                }
            }
            draw(column.x, y + 0.5, column.w, text, column.right);
        }
        rule(y + 6);
        y += 6.5;
    }
    sqlite3_finalize(stmt);
    // newPage writes the footer of a page when leaving it, so the last page gets its own here.
    draw(100, bottom + 2, 90, QStringLiteral("Sayfa %1").arg(page), true);
    return page;
}

void benchStatementPdf(sqlite3* raw, frmtumveresiyefisi& slips, const QString& folder) {
    const QString plainPath = folder + QStringLiteral("/duz.pdf");
    const QString oursPath = folder + QStringLiteral("/ekstre.pdf");
    int plainPages = 0, ourPages = 0;
    const double plainTime =
        medianSeconds([&] { plainPages = plainStatementPdf(raw, plainPath); }, 3);
    SlipCustomer customer;
    customer.sirano = benchdata::busyCustomer;
    customer.adi = QStringLiteral("ALİ");
    customer.soyadi = QStringLiteral("YILMAZ");
    std::vector<double> load, layout, pdf;
    const double oursTime = medianSeconds(
        [&] {
            QElapsedTimer step;
            step.start();
            slips.loadStatement(customer, db().query(QString::fromLatin1(statementSql)),
                                StatementTotals{}, VatNote{});
            load.push_back(static_cast<double>(step.nsecsElapsed()) / 1e9);
            step.restart();
            const report::Document document = slips.prepare(QStringLiteral("frx_ekstregenis"));
            ourPages = static_cast<int>(document.pages.size());
            layout.push_back(static_cast<double>(step.nsecsElapsed()) / 1e9);
            step.restart();
            report::writePdf(document, oursPath);
            pdf.push_back(static_cast<double>(step.nsecsElapsed()) / 1e9);
        },
        3);
    for (std::vector<double>* part : {&load, &layout, &pdf})
        std::sort(part->begin(), part->end());
    std::printf("(parts, medians: load %.3f s, layout %.3f s, PDF %.3f s)\n", load[1], layout[1],
                pdf[1]);
    std::printf("(%d pages through the report, %d in the plain loop)\n", ourPages, plainPages);
    compare("100,000-line statement to PDF (frx_ekstregenis, median of 3)", "plain QPdfWriter loop",
            plainTime, "loadStatement + layout + PDF", oursTime, 1.3);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    keepLargeBlocksForReuse();
    const FixedClock clock(QDateTime(today, QTime(9, 0)));
    installClock(&clock);
    const QString path =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("reports-bench-2.db");
    benchdata::buildOnce(path, fill);
    setSharedConnection(Database::open(path));
    sqlite3* raw = db().handle();
    QTemporaryDir folder;

    bool countsAgree = benchReminders(raw, false);
    countsAgree = benchReminders(raw, true) && countsAgree;
    std::printf("\n");
    frmmusteri_listesi holder;
    benchTransactionReport(raw, holder);
    std::printf("\n");
    benchDebtorList(raw, holder);
    std::printf("\n");
    frmtumveresiyefisi slips;
    benchStatementPdf(raw, slips, folder.path());
    installClock(nullptr);
    return benchdata::exitStatus(countsAgree);
}
