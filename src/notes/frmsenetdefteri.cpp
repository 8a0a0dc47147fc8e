#include "notes/frmsenetdefteri.h"

#include "common/grid.h"
#include "common/role.h"
#include "notes/frmsenetekle.h"
#include "ui_frmsenetdefteri.h"

namespace {

papers::BookKind noteBook() {
    const Qt::Alignment centred = Qt::AlignCenter;
    return {&notes::description().table,
            {{QStringLiteral("SenetTuru"), QStringLiteral("Senet Türü")},
             {QStringLiteral("Alacakli"), QStringLiteral("Alacaklı")},
             {QStringLiteral("BorcluAdi"), QStringLiteral("Borçlu Adı")},
             {QStringLiteral("OdemeTarihi"), QStringLiteral("Ödeme Tarihi"), CellFormat::Date},
             {QStringLiteral("Tutar"), QStringLiteral("Tutar"), CellFormat::Amount},
             {QStringLiteral("Durumu"), QStringLiteral("Durumu"), CellFormat::Text, centred},
             {QStringLiteral("DuzenlemeTarihi"), QStringLiteral("Düz. Tarihi"), CellFormat::Date,
              centred},
             {QStringLiteral("SenetNo"), QStringLiteral("Senet No")},
             {QStringLiteral("Mahkeme"), QStringLiteral("Mahkeme")},
             {QStringLiteral("BorcluAdresi"), QStringLiteral("Borçlu Adresi")},
             {QStringLiteral("BorcluTc"), QStringLiteral("Borçlu T.C."), CellFormat::Text, centred},
             {QStringLiteral("BorcluVergiD"), QStringLiteral("Borçlu VD.")},
             {QStringLiteral("BorcluVergiN"), QStringLiteral("Borçlu VN.")},
             {QStringLiteral("KefilAdi"), QStringLiteral("Kefil Adı")},
             {QStringLiteral("KefilTc"), QStringLiteral("Kefil T.C."), CellFormat::Text, centred}},
            QStringLiteral("Bu Senedi Silmek İstediğinize Emin misiniz ?"),
            QStringLiteral("Dikkat Senet Defterindeki tüm kayıtlar silinecek onaylıyor musunuz ?"),
            true};
}

} // namespace

frmsenetdefteri::frmsenetdefteri(Screens screens)
    : Book(noteBook(), screens.printList), ui(std::make_unique<Ui::frmsenetdefteri>()),
      screens_(std::move(screens)) {
    ui->setupUi(this);
    setUp(
        {ui->DBAdvGrid1, ui->chkbox_tariharaligi, ui->dtpilktarih, ui->dtpsontarih,
         ui->cmbox_senetturu, ui->cmbox_senetdurumu, ui->cmbox_aramaturu, ui->edt_arama,
         ui->edt_toplamalinan, ui->edt_toplamverilen},
        {{ui->btn_giren, [this] { addNote(); }},
         {ui->btn_sil, [this] { deleteSelected(); }},
         {ui->btn_yazdir, [this] { printList(); }},
         {ui->btn_senetyazdir, [this] { printSelected(); }}},
        {{QStringLiteral("Düzelt"), [this] { editSelected(); }},
         {QStringLiteral("Seçili Senedi Sil"), [this] { deleteSelected(); }},
         {QStringLiteral("Tüm Senetleri Sil"), [this] { deleteAll(); }},
         {QStringLiteral("Ödendi Olarak Güncelle"), [this] { setSelectedState(notes::paid); }},
         {QStringLiteral("Ödenmedi Olarak Güncelle"), [this] { setSelectedState(notes::notPaid); }},
         {QStringLiteral("Avukata Verildi Olarak Güncelle"),
          [this] { setSelectedState(notes::withLawyer); }}});
}

frmsenetdefteri::~frmsenetdefteri() = default;

void frmsenetdefteri::openModal(NoteBookMode mode, Receiver receiver,
                                std::optional<notes::Kind> kindFilter) {
    open(mode, reading(std::move(receiver), &notes::fromRow), kindFilter);
}

void frmsenetdefteri::addNote() {
    if (roleGateAllows())
        relisting(screens_.entry()).openNew();
}

// A correction rewrites the state and the amount: it passes the role gate like the state
// commands.
void frmsenetdefteri::editSelected() {
    if (const auto chosen = gatedSelection())
        relisting(screens_.entry()).openEdit(chosen->first, notes::fromRow(chosen->second));
}

void frmsenetdefteri::printSelected() {
    const auto chosen = selected();
    if (chosen && screens_.printNote)
        screens_.printNote(chosen->first, this);
}
