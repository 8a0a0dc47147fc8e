// Several tills on one local database server: 1, 4, 16 and 32 tills, each a process of its own
// with its own connection, doing credit sales (with a product line) and collections (posted
// into the cash book) through the program's own commands, first each on customers of its own,
// then all on the same 10 customers. Prints commands per second and the median and 99th
// percentile time of a command, next to a raw libpq loop doing the same statements (a line
// with its running balance, its product record and stock change, or its cash-book posting and
// link) one command after another in the same run. Exits with 1 when a figure misses its goal.
//
//   bench_server   (the server named by TELLAVO_TEST_SERVER, as scripts/bench starts one; a
//                   database of its own is made there and dropped at the end)
#include "benchdata.h"

#include "cash/cashbook.h"
#include "common/errorreport.h"
#include "common/prompts.h"
#include "customers/customerrecords.h"
#include "customers/ledger.h"
#include "data/schema.h"
#include "data/upgrade.h"
#include "products/productrecords.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <libpq-fe.h>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int commandsPerTill = 200;
constexpr int customersPerTill = 4;
constexpr int sharedCustomers = 10;
constexpr int linesPerCustomer = 50;
constexpr int mostTills = 32;
const QDate saleDay(2026, 6, 1);

// The run's server words with another database named in them.
QString withDatabase(const QString& server, const QString& name) {
    QString words = server;
    words.remove(QRegularExpression(QStringLiteral("\\bdbname=\\S+")));
    return words.simplified() + QStringLiteral(" dbname=") + name;
}

// The errors a till's user would see: every message the command runner shows is one.
class CountingPrompts final : public Prompts {
public:
    int shown = 0;
    Button message(const QString& text, const QString&, Icon, Buttons) override {
        if (++shown <= 3)
            std::fprintf(stderr, "shown to the user: %s\n", qPrintable(text));
        return Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    bool choosePrintSettings(QPrinter&, int, int) override { return false; }
    bool choosePageSetup(QPrinter&) override { return false; }
};

ledger::Line saleLine(qint64 product, int n) {
    ledger::Line line;
    line.yapilan = QStringLiteral("ÇAY 1 KG");
    line.fiyat = Money::fromWhole(40);
    line.adet = 1 + n % 3;
    line.birim = QStringLiteral("ADET");
    line.borc = line.fiyat.times(line.adet);
    line.tarih = saleDay;
    line.saat = QTime(10, 0).addSecs(n);
    line.product = product;
    return line;
}

ledger::Line collectionLine(int n) {
    ledger::Line line;
    line.yapilan = QStringLiteral("NAKİT") + ledger::collectionMark;
    line.tahsilat = Money::fromWhole(5 + n % 7);
    line.tarih = saleDay;
    line.saat = QTime(11, 0).addSecs(n);
    return line;
}

cashbook::Entry postingOf(const ledger::Line& line) {
    cashbook::Entry entry;
    entry.date = line.tarih;
    entry.time = line.saat;
    entry.description = line.yapilan;
    entry.amount = line.tahsilat;
    return entry;
}

// One command of a till: even numbers a credit sale, odd ones a collection.
void runTillCommand(Database& db, qint64 customer, qint64 product, int n) {
    if (n % 2 == 0) {
        ledger::addSale(db, customer, saleLine(product, n));
    } else {
        const ledger::Line line = collectionLine(n);
        ledger::addCollection(db, customer, line, postingOf(line));
    }
}

// ---- A till: its own process, its own connection ----

// bench_server --till <server> <product> <customer,customer,...>
int runTill(const QStringList& arguments) {
    CountingPrompts prompts;
    installPrompts(&prompts);
    const std::unique_ptr<Database> db = schema::openServer(arguments.at(0), {});
    const qint64 product = arguments.at(1).toLongLong();
    std::vector<qint64> customers;
    for (const QString& key : arguments.at(2).split(u','))
        customers.push_back(key.toLongLong());
    std::printf("ready\n");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);
    std::vector<qint64> micros;
    micros.reserve(commandsPerTill);
    for (int n = 0; n < commandsPerTill; ++n) {
        QElapsedTimer timer;
        timer.start();
        runCommand([&] { runTillCommand(*db, customers[n % customers.size()], product, n); });
        micros.push_back(timer.nsecsElapsed() / 1000);
    }
    for (qint64 t : micros)
        std::printf("%lld ", static_cast<long long>(t));
    std::printf("\nerrors %d\npeak %.0f\n", prompts.shown, benchdata::peakMegabytes());
    installPrompts(nullptr);
    return 0;
}

// ---- The run ----

struct Figures {
    double perSecond = 0;
    double medianMs = 0;
    double p99Ms = 0;
    int errors = 0;
    double tillPeakMb = 0;
};

double percentile(std::vector<qint64> micros, double fraction) {
    if (micros.empty())
        return 0;
    std::sort(micros.begin(), micros.end());
    const size_t at = std::min(micros.size() - 1, static_cast<size_t>(fraction * micros.size()));
    return micros[at] / 1000.0;
}

Figures summarise(const std::vector<qint64>& micros, qint64 wallNanos, int errors) {
    Figures f;
    f.perSecond = micros.size() / (wallNanos / 1e9);
    f.medianMs = percentile(micros, 0.5);
    f.p99Ms = percentile(micros, 0.99);
    f.errors = errors;
    return f;
}

struct Shop {
    QString server;
    std::vector<std::vector<qint64>> ownCustomers; // per till
    std::vector<qint64> ownProducts;               // per till
    std::vector<qint64> shared;
    qint64 sharedProduct = 0;
};

qint64 addCustomer(Database& db, int n) {
    CustomerFields fields;
    fields.adi = QStringLiteral("MÜŞTERİ %1").arg(n);
    fields.soyadi = QStringLiteral("KASA");
    fields.kayitTarihi = saleDay.addYears(-1);
    const qint64 customer = customers::add(db, fields, Money());
    Transaction transaction(db);
    for (int i = 0; i < linesPerCustomer; ++i) {
        ledger::Line line = saleLine(0, i);
        line.product.reset();
        line.tarih = saleDay.addDays(-linesPerCustomer + i);
        ledger::add(db, customer, line);
    }
    transaction.commit();
    return customer;
}

qint64 addProduct(Database& db, int n) {
    ProductFields fields;
    fields.barcode = QStringLiteral("869%1").arg(n, 10, 10, QLatin1Char('0'));
    fields.name = QStringLiteral("ÇAY 1 KG %1").arg(n);
    fields.quantity = 1e9;
    fields.purchasePrice = Money::fromWhole(20);
    fields.salePrice = Money::fromWhole(40);
    fields.purchaseDate = saleDay.addYears(-1);
    fields.expiryDate = saleDay.addYears(2);
    return products::add(db, fields);
}

Shop makeShop(const QString& server) {
    Shop shop;
    shop.server = server;
    const std::unique_ptr<Database> db = schema::openServer(server, {});
    upgrade::run(*db);
    schema::prepareForRun(*db);
    int n = 0;
    for (int till = 0; till < mostTills; ++till) {
        shop.ownCustomers.emplace_back();
        for (int c = 0; c < customersPerTill; ++c)
            shop.ownCustomers.back().push_back(addCustomer(*db, ++n));
        shop.ownProducts.push_back(addProduct(*db, till));
    }
    for (int c = 0; c < sharedCustomers; ++c)
        shop.shared.push_back(addCustomer(*db, ++n));
    shop.sharedProduct = addProduct(*db, mostTills);
    return shop;
}

QString keysText(const std::vector<qint64>& keys) {
    QStringList texts;
    for (qint64 key : keys)
        texts << QString::number(key);
    return texts.join(u',');
}

Figures runTills(const Shop& shop, int tills, bool sharedCustomersOnly) {
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int till = 0; till < tills; ++till) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const qint64 product = sharedCustomersOnly ? shop.sharedProduct : shop.ownProducts[till];
        const QString customers =
            keysText(sharedCustomersOnly ? shop.shared : shop.ownCustomers[till]);
        process->start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--till"), shop.server, QString::number(product), customers});
        processes.push_back(std::move(process));
    }
    for (auto& process : processes)
        while (!process->canReadLine())
            if (!process->waitForReadyRead(60000))
                throw std::runtime_error("a till did not start");
    for (auto& process : processes)
        process->readLine();
    QElapsedTimer wall;
    wall.start();
    // Written out at once (a process's writes wait for its event processing otherwise), so that
    // every till starts at the same moment.
    for (auto& process : processes) {
        process->write("go\n");
        process->waitForBytesWritten(10000);
    }
    std::vector<qint64> micros;
    int errors = 0;
    double peak = 0;
    for (auto& process : processes) {
        if (!process->waitForFinished(600000) || process->exitCode() != 0)
            throw std::runtime_error("a till failed");
    }
    const qint64 wallNanos = wall.nsecsElapsed();
    for (auto& process : processes) {
        const QList<QByteArray> lines = process->readAllStandardOutput().split('\n');
        for (const QByteArray& t : lines.value(0).simplified().split(' '))
            if (!t.isEmpty())
                micros.push_back(t.toLongLong());
        errors += lines.value(1).mid(7).toInt();
        peak = std::max(peak, lines.value(2).mid(5).toDouble());
    }
    Figures figures = summarise(micros, wallNanos, errors);
    figures.tillPeakMb = peak;
    return figures;
}

// ---- The raw side: the same statements through libpq, one command after another ----

// A bound value as text; none is NULL.
using Value = std::optional<std::string>;

std::string text(const QString& value) {
    return value.toStdString();
}

std::string number(qint64 value) {
    return std::to_string(value);
}

class Raw {
public:
    explicit Raw(const QString& server) {
        conn_ = PQconnectdb(server.toUtf8().constData());
        if (PQstatus(conn_) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(conn_));
    }
    ~Raw() { PQfinish(conn_); }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    // Runs one statement and answers the first value of its first row (empty for none).
    std::string run(const char* sql, const std::vector<Value>& values = {}) {
        std::vector<const char*> pointers;
        for (const Value& v : values)
            pointers.push_back(v ? v->c_str() : nullptr);
        PGresult* result = PQexecParams(conn_, sql, static_cast<int>(pointers.size()), nullptr,
                                        pointers.data(), nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const std::string message = PQerrorMessage(conn_);
            PQclear(result);
            throw std::runtime_error(message);
        }
        std::string first =
            PQntuples(result) > 0 && PQnfields(result) > 0 && !PQgetisnull(result, 0, 0)
                ? std::string(PQgetvalue(result, 0, 0))
                : std::string();
        PQclear(result);
        return first;
    }

    // The statements the program sends for one command, in its order, values computed here.
    void sameStatements(qint64 customer, qint64 product, int n) {
        const bool sale = n % 2 == 0;
        const ledger::Line line = sale ? saleLine(product, n) : collectionLine(n);
        run("BEGIN");
        run("SAVEPOINT command2");
        run("INSERT INTO tblislem (Islemid, Yapilan, Fiyat, Adet, Birim, Tarih, Saat, Borc, "
            "Tahsilat, OdemeSozuTarihi, Aciklama) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, "
            "$10, $11)",
            {number(customer), text(line.yapilan),
             sale ? Value(number(line.fiyat.tenThousandths())) : Value(),
             sale ? Value(std::to_string(line.adet)) : Value(),
             sale ? Value(text(line.birim)) : Value(), date(line), time(line),
             number(line.borc.tenThousandths()), number(line.tahsilat.tenThousandths()), Value(),
             std::string()});
        const std::string key = run("SELECT tellavo_last_insert_id()");
        run("SAVEPOINT command3");
        run("SELECT YuruyenBakiyeHesapla AS f FROM tblmusteri WHERE Sirano=$1", {number(customer)});
        run("SELECT 1 FROM tblislem WHERE Islemid=$1 AND (Tarih > $2 OR (Tarih = $2 AND Sirano > "
            "$3)) LIMIT 1",
            {number(customer), date(line), key});
        run("SELECT Sirano, Borc, Tahsilat FROM tblislem WHERE Sirano=$1", {key});
        const std::string before =
            run("SELECT YuruyenBakiye FROM tblislem WHERE Islemid=$1 AND Tarih <= $2 AND NOT "
                "(Tarih = $2 AND Sirano >= $3) ORDER BY Tarih DESC, Sirano DESC LIMIT 1",
                {number(customer), date(line), key});
        const qint64 balance = (before.empty() ? 0 : std::stoll(before)) +
                               line.borc.tenThousandths() - line.tahsilat.tenThousandths();
        run("UPDATE tblislem SET YuruyenBakiye=$1 WHERE Sirano=$2", {number(balance), key});
        run("RELEASE command3");
        run("RELEASE command2");
        run("SAVEPOINT command2");
        if (sale) {
            run("SELECT Kimlik, Barkodu, Adi, Birim, Adet, SatisFiyati, Sinirsiz FROM tblstok "
                "WHERE Kimlik=$1",
                {number(product)});
            run("SAVEPOINT command3");
            run("UPDATE tblstok SET Adet=COALESCE(Adet, 0)+$1 WHERE Kimlik=$2 AND "
                "COALESCE(Sinirsiz, 0)=0",
                {std::to_string(-line.adet), number(product)});
            run("RELEASE command3");
            run("SAVEPOINT command3");
            run("DELETE FROM line_product WHERE line_kind=$1 AND line_key=$2",
                {std::string("islem"), key});
            run("INSERT INTO line_product (line_kind, line_key, product_key) VALUES ($1, $2, $3)",
                {std::string("islem"), key, number(product)});
            run("RELEASE command3");
        } else {
            run("INSERT INTO tblkasa (Tarih, Saat, Tur, Tip, Aciklama, Giren, Cikan) VALUES ($1, "
                "$2, $3, $4, $5, $6, $7)",
                {date(line), time(line), std::string("Giren"), std::string("Nakit"),
                 text(line.yapilan), number(line.tahsilat.tenThousandths()), std::string("0")});
            const std::string posting = run("SELECT tellavo_last_insert_id()");
            run("INSERT INTO cash_posting_source (posting_key, source_kind, source_key) VALUES "
                "($1, $2, $3)",
                {posting, std::string("tahsilat"), key});
        }
        run("RELEASE command2");
        run("COMMIT");
    }

    // The fewest statements that do the same work, for comparison only (no goal): the line
    // with its balance from the one before, then its product record and stock change, or its
    // posting and link.
    void fewestStatements(qint64 customer, qint64 product, int n) {
        const bool sale = n % 2 == 0;
        const ledger::Line line = sale ? saleLine(product, n) : collectionLine(n);
        run("BEGIN");
        const std::string key = run(
            "INSERT INTO tblislem (Islemid, Yapilan, Fiyat, Adet, Birim, Tarih, Saat, Borc, "
            "Tahsilat, YuruyenBakiye) SELECT $1, $2, $3, $4, $5, $6, $7, $8::bigint, $9::bigint, "
            "coalesce((SELECT YuruyenBakiye FROM tblislem WHERE Islemid=$1 ORDER BY Tarih "
            "DESC, Sirano DESC LIMIT 1), 0) + $8::bigint - $9::bigint RETURNING Sirano",
            {number(customer), text(line.yapilan), number(line.fiyat.tenThousandths()),
             std::to_string(line.adet), text(line.birim), date(line), time(line),
             number(line.borc.tenThousandths()), number(line.tahsilat.tenThousandths())});
        if (sale) {
            run("INSERT INTO line_product (line_kind, line_key, product_key) VALUES ('islem', "
                "$1, $2)",
                {key, number(product)});
            run("UPDATE tblstok SET Adet=COALESCE(Adet, 0)+$1 WHERE Kimlik=$2",
                {std::to_string(-line.adet), number(product)});
        } else {
            run("WITH posted AS (INSERT INTO tblkasa (Tarih, Saat, Tur, Tip, Aciklama, Giren, "
                "Cikan) VALUES ($1, $2, 'Giren', 'Nakit', $3, $4, 0) RETURNING Kimlik) INSERT "
                "INTO cash_posting_source (posting_key, source_kind, source_key) SELECT Kimlik, "
                "'tahsilat', $5 FROM posted",
                {date(line), time(line), text(line.yapilan), number(line.tahsilat.tenThousandths()),
                 key});
        }
        run("COMMIT");
    }

private:
    static std::string date(const ledger::Line& line) {
        return line.tarih.toString(Qt::ISODate).toStdString();
    }
    static std::string time(const ledger::Line& line) {
        return line.saat.toString(QStringLiteral("HH:mm:ss")).toStdString();
    }

    PGconn* conn_ = nullptr;
};

using RawCommand = void (Raw::*)(qint64, qint64, int);

// One connection, one command after another, on the customers of the last till (the tills'
// runs come after and add to the same books).
Figures runRaw(const Shop& shop, RawCommand command) {
    Raw raw(shop.server);
    const std::vector<qint64>& customers = shop.ownCustomers.back();
    std::vector<qint64> micros;
    QElapsedTimer wall;
    wall.start();
    for (int n = 0; n < commandsPerTill; ++n) {
        QElapsedTimer timer;
        timer.start();
        (raw.*command)(customers[n % customers.size()], shop.ownProducts.back(), n);
        micros.push_back(timer.nsecsElapsed() / 1000);
    }
    return summarise(micros, wall.nsecsElapsed(), 0);
}

void print(const char* what, int tills, const Figures& f) {
    std::printf("%-24s %2d tills: %7.0f commands/s, median %6.2f ms, 99th percentile %6.2f ms, "
                "errors shown %d\n",
                what, tills, f.perSecond, f.medianMs, f.p99Ms, f.errors);
}

int runBenchmark(const QString& testServer) {
    const QString name = QStringLiteral("tellavo_bench_%1").arg(QCoreApplication::applicationPid());
    Database::connect(testServer, {})->execute(QStringLiteral("CREATE DATABASE %1").arg(name));
    const auto drop = qScopeGuard([&] {
        Database::connect(testServer, {})
            ->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    });
    const Shop shop = makeShop(withDatabase(testServer, name));
    std::printf("%d commands per till (credit sales and collections by turns); %d customers of "
                "its own per till, or the same %d for all; %d lines on each customer\n\n",
                commandsPerTill, customersPerTill, sharedCustomers, linesPerCustomer);

    const Figures raw = runRaw(shop, &Raw::sameStatements);
    print("raw libpq loop", 1, raw);
    print("raw, fewest statements", 1, runRaw(shop, &Raw::fewestStatements));
    std::vector<std::pair<int, Figures>> own, together;
    double tillPeak = 0;
    for (int tills : {1, 4, 16, 32}) {
        own.emplace_back(tills, runTills(shop, tills, false));
        print("own customers", tills, own.back().second);
        tillPeak = std::max(tillPeak, own.back().second.tillPeakMb);
    }
    for (int tills : {1, 4, 16, 32}) {
        together.emplace_back(tills, runTills(shop, tills, true));
        print("the same 10 customers", tills, together.back().second);
        tillPeak = std::max(tillPeak, together.back().second.tillPeakMb);
    }
    const Figures& one = own[0].second;
    const Figures& sixteen = own[2].second;
    std::printf("\none till against raw ratio : %.2f (goal: at most 1.5)\n",
                benchdata::checked(raw.perSecond / one.perSecond, 1.5));
    // The speed-up is a goal from below: its inverse is checked against the inverse goal.
    const double speedUp = sixteen.perSecond / one.perSecond;
    benchdata::checked(1.0 / speedUp, 1.0 / 8);
    std::printf("16 tills on their own customers against one: %.1f times (goal: at least 8)\n",
                speedUp);
    std::printf("99th percentile at 16 tills ratio : %.1f ms (goal: at most 50), "
                "on the same customers %.1f ms (goal: at most 50)\n",
                benchdata::checked(sixteen.p99Ms, 50),
                benchdata::checked(together[2].second.p99Ms, 50));
    std::printf("errors shown at 32 tills on the same customers: %d (goal: 0)\n",
                static_cast<int>(benchdata::checked(together[3].second.errors, 0)));
    std::printf("peak memory of one till: %.0f MB\n", tillPeak);
    return benchdata::exitStatus();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    try {
        if (arguments.size() == 4 && arguments.first() == QLatin1String("--till"))
            return runTill(arguments.mid(1));
        const QString server = qEnvironmentVariable("TELLAVO_TEST_SERVER");
        if (server.isEmpty()) {
            std::printf("bench_server skipped: no database server named (TELLAVO_TEST_SERVER); "
                        "scripts/bench starts one of its own\n");
            return 0;
        }
        return runBenchmark(server);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_server: %s\n", error.what());
        return 1;
    }
}
