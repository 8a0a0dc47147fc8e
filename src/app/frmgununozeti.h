#pragma once

#include "app/daysummary.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmgununozeti;
}
class QChart;
class frmmusteri_listesi;

// "Günün Özeti": the day's sales, collections and cash, what customers owe (with the promises
// and the age of the debts) and what the shop owes its suppliers, with two charts. Each figure
// opens the report or screen that lists it.
class frmgununozeti final : public QDialog {
    Q_OBJECT
public:
    struct Screens {
        std::function<void()> cashBook;
        std::function<void()> worklist;
    };
    frmgununozeti(frmmusteri_listesi& reports, Screens screens);
    ~frmgununozeti() override;

    // Reads every figure afresh and shows the window modally.
    void openModal();
    // Reads every figure and draws the charts, as opening does.
    void refresh();

private:
    void fillMonthsChart(const QList<daysummary::Month>& months);
    void fillAgesChart(const daysummary::Customers& customers);

    std::unique_ptr<Ui::frmgununozeti> ui;
    frmmusteri_listesi& reports_;
    Screens screens_;
    QChart* months_ = nullptr;
    QChart* ages_ = nullptr;
};
