#include "common/maskedit.h"

#include <QKeyEvent>

QString digitsOnly(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    return digits;
}

QString MaskEdit::maskedText() const {
    // The mask ends in ";" and the character that marks an unfilled position.
    const QString mask = inputMask();
    if (mask.isEmpty())
        return text();
    return displayText().replace(mask.back(), QLatin1Char(' '));
}

void MaskEdit::setDigits(const QString& text) {
    QString digits = digitsOnly(text);
    if (isPhone()) {
        while (digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
    }
    setText(digits);
}

void MaskEdit::keyPressEvent(QKeyEvent* event) {
    // Turkish numbers are usually written with the trunk 0 in front; kept, it would push
    // the last digit out of the ten positions.
    if (isPhone() && event->text() == QLatin1String("0") && atFirstDigit()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool MaskEdit::isPhone() const {
    const QString mask = inputMask();
    return mask == masks::phoneGroups || mask == masks::phoneBrackets;
}

bool MaskEdit::atFirstDigit() const {
    const int position = hasSelectedText() ? selectionStart() : cursorPosition();
    return digitsOnly(displayText().left(position)).isEmpty();
}
