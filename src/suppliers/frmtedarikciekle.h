#pragma once

#include "suppliers/supplierform.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmtedarikciekle;
}

// The add screen: a new supplier; it stays open for the next one after each save.
class frmtedarikciekle final : public QDialog {
    Q_OBJECT
public:
    frmtedarikciekle();
    ~frmtedarikciekle() override;

    // Modal; the boxes keep what they held when the screen was last closed.
    void openModal();
    void save();

private:
    std::unique_ptr<Ui::frmtedarikciekle> ui;
    SupplierFormWidgets form_;
};
