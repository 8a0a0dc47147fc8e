#include "common/keyfilters.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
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
    filter->watch(widget);
    return filter;
}

KeyFilter* KeyFilter::turkishUpperCase(QObject* widget) {
    auto* filter = new KeyFilter(&turkishUpperKey, widget);
    filter->watch(widget);
    return filter;
}

void KeyFilter::watch(QObject* widget) {
    widget->installEventFilter(this);
    // An editable combo box keeps the focus and hands typed keys straight to its line edit,
    // past the line edit's filters: the keys are caught on the combo box.
    auto* combo = qobject_cast<QComboBox*>(widget->parent());
    if (combo && combo->lineEdit() == widget)
        combo->installEventFilter(this);
}

void KeyFilter::watchCompleterOf(QObject* watched) {
    auto* combo = qobject_cast<QComboBox*>(watched);
    auto* box = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(watched);
    if (!box || !box->completer())
        return;
    // An open completer list takes the keys and hands them straight to the box, past its
    // filters. The list opens only after a key typed into the box, so watching it from the
    // box's first key on catches every key typed while it is open.
    // An inline completer (the default of an editable combo box) has no list at all, and
    // asking for it never makes one.
    QAbstractItemView* list = box->completer()->popup();
    if (list && !watchedLists_.contains(list)) {
        watchedLists_.append(list);
        list->installEventFilter(this);
    }
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    watchCompleterOf(watched);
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
