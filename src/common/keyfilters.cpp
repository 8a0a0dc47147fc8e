#include "common/keyfilters.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace {

// Lowers the text of the box it validates, whichever way the text arrived.
class LowerCaseValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toLower();
        return Acceptable;
    }
};

} // namespace

QChar turkishUpperKey(QChar typed) {
    const char16_t c = typed.unicode();
    if (c == u'i')
        return QChar(u'İ');
    if (c == u'ı')
        return QChar(u'I');
    if (c >= u'a' && c <= u'z')
        return QChar(static_cast<char16_t>(c - u'a' + u'A'));
    switch (c) {
    case u'ç':
        return QChar(u'Ç');
    case u'ğ':
        return QChar(u'Ğ');
    case u'ö':
        return QChar(u'Ö');
    case u'ş':
        return QChar(u'Ş');
    case u'ü':
        return QChar(u'Ü');
    default:
        return typed;
    }
}

QString turkishUpper(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        c = turkishUpperKey(c);
    return out;
}

QChar emailKey(QChar typed) {
    switch (typed.unicode()) {
    case u'ç':
        return QChar(u'c');
    case u'ğ':
        return QChar(u'g');
    case u'ı':
    case u'İ':
        return QChar(u'i');
    case u'ö':
        return QChar(u'o');
    case u'ş':
        return QChar(u's');
    case u'ü':
        return QChar(u'u');
    default:
        return typed;
    }
}

KeyFilter* KeyFilter::email(QObject* widget) {
    if (auto* box = qobject_cast<QLineEdit*>(widget))
        box->setValidator(new LowerCaseValidator(box));
    auto* filter = new KeyFilter(&emailKey, widget);
    widget->installEventFilter(filter);
    return filter;
}

KeyFilter* KeyFilter::turkishUpperCase(QObject* widget) {
    auto* filter = new KeyFilter(&turkishUpperKey, widget);
    widget->installEventFilter(filter);
    return filter;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (text.size() != 1)
        return false;
    const QChar replaced = rule_(text.at(0));
    if (replaced == text.at(0))
        return false;
    // The replacement passes this filter unchanged, as the rule maps its result to itself.
    QKeyEvent changed(QEvent::KeyPress, key->key(), key->modifiers(), QString(replaced),
                      key->isAutoRepeat(), static_cast<ushort>(key->count()));
    QCoreApplication::sendEvent(watched, &changed);
    return true;
}
