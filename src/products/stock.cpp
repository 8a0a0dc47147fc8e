#include "products/stock.h"

#include <algorithm>

namespace stock {

namespace {

const QString productColumns = QStringLiteral("SELECT Kimlik, Barkodu, Adi, Birim, Adet, "
                                              "SatisFiyati, Sinirsiz FROM tblstok ");

std::optional<Product> firstProduct(const RowSet& rows) {
    if (rows.isEmpty())
        return std::nullopt;
    const RowRef r = rows.row(0);
    return Product{r.integer(QStringLiteral("Kimlik")), r.text(QStringLiteral("Barkodu")),
                   r.text(QStringLiteral("Adi")),       r.text(QStringLiteral("Birim")),
                   r.real(QStringLiteral("Adet")),      r.money(QStringLiteral("SatisFiyati")),
                   r.boolean(QStringLiteral("Sinirsiz"))};
}

QString kindText(LineKind kind) {
    switch (kind) {
    case LineKind::CreditLine:
        return QStringLiteral("islem");
    case LineKind::DetailLine:
        return QStringLiteral("islemdetay");
    case LineKind::BasketLine:
        return QStringLiteral("sepet");
    case LineKind::CashSaleLine:
        return QStringLiteral("pesinislemdetay");
    case LineKind::InvoiceLine:
        return QStringLiteral("tdislemdetay");
    }
    Q_UNREACHABLE();
}

Params lineParams(const LineRef& line) {
    return {{QStringLiteral("kind"), kindText(line.kind)}, {QStringLiteral("key"), line.key}};
}

} // namespace

std::optional<Product> productNamed(Database& db, const QString& name) {
    return firstProduct(db.query(productColumns + QStringLiteral("WHERE Adi=:adi ORDER BY Kimlik "
                                                                 "LIMIT 1"),
                                 {{QStringLiteral("adi"), name}}));
}

std::optional<Product> productWithKey(Database& db, qint64 key) {
    return firstProduct(db.query(productColumns + QStringLiteral("WHERE Kimlik=:kimlik"),
                                 {{QStringLiteral("kimlik"), key}}));
}

std::optional<Product> productFor(Database& db, std::optional<qint64> chosen, const QString& name) {
    if (chosen)
        if (std::optional<Product> product = productWithKey(db, *chosen))
            return product;
    return productNamed(db, name);
}

bool change(Database& db, const Product& product, double change) {
    if (product.unlimited)
        return false;
    Transaction transaction(db);
    db.lockRow(QStringLiteral("tblstok"), QStringLiteral("Kimlik"), product.key);
    db.execute(QStringLiteral("UPDATE tblstok SET Adet=COALESCE(Adet, 0)+:change "
                              "WHERE Kimlik=:kimlik AND COALESCE(Sinirsiz, 0)=0"),
               {{QStringLiteral("change"), change}, {QStringLiteral("kimlik"), product.key}});
    const bool changed = db.changes() > 0;
    transaction.commit();
    return changed;
}

bool change(Database& db, const QString& name, double change) {
    Transaction transaction(db);
    const std::optional<Product> product = productNamed(db, name);
    const bool changed = product && stock::change(db, *product, change);
    transaction.commit();
    return changed;
}

void record(Database& db, const LineRef& line, std::optional<qint64> product) {
    Transaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM line_product WHERE line_kind=:kind AND line_key=:key"),
               lineParams(line));
    if (product) {
        Params params = lineParams(line);
        params.emplace_back(QStringLiteral("product"), *product);
        db.execute(QStringLiteral("INSERT INTO line_product (line_kind, line_key, product_key) "
                                  "VALUES (:kind, :key, :product)"),
                   params);
    }
    transaction.commit();
}

void forgetLines(Database& db, LineKind kind, const QString& keys, const Params& params) {
    Params all = params;
    all.emplace_back(QStringLiteral("line_kind"), kindText(kind));
    Transaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM line_product WHERE line_kind=:line_kind AND "
                              "line_key IN (") +
                   keys + QLatin1Char(')'),
               all);
    transaction.commit();
}

std::optional<qint64> recordedKey(Database& db, const LineRef& line) {
    const RowSet rows = db.query(QStringLiteral("SELECT product_key FROM line_product "
                                                "WHERE line_kind=:kind AND line_key=:key"),
                                 lineParams(line));
    if (rows.isEmpty())
        return std::nullopt;
    return rows.row(0).integer(QStringLiteral("product_key"));
}

std::optional<Product> productOf(Database& db, const LineRef& line, const QString& name) {
    if (const std::optional<qint64> recorded = recordedKey(db, line))
        return productWithKey(db, *recorded);
    return productNamed(db, name);
}

std::optional<Product> makeLine(Database& db, const LineRef& line, std::optional<qint64> chosen,
                                const QString& name, double change) {
    Transaction transaction(db);
    const std::optional<Product> product = productFor(db, chosen, name);
    if (product) {
        stock::change(db, *product, change);
        record(db, line, product->key);
    }
    transaction.commit();
    return product;
}

bool changeOfLine(Database& db, const LineRef& line, const QString& name, double change) {
    Transaction transaction(db);
    const std::optional<Product> product = productOf(db, line, name);
    const bool changed = product && stock::change(db, *product, change);
    transaction.commit();
    return changed;
}

std::optional<Taking> correctionTakes(Database& db, const LineRef& line,
                                      const Correction& correction) {
    const std::optional<Product> corrected = productFor(db, correction.chosen, correction.newName);
    if (!corrected || corrected->unlimited)
        return std::nullopt;
    const std::optional<Product> old = productOf(db, line, correction.oldName);
    const bool same = old && old->key == corrected->key;
    return Taking{*corrected,
                  same ? correction.newQuantity - correction.oldQuantity : correction.newQuantity};
}

void correctSale(Database& db, const LineRef& line, const Correction& correction) {
    Transaction transaction(db);
    const std::optional<Product> old = productOf(db, line, correction.oldName);
    const std::optional<Product> corrected = productFor(db, correction.chosen, correction.newName);
    // Two products are locked by key, so that two tills correcting the same pair never wait
    // on each other.
    if (old && corrected && old->key != corrected->key) {
        db.lockRow(QStringLiteral("tblstok"), QStringLiteral("Kimlik"),
                   std::min(old->key, corrected->key));
        db.lockRow(QStringLiteral("tblstok"), QStringLiteral("Kimlik"),
                   std::max(old->key, corrected->key));
    }
    if (old && corrected && old->key == corrected->key) {
        change(db, *old, correction.oldQuantity - correction.newQuantity);
    } else {
        if (old)
            change(db, *old, correction.oldQuantity);
        if (corrected)
            change(db, *corrected, -correction.newQuantity);
    }
    record(db, line, corrected ? std::optional<qint64>(corrected->key) : std::nullopt);
    transaction.commit();
}

} // namespace stock
