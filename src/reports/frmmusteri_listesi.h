#pragma once

#include "cash/cashbook.h"
#include "data/rowset.h"
#include "reports/reportholder.h"
#include "reports/slipinputs.h"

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

protected:
    DataSets dataSets() const override;
    report::Template templateNamed(const QString& templateName) const override;

private:
    RowSet customers_;
    RowSet creditors_;
    RowSet cashBook_;
    RowSet products_;
    SlipCustomer receiptCustomer_;
};
