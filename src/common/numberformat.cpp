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
    return chosenSymbol.isEmpty() ? QLocale::system().currencySymbol() : chosenSymbol;
}

void setCurrencyChoice(const QString& hatirla) {
    chosenSymbol = hatirla == QLatin1String("$") ? QStringLiteral("$") : QString();
}
