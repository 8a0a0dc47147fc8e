#pragma once

#include "cash/cashentry.h"

#include <memory>

namespace Ui {
class frmgiren;
}

// The cash-in dialog ("Giren"): money received by hand, or the correction of such a row.
class frmgiren final : public CashEntryDialog {
public:
    frmgiren();
    ~frmgiren() override;

private:
    std::unique_ptr<Ui::frmgiren> ui;
};
