/*
 * Collects a due-date range in a modal dialog and passes it to the supplied callback, with itself
 * as parent, before closing.
 */
#include "reports/frmOdemeListesi.h"

#include "common/errorreport.h"
#include "data/clock.h"
#include "ui_frmOdemeListesi.h"

frmOdemeListesi::frmOdemeListesi(ShowList showList)
    : ui(std::make_unique<Ui::frmOdemeListesi>()), showList_(std::move(showList)) {
    ui->setupUi(this);
    connectCommand(ui->Button1, &QPushButton::clicked, this, [this] { print(); });
}

frmOdemeListesi::~frmOdemeListesi() = default;

void frmOdemeListesi::openModal() {
    const QDate today = currentClock().today();
    ui->dtilktarih->setDate(today);
    // A day the next month lacks becomes its last: 31 January proposes 28 or 29 February.
    ui->dtsontarih->setDate(today.addMonths(1));
    exec();
}

DateRange frmOdemeListesi::range() const {
    return {ui->dtilktarih->date(), ui->dtsontarih->date()};
}

void frmOdemeListesi::print() {
    showList_(range(), this);
    accept();
}
