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
    return sets;
}
