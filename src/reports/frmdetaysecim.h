#pragma once

#include "reports/reportfilters.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmdetaysecim;
}

// The debtor list: customers who owe (or every customer with a line), all or one group,
// by name, printed as "frx_detay"; it stays open for another print.
class frmdetaysecim final : public QDialog {
    Q_OBJECT
public:
    using ShowList = std::function<void(const DebtorFilter& filter, QWidget* parent)>;
    explicit frmdetaysecim(ShowList showList);
    ~frmdetaysecim() override;

    // Modal, with the groups read afresh.
    void openModal();
    DebtorFilter filter() const;
    void print();

private:
    std::unique_ptr<Ui::frmdetaysecim> ui;
    ShowList showList_;
};
