// One till of a shop whose tills share a book on a database server: runs a mix of commands
// through the command runner on a shared set of customers, products and one supplier, and
// tells on its output what each command is about to do ("begin ...") and what it committed
// ("ok ..."), so that a test can add up what every till saved.
#include "cash/cashbook.h"
#include "common/errorreport.h"
#include "common/prompts.h"
#include "customers/ledger.h"
#include "data/clock.h"
#include "data/database.h"
#include "data/schema.h"
#include "products/productrecords.h"
#include "products/stock.h"
#include "sales/cashsale.h"
#include "suppliers/supplierinvoices.h"
#include "suppliers/supplierlines.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <cstdio>

namespace {

// A till without a user: a report of a failure goes to the error output, and a question is
// never expected (the commands below ask none).
class TillPrompts final : public Prompts {
public:
    int reports = 0;
    Button message(const QString& text, const QString&, Icon, Buttons) override {
        ++reports;
        std::fprintf(stderr, "report: %s\n", qPrintable(text));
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

const QDate firstDay(2026, 1, 1);

// What one command does to the book, as the test adds it up: the customer whose balance it
// changes by `balance`, the product whose stock it changes by `stock`.
struct Effect {
    QString kind;
    qint64 customer = 0;
    qint64 product = 0;
    double stock = 0;
    Money balance;
    QString removed; // the mark of the line a deletion removed
};

void tell(const char* what, const QString& mark, const Effect& e) {
    std::printf("%s %s %s %lld %lld %g %lld %s\n", what, qPrintable(mark), qPrintable(e.kind),
                static_cast<long long>(e.customer), static_cast<long long>(e.product), e.stock,
                static_cast<long long>(e.balance.tenThousandths()),
                qPrintable(e.removed.isEmpty() ? QStringLiteral("-") : e.removed));
    std::fflush(stdout);
}

ledger::Line line(const QString& text, const QDate& date, const QString& mark) {
    ledger::Line l;
    l.yapilan = text;
    l.tarih = date;
    l.saat = QTime(10, 0);
    l.aciklama = mark;
    return l;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <server> <till> <commands> <seed>\n", argv[0]);
        return 2;
    }
    const QString server = QString::fromUtf8(argv[1]);
    const int till = QString::fromUtf8(argv[2]).toInt();
    const int commands = QString::fromUtf8(argv[3]).toInt();
    QRandomGenerator random(QString::fromUtf8(argv[4]).toUInt());
    FixedClock clock(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    installClock(&clock);
    TillPrompts prompts;
    installPrompts(&prompts);
    try {
        setSharedConnection(schema::openServer(server, {}));
        schema::prepareForRun(db());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    const RowSet customerRows =
        db().query(QStringLiteral("SELECT Sirano FROM tblmusteri ORDER BY Sirano"));
    const RowSet productRows =
        db().query(QStringLiteral("SELECT Kimlik FROM tblstok ORDER BY Kimlik"));
    const qint64 supplier = db().query(QStringLiteral("SELECT min(Kimlik) AS k FROM tbltedarikci"))
                                .row(0)
                                .integer(QStringLiteral("k"));
    const auto pick = [&](const RowSet& rows, const QString& column) {
        return rows.row(static_cast<int>(random.bounded(rows.recordCount()))).integer(column);
    };
    // The lines this till saved that a deletion may remove: key, customer, amount, mark.
    struct Saved {
        qint64 key;
        qint64 customer;
        Money balance;
        QString mark;
    };
    std::vector<Saved> removable;
    std::printf("ready\n");
    std::fflush(stdout);
    for (int n = 0; n < commands; ++n) {
        const QString mark = QStringLiteral("K%1-%2").arg(till).arg(n);
        const qint64 customer = pick(customerRows, QStringLiteral("Sirano"));
        const qint64 product = pick(productRows, QStringLiteral("Kimlik"));
        const int quantity = 1 + static_cast<int>(random.bounded(3));
        const Money amount = Money::fromWhole(1 + random.bounded(50));
        Effect e;
        std::function<void()> command;
        std::optional<Saved> saved;
        switch (random.bounded(removable.empty() ? 7 : 8)) {
        case 0: { // a credit sale of a product
            // The till's own price, so that the line's amount is known before it is saved.
            const Money price = Money::fromWhole(10);
            e = {QStringLiteral("sale"), customer, product, -double(quantity),
                 price.times(quantity),  {}};
            command = [&, customer, product, quantity, price, mark] {
                const stock::Product p = *stock::productWithKey(db(), product);
                ledger::Line l = line(p.name, firstDay.addDays(150), mark);
                l.fiyat = price;
                l.adet = quantity;
                l.birim = p.unit;
                l.borc = price.times(quantity);
                l.product = product;
                ledger::addSale(db(), customer, l);
            };
            break;
        }
        case 1: { // a collection posted into the cash book
            e = {QStringLiteral("collection"), customer, 0, 0, -amount, {}};
            command = [&, customer, amount, mark] {
                ledger::Line l = line(QStringLiteral("NAKİT") + ledger::collectionMark,
                                      firstDay.addDays(150), mark);
                l.tahsilat = amount;
                cashbook::Entry posting;
                posting.date = l.tarih;
                posting.time = l.saat;
                posting.direction = cashbook::Direction::In;
                posting.description = l.yapilan;
                posting.amount = amount;
                saved = Saved{ledger::addCollection(db(), customer, l, posting), customer, -amount,
                              mark};
            };
            break;
        }
        case 2: { // a line dated before most of the book: the balances after it change
            e = {QStringLiteral("backdated"), customer, 0, 0, amount, {}};
            command = [&, customer, amount, mark] {
                ledger::Line l =
                    line(QStringLiteral("ESKİ BORÇ"),
                         firstDay.addDays(static_cast<int>(random.bounded(100))), mark);
                l.borc = amount;
                saved = Saved{ledger::add(db(), customer, l), customer, amount, mark};
            };
            break;
        }
        case 3: { // a cash sale: the basket filled and sold in one command
            e = {QStringLiteral("cashsale"), 0, product, -double(quantity), {}, {}};
            command = [&, product, quantity, mark] {
                Transaction transaction(db());
                const std::optional<qint64> row = cashsale::addToBasket(db(), product);
                cashsale::setQuantity(db(), *row, quantity);
                cashsale::Sale sale;
                sale.date = firstDay.addDays(150);
                sale.time = QTime(12, 0);
                sale.buyer = mark;
                cashsale::confirm(db(), sale, true);
                transaction.commit();
            };
            break;
        }
        case 4: { // a supplier's invoice whose line raises a product's stock
            e = {QStringLiteral("invoice"), 0, product, double(quantity), {}, {}};
            command = [&, product, quantity, amount, mark] {
                Transaction transaction(db());
                const stock::Product p = *stock::productWithKey(db(), product);
                suppliers::Debt debt;
                debt.faturaNo = mark;
                debt.aciklama = mark;
                debt.borc = amount;
                debt.tarih = firstDay.addDays(150);
                debt.saat = QTime(9, 0);
                const qint64 invoice = suppliers::addDebt(db(), supplier, debt);
                suppliers::InvoiceLine l;
                l.barkodu = p.barcode;
                l.adi = p.name;
                l.adet = quantity;
                l.alisFiyati = Money::fromWhole(1);
                l.satisFiyati = p.salePrice;
                l.alisTarihi = debt.tarih;
                l.product = product;
                suppliers::addInvoiceLine(db(), invoice, l, suppliers::StockEffect::RaiseExisting);
                transaction.commit();
            };
            break;
        }
        case 5: // every product's sale price rises by one per cent
            e = {QStringLiteral("price"), 0, 0, 0, {}, {}};
            command = [] {
                products::raiseSalePrices(db(), products::allProducts, Money::fromWhole(1));
            };
            break;
        case 6: { // a credit line of today
            e = {QStringLiteral("line"), customer, 0, 0, amount, {}};
            command = [&, customer, amount, mark] {
                ledger::Line l = line(QStringLiteral("TAKSİT"), firstDay.addDays(151), mark);
                l.borc = amount;
                saved = Saved{ledger::add(db(), customer, l), customer, amount, mark};
            };
            break;
        }
        default: { // one of this till's own lines deleted, a collection with its posting
            const size_t at = random.bounded(static_cast<quint32>(removable.size()));
            const Saved gone = removable[at];
            e = {QStringLiteral("delete"), gone.customer, 0, 0, -gone.balance, gone.mark};
            removable.erase(removable.begin() + static_cast<std::ptrdiff_t>(at));
            command = [key = gone.key] { ledger::remove(db(), key); };
            break;
        }
        }
        tell("begin", mark, e);
        bool landed = false;
        const int reportsBefore = prompts.reports;
        runCommand([&] {
            saved.reset();
            command();
            landed = true;
        });
        if (!landed || prompts.reports != reportsBefore) {
            std::fprintf(stderr, "command %s (%s) failed\n", qPrintable(mark), qPrintable(e.kind));
            return 1;
        }
        if (saved)
            removable.push_back(*saved);
        tell("ok", mark, e);
    }
    return 0;
}
