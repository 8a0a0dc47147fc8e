#include "reliability/commandkinds.h"

#include "cash/cashbook.h"
#include "cheques/cheques.h"
#include "customers/customerrecords.h"
#include "customers/ledger.h"
#include "data/runningbalance.h"
#include "notes/notes.h"
#include "products/productrecords.h"
#include "products/stock.h"
#include "sales/cashsale.h"
#include "service/dataimport.h"
#include "service/tablefile.h"
#include "suppliers/suppliers.h"

#include <QCryptographicHash>
#include <sqlite3.h>

namespace reliability {

namespace {

const QDate firstDay(2026, 1, 1);

QByteArray cellBytes(const Cell& cell) {
    if (const auto* i = std::get_if<qint64>(&cell))
        return QByteArray::number(*i);
    if (const auto* d = std::get_if<double>(&cell))
        return QByteArray::number(*d, 'g', 17);
    if (const auto* s = std::get_if<std::string>(&cell))
        return QByteArray::fromStdString(*s);
    return QByteArrayLiteral("\0NULL");
}

qint64 number(Database& db, const QString& sql, const Params& params = {}) {
    const RowSet rows = db.query(sql, params);
    return rows.row(0).isNull(QStringLiteral("n")) ? 0 : rows.row(0).integer(QStringLiteral("n"));
}

int count(Database& db, const QString& sql, const Params& params = {}) {
    return static_cast<int>(number(db, sql, params));
}

qint64 firstKey(Database& db, const QString& table, const QString& key) {
    return number(db, QStringLiteral("SELECT min(%1) AS n FROM %2").arg(key, table));
}

qint64 addCustomer(Database& db, const QString& name) {
    CustomerFields fields;
    fields.adi = name;
    fields.soyadi = QStringLiteral("DENEME");
    fields.kayitTarihi = firstDay;
    return customers::add(db, fields, Money());
}

qint64 addProduct(Database& db, const QString& name, double quantity, qint64 price) {
    ProductFields fields;
    fields.barcode = QStringLiteral("869%1").arg(qHash(name) % 1000000000, 9, 10, QLatin1Char('0'));
    fields.name = name;
    fields.quantity = quantity;
    fields.purchasePrice = Money::fromWhole(price / 2);
    fields.salePrice = Money::fromWhole(price);
    fields.purchaseDate = firstDay;
    fields.expiryDate = firstDay.addYears(2);
    return products::add(db, fields);
}

double quantityOf(Database& db, qint64 product) {
    return db
        .query(QStringLiteral("SELECT Adet FROM tblstok WHERE Kimlik=:k"),
               {{QStringLiteral("k"), product}})
        .row(0)
        .real(QStringLiteral("Adet"));
}

ledger::Line debtLine(const QString& text, QDate date, qint64 price, double quantity) {
    ledger::Line line;
    line.yapilan = text;
    line.fiyat = Money::fromWhole(price);
    line.adet = quantity;
    line.birim = QStringLiteral("ADET");
    line.borc = line.fiyat.times(quantity);
    line.tarih = date;
    line.saat = QTime(10, 0);
    return line;
}

cashbook::Entry collectionPosting(const ledger::Line& line) {
    cashbook::Entry entry;
    entry.date = line.tarih;
    entry.time = line.saat;
    entry.direction = cashbook::Direction::In;
    entry.description = line.yapilan;
    entry.amount = line.tahsilat;
    return entry;
}

ledger::Line collectionLine(QDate date, qint64 amount) {
    ledger::Line line;
    line.yapilan = QStringLiteral("NAKİT") + ledger::collectionMark;
    line.tahsilat = Money::fromWhole(amount);
    line.tarih = date;
    line.saat = QTime(11, 0);
    return line;
}

// A customer whose book holds `lines` credit lines and collections over the year, its
// balances computed, every collection posted.
qint64 customerWithBook(Database& db, const QString& name, int lines) {
    const qint64 customer = addCustomer(db, name);
    Transaction transaction(db);
    for (int i = 0; i < lines; ++i) {
        const QDate date = firstDay.addDays(i % 360);
        if (i % 3 == 2) {
            const ledger::Line line = collectionLine(date, 5 + i % 7);
            ledger::addCollection(db, customer, line, collectionPosting(line));
        } else {
            ledger::add(db, customer, debtLine(QStringLiteral("ÇAY"), date, 7 + i % 5, 1 + i % 3));
        }
    }
    transaction.commit();
    return customer;
}

qint64 theCustomer(Database& db) {
    return firstKey(db, QStringLiteral("tblmusteri"), "Sirano");
}
qint64 theProduct(Database& db) {
    return firstKey(db, QStringLiteral("tblstok"), "Kimlik");
}
qint64 theSupplier(Database& db) {
    return firstKey(db, QStringLiteral("tbltedarikci"), "Kimlik");
}

int lineCount(Database& db, qint64 customer) {
    return count(db, QStringLiteral("SELECT count(*) AS n FROM tblislem WHERE Islemid=:c"),
                 {{QStringLiteral("c"), customer}});
}

// Every collection of the customer has its own posting, and no posting is left without one.
QStringList collectionsPosted(Database& db) {
    QStringList faults;
    const int unposted = count(
        db, QStringLiteral("SELECT count(*) AS n FROM tblislem i WHERE i.Tahsilat <> 0 AND NOT "
                           "EXISTS (SELECT 1 FROM cash_posting_source s WHERE s.source_kind="
                           "'tahsilat' AND s.source_key=i.Sirano)"));
    if (unposted != 0)
        faults << QStringLiteral("%1 collections without their posting").arg(unposted);
    const int postings = count(db, QStringLiteral("SELECT count(*) AS n FROM tblkasa"));
    const int collections =
        count(db, QStringLiteral("SELECT count(*) AS n FROM tblislem WHERE Tahsilat <> 0"));
    if (postings != collections)
        faults << QStringLiteral("%1 postings for %2 collections").arg(postings).arg(collections);
    return faults;
}

const QString soldProduct = QStringLiteral("ŞEKER 1 KG");
constexpr double stockAtStart = 100000;

CommandKind creditSale() {
    CommandKind k;
    k.name = QStringLiteral("credit-sale");
    k.prepare = [](Database& db) {
        customerWithBook(db, QStringLiteral("AYŞE"), 30);
        addProduct(db, soldProduct, stockAtStart, 40);
    };
    k.run = [](Database& db) {
        ledger::Line line = debtLine(soldProduct, firstDay.addDays(400), 40, 2);
        line.product = theProduct(db);
        ledger::addSale(db, theCustomer(db), line);
    };
    const auto sales = [](Database& db) {
        return count(db, QStringLiteral("SELECT count(*) AS n FROM tblislem WHERE Yapilan=:y"),
                     {{QStringLiteral("y"), soldProduct}});
    };
    k.saved = [sales](Database& db) { return std::optional<int>(sales(db)); };
    k.check = [sales](Database& db) {
        QStringList faults;
        const int sold = sales(db);
        const double left = quantityOf(db, theProduct(db));
        if (left != stockAtStart - 2.0 * sold)
            faults << QStringLiteral("stock %1 after %2 sales of 2").arg(left).arg(sold);
        const int recorded =
            count(db,
                  QStringLiteral("SELECT count(*) AS n FROM tblislem i JOIN line_product p ON "
                                 "p.line_kind='islem' AND p.line_key=i.Sirano WHERE i.Yapilan=:y"),
                  {{QStringLiteral("y"), soldProduct}});
        if (recorded != sold)
            faults << QStringLiteral("%1 of %2 sales record their product").arg(recorded).arg(sold);
        return faults;
    };
    return k;
}

CommandKind collection() {
    CommandKind k;
    k.name = QStringLiteral("collection");
    k.prepare = [](Database& db) { customerWithBook(db, QStringLiteral("FATMA"), 60); };
    k.run = [](Database& db) {
        const ledger::Line line = collectionLine(firstDay.addDays(400), 3);
        ledger::addCollection(db, theCustomer(db), line, collectionPosting(line));
    };
    k.saved = [](Database& db) {
        return std::optional<int>(
            count(db,
                  QStringLiteral("SELECT count(*) AS n FROM tblislem WHERE Tahsilat <> 0 AND "
                                 "Tarih=:d"),
                  {{QStringLiteral("d"), firstDay.addDays(400)}}));
    };
    k.check = collectionsPosted;
    return k;
}

// A line dated before every other: every balance after it is written again.
CommandKind backDatedLine() {
    CommandKind k;
    k.name = QStringLiteral("back-dated-line");
    k.prepare = [](Database& db) { customerWithBook(db, QStringLiteral("HATİCE"), 400); };
    k.run = [](Database& db) {
        ledger::add(db, theCustomer(db),
                    debtLine(QStringLiteral("GERİ TARİHLİ"), firstDay.addDays(-1), 3, 1));
    };
    k.saved = [](Database& db) {
        return std::optional<int>(count(
            db, QStringLiteral("SELECT count(*) AS n FROM tblislem WHERE Yapilan='GERİ TARİHLİ'")));
    };
    k.check = [](Database&) { return QStringList(); };
    return k;
}

// The earliest collection goes with its posting; the balances after it are written again. A
// book that runs low is filled up again by a command of its own.
CommandKind lineDeletion() {
    CommandKind k;
    k.name = QStringLiteral("line-deletion");
    k.prepare = [](Database& db) { customerWithBook(db, QStringLiteral("ZEYNEP"), 600); };
    k.setUp = [](Database& db) {
        if (count(db, QStringLiteral("SELECT count(*) AS n FROM tblislem WHERE Tahsilat <> 0")) > 5)
            return;
        Transaction transaction(db);
        for (int i = 0; i < 100; ++i) {
            const ledger::Line line = collectionLine(firstDay.addDays(i), 2);
            ledger::addCollection(db, theCustomer(db), line, collectionPosting(line));
        }
        transaction.commit();
    };
    k.run = [](Database& db) {
        const RowSet first = db.query(QStringLiteral(
            "SELECT Sirano FROM tblislem WHERE Tahsilat <> 0 ORDER BY Tarih, Sirano LIMIT 1"));
        ledger::remove(db, first.row(0).integer(QStringLiteral("Sirano")));
    };
    k.check = collectionsPosted;
    return k;
}

// A book whose balances were never computed is walked whole the first time it loads; the
// walk is made necessary again by a command of its own.
CommandKind firstWalk() {
    CommandKind k;
    k.name = QStringLiteral("first-walk");
    k.prepare = [](Database& db) { customerWithBook(db, QStringLiteral("ELİF"), 800); };
    k.setUp = [](Database& db) {
        Transaction transaction(db);
        db.execute(QStringLiteral("UPDATE tblmusteri SET YuruyenBakiyeHesapla=0"));
        db.execute(QStringLiteral("UPDATE tblislem SET YuruyenBakiye=0"));
        transaction.commit();
    };
    k.run = [](Database& db) { ledger::ensureBalances(db, theCustomer(db)); };
    // The common check compares the balances of every computed book with a walk.
    k.check = [](Database&) { return QStringList(); };
    return k;
}

// Every open line of one product takes a new unit price; each run gives a higher one.
CommandKind unitPriceUpdate() {
    CommandKind k;
    k.name = QStringLiteral("unit-price-update");
    k.prepare = [](Database& db) { customerWithBook(db, QStringLiteral("EMİNE"), 450); };
    k.run = [](Database& db) {
        const qint64 highest =
            number(db, QStringLiteral("SELECT max(Fiyat) AS n FROM tblislem WHERE Yapilan='ÇAY'"));
        ledger::Repricing repricing;
        repricing.product = QStringLiteral("ÇAY");
        repricing.price = Money::fromTenThousandths(highest + Money::fromWhole(1).tenThousandths());
        repricing.first = firstDay;
        repricing.last = firstDay.addDays(400);
        repricing.updated = firstDay.addDays(401);
        ledger::reprice(db, theCustomer(db), ledger::Kind::Debts, repricing);
    };
    k.check = [](Database& db) {
        QStringList faults;
        // A kill before the first update committed leaves the book as prepared (several
        // prices, no update date); after it, every line carries the one new price and date.
        const int repriced = count(db, QStringLiteral("SELECT count(*) AS n FROM tblislem WHERE "
                                                      "Yapilan='ÇAY' AND BrmFytGnclTarihi "
                                                      "IS NOT NULL"));
        const int lines =
            count(db, QStringLiteral("SELECT count(*) AS n FROM tblislem WHERE Yapilan='ÇAY'"));
        const int prices = count(db, QStringLiteral("SELECT count(DISTINCT Fiyat) AS n FROM "
                                                    "tblislem WHERE Yapilan='ÇAY'"));
        if (repriced != 0 && (repriced != lines || prices != 1))
            faults << QStringLiteral("%1 of %2 lines repriced, carrying %3 unit prices")
                          .arg(repriced)
                          .arg(lines)
                          .arg(prices);
        const RowSet rows =
            db.query(QStringLiteral("SELECT Fiyat, Adet, Borc FROM tblislem WHERE Yapilan='ÇAY'"));
        for (int i = 0; i < rows.recordCount(); ++i) {
            const RowRef r = rows.row(i);
            if (r.money(QStringLiteral("Fiyat")).times(r.real(QStringLiteral("Adet"))) !=
                r.money(QStringLiteral("Borc"))) {
                faults << QStringLiteral("a line's amount is not its price times its quantity");
                break;
            }
        }
        return faults;
    };
    return k;
}

constexpr int basketRows = 6;

CommandKind cashSale() {
    CommandKind k;
    k.name = QStringLiteral("cash-sale");
    k.prepare = [](Database& db) {
        for (int i = 0; i < basketRows; ++i)
            addProduct(db, QStringLiteral("ÜRÜN %1").arg(i), stockAtStart, 10 + i);
    };
    // The basket is filled in one go, so that most of the driver's time goes to the sale.
    k.setUp = [](Database& db) {
        Transaction transaction(db);
        cashsale::emptyBasket(db);
        const RowSet products = db.query(QStringLiteral("SELECT Kimlik FROM tblstok"));
        for (int i = 0; i < products.recordCount(); ++i)
            cashsale::addToBasket(db, products.row(i).integer(QStringLiteral("Kimlik")));
        transaction.commit();
    };
    k.run = [](Database& db) {
        cashsale::Sale sale;
        sale.date = firstDay;
        sale.time = QTime(12, 0);
        cashsale::confirm(db, sale, true);
    };
    k.saved = [](Database& db) {
        return std::optional<int>(
            count(db, QStringLiteral("SELECT count(*) AS n FROM tblpesinislem")));
    };
    k.check = [](Database& db) {
        QStringList faults;
        const int sales = count(db, QStringLiteral("SELECT count(*) AS n FROM tblpesinislem"));
        const int whole = count(
            db,
            QStringLiteral("SELECT count(*) AS n FROM tblpesinislem s WHERE (SELECT count(*) "
                           "FROM tblpesinislemdetay d WHERE d.islemid=s.Kimlik)=:rows AND "
                           "s.Tutar=(SELECT sum(Tutar) FROM tblpesinislemdetay d WHERE "
                           "d.islemid=s.Kimlik) AND EXISTS (SELECT 1 FROM cash_posting_source "
                           "p WHERE p.source_kind='pesin_satis' AND p.source_key=s.Kimlik)"),
            {{QStringLiteral("rows"), basketRows}});
        if (whole != sales)
            faults << QStringLiteral("%1 of %2 sales whole").arg(whole).arg(sales);
        const int wrongStock =
            count(db,
                  QStringLiteral("SELECT count(*) AS n FROM tblstok WHERE Adet <> :start - "
                                 ":sales"),
                  {{QStringLiteral("start"), stockAtStart}, {QStringLiteral("sales"), sales}});
        if (wrongStock != 0)
            faults << QStringLiteral("%1 products' stock is not the start less %2 sales")
                          .arg(wrongStock)
                          .arg(sales);
        const int postings = count(db, QStringLiteral("SELECT count(*) AS n FROM tblkasa"));
        if (postings != sales)
            faults << QStringLiteral("%1 postings for %2 sales").arg(postings).arg(sales);
        return faults;
    };
    return k;
}

qint64 addSupplier(Database& db) {
    SupplierFields fields;
    fields.adi = QStringLiteral("TOPTANCI ÇAĞLAR");
    return suppliers::add(db, fields);
}

// A line of a supplier's invoice raises its product's stock and records the product.
CommandKind invoiceLine() {
    CommandKind k;
    k.name = QStringLiteral("invoice-line");
    k.prepare = [](Database& db) {
        const qint64 supplier = addSupplier(db);
        suppliers::Debt debt;
        debt.faturaNo = QStringLiteral("F-1");
        debt.borc = Money::fromWhole(1000);
        debt.tarih = firstDay;
        debt.saat = QTime(9, 0);
        suppliers::addDebt(db, supplier, debt);
        addProduct(db, soldProduct, stockAtStart, 40);
    };
    k.run = [](Database& db) {
        suppliers::InvoiceLine line;
        line.barkodu = QStringLiteral("8690000000017");
        line.adi = soldProduct;
        line.adet = 3;
        line.alisFiyati = Money::fromWhole(30);
        line.satisFiyati = Money::fromWhole(45);
        line.alisTarihi = firstDay;
        line.sonKullanmaTarihi = firstDay.addYears(1);
        line.product = theProduct(db);
        suppliers::addInvoiceLine(db, firstKey(db, QStringLiteral("tbltedarikciislem"), "Kimlik"),
                                  line, suppliers::StockEffect::RaiseExisting);
    };
    const auto lines = [](Database& db) {
        return count(db, QStringLiteral("SELECT count(*) AS n FROM tdislemdetay"));
    };
    k.saved = [lines](Database& db) { return std::optional<int>(lines(db)); };
    k.check = [lines](Database& db) {
        QStringList faults;
        const int n = lines(db);
        const double quantity = quantityOf(db, theProduct(db));
        if (quantity != stockAtStart + 3.0 * n)
            faults << QStringLiteral("stock %1 after %2 lines of 3").arg(quantity).arg(n);
        const int recorded = count(db, QStringLiteral("SELECT count(*) AS n FROM line_product "
                                                      "WHERE line_kind <> 'islem'"));
        if (recorded != n)
            faults << QStringLiteral("%1 of %2 lines record their product").arg(recorded).arg(n);
        return faults;
    };
    return k;
}

// A payment to a supplier hands a received cheque over, posted into the cash book.
CommandKind endorsingPayment() {
    CommandKind k;
    k.name = QStringLiteral("endorsing-payment");
    k.prepare = [](Database& db) { addSupplier(db); };
    k.setUp = [](Database& db) {
        if (count(db, QStringLiteral("SELECT count(*) AS n FROM tblcek WHERE Durumu=:s"),
                  {{QStringLiteral("s"), cheques::notCollected}}) > 0)
            return;
        cheques::Cheque cheque;
        cheque.dueDate = firstDay.addMonths(2);
        cheque.amount = Money::fromWhole(250);
        cheque.number = QStringLiteral("C-%1").arg(
            count(db, QStringLiteral("SELECT count(*) AS n FROM tblcek")));
        cheque.creditor = QStringLiteral("DÜKKAN");
        cheque.holder = QStringLiteral("MÜŞTERİ");
        cheque.bank = QStringLiteral("BANKA");
        cheque.state = cheques::notCollected;
        cheques::add(db, cheque);
    };
    k.run = [](Database& db) {
        const qint64 cheque = number(db,
                                     QStringLiteral("SELECT min(Kimlik) AS n FROM tblcek "
                                                    "WHERE Durumu=:s"),
                                     {{QStringLiteral("s"), cheques::notCollected}});
        suppliers::Payment payment;
        payment.aciklama = QStringLiteral("ÇEK İLE ÖDEME");
        payment.odeme = Money::fromWhole(250);
        payment.tarih = firstDay.addDays(10);
        payment.saat = QTime(15, 0);
        payment.paraTipi = QStringLiteral("Çek");
        suppliers::PaymentEffects effects;
        effects.postToCash = true;
        effects.endorsedCheque = cheque;
        suppliers::addPayment(db, theSupplier(db), payment, effects);
    };
    const auto payments = [](Database& db) {
        return count(
            db, QStringLiteral("SELECT count(*) AS n FROM tbltedarikciislem WHERE Odeme <> 0"));
    };
    k.saved = [payments](Database& db) { return std::optional<int>(payments(db)); };
    k.check = [payments](Database& db) {
        QStringList faults;
        const int n = payments(db);
        const int endorsed = count(db,
                                   QStringLiteral("SELECT count(*) AS n FROM tblcek WHERE "
                                                  "Durumu=:s"),
                                   {{QStringLiteral("s"), cheques::endorsed}});
        if (endorsed != n)
            faults << QStringLiteral("%1 cheques endorsed for %2 payments").arg(endorsed).arg(n);
        const int posted = count(db, QStringLiteral("SELECT count(*) AS n FROM cash_posting_source "
                                                    "WHERE source_kind='tedarikci_odeme'"));
        if (posted != n)
            faults << QStringLiteral("%1 postings for %2 payments").arg(posted).arg(n);
        return faults;
    };
    return k;
}

constexpr int seriesLength = 60;

CommandKind noteSeries() {
    CommandKind k;
    k.name = QStringLiteral("note-series");
    k.prepare = [](Database&) {};
    k.run = [](Database& db) {
        notes::Note note;
        note.issueDate = firstDay;
        note.dueDate = firstDay.addMonths(1);
        note.amount = Money::fromWhole(100);
        note.creditor = QStringLiteral("DÜKKAN");
        note.debtorName =
            QStringLiteral("BORÇLU %1")
                .arg(count(db,
                           QStringLiteral("SELECT count(DISTINCT BorcluAdi) AS n FROM tblsenet")));
        note.state = notes::notPaid;
        notes::addSeries(db, note, seriesLength);
    };
    k.saved = [](Database& db) {
        return std::optional<int>(
            count(db, QStringLiteral("SELECT count(DISTINCT BorcluAdi) AS n FROM tblsenet")));
    };
    k.check = [](Database& db) {
        QStringList faults;
        const int broken =
            count(db,
                  QStringLiteral("SELECT count(*) AS n FROM (SELECT BorcluAdi FROM tblsenet "
                                 "GROUP BY BorcluAdi HAVING count(*) <> :len)"),
                  {{QStringLiteral("len"), seriesLength}});
        if (broken != 0)
            faults << QStringLiteral("%1 series not whole").arg(broken);
        return faults;
    };
    return k;
}

// Every product's sale price rises by one per cent in one go; the products start at one
// price, so they must always share one.
CommandKind priceIncrease() {
    CommandKind k;
    k.name = QStringLiteral("price-increase");
    k.prepare = [](Database& db) {
        Transaction transaction(db);
        for (int i = 0; i < 2000; ++i)
            addProduct(db, QStringLiteral("ÜRÜN %1").arg(i), 10, 1000);
        transaction.commit();
    };
    k.run = [](Database& db) {
        products::raiseSalePrices(db, products::allProducts, Money::fromWhole(1));
    };
    k.check = [](Database& db) {
        QStringList faults;
        const int prices =
            count(db, QStringLiteral("SELECT count(DISTINCT SatisFiyati) AS n FROM tblstok"));
        if (prices != 1)
            faults << QStringLiteral("the products carry %1 sale prices").arg(prices);
        return faults;
    };
    return k;
}

constexpr int bulkLines = 500;

// Every credit line of a book goes at once; a command of its own fills the book up again.
CommandKind bulkDelete() {
    CommandKind k;
    k.name = QStringLiteral("bulk-delete");
    k.prepare = [](Database& db) {
        const qint64 customer = addCustomer(db, QStringLiteral("MERVE"));
        const ledger::Line line = collectionLine(firstDay, 50);
        ledger::addCollection(db, customer, line, collectionPosting(line));
    };
    k.setUp = [](Database& db) {
        const qint64 customer = theCustomer(db);
        if (lineCount(db, customer) > 1)
            return;
        Transaction transaction(db);
        for (int i = 0; i < bulkLines; ++i)
            ledger::add(db, customer,
                        debtLine(QStringLiteral("SU"), firstDay.addDays(i % 300), 2, 1));
        transaction.commit();
    };
    k.run = [](Database& db) { ledger::removeAll(db, theCustomer(db), ledger::Kind::Debts); };
    k.check = [](Database& db) {
        QStringList faults;
        const int debts =
            count(db, QStringLiteral("SELECT count(*) AS n FROM tblislem WHERE Borc <> 0"));
        if (debts != 0 && debts != bulkLines)
            faults
                << QStringLiteral("%1 credit lines: neither none nor %2").arg(debts).arg(bulkLines);
        faults << collectionsPosted(db);
        return faults;
    };
    return k;
}

constexpr int importedRows = 300;

// Veri Aktar takes over a paper book: a file of customers with their opening balances read as
// the screen reads it and imported in one go, its balances walked once at the end. Each batch
// brings a file of new names, so every import is one more whole batch. The screen shows what
// the file would import before the user starts it: that preview is the set-up, and the command
// imports the previewed plan. A command of its own keeps the book small, deleting every batch
// but the last, so that the preview's reading of the book stays short beside the import.
CommandKind dataImport() {
    CommandKind k;
    k.name = QStringLiteral("import");
    k.prepare = [](Database& db) { customerWithBook(db, QStringLiteral("SEVGİ"), 30); };
    // The number of batches imported so far: the last batch's number plus one.
    const auto batches = [](Database& db) {
        return count(db, QStringLiteral("SELECT max(CAST(substr(Lakabi, 9) AS INTEGER)) + 1 AS n "
                                        "FROM tblmusteri WHERE Lakabi LIKE 'AKTARIM %'"));
    };
    // The preview of the next batch's file, made again whenever the book has moved on.
    const auto preview = [batches](Database& db) -> const dataimport::Plan& {
        static int previewed = -1;
        static dataimport::Plan plan;
        const int batch = batches(db);
        if (batch == previewed)
            return plan;
        QString text = QStringLiteral("Adı;Soyadı;Lakabı;Telefon;Açılış Bakiyesi;Bakiye Tarihi\n");
        for (int i = 0; i < importedRows; ++i)
            text += QStringLiteral("MÜŞTERİ %1-%2;IŞIK;AKTARIM %1;0212 555 %3;%4,50;%5\n")
                        .arg(batch)
                        .arg(i)
                        .arg(1000 + i)
                        .arg(10 + i % 90)
                        .arg(firstDay.addDays(i % 200).toString(QStringLiteral("dd.MM.yyyy")));
        const FileTable table = tablefile::readSeparated(text, QLatin1Char(';'));
        dataimport::Options options;
        options.target = dataimport::Target::Customers;
        options.header = true;
        options.mapping = {dataimport::Field::Adi,
                           dataimport::Field::Soyadi,
                           dataimport::Field::Lakabi,
                           dataimport::Field::Telefon,
                           dataimport::Field::AcilisBakiyesi,
                           dataimport::Field::BakiyeTarihi};
        plan = dataimport::prepare(db, table, options);
        if (plan.records() != importedRows)
            throw std::logic_error("the import file did not read whole");
        previewed = batch;
        return plan;
    };
    k.setUp = [preview](Database& db) {
        const QString earlier = QStringLiteral(
            "SELECT Sirano FROM tblmusteri WHERE Lakabi LIKE 'AKTARIM %' AND Lakabi <> (SELECT "
            "Lakabi FROM tblmusteri WHERE Lakabi LIKE 'AKTARIM %' ORDER BY Sirano DESC LIMIT 1)");
        if (count(db, QStringLiteral("SELECT count(*) AS n FROM (%1)").arg(earlier)) >=
            2 * importedRows) {
            Transaction transaction(db);
            db.execute(QStringLiteral("DELETE FROM tblislem WHERE Islemid IN (%1)").arg(earlier));
            db.execute(QStringLiteral("DELETE FROM tblmusteri WHERE Sirano IN (%1)").arg(earlier));
            transaction.commit();
        }
        preview(db);
    };
    k.run = [preview](Database& db) { dataimport::run(db, preview(db)); };
    k.saved = [batches](Database& db) { return std::optional<int>(batches(db)); };
    k.check = [](Database& db) {
        QStringList faults;
        const int broken = count(
            db,
            QStringLiteral("SELECT count(*) AS n FROM (SELECT Lakabi FROM tblmusteri WHERE "
                           "Lakabi LIKE 'AKTARIM %' GROUP BY Lakabi HAVING count(*) <> :rows)"),
            {{QStringLiteral("rows"), importedRows}});
        if (broken != 0)
            faults << QStringLiteral("%1 batches not whole").arg(broken);
        const int withoutBalance =
            count(db, QStringLiteral("SELECT count(*) AS n FROM tblmusteri m WHERE Lakabi LIKE "
                                     "'AKTARIM %' AND (SELECT count(*) FROM tblislem i WHERE "
                                     "i.Islemid=m.Sirano AND i.Borc <> 0) <> 1"));
        if (withoutBalance != 0)
            faults << QStringLiteral("%1 imported customers without exactly one opening balance")
                          .arg(withoutBalance);
        const int unwalked = count(db, QStringLiteral("SELECT count(*) AS n FROM tblmusteri WHERE "
                                                      "Lakabi LIKE 'AKTARIM %' AND "
                                                      "YuruyenBakiyeHesapla <> 1"));
        if (unwalked != 0)
            faults << QStringLiteral("%1 imported customers whose balances were not walked")
                          .arg(unwalked);
        return faults;
    };
    return k;
}

bool balancesMatchWalk(Database& db, const runningbalance::Book& book, qint64 owner) {
    const auto expected = runningbalance::expected(db, book, owner);
    const RowSet stored =
        db.query(QStringLiteral("SELECT %1 AS k, YuruyenBakiye FROM %2 WHERE %3=:o ORDER BY %1")
                     .arg(book.key, book.lines, book.owner),
                 {{QStringLiteral("o"), owner}});
    QHash<qint64, Money> byKey;
    for (int i = 0; i < stored.recordCount(); ++i)
        byKey.insert(stored.row(i).integer(QStringLiteral("k")),
                     stored.row(i).money(QStringLiteral("YuruyenBakiye")));
    if (static_cast<int>(expected.size()) != byKey.size())
        return false;
    for (const auto& [key, balance] : expected)
        if (byKey.value(key) != balance)
            return false;
    return true;
}

QStringList balanceFaults(Database& db, const runningbalance::Book& book) {
    QStringList faults;
    const RowSet owners =
        db.query(QStringLiteral("SELECT %1 AS k FROM %2 WHERE YuruyenBakiyeHesapla=1")
                     .arg(book.ownerKey, book.owners));
    for (int i = 0; i < owners.recordCount(); ++i) {
        const qint64 owner = owners.row(i).integer(QStringLiteral("k"));
        if (!balancesMatchWalk(db, book, owner))
            faults << QStringLiteral("the balances of %1 %2 differ from a walk")
                          .arg(book.owners)
                          .arg(owner);
    }
    return faults;
}

// Each source kind of the cash book's link, with the table and amount column it posts.
struct PostedSource {
    const char* kind;
    const char* table;
    const char* key;
    const char* amount;   // NULL: the posting's amount is not the source's own column
    const char* postedAs; // Giren or Cikan
};
constexpr PostedSource postedSources[] = {
    {"tahsilat", "tblislem", "Sirano", "Tahsilat", "Giren"},
    {"tedarikci_odeme", "tbltedarikciislem", "Kimlik", "Odeme", "Cikan"},
    {"pesin_satis", "tblpesinislem", "Kimlik", "Tutar", "Giren"},
    {"cek", "tblcek", "Kimlik", nullptr, "Giren"},
};

QStringList postingFaults(Database& db) {
    QStringList faults;
    const int orphans = count(db, QStringLiteral("SELECT count(*) AS n FROM cash_posting_source s "
                                                 "WHERE NOT EXISTS (SELECT 1 FROM tblkasa k "
                                                 "WHERE k.Kimlik=s.posting_key)"));
    if (orphans != 0)
        faults << QStringLiteral("%1 links name no posting").arg(orphans);
    QStringList kinds;
    for (const PostedSource& source : postedSources) {
        kinds << QStringLiteral("'%1'").arg(QLatin1String(source.kind));
        if (!db.canPrepare(QStringLiteral("SELECT 1 FROM %1").arg(QLatin1String(source.table))))
            continue;
        const int lost =
            count(db, QStringLiteral("SELECT count(*) AS n FROM cash_posting_source s WHERE "
                                     "s.source_kind='%1' AND NOT EXISTS (SELECT 1 FROM %2 t WHERE "
                                     "t.%3=s.source_key)")
                          .arg(QLatin1String(source.kind), QLatin1String(source.table),
                               QLatin1String(source.key)));
        if (lost != 0)
            faults << QStringLiteral("%1 postings of %2 name no source").arg(lost).arg(source.kind);
        if (!source.amount)
            continue;
        const int differ = count(
            db, QStringLiteral("SELECT count(*) AS n FROM cash_posting_source s JOIN %2 t ON "
                               "t.%3=s.source_key JOIN tblkasa k ON k.Kimlik=s.posting_key WHERE "
                               "s.source_kind='%1' AND k.%5 <> t.%4")
                    .arg(QLatin1String(source.kind), QLatin1String(source.table),
                         QLatin1String(source.key), QLatin1String(source.amount),
                         QLatin1String(source.postedAs)));
        if (differ != 0)
            faults << QStringLiteral("%1 postings of %2 differ from their source")
                          .arg(differ)
                          .arg(source.kind);
    }
    const int unknown = count(db, QStringLiteral("SELECT count(*) AS n FROM cash_posting_source "
                                                 "WHERE source_kind NOT IN (%1)")
                                      .arg(kinds.join(QLatin1Char(','))));
    if (unknown != 0)
        faults << QStringLiteral("%1 links of an unknown kind").arg(unknown);
    return faults;
}

QStringList integrityFaults(Database& db) {
    const RowSet rows = db.query(QStringLiteral("PRAGMA integrity_check"));
    QStringList faults;
    for (int i = 0; i < rows.recordCount(); ++i) {
        const QString text = QString::fromUtf8(cellBytes(rows.row(i).cell(0)));
        if (text != QLatin1String("ok"))
            faults << QStringLiteral("integrity: ") + text;
    }
    return faults;
}

} // namespace

const std::vector<CommandKind>& commandKinds() {
    static const std::vector<CommandKind> kinds = {
        creditSale(),      collection(), backDatedLine(), lineDeletion(),     firstWalk(),
        unitPriceUpdate(), cashSale(),   invoiceLine(),   endorsingPayment(), noteSeries(),
        priceIncrease(),   bulkDelete(), dataImport(),
    };
    return kinds;
}

const CommandKind* commandKind(const QString& name) {
    for (const CommandKind& kind : commandKinds())
        if (kind.name == name)
            return &kind;
    return nullptr;
}

QStringList commonFaults(Database& db) {
    QStringList faults = integrityFaults(db);
    if (!faults.isEmpty())
        return faults;
    faults << balanceFaults(db, runningbalance::customerLedger());
    faults << balanceFaults(db, runningbalance::supplierLedger());
    faults << postingFaults(db);
    return faults;
}

QStringList allFaults(Database& db, const CommandKind& kind) {
    QStringList faults = commonFaults(db);
    if (faults.isEmpty())
        faults << kind.check(db);
    return faults;
}

QByteArray contentDigest(Database& db) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const RowSet tables =
        db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"));
    for (int t = 0; t < tables.recordCount(); ++t) {
        const QString table = tables.row(t).text(QStringLiteral("name"));
        hash.addData(table.toUtf8());
        const RowSet rows = db.query(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
        for (int r = 0; r < rows.recordCount(); ++r) {
            for (int c = 0; c < rows.columnCount(); ++c) {
                hash.addData(cellBytes(rows.row(r).cell(c)));
                hash.addData(QByteArrayView("\x1f", 1));
            }
            hash.addData(QByteArrayView("\x1e", 1));
        }
    }
    return hash.result();
}

} // namespace reliability
