#pragma once

#include "reports/reportfilters.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmtariharasi;
}

// The transaction report by date range ("İşlem Bazında Rapor"): customer lines between two
// dates, every kind or the debts or the collections, of every customer or of one group,
// optionally only of customers who owe; printed as "frx_islembazinda" or written to a
// workbook.
class frmtariharasi final : public QDialog {
    Q_OBJECT
public:
    using ShowReport = std::function<void(const TransactionFilter& filter, QWidget* parent)>;
    explicit frmtariharasi(ShowReport showReport);
    ~frmtariharasi() override;

    // Modal; the dates propose the last month and the group list is read afresh, with every
    // customer chosen. The kind, the debtor box and the order stay as they were left.
    void openModal();

    TransactionFilter filter() const;
    // "Raporla": the report in the preview.
    void print();
    // "Excele Gönder": the same lines to a workbook, with each customer's balance when only
    // customers who owe are listed.
    void exportToExcel();

private:
    std::unique_ptr<Ui::frmtariharasi> ui;
    ShowReport showReport_;
};
