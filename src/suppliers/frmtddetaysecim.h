#pragma once

#include "reports/reportfilters.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmtddetaysecim;
}

// The creditor-supplier list: suppliers the shop owes (or every supplier with a line),
// all or one sector, printed as "frx_tddetay"; it stays open for another print.
class frmtddetaysecim final : public QDialog {
    Q_OBJECT
public:
    using ShowList = std::function<void(const SupplierBalanceFilter& filter, QWidget* parent)>;
    explicit frmtddetaysecim(ShowList showList);
    ~frmtddetaysecim() override;

    // Modal, with the sectors read afresh.
    void openModal();
    SupplierBalanceFilter filter() const;
    void print();

private:
    std::unique_ptr<Ui::frmtddetaysecim> ui;
    ShowList showList_;
};
