#include "common/entrykeys.h"

#include "common/datebox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>
#include <QToolButton>

namespace {

bool choosesValueWithArrows(const QWidget* control) {
    return qobject_cast<const QComboBox*>(control) ||
           qobject_cast<const QAbstractSpinBox*>(control) ||
           qobject_cast<const QAbstractItemView*>(control) ||
           qobject_cast<const QAbstractSlider*>(control);
}

bool isPushButton(const QWidget* control) {
    return qobject_cast<const QPushButton*>(control) || qobject_cast<const QToolButton*>(control);
}

// The Enter key of the number pad carries the keypad modifier, so that one is masked out first.
// The rest must match exactly: Ctrl+Enter counts, Ctrl+Shift+Enter does not.
bool isLineBreakKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (modifiers == Qt::ControlModifier || modifiers == Qt::ShiftModifier);
}

// A new line in a multi-line box; false when the control is none.
bool breakLine(QWidget* control) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control); plain && !plain->isReadOnly()) {
        plain->insertPlainText(QStringLiteral("\n"));
        return true;
    }
    if (auto* rich = qobject_cast<QTextEdit*>(control); rich && !rich->isReadOnly()) {
        rich->insertPlainText(QStringLiteral("\n"));
        return true;
    }
    return false;
}

} // namespace

EntryFormKeys::EntryFormKeys(QWidget* form) : QObject(form), form_(form) {
    // Watching at the application sees the key before the focused control and its own
    // filters, and covers controls that the form gains later.
    qApp->installEventFilter(this);
}

// The handler is a child of the form and is deleted with it, so the returned reference must not be
// kept longer than the form.
EntryFormKeys& EntryFormKeys::install(QWidget* form) {
    return *new EntryFormKeys(form);
}

EntryFormKeys& EntryFormKeys::enterMovesOn() {
    handled_ |= Enter;
    return *this;
}

EntryFormKeys& EntryFormKeys::arrowsMove() {
    handled_ |= Arrows;
    return *this;
}

EntryFormKeys& EntryFormKeys::f5Presses(QAbstractButton* save) {
    handled_ |= F5;
    save_ = save;
    return *this;
}

EntryFormKeys& EntryFormKeys::escapeCloses() {
    return escapeRuns([form = QPointer<QWidget>(form_)] {
        if (form)
            form->close();
    });
}

EntryFormKeys& EntryFormKeys::escapePresses(QAbstractButton* cancel) {
    // The guarded pointer turns null when the button is deleted; Escape is then still swallowed
    // but presses nothing.
    return escapeRuns([button = QPointer<QAbstractButton>(cancel)] {
        if (button)
            button->click();
    });
}

EntryFormKeys& EntryFormKeys::escapeRuns(std::function<void()> action) {
    handled_ |= Escape;
    escape_ = std::move(action);
    return *this;
}

EntryFormKeys& EntryFormKeys::keepKeys(QWidget* control, Keys keys) {
    // Several calls for one control add up.
    kept_[control] |= keys;
    // The map is keyed by address, so the entry has to go with the control; a later widget at the
    // same address would otherwise inherit its kept keys.
    connect(control, &QObject::destroyed, this, [this, control] { kept_.remove(control); });
    return *this;
}

bool EntryFormKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* control = static_cast<QWidget*>(watched);
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (passFunctionKeyFromList(control, key))
        return true;
    if (!belongsToForm(control))
        return false;
    return handle(control, key);
}

bool EntryFormKeys::passFunctionKeyFromList(QWidget* list, const QKeyEvent& key) {
    // An open suggestion list holds the keyboard and hands the keys it does not use straight
    // to its box, past the form and the window's shortcuts. A function key closes the list
    // and reaches the box again as a key of its own, so that F5 saves and the screen's other
    // function keys act while the list is open.
    if (key.key() < Qt::Key_F1 || key.key() > Qt::Key_F35 ||
        (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    QWidget* box = list->windowType() == Qt::Popup ? list->focusProxy() : nullptr;
    if (!box || !belongsToForm(box))
        return false;
    list->hide();
    QKeyEvent again(QEvent::KeyPress, key.key(), key.modifiers(), key.text());
    QCoreApplication::sendEvent(box, &again);
    return true;
}

bool EntryFormKeys::belongsToForm(const QWidget* control) const {
    // isAncestorOf stops at window borders, so open pop-ups (a combo box's list, a
    // completer) keep their own keys.
    return control == form_ || form_->isAncestorOf(control);
}

EntryFormKeys::Keys EntryFormKeys::keptBy(const QWidget* control) const {
    // The nearest control with an entry decides, and entries further out are not merged in. The
    // walk ends before the form, so only entries for controls inside it count.
    for (const QWidget* w = control; w && w != form_; w = w->parentWidget()) {
        if (const auto kept = kept_.find(w); kept != kept_.end())
            return *kept;
    }
    return {};
}

bool EntryFormKeys::handle(QWidget* control, const QKeyEvent& key) {
    // Enter moves on from a multi-line box as from any other; these keys start a new line.
    if (isLineBreakKey(key) && breakLine(control))
        return true;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const Keys kept = keptBy(control);
    const auto wanted = [&](Key k) { return handled_.testFlag(k) && !kept.testFlag(k); };
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!wanted(Enter))
            return false;
        if (isPushButton(control))
            static_cast<QAbstractButton*>(control)->click();
        else
            moveFocus(true);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up: {
        if (!wanted(Arrows))
            return false;
        for (const QWidget* w = control; w && w != form_; w = w->parentWidget()) {
            if (choosesValueWithArrows(w))
                return false;
        }
        moveFocus(key.key() == Qt::Key_Down);
        return true;
    }
    case Qt::Key_F5:
        if (!wanted(F5))
            return false;
        // A typed date that is no date has just been named by its box: nothing is saved.
        if (auto* date = qobject_cast<DateBox*>(control); date && date->holdsUnreadText())
            return true;
        if (save_)
            save_->click();
        return true;
    case Qt::Key_Escape:
        if (!wanted(Escape))
            return false;
        escape_();
        return true;
    default:
        return false;
    }
}

void EntryFormKeys::moveFocus(bool forward) {
    // A Tab sent to the form moves the focus by the toolkit's own tab-order rules (visible,
    // enabled, accepting focus, wrapping at the end) without reaching the focused control.
    QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier);
    // This Tab passes through eventFilter as well, but handle() has no case for it and lets it go
    // on to the form.
    QCoreApplication::sendEvent(form_, &tab);
}

void keysPressButtons(QWidget* window,
                      std::initializer_list<std::pair<Qt::Key, QAbstractButton*>> keys) {
    for (const auto& [key, button] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), window);
        // The button is also the context of the connection, so the connection ends with the button
        // and the lambda never meets a deleted one.
        QObject::connect(shortcut, &QShortcut::activated, button, [button = button] {
            if (button->isVisible())
                button->click();
        });
    }
}
