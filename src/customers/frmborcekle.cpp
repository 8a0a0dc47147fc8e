#include "customers/frmborcekle.h"

#include "common/entryclock.h"
#include "common/entrykeys.h"
#include "common/errorreport.h"
#include "common/keyfilters.h"
#include "common/moneyedit.h"
#include "common/numbercheck.h"
#include "common/progresswindow.h"
#include "common/prompts.h"
#include "common/role.h"
#include "common/textlimit.h"
#include "customers/customerrecords.h"
#include "customers/lineentry.h"
#include "customers/productnamebox.h"
#include "data/clock.h"
#include "data/dates.h"
#include "data/settings.h"
#include "products/productline.h"
#include "products/productrecords.h"
#include "products/stock.h"
#include "ui_frmborcekle.h"

#include <QFocusEvent>
#include <QLabel>
#include <QTimer>

namespace {

const QString errorCaption = QStringLiteral("Hata");
// The declared sizes of the columns the boxes feed.
constexpr int yapilanLength = 100;
constexpr int birimLength = 15;
constexpr int aciklamaLength = 255;

bool askOutOfStock() {
    return askYesNo(
        QStringLiteral("Satılan ürünün stok durumu bitmiş durumdadır. Yine de satış yapılsın mı?"),
        QStringLiteral("Satış Onay İşlemi"), Prompts::Icon::Information);
}

// A sale that takes the balance over the customer's credit limit is asked about first; a
// restricted user may not make it.
bool creditLimitAllows(qint64 sirano, Money increase) {
    const std::optional<Money> excess = customers::creditLimitExcess(db(), sirano, increase);
    if (!excess)
        return true;
    const QString text = customers::creditLimitText(*excess);
    const QString caption = QStringLiteral("Kredi Limiti");
    if (runRole() == QStringLiteral("Yetkisiz")) {
        showMessage(text + QStringLiteral(" Yetkiniz olmadığı için kaydedilemez."), caption,
                    Prompts::Icon::Error);
        return false;
    }
    return askYesNo(text + QStringLiteral(" Yine de kaydedilsin mi?"), caption,
                    Prompts::Icon::Question);
}

// The product's expiry, as the settings' warning days see it today.
std::optional<products::ExpiryNotice> expiryOf(std::optional<qint64> productKey) {
    if (!productKey)
        return std::nullopt;
    const int days = settings::loadSettings(db()).value_or(SettingsRow()).sktUyariGun;
    return products::expiryNotice(db(), *productKey, days);
}

// A product near its expiry date gets a warning line; one past it is asked about on saving.
void showExpiryLine(QLabel* line, std::optional<qint64> productKey) {
    const std::optional<products::ExpiryNotice> notice = expiryOf(productKey);
    line->setText(notice ? products::expiryWarning(*notice) : QString());
}

void showNoQuantity() {
    showMessage(QStringLiteral("Satılan Ürün veya Yapılan işin adet değerini girmelisiniz."),
                QString(), Prompts::Icon::None);
}

// Focus lost to another control of the form, not to another window or a popup.
bool leftForAnotherControl(const QEvent* event) {
    if (event->type() != QEvent::FocusOut)
        return false;
    // The cast holds only because the event type was checked above.
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    // Opening the completer's list or switching to another window does not end the entry in a box,
    // so neither may set off a lookup or the message about a missing quantity.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

frmborcekle::frmborcekle(AccountBook& book, CreditEntryServices services)
    : CustomerLineEntry(book), ui(std::make_unique<Ui::frmborcekle>()),
      services_(std::move(services)) {
    ui->setupUi(this);
    clock_ = new EntryClock(ui->dtp_saat);
    ui->cbbox_birim->addItems(productline::units());
    ui->cbbox_birim->lineEdit()->setMaxLength(birimLength);
    productnamebox::setUp(ui->ComboBox1);
    ui->ComboBox1->lineEdit()->setMaxLength(yapilanLength);
    textlimit::limit(ui->mm_aciklama, aciklamaLength);
    ui->ComboBox1->lineEdit()->setPlaceholderText(QStringLiteral("Arama..."));
    KeyFilter::turkishUpperCase(ui->ComboBox1->lineEdit());
    ui->edt_adet->setDecimals(2);
    ui->SpeedButton4->setVisible(bool(services_.pickProduct));
    ui->moneyedt_fiyat->offerDecimalsMenu();
    ui->moneyedt_borc->offerDecimalsMenu();

    EntryFormKeys::install(this)
        .enterMovesOn()
        .arrowsMove()
        .f5Presses(ui->SpeedButton2)
        .escapePresses(ui->SpeedButton3)
        // The note keeps its arrows for moving between its lines.
        .keepKeys(ui->mm_aciklama, EntryFormKeys::Arrows);
    bindSaveButtons(ui->SpeedButton1, ui->SpeedButton2, ui->SpeedButton3);
    connectCommand(ui->SpeedButton4, &QPushButton::clicked, this, [this] { pickProduct(); });
    connectCommand(ui->edt_barkod, &QLineEdit::textChanged, this,
                   [this](const QString& barcode) { barcodeChanged(barcode); });
    connectCommand(ui->ComboBox1, &QComboBox::editTextChanged, this,
                   [this](const QString& name) { productTextChanged(name); });
    connectCommand(ui->moneyedt_fiyat, &QLineEdit::textChanged, this, [this] { priceChanged(); });
    connectCommand(ui->edt_adet, &QLineEdit::textEdited, this, [this] { quantityEdited(); });
    connectCommand(ui->moneyedt_borc, &QLineEdit::textEdited, this, [this] { amountEdited(); });
    connect(ui->CheckBox1, &QCheckBox::toggled, ui->DateTimePicker2, &QWidget::setEnabled);
    connectCommand(ui->moneyedt_fiyat, &MoneyEdit::decimalsChosen, this, [](int places) {
        settings::saveDecimalPlaces(db(), settings::DecimalBoxes::Price, places);
    });
    connectCommand(ui->moneyedt_borc, &MoneyEdit::decimalsChosen, this, [](int places) {
        settings::saveDecimalPlaces(db(), settings::DecimalBoxes::Debt, places);
    });
    for (QWidget* box :
         {static_cast<QWidget*>(ui->ComboBox1), static_cast<QWidget*>(ui->moneyedt_fiyat),
          static_cast<QWidget*>(ui->edt_adet)})
        box->installEventFilter(this);

    const QDateTime now = currentClock().now();
    ui->dtp_tarih->setDate(now.date());
    clock_->hold(now.time());
    ui->DateTimePicker2->setDate(now.date());
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
frmborcekle::~frmborcekle() = default;

void frmborcekle::openNew() {
    corrected_.reset();
    prepare();
    resetForNewLine(QStringLiteral("ADET"));
    ui->dtp_tarih->setDate(currentClock().today());
    clock_->follow();
    ui->DateTimePicker2->setDate(currentClock().today());
    ui->CheckBox1->setChecked(false);
    ui->SpeedButton1->setEnabled(true);
    exec();
}

void frmborcekle::openCorrection(qint64 lineKey) {
    const std::optional<ledger::Stored> stored = correctedLine(lineKey);
    if (!stored)
        return;
    corrected_ = lineKey;
    prepare();
    fillFrom(stored->line);
    ui->SpeedButton1->setEnabled(false);
    ui->edt_barkod->setFocus();
    exec();
}

void frmborcekle::done(int result) {
    clock_->stop();
    {
        const QSignalBlocker quietBarcode(ui->edt_barkod);
        const QSignalBlocker quietProducts(ui->ComboBox1);
        ui->edt_barkod->clear();
    }
    // The product names are read afresh at the next opening.
    productnamebox::offer(ui->ComboBox1, {});
    ui->SpeedButton1->setEnabled(true);
    chosen_.clear();
    CustomerLineEntry::done(result);
}

void frmborcekle::prepare() {
    const std::optional<SettingsRow> stored = settings::loadSettings(db());
    ui->moneyedt_fiyat->setDecimals(
        decimalPlacesSetting(stored ? stored->fiyatKurusHane : QString()));
    ui->moneyedt_borc->setDecimals(
        decimalPlacesSetting(stored ? stored->borcKurusHane : QString()));
    ui->lbl_sktuyari->clear();
    productnamebox::offer(ui->ComboBox1, products::names(db()));
}

void frmborcekle::resetForNewLine(const QString& unit) {
    const QSignalBlocker quietBarcode(ui->edt_barkod);
    const QSignalBlocker quietProduct(ui->ComboBox1);
    const QSignalBlocker quietPrice(ui->moneyedt_fiyat);
    ui->edt_barkod->clear();
    ui->ComboBox1->setEditText(QString());
    chosen_.clear();
    ui->cbbox_birim->setCurrentText(unit);
    ui->moneyedt_fiyat->setMoney(Money());
    ui->edt_adet->setValue(1);
    ui->moneyedt_borc->setMoney(Money());
    ui->mm_aciklama->clear();
    ui->lbl_sktuyari->clear();
    ui->edt_barkod->setFocus();
}

void frmborcekle::fillFrom(const ledger::Line& line) {
    // The stored values are shown as they are, not looked up again or recomputed.
    const QSignalBlocker quietBarcode(ui->edt_barkod);
    const QSignalBlocker quietProduct(ui->ComboBox1);
    const QSignalBlocker quietPrice(ui->moneyedt_fiyat);
    ui->edt_barkod->clear();
    ui->ComboBox1->setEditText(line.yapilan);
    chosen_.clear();
    if (line.product)
        chosen_.choose(*line.product, line.yapilan);
    ui->moneyedt_fiyat->setMoney(line.fiyat);
    ui->edt_adet->setValue(line.adet);
    ui->cbbox_birim->setCurrentText(line.birim);
    ui->moneyedt_borc->setMoney(line.borc);
    ui->dtp_tarih->setDate(line.tarih);
    clock_->hold(line.saat);
    ui->CheckBox1->setChecked(line.odemeSozu.isValid());
    ui->DateTimePicker2->setDate(line.odemeSozu.isValid() ? line.odemeSozu
                                                          : currentClock().today());
    ui->mm_aciklama->setPlainText(line.aciklama);
}

// Leaving the name repeats the product lookup, leaving price or quantity recomputes the debt.
// Nothing happens while the dialog is not visible, so hiding it brings up no message. The event is
// always passed on, as the boxes still need it.
bool frmborcekle::eventFilter(QObject* watched, QEvent* event) {
    if (leftForAnotherControl(event) && isVisible()) {
        // This path does not come through connectCommand, so the lookup is handed to runCommand
        // here.
        if (watched == ui->ComboBox1)
            runCommand([this] { productTextChanged(ui->ComboBox1->currentText()); });
        else if (watched == ui->moneyedt_fiyat)
            setAmountFromQuantity();
        else if (watched == ui->edt_adet && quantityGiven())
            setAmountFromQuantity();
    }
    return QDialog::eventFilter(watched, event);
}

void frmborcekle::barcodeChanged(const QString& barcode) {
    if (barcode.isEmpty())
        return;
    const std::optional<products::Found> found = productline::chooseByBarcode(chosen_, barcode);
    {
        const QSignalBlocker quiet(ui->ComboBox1);
        ui->ComboBox1->setEditText(found ? found->fields.name : QString());
    }
    ui->cbbox_birim->setCurrentText(found ? found->fields.unit : QString());
    ui->moneyedt_fiyat->setMoney(found ? found->fields.salePrice : Money());
    showExpiryLine(ui->lbl_sktuyari, found ? std::optional<qint64>(found->key) : std::nullopt);
}

void frmborcekle::productTextChanged(const QString& name) {
    const std::optional<stock::Product> product =
        stock::productFor(db(), chosen_.keyFor(name), name);
    ui->cbbox_birim->setCurrentText(product ? product->unit : QString());
    ui->moneyedt_fiyat->setMoney(product ? product->salePrice : Money());
    showExpiryLine(ui->lbl_sktuyari, product ? std::optional<qint64>(product->key) : std::nullopt);
}

void frmborcekle::pickProduct() {
    const std::optional<PickedProduct> picked = services_.pickProduct(this);
    if (!picked)
        return;
    ui->edt_barkod->setText(picked->barcode);
    ui->ComboBox1->setEditText(picked->name);
    // The product list names the product itself, whichever product the barcode finds first.
    chosen_.choose(picked->key, picked->name);
    ui->moneyedt_fiyat->setMoney(picked->salePrice);
    ui->edt_adet->setFocus();
    ui->edt_adet->selectAll();
}

// Answers whether the box holds any text, not whether the text reads as a number; the message
// appears only for an empty box.
bool frmborcekle::quantityGiven() {
    if (!ui->edt_adet->text().trimmed().isEmpty())
        return true;
    showNoQuantity();
    // Back into the box once the focus has settled where it was going.
    QTimer::singleShot(0, ui->edt_adet, [box = ui->edt_adet] { box->setFocus(); });
    return false;
}

void frmborcekle::priceChanged() {
    if (ui->edt_adet->text().trimmed().isEmpty()) {
        showNoQuantity();
        return;
    }
    setAmountFromQuantity();
}

// A zero is skipped because it is often just the start of a number: while 0.5 is typed, the first
// 0 leaves the debt as it was.
void frmborcekle::quantityEdited() {
    const std::optional<double> quantity = ui->edt_adet->value();
    if (quantity && *quantity != 0)
        setAmountFromQuantity();
}

void frmborcekle::setAmountFromQuantity() {
    runCommand(
        [&] { productline::setAmount(ui->moneyedt_fiyat, ui->edt_adet, ui->moneyedt_borc); });
}

void frmborcekle::amountEdited() {
    productline::setQuantity(ui->moneyedt_fiyat, ui->moneyedt_borc, ui->edt_adet);
}

std::optional<ledger::Line> frmborcekle::typedLine() {
    if (!numberBoxesRead({ui->moneyedt_fiyat, ui->edt_adet, ui->moneyedt_borc}))
        return std::nullopt;
    ledger::Line line;
    line.yapilan = ui->ComboBox1->currentText();
    line.fiyat = *ui->moneyedt_fiyat->money();
    line.adet = *ui->edt_adet->value();
    line.birim = ui->cbbox_birim->currentText();
    line.borc = *ui->moneyedt_borc->money();
    line.tarih = ui->dtp_tarih->date();
    line.saat = dates::wholeSeconds(ui->dtp_saat->time());
    if (ui->CheckBox1->isChecked())
        line.odemeSozu = ui->DateTimePicker2->date();
    line.aciklama = ui->mm_aciklama->toPlainText();
    line.product = chosen_.keyFor(line.yapilan);
    if (line.yapilan.trimmed().isEmpty() || line.borc.isZero()) {
        showMessage(
            QStringLiteral("Satılan Ürün/Yapılan İş veya Borç Miktarı Kısmı Boş Geçilemez  !"),
            errorCaption, Prompts::Icon::Error);
        return std::nullopt;
    }
    if (line.borc < Money() || line.fiyat < Money() || line.adet < 0) {
        showMessage(QStringLiteral("Fiyat, miktar ve borç miktarı eksi olamaz."), errorCaption,
                    Prompts::Icon::Error);
        return std::nullopt;
    }
    if (line.aciklama.size() > aciklamaLength) {
        showMessage(QStringLiteral("Açıklama en fazla %1 karakter olabilir.").arg(aciklamaLength),
                    errorCaption, Prompts::Icon::Error);
        ui->mm_aciklama->setFocus();
        return std::nullopt;
    }
    return line;
}

void frmborcekle::saveNew(const LoadedCustomer& customer, const ledger::Line& line,
                          bool closeAfter) {
    const std::optional<stock::Product> product =
        stock::productFor(db(), line.product, line.yapilan);
    if (const std::optional<products::ExpiryNotice> notice =
            expiryOf(product ? std::optional<qint64>(product->key) : std::nullopt);
        notice && notice->expired &&
        !askYesNo(products::expiredQuestion(*notice), QStringLiteral("Son Kullanma Tarihi"),
                  Prompts::Icon::Warning))
        return;
    if (product && !product->unlimited && product->quantity - line.adet < 0 && !askOutOfStock())
        return;
    if (!creditLimitAllows(customer.sirano, line.borc))
        return;
    qint64 key = 0;
    {
        ProgressWindow progress(this);
        key = ledger::addSale(db(), customer.sirano, line, progress.reporter());
    }
    book_.showSaved(key);
    if (ui->chk_fis_yazdir->isChecked())
        printSlipOf(customer, key);
    if (closeAfter) {
        accept();
        return;
    }
    // The next line starts without a unit; date, time, promise and the boxes stay.
    resetForNewLine(QString());
}

void frmborcekle::saveCorrection(const LoadedCustomer& customer, const ledger::Stored& stored,
                                 ledger::Line line) {
    line.tahsilat = stored.line.tahsilat;
    const qint64 key = *corrected_;
    const std::optional<stock::Taking> taking = stock::correctionTakes(
        db(), {stock::LineKind::CreditLine, key},
        {stored.line.yapilan, stored.line.adet, line.product, line.yapilan, line.adet});
    if (taking && taking->quantity > 0 && taking->product.quantity - taking->quantity < 0 &&
        !askOutOfStock())
        return;
    if (!creditLimitAllows(customer.sirano, line.borc - stored.line.borc))
        return;
    {
        ProgressWindow progress(this);
        ledger::correct(db(), key, line, false, progress.reporter());
    }
    book_.showSaved(key);
    if (ui->chk_fis_yazdir->isChecked())
        printSlipOf(customer, key);
    accept();
}

void frmborcekle::printSlipOf(const LoadedCustomer& customer, qint64 key) {
    if (!services_.printSlip)
        return;
    // The slip is printed from the line as stored, not from the boxes, which may already be meant
    // for the next line.
    if (const std::optional<ledger::Stored> saved = ledger::find(db(), key))
        services_.printSlip(customer, *saved, this);
}
