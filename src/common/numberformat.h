#pragma once

#include "data/money.h"

#include <QString>
#include <QTime>

// The run-wide number format: decimal separator ",", thousands separator ".".
void applyRunNumberFormat();

// The currency symbol of the run: "$" when the user row chooses the dollar, otherwise the
// Turkish lira's "₺", whatever the machine's locale.
QString currencySymbol();
void setCurrencyChoice(const QString& hatirla);

// An amount in the list and report pattern "###,##0.00": "1.234,56", "0,05", "-0,50".
QString amountText(Money amount);
// A quantity in its shortest form with a decimal comma: "2,5", "12", "-3".
QString quantityText(double quantity);
// The decimals an amount needs to be shown whole: two, three or four.
int decimalsNeeded(Money amount);
// A price in the list pattern, with the third and fourth decimal where it has them:
// "3,66", "3,663", "0,0002".
QString priceText(Money amount);
// An amount in the run's currency format: the currency symbol before the amount, the
// minus sign before both ("-$1.234,56").
QString currencyText(Money amount);
// A clock time in the list and report pattern "HH:mm:ss".
QString clockText(const QTime& time);
