#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <type_traits>

// The default error report: the error's own text in a box captioned "Tellavo". The
// command that failed has been rolled back by its transaction by the time it is shown.
void reportError(const QString& text);

// Runs one user command; an error it does not handle itself goes to the default report.
void runCommand(const std::function<void()>& command);

// Connects a signal to a command that runs under the default error report. The command
// takes no arguments or those of the signal.
template <typename Sender, typename Signal, typename Command>
QMetaObject::Connection connectCommand(Sender* sender, Signal signal, QObject* context,
                                       Command command) {
    return QObject::connect(sender, signal, context, [command = std::move(command)](const auto&... args) {
        if constexpr (std::is_invocable_v<const Command&, decltype(args)...>)
            runCommand([&] { command(args...); });
        else
            runCommand([&] { command(); });
    });
}
