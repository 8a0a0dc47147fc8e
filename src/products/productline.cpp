#include "products/productline.h"

#include "common/moneyedit.h"
#include "data/database.h"

namespace productline {

const QStringList& units() {
    static const QStringList list = {
        QStringLiteral("ADET"), QStringLiteral("CM"),    QStringLiteral("ÇUVAL"),
        QStringLiteral("GRAM"), QStringLiteral("KİLO"),  QStringLiteral("KOLİ"),
        QStringLiteral("KUTU"), QStringLiteral("LİTRE"), QStringLiteral("M.KARE"),
        QStringLiteral("M2"),   QStringLiteral("METRE"), QStringLiteral("PAKET"),
        QStringLiteral("SAAT"), QStringLiteral("TAKIM"), QStringLiteral("TON")};
    return list;
}

std::optional<products::Found> chooseByBarcode(stock::ChosenProduct& chosen,
                                               const QString& barcode) {
    std::optional<products::Found> found = products::findByBarcode(db(), barcode);
    chosen.clear();
    if (found)
        chosen.choose(found->key, found->fields.name);
    return found;
}

bool setAmount(const MoneyEdit* price, const NumberEdit* quantity, MoneyEdit* amount) {
    const std::optional<double> count = quantity->value();
    const std::optional<Money> each = price->money();
    if (!count || !each)
        return false;
    amount->setMoney(each->times(*count, amount->decimals()));
    return true;
}

void setQuantity(const MoneyEdit* price, const MoneyEdit* amount, NumberEdit* quantity) {
    const std::optional<Money> each = price->money();
    const std::optional<Money> total = amount->money();
    if (each && total && !each->isZero())
        quantity->setValue(total->dividedBy(*each, quantity->decimals()));
}

} // namespace productline
