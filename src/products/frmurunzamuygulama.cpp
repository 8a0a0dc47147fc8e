/*
 * Modal dialog that changes sale prices by a percentage. Each opening reloads the product names
 * and sets the rate to zero before the event loop starts; the command button or F5 then runs the
 * checks, asks for confirmation and hands name and rate to the products functions. Any check that
 * fails returns with the dialog still open, and only a completed change accepts it.
 */
#include "products/frmurunzamuygulama.h"

#include "common/entrykeys.h"
#include "common/errorreport.h"
#include "common/keyfilters.h"
#include "common/numbercheck.h"
#include "common/prompts.h"
#include "products/productrecords.h"
#include "ui_frmurunzamuygulama.h"

#include <QComboBox>
#include <QLineEdit>

frmurunzamuygulama::frmurunzamuygulama() : ui(std::make_unique<Ui::frmurunzamuygulama>()) {
    ui->setupUi(this);
    // The box takes the width of the fixed dialog; sized to its contents it would measure
    // every product name when first shown, a second's wait with 100,000 products.
    ui->ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setFixedSize(size());
    KeyFilter::turkishUpperCase(ui->ComboBox1->lineEdit());
    EntryFormKeys::install(this).enterMovesOn().arrowsMove().f5Presses(ui->SpeedButton2).escapePresses(
        ui->SpeedButton3);
    connectCommand(ui->SpeedButton2, &QPushButton::clicked, this, [this] { apply(); });
    connect(ui->SpeedButton3, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
frmurunzamuygulama::~frmurunzamuygulama() = default;

void frmurunzamuygulama::openModal() {
    loadNames();
    ui->moneyedt_fiyat->setMoney(Money());
    ui->ComboBox1->setFocus();
    exec();
    // exec() returns once the dialog is accepted or rejected; the names are dropped then, as the
    // next opening reads them again.
    ui->ComboBox1->clear();
}

void frmurunzamuygulama::loadNames() {
    ui->ComboBox1->clear();
    ui->ComboBox1->addItem(products::allProducts);
    ui->ComboBox1->addItems(products::names(db()));
}

void frmurunzamuygulama::apply() {
    if (!numberBoxesRead({ui->moneyedt_fiyat}))
        return;
    const QString name = ui->ComboBox1->currentText();
    // Dereferenced without a test of its own, which relies on numberBoxesRead having passed above.
    const Money rate = *ui->moneyedt_fiyat->money();
    if (name.isEmpty() || rate.isZero()) {
        showMessage(QStringLiteral("Zam uygulanacak ürün adı veya zam oranı boş geçilemez"),
                    QStringLiteral("Uyarı"), Prompts::Icon::Warning);
        return;
    }
    // A rate of -100 % or less would leave the products without a price, or a negative one.
    if (rate <= Money::fromWhole(-100)) {
        showMessage(QStringLiteral("Zam oranı -100 veya daha küçük olamaz."), QStringLiteral("Uyarı"),
                    Prompts::Icon::Warning);
        ui->moneyedt_fiyat->setFocus();
        return;
    }
    if (!askYesNo(QStringLiteral("Dikkat ürünlerin satış fiyatlarına zam uygulanacak. Bu işlemin "
                                 "geri dönüşü yoktur. Zam uygulama işlemine devam etmek istiyor "
                                 "musunuz ?"),
                  QStringLiteral("Zam Uygulama Onay İşlemi"), Prompts::Icon::Information))
        return;
    // The combo text goes on unchanged: the allProducts entry selects every row, any other text
    // only rows with exactly that name.
    products::raiseSalePrices(db(), name, rate);
    accept();
}
