#include "customers/ledger.h"

#include "common/accountlines.h"
#include "common/trail.h"
#include "data/runningbalance.h"
#include "products/stock.h"

#include <stdexcept>

namespace ledger {

namespace {

using runningbalance::Position;

const accountlines::Account& account() {
    static const accountlines::Account account{runningbalance::customerLedger(),
                                               QStringLiteral("Müşteri %1 işlemleri"),
                                               QStringLiteral("Adet")};
    return account;
}

const runningbalance::Book& book() {
    return account().book;
}

using accountlines::filterOf;
static_assert(filterOf(Kind::All) == accountlines::Filter::All &&
              filterOf(Kind::Debts) == accountlines::Filter::Increases &&
              filterOf(Kind::Collections) == accountlines::Filter::Decreases);

Params lineColumns(const Line& l) {
    // A collection (no debt) names no product: its price, quantity and unit stay empty.
    const bool collection = l.borc.isZero();
    return {{QStringLiteral("Yapilan"), l.yapilan},
            {QStringLiteral("Fiyat"), collection ? SqlValue() : SqlValue(l.fiyat)},
            {QStringLiteral("Adet"), collection ? SqlValue() : SqlValue(l.adet)},
            {QStringLiteral("Birim"), collection ? SqlValue() : SqlValue(l.birim)},
            {QStringLiteral("Tarih"), l.tarih},
            {QStringLiteral("Saat"), l.saat},
            {QStringLiteral("Borc"), l.borc},
            {QStringLiteral("Tahsilat"), l.tahsilat},
            {QStringLiteral("OdemeSozuTarihi"), l.odemeSozu},
            {QStringLiteral("Aciklama"), l.aciklama}};
}

Line lineOf(const RowRef& r) {
    return {r.text(QStringLiteral("Yapilan")),
            r.money(QStringLiteral("Fiyat")),
            r.real(QStringLiteral("Adet")),
            r.text(QStringLiteral("Birim")),
            r.date(QStringLiteral("Tarih")),
            r.time(QStringLiteral("Saat")),
            r.money(QStringLiteral("Borc")),
            r.money(QStringLiteral("Tahsilat")),
            r.date(QStringLiteral("OdemeSozuTarihi")),
            r.text(QStringLiteral("Aciklama")),
            std::nullopt};
}

Position positionOf(const Stored& stored) {
    return {stored.line.tarih, stored.key};
}

stock::LineRef creditLineRef(qint64 key) {
    return {stock::LineKind::CreditLine, key};
}

stock::LineRef productLineRef(qint64 key) {
    return {stock::LineKind::DetailLine, key};
}

cashbook::Source postingOf(qint64 key) {
    return {cashbook::SourceKind::Collection, key};
}

bool isCreditLine(const Line& line) {
    return !line.borc.isZero();
}

} // namespace

RowSet lines(Database& db, qint64 customer, Kind kind) {
    return accountlines::lines(db, account(), customer, filterOf(kind));
}

Totals totals(Database& db, qint64 customer) {
    const accountlines::Totals sums = accountlines::totals(db, account(), customer);
    return {sums.quantity, sums.increases, sums.decreases};
}

void ensureBalances(Database& db, qint64 customer) {
    accountlines::ensureBalances(db, account(), customer);
}

std::optional<Stored> find(Database& db, qint64 key) {
    const RowSet rows = accountlines::find(db, account(), key);
    if (rows.isEmpty())
        return std::nullopt;
    Stored stored{key, rows.row(0).integer(QStringLiteral("Islemid")), lineOf(rows.row(0))};
    stored.line.product = stock::recordedKey(db, creditLineRef(key));
    return stored;
}

qint64 add(Database& db, qint64 customer, const Line& line, const Progress& progress) {
    return accountlines::add(db, account(), customer, lineColumns(line), line.tarih, progress);
}

qint64 addSale(Database& db, qint64 customer, const Line& line, const Progress& progress) {
    Transaction transaction(db);
    const qint64 key = add(db, customer, line, progress);
    stock::makeLine(db, creditLineRef(key), line.product, line.yapilan, -line.adet);
    transaction.commit();
    return key;
}

qint64 addCollection(Database& db, qint64 customer, const Line& line,
                     const std::optional<cashbook::Entry>& posting,
                     const std::optional<cashbook::Source>& paper, const Progress& progress) {
    Transaction transaction(db);
    const qint64 key = add(db, customer, line, progress);
    if (posting && paper)
        cashbook::postOnce(db, *posting, postingOf(key), *paper);
    else if (posting)
        cashbook::post(db, *posting, postingOf(key));
    transaction.commit();
    return key;
}

bool hasPosting(Database& db, qint64 key) {
    return cashbook::find(db, postingOf(key)).has_value();
}

void correct(Database& db, qint64 key, const Line& line, bool correctPosting,
             const Progress& progress) {
    const auto effects = [&](const RowRef& stored) {
        const Line old = lineOf(stored);
        if (isCreditLine(old)) {
            // A correction that keeps the text keeps the product the line was made from.
            const std::optional<qint64> product = line.product || line.yapilan != old.yapilan
                                                      ? line.product
                                                      : stock::recordedKey(db, creditLineRef(key));
            stock::correctSale(db, creditLineRef(key),
                               {old.yapilan, old.adet, product, line.yapilan, line.adet});
        }
        if (correctPosting)
            cashbook::correctIn(db, postingOf(key), line.tahsilat, line.tarih, line.saat);
    };
    accountlines::correct(db, account(), key, lineColumns(line), line.tarih, effects, progress);
}

void remove(Database& db, qint64 key, const Progress& progress) {
    const auto effects = [&](const RowRef& stored) {
        cashbook::remove(db, postingOf(key));
        const Line old = lineOf(stored);
        if (isCreditLine(old)) {
            stock::changeOfLine(db, creditLineRef(key), old.yapilan, old.adet);
            stock::record(db, creditLineRef(key), std::nullopt);
        }
    };
    accountlines::remove(db, account(), key, effects, progress);
}

int removeAll(Database& db, qint64 customer, Kind kind, const Progress& progress) {
    const auto forgetProducts = [&](const QString& keys, const Params& params) {
        stock::forgetLines(db, stock::LineKind::CreditLine, keys, params);
    };
    return accountlines::removeAll(db, account(), customer, filterOf(kind), forgetProducts,
                                   progress);
}

void takeBack(Database& db, qint64 key, double quantity, const Progress& progress) {
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tblislem"), QStringLiteral("Sirano"), key);
    const std::optional<Stored> stored = find(db, key);
    if (!stored)
        throw DatabaseError(
            QStringLiteral("İade alınacak kayıt bulunamadı; başka bir ekranda silinmiş olabilir."));
    const Line& line = stored->line;
    if (!(quantity > 0) || quantity > line.adet)
        throw std::invalid_argument(
            "İade miktarı sıfırdan büyük ve satılan miktardan fazla olmamalıdır.");
    const double rest = line.adet - quantity;
    if (rest <= 0) {
        db.execute(QStringLiteral("DELETE FROM tblislem WHERE Sirano=:sirano"),
                   {{QStringLiteral("sirano"), key}});
        stock::record(db, creditLineRef(key), std::nullopt);
    } else {
        // In proportion to the quantity kept, so that the amount never grows.
        const Money amount = line.borc.times(rest / line.adet);
        db.execute(
            QStringLiteral("UPDATE tblislem SET Adet=:adet, Borc=:borc WHERE Sirano=:sirano"),
            {{QStringLiteral("adet"), rest},
             {QStringLiteral("borc"), amount},
             {QStringLiteral("sirano"), key}});
    }
    runningbalance::recompute(db, book(), stored->customer, positionOf(*stored), progress);
    change.record();
    transaction.commit();
}

void returnToStock(Database& db, qint64 key, double quantity, const Progress& progress) {
    Transaction transaction(db);
    const std::optional<Stored> stored = find(db, key);
    if (!stored)
        throw DatabaseError(
            QStringLiteral("İade alınacak kayıt bulunamadı; başka bir ekranda silinmiş olabilir."));
    // The product is found before the line that records it may go.
    const std::optional<stock::Product> product = productOfLine(db, key);
    takeBack(db, key, quantity, progress);
    if (product)
        stock::change(db, *product, quantity);
    transaction.commit();
}

std::optional<stock::Product> productOfLine(Database& db, qint64 key) {
    const std::optional<Stored> stored = find(db, key);
    if (!stored)
        return std::nullopt;
    return stock::productOf(db, creditLineRef(key), stored->line.yapilan);
}

RowSet productLines(Database& db, qint64 creditLine) {
    return db.query(
        QStringLiteral("SELECT * FROM tblislemdetay WHERE FaturaKimlik=:kimlik ORDER BY Kimlik"),
        {{QStringLiteral("kimlik"), creditLine}});
}

// Gives zero for a credit line without product lines, an amount that setCreditLineAmount refuses.
Money productLinesTotal(Database& db, qint64 creditLine) {
    return db
        .query(QStringLiteral("SELECT COALESCE(SUM(Tutar), 0) AS ToplamTutar FROM tblislemdetay "
                              "WHERE FaturaKimlik=:kimlik"),
               {{QStringLiteral("kimlik"), creditLine}})
        .row(0)
        .money(QStringLiteral("ToplamTutar"));
}

namespace {

// The callers add "kimlik" themselves, as it means different keys: the credit line's in
// addProductLine, the product line's own in updateProductLine.
Params productLineParams(const ProductLine& l) {
    return {{QStringLiteral("barkodu"), l.barkodu}, {QStringLiteral("adi"), l.adi},
            {QStringLiteral("birim"), l.birim},     {QStringLiteral("miktar"), l.miktar},
            {QStringLiteral("fiyat"), l.fiyat},     {QStringLiteral("tutar"), l.tutar}};
}

// The credit line a command works on, read from the database by its key.
Stored creditLineOrFail(Database& db, qint64 key) {
    const std::optional<Stored> stored = find(db, key);
    if (!stored)
        throw DatabaseError(
            QStringLiteral("Borç kaydı bulunamadı; başka bir ekranda silinmiş olabilir."));
    return *stored;
}

} // namespace

qint64 addProductLine(Database& db, qint64 creditLine, const ProductLine& line) {
    Transaction transaction(db);
    creditLineOrFail(db, creditLine);
    Params params = productLineParams(line);
    params.emplace_back(QStringLiteral("kimlik"), creditLine);
    db.execute(QStringLiteral("INSERT INTO tblislemdetay (FaturaKimlik, Barkodu, Adi, Birim, "
                              "Miktar, Fiyat, Tutar) VALUES (:kimlik, :barkodu, :adi, :birim, "
                              ":miktar, :fiyat, :tutar)"),
               params);
    const qint64 key = db.lastInsertId();
    stock::makeLine(db, productLineRef(key), line.product, line.adi, -line.miktar);
    transaction.commit();
    return key;
}

std::optional<stock::Product> productOfProductLine(Database& db, qint64 key) {
    const RowSet rows =
        db.query(QStringLiteral("SELECT Adi FROM tblislemdetay WHERE Kimlik=:kimlik"),
                 {{QStringLiteral("kimlik"), key}});
    if (rows.isEmpty())
        return std::nullopt;
    return stock::productOf(db, productLineRef(key), rows.row(0).text(QStringLiteral("Adi")));
}

void removeProductLine(Database& db, qint64 key, bool backToStock) {
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tblislemdetay"), QStringLiteral("Kimlik"), key);
    const RowSet rows =
        db.query(QStringLiteral("SELECT Adi, Miktar FROM tblislemdetay WHERE Kimlik=:kimlik"),
                 {{QStringLiteral("kimlik"), key}});
    if (rows.isEmpty())
        throw DatabaseError(QStringLiteral(
            "Silinecek ürün satırı bulunamadı; başka bir ekranda silinmiş olabilir."));
    if (backToStock)
        stock::changeOfLine(db, productLineRef(key), rows.row(0).text(QStringLiteral("Adi")),
                            rows.row(0).real(QStringLiteral("Miktar")));
    stock::record(db, productLineRef(key), std::nullopt);
    db.execute(QStringLiteral("DELETE FROM tblislemdetay WHERE Kimlik=:kimlik"),
               {{QStringLiteral("kimlik"), key}});
    change.record();
    transaction.commit();
}

void updateProductLine(Database& db, qint64 key, const ProductLine& line) {
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tblislemdetay"), QStringLiteral("Kimlik"), key);
    Params params = productLineParams(line);
    params.emplace_back(QStringLiteral("kimlik"), key);
    db.execute(QStringLiteral("UPDATE tblislemdetay SET Barkodu=:barkodu, Adi=:adi, "
                              "Birim=:birim, Miktar=:miktar, Fiyat=:fiyat, Tutar=:tutar "
                              "WHERE Kimlik=:kimlik"),
               params);
    if (db.changes() == 0)
        throw DatabaseError(QStringLiteral(
            "Düzeltilen ürün satırı bulunamadı; başka bir ekranda silinmiş olabilir."));
    change.record();
    transaction.commit();
}

void setCreditLineAmount(Database& db, qint64 creditLine, Money amount) {
    // Checked before the transaction opens. Zero is refused too, which covers a credit line whose
    // product lines add up to nothing.
    if (!(amount > Money()))
        throw std::invalid_argument(
            "Borç tutarı sıfırdan büyük olmalıdır; ürün satırlarının toplamı borç olarak "
            "yazılamaz.");
    Transaction transaction(db);
    const Stored stored = creditLineOrFail(db, creditLine);
    // One value is bound to both columns: product lines adding up to 250 store 250 as price and as
    // debt.
    db.execute(QStringLiteral("UPDATE tblislem SET Fiyat=:tutar, Borc=:tutar WHERE Sirano=:sirano"),
               {{QStringLiteral("tutar"), amount}, {QStringLiteral("sirano"), creditLine}});
    // Starts at the line's own place, as the balances before it do not depend on its amount.
    runningbalance::recompute(db, book(), stored.customer, positionOf(stored));
    transaction.commit();
}

int reprice(Database& db, qint64 customer, Kind kind, const Repricing& repricing) {
    if (!(repricing.price > Money()))
        throw std::invalid_argument("Birim fiyat sıfırdan büyük olmalıdır.");
    Transaction transaction(db);
    const RowSet matching = db.query(
        QStringLiteral("SELECT Sirano, Tarih, Adet FROM tblislem WHERE Islemid=:musteri AND "
                       "Tarih >= :ilk AND Tarih <= :son AND Yapilan=:urun AND Borc <> 0") +
            accountlines::condition(account(), filterOf(kind)) +
            QStringLiteral(" ORDER BY Tarih, Sirano"),
        {{QStringLiteral("musteri"), customer},
         {QStringLiteral("ilk"), repricing.first},
         {QStringLiteral("son"), repricing.last},
         {QStringLiteral("urun"), repricing.product}});
    if (matching.isEmpty())
        return 0;
    trail::BulkChange change(
        db, QStringLiteral("tblislem"),
        QStringLiteral("Sirano IN (SELECT Sirano FROM tblislem WHERE Islemid=:musteri AND "
                       "Tarih >= :ilk AND Tarih <= :son AND Yapilan=:urun)"),
        {{QStringLiteral("musteri"), customer},
         {QStringLiteral("ilk"), repricing.first},
         {QStringLiteral("son"), repricing.last},
         {QStringLiteral("urun"), repricing.product}},
        {QStringLiteral("Fiyat"), QStringLiteral("Borc")},
        QStringLiteral("Müşteri %1, %2: birim fiyat %3")
            .arg(customer)
            .arg(repricing.product, repricing.price.toText(2)));
    {
        RepeatedStatement update(db, QStringLiteral("UPDATE tblislem SET Fiyat=:fiyat, "
                                                    "Borc=:borc, BrmFytGnclTarihi=:tarih "
                                                    "WHERE Sirano=:sirano"));
        for (int i = 0; i < matching.recordCount(); ++i) {
            const RowRef line = matching.row(i);
            update.run({repricing.price, repricing.price.times(line.real(QStringLiteral("Adet"))),
                        repricing.updated, line.integer(QStringLiteral("Sirano"))});
        }
    }
    const RowRef first = matching.row(0);
    runningbalance::recompute(
        db, book(), customer,
        Position{first.date(QStringLiteral("Tarih")), first.integer(QStringLiteral("Sirano"))});
    change.record();
    transaction.commit();
    return matching.recordCount();
}

QString collectionDescription(const QString& yapilan) {
    // Takes off one mark at the end and returns a text without it unchanged. This undoes what the
    // collection entry appends when it saves.
    return yapilan.endsWith(collectionMark) ? yapilan.chopped(collectionMark.size()) : yapilan;
}

} // namespace ledger
