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

void frmmusteri_listesi::reloadFirm() { firm_ = reportqueries::firm(db()); }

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

QString frmmusteri_listesi::logoPath() const {
    // A logo path that names no file leaves the logo box empty.
    if (firm_.isEmpty() || firm_.columnIndex(QStringLiteral("LogoYolu")) < 0)
        return {};
    const QString path = firm_.row(0).text(QStringLiteral("LogoYolu"));
    return !path.isEmpty() && QFileInfo::exists(path) ? path : QString();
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

void frmmusteri_listesi::withInputs(const std::function<void(const report::RunInputs&)>& use) const {
    const report::RowSetDataSet firm(firm_);
    const report::RowSetDataSet customers(customers_);
    const report::RowSetDataSet creditors(
        creditors_, {QStringLiteral("ToplamBorc"), QStringLiteral("ToplamTahsilat"), QStringLiteral("Alacak")});
    const report::RowSetDataSet cashBook(cashBook_);
    const productlist::ProductRows products(products_);
    report::RunInputs inputs;
    inputs.dataSets = {{QStringLiteral("db_firma"), &firm},
                       {QStringLiteral("tbl_musteri"), &customers},
                       {QStringLiteral("qr_alacakli"), &creditors},
                       {QStringLiteral("qr_kasa"), &cashBook},
                       {QStringLiteral("qr_urunlistesi"), &products}};
    inputs.variables = [this](const QString& name) { return values_.value(name); };
    inputs.currencySymbol = currencySymbol();
    inputs.printedAt = currentClock().now();
    use(inputs);
}

report::Document frmmusteri_listesi::prepare(const QString& templateName) {
    reloadFirm();
    const report::Template chosen = templateNamed(templateName);
    report::Document document;
    withInputs([&](const report::RunInputs& inputs) { document = report::layout(chosen, inputs); });
    return document;
}

void frmmusteri_listesi::show(const QString& templateName, QWidget* parent,
                              const QString& printerName) {
    reloadFirm();
    const report::Template chosen = templateNamed(templateName);
    withInputs([&](const report::RunInputs& inputs) {
        report::PreviewOptions options{report::relayoutOf(chosen, inputs),
                                       report::tableOf(chosen, inputs), printerName};
        report::PreviewWindow preview(report::layout(chosen, inputs), QStringLiteral("Rapor"),
                                      parent, std::move(options));
        preview.exec();
    });
}
