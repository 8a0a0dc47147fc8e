#include "suppliers/supplierform.h"

#include "common/keyfilters.h"
#include "common/maskedit.h"
#include "common/textlimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace supplierform {

void setUp(const SupplierFormWidgets& form) {
    for (MaskEdit* phone : {form.telefon, form.cep, form.fax})
        phone->setInputMask(masks::phoneBrackets);
    for (QObject* box : std::initializer_list<QObject*>{
             form.adi, form.sektoru, form.kisiAdi, form.kisiSoyadi, form.vergiDairesi,
             form.vergiNumarasi, form.adres, form.aciklama})
        KeyFilter::turkishUpperCase(box);
    KeyFilter::email(form.email);
    textlimit::limit(form.adres, 255);
    textlimit::limit(form.aciklama, suppliers::noteLength);
}

void clear(const SupplierFormWidgets& form) {
    for (QLineEdit* box : {form.adi, form.sektoru, form.kisiAdi, form.kisiSoyadi, form.email,
                           form.vergiDairesi, form.vergiNumarasi})
        box->clear();
    for (MaskEdit* box : {form.telefon, form.cep, form.fax})
        box->clear();
    form.adres->clear();
    form.aciklama->clear();
}

// Texts are taken as they stand, with no trimming or checks; the screens test for an empty name
// themselves. Phones are read with maskedText(), the form in which fill() later gets them back.
SupplierFields read(const SupplierFormWidgets& form) {
    SupplierFields f;
    f.adi = form.adi->text();
    f.sektoru = form.sektoru->text();
    f.kisiAdi = form.kisiAdi->text();
    f.kisiSoyadi = form.kisiSoyadi->text();
    f.telefon = form.telefon->maskedText();
    f.cep = form.cep->maskedText();
    f.fax = form.fax->maskedText();
    f.email = form.email->text();
    f.vergiDairesi = form.vergiDairesi->text();
    f.vergiNumarasi = form.vergiNumarasi->text();
    f.adres = form.adres->toPlainText();
    f.aciklama = form.aciklama->toPlainText();
    return f;
}

// The row must carry the columns of tbltedarikci under these names, as a SELECT * on that table
// does.
void fill(const SupplierFormWidgets& form, const RowRef& supplier) {
    form.adi->setText(supplier.text(QStringLiteral("Adi")));
    form.sektoru->setText(supplier.text(QStringLiteral("Sektoru")));
    form.kisiAdi->setText(supplier.text(QStringLiteral("KisiAdi")));
    form.kisiSoyadi->setText(supplier.text(QStringLiteral("KisiSoyadi")));
    form.telefon->setDigits(supplier.text(QStringLiteral("Telefon")));
    form.cep->setDigits(supplier.text(QStringLiteral("Cep")));
    form.fax->setDigits(supplier.text(QStringLiteral("Fax")));
    form.email->setText(supplier.text(QStringLiteral("Email")));
    form.vergiDairesi->setText(supplier.text(QStringLiteral("VergiDairesi")));
    form.vergiNumarasi->setText(supplier.text(QStringLiteral("VergiNumarasi")));
    form.adres->setPlainText(supplier.text(QStringLiteral("Adres")));
    form.aciklama->setPlainText(supplier.text(QStringLiteral("Aciklama")));
}

} // namespace supplierform
