// Taking over a paper book: 10,000 customers, each with an opening balance, read from the rows
// of a file and imported in one transaction (their opening-balance lines and running balances
// included), timed next to a raw prepared insert loop writing the same rows with their
// balances, in the same run, the two sides taking turns on fresh copies of an empty database.
// Prints the peak memory. Exits non-zero when the figure is over its goal or the stored
// balances are wrong.
//
//   bench_import [folder]   (default: the current folder)
#include "benchdata.h"

#include "data/database.h"
#include "data/runningbalance.h"
#include "service/dataimport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

using benchdata::check;

constexpr int importedCustomers = 10000;
constexpr int runs = 5;
constexpr double goal = 2.0;

const char* const firstNames[] = {"ALİ",   "AYŞE",   "MEHMET", "FATMA",
                                  "HALİL", "ZEYNEP", "ÖMER",   "ŞULE"};
const char* const surnames[] = {"YILMAZ", "KAYA", "DEMİR", "ÇELİK", "ŞAHİN", "ÖZTÜRK", "AYDIN"};

struct Source {
    QString adi, soyadi, cep, adres;
    qint64 amount;
    QDate date;
};

std::vector<Source> sources() {
    std::vector<Source> out;
    for (int i = 0; i < importedCustomers; ++i)
        out.push_back(
            {QString::fromUtf8(firstNames[i % 8]), QString::fromUtf8(surnames[i % 7]),
             QString::number(5320000000LL + i), QStringLiteral("ATATÜRK CAD. NO %1").arg(i),
             static_cast<qint64>((i * 7919) % 5000000 + 10000) * 100, QDate(2026, 1, 1 + i % 28)});
    return out;
}

// The rows as the file gives them: a header, then the amounts in Turkish writing.
FileTable fileRows(const std::vector<Source>& rows) {
    FileTable table;
    const auto cell = [](const QString& text) { return FileCell{FileCell::Kind::Text, text, {}}; };
    table << FileRow{1,
                     {cell(QStringLiteral("Adı")), cell(QStringLiteral("Soyadı")),
                      cell(QStringLiteral("Cep")), cell(QStringLiteral("Adres")),
                      cell(QStringLiteral("Bakiye")), cell(QStringLiteral("Tarih"))}};
    int line = 2;
    for (const Source& s : rows)
        table << FileRow{line++,
                         {cell(s.adi), cell(s.soyadi), cell(s.cep), cell(s.adres),
                          cell(Money::fromTenThousandths(s.amount).toText()),
                          cell(s.date.toString(QStringLiteral("dd.MM.yyyy")))}};
    return table;
}

void bindText(sqlite3_stmt* stmt, int index, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(stmt, index, bytes.constData(), static_cast<int>(bytes.size()),
                      SQLITE_TRANSIENT);
}

// The plain fast way: the same customers and lines, balances and flags written directly.
void rawInserts(Database& database, const std::vector<Source>& rows) {
    sqlite3* db = database.handle();
    check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* customer = nullptr;
    sqlite3_stmt* line = nullptr;
    check(
        sqlite3_prepare_v2(db,
                           "INSERT INTO tblmusteri (Adi, Soyadi, Lakabi, Telefon, Cep, Fax, Email, "
                           "TcNo, OzelAlan, Adres, Aciklama, KayitTarihi, YuruyenBakiyeHesapla) "
                           "VALUES (?, ?, '', '', ?, '', '', '           ', '', ?, '', ?, 1)",
                           -1, &customer, nullptr),
        db);
    check(
        sqlite3_prepare_v2(db,
                           "INSERT INTO tblislem (Islemid, Yapilan, Fiyat, Adet, Borc, Tahsilat, "
                           "Tarih, Saat, OdemeSozuTarihi, YuruyenBakiye) VALUES (?, ?, ?, 1, ?, 0, "
                           "?, ?, NULL, ?)",
                           -1, &line, nullptr),
        db);
    for (const Source& s : rows) {
        // Every column bound as the program binds it, from the same texts.
        const QString date = s.date.toString(Qt::ISODate);
        const QString none;
        const QString values[] = {s.adi, s.soyadi,          none, none,    s.cep, none,
                                  none,  QString(11, u' '), none, s.adres, none,  date};
        int index = 1;
        for (const QString& value : values)
            bindText(customer, index++, value);
        check(sqlite3_step(customer), db);
        sqlite3_reset(customer);
        sqlite3_bind_int64(line, 1, sqlite3_last_insert_rowid(db));
        bindText(line, 2, QStringLiteral("AÇILIŞ BAKİYESİ"));
        sqlite3_bind_int64(line, 3, s.amount);
        sqlite3_bind_int64(line, 4, s.amount);
        bindText(line, 5, date);
        bindText(line, 6, QStringLiteral("12:00:00"));
        sqlite3_bind_int64(line, 7, s.amount);
        check(sqlite3_step(line), db);
        sqlite3_reset(line);
    }
    sqlite3_finalize(customer);
    sqlite3_finalize(line);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
}

// What choosing the file does once it is read: every row read and compared with the book.
dataimport::Plan checkedRows(Database& db, const FileTable& table) {
    dataimport::Options options;
    options.header = true;
    options.mapping = dataimport::guessMapping(table.first(), dataimport::Target::Customers);
    return dataimport::prepare(db, table, options);
}

bool balancesRight(Database& db) {
    const RowSet owners = db.query(QStringLiteral("SELECT Sirano FROM tblmusteri"));
    if (owners.recordCount() != importedCustomers)
        return false;
    const RowSet wrong = db.query(
        QStringLiteral("SELECT 1 FROM tblislem i JOIN tblmusteri m ON m.Sirano = i.Islemid WHERE "
                       "i.YuruyenBakiye IS NOT i.Borc OR m.YuruyenBakiyeHesapla <> 1"));
    return wrong.isEmpty() &&
           db.query(QStringLiteral("SELECT 1 FROM tblislem")).recordCount() == importedCustomers;
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    const QString empty = folder.filePath(QStringLiteral("import-bench-empty.db"));
    const QString runPath = folder.filePath(QStringLiteral("import-bench-run.db"));
    benchdata::buildOnce(empty, [](sqlite3*) {});
    const std::vector<Source> rows = sources();
    const FileTable table = fileRows(rows);

    std::vector<double> rawTimes, importTimes, checkTimes;
    bool right = true;
    for (int run = 0; run < runs; ++run) {
        for (const bool ours : {false, true}) {
            QFile::remove(runPath);
            QFile::copy(empty, runPath);
            auto db = Database::open(runPath);
            QElapsedTimer timer;
            timer.start();
            if (ours) {
                const dataimport::Plan plan = checkedRows(*db, table);
                checkTimes.push_back(timer.nsecsElapsed() / 1e9);
                timer.start();
                right &= dataimport::run(*db, plan) == importedCustomers;
                importTimes.push_back(timer.nsecsElapsed() / 1e9);
            } else {
                rawInserts(*db, rows);
                rawTimes.push_back(timer.nsecsElapsed() / 1e9);
            }
            right &= balancesRight(*db);
        }
    }
    QFile::remove(runPath);
    const double raw = median(rawTimes);
    const double imported = median(importTimes);
    const double checked = median(checkTimes);
    const double ratio = imported / raw;
    std::printf("import of %d customers with opening balances, from the rows of a file "
                "(median of %d, in turns with raw SQLite)\n",
                importedCustomers, runs);
    std::printf("  raw prepared insert loop of the same rows     : %.3f s\n", raw);
    std::printf("  \"Aktar\": customers, lines, one balance walk  : %.3f s\n", imported);
    std::printf("    ratio : %.2f (goal: at most %.2f)%s\n", ratio, goal,
                ratio > goal ? "  OVER THE GOAL" : "");
    std::printf("  reading and checking the rows when the file is chosen: %.3f s "
                "(with the import: %.2f x the raw loop)\n",
                checked, (checked + imported) / raw);
    std::printf("  stored balances and flags right: %s\n", right ? "yes" : "NO");
    std::printf("  peak memory: %.1f MB\n", benchdata::peakMegabytes());
    return ratio <= goal && right ? 0 : 1;
}
