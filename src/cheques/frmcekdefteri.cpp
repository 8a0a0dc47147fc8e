#include "cheques/frmcekdefteri.h"

#include "cash/frmcikan.h"
#include "cheques/frmcekekle.h"
#include "common/confirmations.h"
#include "common/errorreport.h"
#include "common/grid.h"
#include "common/keyfilters.h"
#include "common/numberformat.h"
#include "common/prompts.h"
#include "common/role.h"
#include "data/clock.h"
#include "ui_frmcekdefteri.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>

using cheques::Cheque;
using cheques::Kind;

namespace {

const QString deleteCaption = QStringLiteral("Silme Onay İşlemi");

QList<GridColumn> listColumns() {
    return {
        {QStringLiteral("Kimlik"), QStringLiteral("Kimlik"), CellFormat::Text, Qt::AlignCenter},
        {QStringLiteral("CekTuru"), QStringLiteral("Çek Türü")},
        {QStringLiteral("Alacakli"), QStringLiteral("Alacaklı")},
        {QStringLiteral("HesapSahibi"), QStringLiteral("Hesap Sahibi")},
        {QStringLiteral("KesideTarihi"), QStringLiteral("Keşide Tarihi"), CellFormat::Date,
         Qt::AlignCenter},
        {QStringLiteral("Tutar"), QStringLiteral("Tutar"), CellFormat::Amount},
        {QStringLiteral("Durumu"), QStringLiteral("Durumu")},
        {QStringLiteral("CekNo"), QStringLiteral("Çek No"), CellFormat::Text,
         Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("BankaAdi"), QStringLiteral("Banka Adı")},
        {QStringLiteral("BankaSubesi"), QStringLiteral("Şubesi")},
        {QStringLiteral("HesapNo"), QStringLiteral("Hesap No"), CellFormat::Text, Qt::AlignCenter},
        {QStringLiteral("IbanNo"), QStringLiteral("İban"), CellFormat::Text, Qt::AlignCenter},
        {QStringLiteral("Aciklama"), QStringLiteral("Açıklama")}};
}

// The menu's entries in their order; the state commands carry the state they set.
enum class MenuCommand {
    Edit,
    DeleteOne,
    DeleteAll,
    Paid,
    NotPaid,
    Collected,
    NotCollected,
    Endorsed,
    Copy,
    Use,
    Export
};

} // namespace

frmcekdefteri::frmcekdefteri(Screens screens)
    : ui(std::make_unique<Ui::frmcekdefteri>()), screens_(std::move(screens)) {
    ui->setupUi(this);
    model_ = new GridModel(listColumns(), this);
    setUpGrid(ui->DBAdvGrid1, model_);
    ui->DBAdvGrid1->horizontalHeader()->setSectionsMovable(true);
    KeyFilter::turkishUpperCase(ui->edt_arama);
    connectCommands();
    // The hand-back lasts for one opening, however the book is closed.
    connect(this, &QDialog::finished, this, [this] {
        mode_ = ChequeBookMode::None;
        receiver_ = {};
    });
}

frmcekdefteri::~frmcekdefteri() = default;

void frmcekdefteri::connectCommands() {
    const std::pair<QPushButton*, void (frmcekdefteri::*)()> buttons[] = {
        {ui->btn_giren, &frmcekdefteri::addCheque},
        {ui->btn_sil, &frmcekdefteri::deleteSelected},
        {ui->btn_excel, &frmcekdefteri::exportList},
        {ui->btn_yazdir, &frmcekdefteri::printList}};
    for (const auto& [button, command] : buttons)
        connectCommand(button, &QPushButton::clicked, this,
                       [this, command] { (this->*command)(); });

    const std::pair<QString, std::function<void()>> menu[] = {
        {QStringLiteral("Düzelt"), [this] { editSelected(); }},
        {QStringLiteral("Seçili Çeki Sil"), [this] { deleteSelected(); }},
        {QStringLiteral("Tüm Çekleri Sil"), [this] { deleteAll(); }},
        {QStringLiteral("Ödendi Olarak Güncelle"), [this] { paySelected(); }},
        {QStringLiteral("Ödenmedi Olarak Güncelle"),
         [this] { setSelectedState(cheques::notPaid); }},
        {QStringLiteral("Tahsil Edildi Olarak Güncelle"),
         [this] { setSelectedState(cheques::collected); }},
        {QStringLiteral("Tahsil Edilmedi Olarak Güncelle"),
         [this] { setSelectedState(cheques::notCollected); }},
        {QStringLiteral("Ciro Edildi Olarak Güncelle"),
         [this] { setSelectedState(cheques::endorsed); }},
        {QStringLiteral("Çeki Çoğalt"), [this] { copySelected(); }},
        {QStringLiteral("Çeki Kullan"), [this] { useSelected(); }},
        {QStringLiteral("Excel'e Aktar"), [this] { exportList(); }}};
    for (const auto& [text, command] : menu) {
        auto* action = new QAction(text, this);
        connectCommand(action, &QAction::triggered, this, command);
        menu_ << action;
    }
    ui->DBAdvGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->DBAdvGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        updateMenu();
        QMenu popup(this);
        popup.addActions(menu_);
        popup.exec(ui->DBAdvGrid1->viewport()->mapToGlobal(at));
    });
    connectCommand(ui->DBAdvGrid1, &QAbstractItemView::doubleClicked, this, [this] { handBack(); });

    connect(ui->chkbox_tariharaligi, &QCheckBox::toggled, ui->dtpilktarih, &QWidget::setEnabled);
    connect(ui->chkbox_tariharaligi, &QCheckBox::toggled, ui->dtpsontarih, &QWidget::setEnabled);
    auto refresh = [this] { refreshList(); };
    connectCommand(ui->chkbox_tariharaligi, &QCheckBox::toggled, this, refresh);
    connectCommand(ui->dtpilktarih, &QDateEdit::dateChanged, this, refresh);
    connectCommand(ui->dtpsontarih, &QDateEdit::dateChanged, this, refresh);
    connectCommand(ui->cmbox_cekturu, &QComboBox::currentIndexChanged, this, refresh);
    connectCommand(ui->cmbox_cekdurumu, &QComboBox::currentIndexChanged, this, refresh);
    connectCommand(ui->cmbox_aramaturu, &QComboBox::currentIndexChanged, this, refresh);
    connectCommand(ui->edt_arama, &QLineEdit::textChanged, this, refresh);
}

// A received cheque cannot be paid, a given one cannot be collected.
void frmcekdefteri::updateMenu() {
    const auto chosen = selected();
    const QString kind = chosen ? cheques::kindText(chosen->second.kind) : QString();
    menu_[int(MenuCommand::Paid)]->setEnabled(kind != cheques::received);
    menu_[int(MenuCommand::NotPaid)]->setEnabled(kind != cheques::received);
    menu_[int(MenuCommand::Collected)]->setEnabled(kind != cheques::given);
    menu_[int(MenuCommand::NotCollected)]->setEnabled(kind != cheques::given);
}

QList<QAction*> frmcekdefteri::menuActions() const {
    const_cast<frmcekdefteri*>(this)->updateMenu();
    return menu_;
}

void frmcekdefteri::openModal(ChequeBookMode mode, Receiver receiver) {
    mode_ = mode;
    receiver_ = std::move(receiver);
    {
        const QSignalBlocker first(ui->dtpilktarih), last(ui->dtpsontarih), kind(ui->cmbox_cekturu);
        // A collection takes a received cheque, a supplier payment a given one; the user may
        // still choose another kind. The main window keeps the kind the book was left with.
        if (mode == ChequeBookMode::Tahsilat)
            ui->cmbox_cekturu->setCurrentIndex(1);
        else if (mode == ChequeBookMode::Odeme)
            ui->cmbox_cekturu->setCurrentIndex(2);
        const QDate today = currentClock().today();
        ui->dtpilktarih->setDate(today.addMonths(-3));
        ui->dtpsontarih->setDate(today.addMonths(3));
    }
    runCommand([this] { refreshList(); });
    exec();
}

cheques::Filter frmcekdefteri::filter() const {
    cheques::Filter f;
    if (ui->chkbox_tariharaligi->isChecked()) {
        f.from = ui->dtpilktarih->date();
        f.to = ui->dtpsontarih->date();
    }
    if (ui->cmbox_cekturu->currentIndex() == 1)
        f.kind = Kind::Received;
    else if (ui->cmbox_cekturu->currentIndex() == 2)
        f.kind = Kind::Given;
    if (ui->cmbox_cekdurumu->currentIndex() > 0)
        f.state = ui->cmbox_cekdurumu->currentText();
    f.searchBy = ui->cmbox_aramaturu->currentIndex() == 1 ? cheques::Filter::SearchBy::Creditor
                                                          : cheques::Filter::SearchBy::Holder;
    f.prefix = ui->edt_arama->text();
    return f;
}

void frmcekdefteri::refreshList() {
    const RowSet rows = cheques::list(db(), filter());
    const cheques::Totals totals = cheques::totals(rows);
    model_->setRows(rows);
    ui->edt_toplamalinan->setText(currencyText(totals.received));
    ui->edt_toplamverilen->setText(currencyText(totals.given));
}

std::optional<std::pair<qint64, Cheque>> frmcekdefteri::selected() const {
    const QModelIndex current = ui->DBAdvGrid1->currentIndex();
    if (!current.isValid() || current.row() >= model_->rowCount())
        return std::nullopt;
    const RowRef row = model_->rowAt(current.row());
    return std::pair{row.integer(QStringLiteral("Kimlik")), cheques::fromRow(row)};
}

void frmcekdefteri::addCheque() {
    if (!roleGateAllows())
        return;
    frmcekekle& entry = screens_.entry();
    entry.setOnSaved([this] { refreshList(); });
    entry.openNew();
}

// A correction rewrites the state and the amount, and a copy adds a cheque as "Çek Ekle"
// does: both pass the role gate.
void frmcekdefteri::editSelected() {
    if (!roleGateAllows())
        return;
    const auto chosen = selected();
    if (!chosen)
        return;
    frmcekekle& entry = screens_.entry();
    entry.setOnSaved([this] { refreshList(); });
    entry.openEdit(chosen->first, chosen->second);
}

void frmcekdefteri::copySelected() {
    if (!roleGateAllows())
        return;
    const auto chosen = selected();
    if (!chosen)
        return;
    frmcekekle& entry = screens_.entry();
    entry.setOnSaved([this] { refreshList(); });
    entry.openCopy(chosen->second);
}

void frmcekdefteri::deleteSelected() {
    if (!roleGateAllows())
        return;
    const auto chosen = selected();
    if (!chosen)
        return;
    if (!askYesNo(QStringLiteral("Bu Çeki Silmek İstediğinize Emin misiniz ?"), deleteCaption,
                  Prompts::Icon::Information))
        return;
    cheques::remove(db(), chosen->first);
    refreshList();
}

void frmcekdefteri::deleteAll() {
    if (!roleGateAllows())
        return;
    if (!askYesNo(QStringLiteral("Dikkat Çek Defterindeki tüm kayıtlar silinecek onaylıyor "
                                 "musunuz ?"),
                  deleteCaption, Prompts::Icon::Warning) ||
        !askYesNo(QStringLiteral("Bütün kayıtlar silinecek bu işlemin geri dönüşü yoktur. Emin "
                                 "misiniz ?"),
                  deleteCaption, Prompts::Icon::Warning) ||
        !confirmBulkDelete())
        return;
    cheques::removeAll(db());
    refreshList();
}

void frmcekdefteri::setSelectedState(const QString& state) {
    if (!roleGateAllows())
        return;
    const auto chosen = selected();
    if (!chosen)
        return;
    cheques::setState(db(), chosen->first, state);
    refreshList();
}

// The cash-out row and the cheque's new state are written together when the dialog is
// saved; a cancelled dialog changes nothing.
void frmcekdefteri::paySelected() {
    if (!roleGateAllows())
        return;
    const auto chosen = selected();
    if (!chosen)
        return;
    const qint64 key = chosen->first;
    if (moneyAlreadyOut(key, cheques::paid))
        return;
    if (screens_.cikan().openForCheque(
            CashEntryMode::Odeme, cheques::paymentEntry(chosen->second),
            [key](Database& d) { cheques::setState(d, key, cheques::paid); },
            cheques::moneyOut(key)))
        refreshList();
}

// Using a cheque moves money: it passes the role gate like the other state commands.
void frmcekdefteri::useSelected() {
    if (!roleGateAllows())
        return;
    const auto chosen = selected();
    if (!chosen)
        return;
    const qint64 key = chosen->first;
    if (moneyAlreadyOut(key, cheques::endorsed))
        return;
    if (screens_.cikan().openForCheque(
            CashEntryMode::Kullan, cheques::useEntry(chosen->second),
            [key](Database& d) { cheques::setState(d, key, cheques::endorsed); },
            cheques::moneyOut(key)))
        refreshList();
}

// A cheque's money leaves the cash book once: when a supplier payment or an earlier payment
// of the cheque already took it out, only the state changes.
bool frmcekdefteri::moneyAlreadyOut(qint64 key, const QString& state) {
    if (!cashbook::findMoney(db(), cheques::moneyOut(key)))
        return false;
    cheques::setState(db(), key, state);
    refreshList();
    showMessage(QStringLiteral("Bu çekin tutarı kasa defterinden daha önce çıkmıştır; kasa "
                               "defterine yeniden yazılmadı. Çekin durumu \"%1\" olarak "
                               "güncellendi.")
                    .arg(state),
                QStringLiteral("Bilgi"), Prompts::Icon::Information);
    return true;
}

void frmcekdefteri::exportList() {
    exportGrid(ui->DBAdvGrid1, excelFilter);
}

void frmcekdefteri::printList() {
    if (screens_.printList)
        screens_.printList(model_->rows(), this);
}

void frmcekdefteri::handBack() {
    if (mode_ == ChequeBookMode::None || !receiver_)
        return;
    const auto chosen = selected();
    if (!chosen)
        return;
    const Receiver receiver = std::move(receiver_);
    mode_ = ChequeBookMode::None;
    receiver_ = {};
    receiver(chosen->first, chosen->second);
    accept();
}
