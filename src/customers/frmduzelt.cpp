#include "customers/frmduzelt.h"

#include "common/confirmations.h"
#include "common/entrykeys.h"
#include "common/entrystatusbar.h"
#include "common/errorreport.h"
#include "common/numbercheck.h"
#include "common/prompts.h"
#include "customers/frmmusteribul.h"
#include "ui_frmduzelt.h"

#include <QShortcut>

frmduzelt::frmduzelt(std::function<frmmusteribul&()> search)
    : ui(std::make_unique<Ui::frmduzelt>()), search_(std::move(search)) {
    ui->setupUi(this);
    form_ = {ui->edt_adi,           ui->edt_soyadi,     ui->edt_lakabi, ui->mskedt_tel,
             ui->mskedt_cep,        ui->mskedt_fax,     ui->edt_email,  ui->mskedt_tcno,
             ui->cmb_grubu,         ui->dt_kayittarihi, ui->mm_adres,   ui->mm_aciklama,
             ui->mnyedt_kredilimiti};
    customerform::setUp(form_);
    ui->layout->addWidget(new EntryStatusBar(this));
    EntryFormKeys::install(this).enterMovesOn().arrowsMove().f5Presses(ui->btn_kaydet).escapeRuns(
        [this] { closeScreen(); });
    auto* findKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(findKey, &QShortcut::activated, ui->spdbtn_musteribul, &QPushButton::click);

    connectCommand(ui->spdbtn_musteribul, &QPushButton::clicked, this, [this] { findCustomer(); });
    connectCommand(ui->btn_kaydet, &QPushButton::clicked, this, [this] { save(); });
    connectCommand(ui->btn_sil, &QPushButton::clicked, this, [this] { deleteCustomer(); });
    for (QPushButton* close : {ui->btn_iptal, ui->spdbtn_kapat})
        connect(close, &QPushButton::clicked, this, [this] { closeScreen(); });
}

frmduzelt::~frmduzelt() = default;

void frmduzelt::openModal() {
    clearFields();
    exec();
}

void frmduzelt::clearFields() {
    customerform::clear(form_);
    chosen_.reset();
    // Takes the search out of the mode findCustomer puts it in.
    search_().setDisplay(CustomerSearchMode::None);
    ui->edt_adi->setFocus();
}

void frmduzelt::closeScreen() {
    search_().closeResults();
    reject();
}

void frmduzelt::findCustomer() {
    search_().setDisplay(CustomerSearchMode::Duzelt);
    search_().openModal();
}

void frmduzelt::receiveCustomer(const RowRef& customer) {
    const qint64 sirano = customer.integer(QStringLiteral("Sirano"));
    QDate registration = customer.date(QStringLiteral("KayitTarihi"));
    // A row without a valid date is shown with the date backFillRegistrationDate answers, so the
    // form is not filled from an invalid one.
    if (!registration.isValid())
        registration = customers::backFillRegistrationDate(db(), sirano);
    customerform::fill(form_, customer, registration);
    chosen_ = sirano;
}

bool frmduzelt::requireChosenCustomer(const QString& caption) {
    if (chosen_)
        return true;
    showMessage(QStringLiteral("Müşteri Bul butonu ile önce müşteri seçiniz."), caption,
                Prompts::Icon::Information);
    return false;
}

void frmduzelt::save() {
    if (!requireChosenCustomer(QStringLiteral("Müşteri bulma İşlemi")))
        return;
    if (ui->edt_adi->text().isEmpty()) {
        showMessage(QStringLiteral("Müşteri Adı Boş Geçilemez. Lütfen Doldurunuz...!"),
                    QStringLiteral("Uyarı"), Prompts::Icon::Error);
        ui->edt_adi->setFocus();
        return;
    }
    if (!numberBoxesRead({ui->mnyedt_kredilimiti}))
        return;
    if (!askYesNo(QStringLiteral("Bu Bilgileri Kaydetmek İstediğinize Emin misiniz ?"),
                  QStringLiteral("Kayıt Onay İşlemi"), Prompts::Icon::Information))
        return;
    customers::update(db(), *chosen_, customerform::read(form_));
    search_().closeResults();
    clearFields();
}

void frmduzelt::deleteCustomer() {
    const QString caption = QStringLiteral("Silme Onay İşlemi");
    if (!requireChosenCustomer(caption))
        return;
    // The three confirmations are asked in turn, and the first refusal ends the command before the
    // next one appears.
    if (!askYesNo(QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"), caption,
                  Prompts::Icon::Information) ||
        !askYesNo(QStringLiteral("Bu İşlemin Geri Dönüşü Yoktur. Devam Etmek İstiyor musunuz ?"),
                  caption, Prompts::Icon::Information) ||
        !confirmBulkDelete())
        return;
    customers::remove(db(), *chosen_);
    search_().closeResults();
    clearFields();
}
