/*
 * Lists products, loads the selected one into the fields and writes changes back. shown_ holds the
 * key and stored values of the product in the fields: edits are measured against it, and save()
 * and deleteSelected() do nothing while it is empty. source_ keeps the query behind the list, so
 * that refreshList() can run it again. A move to another row goes through selectionChanged(),
 * which saves edits before the new product is loaded. Code that replaces the rows resets shown_
 * first, so that a row change caused by the new rows is not taken for leaving an edited product.
 */
#include "products/frmurunduzelt.h"

#include "common/confirmations.h"
#include "common/entrykeys.h"
#include "common/entrystatusbar.h"
#include "common/errorreport.h"
#include "common/grid.h"
#include "common/numberformat.h"
#include "common/prompts.h"
#include "common/role.h"
#include "products/productlist.h"
#include "ui_frmurunduzelt.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTimer>

namespace {

const QString deleteCaption = QStringLiteral("Silme Onay İşlemi");

// edited() relies on this comparison: a field left out here could be changed and then lost without
// a save when another row is selected.
bool sameFields(const ProductFields& a, const ProductFields& b) {
    return a.barcode == b.barcode && a.name == b.name && a.unit == b.unit && a.quantity == b.quantity &&
           a.unlimited == b.unlimited && a.purchasePrice == b.purchasePrice &&
           a.salePrice == b.salePrice && a.purchaseDate == b.purchaseDate &&
           a.expiryDate == b.expiryDate && a.boughtFrom == b.boughtFrom &&
           a.description == b.description;
}

} // namespace

frmurunduzelt::frmurunduzelt() : ui(std::make_unique<Ui::frmurunduzelt>()) {
    ui->setupUi(this);
    form_ = {ui->edt_barkodu,    ui->edt_adi,       ui->cmbox_birim,   ui->edt_adet,
             ui->DBCheckBox1,    ui->moneyedt_alis, ui->moneyedt_satis, ui->dt_alistarihi,
             ui->dt_sonkullanmatarihi, ui->edt_alinanyer, ui->mm_aciklama, 2};
    productform::setUp(this, form_);
    list_ = new ProductList(ui->DBGrid1, {QStringLiteral("Ürün Adına göre sırala"),
                                          QStringLiteral("Barkodununa göre sırala")});
    statusBar_ = new EntryStatusBar(this);
    ui->layout->addWidget(statusBar_);
    EntryFormKeys::install(this).enterMovesOn().arrowsMove().f5Presses(ui->btn_kaydet).escapeCloses();
    connectCommands();
}

frmurunduzelt::~frmurunduzelt() = default;

void frmurunduzelt::connectCommands() {
    connectCommand(ui->btn_kaydet, &QPushButton::clicked, this, [this] { save(); });
    connectCommand(ui->btn_sil, &QPushButton::clicked, this, [this] { deleteSelected(); });
    connect(ui->bnt_iptal, &QPushButton::clicked, this, &QDialog::reject);
    auto* deleteAllAction = new QAction(QStringLiteral("Tüm Ürünleri Sil"), ui->DBGrid1);
    connectCommand(deleteAllAction, &QAction::triggered, this, [this] { deleteAll(); });
    ui->DBGrid1->addAction(deleteAllAction);
    connectCommand(ui->edt_barkodara, &QLineEdit::textChanged, this, [this](const QString& typed) {
        search(products::SearchColumn::Barcode, typed);
    });
    connectCommand(ui->edt_urunadiara, &QLineEdit::textChanged, this, [this](const QString& typed) {
        search(products::SearchColumn::Name, typed);
    });
    // The list's rows are replaced on every search, and its selection model with them only
    // when the view is given a new model; the current-row signal is the one to follow.
    connectCommand(ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex&, const QModelIndex& previous) {
                       // -1 stands for no earlier row, as when the first row becomes current.
                       selectionChanged(previous.isValid() ? previous.row() : -1);
                   });
}

void frmurunduzelt::openModal() {
    runCommand([this] {
        statusBar_->refreshDate();
        clearSearches();
        productform::refillSuppliers(form_);
        shown_.reset();
        listAll();
    });
    ui->edt_barkodara->setFocus();
    exec();
}

// accept() and reject() both end here, so this covers the cancel button too.
void frmurunduzelt::done(int result) {
    // What was typed and not saved is dropped with the screen.
    shown_.reset();
    QDialog::done(result);
}

void frmurunduzelt::clearSearches() {
    // Blocked because textChanged would start a search for each box that held text; the callers
    // run listAll() afterwards.
    const QSignalBlocker barcode(ui->edt_barkodara), name(ui->edt_urunadiara);
    ui->edt_barkodara->clear();
    ui->edt_urunadiara->clear();
}

void frmurunduzelt::listAll() {
    // The order is looked up inside the function, so each later run of source_ uses the order in
    // force at that time.
    source_ = [] { return products::all(db(), products::listOrder(db())); };
    list_->showRows(source_());
    showSelected();
}

void frmurunduzelt::search(products::SearchColumn column, const QString& typed) {
    // A search reads the list afresh; what was typed into the fields is dropped.
    shown_.reset();
    // Column and text are captured by value, because refreshList() may run this long after the
    // call has returned.
    source_ = [column, typed] { return products::search(db(), column, typed); };
    list_->showRows(source_());
    showSelected();
}

void frmurunduzelt::showSelected() {
    const std::optional<RowRef> row = list_->selected();
    if (!row) {
        shown_.reset();
        return;
    }
    const qint64 key = row->integer(QStringLiteral("Kimlik"));
    // The product is read again by key, so the fields and the values kept for comparison come from
    // the table as it is now and not from when the list was read. It may be gone by then, which
    // leaves nothing to edit.
    const std::optional<products::Found> product = products::findByKey(db(), key);
    if (!product) {
        shown_.reset();
        return;
    }
    productform::fill(form_, product->fields);
    // The quantity text is taken after fill(), so it is the number as the box displays it. typed()
    // and edited() compare the box with this text to tell whether it was changed.
    shown_ = Shown{key, product->fields, ui->edt_adet->text()};
}

ProductFields frmurunduzelt::typed() const {
    ProductFields fields = productform::read(form_);
    // A quantity with more decimals than the box shows is kept as stored until it is changed.
    if (shown_ && !fields.unlimited && ui->edt_adet->text() == shown_->quantityText)
        fields.quantity = shown_->fields.quantity;
    // edited() normalises the stored values in the same way, so a difference that normalising
    // removes does not count as an edit.
    return products::normalised(fields);
}

bool frmurunduzelt::edited() const {
    if (!shown_)
        return false;
    // Text that does not read as a number is an edit too; the checks will say so.
    if (!ui->moneyedt_alis->reads() || !ui->moneyedt_satis->reads() ||
        (!ui->DBCheckBox1->isChecked() && ui->edt_adet->text() != shown_->quantityText))
        return true;
    return !sameFields(typed(), products::normalised(shown_->fields));
}

bool frmurunduzelt::saveEditsOf(qint64 key) {
    if (!productform::checked(form_, key))
        return false;
    products::update(db(), key, typed());
    return true;
}

void frmurunduzelt::selectionChanged(int previous) {
    // The select() call below changes the current row and so leads back here; without this return
    // the failed checks would run a second time.
    if (restoringSelection_)
        return;
    if (shown_ && edited()) {
        // The list is already on the new row, but the fields and shown_ still belong to the old
        // one, so the edits go to the key in shown_ and not to the selected row.
        const qint64 key = shown_->key;
        if (!saveEditsOf(key)) {
            // The product with the failed edit stays selected, its fields as typed.
            restoringSelection_ = true;
            list_->select(previous);
            restoringSelection_ = false;
            return;
        }
        // The list is read again once the selection has settled, to show the saved values.
        QTimer::singleShot(0, this, [this] { refreshList(); });
    }
    // Loads the new row and sets shown_ to it. A refresh queued above runs after this, and so
    // keeps the new product selected, not the saved one.
    showSelected();
}

void frmurunduzelt::refreshList() {
    // The key must be taken before the reset below.
    const std::optional<qint64> selectedKey =
        shown_ ? std::optional<qint64>(shown_->key) : std::nullopt;
    shown_.reset();
    list_->showRows(source_());
    if (selectedKey) {
        const RowSet& rows = list_->model().rows();
        for (int i = 0; i < rows.recordCount(); ++i) {
            // Matched by key because the row number can shift: a renamed product may move from row
            // 3 to row 5 in a list sorted by name.
            if (rows.row(i).integer(QStringLiteral("Kimlik")) == *selectedKey) {
                list_->select(i);
                break;
            }
        }
    }
    // Needed even after select(), since no row change is signalled when that row was already
    // current.
    showSelected();
}

void frmurunduzelt::save() {
    if (!shown_)
        return;
    if (!productform::checked(form_, shown_->key))
        return;
    if (!askYesNo(QStringLiteral("Bu Bilgileri Kaydetmek İstediğinize Emin misiniz ?"),
                  QStringLiteral("Kayıt Onay İşlemi"), Prompts::Icon::Information))
        return;
    // typed() takes an unchanged quantity from shown_, so shown_ may be reset only after this
    // call.
    products::update(db(), shown_->key, typed());
    shown_.reset();
    clearSearches();
    listAll();
}

void frmurunduzelt::deleteSelected() {
    if (!shown_ || !confirmSingleDelete())
        return;
    products::remove(db(), shown_->key);
    shown_.reset();
    // With shown_ empty there is no key to look for, so the row the list then has selected is
    // shown. A search stays in force, unlike after save().
    refreshList();
}

void frmurunduzelt::deleteAll() {
    if (!roleGateAllows())
        return;
    // The questions are asked in turn, and the first refusal ends the chain before anything is
    // removed.
    if (!askYesNo(QStringLiteral("Dikkat Ürünler tablosundaki tüm kayıtlar silinecek onaylıyor musunuz ?"),
                  deleteCaption, Prompts::Icon::Warning) ||
        !askYesNo(QStringLiteral("Bütün kayıtlar silinecek bu işlemin geri dönüşü yoktur. Emin misiniz ?"),
                  deleteCaption, Prompts::Icon::Warning) ||
        !confirmBulkDelete())
        return;
    products::removeAll(db());
    shown_.reset();
    listAll();
}
