#pragma once

#include "reports/reportfilters.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmtdtariharasi;
}

// The supplier statement: the loaded supplier's lines, all or a date range, all kinds or
// debts or payments, printed as "frx_tdekstre" or exported to a workbook.
class frmtdtariharasi final : public QDialog {
    Q_OBJECT
public:
    using ShowStatement = std::function<void(const AccountFilter& filter, QWidget* parent)>;
    explicit frmtdtariharasi(ShowStatement showStatement);
    ~frmtdtariharasi() override;

    // Modal, for the supplier of that key; the dates reset to the last month.
    void openFor(qint64 supplier);
    AccountFilter filter() const;
    void print();
    void exportToExcel();

private:
    std::unique_ptr<Ui::frmtdtariharasi> ui;
    ShowStatement showStatement_;
    qint64 supplier_ = 0;
};
