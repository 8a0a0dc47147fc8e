#include "cheques/frmcekekle.h"

#include "common/keyfilters.h"
#include "common/maskedit.h"
#include "common/numbercheck.h"
#include "data/clock.h"
#include "ui_frmcekekle.h"

using cheques::Cheque;
using cheques::Kind;

frmcekekle::frmcekekle() : ui(std::make_unique<Ui::frmcekekle>()) {
    ui->setupUi(this);
    setUp({ui->layout, ui->btn_kaydet, ui->bnt_iptal, ui->rdbtn_alinan, ui->rdbtn_verilen});
    ui->edt_iban->setInputMask(masks::iban);
    for (QLineEdit* box : {ui->edt_alacakliadi, ui->edt_hesapsahibi, ui->edt_banka, ui->edt_sube,
                           ui->edt_hesapno, ui->edt_cekno, ui->edt_aciklama})
        KeyFilter::turkishUpperCase(box);
    ui->cmbox_durumu->addItems(cheques::states(Kind::Received));
    ui->cmbox_durumu->lineEdit()->setMaxLength(50);
}

frmcekekle::~frmcekekle() = default;

// The company is the creditor of the cheques the shop receives and the holder of those it
// gives.
void frmcekekle::applyKindDefaults(Kind kind) {
    const QString shop = company();
    ui->edt_alacakliadi->setText(kind == Kind::Received ? shop : QString());
    ui->edt_hesapsahibi->setText(kind == Kind::Given ? shop : QString());
    ui->cmbox_durumu->clear();
    ui->cmbox_durumu->addItems(cheques::states(kind));
    ui->cmbox_durumu->setCurrentIndex(0);
    prepare();
}

// Only a received cheque is money coming in, and only a new one is posted.
void frmcekekle::prepare() {
    ui->chk_kasa->setEnabled(mode_ == ChequeEntryMode::Yeni && ui->rdbtn_alinan->isChecked());
}

void frmcekekle::reset() {
    if (ui->rdbtn_verilen->isChecked())
        chooseKind(Kind::Received);
    ui->edt_alacakliadi->setText(company());
    for (QLineEdit* box : {ui->edt_hesapsahibi, ui->edt_banka, ui->edt_sube, ui->edt_hesapno,
                           static_cast<QLineEdit*>(ui->edt_iban), ui->edt_cekno, ui->edt_aciklama})
        box->clear();
    ui->edt_tutar->setMoney(Money());
    ui->dt_kesidetarihi->setDate(currentClock().today());
    ui->edt_alacakliadi->setFocus();
}

void frmcekekle::fill(const Cheque& c) {
    // The kind first: its defaults are then overwritten by the cheque's own values.
    chooseKind(c.kind);
    ui->edt_alacakliadi->setText(c.creditor);
    ui->edt_hesapsahibi->setText(c.holder);
    ui->edt_banka->setText(c.bank);
    ui->edt_sube->setText(c.branch);
    ui->edt_hesapno->setText(c.accountNo);
    ui->edt_iban->setText(c.iban);
    ui->edt_tutar->setMoney(c.amount);
    ui->cmbox_durumu->setCurrentText(c.state);
    // A date edit ignores an invalid date and would keep the one from the previous cheque, so a
    // missing due date shows as today.
    ui->dt_kesidetarihi->setDate(c.dueDate.isValid() ? c.dueDate : currentClock().today());
    ui->edt_cekno->setText(c.number);
    ui->edt_aciklama->setText(c.description);
    ui->edt_alacakliadi->setFocus();
}

bool frmcekekle::openNew() {
    mode_ = ChequeEntryMode::Yeni;
    reset();
    return open(std::nullopt);
}

bool frmcekekle::openEdit(qint64 key, const Cheque& cheque) {
    mode_ = ChequeEntryMode::Edit;
    fill(cheque);
    return open(key);
}

bool frmcekekle::openCopy(const Cheque& cheque) {
    mode_ = ChequeEntryMode::Copy;
    fill(cheque);
    return open(std::nullopt);
}

Cheque frmcekekle::typed() const {
    Cheque c;
    c.kind = kind();
    c.creditor = ui->edt_alacakliadi->text();
    c.holder = ui->edt_hesapsahibi->text();
    c.bank = ui->edt_banka->text();
    c.branch = ui->edt_sube->text();
    c.accountNo = ui->edt_hesapno->text();
    c.iban = ui->edt_iban->maskedText();
    c.amount = ui->edt_tutar->money().value_or(Money());
    c.dueDate = ui->dt_kesidetarihi->date();
    c.number = ui->edt_cekno->text();
    c.state = ui->cmbox_durumu->currentText();
    c.description = ui->edt_aciklama->text();
    return c;
}

void frmcekekle::save() {
    if (!numberBoxesRead({ui->edt_tutar}))
        return;
    // The values are taken once, before anything is reset: the cheque and its posting are
    // written from them together.
    const Cheque cheque = typed();
    if (refused(cheques::check(cheque),
                {ui->edt_alacakliadi, ui->edt_hesapsahibi, ui->edt_tutar, ui->cmbox_durumu}))
        return;
    switch (mode_) {
    case ChequeEntryMode::Edit:
        cheques::update(db(), *corrected(), cheque);
        break;
    case ChequeEntryMode::Copy:
        cheques::add(db(), cheque, false);
        break;
    case ChequeEntryMode::Yeni:
        cheques::add(db(), cheque, ui->chk_kasa->isEnabled() && ui->chk_kasa->isChecked());
        break;
    }
    reportSaved();
    if (mode_ == ChequeEntryMode::Yeni)
        reset();
    else
        accept();
}
