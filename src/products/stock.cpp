/*
 * Looks a product up by its exact name and adjusts its stock, both through the row with the lowest
 * key among equal names. The change goes through the lookup first, so reading and writing agree on
 * which row is meant.
 */
#include "products/stock.h"

namespace stock {

std::optional<Product> productNamed(Database& db, const QString& name) {
    const RowSet rows = db.query(QStringLiteral("SELECT Kimlik, Barkodu, Adi, Birim, Adet, "
                                                "SatisFiyati, Sinirsiz FROM tblstok "
                                                "WHERE Adi=:adi ORDER BY Kimlik LIMIT 1"),
                                 {{QStringLiteral("adi"), name}});
    if (rows.isEmpty())
        return std::nullopt;
    const RowRef r = rows.row(0);
    return Product{r.integer(QStringLiteral("Kimlik")), r.text(QStringLiteral("Barkodu")),
                   r.text(QStringLiteral("Adi")),       r.text(QStringLiteral("Birim")),
                   r.real(QStringLiteral("Adet")),      r.money(QStringLiteral("SatisFiyati")),
                   r.boolean(QStringLiteral("Sinirsiz"))};
}

bool change(Database& db, const QString& name, double change) {
    Transaction transaction(db);
    const std::optional<Product> product = productNamed(db, name);
    // Leaves without a commit, nothing having been written.
    if (!product || product->unlimited)
        return false;
    // The sum is made in SQL on the stored value, not on the quantity read above. COALESCE matters
    // because NULL plus a number stays NULL: a sale of 2 on an empty quantity gives -2.
    db.execute(QStringLiteral("UPDATE tblstok SET Adet=COALESCE(Adet, 0)+:change WHERE Kimlik=:kimlik"),
               {{QStringLiteral("change"), change}, {QStringLiteral("kimlik"), product->key}});
    transaction.commit();
    return true;
}

} // namespace stock
