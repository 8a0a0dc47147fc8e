#include "cheques/frmcekdefteri.h"

#include "cash/frmcikan.h"
#include "cheques/frmcekekle.h"
#include "common/grid.h"
#include "common/prompts.h"
#include "common/role.h"
#include "ui_frmcekdefteri.h"

#include <QAction>

using cheques::Cheque;
using cheques::Kind;

namespace {

papers::BookKind chequeBook() {
    return {
        &cheques::description().table,
        {{QStringLiteral("Kimlik"), QStringLiteral("Kimlik"), CellFormat::Text, Qt::AlignCenter},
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
         {QStringLiteral("Aciklama"), QStringLiteral("Açıklama")}},
        QStringLiteral("Bu Çeki Silmek İstediğinize Emin misiniz ?"),
        QStringLiteral("Dikkat Çek Defterindeki tüm kayıtlar silinecek onaylıyor musunuz ?"),
        false};
}

// The menu's entries in their order.
enum class MenuCommand {
    // The values serve as positions in menu_, so they must follow the order of the menu table in
    // connectCommands(): Collected is 5, and the sixth entry there is "Tahsil Edildi Olarak
    // Güncelle". Inserting an entry in only one of the two would make updateMenu() switch the
    // wrong action.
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
    : Book(chequeBook(), screens.printList), ui(std::make_unique<Ui::frmcekdefteri>()),
      screens_(std::move(screens)) {
    ui->setupUi(this);
    setUp({ui->DBAdvGrid1, ui->chkbox_tariharaligi, ui->dtpilktarih, ui->dtpsontarih,
           ui->cmbox_cekturu, ui->cmbox_cekdurumu, ui->cmbox_aramaturu, ui->edt_arama,
           ui->edt_toplamalinan, ui->edt_toplamverilen},
          {{ui->btn_giren, [this] { addCheque(); }},
           {ui->btn_sil, [this] { deleteSelected(); }},
           {ui->btn_excel, [this] { exportList(); }},
           {ui->btn_yazdir, [this] { printList(); }}},
          {{QStringLiteral("Düzelt"), [this] { editSelected(); }},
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
           {QStringLiteral("Excel'e Aktar"), [this] { exportList(); }}});
}

frmcekdefteri::~frmcekdefteri() = default;

// A received cheque cannot be paid, a given one cannot be collected.
void frmcekdefteri::updateMenu() {
    const auto chosen = selected();
    const std::optional<Kind> kind =
        chosen ? std::optional(cheques::kindOf(chosen->second.text(QStringLiteral("CekTuru"))))
               : std::nullopt;
    const bool receivedOne = kind == Kind::Received;
    const bool givenOne = kind == Kind::Given;
    menuAction(int(MenuCommand::Paid))->setEnabled(!receivedOne);
    menuAction(int(MenuCommand::NotPaid))->setEnabled(!receivedOne);
    menuAction(int(MenuCommand::Collected))->setEnabled(!givenOne);
    menuAction(int(MenuCommand::NotCollected))->setEnabled(!givenOne);
}

void frmcekdefteri::openModal(ChequeBookMode mode, Receiver receiver) {
    std::optional<Kind> kind;
    if (mode == ChequeBookMode::Tahsilat)
        kind = Kind::Received;
    else if (mode == ChequeBookMode::Odeme)
        kind = Kind::Given;
    open(mode, reading(std::move(receiver), &cheques::fromRow), kind);
}

void frmcekdefteri::addCheque() {
    if (roleGateAllows())
        relisting(screens_.entry()).openNew();
}

// A correction rewrites the state and the amount, and a copy adds a cheque as "Çek Ekle"
// does: both pass the role gate.
void frmcekdefteri::editSelected() {
    if (const auto chosen = gatedSelection())
        relisting(screens_.entry()).openEdit(chosen->first, cheques::fromRow(chosen->second));
}

void frmcekdefteri::copySelected() {
    if (const auto chosen = gatedSelection())
        relisting(screens_.entry()).openCopy(cheques::fromRow(chosen->second));
}

void frmcekdefteri::paySelected() {
    cashOut(CashEntryMode::Odeme, &cheques::paymentEntry, cheques::paid);
}

// Using a cheque moves money: it passes the role gate like the other state commands.
void frmcekdefteri::useSelected() {
    cashOut(CashEntryMode::Kullan, &cheques::useEntry, cheques::endorsed);
}

// A cancelled dialog changes nothing.
void frmcekdefteri::cashOut(CashEntryMode mode, cashbook::Entry (*entry)(const Cheque&),
                            const QString& state) {
    const auto chosen = gatedSelection();
    if (!chosen)
        return;
    const qint64 key = chosen->first;
    const Cheque cheque = cheques::fromRow(chosen->second);
    if (moneyAlreadyOut(key, state))
        return;
    if (screens_.cikan().openForCheque(
            mode, entry(cheque), [key, state](Database& d) { cheques::setState(d, key, state); },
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
