#pragma once

#include "customers/accountbook.h"
#include "customers/ledger.h"
#include "data/rowset.h"
#include "products/stock.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class frmislemdetay;
}
class ProductLinesModel;

// The detail slip of a credit line: its product lines, the customer and the book's balance
// text, and the tax note as "KDV uyarısı ekle" was set.
struct DetailSlipRequest {
    LoadedCustomer customer;
    RowSet lines;
    QString balanceText;
    bool vatNote = false;
    int vatPercent = 18;
    bool vatIncluded = true;
};

// The debt detail ("Borç Detayı"): the product lines one credit line stands for. Adding a
// line lowers the product's stock, deleting one can put it back; on closing, the credit
// line's amount can be made the sum of its product lines.
class frmislemdetay final : public QDialog {
    Q_OBJECT
public:
    using PrintSlip = std::function<void(const DetailSlipRequest&, QWidget* parent)>;

    frmislemdetay(AccountBook& book, PrintSlip print);
    ~frmislemdetay() override;

    // Modal, for the credit line of that key.
    void openFor(qint64 creditLine);

protected:
    void done(int result) override;

private:
    void resetEntry();
    void reloadLines();
    void refreshTotal();

    void barcodeChanged(const QString& barcode);
    void nameChanged(const QString& name);
    void priceChanged();
    void quantityEdited();
    void amountEdited();
    void vatTicked(bool ticked);

    void addLine();
    void deleteLine();
    void printSlip();
    // The closing question; false when the screen is to stay open.
    bool mayClose();
    // A cell edited in place: stored when it reads, refused with a message otherwise.
    bool cellEdited(int row, int column, const QString& text);

    std::unique_ptr<Ui::frmislemdetay> ui;
    AccountBook& book_;
    PrintSlip printSlip_;
    ProductLinesModel* lines_;
    qint64 creditLine_ = 0;
    stock::ChosenProduct chosen_;
};
