/*
 * Takes an expiry date range and passes the matching products to the callback given at
 * construction. Both dates are set again at each opening, while the stock check box keeps its
 * state between openings of the same dialog.
 */
#include "products/frmsonkullanma.h"

#include "common/errorreport.h"
#include "data/clock.h"
#include "products/productform.h"
#include "products/productrecords.h"
#include "ui_frmsonkullanma.h"

frmsonkullanma::frmsonkullanma(ShowProductList showProductList)
    : ui(std::make_unique<Ui::frmsonkullanma>()), showProductList_(std::move(showProductList)) {
    ui->setupUi(this);
    setFixedSize(size());
    connectCommand(ui->Button1, &QPushButton::clicked, this, [this] { report(); });
}

frmsonkullanma::~frmsonkullanma() = default;

void frmsonkullanma::openModal() {
    const QDate today = currentClock().today();
    ui->dtilktarih->setDate(today);
    ui->dtsontarih->setDate(productform::expiryFor(today));
    exec();
}

void frmsonkullanma::report() {
    RowSet expiring = products::expiring(db(), ui->dtilktarih->date(), ui->dtsontarih->date(),
                                         ui->chk_stokdurumu->isChecked());
    // Called before accept(), so the dialog is still open while it serves as parent.
    showProductList_(std::move(expiring), this);
    accept();
}
