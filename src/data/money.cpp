#include "data/money.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {

// a / b rounded to the nearest integer, ties to the even neighbour.
__int128 divideHalfEven(__int128 a, __int128 b) {
    if (b < 0) {
        a = -a;
        b = -b;
    }
    __int128 q = a / b;
    __int128 r = a % b;
    // Division truncates toward zero; this step makes q the floor and leaves 0 <= r < b, so one
    // tie test serves both signs. For -7 / 2, q = -3 and r = -1 become -4 and 1, a tie that stays
    // at the even -4.
    if (r < 0) {
        q -= 1;
        r += b;
    }
    const __int128 twice = 2 * r;
    if (twice > b || (twice == b && (q % 2 != 0)))
        q += 1;
    return q;
}

// The size of an amount, which for the smallest one does not fit its own signed type.
std::uint64_t magnitudeOf(std::int64_t units) {
    // Unsigned subtraction wraps by definition, so the smallest value gives 2^63, where negating
    // the signed value would overflow.
    return units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
}

// Comparing the remainder avoids adding half the divisor to the magnitude, which could overflow. A
// divisor of 1 leaves remainder 0 against a threshold of 1, so nothing is rounded.
std::uint64_t divideHalfUp(std::uint64_t magnitude, std::uint64_t divisor) {
    return magnitude / divisor + (magnitude % divisor >= (divisor + 1) / 2 ? 1 : 0);
}

bool isCurrencySymbol(const QString& text) {
    return text == QLatin1String("TL") ||
           (text.size() == 1 && text.front().category() == QChar::Symbol_Currency);
}

// The amount without its currency symbol, which may stand before or after it; a minus sign
// may stand before the symbol, as the program writes amounts ("-₺1.234,56").
QString stripCurrencySymbol(const QString& input) {
    QString text = input.trimmed();
    QString sign;
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        sign = text.left(1);
        text = text.mid(1).trimmed();
    }
    for (const int length : {2, 1}) {
        // A text shorter than the symbol looked for ("$" against "TL") has no room for it.
        if (text.size() < length)
            continue;
        if (isCurrencySymbol(text.right(length)))
            return sign + text.chopped(length).trimmed();
        if (isCurrencySymbol(text.left(length)))
            return sign + text.mid(length).trimmed();
    }
    return sign + text;
}

} // namespace

MoneyRangeError::MoneyRangeError()
    : std::range_error("Tutar çok büyük: sonuç, programın saklayabileceği en büyük tutarı "
                       "(922.337.203.685.477,58) aşıyor. Lütfen tutarı ve miktarı kontrol "
                       "ediniz.") {}

void Money::outOfRange() { throw MoneyRangeError(); }

std::optional<Money> Money::parse(const QString& input) {
    // Dots are accepted only as complete thousands groups, and the comma starts the fraction:
    // "1.234,5" matches, "1.23" and "1,23456" do not.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^([+-])?\s*(\d{1,3}(?:\.\d{3})+|\d+)?(?:,(\d{0,4}))?$)"));
    const QString text = stripCurrencySymbol(input);
    const QRegularExpressionMatch m = pattern.match(text);
    // Both number parts are optional in the pattern, so a lone sign or comma matches and has to be
    // refused here, while ",5" passes.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;

    QString whole = m.captured(2);
    whole.remove(QLatin1Char('.'));
    if (whole.size() > 14)
        return std::nullopt; // beyond what the stored form can hold
    const QString fraction = m.captured(3).leftJustified(4, QLatin1Char('0'));
    // With at most 14 whole digits the sum stays below 10^18 and cannot overflow. "1.234,5" gives
    // 1234 * 10000 + 5000 = 12345000.
    const std::int64_t units = whole.toLongLong() * Scale + fraction.toLongLong();
    return Money(m.captured(1) == QLatin1String("-") ? -units : units);
}

QString Money::toText(int decimals, bool thousands) const {
    decimals = std::clamp(decimals, 0, 4);
    std::uint64_t divisor = 1;
    for (int i = decimals; i < 4; ++i)
        divisor *= 10;
    const std::uint64_t magnitude = divideHalfUp(magnitudeOf(units_), divisor);
    // The sign is decided after rounding, so -40 units at two decimals print as "0,00" without a
    // minus.
    const bool negative = units_ < 0 && magnitude != 0;

    std::uint64_t fractionScale = 1;
    for (int i = 0; i < decimals; ++i)
        fractionScale *= 10;
    const QString whole = QString::number(magnitude / fractionScale);

    QString out;
    if (negative)
        out += QLatin1Char('-');
    if (thousands) {
        // A full first group of three keeps a dot from leading the text: seven digits start with
        // one, six with three.
        const int lead = whole.size() % 3 == 0 ? 3 : whole.size() % 3;
        out += whole.left(lead);
        for (int i = lead; i < whole.size(); i += 3)
            out += QLatin1Char('.') + whole.mid(i, 3);
    } else {
        out += whole;
    }
    // Padding keeps the fraction's leading zeros: a remainder of 5 at two decimals prints as
    // ",05".
    if (decimals > 0)
        out += QLatin1Char(',') +
               QString::number(magnitude % fractionScale).rightJustified(decimals, QLatin1Char('0'));
    return out;
}

Money Money::percentChanged(Money rate) const {
    // Per cent in ten-thousandths: 100 % is one million.
    constexpr __int128 whole = 100 * Scale;
    // At 18 % the rate holds 180000 units, so 1000000 * 1180000 / 1000000 = 1180000, or 100 raised
    // to 118.
    const __int128 changed =
        divideHalfEven(static_cast<__int128>(units_) * (whole + rate.units_), whole);
    if (changed > std::numeric_limits<std::int64_t>::max() ||
        changed < std::numeric_limits<std::int64_t>::min())
        outOfRange();
    return Money(static_cast<std::int64_t>(changed));
}

namespace {

std::int64_t powerOfTen(int exponent) {
    std::int64_t power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

void checkDecimals(int decimals) {
    if (decimals < 0 || decimals > 4)
        throw std::invalid_argument("decimal places outside 0 to 4");
}

} // namespace

Money Money::times(double quantity, int decimals) const {
    checkDecimals(decimals);
    // Rounding the four-place product again would round twice; the exact product is
    // rounded once, to the box's places.
    constexpr std::int64_t quantityScale = 1000000;
    // The quantity is fixed to six decimals first, which drops binary noise: 0.1 becomes exactly
    // 100000.
    const double scaled = std::round(quantity * quantityScale);
    // The bound keeps the cast to a 128-bit integer defined; NaN and infinity are stopped here
    // too.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 1e36)
        outOfRange();
    __int128 raw = 0;
    if (__builtin_mul_overflow(static_cast<__int128>(units_), static_cast<__int128>(scaled), &raw))
        outOfRange();
    const std::int64_t step = powerOfTen(4 - decimals);
    // Dividing by the step as well rounds to the wanted places, and multiplying by it returns to
    // ten-thousandths. For 1,2345 times 3 at two decimals, 370.35 rounds to 370 and becomes 37000,
    // or 3,70.
    const __int128 product =
        divideHalfEven(raw, static_cast<__int128>(quantityScale) * step) * step;
    if (product > std::numeric_limits<std::int64_t>::max() ||
        product < std::numeric_limits<std::int64_t>::min())
        outOfRange();
    return Money(static_cast<std::int64_t>(product));
}

double Money::dividedBy(Money price, int decimals) const {
    checkDecimals(decimals);
    if (price.isZero())
        throw std::invalid_argument("division by a zero price");
    const std::int64_t places = powerOfTen(decimals);
    // The money scale cancels out, leaving a plain number scaled by places: 10,00 / 3,00 at two
    // decimals is 100000 * 100 / 30000, rounded to 333 and returned as 3.33.
    const __int128 quotient =
        divideHalfEven(static_cast<__int128>(units_) * places, static_cast<__int128>(price.units_));
    return static_cast<double>(quotient) / static_cast<double>(places);
}

Money Money::times(double quantity) const {
    constexpr std::int64_t quantityScale = 1000000;
    // Far beyond any product that fits, and still within what the wide integer holds.
    constexpr double largestScaledQuantity = 1e36;
    const double scaled = std::round(quantity * quantityScale);
    if (!std::isfinite(scaled) || std::fabs(scaled) >= largestScaledQuantity)
        outOfRange();
    __int128 raw = 0;
    if (__builtin_mul_overflow(static_cast<__int128>(units_), static_cast<__int128>(scaled), &raw))
        outOfRange();
    // Dividing out the quantity's scale leaves ten-thousandths: 25000 * 1500000 / 1000000 = 37500,
    // so 2,50 times 1.5 is 3,75.
    const __int128 product = divideHalfEven(raw, quantityScale);
    if (product > std::numeric_limits<std::int64_t>::max() ||
        product < std::numeric_limits<std::int64_t>::min())
        outOfRange();
    return Money(static_cast<std::int64_t>(product));
}
