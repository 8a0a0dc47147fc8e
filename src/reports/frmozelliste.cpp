/*
 * Lets the user pick a kind of customer list and an optional balance range, then calls one of two
 * report callbacks. print() first reads the range and stops if it is not usable; only then does it
 * choose between the list by last transaction and the debtor list, whose filter is built from the
 * radio buttons. The range box and the "owes nothing" choice exclude each other, which signal
 * handlers keep true while the dialog is open.
 */
#include "reports/frmozelliste.h"

#include "common/errorreport.h"
#include "common/numbercheck.h"
#include "common/prompts.h"
#include "ui_frmozelliste.h"

frmozelliste::frmozelliste(Reports reports)
    : ui(std::make_unique<Ui::frmozelliste>()), reports_(std::move(reports)) {
    ui->setupUi(this);
    // Set once here and not in openModal(), so amounts typed by the user are still there at the
    // next opening; closing only unticks the range.
    ui->mnyedt_ilk->setMoney(Money::fromWhole(1));
    ui->mnyedt_son->setMoney(Money::fromWhole(500));
    connect(ui->chkbox_bakiyearaligi, &QCheckBox::toggled, this, &frmozelliste::rangeTicked);
    // Those who owe nothing have no balance to fall in a range.
    connect(ui->rdbtn_borcuolmayan, &QRadioButton::toggled, this, [this](bool chosen) {
        if (chosen)
            ui->chkbox_bakiyearaligi->setChecked(false);
    });
    connect(this, &QDialog::finished, this,
            [this] { ui->chkbox_bakiyearaligi->setChecked(false); });
    connectCommand(ui->Button1, &QPushButton::clicked, this, [this] { print(); });
}

frmozelliste::~frmozelliste() = default;

void frmozelliste::openModal() {
    exec();
}

// When the tick is refused, setChecked(false) calls this slot again with false, and that inner
// call disables the amount boxes. The outer call must then return, or it would enable them with
// its own ticked value of true.
void frmozelliste::rangeTicked(bool ticked) {
    if (ticked && ui->rdbtn_borcuolmayan->isChecked()) {
        ui->chkbox_bakiyearaligi->setChecked(false);
        return;
    }
    ui->mnyedt_ilk->setEnabled(ticked);
    ui->mnyedt_son->setEnabled(ticked);
}

// The result says whether to go on, not whether there is a range: true with an empty range means
// no limit on the balance.
bool frmozelliste::readRange(std::optional<BalanceRange>& range) {
    range.reset();
    if (!ui->chkbox_bakiyearaligi->isChecked())
        return true;
    // This check has to pass before the amounts are dereferenced below, since money() gives an
    // optional.
    if (!numberBoxesRead({ui->mnyedt_ilk, ui->mnyedt_son}))
        return false;
    const Money from = *ui->mnyedt_ilk->money(), to = *ui->mnyedt_son->money();
    // Equal ends are accepted: 5 to 5 passes, while 500 to 1 is refused.
    if (to < from) {
        showMessage(QStringLiteral("Bakiye aralığının ilk tutarı son tutarından büyük olamaz."),
                    QStringLiteral("Uyarı"), Prompts::Icon::Warning);
        ui->mnyedt_ilk->setFocus();
        return false;
    }
    range = BalanceRange{from, to};
    return true;
}

DebtorFilter frmozelliste::debtorFilter(const std::optional<BalanceRange>& range) const {
    DebtorFilter f;
    f.balanceRange = range;
    if (ui->rdbtn_bakiyeasc->isChecked()) {
        f.order = DebtorFilter::Order::BalanceAscending;
    } else if (ui->rdbtn_tahsilatnone->isChecked()) {
        f.balance = DebtorFilter::Balance::NeverPaid;
        f.order = DebtorFilter::Order::BalanceDescending;
    } else if (ui->rdbtn_borcuolmayan->isChecked()) {
        f.balance = DebtorFilter::Balance::NotOwing;
        // Drops the range for this list even if a caller passes one, so the rule does not rest on
        // the check box alone.
        f.balanceRange.reset();
        f.order = DebtorFilter::Order::BalanceDescending;
    } else {
        f.order = DebtorFilter::Order::BalanceDescending;
    }
    return f;
}

void frmozelliste::print() {
    std::optional<BalanceRange> range;
    if (!readRange(range))
        return;
    // The last-transaction list takes the bare range; the order and balance settings of
    // debtorFilter() play no part in it.
    if (ui->rdbtn_islemtarihi->isChecked())
        reports_.byLastTransaction(range, this);
    else
        reports_.debtors(debtorFilter(range), this);
}
