#include "customers/frmmusteriekle.h"

#include "common/entrykeys.h"
#include "common/entrystatusbar.h"
#include "common/errorreport.h"
#include "common/numbercheck.h"
#include "common/prompts.h"
#include "ui_frmmusteriekle.h"

frmmusteriekle::frmmusteriekle(std::function<void()> openNewestAccount)
    : ui(std::make_unique<Ui::frmmusteriekle>()), openNewestAccount_(std::move(openNewestAccount)) {
    ui->setupUi(this);
    form_ = {ui->edt_adi,           ui->edt_soyadi,     ui->edt_lakabi, ui->mskedt_telefon,
             ui->mskedt_cep,        ui->mskedt_fax,     ui->edt_email,  ui->mskedt_tcno,
             ui->cmb_grubu,         ui->dt_kayittarihi, ui->mm_adres,   ui->mm_aciklama,
             ui->mnyedt_kredilimiti};
    customerform::setUp(form_);
    ui->layout->addWidget(new EntryStatusBar(this));
    EntryFormKeys::install(this)
        .enterMovesOn()
        .arrowsMove()
        .f5Presses(ui->btn_kaydet)
        .escapeCloses();
    connectCommand(ui->btn_kaydet, &QPushButton::clicked, this, [this] { save(); });
    connect(ui->Button2, &QPushButton::clicked, this, &QDialog::reject);
}

frmmusteriekle::~frmmusteriekle() = default;

void frmmusteriekle::openModal() {
    clearFields();
    exec();
}

void frmmusteriekle::clearFields() {
    customerform::clear(form_);
    // The balance box is not part of form_, so it is reset here and checked separately in save().
    ui->mnyedt_bakiye->setMoney(Money());
    ui->edt_adi->setFocus();
}

void frmmusteriekle::save() {
    if (ui->edt_adi->text().trimmed().isEmpty()) {
        showMessage(QStringLiteral("Müşteri Adı Boş Geçilemez. Lütfen Doldurunuz...!"),
                    QStringLiteral("Uyarı"), Prompts::Icon::Error);
        ui->edt_adi->setFocus();
        return;
    }
    if (!numberBoxesRead({ui->mnyedt_kredilimiti, ui->mnyedt_bakiye}))
        return;
    const CustomerFields fields = customerform::read(form_);
    if (customers::hasNamesake(db(), fields.adi, fields.soyadi) &&
        !askYesNo(QStringLiteral("Müşteriler listesinde aynı Adı ve Soyadı taşıyan müşteri var. "
                                 "Yinede kayıt etmek istiyor musunuz ?"),
                  QStringLiteral("Kayıt Onay"))) {
        return;
    }
    customers::add(db(), fields, *ui->mnyedt_bakiye->money());
    clearFields();
    if (ui->cbbox_hesap->isChecked()) {
        accept();
        openNewestAccount_();
    }
}
