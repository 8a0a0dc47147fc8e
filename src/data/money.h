#pragma once

#include <QMetaType>
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

// A sum or product of money that falls outside what the stored form can hold. It is never
// turned into a wrong amount: the command stops and the user reads why.
class MoneyRangeError : public std::range_error {
public:
    MoneyRangeError();
};

// An exact amount of money: a whole number of ten-thousandths of the currency unit, the
// form in which every Money column is stored. Amounts never pass through a double.
class Money {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromTenThousandths(std::int64_t units) { return Money(units); }
    static constexpr Money fromWhole(std::int64_t whole) { return Money(product(whole, Scale)); }

    // Reads Turkish text: "1.234,56", "-0,5", "1234", with an optional sign, thousands
    // dots in their proper places and at most four decimals; blanks around and a currency
    // symbol before or after are allowed. Anything else gives no value.
    static std::optional<Money> parse(const QString& text);

    // "1.234,56": thousands dots, the given number of decimals (0 to 4), halves rounded
    // away from zero as a printed amount is.
    QString toText(int decimals = 2, bool thousands = true) const;

    constexpr std::int64_t tenThousandths() const { return units_; }
    constexpr bool isZero() const { return units_ == 0; }

    // The amount times a quantity, rounded to the nearest ten-thousandth with ties to even.
    // The quantity is taken as the decimal number it was typed as (to six places).
    Money times(double quantity) const;
    // The amount times a quantity, rounded in one step to `decimals` places (0 to 4) with ties
    // to even: the amount an entry form shows for quantity x unit price.
    Money times(double quantity, int decimals) const;
    // The quantity this amount buys at `price`, rounded to `decimals` places (0 to 4) with
    // ties to even: the same rule the other way. A zero price is an error.
    double dividedBy(Money price, int decimals) const;

    // The amount changed by a percentage given as an amount ("10,00" is ten per cent):
    // amount x (100 + rate) / 100, exact, rounded to the nearest ten-thousandth with ties
    // to even.
    Money percentChanged(Money rate) const;

    // Exact; a result outside the stored range throws MoneyRangeError.
    constexpr Money operator+(Money o) const { return Money(sum(units_, o.units_)); }
    constexpr Money operator-(Money o) const { return Money(difference(units_, o.units_)); }
    constexpr Money operator-() const { return Money(difference(0, units_)); }
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(std::int64_t units) : units_(units) {}
    [[noreturn]] static void outOfRange();
    static constexpr std::int64_t sum(std::int64_t a, std::int64_t b) {
        std::int64_t result = 0;
        if (__builtin_add_overflow(a, b, &result))
            outOfRange();
        return result;
    }
    static constexpr std::int64_t difference(std::int64_t a, std::int64_t b) {
        std::int64_t result = 0;
        if (__builtin_sub_overflow(a, b, &result))
            outOfRange();
        return result;
    }
    static constexpr std::int64_t product(std::int64_t a, std::int64_t b) {
        std::int64_t result = 0;
        if (__builtin_mul_overflow(a, b, &result))
            outOfRange();
        return result;
    }

    std::int64_t units_ = 0;
};

// Money travels in QVariants (report values, grid cells) as itself, never as a double.
Q_DECLARE_METATYPE(Money)
