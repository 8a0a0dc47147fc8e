#include "benchdata.h"

#include "data/database.h"
#include "data/schema.h"
#include "data/upgrade.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <random>
#include <sqlite3.h>
#include <variant>
#include <vector>

namespace benchdata {

namespace {

// SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so callers may pass a temporary
// such as QByteArray::number(...) that is gone before the statement is stepped.
void bindText(sqlite3_stmt* stmt, int index, const QByteArray& text) {
    sqlite3_bind_text(stmt, index, text.constData(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

void fillLedger(sqlite3* db) {
    sqlite3_stmt* customer = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO tblmusteri (Sirano, Adi, Soyadi, Cep, KayitTarihi, "
                             "YuruyenBakiyeHesapla, Telefon, Adres, TcNo, Email) "
                             "VALUES (?, ?, ?, ?, '2020-01-01', 1, ?, ?, ?, ?)",
                             -1, &customer, nullptr),
          db);
    const char* firstNames[] = {"ALİ",   "AYŞE",   "MEHMET", "FATMA",
                                "HALİL", "ZEYNEP", "ÖMER",   "ŞULE"};
    const char* surnames[] = {"YILMAZ", "KAYA", "DEMİR", "ÇELİK", "ŞAHİN", "ÖZTÜRK", "AYDIN"};
    for (int i = 1; i <= customers; ++i) {
        sqlite3_bind_int(customer, 1, i);
        sqlite3_bind_text(customer, 2, firstNames[i % 8], -1, SQLITE_STATIC);
        sqlite3_bind_text(customer, 3, surnames[i % 7], -1, SQLITE_STATIC);
        bindText(customer, 4, QByteArray::number(5320000000LL + i));
        const CustomerDetails details = customerDetails(i);
        bindText(customer, 5, details.phone);
        bindText(customer, 6, details.address);
        bindText(customer, 7, details.idNumber);
        bindText(customer, 8, details.email);
        check(sqlite3_step(customer), db);
        sqlite3_reset(customer);
    }
    sqlite3_finalize(customer);

    sqlite3_stmt* line = nullptr;
    check(sqlite3_prepare_v2(
              db,
              "INSERT INTO tblislem (Islemid, Yapilan, Tarih, Tahsilat, Borc, OdemeSozuTarihi, "
              "Fiyat, Adet, Saat, YuruyenBakiye, Aciklama, Birim) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 'ADET')",
              -1, &line, nullptr),
          db);
    std::mt19937 random(42);
    const QDate start(2015, 1, 1);
    for (int i = 0; i < lines; ++i) {
        const qint64 owner =
            i < busyCustomerLines ? busyCustomer : 2 + (i - busyCustomerLines) % (10000);
        const bool collection = random() % 4 == 0;
        const qint64 amount = static_cast<qint64>(random() % 5000000) + 10000;
        const QByteArray date = start.addDays(random() % 4000).toString(Qt::ISODate).toUtf8();
        sqlite3_bind_int64(line, 1, owner);
        sqlite3_bind_text(line, 2, collection ? "TAHSİLAT" : "EKMEK 250 GR", -1, SQLITE_STATIC);
        bindText(line, 3, date);
        sqlite3_bind_int64(line, 4, collection ? amount : 0);
        sqlite3_bind_int64(line, 5, collection ? 0 : amount);
        if (collection)
            sqlite3_bind_null(line, 6);
        else
            bindText(line, 6, date);
        sqlite3_bind_int64(line, 7, collection ? 0 : amount / 2);
        sqlite3_bind_double(line, 8, collection ? 0.0 : 2.0);
        sqlite3_bind_text(line, 9, "14:35:08", -1, SQLITE_STATIC);
        sqlite3_bind_text(line, 10, "", -1, SQLITE_STATIC);
        check(sqlite3_step(line), db);
        sqlite3_reset(line);
    }
    sqlite3_finalize(line);
}

} // namespace

CustomerDetails customerDetails(qint64 number) {
    const char* streets[] = {"ATATÜRK CAD.", "CUMHURİYET MAH. GÜL SK.", "İSTİKLAL CAD.",
                             "ÇARŞI MAH. ŞEHİT ÖMER SK.", "YENİ MAH. 1203. SK."};
    const char* districts[] = {"KADIKÖY / İSTANBUL", "ÇANKAYA / ANKARA", "KARŞIYAKA / İZMİR",
                               "OSMANGAZİ / BURSA", "MERKEZ / ÇORUM"};
    CustomerDetails details;
    details.phone = "0212 " + QByteArray::number(5000000 + number % 4000000);
    details.address =
        QByteArray(streets[number % 5]) + " NO: " + QByteArray::number(1 + number % 180) +
        " D: " + QByteArray::number(1 + number % 12) + " " + districts[(number / 5) % 5];
    details.idNumber = QByteArray::number(10000000000LL + number * 7919 % 89999999999LL);
    details.email = "musteri" + QByteArray::number(number) + "@example.com";
    return details;
}

// Binding, preparing and executing answer SQLITE_OK, while stepping answers SQLITE_ROW or
// SQLITE_DONE, so all three pass. The message belongs to the connection's latest call, so check
// must come before any other call on db.
void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
}

void buildOnce(const QString& path, const std::function<void(sqlite3*)>& fill) {
    if (QFileInfo::exists(path)) {
        // A file made by an earlier build gets what a start of this one adds.
        schema::prepareForRun(*Database::open(path));
        return;
    }
    std::fprintf(stderr, "building %s ...\n", qPrintable(path));
    const QString temporary = path + QStringLiteral(".new");
    QFile::remove(temporary);
    schema::createEmptyDatabase(temporary, QStringLiteral("bench"));
    auto database = Database::open(temporary);
    upgrade::run(*database);
    schema::prepareForRun(*database);
    sqlite3* db = database->handle();
    // Generation writes through the engine directly; only reading is measured.
    check(sqlite3_exec(db, "PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr), db);
    fill(db);
    check(sqlite3_exec(db, "COMMIT; ANALYZE", nullptr, nullptr, nullptr), db);
    database.reset();
    QFile::rename(temporary, path);
}

void ensureLedgerDatabase(const QString& path) {
    buildOnce(path, fillLedger);
}

QString ledgerDatabase(int argc, char** argv) {
    const QString path =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("ledger-bench-2.db");
    ensureLedgerDatabase(path);
    return path;
}

QString freshCopy(const QString& path, const QString& suffix) {
    const QString copy = path + suffix;
    QFile::remove(copy);
    return QFile::copy(path, copy) ? copy : QString();
}

size_t copyEveryRow(sqlite3_stmt* stmt) {
    using Value = std::variant<std::monostate, qint64, double, std::string>;
    const int columns = sqlite3_column_count(stmt);
    std::vector<Value> cells;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                cells.emplace_back(static_cast<qint64>(sqlite3_column_int64(stmt, c)));
                break;
            case SQLITE_FLOAT:
                cells.emplace_back(sqlite3_column_double(stmt, c));
                break;
            case SQLITE_NULL:
                cells.emplace_back(std::monostate());
                break;
            default:
                cells.emplace_back(
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                static_cast<size_t>(sqlite3_column_bytes(stmt, c))));
            }
        }
    }
    return columns == 0 ? 0 : cells.size() / static_cast<size_t>(columns);
}

namespace {
bool overGoal = false;
} // namespace

double checked(double ratio, double goal) {
    overGoal = overGoal || !(ratio <= goal);
    return ratio;
}

double peakMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return -1;
}

int exitStatus(bool sound) {
    std::printf("\npeak memory of the run: %.0f MB\n", peakMegabytes());
    if (overGoal)
        std::printf("a figure is over its goal\n");
    return sound && !overGoal ? 0 : 1;
}

class PlainGrid::Model final : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || columns_ == 0 ? 0 : static_cast<int>(cells_.size()) / columns_;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : columns_;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        return QString::fromStdString(
            cells_[static_cast<size_t>(index.row()) * columns_ + index.column()]);
    }
    void take(std::vector<std::string> cells, int columns) {
        beginResetModel();
        cells_ = std::move(cells);
        columns_ = columns;
        endResetModel();
    }

private:
    std::vector<std::string> cells_;
    int columns_ = 0;
};

PlainGrid::PlainGrid(const QSize& size) : model_(std::make_unique<Model>()) {
    view_.setModel(model_.get());
    view_.resize(size);
    view_.show();
    QApplication::processEvents();
}

PlainGrid::~PlainGrid() = default;

void PlainGrid::take(std::vector<std::string> cells, int columns) {
    model_->take(std::move(cells), columns);
    QApplication::processEvents();
}

size_t showEveryRow(sqlite3_stmt* stmt, PlainGrid& grid) {
    const int columns = sqlite3_column_count(stmt);
    std::vector<std::string> cells;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            cells.emplace_back(text ? text : "", text ? sqlite3_column_bytes(stmt, c) : 0);
        }
    }
    const size_t rows = columns == 0 ? 0 : cells.size() / static_cast<size_t>(columns);
    grid.take(std::move(cells), columns);
    return rows;
}

} // namespace benchdata
