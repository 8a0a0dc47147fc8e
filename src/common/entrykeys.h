#pragma once

#include <QFlags>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <utility>

class QAbstractButton;
class QKeyEvent;
class QWidget;

// The keyboard of an entry form. The form sees each key before its focused control, and
// handles only the keys the screen asks for:
//   Enter       swallowed; the focus moves to the next control in tab order (on a push
//               button Enter presses the button instead)
//   Down / Up   the focus moves to the next / previous control
//   F5          presses the save button, also while a box's suggestion list is open (any
//               function key closes the list and reaches the form and its shortcuts)
//   Escape      closes the form, presses its cancel button or runs the screen's action
//   Ctrl+Enter, Shift+Enter
//               a new line in a multi-line box (addresses, notes), always
// Combo boxes, spin boxes, date pickers, lists and sliders keep Down and Up for choosing
// their own value: without them such a control could not be changed from the keyboard,
// and Enter still moves on from it. A control named with keepKeys() keeps the keys given
// there for itself (a multi-line box keeps Enter for its line breaks).
//
//   EntryFormKeys::install(this).enterMovesOn().arrowsMove()
//       .f5Presses(ui->btn_kaydet).escapeCloses().keepKeys(ui->mm_adres, EntryFormKeys::Enter);
class EntryFormKeys final : public QObject {
public:
    enum Key { Enter = 0x1, Arrows = 0x2, F5 = 0x4, Escape = 0x8 };
    Q_DECLARE_FLAGS(Keys, Key)

    // A key handler for the form, owned by the form; it handles no key until told to.
    static EntryFormKeys& install(QWidget* form);

    EntryFormKeys& enterMovesOn();
    EntryFormKeys& arrowsMove();
    EntryFormKeys& f5Presses(QAbstractButton* save);
    // Escape closes the form (a dialog is rejected).
    EntryFormKeys& escapeCloses();
    EntryFormKeys& escapePresses(QAbstractButton* cancel);
    EntryFormKeys& escapeRuns(std::function<void()> action);
    // The control, and the controls inside it, keep these keys for their own use.
    EntryFormKeys& keepKeys(QWidget* control, Keys keys);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EntryFormKeys(QWidget* form);
    bool handle(QWidget* control, const QKeyEvent& key);
    bool passFunctionKeyFromList(QWidget* list, const QKeyEvent& key);
    bool belongsToForm(const QWidget* control) const;
    Keys keptBy(const QWidget* control) const;
    void moveFocus(bool forward);

    QWidget* form_;
    Keys handled_;
    QPointer<QAbstractButton> save_;
    std::function<void()> escape_;
    QHash<const QWidget*, Keys> kept_;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(EntryFormKeys::Keys)

// The function keys of a window that stand for its buttons, wherever the focus is in the
// window: each key presses its button while the button is shown (a hidden command has no
// key either).
void keysPressButtons(QWidget* window,
                      std::initializer_list<std::pair<Qt::Key, QAbstractButton*>> keys);
