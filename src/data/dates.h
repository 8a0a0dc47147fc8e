#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// The stored forms of dates and times of day, and the Turkish forms shown to the user.
namespace dates {

QString toStored(const QDate& date);     // "2024-01-31"; an invalid date gives ""
QDate fromStored(const QString& text);   // invalid when the text is not a stored date
QString timeToStored(const QTime& time); // "09:05:00"
QTime timeFromStored(const QString& text);
// The time without its milliseconds, as a time is stored and shown.
QTime wholeSeconds(const QTime& time);

QString toShortText(const QDate& date); // "31.01.2024", the short date of the shop's locale
QString timeToText(const QTime& time);  // "09:05:00", the long time of the shop's locale

} // namespace dates
