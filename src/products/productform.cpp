#include "products/productform.h"

#include "common/keyfilters.h"
#include "common/moneyedit.h"
#include "common/numberformat.h"
#include "common/numbercheck.h"
#include "common/prompts.h"
#include "common/textlimit.h"
#include "data/turkish.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cmath>

namespace productform {

namespace {

// Widens the box beyond the fewest decimals when the amount needs it, and does so before the
// amount is set, so that the value meets a box with room for all its digits.
void showAmount(MoneyEdit* box, Money amount, int fewest) {
    box->setDecimals(std::max(fewest, decimalsNeeded(amount)));
    box->setMoney(amount);
}

// The decimals a quantity needs to be shown whole, two to four.
int decimalsNeeded(double quantity) {
    // Tries two decimals, then three: 1.125 gives 112.5 at two, which is not whole, and 1125 at
    // three, so the answer is 3.
    for (int decimals = 2; decimals < 4; ++decimals) {
        const double scaled = quantity * std::pow(10.0, decimals);
        // The tolerance absorbs binary rounding: 0.07 * 100 comes out slightly above 7 and must
        // still count as whole.
        if (std::abs(scaled - std::round(scaled)) < 1e-6)
            return decimals;
    }
    // Four is the ceiling, also for a quantity with more decimals than that.
    return 4;
}

// A price below zero would sell at a negative total and post a negative cash-in.
bool pricesNotNegative(const ProductFormWidgets& widgets) {
    const std::pair<MoneyEdit*, QString> prices[] = {
        {widgets.alis, QStringLiteral("Alış Fiyatı eksi olamaz.")},
        {widgets.satis, QStringLiteral("Satış Fiyatı eksi olamaz.")}};
    for (const auto& [box, message] : prices) {
        if (box->money().value_or(Money()) < Money()) {
            showMessage(message, QStringLiteral("Uyarı"), Prompts::Icon::Error);
            box->setFocus();
            box->selectAll();
            return false;
        }
    }
    return true;
}

} // namespace

QDate expiryFor(const QDate& purchase) { return purchase.addMonths(24); }

void setUp(QWidget* form, const ProductFormWidgets& widgets) {
    for (QLineEdit* box : form->findChildren<QLineEdit*>())
        KeyFilter::turkishUpperCase(box);
    KeyFilter::turkishUpperCase(widgets.aciklama);
    widgets.barkodu->setMaxLength(100);
    widgets.adi->setMaxLength(100);
    widgets.birim->lineEdit()->setMaxLength(15);
    widgets.alinanYer->lineEdit()->setMaxLength(255);
    textlimit::limit(widgets.aciklama, 255);
    for (MoneyEdit* price : {widgets.alis, widgets.satis})
        price->setDecimals(widgets.priceDecimals);
    for (QDateEdit* date : {widgets.alisTarihi, widgets.sonKullanma}) {
        date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        date->setCalendarPopup(true);
    }
    QObject::connect(widgets.sinirsiz, &QCheckBox::toggled, widgets.adet,
                     [adet = widgets.adet](bool unlimited) { adet->setEnabled(!unlimited); });
    QObject::connect(widgets.alisTarihi, &QDateEdit::dateChanged, widgets.sonKullanma,
                     [expiry = widgets.sonKullanma](const QDate& purchase) {
                         expiry->setDate(expiryFor(purchase));
                     });
}

void refillSuppliers(const ProductFormWidgets& widgets) {
    // Kept first because clear() also empties the edit text.
    const QString typed = widgets.alinanYer->currentText();
    widgets.alinanYer->clear();
    widgets.alinanYer->addItems(products::supplierNames(db()));
    // Adding items to an empty combo box selects the first one; without this reset a supplier
    // nobody chose would be current.
    widgets.alinanYer->setCurrentIndex(-1);
    widgets.alinanYer->setEditText(typed);
}

bool checked(const ProductFormWidgets& widgets, std::optional<qint64> except) {
    const QString name = widgets.adi->text();
    if (name.trimmed().isEmpty()) {
        showMessage(QStringLiteral("Ürün Adı Boş Geçilemez. Lütfen Doldurunuz...!"),
                    QStringLiteral("Uyarı"), Prompts::Icon::Error);
        widgets.adi->setFocus();
        return false;
    }
    if (products::nameTaken(db(), name, except)) {
        showMessage(QStringLiteral("Girilen Ürün daha önce ürünler tablosuna eklenmiş. Yeni kayıt "
                                   "yerine güncelleme işlemi yapabilirsiniz."),
                    QStringLiteral("Kayıt Onay"), Prompts::Icon::Information);
        widgets.adi->setFocus();
        return false;
    }
    // An unlimited product is kept with a quantity of 1, whatever the closed box holds.
    if (!widgets.sinirsiz->isChecked() && !quantityBoxRead(widgets.adet))
        return false;
    return numberBoxesRead({widgets.alis, widgets.satis}) && pricesNotNegative(widgets);
}

ProductFields read(const ProductFormWidgets& widgets) {
    ProductFields f;
    f.barcode = widgets.barkodu->text();
    f.name = widgets.adi->text();
    f.unit = widgets.birim->currentText();
    f.unlimited = widgets.sinirsiz->isChecked();
    // The closed box is not parsed for an unlimited product, so leftover text there can't matter.
    // The fallbacks to zero here and below apply only to boxes that don't read as numbers, which
    // checked() turns away.
    f.quantity = f.unlimited ? 1 : quantityFromText(widgets.adet->text()).value_or(0);
    f.purchasePrice = widgets.alis->money().value_or(Money());
    f.salePrice = widgets.satis->money().value_or(Money());
    f.purchaseDate = widgets.alisTarihi->date();
    f.expiryDate = widgets.sonKullanma->date();
    f.boughtFrom = widgets.alinanYer->currentText();
    f.description = widgets.aciklama->toPlainText();
    return products::normalised(f);
}

void fill(const ProductFormWidgets& widgets, const ProductFields& product) {
    widgets.barkodu->setText(product.barcode);
    widgets.adi->setText(product.name);
    widgets.birim->setEditText(product.unit);
    // The quantity box may be a NumberEdit or a plain line edit; the first needs its decimals set
    // before the value, the second takes finished text.
    if (auto* number = qobject_cast<NumberEdit*>(widgets.adet)) {
        number->setDecimals(decimalsNeeded(product.quantity));
        number->setValue(product.quantity);
    } else {
        widgets.adet->setText(quantityText(product.quantity));
    }
    widgets.sinirsiz->setChecked(product.unlimited);
    showAmount(widgets.alis, product.purchasePrice, widgets.priceDecimals);
    showAmount(widgets.satis, product.salePrice, widgets.priceDecimals);
    {
        // The stored expiry date stands, not the one a purchase date would propose.
        const QSignalBlocker keepExpiry(widgets.alisTarihi);
        // The blocker ends with this block, so a purchase date changed later by the user proposes
        // an expiry date again.
        widgets.alisTarihi->setDate(product.purchaseDate);
    }
    widgets.sonKullanma->setDate(product.expiryDate);
    widgets.alinanYer->setEditText(product.boughtFrom);
    widgets.aciklama->setPlainText(product.description);
}

} // namespace productform
