#pragma once

#include "cash/dayclose.h"
#include "data/rowset.h"
#include "reports/reportholder.h"
#include "slips/slipinputs.h"

class QWidget;

// The slips holder: the receipts and statements of the customer side and the general
// report. Each is filled by a named operation from what its caller hands over, never from
// what another screen happens to show. Each "show" loads and previews; the "load" operations
// fill the data sets and values alone, for prepare().
class frmtumveresiyefisi : public ReportHolder {
    Q_OBJECT
public:
    using StatementTotals = ::StatementTotals;

    frmtumveresiyefisi();

    // "Genel Rapor": every figure computed afresh over the whole book, then previewed.
    void loadGeneralReport();
    void showGeneralReport(QWidget* parent);

    // "frx_veresiyefisi": one credit sale for the customer to sign; default printer.
    void loadCreditSaleSlip(const CreditSaleSlip& slip);
    void showCreditSaleSlip(const CreditSaleSlip& slip, QWidget* parent);

    // "frx_islemdetay": the product lines of one sale (rows of tblislemdetay) with the book's
    // balance text; previewed for the receipt printer.
    void loadDetailSlip(const SlipCustomer& customer, RowSet detailLines,
                        const QString& balanceText, const VatNote& vat);
    void showDetailSlip(const SlipCustomer& customer, RowSet detailLines,
                        const QString& balanceText, const VatNote& vat, QWidget* parent);

    // "frx_ekstre": the statement lines (rows of tblislem, in the caller's order) on a
    // receipt; previewed for the receipt printer.
    void loadStatementSlip(const SlipCustomer& customer, RowSet statementLines, const VatNote& vat);
    void showStatementSlip(const SlipCustomer& customer, RowSet statementLines, const VatNote& vat,
                           QWidget* parent);

    // "frx_ekstregenis", or with the descriptions "frx_ekstregenis_2": the A4 statement with
    // the book's totals; default printer.
    void loadStatement(const SlipCustomer& customer, RowSet statementLines,
                       const StatementTotals& totals, const VatNote& vat);
    void showStatement(const SlipCustomer& customer, RowSet statementLines,
                       const StatementTotals& totals, const VatNote& vat, bool withDescriptions,
                       QWidget* parent);

    // "frx_pesinsatisekstre": the cash sale of that key (tblpesinislem) with its lines, printed
    // straight to the receipt printer after a sale, or previewed from the sales list.
    void loadCashSaleReceipt(qint64 saleKey);
    void printCashSaleReceipt(qint64 saleKey);
    void showCashSaleReceipt(qint64 saleKey, QWidget* parent);

    // "frx_gunsonu" on the receipt printer and "frx_gunsonu_a4" previewed: a saved day close.
    void loadDayClose(const dayclose::Record& close);
    void printDayCloseReceipt(const dayclose::Record& close);
    void showDayCloseA4(const dayclose::Record& close, QWidget* parent);

protected:
    DataSets dataSets() const override;
    report::Template templateNamed(const QString& templateName) const override;
    // A cash sale's receipt carries the sale's number.
    QString receiptBarcode(const QString& templateName) const override;
    void releaseRows() override;

private:
    void setCustomer(const SlipCustomer& customer, const VatNote& vat);
    // The printer named by the TermalYazici setting.
    static QString receiptPrinter();

    SlipCustomer customer_;
    RowSet detailLines_;
    RowSet statementLines_;
    RowSet cashSale_;
    RowSet cashSaleLines_;
};
