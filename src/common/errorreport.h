#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <functional>

// The default error report: the error's own text in a box captioned "Tellavo". The
// command that failed has been rolled back by its transaction by the time it is shown.
void reportError(const QString& text);

// Runs one user command; an error it does not handle itself goes to the default report.
void runCommand(const std::function<void()>& command);

// Connects a signal to a command that runs under the default error report.
template <typename Sender, typename Signal>
QMetaObject::Connection connectCommand(Sender* sender, Signal signal, QObject* context,
                                       std::function<void()> command) {
    return QObject::connect(sender, signal, context,
                            [command = std::move(command)] { runCommand(command); });
}
