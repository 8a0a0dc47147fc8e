#include "data/dates.h"

namespace dates {

QString toStored(const QDate& date) {
    if (!date.isValid())
        return QString();
    // The ISO form is the same text for years of four digits, written without a format's parse:
    // a bulk write stores tens of thousands of dates.
    if (date.year() >= 1000 && date.year() <= 9999)
        return date.toString(Qt::ISODate);
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QDate fromStored(const QString& text) {
    // Dates written by older versions may carry a time part after the date.
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

QString timeToStored(const QTime& time) {
    return time.toString(QStringLiteral("HH:mm:ss"));
}

QTime timeFromStored(const QString& text) {
    return QTime::fromString(text, QStringLiteral("HH:mm:ss"));
}

QTime wholeSeconds(const QTime& time) {
    return QTime(time.hour(), time.minute(), time.second());
}

QString toShortText(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// Shares the stored form's pattern, so a change to how times are stored also changes how they are
// shown.
QString timeToText(const QTime& time) {
    return timeToStored(time);
}

} // namespace dates
