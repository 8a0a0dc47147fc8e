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
    if (!chosenSymbol.isEmpty())
        return chosenSymbol;
    // A system without regional settings of its own names no currency; the shop's is the lira.
    const QString system = QLocale::system().currencySymbol();
    return system.isEmpty() ? QStringLiteral("₺") : system;
}

void setCurrencyChoice(const QString& hatirla) {
    chosenSymbol = hatirla == QLatin1String("$") ? QStringLiteral("$") : QString();
}

QString amountText(Money amount) { return amount.toText(2); }

QString currencyText(Money amount) {
    // The sign comes from the rounded text, so an amount that rounds to zero shows none.
    const QString text = amountText(amount);
    if (text.startsWith(QLatin1Char('-')))
        return QLatin1Char('-') + currencySymbol() + text.mid(1);
    return currencySymbol() + text;
}

QString clockText(const QTime& time) { return time.toString(QStringLiteral("HH:mm:ss")); }
