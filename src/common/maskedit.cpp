#include "common/maskedit.h"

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
