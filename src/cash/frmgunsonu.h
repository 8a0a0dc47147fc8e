#pragma once

#include "cash/dayclose.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmgunsonu;
}
class GridModel;

// "Gün Sonu": the figures of a chosen day from the cash book and the sales, the cash counted
// in the drawer and the difference; saved as the day's close, printed on the receipt printer
// and on A4, with the earlier closes listed beside it.
class frmgunsonu final : public QDialog {
    Q_OBJECT
public:
    // The printouts, which the report holders make.
    struct Printing {
        std::function<void(const dayclose::Record&)> receipt;
        std::function<void(const dayclose::Record&, QWidget* parent)> a4;
    };
    explicit frmgunsonu(Printing printing);
    ~frmgunsonu() override;

    // Shows the screen modally on today.
    void openModal();

    // The commands, public so that keys and tests reach them.
    void showDay(const QDate& day);
    void saveClose();
    void printReceipt();
    void printA4();

private:
    void showFigures(const dayclose::Figures& figures);
    void updateDifference();
    void refreshHistory();
    // The saved close of the shown day; says so and answers none when it was not closed.
    std::optional<dayclose::Record> savedCloseToPrint();

    std::unique_ptr<Ui::frmgunsonu> ui;
    Printing printing_;
    GridModel* history_ = nullptr;
    dayclose::Figures shown_;
};
