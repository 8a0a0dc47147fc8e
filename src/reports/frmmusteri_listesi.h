#pragma once

#include "cash/cashbook.h"
#include "data/rowset.h"
#include "platform/report/dataset.h"
#include "reports/printinputs.h"
#include "reports/reportfilters.h"
#include "reports/reportholder.h"
#include "reports/reportqueries.h"

class QWidget;

// The report holder of the lists and reports: the data sets its templates print from, each
// filled by a named operation from explicit inputs.
class frmmusteri_listesi : public ReportHolder {
    Q_OBJECT
public:
    frmmusteri_listesi();

    void loadCustomerList();
    void loadCreditors();
    // The cash book's list under the screen's filter, in time order, for "frx_kasa", with
    // its date range as the report's "tarih_araligi".
    void loadCashBook(const cashbook::Filter& filter);
    // Product rows (tblstok), chosen and ordered by the caller, for "frx_urunlistesi" and
    // "frx_urunlistesi2"; their totals are taken here, exactly, over every row.
    void loadProducts(RowSet products);
    // The receipt of one collection with the customer and the book's totals handed over:
    // "frx_termaldekont" previewed for the receipt printer when `thermal`, otherwise
    // "frx_dekont" on an A5 sheet for the default printer.
    void loadCollectionReceipt(const CollectionReceipt& receipt);
    void showCollectionReceipt(const CollectionReceipt& receipt, bool thermal, QWidget* parent);

    // Each report below is loaded from the inputs given and shown by its show... operation in
    // the preview; the load alone serves printing without a preview.

    // "frx_gunlukrapor": today's customer lines, one group per customer.
    void loadDailyCreditReport();
    void showDailyCreditReport(QWidget* parent);
    // "frx_islembazinda": customer lines between two dates, with the range as "tarih_araligi".
    void loadTransactions(const TransactionFilter& filter);
    void showTransactions(const TransactionFilter& filter, QWidget* parent);
    // "frx_musterirapor": one customer's lines with their totals, and the range as
    // "tariharaligi" when there is one.
    void loadCustomerReport(const AccountFilter& filter);
    void showCustomerReport(const AccountFilter& filter, QWidget* parent);
    // "frx_detay": customers with their totals.
    void loadDebtors(const DebtorFilter& filter);
    void showDebtors(const DebtorFilter& filter, QWidget* parent);
    // "frx_islemtarihi": customers who owe, the longest silent first.
    void loadDebtorsByLastTransaction(const std::optional<BalanceRange>& range);
    void showDebtorsByLastTransaction(const std::optional<BalanceRange>& range, QWidget* parent);
    // "frx_odemesozu": promised customer debts due in the range.
    // "frx_hatirlatma": the reminder worklist as its screen shows it.
    void loadReminderList(RowSet customers);
    void showReminderList(RowSet customers, QWidget* parent);
    void loadPaymentPromises(const DateRange& due);
    void showPaymentPromises(const DateRange& due, QWidget* parent);
    // "frx_ekstrefull": one customer's whole account with the product lines of each
    // transaction, the account's totals and the tax note.
    void loadFullStatement(qint64 sirano, const VatNote& vat);
    void showFullStatement(qint64 sirano, const VatNote& vat, QWidget* parent);
    // "frx_gelenodemeler": promised supplier debts due in the range.
    void loadSupplierDueDebts(const DateRange& due);
    void showSupplierDueDebts(const DateRange& due, QWidget* parent);
    // "frx_satisraporu": sales per product and price with their cost and profit at the
    // product's purchase price; titled "Vadeli Satış Raporu" or "Peşin Satış Raporu".
    void loadSales(const SalesFilter& filter);
    void showSales(const SalesFilter& filter, QWidget* parent);
    // "frx_gunlukpesinrapor": today's cash sales with their lines.
    void loadDailyCashSales();
    void showDailyCashSales(QWidget* parent);
    // "frx_tdekstre": one supplier's lines with their totals.
    void loadSupplierStatement(const AccountFilter& filter);
    void showSupplierStatement(const AccountFilter& filter, QWidget* parent);
    // "frx_tddetay": suppliers with their totals under the title given.
    void loadSupplierBalances(const SupplierBalanceFilter& filter, const QString& title);
    void showSupplierBalances(const SupplierBalanceFilter& filter, const QString& title,
                              QWidget* parent);
    // "frx_cek" and "frx_senet": the cheque book's and the note book's lists as those screens
    // show them.
    void loadChequeList(RowSet cheques);
    void showChequeList(RowSet cheques, QWidget* parent);
    void loadNoteList(RowSet notes);
    void showNoteList(RowSet notes, QWidget* parent);
    // "frx_verikontrol": the findings of "Veri Kontrolü" as its screen lists them.
    void showCheckReport(RowSet findings, QWidget* parent);
    // "frx_islemgunlugu": the trail rows "İşlem Günlüğü" lists.
    void showTrail(RowSet rows, QWidget* parent);
    // "frx_senetyazdir": one promissory note ready to sign, its amount in words.
    void loadPromissoryNote(qint64 kimlik);
    void showPromissoryNote(qint64 kimlik, QWidget* parent);

protected:
    DataSets dataSets() const override;
    report::Template templateNamed(const QString& templateName) const override;
    void releaseRows() override;

private:
    // "toplamborc", "toplamodeme" and "toplamkalan" of the account reports, as amounts.
    void setAccountTotals(Money debts, Money collections);

    // The long lists are read a block at a time while the report is laid out.
    reportqueries::QueryText customers_;
    reportqueries::QueryText creditors_;
    RowSet cashBook_;
    RowSet products_;
    SlipCustomer receiptCustomer_;
    RowSet dailyCredit_;
    // Read a block at a time while the report is laid out: a range may hold every line.
    reportqueries::QueryText transactions_;
    RowSet customer_;
    RowSet customerLines_;
    reportqueries::QueryText debtors_;
    RowSet reminderList_;
    RowSet debtorsByDate_;
    RowSet promises_;
    RowSet fullCustomer_;
    RowSet fullLines_;
    RowSet supplierDebts_;
    report::TableDataSet sales_{{}};
    RowSet cashSales_;
    RowSet cashSaleLines_;
    RowSet supplier_;
    RowSet supplierLines_;
    RowSet supplierBalances_;
    RowSet cheques_;
    RowSet notes_;
    RowSet findings_;
    RowSet trail_;
    RowSet note_;
};
