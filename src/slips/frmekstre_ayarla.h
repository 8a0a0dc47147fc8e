#pragma once

#include "data/rowset.h"
#include "reports/reportfilters.h"
#include "slips/slipinputs.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmekstre_ayarla;
}

// Where the statement dialog sends what it prints: the slips holder's statements and the
// report catalogue's detailed statement, each previewed.
struct StatementPrinting {
    // "frx_ekstre": the lines on a receipt, for the receipt printer.
    std::function<void(const SlipCustomer&, const RowSet& lines, const VatNote&, QWidget* parent)>
        receipt;
    // "frx_ekstregenis", or with the descriptions "frx_ekstregenis_2": the A4 statement.
    std::function<void(const SlipCustomer&, const RowSet& lines, const StatementTotals&,
                       const VatNote&, bool withDescriptions, QWidget* parent)>
        a4;
    // "frx_ekstrefull": the whole account with the product lines of each sale.
    std::function<void(qint64 sirano, const VatNote&, QWidget* parent)> detailed;
};

// The account statement ("Hesap Defteri Rapor Yazdırma") of the customer the account book has
// loaded: every line, the debts or the collections, optionally within a date range, with or
// without the tax note; printed on A4 (with or without the descriptions), as a receipt, as the
// detailed statement, or written to a workbook.
class frmekstre_ayarla final : public QDialog {
    Q_OBJECT
public:
    explicit frmekstre_ayarla(StatementPrinting printing);
    ~frmekstre_ayarla() override;

    // Modal, for that customer with the book's totals as it shows them. The dates propose the
    // last month; the tax note and the detailed statement start unticked, the other choices
    // stay as they were left.
    void openFor(const SlipCustomer& customer, const StatementTotals& bookTotals);

    // The customer's lines that the choices select, in date and then entry order.
    AccountFilter filter() const;
    VatNote vatNote() const;
    // "Raporla": the chosen form in the preview. Every form but the detailed statement closes
    // the dialog and leaves the receipt form unticked for the next time.
    void print();
    // "Excele Gönder": the selected lines to a workbook of ten columns; the dialog closes
    // whether or not a file was written.
    void exportToExcel();

private:
    void detailedToggled(bool detailed);
    void updateEnabled();
    void showVatChoices(bool shown);

    std::unique_ptr<Ui::frmekstre_ayarla> ui;
    StatementPrinting printing_;
    SlipCustomer customer_;
    StatementTotals bookTotals_;
};
