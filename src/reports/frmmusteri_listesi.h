#pragma once

#include "cash/cashbook.h"
#include "data/rowset.h"
#include "reports/reportholder.h"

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

protected:
    DataSets dataSets() const override;
    report::Template templateNamed(const QString& templateName) const override;

private:
    RowSet customers_;
    RowSet creditors_;
    RowSet cashBook_;
    RowSet products_;
};
