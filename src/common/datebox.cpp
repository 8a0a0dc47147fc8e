#include "common/datebox.h"

#include "common/prompts.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTimer>

namespace {

constexpr int longestDateText = 10;

bool isSeparator(QChar c) {
    return c == u'.' || c == u',' || c == u'/' || c == u'-' || c == u' ';
}

bool isDateCharacter(QChar c) {
    return (c >= u'0' && c <= u'9') || isSeparator(c);
}

bool onlyDateCharacters(const QString& text) {
    return std::all_of(text.begin(), text.end(), isDateCharacter);
}

int separatorsIn(const QString& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), isSeparator));
}

// Eats the mouse press that is on its way to another control of the window, then goes.
class ClickSwallower final : public QObject {
public:
    ClickSwallower(QWidget* window, QWidget* keeper) : window_(window), keeper_(keeper) {
        qApp->installEventFilter(this);
        // The press is delivered as soon as the focus change ends; nothing waits longer.
        QTimer::singleShot(0, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
            return false;
        auto* target = static_cast<QWidget*>(watched);
        if (target->window() != window_ || target == keeper_ || keeper_->isAncestorOf(target))
            return false;
        deleteLater();
        return true;
    }

private:
    QWidget* window_;
    QWidget* keeper_;
};

void swallowNextClickIn(QWidget* window, QWidget* keeper) {
    new ClickSwallower(window, keeper);
}

} // namespace

std::optional<QDate> dateFromTypedText(const QString& typed) {
    const QString text = typed.trimmed();
    static const QRegularExpression eightDigits(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    static const QRegularExpression separated(
        QStringLiteral("^(\\d{1,2})[.,/\\- ](\\d{1,2})[.,/\\- ](\\d{4})$"));
    QRegularExpressionMatch match = eightDigits.match(text);
    if (!match.hasMatch())
        match = separated.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(),
                     match.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

DateBox::DateBox(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
}

std::optional<QDate> DateBox::typedDate() const {
    const std::optional<QDate> date = dateFromTypedText(lineEdit()->text());
    if (!date || *date < minimumDate() || *date > maximumDate())
        return std::nullopt;
    return date;
}

QValidator::State DateBox::validate(QString& input, int& pos) const {
    if (!typing_)
        return QDateEdit::validate(input, pos);
    if (input.size() > longestDateText || !onlyDateCharacters(input))
        return QValidator::Invalid;
    const std::optional<QDate> date = dateFromTypedText(input);
    if (date && *date >= minimumDate() && *date <= maximumDate())
        return QValidator::Acceptable;
    return QValidator::Intermediate;
}

QDateTime DateBox::dateTimeFromText(const QString& text) const {
    if (typing_) {
        if (const std::optional<QDate> date = dateFromTypedText(text))
            return QDateTime(*date, time());
    }
    return QDateEdit::dateTimeFromText(text);
}

void DateBox::forwardToText(QKeyEvent* event) {
    QLineEdit* text = lineEdit();
    // The plain box would read every key into its day, month and year parts and put its
    // own text back; the typed text is the user's until it is read as a whole.
    const QSignalBlocker ownText(text);
    typing_ = true;
    if (freshStart_ && !event->text().isEmpty())
        text->clear();
    freshStart_ = false;
    text->event(event);
    event->accept();
}

bool DateBox::takeTypedDate() {
    if (!typing_)
        return true;
    const std::optional<QDate> date = typedDate();
    if (!date) {
        complain();
        return false;
    }
    typing_ = false;
    freshStart_ = true;
    // Shown again in the box's own format, also when the date is the one it held.
    setDateTime(QDateTime(*date, time()));
    return true;
}

bool DateBox::dateRead() {
    return takeTypedDate();
}

void DateBox::complain() {
    if (complaining_)
        return;
    complaining_ = true;
    const QString typed = lineEdit()->text().trimmed();
    showMessage(QStringLiteral("\"%1\" bir tarih olarak okunamadı.\nTarihi gün.ay.yıl olarak "
                               "yazınız, örneğin 06.01.2027.")
                    .arg(typed),
                QStringLiteral("Uyarı"), Prompts::Icon::Warning);
    complaining_ = false;
    setFocus(Qt::OtherFocusReason);
    // Taking the focus back shows the old date again: the user sees what he typed.
    const QSignalBlocker ownText(lineEdit());
    lineEdit()->setText(typed);
    lineEdit()->selectAll();
    freshStart_ = true;
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (plain && text.size() == 1 && text.at(0).isPrint()) {
        // Letters have no place in a date; digits and separators make the typed text.
        if (isDateCharacter(text.at(0)))
            forwardToText(event);
        else
            event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        freshStart_ = false;
        forwardToText(event);
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (typing_) {
            forwardToText(event);
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (!takeTypedDate()) {
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QDateEdit::keyPressEvent(event);
}

bool DateBox::focusNextPrevChild(bool next) {
    if (typing_) {
        const QString text = lineEdit()->text();
        // "06" Tab "01" Tab "2027": Tab after a day or a month goes on to the next part.
        if (next && !typedDate() && separatorsIn(text) < 2 && !text.isEmpty() &&
            text.back().isDigit()) {
            const QSignalBlocker ownText(lineEdit());
            lineEdit()->end(false);
            lineEdit()->insert(QStringLiteral("."));
            return true;
        }
        if (!takeTypedDate())
            return true;
        return QWidget::focusNextPrevChild(next);
    }
    return QDateEdit::focusNextPrevChild(next);
}

void DateBox::focusInEvent(QFocusEvent* event) {
    QDateEdit::focusInEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        freshStart_ = true;
}

void DateBox::focusOutEvent(QFocusEvent* event) {
    if (typing_) {
        const Qt::FocusReason reason = event->reason();
        // Another window or a popup takes the focus for a while: the typed text waits.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
            reason == Qt::MenuBarFocusReason || complaining_) {
            QWidget::focusOutEvent(event);
            return;
        }
        if (!takeTypedDate()) {
            // The click that took the focus away (on "Kaydet", say) is not acted on: the
            // box keeps the focus and the screen does nothing with the old date.
            if (reason == Qt::MouseFocusReason)
                swallowNextClickIn(window(), this);
            QWidget::focusOutEvent(event);
            return;
        }
    }
    QDateEdit::focusOutEvent(event);
}

bool DateBox::event(QEvent* event) {
    // A function key or a shortcut (F5, F10: save) first reads the typed date, so that the
    // command acts on it; a text that is no date stops the command.
    if (event->type() == QEvent::ShortcutOverride && typing_) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool editing = key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
                             key->matches(QKeySequence::Paste) ||
                             key->matches(QKeySequence::Undo) ||
                             key->matches(QKeySequence::SelectAll);
        const bool command =
            !editing && ((key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35) ||
                         (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
        if (command && !takeTypedDate()) {
            event->accept();
            return true;
        }
    }
    return QDateEdit::event(event);
}

void DateBox::hideEvent(QHideEvent* event) {
    // A text left unread when the screen closes is dropped, never carried to its next use.
    if (typing_) {
        typing_ = false;
        setDateTime(dateTime());
    }
    freshStart_ = true;
    QDateEdit::hideEvent(event);
}
