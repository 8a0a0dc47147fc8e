#include "reports/productlist.h"

#include <cmath>
#include <optional>

namespace productlist {

namespace {

const QString quantityField = QStringLiteral("Adet");

double quantityOf(const RowRef& product) {
    return product.isNull(quantityField) ? 0 : product.real(quantityField);
}

// Quantities are typed to six decimals; adding them as whole millionths keeps 0,1 + 0,2 at 0,3.
constexpr double quantityScale = 1e6;

std::optional<Money> lineAmount(const RowRef& product, const QString& priceField) {
    const double quantity = quantityOf(product);
    if (quantity <= 0 || product.isNull(priceField))
        return std::nullopt;
    return product.money(priceField).times(quantity);
}

// The price a line amount multiplies, or no text for the product's own fields.
QString priceBehind(const QString& field) {
    if (field.compare(QLatin1String("AlisTutari"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("AlisFiyati");
    if (field.compare(QLatin1String("SatisTutari"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("SatisFiyati");
    return {};
}

// Amounts travel through the report engine as Money, as the money columns of a list do.
QVariant asMoney(Money amount) { return QVariant::fromValue(amount); }

} // namespace

QVariant ProductRows::value(int row, const QString& field) const {
    const QString price = priceBehind(field);
    if (price.isEmpty())
        return fields_.value(row, field);
    if (row < 0 || row >= rowCount())
        return {};
    const std::optional<Money> amount = lineAmount(products_.row(row), price);
    return amount ? asMoney(*amount) : QVariant();
}

QHash<QString, QVariant> totalValues(const RowSet& products) {
    qint64 millionths = 0;
    Money sales, purchases;
    for (int i = 0; i < products.recordCount(); ++i) {
        const RowRef product = products.row(i);
        const double quantity = quantityOf(product);
        millionths += std::llround(quantity * quantityScale);
        sales += product.money(QStringLiteral("SatisFiyati")).times(quantity);
        purchases += product.money(QStringLiteral("AlisFiyati")).times(quantity);
    }
    return {{totalQuantity, static_cast<double>(millionths) / quantityScale},
            {totalSales, asMoney(sales)},
            {totalPurchases, asMoney(purchases)},
            {totalDifference, asMoney(sales - purchases)}};
}

} // namespace productlist
