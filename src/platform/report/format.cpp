#include "platform/report/format.h"

#include "data/money.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Rounded through Money so that a report prints halves exactly as the lists do.
Money asAmount(double number) {
    // Going to whole ten-thousandths first repairs the small error of a double: 1.005 is stored
    // slightly too low but lands on 10050 units, a true half again.
    return Money::fromTenThousandths(std::llround(number * 1e4));
}

QString amountText(double number) {
    return asAmount(number).toText(2, true);
}

// Money is written from its own digits, never through a double.
QString moneyText(Money amount, const QString& format, const QString& symbol) {
    // The sign is taken off before the digits are written and put back in front of the symbol, so
    // that it does not end up between symbol and digits.
    if (format == QLatin1String("%2.2m")) {
        const QString digits = (amount < Money() ? -amount : amount).toText(2, true);
        return (amount < Money() ? QStringLiteral("-") : QString()) + symbol + digits;
    }
    if (format == QLatin1String("%2.2n"))
        return amount.toText(2, true);
    // Every other format, a date pattern included, ends here. "2,5000" is cut to "2,5" and
    // "3,0000" to "3". The comma stops the loop, so "100,0000" keeps the zeros of its whole part.
    QString text = amount.toText(4, false);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u','))
        text.chop(1);
    return text;
}

QString currencyText(double number, const QString& symbol) {
    return moneyText(asAmount(number), QStringLiteral("%2.2m"), symbol);
}

QString generalNumber(double number) {
    // Whole numbers (row numbers, quantities) are written from their digits, as the shortest
    // form writes them.
    constexpr double wholeDigits = 1e15;
    if (number != 0 && std::abs(number) < wholeDigits && std::trunc(number) == number)
        return QString::number(static_cast<qint64>(number));
    QString text = QString::number(number, 'g', 15);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

// Template patterns write minutes and months alike as "mm"; after an hour or before seconds
// they are minutes, elsewhere months. Qt wants "MM" for months and "HH" for a 24-hour clock.
QString qtPattern(const QString& pattern) {
    QString out;
    bool afterHour = false;
    for (int i = 0; i < pattern.size();) {
        // The pattern is read in runs of one letter, letter case aside, so "DD" and "dd" give the
        // same token. "dd.mm.yyyy" becomes "dd.MM.yyyy" and "hh:mm" becomes "HH:mm".
        const QChar c = pattern[i].toLower();
        int run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == c)
            ++run;
        QString token(run, c);
        if (c == QLatin1Char('h')) {
            token = QString(run, QLatin1Char('H'));
            afterHour = true;
        } else if (c == QLatin1Char('m')) {
            const bool beforeSeconds =
                pattern.indexOf(QLatin1Char('s'), i, Qt::CaseInsensitive) > i;
            if (!afterHour && !beforeSeconds)
                token = QString(run, QLatin1Char('M'));
        } else if (c == QLatin1Char('d') || c == QLatin1Char('y')) {
            // A day or year ends the reach of the hour: in "hh:mm dd.mm.yyyy" the first "mm" stays
            // minutes and the second becomes months.
            afterHour = false;
        } else if (!c.isLetter()) {
            token = pattern.mid(i, run);
        }
        out += token;
        i += run;
    }
    return out;
}

// The Qt pattern of a template's pattern ("dd.mm.yyyy" when none is given), made once per
// pattern: a list formats a date in every row.
const QString& qtPatternOf(const QString& format) {
    thread_local QHash<QString, QString> known;
    auto found = known.constFind(format);
    if (found == known.constEnd())
        found = known.insert(format,
                             qtPattern(format.isEmpty() ? QStringLiteral("dd.mm.yyyy") : format));
    return *found;
}

bool hasAnyOf(const QString& pattern, QLatin1String letters) {
    return std::any_of(pattern.begin(), pattern.end(),
                       [letters](QChar c) { return letters.contains(c); });
}

bool hasTimeParts(const QString& pattern) {
    return hasAnyOf(pattern, QLatin1String("hHmsztaAp"));
}

bool hasDateParts(const QString& pattern) {
    return hasAnyOf(pattern, QLatin1String("dMyg"));
}

QDateTime asDateTime(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QTime:
        // A time alone needs some date to make a valid QDateTime. The day is fixed and shows only
        // if the pattern asks for it.
        return QDateTime(QDate(2000, 1, 1), value.toTime());
    case QMetaType::QDateTime:
        return value.toDateTime();
    default:
        break;
    }
    const QString text = value.toString();
    if (const QDate d = QDate::fromString(text, Qt::ISODate); d.isValid())
        return d.startOfDay();
    if (const QTime t = QTime::fromString(text, Qt::ISODate); t.isValid())
        return QDateTime(QDate(2000, 1, 1), t);
    return QDateTime::fromString(text, Qt::ISODate);
}

// The complete list of number formats. formatValue takes any other non-empty format for a date or
// time pattern.
bool isNumberFormat(const QString& format) {
    return format == QLatin1String("%2.2n") || format == QLatin1String("%2.2m") ||
           format == QLatin1String("%g");
}

QString numberText(double number, const QString& format, const QString& symbol) {
    if (format == QLatin1String("%2.2n"))
        return amountText(number);
    if (format == QLatin1String("%2.2m"))
        return currencyText(number, symbol);
    // Serves both "%g" and the empty format.
    return generalNumber(number);
}

} // namespace

// Decides what counts as a number when no format is given. Text such as "12" is not included and
// prints unchanged, though a number format would still convert it.
bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

QString formatValue(const QVariant& value, const QString& format, const QString& currencySymbol) {
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == qMetaTypeId<Money>())
        return moneyText(value.value<Money>(), format, currencySymbol);
    if (isNumberFormat(format) || (format.isEmpty() && isNumber(value))) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? numberText(number, format, currencySymbol) : value.toString();
    }
    if (!format.isEmpty() || value.typeId() == QMetaType::QDate) {
        const QString& pattern = qtPatternOf(format);
        // A date or a time alone is written without making a moment of it: a moment is in local
        // time, and finding the local zone costs more than the rest of the cell.
        if (value.typeId() == QMetaType::QDate && !hasTimeParts(pattern))
            return QLocale::c().toString(value.toDate(), pattern);
        if (value.typeId() == QMetaType::QTime && !hasDateParts(pattern))
            return QLocale::c().toString(value.toTime(), pattern);
        const QDateTime moment = asDateTime(value);
        if (!moment.isValid())
            return value.toString();
        return QLocale::c().toString(moment, pattern);
    }
    if (value.typeId() == QMetaType::QTime)
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    return value.toString();
}

} // namespace report
