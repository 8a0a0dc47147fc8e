#include "products/frmurunekle.h"

#include "common/entrykeys.h"
#include "common/entrystatusbar.h"
#include "common/errorreport.h"
#include "common/prompts.h"
#include "data/clock.h"
#include "products/productlist.h"
#include "ui_frmurunekle.h"

frmurunekle::frmurunekle() : ui(std::make_unique<Ui::frmurunekle>()) {
    ui->setupUi(this);
    form_ = {ui->edt_barkodu,    ui->edt_adi,       ui->cmbox_birim,   ui->edt_adet,
             ui->CheckBox1,      ui->moneyedt_alis, ui->moneyedt_satis, ui->dt_alistarihi,
             ui->dt_sonkullanmatarihi, ui->edt_alinanyer, ui->mm_aciklama, 4};
    productform::setUp(this, form_);
    list_ = new ProductList(ui->DBGrid1, {QStringLiteral("Ürün adına göre sırala"),
                                          QStringLiteral("Barkoduna göre sırala")});
    statusBar_ = new EntryStatusBar(this);
    ui->layout->addWidget(statusBar_);
    EntryFormKeys::install(this).enterMovesOn().arrowsMove().f5Presses(ui->btn_kaydet).escapeCloses();
    connectCommand(ui->btn_kaydet, &QPushButton::clicked, this, [this] { save(); });
    connect(ui->bnt_iptal, &QPushButton::clicked, this, &QDialog::reject);
    connectCommand(ui->edt_barkodu, &QLineEdit::textChanged, this,
                   [this](const QString& barcode) { barcodeChanged(barcode); });
}

frmurunekle::~frmurunekle() = default;

void frmurunekle::openModal() {
    runCommand([this] {
        list_->reload();
        statusBar_->refreshDate();
        productform::refillSuppliers(form_);
        clearInputs();
        // Has to follow clearInputs(), which sets the purchase date this is worked out from. It is
        // done only on opening, so an expiry date typed for one product remains for the next.
        ui->dt_sonkullanmatarihi->setDate(productform::expiryFor(ui->dt_alistarihi->date()));
    });
    ui->edt_barkodu->setFocus();
    exec();
}

void frmurunekle::clearInputs() {
    {
        // A barcode emptied here is no search.
        const QSignalBlocker quiet(ui->edt_barkodu);
        ui->edt_barkodu->clear();
    }
    resetInputs();
}

void frmurunekle::resetInputs() {
    for (QLineEdit* box : {ui->edt_adi, ui->edt_alinanyer->lineEdit()})
        box->clear();
    ui->mm_aciklama->clear();
    ui->edt_adet->setText(QStringLiteral("1"));
    ui->cmbox_birim->setCurrentIndex(0);
    for (MoneyEdit* price : {ui->moneyedt_alis, ui->moneyedt_satis}) {
        price->setDecimals(form_.priceDecimals);
        price->setMoney(Money());
    }
    ui->dt_alistarihi->setDate(currentClock().today());
    // Leaves update mode, so the next save adds a product.
    setFound(std::nullopt);
}

void frmurunekle::setFound(std::optional<qint64> key) {
    // found_ is assigned only here, which keeps the button's caption in step with what save() will
    // do.
    found_ = key;
    ui->btn_kaydet->setText(found_ ? QStringLiteral("Güncelle") : QStringLiteral("Kaydet"));
}

void frmurunekle::barcodeChanged(const QString& barcode) {
    // Emptying the box after a product was found keeps that product on the screen.
    if (barcode.isEmpty())
        return;
    // Runs on each keystroke. If 123 exists and 1234 does not, typing 1234 loads the product at
    // 123 and resets the fields again at the 4. A name typed before an unknown barcode is lost in
    // the same way.
    const std::optional<products::Found> found = products::findByBarcode(db(), barcode);
    if (!found) {
        resetInputs(); // the barcode box itself keeps what was typed
        return;
    }
    productform::fill(form_, found->fields);
    setFound(found->key);
}

bool frmurunekle::overwriteAllowed() {
    // The product was found by a barcode that is no longer in the box: the save would take
    // that barcode away from it along with everything else shown.
    if (!found_ || !ui->edt_barkodu->text().isEmpty())
        return true;
    const std::optional<products::Found> stored = products::findByKey(db(), *found_);
    const ProductFields shown = stored ? stored->fields : productform::read(form_);
    return askYesNo(QStringLiteral("Barkod kutusu boşaltıldı, ancak ekran hâlâ barkoduyla bulunan "
                                   "\"%1\" (barkodu %2) ürününü güncelliyor. Bu ürünün bilgileri "
                                   "ekrandakilerle değiştirilecek ve barkodu silinecek. "
                                   "Güncellensin mi ?")
                        .arg(shown.name, shown.barcode),
                    QStringLiteral("Güncelleme Onay"), Prompts::Icon::Question);
}

void frmurunekle::save() {
    if (!productform::checked(form_, found_))
        return;
    if (!overwriteAllowed()) {
        ui->edt_barkodu->setFocus();
        return;
    }
    const ProductFields fields = productform::read(form_);
    if (found_)
        products::update(db(), *found_, fields);
    else
        products::add(db(), fields);
    clearInputs();
    list_->reload();
    ui->edt_barkodu->setFocus();
}
