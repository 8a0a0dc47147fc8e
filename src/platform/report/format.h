#pragma once

#include <QString>
#include <QVariant>

namespace report {

// Whether the value is a plain number (an integer or a real, not Money).
bool isNumber(const QVariant& value);

// The text of a value in a template's display format:
//   "%2.2n"       two decimals with thousands separators: "1.234,56"
//   "%2.2m"       the same with the run's currency symbol before it: "-₺1.234,56"
//   "%g"          the shortest general number: "2,5", "3"
//   a date or time pattern such as "dd.mm.yyyy" or "hh:mm:ss"
//   ""            numbers in the shortest general form, dates as "dd.mm.yyyy"
// Money is written from its exact digits. A value that does not fit its format (text under a
// number format) prints as it is; an empty value prints as empty text whatever the format.
QString formatValue(const QVariant& value, const QString& format, const QString& currencySymbol);

} // namespace report
