#pragma once

#include "data/money.h"

#include <QLineEdit>

class QMenu;

// The decimal places held by a setting such as FiyatKurusHane or BorcKurusHane: "2", "3"
// or "4"; an empty or unusable value means 2.
int decimalPlacesSetting(const QString& stored);

// A right-aligned box for a Turkish decimal number with a fixed number of decimals. It
// takes only what reads as a number ("1.234,56", "-0,5") with at most that many decimals,
// and on leaving it shows the number in full with its decimals; an empty or unreadable
// box shows zero. Its value is the text it shows, so a value is always rounded to the
// decimals of its box.
class DecimalEdit : public QLineEdit {
    Q_OBJECT
public:
    int decimals() const { return decimals_; }
    // Two to four decimals; the value shown is rounded to the new number of decimals.
    void setDecimals(int decimals);

protected:
    DecimalEdit(bool thousands, QWidget* parent);
    Money amount() const;
    void setAmount(Money amount);

private:
    void normalise();

    int decimals_ = 2;
    bool thousands_;
};

// A money box: "0,00" when empty or zero, thousands dots, two to four decimals. With the
// decimals menu its right-click menu offers "Virgülden sonra 2 hane olsun" (and 3, 4),
// which change its decimals and report the choice, for the screen to store.
class MoneyEdit final : public DecimalEdit {
    Q_OBJECT
public:
    explicit MoneyEdit(QWidget* parent = nullptr);

    Money money() const { return amount(); }
    void setMoney(Money amount) { setAmount(amount); }

    void offerDecimalsMenu();

Q_SIGNALS:
    void decimalsChosen(int decimals);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QMenu* decimalsMenu_ = nullptr;
};

// A number box for quantities and sizes ("2,50", "80,00"), without thousands dots.
class NumberEdit final : public DecimalEdit {
    Q_OBJECT
public:
    explicit NumberEdit(QWidget* parent = nullptr);

    double value() const;
    void setValue(double value);
};
