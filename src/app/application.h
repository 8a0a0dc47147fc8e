#pragma once

#include <QApplication>

// The application object: title, look and the last-resort error report for an error that
// escapes an event handler.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
