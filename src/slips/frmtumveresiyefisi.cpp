#include "slips/frmtumveresiyefisi.h"

#include "common/errorreport.h"
#include "common/numberformat.h"
#include "data/dates.h"
#include "platform/report/dataset.h"
#include "reports/receiptprinter.h"
#include "reports/reportqueries.h"
#include "slips/generalreport.h"
#include "slips/sliptemplates.h"

#include <stdexcept>

namespace {

const QString creditSaleSlip = QStringLiteral("frx_veresiyefisi");
const QString detailSlip = QStringLiteral("frx_islemdetay");
const QString statementSlip = QStringLiteral("frx_ekstre");
const QString statement = QStringLiteral("frx_ekstregenis");
const QString statementWithDescriptions = QStringLiteral("frx_ekstregenis_2");
const QString cashSaleReceipt = QStringLiteral("frx_pesinsatisekstre");
const QString dayCloseReceipt = QStringLiteral("frx_gunsonu");
const QString dayCloseSheet = QStringLiteral("frx_gunsonu_a4");

} // namespace

frmtumveresiyefisi::frmtumveresiyefisi() = default;

void frmtumveresiyefisi::loadGeneralReport() {
    for (const auto& [name, value] : generalreport::variables(generalreport::compute(db())))
        setValue(name, value);
}

void frmtumveresiyefisi::showGeneralReport(QWidget* parent) {
    loadGeneralReport();
    show(QStringLiteral("frx_genelrapor"), parent);
}

QString frmtumveresiyefisi::receiptPrinter() {
    return reportqueries::receiptSettings(db()).printer;
}

void frmtumveresiyefisi::setCustomer(const SlipCustomer& customer, const VatNote& vat) {
    customer_ = customer;
    setValue(QStringLiteral("adisoyadi"),
             QString(customer.adi + QLatin1Char(' ') + customer.soyadi));
    setValue(QStringLiteral("kdv"), vat.text());
}

void frmtumveresiyefisi::loadCreditSaleSlip(const CreditSaleSlip& slip) {
    setCustomer(slip.customer, {});
    setValue(QStringLiteral("aciklama"), slip.aciklama);
    setValue(QStringLiteral("fiyat"), slip.fiyat);
    setValue(QStringLiteral("miktar"), slip.miktar);
    setValue(QStringLiteral("borc"), slip.borc);
    setValue(QStringLiteral("tarih"), slip.tarih);
}

void frmtumveresiyefisi::showCreditSaleSlip(const CreditSaleSlip& slip, QWidget* parent) {
    loadCreditSaleSlip(slip);
    show(creditSaleSlip, parent);
}

void frmtumveresiyefisi::loadDetailSlip(const SlipCustomer& customer, RowSet detailLines,
                                        const QString& balanceText, const VatNote& vat) {
    setCustomer(customer, vat);
    detailLines_ = std::move(detailLines);
    setValue(QStringLiteral("Bakiye"), balanceText);
}

void frmtumveresiyefisi::showDetailSlip(const SlipCustomer& customer, RowSet detailLines,
                                        const QString& balanceText, const VatNote& vat,
                                        QWidget* parent) {
    loadDetailSlip(customer, std::move(detailLines), balanceText, vat);
    show(detailSlip, parent, receiptPrinter());
}

void frmtumveresiyefisi::loadStatementSlip(const SlipCustomer& customer, RowSet statementLines,
                                           const VatNote& vat) {
    setCustomer(customer, vat);
    statementLines_ = std::move(statementLines);
}

void frmtumveresiyefisi::showStatementSlip(const SlipCustomer& customer, RowSet statementLines,
                                           const VatNote& vat, QWidget* parent) {
    loadStatementSlip(customer, std::move(statementLines), vat);
    show(statementSlip, parent, receiptPrinter());
}

void frmtumveresiyefisi::loadStatement(const SlipCustomer& customer, RowSet statementLines,
                                       const StatementTotals& totals, const VatNote& vat) {
    setCustomer(customer, vat);
    statementLines_ = std::move(statementLines);
    setValue(QStringLiteral("toplamborc"), totals.toplamBorc);
    setValue(QStringLiteral("toplamodeme"), totals.toplamOdeme);
    setValue(QStringLiteral("toplamkalan"), totals.toplamKalan);
    setValue(QStringLiteral("tariharaligi"), totals.tarihAraligi);
}

void frmtumveresiyefisi::showStatement(const SlipCustomer& customer, RowSet statementLines,
                                       const StatementTotals& totals, const VatNote& vat,
                                       bool withDescriptions, QWidget* parent) {
    loadStatement(customer, std::move(statementLines), totals, vat);
    show(withDescriptions ? statementWithDescriptions : statement, parent);
}

void frmtumveresiyefisi::loadCashSaleReceipt(qint64 saleKey) {
    cashSale_ = reportqueries::cashSale(db(), saleKey);
    cashSaleLines_ = reportqueries::cashSaleLines(db(), saleKey);
}

void frmtumveresiyefisi::printCashSaleReceipt(qint64 saleKey) {
    const receiptprinter::Setup setup = receiptprinter::current(db());
    if (setup.speaksEscPos()) {
        loadCashSaleReceipt(saleKey);
        const QString failure =
            receiptprinter::print(setup, prepare(cashSaleReceipt), QString::number(saleKey), true);
        if (!failure.isEmpty())
            reportError(failure + QStringLiteral("\rSatış kaydedildi."));
        return;
    }
    // A receipt printer that is not there is said so, not replaced by the default printer
    // (an A4 printer in the back office would print the till's receipt).
    const QString printer = receiptPrinter();
    QString failure = printing::missingPrinter(printer);
    if (failure.isEmpty()) {
        loadCashSaleReceipt(saleKey);
        failure = print(cashSaleReceipt, printer);
    }
    if (!failure.isEmpty())
        reportError(printing::message(QStringLiteral("Satış kaydedildi, ancak fiş yazdırılamadı: "),
                                      failure));
}

void frmtumveresiyefisi::showCashSaleReceipt(qint64 saleKey, QWidget* parent) {
    loadCashSaleReceipt(saleKey);
    show(cashSaleReceipt, parent);
}

void frmtumveresiyefisi::loadDayClose(const dayclose::Record& close) {
    const dayclose::Figures& f = close.figures;
    const auto money = [](Money amount) { return QVariant::fromValue(amount); };
    setValue(QStringLiteral("gs_tarih"), f.day);
    setValue(QStringLiteral("gs_saat"), dates::timeToText(close.closedAt));
    setValue(QStringLiteral("gs_pesin_sayi"), f.cashSaleCount);
    setValue(QStringLiteral("gs_pesin"), money(f.cashSales));
    setValue(QStringLiteral("gs_vadeli_sayi"), f.creditSaleCount);
    setValue(QStringLiteral("gs_vadeli"), money(f.creditSales));
    setValue(QStringLiteral("gs_nakit_tahsilat"), money(f.cashCollections));
    setValue(QStringLiteral("gs_diger_tahsilat"), money(f.otherCollections));
    setValue(QStringLiteral("gs_elle_giren"), money(f.handIn));
    setValue(QStringLiteral("gs_elle_cikan"), money(f.handOut));
    setValue(QStringLiteral("gs_onceki"), money(f.previousCounted));
    setValue(QStringLiteral("gs_nakit_giren"), money(f.cashIn));
    setValue(QStringLiteral("gs_nakit_cikan"), money(f.cashOut));
    setValue(QStringLiteral("gs_beklenen"), money(f.expectedCash()));
    setValue(QStringLiteral("gs_sayilan"), money(close.counted));
    setValue(QStringLiteral("gs_fark"), money(close.difference()));
    QStringList types;
    for (const dayclose::PaymentGroup& group : f.cashSalesByType)
        types << QStringLiteral("%1: %2 adet %3")
                     .arg(group.type)
                     .arg(group.count)
                     .arg(amountText(group.total));
    setValue(QStringLiteral("gs_odemeler"), types.join(u'\n'));
}

void frmtumveresiyefisi::printDayCloseReceipt(const dayclose::Record& close) {
    loadDayClose(close);
    const receiptprinter::Setup setup = receiptprinter::current(db());
    QString failure;
    if (setup.speaksEscPos()) {
        failure = receiptprinter::print(setup, prepare(dayCloseReceipt), {}, false);
    } else {
        const QString printer = receiptPrinter();
        QString reason = printing::missingPrinter(printer);
        if (reason.isEmpty())
            reason = print(dayCloseReceipt, printer);
        if (!reason.isEmpty())
            failure = printing::message(QStringLiteral("Gün sonu fişi yazdırılamadı: "), reason);
    }
    if (!failure.isEmpty())
        reportError(failure);
}

void frmtumveresiyefisi::showDayCloseA4(const dayclose::Record& close, QWidget* parent) {
    loadDayClose(close);
    show(dayCloseSheet, parent);
}

QString frmtumveresiyefisi::receiptBarcode(const QString& templateName) const {
    if (templateName != cashSaleReceipt || cashSale_.isEmpty())
        return {};
    return QString::number(cashSale_.row(0).integer(QStringLiteral("Kimlik")));
}

ReportHolder::DataSets frmtumveresiyefisi::dataSets() const {
    DataSets sets;
    sets.emplace_back(QStringLiteral("db_musteri"), customerRow(customer_));
    sets.emplace_back(QStringLiteral("frxdb_tblislemdetay"),
                      std::make_unique<report::RowSetDataSet>(detailLines_));
    sets.emplace_back(QStringLiteral("frxdb_tblislem"),
                      std::make_unique<report::RowSetDataSet>(statementLines_));
    sets.emplace_back(QStringLiteral("frxdb_qrpesinislemler"),
                      std::make_unique<report::RowSetDataSet>(cashSale_));
    sets.emplace_back(QStringLiteral("frxdb_tblpesinislemdetaylar"),
                      std::make_unique<report::RowSetDataSet>(cashSaleLines_));
    return sets;
}

report::Template frmtumveresiyefisi::templateNamed(const QString& templateName) const {
    if (templateName == QLatin1String("frx_genelrapor"))
        return sliptemplates::frx_genelrapor(logoPath());
    if (templateName == dayCloseSheet)
        return sliptemplates::frx_gunsonu_a4(logoPath());
    if (templateName == statement || templateName == statementWithDescriptions)
        return sliptemplates::frx_ekstregenis(logoPath(),
                                              templateName == statementWithDescriptions);
    // Receipts follow the paper width set now, not the one set when the program started.
    const QVariant width = reportqueries::receiptSettings(db()).width;
    if (templateName == creditSaleSlip)
        return sliptemplates::frx_veresiyefisi(width);
    if (templateName == detailSlip)
        return sliptemplates::frx_islemdetay(width);
    if (templateName == statementSlip)
        return sliptemplates::frx_ekstre(width);
    if (templateName == cashSaleReceipt)
        return sliptemplates::frx_pesinsatisekstre(width);
    if (templateName == dayCloseReceipt)
        return sliptemplates::frx_gunsonu(width);
    throw std::runtime_error(
        QString(QStringLiteral("Rapor bulunamadı: ") + templateName).toStdString());
}

void frmtumveresiyefisi::releaseRows() {
    detailLines_ = RowSet();
    statementLines_ = RowSet();
    cashSale_ = RowSet();
    cashSaleLines_ = RowSet();
}
