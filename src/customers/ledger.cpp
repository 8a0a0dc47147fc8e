#include "customers/ledger.h"

#include "common/trail.h"
#include "data/runningbalance.h"
#include "products/stock.h"

#include <stdexcept>

namespace ledger {

namespace {

using runningbalance::Position;

const runningbalance::Book& book() {
    return runningbalance::customerLedger();
}

Params lineParams(const Line& l) {
    // A collection (no debt) names no product: its price, quantity and unit stay empty.
    const bool collection = l.borc.isZero();
    return {{QStringLiteral("yapilan"), l.yapilan},
            {QStringLiteral("fiyat"), collection ? SqlValue() : SqlValue(l.fiyat)},
            {QStringLiteral("adet"), collection ? SqlValue() : SqlValue(l.adet)},
            {QStringLiteral("birim"), collection ? SqlValue() : SqlValue(l.birim)},
            {QStringLiteral("tarih"), l.tarih},
            {QStringLiteral("saat"), l.saat},
            {QStringLiteral("borc"), l.borc},
            {QStringLiteral("tahsilat"), l.tahsilat},
            {QStringLiteral("odemesozu"), l.odemeSozu},
            {QStringLiteral("aciklama"), l.aciklama}};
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

// The lines of a kind the book lists: credit lines have a debt, collections a payment.
QString kindCondition(Kind kind) {
    switch (kind) {
    case Kind::Debts:
        return QStringLiteral(" AND Borc > 0");
    case Kind::Collections:
        return QStringLiteral(" AND Tahsilat > 0");
    case Kind::All:
        break;
    }
    return {};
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

bool isCreditLine(const Line& line) {
    return !line.borc.isZero();
}

bool before(const Position& a, const Position& b) {
    if (a.date != b.date)
        return !a.date.isValid() || (b.date.isValid() && a.date < b.date);
    return a.key < b.key;
}

} // namespace

RowSet lines(Database& db, qint64 customer, Kind kind) {
    QString sql = QStringLiteral("SELECT * FROM tblislem WHERE Islemid=:musteri");
    sql += kindCondition(kind);
    return db.query(sql + QStringLiteral(" ORDER BY Tarih, Sirano"),
                    {{QStringLiteral("musteri"), customer}});
}

Totals totals(Database& db, qint64 customer) {
    const RowSet rows = db.query(
        QStringLiteral("SELECT COALESCE(SUM(CASE WHEN Borc > 0 THEN Adet END), 0) AS miktar, "
                       "COALESCE(SUM(Borc), 0) AS borc, COALESCE(SUM(Tahsilat), 0) AS tahsilat "
                       "FROM tblislem WHERE Islemid=:musteri"),
        {{QStringLiteral("musteri"), customer}});
    const RowRef sums = rows.row(0);
    return {sums.real(QStringLiteral("miktar")), sums.money(QStringLiteral("borc")),
            sums.money(QStringLiteral("tahsilat"))};
}

void ensureBalances(Database& db, qint64 customer) {
    if (!runningbalance::computed(db, book(), customer))
        runningbalance::recompute(db, book(), customer);
}

std::optional<Stored> find(Database& db, qint64 key) {
    const RowSet rows = db.query(QStringLiteral("SELECT * FROM tblislem WHERE Sirano=:sirano"),
                                 {{QStringLiteral("sirano"), key}});
    if (rows.isEmpty())
        return std::nullopt;
    Stored stored{key, rows.row(0).integer(QStringLiteral("Islemid")), lineOf(rows.row(0))};
    stored.line.product = stock::recordedKey(db, creditLineRef(key));
    return stored;
}

qint64 add(Database& db, qint64 customer, const Line& line, const Progress& progress) {
    Transaction transaction(db);
    Params params = lineParams(line);
    params.emplace_back(QStringLiteral("musteri"), customer);
    db.execute(QStringLiteral(
                   "INSERT INTO tblislem (Islemid, Yapilan, Fiyat, Adet, Birim, Tarih, Saat, Borc, "
                   "Tahsilat, OdemeSozuTarihi, Aciklama) VALUES (:musteri, :yapilan, :fiyat, "
                   ":adet, :birim, :tarih, :saat, :borc, :tahsilat, :odemesozu, :aciklama)"),
               params);
    const qint64 key = db.lastInsertId();
    runningbalance::placeNewLine(db, book(), customer, Position{line.tarih, key}, progress);
    transaction.commit();
    return key;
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
    const cashbook::Source source{cashbook::SourceKind::Collection, key};
    if (posting && paper)
        cashbook::postOnce(db, *posting, source, *paper);
    else if (posting)
        cashbook::post(db, *posting, source);
    transaction.commit();
    return key;
}

bool hasPosting(Database& db, qint64 key) {
    return cashbook::find(db, {cashbook::SourceKind::Collection, key}).has_value();
}

void correct(Database& db, qint64 key, const Line& line, bool correctPosting,
             const Progress& progress) {
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tblislem"), QStringLiteral("Sirano"), key);
    const std::optional<Stored> old = find(db, key);
    if (!old)
        throw DatabaseError(
            QStringLiteral("Düzeltilecek kayıt bulunamadı; başka bir ekranda silinmiş olabilir."));
    Params params = lineParams(line);
    params.emplace_back(QStringLiteral("sirano"), key);
    db.execute(QStringLiteral(
                   "UPDATE tblislem SET Yapilan=:yapilan, Fiyat=:fiyat, Adet=:adet, Birim=:birim, "
                   "Tarih=:tarih, Saat=:saat, Borc=:borc, Tahsilat=:tahsilat, "
                   "OdemeSozuTarihi=:odemesozu, Aciklama=:aciklama WHERE Sirano=:sirano"),
               params);
    if (isCreditLine(old->line)) {
        // A correction that keeps the text keeps the product the line was made from.
        const std::optional<qint64> product =
            line.product || line.yapilan != old->line.yapilan ? line.product : old->line.product;
        stock::correctSale(db, creditLineRef(key),
                           {old->line.yapilan, old->line.adet, product, line.yapilan, line.adet});
    }
    const Position oldPlace = positionOf(*old);
    const Position newPlace{line.tarih, key};
    runningbalance::recompute(db, book(), old->customer,
                              before(newPlace, oldPlace) ? newPlace : oldPlace, progress);
    if (correctPosting)
        cashbook::correctIn(db, {cashbook::SourceKind::Collection, key}, line.tahsilat, line.tarih,
                            line.saat);
    change.record();
    transaction.commit();
}

void remove(Database& db, qint64 key, const Progress& progress) {
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tblislem"), QStringLiteral("Sirano"), key);
    const std::optional<Stored> old = find(db, key);
    if (!old)
        throw DatabaseError(
            QStringLiteral("Silinecek kayıt bulunamadı; başka bir ekranda silinmiş olabilir."));
    db.execute(QStringLiteral("DELETE FROM tblislem WHERE Sirano=:sirano"),
               {{QStringLiteral("sirano"), key}});
    cashbook::remove(db, {cashbook::SourceKind::Collection, key});
    if (isCreditLine(old->line)) {
        stock::changeOfLine(db, creditLineRef(key), old->line.yapilan, old->line.adet);
        stock::record(db, creditLineRef(key), std::nullopt);
    }
    // The lines after it lose its amount; the last line leaves the others as they are.
    if (!runningbalance::isLast(db, book(), old->customer, positionOf(*old)))
        runningbalance::recompute(db, book(), old->customer, positionOf(*old), progress);
    change.record();
    transaction.commit();
}

int removeAll(Database& db, qint64 customer, Kind kind, const Progress& progress) {
    Transaction transaction(db);
    trail::recordBulkDeletion(db, QStringLiteral("tblislem"),
                              QStringLiteral("Islemid=:musteri") + kindCondition(kind),
                              {{QStringLiteral("musteri"), customer}},
                              {QStringLiteral("Borc"), QStringLiteral("Tahsilat")},
                              QStringLiteral("Müşteri %1 işlemleri").arg(customer));
    const Params params{{QStringLiteral("musteri"), customer}};
    stock::forgetLines(db, stock::LineKind::CreditLine,
                       QStringLiteral("SELECT Sirano FROM tblislem WHERE Islemid=:musteri") +
                           kindCondition(kind),
                       params);
    db.execute(QStringLiteral("DELETE FROM tblislem WHERE Islemid=:musteri") + kindCondition(kind),
               params);
    const int removed = db.changes();
    if (kind != Kind::All)
        runningbalance::recompute(db, book(), customer, std::nullopt, progress);
    transaction.commit();
    return removed;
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

Money productLinesTotal(Database& db, qint64 creditLine) {
    return db
        .query(QStringLiteral("SELECT COALESCE(SUM(Tutar), 0) AS ToplamTutar FROM tblislemdetay "
                              "WHERE FaturaKimlik=:kimlik"),
               {{QStringLiteral("kimlik"), creditLine}})
        .row(0)
        .money(QStringLiteral("ToplamTutar"));
}

namespace {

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
    if (!(amount > Money()))
        throw std::invalid_argument(
            "Borç tutarı sıfırdan büyük olmalıdır; ürün satırlarının toplamı borç olarak "
            "yazılamaz.");
    Transaction transaction(db);
    const Stored stored = creditLineOrFail(db, creditLine);
    db.execute(QStringLiteral("UPDATE tblislem SET Fiyat=:tutar, Borc=:tutar WHERE Sirano=:sirano"),
               {{QStringLiteral("tutar"), amount}, {QStringLiteral("sirano"), creditLine}});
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
            kindCondition(kind) + QStringLiteral(" ORDER BY Tarih, Sirano"),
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
    return yapilan.endsWith(collectionMark) ? yapilan.chopped(collectionMark.size()) : yapilan;
}

} // namespace ledger
