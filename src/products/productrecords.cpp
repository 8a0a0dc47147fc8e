#include "products/productrecords.h"

#include "common/trail.h"
#include "data/clock.h"
#include "data/turkish.h"

#include <stdexcept>

namespace products {

namespace {

Params fieldParams(const ProductFields& given) {
    const ProductFields f = normalised(given);
    if (f.purchasePrice < Money() || f.salePrice < Money())
        throw std::invalid_argument("Ürünün alış ve satış fiyatı eksi olamaz.");
    return {{QStringLiteral("barkodu"), f.barcode},
            {QStringLiteral("adi"), f.name},
            {QStringLiteral("birim"), f.unit},
            {QStringLiteral("adet"), f.quantity},
            {QStringLiteral("sinirsiz"), f.unlimited},
            {QStringLiteral("alis"), f.purchasePrice},
            {QStringLiteral("satis"), f.salePrice},
            {QStringLiteral("alistarihi"), f.purchaseDate},
            {QStringLiteral("sonkullanma"), f.expiryDate},
            {QStringLiteral("alinanyer"), f.boughtFrom},
            {QStringLiteral("aciklama"), f.description}};
}

// Filled by position: the order must follow the members of ProductFields. Swapping two of the same
// type, such as the two prices, would still compile and mix them up.
ProductFields fieldsOf(const RowRef& r) {
    return {r.text(QStringLiteral("Barkodu")),     r.text(QStringLiteral("Adi")),
            r.text(QStringLiteral("Birim")),       r.real(QStringLiteral("Adet")),
            r.boolean(QStringLiteral("Sinirsiz")), r.money(QStringLiteral("AlisFiyati")),
            r.money(QStringLiteral("SatisFiyati")), r.date(QStringLiteral("AlisTarihi")),
            r.date(QStringLiteral("SonKullanmaTarihi")), r.text(QStringLiteral("AlinanYer")),
            r.text(QStringLiteral("Aciklama"))};
}

} // namespace

ProductFields normalised(ProductFields fields) {
    if (fields.unlimited)
        fields.quantity = 1;
    return fields;
}

// Barcodes may occur more than once; ordering by key makes the answer the product with the lowest
// key every time.
std::optional<Found> findByBarcode(Database& db, const QString& barcode) {
    const RowSet rows = db.query(
        QStringLiteral("SELECT * FROM tblstok WHERE Barkodu=:barkodu ORDER BY Kimlik LIMIT 1"),
        {{QStringLiteral("barkodu"), barcode}});
    if (rows.isEmpty())
        return std::nullopt;
    return Found{rows.row(0).integer(QStringLiteral("Kimlik")), fieldsOf(rows.row(0))};
}

std::optional<Found> findByKey(Database& db, qint64 key) {
    const RowSet rows = db.query(QStringLiteral("SELECT * FROM tblstok WHERE Kimlik=:kimlik"),
                                 {{QStringLiteral("kimlik"), key}});
    if (rows.isEmpty())
        return std::nullopt;
    return Found{key, fieldsOf(rows.row(0))};
}

bool nameTaken(Database& db, const QString& name, std::optional<qint64> except) {
    if (!except)
        return !db.query(QStringLiteral("SELECT 1 FROM tblstok WHERE Adi=:adi LIMIT 1"),
                         {{QStringLiteral("adi"), name}})
                    .isEmpty();
    // A product that keeps its own name is never refused, even where another product holds
    // the same name (old files and the supplier invoice make such pairs).
    return !db.query(QStringLiteral("SELECT 1 FROM tblstok WHERE Adi=:adi AND Kimlik<>:kendisi "
                                    "AND NOT EXISTS (SELECT 1 FROM tblstok WHERE "
                                    "Kimlik=:kendisi AND Adi=:adi) LIMIT 1"),
                     {{QStringLiteral("adi"), name}, {QStringLiteral("kendisi"), *except}})
                .isEmpty();
}

qint64 add(Database& db, const ProductFields& fields) {
    Transaction transaction(db);
    db.execute(QStringLiteral("INSERT INTO tblstok (Barkodu, Adi, Birim, Adet, Sinirsiz, AlisFiyati, "
                              "SatisFiyati, AlisTarihi, SonKullanmaTarihi, AlinanYer, Aciklama) "
                              "VALUES (:barkodu, :adi, :birim, :adet, :sinirsiz, :alis, :satis, "
                              ":alistarihi, :sonkullanma, :alinanyer, :aciklama)"),
               fieldParams(fields));
    // Read before anything else is inserted on this connection, since it reports the latest
    // insert.
    const qint64 key = db.lastInsertId();
    transaction.commit();
    return key;
}

void update(Database& db, qint64 key, const ProductFields& fields) {
    Params params = fieldParams(fields);
    params.emplace_back(QStringLiteral("kimlik"), key);
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tblstok"), QStringLiteral("Kimlik"), key);
    db.execute(QStringLiteral("UPDATE tblstok SET Barkodu=:barkodu, Adi=:adi, Birim=:birim, "
                              "Adet=:adet, Sinirsiz=:sinirsiz, AlisFiyati=:alis, SatisFiyati=:satis, "
                              "AlisTarihi=:alistarihi, SonKullanmaTarihi=:sonkullanma, "
                              "AlinanYer=:alinanyer, Aciklama=:aciklama WHERE Kimlik=:kimlik"),
               params);
    change.record();
    transaction.commit();
}

void remove(Database& db, qint64 key) {
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tblstok"), QStringLiteral("Kimlik"), key);
    db.execute(QStringLiteral("DELETE FROM tblstok WHERE Kimlik=:kimlik"),
               {{QStringLiteral("kimlik"), key}});
    change.record();
    transaction.commit();
}

void removeAll(Database& db) {
    Transaction transaction(db);
    trail::recordBulkDeletion(db, QStringLiteral("tblstok"), QString(), {},
                              {QStringLiteral("AlisFiyati"), QStringLiteral("SatisFiyati")},
                              QStringLiteral("Tüm ürünler"));
    db.execute(QStringLiteral("DELETE FROM tblstok"));
    transaction.commit();
}

// The order text only chooses between two fixed statements and never becomes part of the SQL. An
// empty setting therefore lists by barcode, and the key settles ties so that equal names or
// barcodes keep a steady order.
RowSet all(Database& db, const QString& order) {
    return db.query(order == QLatin1String("Adi")
                        ? QStringLiteral("SELECT * FROM tblstok ORDER BY Adi COLLATE turkish, Kimlik")
                        : QStringLiteral("SELECT * FROM tblstok ORDER BY Barkodu, Kimlik"));
}

RowSet search(Database& db, SearchColumn column, const QString& typed) {
    // Nothing typed finds every product, those without a barcode or a name among them.
    if (typed.isEmpty())
        return db.query(QStringLiteral("SELECT * FROM tblstok ORDER BY Kimlik"));
    // The column is folded in the query, so the pattern must be folded the same way. The doubled
    // backslash is C++ spelling; SQL sees a single one as the escape character, which lets a typed
    // % or _ be matched as itself.
    const QString sql = column == SearchColumn::Barcode
                            ? QStringLiteral("SELECT * FROM tblstok WHERE turkish_fold(Barkodu) "
                                             "LIKE :aranan ESCAPE '\\' ORDER BY Kimlik")
                            : QStringLiteral("SELECT * FROM tblstok WHERE turkish_fold(Adi) "
                                             "LIKE :aranan ESCAPE '\\' ORDER BY Kimlik");
    return db.query(sql, {{QStringLiteral("aranan"), turkish::containsPattern(typed)}});
}

std::optional<qint64> exactMatch(Database& db, SearchColumn column, const QString& typed) {
    if (typed.isEmpty())
        return std::nullopt;
    if (column == SearchColumn::Barcode) {
        const std::optional<Found> found = findByBarcode(db, typed);
        return found ? std::optional<qint64>(found->key) : std::nullopt;
    }
    const RowSet rows = db.query(
        QStringLiteral("SELECT Kimlik FROM tblstok WHERE Adi=:adi ORDER BY Kimlik LIMIT 1"),
        {{QStringLiteral("adi"), typed}});
    return rows.isEmpty() ? std::nullopt
                          : std::optional<qint64>(rows.row(0).integer(QStringLiteral("Kimlik")));
}

QStringList names(Database& db) {
    const RowSet rows =
        db.query(QStringLiteral("SELECT Adi FROM tblstok ORDER BY Adi COLLATE turkish"));
    QStringList out;
    out.reserve(rows.recordCount());
    for (int i = 0; i < rows.recordCount(); ++i)
        out << rows.row(i).text(QStringLiteral("Adi"));
    return out;
}

// Grouping by name lists a supplier entered twice only once, and rows without a name are left out.
QStringList supplierNames(Database& db) {
    const RowSet rows = db.query(QStringLiteral(
        "SELECT Adi FROM tbltedarikci WHERE Adi IS NOT NULL GROUP BY Adi ORDER BY Adi COLLATE turkish"));
    QStringList out;
    for (int i = 0; i < rows.recordCount(); ++i)
        out << rows.row(i).text(QStringLiteral("Adi"));
    return out;
}

// Cutting to ten characters matters for the last day: with a time behind it the text would sort
// after `last` and the product would be missed. With inStockOnly false the first half of the OR
// holds for every row; with it true a NULL quantity does not count as stock.
RowSet expiring(Database& db, const QDate& first, const QDate& last, bool inStockOnly) {
    // The stored text may carry a time after the day; the day alone decides.
    return db.query(QStringLiteral("SELECT * FROM tblstok WHERE SonKullanmaTarihi IS NOT NULL "
                                   "AND substr(SonKullanmaTarihi, 1, 10) BETWEEN :ilk AND :son "
                                   "AND (:stoktakiler = 0 OR Adet > 0) ORDER BY Kimlik"),
                    {{QStringLiteral("ilk"), first},
                     {QStringLiteral("son"), last},
                     {QStringLiteral("stoktakiler"), inStockOnly}});
}

// Reads the settings row with the lowest Sirano; a missing row gives an empty string, which all()
// treats as barcode order.
QString listOrder(Database& db) {
    const RowSet rows = db.query(QStringLiteral("SELECT UrunSiralama FROM tblayar ORDER BY Sirano LIMIT 1"));
    return rows.isEmpty() ? QString() : rows.row(0).text(QStringLiteral("UrunSiralama"));
}

// Has no WHERE clause, so every settings row gets the value and listOrder finds it whichever row
// comes first. On an empty table nothing is stored.
void setListOrder(Database& db, const QString& order) {
    Transaction transaction(db);
    db.execute(QStringLiteral("UPDATE tblayar SET UrunSiralama=:sira"), {{QStringLiteral("sira"), order}});
    transaction.commit();
}

void raiseSalePrices(Database& db, const QString& name, Money rate) {
    if (rate <= Money::fromWhole(-100))
        throw std::invalid_argument("Zam oranı -100 veya daha küçük olamaz.");
    Transaction transaction(db);
    const bool all = name == allProducts;
    // Many products change at once: they are held in the order of their key, as a sale holds
    // its one product, so that this command and another till's never hold each other up.
    db.lockRows(QStringLiteral("tblstok"), QStringLiteral("Kimlik"),
                all ? QString() : QStringLiteral("Adi=:adi"),
                all ? Params{} : Params{{QStringLiteral("adi"), name}});
    trail::BulkChange change(
        db, QStringLiteral("tblstok"), all ? QString() : QStringLiteral("Adi=:adi"),
        all ? Params{} : Params{{QStringLiteral("adi"), name}}, {QStringLiteral("SatisFiyati")},
        QStringLiteral("%1: satış fiyatı %%2").arg(name, rate.toText(2)));
    if (name == allProducts)
        db.execute(QStringLiteral("UPDATE tblstok SET SatisFiyati=money_percent(SatisFiyati, :oran)"),
                   {{QStringLiteral("oran"), rate}});
    else
        db.execute(QStringLiteral("UPDATE tblstok SET SatisFiyati=money_percent(SatisFiyati, :oran) "
                                  "WHERE Adi=:adi"),
                   {{QStringLiteral("oran"), rate}, {QStringLiteral("adi"), name}});
    change.record();
    transaction.commit();
}

std::optional<ExpiryNotice> expiryNotice(Database& db, qint64 productKey, int warningDays) {
    const std::optional<Found> product = findByKey(db, productKey);
    if (!product || !product->fields.expiryDate.isValid())
        return std::nullopt;
    const QDate today = currentClock().today();
    const qint64 daysLeft = today.daysTo(product->fields.expiryDate);
    if (daysLeft > warningDays)
        return std::nullopt;
    return ExpiryNotice{daysLeft < 0, product->fields.name, product->fields.expiryDate, daysLeft};
}

QString expiredQuestion(const ExpiryNotice& notice) {
    return expiryWarning(notice) + QStringLiteral(" Yine de satılsın mı?");
}

QString expiryWarning(const ExpiryNotice& notice) {
    const QString date = notice.date.toString(QStringLiteral("dd.MM.yyyy"));
    if (notice.expired)
        return QStringLiteral("%1 ürününün son kullanma tarihi %2 geçmiş.").arg(notice.name, date);
    if (notice.daysLeft == 0)
        return QStringLiteral("%1 ürününün son kullanma tarihi bugün (%2).").arg(notice.name, date);
    return QStringLiteral("%1 ürününün son kullanma tarihine %2 gün kaldı (%3).")
        .arg(notice.name)
        .arg(notice.daysLeft)
        .arg(date);
}

} // namespace products
