#include "suppliers/supplierinvoices.h"

#include "common/trail.h"
#include "products/productrecords.h"

#include <stdexcept>

namespace suppliers {

namespace {

Params invoiceParams(const InvoiceLine& l) {
    return {{QStringLiteral("barkodu"), l.barkodu},
            {QStringLiteral("adi"), l.adi},
            {QStringLiteral("birim"), l.birim},
            {QStringLiteral("adet"), l.sinirsiz ? 1.0 : l.adet},
            {QStringLiteral("sinirsiz"), l.sinirsiz},
            {QStringLiteral("alis"), l.alisFiyati},
            {QStringLiteral("satis"), l.satisFiyati},
            {QStringLiteral("alistarihi"), l.alisTarihi},
            {QStringLiteral("sonkullanma"), l.sonKullanmaTarihi},
            {QStringLiteral("alinanyer"), l.alinanYer}};
}

ProductFields productOf(const InvoiceLine& l) {
    ProductFields p;
    p.barcode = l.barkodu;
    p.name = l.adi;
    p.unit = l.birim;
    p.quantity = l.adet;
    p.unlimited = l.sinirsiz;
    p.purchasePrice = l.alisFiyati;
    p.salePrice = l.satisFiyati;
    p.purchaseDate = l.alisTarihi;
    p.expiryDate = l.sonKullanmaTarihi;
    p.boughtFrom = l.alinanYer;
    return products::normalised(p);
}

stock::LineRef invoiceLineRef(qint64 key) {
    return {stock::LineKind::InvoiceLine, key};
}

// The line's product (the one its barcode found, or the one of its name) takes the quantity
// into its stock; an empty barcode and zero prices say nothing about the product and leave
// its own values in place. Answers the product's key.
qint64 raiseExisting(Database& db, const InvoiceLine& line) {
    const std::optional<stock::Product> named = stock::productFor(db, line.product, line.adi);
    // The product's values are written back whole below: its row is held from this read on,
    // so that another till's sale of it in between is not written over.
    if (named)
        db.lockRow(QStringLiteral("tblstok"), QStringLiteral("Kimlik"), named->key);
    const std::optional<products::Found> found =
        named ? products::findByKey(db, named->key) : std::nullopt;
    if (!found)
        throw DatabaseError(
            QStringLiteral("Ürün bulunamadı; başka bir ekranda silinmiş olabilir."));
    ProductFields fields = found->fields;
    if (!line.barkodu.trimmed().isEmpty())
        fields.barcode = line.barkodu;
    if (!line.alisFiyati.isZero())
        fields.purchasePrice = line.alisFiyati;
    if (!line.satisFiyati.isZero())
        fields.salePrice = line.satisFiyati;
    fields.purchaseDate = line.alisTarihi;
    fields.expiryDate = line.sonKullanmaTarihi;
    fields.boughtFrom = line.alinanYer;
    products::update(db, found->key, fields);
    stock::change(db, *named, line.sinirsiz ? 1.0 : line.adet);
    return found->key;
}

} // namespace

RowSet invoiceLines(Database& db, qint64 faturaKimlik) {
    return db.query(QStringLiteral("Select * from tdislemdetay\n"
                                   "Where FaturaKimlik=:prm_faturakimlik ORDER BY Kimlik"),
                    {{QStringLiteral("prm_faturakimlik"), faturaKimlik}});
}

Money invoiceTotal(const RowSet& lines) {
    Money total;
    for (int i = 0; i < lines.recordCount(); ++i) {
        const RowRef line = lines.row(i);
        total += line.money(QStringLiteral("AlisFiyati")).times(line.real(QStringLiteral("Adet")));
    }
    return total;
}

qint64 addInvoiceLine(Database& db, qint64 faturaKimlik, const InvoiceLine& line,
                      StockEffect effect) {
    if (line.adi.isEmpty())
        throw std::invalid_argument("Ürün adı boş olamaz.");
    Transaction transaction(db);
    Params params = invoiceParams(line);
    params.emplace_back(QStringLiteral("fatura"), faturaKimlik);
    db.execute(QStringLiteral("INSERT INTO tdislemdetay (FaturaKimlik, Barkodu, Adi, Birim, Adet, "
                              "AlisFiyati, SatisFiyati, AlisTarihi, SonKullanmaTarihi, AlinanYer, "
                              "Sinirsiz) VALUES (:fatura, :barkodu, :adi, :birim, :adet, :alis, "
                              ":satis, :alistarihi, :sonkullanma, :alinanyer, :sinirsiz)"),
               params);
    const qint64 key = db.lastInsertId();
    if (effect == StockEffect::RaiseExisting)
        stock::record(db, invoiceLineRef(key), raiseExisting(db, line));
    else if (effect == StockEffect::NewProduct)
        stock::record(db, invoiceLineRef(key), products::add(db, productOf(line)));
    transaction.commit();
    return key;
}

void updateInvoiceLine(Database& db, qint64 key, const InvoiceLine& line) {
    Params params = invoiceParams(line);
    params.emplace_back(QStringLiteral("kimlik"), key);
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tdislemdetay"), QStringLiteral("Kimlik"), key);
    db.execute(QStringLiteral("UPDATE tdislemdetay SET Barkodu=:barkodu, Adi=:adi, Birim=:birim, "
                              "Adet=:adet, AlisFiyati=:alis, SatisFiyati=:satis, "
                              "AlisTarihi=:alistarihi, SonKullanmaTarihi=:sonkullanma, "
                              "AlinanYer=:alinanyer, Sinirsiz=:sinirsiz WHERE Kimlik=:kimlik"),
               params);
    change.record();
    transaction.commit();
}

void removeInvoiceLine(Database& db, qint64 key, bool lowerStock) {
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tdislemdetay"), QStringLiteral("Kimlik"), key);
    const RowSet rows =
        db.query(QStringLiteral("SELECT Adi, Adet FROM tdislemdetay WHERE Kimlik=:kimlik"),
                 {{QStringLiteral("kimlik"), key}});
    if (rows.isEmpty())
        throw DatabaseError(
            QStringLiteral("Silinecek kayıt bulunamadı; başka bir ekranda silinmiş olabilir."));
    if (lowerStock)
        stock::changeOfLine(db, invoiceLineRef(key), rows.row(0).text(QStringLiteral("Adi")),
                            -rows.row(0).real(QStringLiteral("Adet")));
    stock::record(db, invoiceLineRef(key), std::nullopt);
    db.execute(QStringLiteral("DELETE FROM tdislemdetay WHERE Kimlik=:kimlik"),
               {{QStringLiteral("kimlik"), key}});
    change.record();
    transaction.commit();
}

std::optional<stock::Product> productOfInvoiceLine(Database& db, qint64 key) {
    const RowSet rows =
        db.query(QStringLiteral("SELECT Adi FROM tdislemdetay WHERE Kimlik=:kimlik"),
                 {{QStringLiteral("kimlik"), key}});
    if (rows.isEmpty())
        return std::nullopt;
    return stock::productOf(db, invoiceLineRef(key), rows.row(0).text(QStringLiteral("Adi")));
}

QDate defaultExpiry(const QDate& purchase) {
    // QDate moves to the month's last day when the day does not exist there.
    return purchase.addMonths(24);
}

} // namespace suppliers
