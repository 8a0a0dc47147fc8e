/*
 * Hands the cash-in form's controls to the shared entry dialog, after setupUi has created them.
 */
#include "cash/frmgiren.h"

#include "ui_frmgiren.h"

frmgiren::frmgiren() : CashEntryDialog(cashbook::Direction::In), ui(std::make_unique<Ui::frmgiren>()) {
    ui->setupUi(this);
    useControls({ui->dtptarih, ui->dtpsaat, ui->edt_aciklama, ui->edt_giren, ui->cmbox_paratipi,
                 ui->btnekle},
                ui->btnvazgec);
}

frmgiren::~frmgiren() = default;
