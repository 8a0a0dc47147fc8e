#include "common/moneyedit.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QValidator>
#include <algorithm>
#include <cmath>

namespace {

constexpr int fewestDecimals = 2;
constexpr int mostDecimals = 4;
// Whole digits that the stored form of an amount can hold.
constexpr int mostWholeDigits = 14;

// Takes what Money::parse reads, with at most the box's decimals. A number on its way
// there (empty, a lone sign, a dot before the next thousands group) is intermediate.
class DecimalValidator final : public QValidator {
public:
    DecimalValidator(const int& decimals, QObject* parent)
        : QValidator(parent), decimals_(decimals) {}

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
        // Thousands dots in the wrong places are dropped; what still does not read is zero.
        const auto read = Money::parse(QString(input).remove(QLatin1Char('.')));
        input = read ? read->toText(decimals_) : Money().toText(decimals_);
    }

private:
    const int& decimals_; // the box's own count, so that a change needs no second copy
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
    setValidator(new DecimalValidator(decimals_, this));
    setAmount(Money());
    connect(this, &QLineEdit::editingFinished, this, &DecimalEdit::normalise);
}

void DecimalEdit::setDecimals(int decimals) {
    decimals_ = std::clamp(decimals, fewestDecimals, mostDecimals);
    setAmount(amount());
}

Money DecimalEdit::amount() const { return Money::parse(text()).value_or(Money()); }

void DecimalEdit::setAmount(Money amount) { setText(amount.toText(decimals_, thousands_)); }

void DecimalEdit::normalise() {
    // The value read before the text is rewritten, so rounding happens once.
    setAmount(Money::parse(QString(text()).remove(QLatin1Char('.'))).value_or(amount()));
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
double NumberEdit::value() const {
    return static_cast<double>(amount().tenThousandths()) / Money::Scale;
}

void NumberEdit::setValue(double value) {
    setAmount(Money::fromTenThousandths(std::llround(value * Money::Scale)));
}
