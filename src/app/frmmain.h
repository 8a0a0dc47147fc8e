#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class frmmain;
}
class ScreenRegistry;

// The main window: ten pages of commands; closing it ends the program.
class frmmain : public QWidget {
    Q_OBJECT
public:
    explicit frmmain(ScreenRegistry& screens);
    ~frmmain() override;

    // Shown once per run, after the hand-over or the login.
    void showForRun();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::unique_ptr<Ui::frmmain> ui;
    ScreenRegistry& screens_;
};
