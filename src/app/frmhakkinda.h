#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmhakkinda;
}

// The about window: the product name, the program version and the maker's web site.
class frmhakkinda : public QDialog {
    Q_OBJECT
public:
    frmhakkinda();
    ~frmhakkinda() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::frmhakkinda> ui;
};
