#pragma once

#include <QWidget>
#include <functional>

// Runs the action on the next modal window as soon as it is shown (for instance to answer
// or close it), so that a test can go on past a screen that waits for the user.
void whenModalShown(std::function<void(QWidget*)> action);
