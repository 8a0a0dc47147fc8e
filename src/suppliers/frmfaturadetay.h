#pragma once

#include "suppliers/suppliers.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmfaturadetay;
}
class QStandardItem;
class QStandardItemModel;

// The invoice lines of one supplier debt ("Fatura Detay"): each line bought, which may also
// raise the stock of the product of its name or create the product. The lines can be
// corrected in the list itself; that changes only the line.
class frmfaturadetay final : public QDialog {
    Q_OBJECT
public:
    frmfaturadetay();
    ~frmfaturadetay() override;

    // Modal, for the debt of that key with its invoice number and the supplier's name.
    void openFor(qint64 debtKey, const QString& faturaNo, const QString& supplierName);
    void addLine();
    void deleteLine();

protected:
    void done(int result) override;

private:
    void reloadLines();
    // Shows a stored line in a row of the list.
    void showLine(int row, const RowRef& line);
    void resetInputs();
    void barcodeChanged(const QString& barcode);
    void showUnit(const QString& unit);
    void cellEdited(QStandardItem* item);
    // The line of a list row as edited; none, after a message, when a value does not read.
    std::optional<suppliers::InvoiceLine> editedLine(int row);

    std::unique_ptr<Ui::frmfaturadetay> ui;
    QStandardItemModel* model_;
    qint64 debt_ = 0;
    bool filling_ = false;        // the list is being filled: no cell was edited
    stock::ChosenProduct chosen_; // the product the barcode found
};
