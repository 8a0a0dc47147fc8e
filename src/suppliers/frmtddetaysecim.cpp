/*
 * Gathers the choices for a list of supplier balances and passes them, as a filter, to the
 * callback given at construction. openModal() reads the sectors before showing the screen, and
 * each print builds its filter from the boxes as they stand.
 */
#include "suppliers/frmtddetaysecim.h"

#include "common/errorreport.h"
#include "data/database.h"
#include "suppliers/suppliers.h"
#include "ui_frmtddetaysecim.h"

frmtddetaysecim::frmtddetaysecim(ShowList showList)
    : ui(std::make_unique<Ui::frmtddetaysecim>()), showList_(std::move(showList)) {
    ui->setupUi(this);
    connect(ui->rdbtn_goreyazdir, &QRadioButton::toggled, ui->cmbox_ozelalan, &QWidget::setEnabled);
    connectCommand(ui->Button1, &QPushButton::clicked, this, [this] { print(); });
}

frmtddetaysecim::~frmtddetaysecim() = default;

void frmtddetaysecim::openModal() {
    ui->cmbox_ozelalan->clear();
    ui->cmbox_ozelalan->addItems(suppliers::sectors(db()));
    exec();
}

SupplierBalanceFilter frmtddetaysecim::filter() const {
    SupplierBalanceFilter f;
    f.balance = ui->chkbox_borcuolmayanlaridayazdir->isChecked()
                    ? SupplierBalanceFilter::Balance::Any
                    : SupplierBalanceFilter::Balance::Owed;
    // Without the sector button checked, f.sector keeps its default, whatever the combo box shows.
    if (ui->rdbtn_goreyazdir->isChecked())
        f.sector = ui->cmbox_ozelalan->currentText();
    return f;
}

void frmtddetaysecim::print() {
    showList_(filter(), this);
}
