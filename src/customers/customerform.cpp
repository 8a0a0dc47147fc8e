#include "customers/customerform.h"

#include "common/keyfilters.h"
#include "common/maskedit.h"
#include "common/moneyedit.h"
#include "common/textlimit.h"
#include "data/clock.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace customerform {

void setUp(const CustomerFormWidgets& form) {
    for (MaskEdit* phone : {form.telefon, form.cep, form.fax})
        phone->setInputMask(masks::phoneGroups);
    form.tcNo->setInputMask(masks::identityNumber);
    for (QObject* box : std::initializer_list<QObject*>{form.adi, form.soyadi, form.lakabi,
                                                        form.grubu, form.adres, form.aciklama})
        KeyFilter::turkishUpperCase(box);
    KeyFilter::email(form.email);
    form.grubu->lineEdit()->setMaxLength(50);
    textlimit::limit(form.adres, 250);
    textlimit::limit(form.aciklama, customers::noteLength);
}

void clear(const CustomerFormWidgets& form) {
    for (QLineEdit* box : {form.adi, form.soyadi, form.lakabi, form.email})
        box->clear();
    for (MaskEdit* box : {form.telefon, form.cep, form.fax, form.tcNo})
        box->clear();
    form.adres->clear();
    form.aciklama->clear();
    form.grubu->clear();
    form.grubu->addItems(customers::groups(db()));
    form.grubu->setCurrentIndex(-1);
    form.grubu->setEditText(QString());
    form.kayitTarihi->setDate(currentClock().today());
    form.krediLimiti->setMoney(Money());
}

CustomerFields read(const CustomerFormWidgets& form) {
    CustomerFields f;
    f.adi = form.adi->text();
    f.soyadi = form.soyadi->text();
    f.lakabi = form.lakabi->text();
    f.telefon = form.telefon->digits();
    f.cep = form.cep->digits();
    f.fax = form.fax->digits();
    f.email = form.email->text();
    f.tcNo = form.tcNo->maskedText();
    f.ozelAlan = form.grubu->currentText();
    f.adres = form.adres->toPlainText();
    f.aciklama = form.aciklama->toPlainText();
    f.kayitTarihi = form.kayitTarihi->date();
    // The screens check that the box reads before they read the form.
    f.krediLimiti = form.krediLimiti->money().value_or(Money());
    return f;
}

void fill(const CustomerFormWidgets& form, const RowRef& customer, const QDate& registration) {
    form.adi->setText(customer.text(QStringLiteral("Adi")));
    form.soyadi->setText(customer.text(QStringLiteral("Soyadi")));
    form.lakabi->setText(customer.text(QStringLiteral("Lakabi")));
    form.telefon->setDigits(customer.text(QStringLiteral("Telefon")));
    form.cep->setDigits(customer.text(QStringLiteral("Cep")));
    form.fax->setDigits(customer.text(QStringLiteral("Fax")));
    form.email->setText(customer.text(QStringLiteral("Email")));
    form.tcNo->setText(customer.text(QStringLiteral("TcNo")));
    form.grubu->setEditText(customer.text(QStringLiteral("OzelAlan")));
    form.adres->setPlainText(customer.text(QStringLiteral("Adres")));
    form.aciklama->setPlainText(customer.text(QStringLiteral("Aciklama")));
    form.kayitTarihi->setDate(registration);
    form.krediLimiti->setMoney(customer.money(QStringLiteral("KrediLimiti")));
}

} // namespace customerform
