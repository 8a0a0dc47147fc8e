#include "reports/frmmusteri_listesi.h"

#include "common/errorreport.h"
#include "common/numberformat.h"
#include "common/prompts.h"
#include "data/clock.h"
#include "data/dates.h"
#include "platform/report/dataset.h"
#include "platform/report/export.h"
#include "platform/report/preview.h"
#include "reports/productlist.h"
#include "reports/reportqueries.h"
#include "reports/templates.h"

#include <QFileInfo>
#include <stdexcept>

// A product list printed before any was loaded shows its totals as zero.
frmmusteri_listesi::frmmusteri_listesi() {
    loadProducts({});
}

void frmmusteri_listesi::loadCustomerList() { customers_ = reportqueries::customerList(db()); }

void frmmusteri_listesi::loadCreditors() { creditors_ = reportqueries::creditors(db()); }

void frmmusteri_listesi::loadCashBook(const cashbook::Filter& filter) {
    cashBook_ = cashbook::list(db(), filter);
    setValue(QStringLiteral("tarih_araligi"),
             QStringLiteral("Tarih Aralığı : %1 --- %2")
                 .arg(dates::toShortText(filter.from), dates::toShortText(filter.to)));
}

void frmmusteri_listesi::loadProducts(RowSet products) {
    products_ = std::move(products);
    const QHash<QString, QVariant> totals = productlist::totalValues(products_);
    for (auto total = totals.begin(); total != totals.end(); ++total)
        setValue(total.key(), total.value());
}

void frmmusteri_listesi::loadCollectionReceipt(const CollectionReceipt& receipt) {
    receiptCustomer_ = receipt.customer;
    const QString date = dates::toShortText(receipt.tarih);
    const QString time = dates::timeToText(receipt.saat);
    setValue(QStringLiteral("toplamborc"), receipt.toplamBorc);
    setValue(QStringLiteral("toplamodeme"), receipt.toplamTahsilat);
    setValue(QStringLiteral("toplamkalan"), receipt.toplamBakiye);
    setValue(QStringLiteral("mm_aciklama"), receipt.aciklama);
    setValue(QStringLiteral("mm_tarih"), date);
    setValue(QStringLiteral("mm_saat"), time);
    setValue(QStringLiteral("mm_tahsilat"), currencyText(receipt.tahsilat));
    setValue(QStringLiteral("adisoyadi"),
             QString(receipt.customer.adi + QLatin1Char(' ') + receipt.customer.soyadi));
    setValue(QStringLiteral("cep"), receipt.customer.cep);
    // The balance box's text is printed in the currency format as the amount it shows.
    const std::optional<Money> balance = Money::parse(receipt.bakiye);
    setValue(QStringLiteral("bakiye"),
             balance ? QVariant::fromValue(*balance) : QVariant(receipt.bakiye));
    setValue(QStringLiteral("aciklama"), receipt.aciklama);
    setValue(QStringLiteral("tarih"), date);
    setValue(QStringLiteral("saat"), time);
    setValue(QStringLiteral("tahsilat"), QVariant::fromValue(receipt.tahsilat));
}

void frmmusteri_listesi::showCollectionReceipt(const CollectionReceipt& receipt, bool thermal,
                                               QWidget* parent) {
    loadCollectionReceipt(receipt);
    if (thermal)
        show(QStringLiteral("frx_termaldekont"), parent,
             reportqueries::receiptSettings(db()).printer);
    else
        show(QStringLiteral("frx_dekont"), parent);
}

report::Template frmmusteri_listesi::templateNamed(const QString& templateName) const {
    if (templateName == QLatin1String("frx_muslistesi"))
        return templates::frx_muslistesi(logoPath());
    if (templateName == QLatin1String("frx_alacakli"))
        return templates::frx_alacakli(logoPath());
    if (templateName == QLatin1String("frx_kasa"))
        return templates::frx_kasa(logoPath());
    if (templateName == QLatin1String("frx_urunlistesi"))
        return templates::frx_urunlistesi(logoPath());
    if (templateName == QLatin1String("frx_urunlistesi2"))
        return templates::frx_urunlistesi2(logoPath());
    if (templateName == QLatin1String("frx_dekont"))
        return templates::frx_dekont(logoPath());
    if (templateName == QLatin1String("frx_termaldekont"))
        return templates::frx_termaldekont(reportqueries::receiptSettings(db()).width);
    throw std::runtime_error(QString(QStringLiteral("Rapor bulunamadı: ") + templateName).toStdString());
}

ReportHolder::DataSets frmmusteri_listesi::dataSets() const {
    DataSets sets;
    sets.emplace_back(QStringLiteral("tbl_musteri"), std::make_unique<report::RowSetDataSet>(customers_));
    sets.emplace_back(QStringLiteral("qr_alacakli"),
                      std::make_unique<report::RowSetDataSet>(
                          creditors_, QStringList{QStringLiteral("ToplamBorc"), QStringLiteral("ToplamTahsilat"),
                                                  QStringLiteral("Alacak")}));
    sets.emplace_back(QStringLiteral("qr_kasa"), std::make_unique<report::RowSetDataSet>(cashBook_));
    sets.emplace_back(QStringLiteral("qr_urunlistesi"), std::make_unique<productlist::ProductRows>(products_));
    sets.emplace_back(QStringLiteral("db_dekont_musteri"), customerRow(receiptCustomer_));
    return sets;
}
