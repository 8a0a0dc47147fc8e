#include "common/moneyedit.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QValidator>
#include <algorithm>
#include <cmath>

namespace {

constexpr int fewestDecimals = 2;
constexpr int mostDecimals = 4;
// Whole digits that the stored form of an amount can hold.
constexpr int mostWholeDigits = 14;

// Takes what could be a number with at most the box's decimals: digits, dots, one comma,
// a sign in front. What does not read as one (a lone sign, "12.50") is intermediate, and
// stays as typed.
class DecimalValidator final : public QValidator {
public:
    DecimalValidator(const int& decimals, bool thousands, QObject* parent)
        : QValidator(parent), decimals_(decimals), thousands_(thousands) {}

    State validate(QString& input, int&) const override {
        static const QRegularExpression shape(QStringLiteral(R"(^[+-]?([0-9.]*)(?:,([0-9]*))?$)"));
        const QRegularExpressionMatch m = shape.match(input);
        if (!m.hasMatch() || m.captured(2).size() > decimals_)
            return Invalid;
        if (QString(m.captured(1)).remove(QLatin1Char('.')).size() > mostWholeDigits)
            return Invalid;
        return Money::parse(input) ? Acceptable : Intermediate;
    }

    void fixup(QString& input) const override {
        if (input.trimmed().isEmpty())
            input = Money().toText(decimals_, thousands_);
    }

private:
    const int& decimals_; // the box's own count, so that a change needs no second copy
    bool thousands_;
};

} // namespace

int decimalPlacesSetting(const QString& stored) {
    bool ok = false;
    const int places = stored.trimmed().toInt(&ok);
    return ok && places >= fewestDecimals && places <= mostDecimals ? places : fewestDecimals;
}

DecimalEdit::DecimalEdit(bool thousands, QWidget* parent)
    : QLineEdit(parent), thousands_(thousands) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new DecimalValidator(decimals_, thousands_, this));
    setAmount(Money());
    connect(this, &QLineEdit::editingFinished, this, &DecimalEdit::normalise);
}

void DecimalEdit::setDecimals(int decimals) {
    decimals_ = std::clamp(decimals, fewestDecimals, mostDecimals);
    normalise();
}

std::optional<Money> DecimalEdit::amount() const {
    if (text().trimmed().isEmpty())
        return Money();
    return Money::parse(text());
}

void DecimalEdit::setAmount(Money amount) { setText(amount.toText(decimals_, thousands_)); }

void DecimalEdit::normalise() {
    // Text that is no number stays as it is, for the save-time check to point at.
    if (const std::optional<Money> read = amount())
        setAmount(*read);
}

void DecimalEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A click places the cursor after the focus has arrived, so the selection waits for it.
    if (event->reason() == Qt::MouseFocusReason)
        selectAfterClick_ = true;
    else if (event->reason() != Qt::PopupFocusReason)
        selectAll();
}

void DecimalEdit::focusOutEvent(QFocusEvent* event) {
    selectAfterClick_ = false;
    QLineEdit::focusOutEvent(event);
}

void DecimalEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (selectAfterClick_)
        selectAll();
}

void DecimalEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (selectAfterClick_) {
        selectAfterClick_ = false;
        selectAll();
    }
}

void DecimalEdit::keyPressEvent(QKeyEvent* event) {
    // The decimal key of the numeric keypad gives the decimal comma, whatever the keyboard.
    const bool keypadDecimal = event->modifiers().testFlag(Qt::KeypadModifier) &&
                               (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma);
    if (!keypadDecimal) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!isReadOnly())
        insert(QStringLiteral(","));
    event->accept();
}

MoneyEdit::MoneyEdit(QWidget* parent) : DecimalEdit(true, parent) {}

void MoneyEdit::offerDecimalsMenu() {
    if (decimalsMenu_)
        return;
    decimalsMenu_ = new QMenu(this);
    decimalsMenu_->setObjectName(QStringLiteral("decimalsMenu"));
    for (int places = fewestDecimals; places <= mostDecimals; ++places) {
        QAction* choice =
            decimalsMenu_->addAction(QStringLiteral("Virgülden sonra %1 hane olsun").arg(places));
        connect(choice, &QAction::triggered, this, [this, places] {
            setDecimals(places);
            Q_EMIT decimalsChosen(places);
        });
    }
}

void MoneyEdit::contextMenuEvent(QContextMenuEvent* event) {
    if (decimalsMenu_)
        decimalsMenu_->exec(event->globalPos());
    else
        QLineEdit::contextMenuEvent(event);
}

NumberEdit::NumberEdit(QWidget* parent) : DecimalEdit(false, parent) {}

// A quantity is read and written by the same Turkish number rules as an amount, to the
// same four places.
std::optional<double> NumberEdit::value() const {
    const std::optional<Money> read = amount();
    if (!read)
        return std::nullopt;
    return static_cast<double>(read->tenThousandths()) / Money::Scale;
}

void NumberEdit::setValue(double value) {
    setAmount(Money::fromTenThousandths(std::llround(value * Money::Scale)));
}
