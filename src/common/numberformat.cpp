#include "common/numberformat.h"

#include <QLocale>

namespace {
QString chosenSymbol;
}

void applyRunNumberFormat() {
    // The Turkish locale writes numbers with exactly these separators.
    QLocale format(QLocale::Turkish, QLocale::Turkey);
    format.setNumberOptions(QLocale::DefaultNumberOptions);
    QLocale::setDefault(format);
}

QString currencySymbol() {
    // The shop trades in lira whatever regional settings the machine was installed with.
    return chosenSymbol.isEmpty() ? QStringLiteral("₺") : chosenSymbol;
}

void setCurrencyChoice(const QString& hatirla) {
    chosenSymbol = hatirla == QLatin1String("$") ? QStringLiteral("$") : QString();
}

QString amountText(Money amount) { return amount.toText(2); }

QString quantityText(double quantity) {
    return QString::number(quantity, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

int decimalsNeeded(Money amount) {
    const std::int64_t units = amount.tenThousandths();
    if (units % 100 == 0)
        return 2;
    return units % 10 == 0 ? 3 : 4;
}

QString priceText(Money amount) { return amount.toText(decimalsNeeded(amount)); }

QString currencyText(Money amount) {
    // The sign comes from the rounded text, so an amount that rounds to zero shows none.
    const QString text = amountText(amount);
    if (text.startsWith(QLatin1Char('-')))
        return QLatin1Char('-') + currencySymbol() + text.mid(1);
    return currencySymbol() + text;
}

QString clockText(const QTime& time) { return time.toString(QStringLiteral("HH:mm:ss")); }
