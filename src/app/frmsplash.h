#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>

namespace Ui {
class frmsplash;
}
class ScreenRegistry;

// The start-up window: opens the database, upgrades the schema, fades in and hands over to
// the login window or, with the security switch off, to the main window. It stays hidden
// for the rest of the run; closing it ends the program.
class frmsplash : public QWidget {
    Q_OBJECT
public:
    explicit frmsplash(ScreenRegistry& screens);
    ~frmsplash() override;

    // The work done as the window is shown: false when the program cannot run on the
    // database, in which case the failure has been shown and the program is ending.
    bool prepareRun();
    // Hides this window and shows the login window or the main window.
    void handOver();
    void endProgram();

Q_SIGNALS:
    void handedOver();
    void programEnded();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fadeStep();
    // The cause of a failure in Turkish, or empty text.
    QString openUserView();
    // The start-up failure message with its cause on the last line; then the program ends.
    void showStartFailure(const QString& cause);

    std::unique_ptr<Ui::frmsplash> ui;
    ScreenRegistry& screens_;
    QTimer fadeTimer_;
    int opacity_ = 0;
    bool prepared_ = false;
};
