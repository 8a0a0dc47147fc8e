#include "app/frmhatirlatmalistesi.h"

#include "common/errorreport.h"
#include "common/grid.h"
#include "common/prompts.h"
#include "customers/worklist.h"
#include "platform/links.h"
#include "reports/frmmusteri_listesi.h"
#include "ui_frmhatirlatmalistesi.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>

namespace {

const QString caption = QStringLiteral("Hatırlatma Listesi");

QList<GridColumn> columns() {
    return {{QStringLiteral("Adi"), QStringLiteral("Adı")},
            {QStringLiteral("Soyadi"), QStringLiteral("Soyadı")},
            {QStringLiteral("Cep"), QStringLiteral("Cep")},
            {QStringLiteral("Telefon"), QStringLiteral("Telefon")},
            {QStringLiteral("Bakiye"), QStringLiteral("Bakiye"), CellFormat::Currency},
            {QStringLiteral("SozTarihi"), QStringLiteral("Söz Tarihi"), CellFormat::Date},
            {QStringLiteral("HatirlatmaTarihi"), QStringLiteral("Hatırlatıldı"), CellFormat::Date}};
}

} // namespace

frmhatirlatmalistesi::frmhatirlatmalistesi(frmmusteri_listesi& reports)
    : ui(std::make_unique<Ui::frmhatirlatmalistesi>()), reports_(reports) {
    ui->setupUi(this);
    model_ = new GridModel(columns(), this);
    setUpGrid(ui->DBGrid1, model_);
    ui->DBGrid1->setColumnWidth(4, 140); // a balance of millions shows whole
    connect(ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { runCommand([this] { showSelected(); }); });
    connectCommand(ui->spn_gun, &QSpinBox::valueChanged, this, [this] { reload(); });
    connectCommand(ui->cmbox_siralama, &QComboBox::currentIndexChanged, this, [this] { reload(); });
    const std::pair<QPushButton*, void (frmhatirlatmalistesi::*)()> commands[] = {
        {ui->btn_kopyala, &frmhatirlatmalistesi::copyMessage},
        {ui->btn_whatsapp, &frmhatirlatmalistesi::sendMessage},
        {ui->btn_hatirlatildi, &frmhatirlatmalistesi::markReminded},
        {ui->btn_sablon, &frmhatirlatmalistesi::editTemplate},
    };
    for (const auto& [button, command] : commands)
        connectCommand(button, &QPushButton::clicked, this,
                       [this, command] { (this->*command)(); });
    connectCommand(ui->btn_yazdir, &QPushButton::clicked, this,
                   [this] { reports_.showReminderList(model_->rows(), this); });
    connectCommand(ui->btn_aktar, &QPushButton::clicked, this,
                   [this] { exportGrid(ui->DBGrid1, excelFilter); });
    connect(ui->btn_kapat, &QPushButton::clicked, this, &QDialog::reject);
}

frmhatirlatmalistesi::~frmhatirlatmalistesi() = default;

void frmhatirlatmalistesi::openModal() {
    reload();
    ui->DBGrid1->setFocus();
    exec();
}

void frmhatirlatmalistesi::reload(std::optional<qint64> keep) {
    worklist::Filter filter;
    filter.olderThanDays = ui->spn_gun->value();
    filter.order = ui->cmbox_siralama->currentIndex() == 1 ? worklist::Filter::Order::ByDaysOverdue
                                                           : worklist::Filter::Order::ByAmount;
    model_->setRows(worklist::customers(db(), filter));
    if (keep) {
        for (int row = 0; row < model_->rowCount(); ++row)
            if (model_->rowAt(row).integer(QStringLiteral("Sirano")) == *keep)
                ui->DBGrid1->selectRow(row);
    }
    ui->lbl_sayi->setText(QStringLiteral("%1 müşteri").arg(model_->rowCount()));
    showSelected();
}

std::optional<qint64> frmhatirlatmalistesi::selectedCustomer() const {
    const QModelIndex current = ui->DBGrid1->currentIndex();
    if (!current.isValid() || current.row() >= model_->rowCount())
        return std::nullopt;
    return model_->rowAt(current.row()).integer(QStringLiteral("Sirano"));
}

void frmhatirlatmalistesi::showSelected() {
    const QModelIndex current = ui->DBGrid1->currentIndex();
    const bool chosen = current.isValid() && current.row() < model_->rowCount();
    mobile_.reset();
    if (!chosen) {
        ui->mm_mesaj->clear();
        ui->lbl_cep->setText(QStringLiteral("Listede müşteri yok."));
    } else {
        const RowRef customer = model_->rowAt(current.row());
        ui->mm_mesaj->setPlainText(
            worklist::message(worklist::messageTemplate(db()), worklist::fieldsOf(db(), customer)));
        mobile_ = worklist::mobileNumber(customer.text(QStringLiteral("Cep")));
        ui->lbl_cep->setText(mobile_ ? QStringLiteral("Gönderilecek numara: +%1").arg(*mobile_)
                                     : QStringLiteral("Bu müşterinin cep numarası yok; mesaj "
                                                      "gönderilemez."));
    }
    for (QWidget* command :
         {static_cast<QWidget*>(ui->btn_kopyala), static_cast<QWidget*>(ui->btn_hatirlatildi),
          static_cast<QWidget*>(ui->mm_mesaj)})
        command->setEnabled(chosen);
    ui->btn_whatsapp->setEnabled(mobile_.has_value());
}

void frmhatirlatmalistesi::copyMessage() {
    QGuiApplication::clipboard()->setText(ui->mm_mesaj->toPlainText());
}

void frmhatirlatmalistesi::sendMessage() {
    if (!mobile_)
        return;
    if (!openWebAddress(worklist::whatsAppLink(*mobile_, ui->mm_mesaj->toPlainText())))
        showMessage(QStringLiteral("Mesaj bağlantısı açılamadı."), caption, Prompts::Icon::Warning);
}

void frmhatirlatmalistesi::markReminded() {
    const std::optional<qint64> customer = selectedCustomer();
    if (!customer)
        return;
    worklist::markReminded(db(), *customer);
    reload(customer);
}

void frmhatirlatmalistesi::editTemplate() {
    const std::optional<QString> text = prompts().input(
        caption,
        QStringLiteral("Mesaj şablonu ({ad}, {soyad}, {bakiye}, {vade}, {firma}, {telefon}; boş: "
                       "programın şablonu)"),
        worklist::messageTemplate(db()));
    if (!text)
        return;
    if (text->size() > 255) {
        showMessage(QStringLiteral("Mesaj şablonu en fazla 255 karakter olabilir."), caption,
                    Prompts::Icon::Error);
        return;
    }
    worklist::saveMessageTemplate(db(), text->trimmed());
    showSelected();
}
