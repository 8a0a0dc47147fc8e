#pragma once

#include <QString>

// The run-wide number format: decimal separator ",", thousands separator ".".
void applyRunNumberFormat();

// The currency symbol of the run: "$" when the user row chooses the dollar, otherwise the
// system's own symbol.
QString currencySymbol();
void setCurrencyChoice(const QString& hatirla);
