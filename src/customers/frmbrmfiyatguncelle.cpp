/*
 * Modal form that gives the credit lines of one product a new unit price within a period, for the
 * customer loaded in the account book. openFor remembers the book's kind filter and refreshes
 * names and decimals; update checks the input, asks for consent and hands everything to
 * ledger::reprice in one call. The dialog is reused, and done saves the typed name before emptying
 * the list.
 */
#include "customers/frmbrmfiyatguncelle.h"

#include "common/entrykeys.h"
#include "common/errorreport.h"
#include "common/keyfilters.h"
#include "common/moneyedit.h"
#include "common/numbercheck.h"
#include "common/prompts.h"
#include "customers/productnamebox.h"
#include "data/clock.h"
#include "data/settings.h"
#include "products/productrecords.h"
#include "ui_frmbrmfiyatguncelle.h"

namespace {

const QString warningCaption = QStringLiteral("Uyarı");

} // namespace

frmbrmfiyatguncelle::frmbrmfiyatguncelle(AccountBook& book)
    : ui(std::make_unique<Ui::frmbrmfiyatguncelle>()), book_(book) {
    ui->setupUi(this);
    productnamebox::setUp(ui->ComboBox1);
    ui->ComboBox1->lineEdit()->setMaxLength(100);
    KeyFilter::turkishUpperCase(ui->ComboBox1->lineEdit());
    ui->moneyedt_fiyat->offerDecimalsMenu();
    // Set only once, here, so dates the user changes are still there at the next opening.
    const QDate today = currentClock().today();
    for (QDateEdit* date : {ui->dtp_baslangic, ui->dtp_bitis, ui->dtp_tarih})
        date->setDate(today);

    EntryFormKeys::install(this)
        .enterMovesOn()
        .arrowsMove()
        .f5Presses(ui->SpeedButton2)
        .escapePresses(ui->SpeedButton3);
    connectCommand(ui->SpeedButton2, &QPushButton::clicked, this, [this] { update(); });
    connect(ui->SpeedButton3, &QPushButton::clicked, this, &QDialog::reject);
    connectCommand(ui->moneyedt_fiyat, &MoneyEdit::decimalsChosen, this, [](int places) {
        settings::saveDecimalPlaces(db(), settings::DecimalBoxes::Price, places);
    });
}

// Defined here because deleting the Ui class needs its complete type.
frmbrmfiyatguncelle::~frmbrmfiyatguncelle() = default;

// The name is put back after the list has been refilled, since refilling replaces what the box
// holds.
void frmbrmfiyatguncelle::openFor(ledger::Kind kind) {
    kind_ = kind;
    productnamebox::offer(ui->ComboBox1, products::names(db()));
    ui->ComboBox1->setEditText(typedName_);
    const std::optional<SettingsRow> stored = settings::loadSettings(db());
    ui->moneyedt_fiyat->setDecimals(
        decimalPlacesSetting(stored ? stored->fiyatKurusHane : QString()));
    ui->ComboBox1->setFocus();
    exec();
}

// Runs for saving and cancelling alike, as accept and reject both end here.
void frmbrmfiyatguncelle::done(int result) {
    // The name list is read afresh at each opening; the typed name stays for the next one.
    typedName_ = ui->ComboBox1->currentText();
    productnamebox::offer(ui->ComboBox1, {});
    QDialog::done(result);
}

// Hides QWidget::update(), so a repaint of this dialog has to be requested with the class name in
// front.
void frmbrmfiyatguncelle::update() {
    const QString product = ui->ComboBox1->currentText();
    if (product.isEmpty()) {
        showMessage(QStringLiteral("Birim fiyatı güncellenecek ürünün adını yazınız."),
                    warningCaption, Prompts::Icon::Error);
        ui->ComboBox1->setFocus();
        return;
    }
    if (!numberBoxesRead({ui->moneyedt_fiyat}))
        return;
    // Dereferenced without a test because numberBoxesRead has just accepted the box.
    const Money price = *ui->moneyedt_fiyat->money();
    // A zero price would leave the lines without a debt, and a line without a debt counts
    // as a collection.
    if (!(price > Money())) {
        showMessage(QStringLiteral("Yeni birim fiyat sıfırdan büyük olmalıdır."), warningCaption,
                    Prompts::Icon::Error);
        ui->moneyedt_fiyat->setFocus();
        return;
    }
    if (!askYesNo(QStringLiteral("Dikkat ürünlerin birim fiyatlarını güncellediğinizde müşterinin "
                                 "bakiyesi değişebilir. Bu işlemin geri dönüşü yoktur. Birim "
                                 "fiyat güncelleme işlemine devam etmek istiyor musunuz ?"),
                  QStringLiteral("Güncelleme Onay İşlemi"), Prompts::Icon::Information))
        return;
    // Fetched after the question, so the customer is checked right before writing, however long
    // the question stayed open.
    const std::optional<LoadedCustomer> customer = customerToWriteFor(book_);
    if (!customer)
        return;
    // The first two dates bound the period, the third is the update date the lines receive.
    // Nothing is refreshed here: frmdefter::updatePrices reloads its lines after its own call
    // returns.
    ledger::reprice(
        db(), customer->sirano, kind_,
        {product, price, ui->dtp_baslangic->date(), ui->dtp_bitis->date(), ui->dtp_tarih->date()});
    accept();
}
