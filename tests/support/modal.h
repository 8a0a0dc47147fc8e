#pragma once

#include <QWidget>
#include <functional>

class QTimer;

// Runs the action on the next modal window as soon as it is shown (for instance to answer
// or close it), so that a test can go on past a screen that waits for the user. When a
// check inside the action fails, every modal window is closed so that the test ends at
// once. Answers the timer that waits for the window (it deletes itself once it has acted).
QTimer* whenModalShown(std::function<void(QWidget*)> action);

// Opens a modal screen with `open` and runs `steps` while it is shown. The steps must leave
// the screen closed; a screen still open afterwards, or never shown, fails the test.
void whileShown(QWidget& screen, const std::function<void()>& open,
                const std::function<void()>& steps);
