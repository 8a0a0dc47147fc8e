#pragma once

#include <QDate>
#include <QDateEdit>
#include <QString>
#include <optional>

// A date typed as people type it: "06.01.2027", "6.1.2027" or the eight digits "06012027".
// Dots, commas, slashes, dashes and spaces all separate the day, the month and the year;
// the year has four digits. No value for any other text, an impossible date included.
std::optional<QDate> dateFromTypedText(const QString& text);

// The program's date box. The first digit typed after the box took the focus (a click, Tab
// or Enter) starts a new date, which is read as a whole when the user leaves the box or
// presses Enter, an arrow or Tab: a text that is no date in the box's range gets a message
// and the box keeps the focus, so a mistyped date never falls back silently to the old one.
// Tab after the digits of the day or the month goes on to the next part, as in the plain
// box. Up, Down and the calendar change a date that is not being typed as before.
class DateBox final : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    // Whether the box holds the date it shows: false while a typed text is not a date, after
    // the message and with the focus given to the box. A screen checks it before it saves.
    bool dateRead();
    // Whether the box holds typed text not yet read as a date. A function key reads the typed
    // text before the key itself arrives (and names a text that is no date), so a key that
    // finds the text still unread must not act on the old date.
    bool holdsUnreadText() const { return typing_; }

protected:
    bool event(QEvent* event) override;
    QValidator::State validate(QString& input, int& pos) const override;
    QDateTime dateTimeFromText(const QString& text) const override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The text is the user's own, not yet read as a date.
    bool typing_ = false;
    // The next character typed replaces the whole text.
    bool freshStart_ = true;
    bool complaining_ = false;

    std::optional<QDate> typedDate() const;
    // Reads the typed text into the date; false, after the message, when it is no date.
    bool takeTypedDate();
    void complain();
    void forwardToText(QKeyEvent* event);
};
