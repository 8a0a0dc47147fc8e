/*
 * Loads one supplier into the shared form, then updates or deletes it by the key kept in loaded_.
 * The search hands a row to receiveSupplier(), and load() sets the fields and loaded_ together, so
 * the two describe the same record. Both save() and deleteSupplier() pass requireLoaded() and a
 * yes/no question before they touch the database.
 */
#include "suppliers/frmtedarikciguncelle.h"

#include "common/entrykeys.h"
#include "common/entrystatusbar.h"
#include "common/errorreport.h"
#include "common/prompts.h"
#include "suppliers/frmtedarikcibul.h"
#include "ui_frmtedarikciguncelle.h"

frmtedarikciguncelle::frmtedarikciguncelle(std::function<frmtedarikcibul&()> search)
    : ui(std::make_unique<Ui::frmtedarikciguncelle>()), search_(std::move(search)) {
    ui->setupUi(this);
    setFixedSize(sizeHint().expandedTo(size()));
    form_ = {ui->Edit1,     ui->Edit2, ui->Edit3, ui->Edit4, ui->MaskEdit1, ui->MaskEdit2,
             ui->MaskEdit3, ui->Edit5, ui->Edit6, ui->Edit7, ui->Memo1,     ui->Memo2};
    supplierform::setUp(form_);
    ui->layout->addWidget(new EntryStatusBar(this));
    EntryFormKeys::install(this).enterMovesOn().arrowsMove().f5Presses(ui->Button1).escapeCloses();
    connectCommand(ui->btn_tedarikcibul, &QPushButton::clicked, this, [this] { findSupplier(); });
    connectCommand(ui->Button1, &QPushButton::clicked, this, [this] { save(); });
    connectCommand(ui->btn_sil, &QPushButton::clicked, this, [this] { deleteSupplier(); });
    connect(ui->spdbtn_kapat, &QPushButton::clicked, this, &QDialog::reject);
}

frmtedarikciguncelle::~frmtedarikciguncelle() = default;

void frmtedarikciguncelle::openModal() {
    ui->Edit1->setFocus();
    exec();
}

void frmtedarikciguncelle::findSupplier() {
    // The mode is set before the search opens, because openModal() is where the user chooses.
    search_().setDisplay(SupplierSearchMode::Duzelt);
    search_().openModal();
}

void frmtedarikciguncelle::receiveSupplier(const RowRef& supplier) {
    load(supplier);
}

// Without a supplier the key is dropped along with the texts, so a later save() stops at
// requireLoaded() instead of writing to a deleted record.
void frmtedarikciguncelle::load(const std::optional<RowRef>& supplier) {
    if (!supplier) {
        supplierform::clear(form_);
        loaded_.reset();
        return;
    }
    supplierform::fill(form_, *supplier);
    loaded_ = supplier->integer(QStringLiteral("Kimlik"));
}

// Must come before each use of *loaded_, since dereferencing an empty optional is undefined.
bool frmtedarikciguncelle::requireLoaded() {
    if (loaded_)
        return true;
    showMessage(QStringLiteral("Önce \"Tedarikçi Bul\" butonuna tıklayarak bir tedarikçi seçiniz."),
                QStringLiteral("Tedarikçi Seç"), Prompts::Icon::Information);
    return false;
}

void frmtedarikciguncelle::save() {
    if (!requireLoaded())
        return;
    if (ui->Edit1->text().isEmpty()) {
        showMessage(QStringLiteral("Tedarikçi Adı Boş Geçilemez. Lütfen Doldurunuz...!"),
                    QStringLiteral("Uyarı"), Prompts::Icon::Error);
        ui->Edit1->setFocus();
        return;
    }
    if (!askYesNo(QStringLiteral("Bu Bilgileri Kaydetmek İstediğinize Emin misiniz ?"),
                  QStringLiteral("Kayıt Onay İşlemi")))
        return;
    // Fields and loaded_ stay as they are, so the same supplier can be corrected again at once.
    suppliers::update(db(), *loaded_, supplierform::read(form_));
}

void frmtedarikciguncelle::deleteSupplier() {
    if (!requireLoaded())
        return;
    if (!askYesNo(QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"),
                  QStringLiteral("Silme Onay İşlemi")))
        return;
    // loaded_ keeps naming the deleted supplier until load() below replaces or empties it; the
    // search needs that key to find the neighbour.
    const qint64 deleted = *loaded_;
    suppliers::remove(db(), deleted);
    // The neighbour in the search's list is loaded next; nothing when the list is empty.
    load(search_().reloadAfterDelete(deleted));
}
