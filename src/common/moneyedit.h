#pragma once

#include "data/money.h"

#include <QLineEdit>
#include <optional>

class QMenu;

// The decimal places held by a setting such as FiyatKurusHane or BorcKurusHane: "2", "3"
// or "4"; an empty or unusable value means 2.
int decimalPlacesSetting(const QString& stored);

// A right-aligned box for a Turkish decimal number with a fixed number of decimals: the
// comma separates the decimals, and a dot is only a thousands separator before a whole
// group of three ("1.250,50"). It refuses keys that cannot be part of a number and more
// decimals than it has; on leaving, a number is shown in full with its decimals and an
// empty box shows zero. Any other text ("12.50") is kept as typed, never turned into some
// other amount: the box then does not read, and the screen says so when it saves
// (numberBoxesRead). It selects its whole text when it gets the focus, so that what is
// typed replaces it.
class DecimalEdit : public QLineEdit {
    Q_OBJECT
public:
    int decimals() const { return decimals_; }
    // Two to four decimals; a value shown is rounded to the new number of decimals.
    void setDecimals(int decimals);
    // False when the text is not a number; an empty box reads as zero.
    bool reads() const { return amount().has_value(); }

protected:
    DecimalEdit(bool thousands, QWidget* parent);
    std::optional<Money> amount() const;
    void setAmount(Money amount);

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void normalise();

    int decimals_ = 2;
    bool thousands_;
    bool selectAfterClick_ = false;
};

// A money box: "0,00" when empty or zero, thousands dots, two to four decimals. With the
// decimals menu its right-click menu offers "Virgülden sonra 2 hane olsun" (and 3, 4),
// which change its decimals and report the choice, for the screen to store.
class MoneyEdit final : public DecimalEdit {
    Q_OBJECT
public:
    explicit MoneyEdit(QWidget* parent = nullptr);

    // No value when the text is not an amount.
    std::optional<Money> money() const { return amount(); }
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

    // No value when the text is not a number.
    std::optional<double> value() const;
    void setValue(double value);
};
