#pragma once

#include "reports/reportfilters.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class frmozelliste;
}

// The special list: customers who owe, longest silent first or by balance, those who never
// paid, or those who owe nothing; optionally only balances within a range, both ends
// included. It stays open for another print.
class frmozelliste final : public QDialog {
    Q_OBJECT
public:
    struct Reports {
        std::function<void(const DebtorFilter& filter, QWidget* parent)> debtors;
        std::function<void(const std::optional<BalanceRange>& range, QWidget* parent)>
            byLastTransaction;
    };
    explicit frmozelliste(Reports reports);
    ~frmozelliste() override;

    void openModal();
    // "Raporla": a box that does not read as an amount, or a range that ends before it
    // starts, gets a message and shows nothing.
    void print();

private:
    // The range while "Bakiye Aralığı" is ticked; false when a box does not read.
    bool readRange(std::optional<BalanceRange>& range);
    DebtorFilter debtorFilter(const std::optional<BalanceRange>& range) const;
    void rangeTicked(bool ticked);

    std::unique_ptr<Ui::frmozelliste> ui;
    Reports reports_;
};
