#include "sales/basketrules.h"

#include "common/numbercheck.h"
#include "common/numberformat.h"
#include "data/settings.h"

namespace cashsale {

std::optional<QString> rowRefusal(const std::vector<BasketLine>& basket, size_t index) {
    const BasketLine& line = basket[index];
    const std::optional<QString> why = refusal(line, basket);
    if (!why)
        return std::nullopt;
    return QStringLiteral("Sepetteki %1. satır (%2, miktar %3) satılamıyor: %4")
        .arg(index + 1)
        .arg(line.name, quantityText(line.quantity), *why);
}

std::optional<QString> basketRefusal(const std::vector<BasketLine>& basket) {
    for (size_t index = 0; index < basket.size(); ++index) {
        if (std::optional<QString> why = rowRefusal(basket, index))
            return why;
    }
    return std::nullopt;
}

std::optional<products::ExpiryNotice> expiryNotice(Database& db, qint64 productKey) {
    const int warningDays = settings::loadSettings(db).value_or(SettingsRow()).sktUyariGun;
    return products::expiryNotice(db, productKey, warningDays);
}

std::optional<Confirmed> confirmAsSet(Database& db, const Sale& sale) {
    const std::optional<SettingsRow> settings = settings::loadSettings(db);
    return confirm(db, sale, settings && settings->otoPesinGelir);
}

RowSet linesOfListedSale(RowSet listedLines, qint64 saleKey) {
    listedLines.setFilter([saleKey](const RowRef& line) {
        return line.integer(QStringLiteral("islemid")) == saleKey;
    });
    return listedLines;
}

std::optional<qint64> productEntered(Database& db, bool byBarcode, const QString& typed,
                                     bool rowChosen) {
    if (rowChosen)
        return std::nullopt;
    return products::exactMatch(
        db, byBarcode ? products::SearchColumn::Barcode : products::SearchColumn::Name, typed);
}

bool removeUnsellableRows(Database& db, std::vector<BasketLine> basket,
                          const std::function<bool(const QString& refusal)>& agrees) {
    bool removed = false;
    for (size_t index = 0; index < basket.size();) {
        // The rows left decide: a total out of range may fit once a row has gone.
        const std::optional<QString> why = rowRefusal(basket, index);
        if (why && agrees(*why)) {
            removeFromBasket(db, basket[index].key);
            basket.erase(basket.begin() + static_cast<std::ptrdiff_t>(index));
            removed = true;
            continue;
        }
        ++index;
    }
    return removed;
}

BasketLine writeTyped(Database& db, const BasketLine& line, TypedField field, const QString& text) {
    BasketLine changed = line;
    if (field == TypedField::Quantity) {
        const std::optional<double> quantity = quantityFromText(text);
        if (!quantity)
            throw BasketRefusal(QStringLiteral("Miktar olarak yazılan \"%1\" bir sayı olarak "
                                               "okunamadı. Ondalıkları virgülle ayırınız "
                                               "(örnek: 12,5).")
                                    .arg(text.trimmed())
                                    .toStdString());
        setQuantity(db, line.key, *quantity);
        changed.quantity = *quantity;
    } else {
        const std::optional<Money> price = Money::parse(text);
        if (!price)
            throw BasketRefusal(QStringLiteral("Fiyat olarak yazılan \"%1\" bir tutar olarak "
                                               "okunamadı. Kuruşu virgülle ayırınız; nokta "
                                               "yalnızca binlikleri ayırır (örnek: 1.234,56).")
                                    .arg(text.trimmed())
                                    .toStdString());
        setPrice(db, line.key, *price);
        changed.price = *price;
    }
    return changed;
}

std::vector<std::pair<int, Money>> banknoteChange(Money total) {
    std::vector<std::pair<int, Money>> out;
    if (total.isZero())
        return out;
    for (const int note : banknotes)
        out.emplace_back(note, changeFrom(Money::fromWhole(note), total));
    return out;
}

std::optional<Money> tenderedChange(const std::optional<Money>& tendered,
                                    const std::optional<Money>& total) {
    if (!tendered || tendered->isZero() || !total || total->isZero())
        return std::nullopt;
    return changeFrom(*tendered, *total);
}

ChosenBuyer chosenBuyer(const RowRef& customer) {
    return {customer.integer(QStringLiteral("Sirano")),
            customer.text(QStringLiteral("Adi")) + QLatin1Char(' ') +
                customer.text(QStringLiteral("Soyadi"))};
}

qint64 buyerNumber(const std::optional<ChosenBuyer>& chosen, const QString& buyerBox) {
    return chosen && buyerBox == chosen->name ? chosen->sirano : 0;
}

} // namespace cashsale
