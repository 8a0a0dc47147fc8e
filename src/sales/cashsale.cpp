#include "sales/cashsale.h"

#include "cash/cashbook.h"
#include "data/turkish.h"
#include "products/stock.h"

#include <cmath>
#include <stdexcept>

namespace cashsale {

namespace {

const QString lineGone = QStringLiteral(
    "Satış satırı bulunamadı; başka bir ekranda silinmiş olabilir. Liste yenilendi.");

// Posting, lowering and removing all find the cash-book entry by this pair, so changing it would
// cut stored sales off from their postings.
cashbook::Source sourceOf(qint64 saleKey) {
    return {cashbook::SourceKind::CashSale, saleKey};
}

const QString checkBoth = QStringLiteral(" Miktarı ve fiyatı kontrol ediniz.");
const QString totalTooLarge =
    QStringLiteral("Bu satırla sepetin toplamı, programın saklayabileceği "
                   "en büyük tutarı aşıyor.") +
    checkBoth;

// What is wrong with the row itself, whatever the other rows are.
std::optional<QString> ownRefusal(const BasketLine& line) {
    if (!(line.quantity > 0))
        return QStringLiteral("Miktar sıfırdan büyük olmalıdır.");
    if (line.price < Money())
        return QStringLiteral("Fiyat eksi olamaz.");
    const std::optional<Money> amount = amountIfHeld(line);
    if (!amount)
        return QStringLiteral("Bu miktar ve fiyatla satırın tutarı, programın saklayabileceği en "
                              "büyük tutarı aşıyor.") +
               checkBoth;
    // The amount reads the quantity to six places; below that it is no quantity at all.
    const bool noQuantity = std::round(line.quantity * 1e6) == 0;
    if (noQuantity || (!line.price.isZero() && *amount < Money::fromTenThousandths(100)))
        return QStringLiteral("Bu miktar ve fiyatla satırın tutarı bir kuruştan az oluyor; satış "
                              "0,00 tutar, stok ise yine de düşerdi.") +
               checkBoth;
    return std::nullopt;
}

void refuseUnlessSellable(const BasketLine& line, const std::vector<BasketLine>& basket) {
    if (const std::optional<QString> why = refusal(line, basket))
        throw BasketRefusal(why->toStdString());
}

const BasketLine& lineOf(const std::vector<BasketLine>& basket, qint64 lineKey) {
    for (const BasketLine& line : basket) {
        if (line.key == lineKey)
            return line;
    }
    throw std::runtime_error("Sepet satırı bulunamadı; başka bir ekranda silinmiş olabilir.");
}

struct StoredLine {
    qint64 sale = 0;
    QString name;
    double quantity = 0;
    Money amount;
};

// Fetches what removal needs while the row still exists: the sale it belongs to and the amount to
// take off. A key without a row throws, which also ends the caller's transaction before its
// commit.
StoredLine storedLine(Database& db, qint64 lineKey) {
    const RowSet rows = db.query(QStringLiteral("SELECT islemid, UrunAdi, Miktar, Tutar FROM "
                                                "tblpesinislemdetay WHERE Kimlik=:kimlik"),
                                 {{QStringLiteral("kimlik"), lineKey}});
    if (rows.isEmpty())
        throw std::runtime_error(lineGone.toStdString());
    const RowRef r = rows.row(0);
    return {r.integer(QStringLiteral("islemid")), r.text(QStringLiteral("UrunAdi")),
            r.real(QStringLiteral("Miktar")), r.money(QStringLiteral("Tutar"))};
}

bool saleHasLines(Database& db, qint64 saleKey) {
    return !db.query(QStringLiteral("SELECT 1 FROM tblpesinislemdetay WHERE islemid=:islemid "
                                    "LIMIT 1"),
                     {{QStringLiteral("islemid"), saleKey}})
                .isEmpty();
}

void deleteHeader(Database& db, qint64 saleKey) {
    db.execute(QStringLiteral("DELETE FROM tblpesinislem WHERE Kimlik=:kimlik"),
               {{QStringLiteral("kimlik"), saleKey}});
}

// A line has gone from the sale: the sale and its posting are lowered by its amount. A posted
// sale with no line left has nothing to show for its posting, so both go; an unposted one
// stays with what is left of its total.
void reduceSale(Database& db, qint64 saleKey, Money amount) {
    cashbook::reduce(db, sourceOf(saleKey), amount);
    // A NULL total counts as 0 here; a plain subtraction would leave it NULL.
    db.execute(QStringLiteral("UPDATE tblpesinislem SET Tutar=COALESCE(Tutar, 0)-:tutar "
                              "WHERE Kimlik=:kimlik"),
               {{QStringLiteral("tutar"), amount}, {QStringLiteral("kimlik"), saleKey}});
    // The line must already be deleted when this asks what is left. Thanks to the short circuit
    // the posting is removed only when no line remains. Of a posted sale of 30,00 with lines of
    // 10,00 and 20,00, removing the first leaves header and posting at 20,00; removing the second
    // takes both away.
    if (!saleHasLines(db, saleKey) && cashbook::remove(db, sourceOf(saleKey)))
        deleteHeader(db, saleKey);
}

stock::LineRef basketRef(qint64 key) {
    return {stock::LineKind::BasketLine, key};
}

stock::LineRef saleLineRef(qint64 key) {
    return {stock::LineKind::CashSaleLine, key};
}

void removeLine(Database& db, qint64 lineKey, const StoredLine& line) {
    stock::record(db, saleLineRef(lineKey), std::nullopt);
    db.execute(QStringLiteral("DELETE FROM tblpesinislemdetay WHERE Kimlik=:kimlik"),
               {{QStringLiteral("kimlik"), lineKey}});
    reduceSale(db, line.sale, line.amount);
}

} // namespace

// Tutar is not read: setQuantity and setPrice write just their own column, and BasketLine::amount
// works the cost out from price and quantity. The order by Kimlik puts the newest row last, which
// the screen relies on to select it.
std::vector<BasketLine> basket(Database& db) {
    const RowSet rows = db.query(QStringLiteral("SELECT Kimlik, Barkodu, UrunAdi, Birim, Miktar, "
                                                "Fiyat, Sinirsiz FROM tblsepet ORDER BY Kimlik"));
    std::vector<BasketLine> lines;
    lines.reserve(static_cast<size_t>(rows.recordCount()));
    for (int i = 0; i < rows.recordCount(); ++i) {
        const RowRef r = rows.row(i);
        lines.push_back({r.integer(QStringLiteral("Kimlik")), r.text(QStringLiteral("Barkodu")),
                         r.text(QStringLiteral("UrunAdi")), r.text(QStringLiteral("Birim")),
                         r.real(QStringLiteral("Miktar")), r.money(QStringLiteral("Fiyat")),
                         r.boolean(QStringLiteral("Sinirsiz"))});
    }
    return lines;
}

bool basketIsEmpty(Database& db) {
    return db.query(QStringLiteral("SELECT 1 FROM tblsepet LIMIT 1")).isEmpty();
}

// Adds the line amounts as amount() gives them, the same values confirm stores in the lines, so
// header and lines agree. An empty basket gives zero.
Money total(const std::vector<BasketLine>& lines) {
    Money sum;
    for (const BasketLine& line : lines)
        sum += line.amount();
    return sum;
}

std::optional<Money> amountIfHeld(const BasketLine& line) {
    try {
        return line.amount();
    } catch (const MoneyRangeError&) {
        return std::nullopt;
    }
}

std::optional<Money> totalIfHeld(const std::vector<BasketLine>& lines) {
    try {
        return total(lines);
    } catch (const MoneyRangeError&) {
        return std::nullopt;
    }
}

std::optional<QString> refusal(const BasketLine& line, const std::vector<BasketLine>& basket) {
    if (std::optional<QString> own = ownRefusal(line))
        return own;
    std::vector<BasketLine> others;
    for (const BasketLine& other : basket) {
        if (other.key != line.key)
            others.push_back(other);
    }
    // Rows that cannot be totalled themselves are refused on their own; they do not make this
    // one wrong.
    const bool restHeld = totalIfHeld(others).has_value();
    others.push_back(line);
    if (restHeld && !totalIfHeld(others))
        return totalTooLarge;
    return std::nullopt;
}

std::optional<qint64> addToBasket(Database& db, qint64 productKey) {
    Transaction transaction(db);
    const RowSet product = db.query(QStringLiteral("SELECT Barkodu, Adi, Birim, SatisFiyati, "
                                                   "Sinirsiz FROM tblstok WHERE Kimlik=:kimlik"),
                                    {{QStringLiteral("kimlik"), productKey}});
    if (product.isEmpty())
        return std::nullopt;
    const RowRef p = product.row(0);
    const Money price = p.money(QStringLiteral("SatisFiyati"));
    BasketLine added;
    added.price = price;
    refuseUnlessSellable(added, basket(db));
    db.execute(QStringLiteral("INSERT INTO tblsepet (Barkodu, UrunAdi, Birim, Miktar, Fiyat, "
                              "Tutar, Sinirsiz) VALUES (:barkodu, :urunadi, :birim, 1, :fiyat, "
                              ":fiyat, :sinirsiz)"),
               {{QStringLiteral("barkodu"), p.text(QStringLiteral("Barkodu"))},
                {QStringLiteral("urunadi"), p.text(QStringLiteral("Adi"))},
                {QStringLiteral("birim"), p.text(QStringLiteral("Birim"))},
                {QStringLiteral("fiyat"), price},
                {QStringLiteral("sinirsiz"), p.boolean(QStringLiteral("Sinirsiz"))}});
    const qint64 key = db.lastInsertId();
    // The row keeps the product it was made from, whichever product shares its name.
    stock::record(db, basketRef(key), productKey);
    transaction.commit();
    return key;
}

void setQuantity(Database& db, qint64 lineKey, double quantity) {
    const std::vector<BasketLine> lines = basket(db);
    BasketLine changed = lineOf(lines, lineKey);
    changed.quantity = quantity;
    refuseUnlessSellable(changed, lines);
    db.execute(QStringLiteral("UPDATE tblsepet SET Miktar=:miktar WHERE Kimlik=:kimlik"),
               {{QStringLiteral("miktar"), quantity}, {QStringLiteral("kimlik"), lineKey}});
}

void setPrice(Database& db, qint64 lineKey, Money price) {
    const std::vector<BasketLine> lines = basket(db);
    BasketLine changed = lineOf(lines, lineKey);
    changed.price = price;
    refuseUnlessSellable(changed, lines);
    db.execute(QStringLiteral("UPDATE tblsepet SET Fiyat=:fiyat WHERE Kimlik=:kimlik"),
               {{QStringLiteral("fiyat"), price}, {QStringLiteral("kimlik"), lineKey}});
}

void removeFromBasket(Database& db, qint64 lineKey) {
    Transaction transaction(db);
    stock::record(db, basketRef(lineKey), std::nullopt);
    db.execute(QStringLiteral("DELETE FROM tblsepet WHERE Kimlik=:kimlik"),
               {{QStringLiteral("kimlik"), lineKey}});
    transaction.commit();
}

void emptyBasket(Database& db) {
    Transaction transaction(db);
    stock::forgetLines(db, stock::LineKind::BasketLine,
                       QStringLiteral("SELECT Kimlik FROM tblsepet"));
    db.execute(QStringLiteral("DELETE FROM tblsepet"));
    transaction.commit();
}

Money payable(Money total) {
    constexpr std::int64_t kurus = Money::Scale / 100;
    const std::int64_t units = total.tenThousandths();
    const std::int64_t below = units % kurus; // the sign of the total
    std::int64_t rounded = units - below;
    if (below >= kurus / 2)
        rounded += kurus;
    else if (below <= -kurus / 2)
        rounded -= kurus;
    return Money::fromTenThousandths(rounded);
}

Money changeFrom(Money tendered, Money total) {
    return tendered - payable(total);
}

std::optional<Confirmed> confirm(Database& db, const Sale& sale, bool postToCashBook) {
    Transaction transaction(db);
    const std::vector<BasketLine> lines = basket(db);
    if (lines.empty())
        return std::nullopt;
    for (const BasketLine& line : lines) {
        if (const std::optional<QString> why = ownRefusal(line))
            throw BasketRefusal(why->toStdString());
    }
    if (!totalIfHeld(lines))
        throw BasketRefusal(totalTooLarge.toStdString());
    // The header carries the sum of the lines exactly as they are written below.
    const Money sum = total(lines);
    db.execute(QStringLiteral("INSERT INTO tblpesinislem (MusteriKimlik, MusAdiSoyadi, Tarih, "
                              "Saat, Tutar) VALUES (:musteri, :ad, :tarih, :saat, :tutar)"),
               {{QStringLiteral("musteri"), sale.customer},
                {QStringLiteral("ad"), sale.buyer},
                {QStringLiteral("tarih"), sale.date},
                {QStringLiteral("saat"), sale.time},
                {QStringLiteral("tutar"), sum}});
    const qint64 key = db.lastInsertId();
    for (const BasketLine& line : lines) {
        db.execute(QStringLiteral("INSERT INTO tblpesinislemdetay (islemid, Barkodu, UrunAdi, "
                                  "Birim, Miktar, Fiyat, Tutar) VALUES (:islemid, :barkodu, "
                                  ":urunadi, :birim, :miktar, :fiyat, :tutar)"),
                   {{QStringLiteral("islemid"), key},
                    {QStringLiteral("barkodu"), line.barcode},
                    {QStringLiteral("urunadi"), line.name},
                    {QStringLiteral("birim"), line.unit},
                    {QStringLiteral("miktar"), line.quantity},
                    {QStringLiteral("fiyat"), line.price},
                    {QStringLiteral("tutar"), line.amount()}});
        // A row of a basket kept from before the rows recorded their product stands for the
        // product of its name.
        const qint64 lineKey = db.lastInsertId();
        stock::makeLine(db, saleLineRef(lineKey), stock::recordedKey(db, basketRef(line.key)),
                        line.name, line.unlimited ? 0.0 : -line.quantity);
    }
    if (postToCashBook)
        cashbook::post(db,
                       {sale.date, sale.time, cashbook::Direction::In, sale.paymentType,
                        sale.buyer + QStringLiteral(" PEŞİN SATIŞ"), sum},
                       sourceOf(key));
    emptyBasket(db);
    transaction.commit();
    return Confirmed{key, sum};
}

// The window's order repeats the final ORDER BY; if the two differed, Sn would not run 1, 2, 3
// down the list. Numbering comes after the WHERE, so a filtered list also starts at 1. A change to
// the conditions here belongs in linesOfSales too.
RowSet sales(Database& db, const QDate& from, const QDate& to, const QString& buyerSearch) {
    Params params{{QStringLiteral("ilk"), from}, {QStringLiteral("son"), to}};
    // "Sn" numbers the listed sales in their order.
    QString sql = QStringLiteral("SELECT ROW_NUMBER() OVER (ORDER BY Tarih, Saat, Kimlik) AS Sn, * "
                                 "FROM tblpesinislem WHERE Tarih BETWEEN :ilk AND :son");
    if (!buyerSearch.isEmpty()) {
        // The typed text travels as a bound value, and ESCAPE makes the backslash the sign that
        // turns a following % or _ into a plain character.
        sql += QStringLiteral(" AND turkish_fold(MusAdiSoyadi) LIKE :ad ESCAPE '\\'");
        params.emplace_back(QStringLiteral("ad"), turkish::containsPattern(buyerSearch));
    }
    sql += QStringLiteral(" ORDER BY Tarih, Saat, Kimlik");
    return db.query(sql, params);
}

// PARTITION BY restarts the count for each sale: a sale of two lines followed by a sale of one
// gives Sn 1, 2, 1. The islemid that comes with d.* is what the screen uses to pick out one sale's
// lines.
RowSet linesOfSales(Database& db, const QDate& from, const QDate& to, const QString& buyerSearch) {
    Params params{{QStringLiteral("ilk"), from}, {QStringLiteral("son"), to}};
    QString sql = QStringLiteral(
        "SELECT ROW_NUMBER() OVER (PARTITION BY d.islemid ORDER BY d.Kimlik) AS Sn, d.* "
        "FROM tblpesinislemdetay d INNER JOIN tblpesinislem p ON p.Kimlik = d.islemid "
        "WHERE p.Tarih BETWEEN :ilk AND :son");
    if (!buyerSearch.isEmpty()) {
        sql += QStringLiteral(" AND turkish_fold(p.MusAdiSoyadi) LIKE :ad ESCAPE '\\'");
        params.emplace_back(QStringLiteral("ad"), turkish::containsPattern(buyerSearch));
    }
    sql += QStringLiteral(" ORDER BY d.islemid, d.Kimlik");
    return db.query(sql, params);
}

RowSet saleLines(Database& db, qint64 saleKey) {
    return db.query(QStringLiteral("SELECT ROW_NUMBER() OVER (ORDER BY Kimlik) AS Sn, * FROM "
                                   "tblpesinislemdetay WHERE islemid=:islemid ORDER BY Kimlik"),
                    {{QStringLiteral("islemid"), saleKey}});
}

Money sumOfAmounts(const RowSet& rows) {
    Money sum;
    for (int i = 0; i < rows.recordCount(); ++i)
        sum += rows.row(i).money(QStringLiteral("Tutar"));
    return sum;
}

void deleteSale(Database& db, qint64 saleKey) {
    Transaction transaction(db);
    cashbook::remove(db, sourceOf(saleKey));
    const Params sale{{QStringLiteral("islemid"), saleKey}};
    stock::forgetLines(
        db, stock::LineKind::CashSaleLine,
        QStringLiteral("SELECT Kimlik FROM tblpesinislemdetay WHERE islemid=:islemid"), sale);
    db.execute(QStringLiteral("DELETE FROM tblpesinislemdetay WHERE islemid=:islemid"), sale);
    deleteHeader(db, saleKey);
    transaction.commit();
}

void deleteLine(Database& db, qint64 lineKey) {
    Transaction transaction(db);
    // storedLine runs as an argument, so the line is read before removeLine deletes it.
    removeLine(db, lineKey, storedLine(db, lineKey));
    transaction.commit();
}

bool returnRestocks(Database& db, qint64 lineKey) {
    const std::optional<stock::Product> product =
        stock::productOf(db, saleLineRef(lineKey), storedLine(db, lineKey).name);
    return product && !product->unlimited;
}

void returnLine(Database& db, qint64 lineKey) {
    Transaction transaction(db);
    const StoredLine line = storedLine(db, lineKey);
    stock::changeOfLine(db, saleLineRef(lineKey), line.name, line.quantity);
    removeLine(db, lineKey, line);
    transaction.commit();
}

} // namespace cashsale
