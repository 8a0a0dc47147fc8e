/*
 * Hands the cash-out form's controls to the shared entry dialog, after setupUi has created them.
 */
#include "cash/frmcikan.h"

#include "ui_frmcikan.h"

frmcikan::frmcikan() : CashEntryDialog(cashbook::Direction::Out), ui(std::make_unique<Ui::frmcikan>()) {
    ui->setupUi(this);
    useControls({ui->dtptarih, ui->dtpsaat, ui->edt_aciklama, ui->edt_cikan, ui->cmbox_paratipi,
                 ui->btn_ekle},
                ui->btn_vazgec);
}

frmcikan::~frmcikan() = default;
