/*
 * Sums the cash book movements under a filter, shows incoming, outgoing and remaining as currency
 * text, and keeps the filter so that the print button prints the same list.
 */
#include "cash/frmtopla.h"

#include "common/errorreport.h"
#include "common/numberformat.h"
#include "ui_frmtopla.h"

frmtopla::frmtopla(std::function<void(const cashbook::Filter&, QWidget*)> printList)
    : ui(std::make_unique<Ui::frmtopla>()), printList_(std::move(printList)) {
    ui->setupUi(this);
    setFixedSize(size());
    connectCommand(ui->btn_yazdir, &QPushButton::clicked, this,
                   [this] { printList_(filter_, this); });
}

frmtopla::~frmtopla() = default;

void frmtopla::openWith(const cashbook::Filter& filter) {
    // Kept before the dialog runs, because the print button's handler reads it only when clicked.
    filter_ = filter;
    const cashbook::Totals totals = cashbook::listTotals(db(), filter);
    ui->edt_toplamgiren->setText(currencyText(totals.in));
    ui->edt_toplamcikan->setText(currencyText(totals.out));
    ui->edt_kalanmiktar->setText(currencyText(totals.remaining()));
    ui->btn_yazdir->setFocus();
    exec();
}
