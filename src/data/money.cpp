#include "data/money.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// a / b rounded to the nearest integer, ties to the even neighbour.
__int128 divideHalfEven(__int128 a, __int128 b) {
    if (b < 0) {
        a = -a;
        b = -b;
    }
    __int128 q = a / b;
    __int128 r = a % b;
    if (r < 0) {
        q -= 1;
        r += b;
    }
    const __int128 twice = 2 * r;
    if (twice > b || (twice == b && (q % 2 != 0)))
        q += 1;
    return q;
}

std::int64_t divideHalfAwayFromZero(std::int64_t a, std::int64_t b) {
    const std::int64_t magnitude = (a < 0 ? -a : a);
    const std::int64_t rounded = (magnitude + b / 2) / b;
    return a < 0 ? -rounded : rounded;
}

QString stripCurrencySymbol(QString text) {
    static const QStringList symbols = {QStringLiteral("₺"), QStringLiteral("TL"),
                                        QStringLiteral("$")};
    text = text.trimmed();
    for (const QString& symbol : symbols) {
        if (text.endsWith(symbol))
            return text.chopped(symbol.size()).trimmed();
        if (text.startsWith(symbol))
            return text.mid(symbol.size()).trimmed();
    }
    return text;
}

} // namespace

std::optional<Money> Money::parse(const QString& input) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^([+-])?\s*(\d{1,3}(?:\.\d{3})+|\d+)?(?:,(\d{0,4}))?$)"));
    const QString text = stripCurrencySymbol(input);
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;

    QString whole = m.captured(2);
    whole.remove(QLatin1Char('.'));
    if (whole.size() > 14)
        return std::nullopt; // beyond what the stored form can hold
    const QString fraction = m.captured(3).leftJustified(4, QLatin1Char('0'));
    const std::int64_t units = whole.toLongLong() * Scale + fraction.toLongLong();
    return Money(m.captured(1) == QLatin1String("-") ? -units : units);
}

QString Money::toText(int decimals, bool thousands) const {
    decimals = std::clamp(decimals, 0, 4);
    std::int64_t divisor = 1;
    for (int i = decimals; i < 4; ++i)
        divisor *= 10;
    const std::int64_t rounded = divideHalfAwayFromZero(units_, divisor);
    const bool negative = rounded < 0;
    std::int64_t magnitude = negative ? -rounded : rounded;

    std::int64_t fractionScale = 1;
    for (int i = 0; i < decimals; ++i)
        fractionScale *= 10;
    const QString whole = QString::number(magnitude / fractionScale);

    QString out;
    if (negative)
        out += QLatin1Char('-');
    if (thousands) {
        const int lead = whole.size() % 3 == 0 ? 3 : whole.size() % 3;
        out += whole.left(lead);
        for (int i = lead; i < whole.size(); i += 3)
            out += QLatin1Char('.') + whole.mid(i, 3);
    } else {
        out += whole;
    }
    if (decimals > 0)
        out += QLatin1Char(',') +
               QString::number(magnitude % fractionScale).rightJustified(decimals, QLatin1Char('0'));
    return out;
}

Money Money::times(double quantity) const {
    constexpr std::int64_t quantityScale = 1000000;
    const auto scaledQuantity = static_cast<__int128>(std::llround(quantity * quantityScale));
    return Money(static_cast<std::int64_t>(
        divideHalfEven(static_cast<__int128>(units_) * scaledQuantity, quantityScale)));
}
