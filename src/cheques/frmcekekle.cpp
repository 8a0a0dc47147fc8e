#include "cheques/frmcekekle.h"

#include "common/entrykeys.h"
#include "common/entrystatusbar.h"
#include "common/errorreport.h"
#include "common/keyfilters.h"
#include "common/maskedit.h"
#include "common/numbercheck.h"
#include "common/prompts.h"
#include "data/clock.h"
#include "ui_frmcekekle.h"

using cheques::Cheque;
using cheques::Kind;

frmcekekle::frmcekekle() : ui(std::make_unique<Ui::frmcekekle>()) {
    ui->setupUi(this);
    statusBar_ = new EntryStatusBar(this);
    ui->layout->addWidget(statusBar_);
    setFixedSize(sizeHint().expandedTo(size()));
    ui->edt_iban->setInputMask(masks::iban);
    for (QLineEdit* box : {ui->edt_alacakliadi, ui->edt_hesapsahibi, ui->edt_banka, ui->edt_sube,
                           ui->edt_hesapno, ui->edt_cekno, ui->edt_aciklama})
        KeyFilter::turkishUpperCase(box);
    ui->cmbox_durumu->addItems(cheques::states(Kind::Received));
    ui->cmbox_durumu->lineEdit()->setMaxLength(50);
    EntryFormKeys::install(this)
        .enterMovesOn()
        .arrowsMove()
        .f5Presses(ui->btn_kaydet)
        .escapeCloses();
    connectCommand(ui->btn_kaydet, &QPushButton::clicked, this, [this] { save(); });
    connect(ui->bnt_iptal, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->rdbtn_verilen, &QRadioButton::toggled, this,
            [this](bool given) { applyKindDefaults(given ? Kind::Given : Kind::Received); });
    connect(this, &QDialog::finished, this, [this] { edited_.reset(); });
}

frmcekekle::~frmcekekle() = default;

void frmcekekle::showEvent(QShowEvent* event) {
    statusBar_->refreshDate();
    QDialog::showEvent(event);
}

void frmcekekle::chooseKind(Kind kind) {
    (kind == Kind::Given ? ui->rdbtn_verilen : ui->rdbtn_alinan)->setChecked(true);
}

// The company is the creditor of the cheques the shop receives and the holder of those it
// gives.
void frmcekekle::applyKindDefaults(Kind kind) {
    QString company;
    runCommand([&] { company = cheques::companyName(db()); });
    ui->edt_alacakliadi->setText(kind == Kind::Received ? company : QString());
    ui->edt_hesapsahibi->setText(kind == Kind::Given ? company : QString());
    ui->cmbox_durumu->clear();
    ui->cmbox_durumu->addItems(cheques::states(kind));
    ui->cmbox_durumu->setCurrentIndex(0);
    updateCashBox();
}

// Only a received cheque is money coming in, and only a new one is posted.
void frmcekekle::updateCashBox() {
    ui->chk_kasa->setEnabled(mode_ == ChequeEntryMode::Yeni && ui->rdbtn_alinan->isChecked());
}

void frmcekekle::reset() {
    if (ui->rdbtn_verilen->isChecked())
        chooseKind(Kind::Received);
    QString company;
    runCommand([&] { company = cheques::companyName(db()); });
    ui->edt_alacakliadi->setText(company);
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
    ui->dt_kesidetarihi->setDate(c.dueDate.isValid() ? c.dueDate : currentClock().today());
    ui->edt_cekno->setText(c.number);
    ui->edt_aciklama->setText(c.description);
    ui->edt_alacakliadi->setFocus();
}

bool frmcekekle::run(ChequeEntryMode mode) {
    mode_ = mode;
    saved_ = false;
    updateCashBox();
    exec();
    return saved_;
}

bool frmcekekle::openNew() {
    mode_ = ChequeEntryMode::Yeni;
    edited_.reset();
    reset();
    return run(ChequeEntryMode::Yeni);
}

bool frmcekekle::openEdit(qint64 key, const Cheque& cheque) {
    mode_ = ChequeEntryMode::Edit;
    fill(cheque);
    edited_ = key;
    return run(ChequeEntryMode::Edit);
}

bool frmcekekle::openCopy(const Cheque& cheque) {
    mode_ = ChequeEntryMode::Copy;
    edited_.reset();
    fill(cheque);
    return run(ChequeEntryMode::Copy);
}

Cheque frmcekekle::typed() const {
    Cheque c;
    c.kind = ui->rdbtn_verilen->isChecked() ? Kind::Given : Kind::Received;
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
    if (const auto problem = cheques::check(cheque)) {
        showMessage(problem->message, QStringLiteral("Uyarı"), Prompts::Icon::Information);
        QWidget* const boxes[] = {ui->edt_alacakliadi, ui->edt_hesapsahibi, ui->edt_tutar,
                                  ui->cmbox_durumu};
        boxes[int(problem->field)]->setFocus();
        return;
    }
    switch (mode_) {
    case ChequeEntryMode::Edit:
        cheques::update(db(), *edited_, cheque);
        break;
    case ChequeEntryMode::Copy:
        cheques::add(db(), cheque, false);
        break;
    case ChequeEntryMode::Yeni:
        cheques::add(db(), cheque, ui->chk_kasa->isEnabled() && ui->chk_kasa->isChecked());
        break;
    }
    saved_ = true;
    if (onSaved_)
        onSaved_();
    if (mode_ == ChequeEntryMode::Yeni)
        reset();
    else
        accept();
}
