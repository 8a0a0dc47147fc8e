#pragma once

#include "cash/cashentry.h"

#include <memory>

namespace Ui {
class frmcikan;
}

// The cash-out dialog ("Çıkan"): money paid out by hand, the correction of such a row, and
// the money out of a cheque that the cheque book uses or pays.
class frmcikan final : public CashEntryDialog {
public:
    frmcikan();
    ~frmcikan() override;

private:
    std::unique_ptr<Ui::frmcikan> ui;
};
