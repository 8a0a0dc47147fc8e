#include "reports/frmdetaysecim.h"

#include "common/errorreport.h"
#include "data/database.h"
#include "reports/reportqueries.h"
#include "ui_frmdetaysecim.h"

frmdetaysecim::frmdetaysecim(ShowList showList)
    : ui(std::make_unique<Ui::frmdetaysecim>()), showList_(std::move(showList)) {
    ui->setupUi(this);
    connect(ui->rdbtn_goreyazdir, &QRadioButton::toggled, ui->cmbox_ozelalan, &QWidget::setEnabled);
    connectCommand(ui->Button1, &QPushButton::clicked, this, [this] { print(); });
}

// Defined here, where the Ui class is complete; unique_ptr cannot delete it through the header's
// forward declaration.
frmdetaysecim::~frmdetaysecim() = default;

void frmdetaysecim::openModal() {
    // Without clearing, a second showing would append the groups again.
    ui->cmbox_ozelalan->clear();
    ui->cmbox_ozelalan->addItems(reportqueries::customerGroups(db()));
    exec();
}

DebtorFilter frmdetaysecim::filter() const {
    DebtorFilter f;
    f.balance = ui->chkbox_borcuolmayanlaridayazdir->isChecked() ? DebtorFilter::Balance::Any
                                                                 : DebtorFilter::Balance::Owing;
    // With no group to choose the list is empty, never every customer.
    if (ui->rdbtn_goreyazdir->isChecked())
        f.group = ui->cmbox_ozelalan->currentText();
    f.overCreditLimit = ui->chkbox_limitiasanlar->isChecked();
    f.order = DebtorFilter::Order::ByName;
    return f;
}

void frmdetaysecim::print() {
    showList_(filter(), this);
}
