/*
 * Runs one of two report callbacks, chosen by a radio button, and then accepts; leaving through
 * Button2 runs neither.
 */
#include "reports/frmgunlukraporsec.h"

#include "common/errorreport.h"
#include "ui_frmgunlukraporsec.h"

frmgunlukraporsec::frmgunlukraporsec(Reports reports)
    : ui(std::make_unique<Ui::frmgunlukraporsec>()), reports_(std::move(reports)) {
    ui->setupUi(this);
    connectCommand(ui->Button1, &QPushButton::clicked, this, [this] { showChosen(); });
    connect(ui->Button2, &QPushButton::clicked, this, &QDialog::reject);
}

frmgunlukraporsec::~frmgunlukraporsec() = default;

void frmgunlukraporsec::openModal() {
    exec();
}

void frmgunlukraporsec::showChosen() {
    // Only the credit choice is tested, so cash sales is what any other state of the buttons
    // gives.
    if (ui->rdbtn_vadeli->isChecked())
        reports_.creditSales(this);
    else
        reports_.cashSales(this);
    accept();
}
