#include "reports/frmmusteri_listesi.h"

#include "common/errorreport.h"
#include "common/numberformat.h"
#include "common/prompts.h"
#include "data/clock.h"
#include "data/dates.h"
#include "platform/report/dataset.h"
#include "platform/report/export.h"
#include "platform/report/preview.h"
#include "reports/amountinwords.h"
#include "reports/customertemplates.h"
#include "reports/productlist.h"
#include "reports/producttemplates.h"
#include "reports/reportqueries.h"
#include "reports/servicetemplates.h"
#include "reports/tradetemplates.h"

#include <QFileInfo>
#include <functional>
#include <map>
#include <stdexcept>

namespace {

// Rows of a query whose computed columns carry no declared type: the amounts named read as
// Money and the dates named (stored text) as dates.
class ComputedRows final : public report::DataSet {
public:
    ComputedRows(const RowSet& rows, QStringList moneyFields, QStringList dateFields = {})
        : fields_(rows, std::move(moneyFields)), dateFields_(std::move(dateFields)) {}
    int rowCount() const override { return fields_.rowCount(); }
    // The wrapped set has already turned the money fields into amounts, so only dates are left to
    // convert. Field names match in any letter case, a null stays null, and text that gives no
    // valid date is passed on unchanged instead of being lost.
    QVariant value(int row, const QString& field) const override {
        const QVariant value = fields_.value(row, field);
        if (!dateFields_.contains(field, Qt::CaseInsensitive) || value.isNull())
            return value;
        const QDate date = dates::fromStored(value.toString());
        return date.isValid() ? QVariant(date) : value;
    }

private:
    report::RowSetDataSet fields_;
    QStringList dateFields_;
};

// With both lists left empty no column is singled out, and the values come through as the wrapped
// row set reads them.
std::unique_ptr<report::DataSet> rowsOf(const RowSet& rows, QStringList moneyFields = {},
                                        QStringList dateFields = {}) {
    return std::make_unique<ComputedRows>(rows, std::move(moneyFields), std::move(dateFields));
}

// The rows of a loaded query, read a block at a time; none before the query is loaded.
std::unique_ptr<report::DataSet> queryRows(const reportqueries::QueryText& query,
                                           QStringList moneyFields = {}) {
    if (query.sql.isEmpty())
        return std::make_unique<report::TableDataSet>(QStringList{});
    return std::make_unique<report::QueryDataSet>(db(), query.sql, query.params,
                                                  std::move(moneyFields));
}

QString rangeText(const DateRange& range, const QString& separator) {
    return dates::toShortText(range.from) + separator + dates::toShortText(range.to);
}

struct Totals {
    Money debts, collections;
};

// Adds up two columns over all the rows given. The column names are parameters because customer
// lines keep the paid side in "Tahsilat" and supplier lines in "Odeme".
Totals totalsOf(const RowSet& lines, const QString& debt, const QString& collection) {
    Totals totals;
    for (int i = 0; i < lines.recordCount(); ++i) {
        totals.debts += lines.row(i).money(debt);
        totals.collections += lines.row(i).money(collection);
    }
    return totals;
}

// The order matters: salesRows appends its values by position, so a column added or moved here
// needs the same change in the appendRow call.
const QString salesFields[] = {QStringLiteral("Adi"),         QStringLiteral("Fiyat"),
                               QStringLiteral("ToplamAdet"),  QStringLiteral("ToplamAlis"),
                               QStringLiteral("ToplamSatis"), QStringLiteral("ToplamKar")};

// The sales rows with their cost at the product's purchase price and their profit, exact.
report::TableDataSet salesRows(const RowSet& sales) {
    report::TableDataSet rows(QStringList(std::begin(salesFields), std::end(salesFields)));
    for (int i = 0; i < sales.recordCount(); ++i) {
        const RowRef sale = sales.row(i);
        // A missing quantity counts as zero, which makes the cost zero and the profit equal to the
        // whole sales amount.
        const double quantity =
            sale.isNull(QStringLiteral("ToplamAdet")) ? 0 : sale.real(QStringLiteral("ToplamAdet"));
        // The profit is the amount sold less this cost. With a purchase price of 4.00, a quantity
        // of 3 and a "ToplamSatis" of 15.00, the cost is 12.00 and the profit 3.00.
        const Money cost = sale.money(QStringLiteral("AlisFiyati")).times(quantity);
        const Money sold = sale.money(QStringLiteral("ToplamSatis"));
        rows.appendRow({sale.value(QStringLiteral("Adi")),
                        QVariant::fromValue(sale.money(QStringLiteral("Fiyat"))), quantity,
                        QVariant::fromValue(cost), QVariant::fromValue(sold),
                        QVariant::fromValue(sold - cost)});
    }
    return rows;
}

} // namespace

// A product list printed before any was loaded shows its totals as zero; the two titles that
// callers set start from their usual texts.
frmmusteri_listesi::frmmusteri_listesi() {
    loadProducts({});
    // The member starts as a table without columns; this gives it the six sales columns with no
    // rows, so the report's fields exist before any sales are loaded.
    sales_ = salesRows({});
    setValue(QStringLiteral("baslik"), QStringLiteral("Satış Raporu"));
    setValue(QStringLiteral("tdbaslik"), QStringLiteral("Alacaklı Tedarikçiler"));
}

void frmmusteri_listesi::loadCustomerList() {
    customers_ = reportqueries::customerListQuery();
}

void frmmusteri_listesi::loadCreditors() {
    creditors_ = reportqueries::creditorsQuery();
}

void frmmusteri_listesi::loadCashBook(const cashbook::Filter& filter) {
    cashBook_ = cashbook::list(db(), filter);
    // loadTransactions writes the same "tarih_araligi", so the value belongs to whichever of the
    // two was loaded last.
    setValue(QStringLiteral("tarih_araligi"),
             QStringLiteral("Tarih Aralığı : %1 --- %2")
                 .arg(dates::toShortText(filter.from), dates::toShortText(filter.to)));
}

void frmmusteri_listesi::loadProducts(RowSet products) {
    products_ = std::move(products);
    // The totals must be read from the member, because the parameter has just been moved from. An
    // empty list goes through here too, which is how the constructor gets its starting totals.
    const QHash<QString, QVariant> totals = productlist::totalValues(products_);
    for (auto total = totals.begin(); total != totals.end(); ++total)
        setValue(total.key(), total.value());
}

// Runs no query: everything comes from the receipt. The description, date, time and collected
// amount are stored under two sets of names, where "mm_tahsilat" is ready-made currency text and
// "tahsilat" is a Money amount.
void frmmusteri_listesi::loadCollectionReceipt(const CollectionReceipt& receipt) {
    receiptCustomer_ = receipt.customer;
    const QString date = dates::toShortText(receipt.tarih);
    const QString time = dates::timeToText(receipt.saat);
    // setAccountTotals writes these three names as well. Here they take the totals handed over
    // with the receipt and nothing is recalculated.
    setValue(QStringLiteral("toplamborc"), receipt.toplamBorc);
    setValue(QStringLiteral("toplamodeme"), receipt.toplamTahsilat);
    setValue(QStringLiteral("toplamkalan"), receipt.toplamBakiye);
    setValue(QStringLiteral("mm_aciklama"), receipt.aciklama);
    setValue(QStringLiteral("mm_tarih"), date);
    setValue(QStringLiteral("mm_saat"), time);
    setValue(QStringLiteral("mm_tahsilat"), currencyText(receipt.tahsilat));
    // When Qt's string builder is enabled, joining with + yields an expression object, so
    // QString(...) makes a real string of it before it is stored as a value.
    setValue(QStringLiteral("adisoyadi"),
             QString(receipt.customer.adi + QLatin1Char(' ') + receipt.customer.soyadi));
    setValue(QStringLiteral("cep"), receipt.customer.cep);
    // The balance box's text is printed in the currency format as the amount it shows.
    const std::optional<Money> balance = Money::parse(receipt.bakiye);
    // Text that does not parse as an amount is kept as it stands, so the receipt still carries
    // what the box showed.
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
    // The thermal form passes on the printer named in the receipt settings; templateNamed() reads
    // the same settings for its width. The other form names no printer.
    if (thermal)
        show(QStringLiteral("frx_termaldekont"), parent,
             reportqueries::receiptSettings(db()).printer);
    else
        show(QStringLiteral("frx_dekont"), parent);
}

void frmmusteri_listesi::setAccountTotals(Money debts, Money collections) {
    setValue(QStringLiteral("toplamborc"), QVariant::fromValue(debts));
    setValue(QStringLiteral("toplamodeme"), QVariant::fromValue(collections));
    setValue(QStringLiteral("toplamkalan"), QVariant::fromValue(debts - collections));
}

void frmmusteri_listesi::loadDailyCreditReport() {
    dailyCredit_ = reportqueries::dailyCreditReport(db());
}

// Loading has to come first because dataSets() reads the members as they stand; the reverse order
// would print the previous rows. The other show methods keep the same order.
void frmmusteri_listesi::showDailyCreditReport(QWidget* parent) {
    loadDailyCreditReport();
    show(QStringLiteral("frx_gunlukrapor"), parent);
}

void frmmusteri_listesi::loadTransactions(const TransactionFilter& filter) {
    transactions_ = reportqueries::transactionsQuery(filter);
    setValue(QStringLiteral("tarih_araligi"),
             QString(QStringLiteral("Tarih Aralığı : ") +
                     rangeText(filter.range, QStringLiteral(" --- "))));
}

void frmmusteri_listesi::showTransactions(const TransactionFilter& filter, QWidget* parent) {
    loadTransactions(filter);
    show(QStringLiteral("frx_islembazinda"), parent);
}

void frmmusteri_listesi::loadCustomerReport(const AccountFilter& filter) {
    customer_ = reportqueries::customerRecord(db(), filter.key);
    customerLines_ = reportqueries::customerTransactions(db(), filter);
    // The sums cover just the lines loaded above, so with a date range they are the totals of that
    // period and not the balance of the account. loadFullStatement asks for the account's totals
    // instead.
    const Totals totals =
        totalsOf(customerLines_, QStringLiteral("Borc"), QStringLiteral("Tahsilat"));
    setAccountTotals(totals.debts, totals.collections);
    // Without a range the value is set to an empty string rather than left alone, since it could
    // still hold the range of an earlier customer or supplier report.
    setValue(QStringLiteral("tariharaligi"),
             filter.range ? rangeText(*filter.range, QStringLiteral("-")) : QString());
}

void frmmusteri_listesi::showCustomerReport(const AccountFilter& filter, QWidget* parent) {
    loadCustomerReport(filter);
    show(QStringLiteral("frx_musterirapor"), parent);
}

void frmmusteri_listesi::loadDebtors(const DebtorFilter& filter) {
    debtors_ = reportqueries::debtorsQuery(filter);
}

void frmmusteri_listesi::showDebtors(const DebtorFilter& filter, QWidget* parent) {
    loadDebtors(filter);
    show(QStringLiteral("frx_detay"), parent);
}

// The optional range is passed to the query as it is, present or not. "SonislemTarihi" stays
// stored text in these rows and becomes a date in dataSets().
void frmmusteri_listesi::loadDebtorsByLastTransaction(const std::optional<BalanceRange>& range) {
    debtorsByDate_ = reportqueries::debtorsByLastTransaction(db(), range);
}

void frmmusteri_listesi::showDebtorsByLastTransaction(const std::optional<BalanceRange>& range,
                                                      QWidget* parent) {
    loadDebtorsByLastTransaction(range);
    show(QStringLiteral("frx_islemtarihi"), parent);
}

void frmmusteri_listesi::loadReminderList(RowSet customers) {
    reminderList_ = std::move(customers);
}

void frmmusteri_listesi::showReminderList(RowSet customers, QWidget* parent) {
    loadReminderList(std::move(customers));
    show(QStringLiteral("frx_hatirlatma"), parent);
}

void frmmusteri_listesi::loadPaymentPromises(const DateRange& due) {
    promises_ = reportqueries::paymentPromises(db(), due);
}

void frmmusteri_listesi::showPaymentPromises(const DateRange& due, QWidget* parent) {
    loadPaymentPromises(due);
    show(QStringLiteral("frx_odemesozu"), parent);
}

// Has its own customer and line members, so loading it leaves the rows of loadCustomerReport
// untouched, although both write the same totals and range values.
void frmmusteri_listesi::loadFullStatement(qint64 sirano, const VatNote& vat) {
    fullCustomer_ = reportqueries::customerRecord(db(), sirano);
    fullLines_ = reportqueries::fullStatement(db(), sirano);
    // The totals come from a query of their own and not from totalsOf over the loaded lines.
    const reportqueries::AccountTotals totals = reportqueries::accountTotals(db(), sirano);
    setAccountTotals(totals.debts, totals.collections);
    // The detailed statement always covers the whole account.
    setValue(QStringLiteral("tariharaligi"), QString());
    // No other load method in this class sets "kdv".
    setValue(QStringLiteral("kdv"), vat.text());
}

void frmmusteri_listesi::showFullStatement(qint64 sirano, const VatNote& vat, QWidget* parent) {
    loadFullStatement(sirano, vat);
    show(QStringLiteral("frx_ekstrefull"), parent);
}

void frmmusteri_listesi::loadSupplierDueDebts(const DateRange& due) {
    supplierDebts_ = reportqueries::supplierDueDebts(db(), due);
}

void frmmusteri_listesi::showSupplierDueDebts(const DateRange& due, QWidget* parent) {
    loadSupplierDueDebts(due);
    show(QStringLiteral("frx_gelenodemeler"), parent);
}

// The query's rows are converted at once, so the member holds finished cost and profit figures and
// not the raw rows. The title follows the same flag in the filter that the query receives,
// replacing the constructor's general one.
void frmmusteri_listesi::loadSales(const SalesFilter& filter) {
    sales_ = salesRows(reportqueries::sales(db(), filter));
    setValue(QStringLiteral("baslik"), filter.creditSales ? QStringLiteral("Vadeli Satış Raporu")
                                                          : QStringLiteral("Peşin Satış Raporu"));
}

void frmmusteri_listesi::showSales(const SalesFilter& filter, QWidget* parent) {
    loadSales(filter);
    show(QStringLiteral("frx_satisraporu"), parent);
}

// One report uses both results, the sales as "qr_gunlukpesinrapor" and their lines as
// "tbl_gunlukpesindetay", so they are refreshed together; reloading one alone could leave lines
// that do not belong to the sales shown.
void frmmusteri_listesi::loadDailyCashSales() {
    cashSales_ = reportqueries::dailyCashSales(db());
    cashSaleLines_ = reportqueries::dailyCashSaleLines(db());
}

void frmmusteri_listesi::showDailyCashSales(QWidget* parent) {
    loadDailyCashSales();
    show(QStringLiteral("frx_gunlukpesinrapor"), parent);
}

// Mirrors loadCustomerReport with the supplier queries and "Odeme" as the paid column. It writes
// the same totals and range values, so a customer report loaded earlier has to be loaded again
// before it is printed.
void frmmusteri_listesi::loadSupplierStatement(const AccountFilter& filter) {
    supplier_ = reportqueries::supplierRecord(db(), filter.key);
    supplierLines_ = reportqueries::supplierTransactions(db(), filter);
    const Totals totals = totalsOf(supplierLines_, QStringLiteral("Borc"), QStringLiteral("Odeme"));
    setAccountTotals(totals.debts, totals.collections);
    setValue(QStringLiteral("tariharaligi"),
             filter.range ? rangeText(*filter.range, QStringLiteral("-")) : QString());
}

void frmmusteri_listesi::showSupplierStatement(const AccountFilter& filter, QWidget* parent) {
    loadSupplierStatement(filter);
    show(QStringLiteral("frx_tdekstre"), parent);
}

// The title is stored with the rows it describes and stays in place until the next call, so the
// two should not be changed separately.
void frmmusteri_listesi::loadSupplierBalances(const SupplierBalanceFilter& filter,
                                              const QString& title) {
    supplierBalances_ = reportqueries::supplierBalances(db(), filter);
    setValue(QStringLiteral("tdbaslik"), title);
}

void frmmusteri_listesi::showSupplierBalances(const SupplierBalanceFilter& filter,
                                              const QString& title, QWidget* parent) {
    loadSupplierBalances(filter, title);
    show(QStringLiteral("frx_tddetay"), parent);
}

// Takes the rows over from the caller without querying, so the report has the selection and order
// the caller gave them.
void frmmusteri_listesi::loadChequeList(RowSet cheques) {
    cheques_ = std::move(cheques);
}

void frmmusteri_listesi::showChequeList(RowSet cheques, QWidget* parent) {
    loadChequeList(std::move(cheques));
    show(QStringLiteral("frx_cek"), parent);
}

void frmmusteri_listesi::loadNoteList(RowSet notes) {
    notes_ = std::move(notes);
}

void frmmusteri_listesi::showNoteList(RowSet notes, QWidget* parent) {
    loadNoteList(std::move(notes));
    show(QStringLiteral("frx_senet"), parent);
}

void frmmusteri_listesi::showCheckReport(RowSet findings, QWidget* parent) {
    findings_ = std::move(findings);
    show(QStringLiteral("frx_verikontrol"), parent);
}

void frmmusteri_listesi::showTrail(RowSet rows, QWidget* parent) {
    trail_ = std::move(rows);
    show(QStringLiteral("frx_islemgunlugu"), parent);
}

void frmmusteri_listesi::loadPromissoryNote(qint64 kimlik) {
    // The result may hold no row for this kimlik. The check below then keeps row(0) from being
    // read and blanks the words, so the amount of a note loaded earlier cannot remain in
    // "yazi_ile".
    note_ = reportqueries::promissoryNote(db(), kimlik);
    // The words between two marks, so that nothing can be written before or after them.
    setValue(QStringLiteral("yazi_ile"),
             note_.isEmpty() ? QString()
                             : QString(QLatin1Char('#') +
                                       amountInWords(note_.row(0).money(QStringLiteral("Tutar"))) +
                                       QLatin1Char('#')));
}

void frmmusteri_listesi::showPromissoryNote(qint64 kimlik, QWidget* parent) {
    loadPromissoryNote(kimlik);
    show(QStringLiteral("frx_senetyazdir"), parent);
}

report::Template frmmusteri_listesi::templateNamed(const QString& templateName) const {
    using PageTemplate = report::Template (*)(const QString& logoPath);
    static const std::map<QString, PageTemplate> pageTemplates = {
        {QStringLiteral("frx_muslistesi"), templates::frx_muslistesi},
        {QStringLiteral("frx_alacakli"), templates::frx_alacakli},
        {QStringLiteral("frx_kasa"), templates::frx_kasa},
        {QStringLiteral("frx_urunlistesi"), templates::frx_urunlistesi},
        {QStringLiteral("frx_urunlistesi2"), templates::frx_urunlistesi2},
        {QStringLiteral("frx_dekont"), templates::frx_dekont},
        {QStringLiteral("frx_gunlukrapor"), templates::frx_gunlukrapor},
        {QStringLiteral("frx_islembazinda"), templates::frx_islembazinda},
        {QStringLiteral("frx_odemesozu"), templates::frx_odemesozu},
        {QStringLiteral("frx_detay"), templates::frx_detay},
        {QStringLiteral("frx_hatirlatma"), templates::frx_hatirlatma},
        {QStringLiteral("frx_islemtarihi"), templates::frx_islemtarihi},
        {QStringLiteral("frx_musterirapor"), templates::frx_musterirapor},
        {QStringLiteral("frx_ekstrefull"), templates::frx_ekstrefull},
        {QStringLiteral("frx_gelenodemeler"), templates::frx_gelenodemeler},
        {QStringLiteral("frx_satisraporu"), templates::frx_satisraporu},
        {QStringLiteral("frx_tdekstre"), templates::frx_tdekstre},
        {QStringLiteral("frx_tddetay"), templates::frx_tddetay},
        {QStringLiteral("frx_gunlukpesinrapor"), templates::frx_gunlukpesinrapor},
        {QStringLiteral("frx_senet"), templates::frx_senet},
        {QStringLiteral("frx_cek"), templates::frx_cek},
        {QStringLiteral("frx_verikontrol"), templates::frx_verikontrol},
        {QStringLiteral("frx_islemgunlugu"), templates::frx_islemgunlugu},
    };
    if (const auto found = pageTemplates.find(templateName); found != pageTemplates.end())
        return found->second(logoPath());
    if (templateName == QLatin1String("frx_termaldekont"))
        return templates::frx_termaldekont(reportqueries::receiptSettings(db()).width);
    if (templateName == QLatin1String("frx_senetyazdir"))
        return templates::frx_senetyazdir();
    throw std::runtime_error(
        QString(QStringLiteral("Rapor bulunamadı: ") + templateName).toStdString());
}

ReportHolder::DataSets frmmusteri_listesi::dataSets() const {
    DataSets sets;
    sets.emplace_back(QStringLiteral("tbl_musteri"), queryRows(customers_));
    sets.emplace_back(
        QStringLiteral("qr_alacakli"),
        queryRows(creditors_, {QStringLiteral("ToplamBorc"), QStringLiteral("ToplamTahsilat"),
                               QStringLiteral("Alacak")}));
    sets.emplace_back(QStringLiteral("qr_kasa"),
                      std::make_unique<report::RowSetDataSet>(cashBook_));
    sets.emplace_back(QStringLiteral("qr_urunlistesi"),
                      std::make_unique<productlist::ProductRows>(products_));
    sets.emplace_back(QStringLiteral("db_dekont_musteri"), customerRow(receiptCustomer_));
    const QStringList customerTotals = {QStringLiteral("ToplamTahsilat"),
                                        QStringLiteral("ToplamBorc"), QStringLiteral("Bakiye")};
    sets.emplace_back(QStringLiteral("qr_gunlukrapor"), rowsOf(dailyCredit_));
    sets.emplace_back(QStringLiteral("qr_islembazinda"), queryRows(transactions_));
    sets.emplace_back(QStringLiteral("db_musteri"), rowsOf(customer_));
    sets.emplace_back(QStringLiteral("qr_musterirapor"), rowsOf(customerLines_));
    sets.emplace_back(QStringLiteral("qr_detay"), queryRows(debtors_, customerTotals));
    sets.emplace_back(QStringLiteral("qr_hatirlatma"),
                      rowsOf(reminderList_, {QStringLiteral("Bakiye")},
                             {QStringLiteral("SozTarihi"), QStringLiteral("HatirlatmaTarihi")}));
    sets.emplace_back(QStringLiteral("qr_islemtarihi"),
                      rowsOf(debtorsByDate_, customerTotals, {QStringLiteral("SonislemTarihi")}));
    sets.emplace_back(QStringLiteral("qr_odemesozu"),
                      rowsOf(promises_, {QStringLiteral("Bakiye"), QStringLiteral("Borc")}));
    sets.emplace_back(QStringLiteral("db_full_mus"), rowsOf(fullCustomer_));
    sets.emplace_back(QStringLiteral("qr_full_islem"), rowsOf(fullLines_));
    sets.emplace_back(
        QStringLiteral("qr_gelenodemeler"),
        rowsOf(supplierDebts_, {QStringLiteral("Bakiye"), QStringLiteral("ToplamBorc")}));
    sets.emplace_back(QStringLiteral("qr_satisraporu"),
                      std::make_unique<report::TableDataSet>(sales_));
    sets.emplace_back(QStringLiteral("qr_gunlukpesinrapor"), rowsOf(cashSales_));
    sets.emplace_back(QStringLiteral("tbl_gunlukpesindetay"), rowsOf(cashSaleLines_));
    sets.emplace_back(QStringLiteral("db_tedarikci"), rowsOf(supplier_));
    sets.emplace_back(QStringLiteral("qr_tdekstre"), rowsOf(supplierLines_));
    sets.emplace_back(
        QStringLiteral("qr_tddetay"),
        rowsOf(supplierBalances_, {QStringLiteral("ToplamBorc"), QStringLiteral("ToplamOdeme"),
                                   QStringLiteral("Bakiye")}));
    sets.emplace_back(QStringLiteral("db_cek"), rowsOf(cheques_));
    sets.emplace_back(QStringLiteral("db_senet"), rowsOf(notes_));
    sets.emplace_back(QStringLiteral("qr_verikontrol"), rowsOf(findings_));
    sets.emplace_back(QStringLiteral("qr_islemgunlugu"), rowsOf(trail_));
    sets.emplace_back(QStringLiteral("db_senetyazdir"), rowsOf(note_));
    return sets;
}

void frmmusteri_listesi::releaseRows() {
    customers_ = {};
    creditors_ = {};
    cashBook_ = RowSet();
    products_ = RowSet();
    dailyCredit_ = RowSet();
    transactions_ = {};
    customer_ = RowSet();
    customerLines_ = RowSet();
    debtors_ = {};
    debtorsByDate_ = RowSet();
    promises_ = RowSet();
    fullCustomer_ = RowSet();
    fullLines_ = RowSet();
    supplierDebts_ = RowSet();
    cashSales_ = RowSet();
    cashSaleLines_ = RowSet();
    supplier_ = RowSet();
    supplierLines_ = RowSet();
    supplierBalances_ = RowSet();
    cheques_ = RowSet();
    notes_ = RowSet();
    note_ = RowSet();
    sales_ = salesRows({});
}
