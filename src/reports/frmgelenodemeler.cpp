/*
 * Collects a due-date range and passes it to the callback given at construction; the dialog
 * accepts only after that callback has returned.
 */
#include "reports/frmgelenodemeler.h"

#include "common/errorreport.h"
#include "data/clock.h"
#include "ui_frmgelenodemeler.h"

frmgelenodemeler::frmgelenodemeler(ShowList showList)
    : ui(std::make_unique<Ui::frmgelenodemeler>()), showList_(std::move(showList)) {
    ui->setupUi(this);
    connectCommand(ui->Button1, &QPushButton::clicked, this, [this] { print(); });
}

frmgelenodemeler::~frmgelenodemeler() = default;

void frmgelenodemeler::openModal() {
    const QDate today = currentClock().today();
    ui->dtilktarih->setDate(today);
    // addMonths stops at the end of a shorter month: opened on 31 January, the range ends on the
    // last day of February.
    ui->dtsontarih->setDate(today.addMonths(1));
    exec();
}

DateRange frmgelenodemeler::range() const {
    return {ui->dtilktarih->date(), ui->dtsontarih->date()};
}

void frmgelenodemeler::print() {
    showList_(range(), this);
    accept();
}
