#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmilk;
}

// The first-use window: the first steps, until the user asks not to see it again.
class frmilk : public QDialog {
    Q_OBJECT
public:
    frmilk();
    ~frmilk() override;

    // Shows the window modally; with the box "Tekrar Gösterme" only at the first use.
    void showFirstSteps(bool offerDontShowAgain);

protected:
    void done(int result) override;

private:
    std::unique_ptr<Ui::frmilk> ui;
    bool offeredDontShowAgain_ = false;
};
