#pragma once

#include "common/partybook.h"
#include "data/rowset.h"
#include "suppliers/suppliers.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class frmtedarikcidefteri;
}
class frmtedarikcibul;

// The supplier account book: one supplier's header, its debts and payments with their
// running balances, and the totals over all its lines. Debts are added and corrected, lines
// deleted, invoices opened and the statement printed from here. The book acts on the
// supplier it loaded, by key, whatever another screen does with the search's current row.
class frmtedarikcidefteri final : public QDialog {
    Q_OBJECT
public:
    // The screens the book opens. A screen that is not there yet (empty) has its command
    // hidden.
    struct Screens {
        std::function<frmtedarikcibul&()> search;
        std::function<void()> newDebt;
        std::function<void(qint64 lineKey)> correctDebt;
        std::function<void()> newPayment;
        std::function<void(qint64 lineKey)> correctPayment;
        // The invoice lines of a debt: its key, its invoice number and the supplier's name.
        std::function<void(qint64 lineKey, const QString& faturaNo, const QString& supplier)>
            invoiceDetail;
        std::function<void(qint64 supplier)> printStatement;
        // True when the computer has a printer to print on.
        std::function<bool()> hasPrinter;
    };

    explicit frmtedarikcidefteri(Screens screens);
    ~frmtedarikcidefteri() override;

    // "Tedarikçi Defteri" of the main window: the book shows without waiting and the search
    // opens for the supplier to load.
    void showFromMainWindow() { book_->showFromMainWindow(); }
    // A supplier chosen in the search for the book: loaded with all its lines listed.
    void receiveSupplier(const RowRef& supplier) { book_->receive(supplier); }

    // The loaded supplier's key and name; none when no supplier is loaded.
    std::optional<qint64> loadedSupplier() const;
    QString loadedName() const;
    // Shows the stored lines again with their totals and selects the line of that key.
    void showSaved(qint64 lineKey);

protected:
    void done(int result) override;

private:
    void fillHeader(const RowRef& supplier);
    void clearHeader();
    void showTotals(qint64 supplier);

    void print();
    void openInvoice();

    std::unique_ptr<Ui::frmtedarikcidefteri> ui;
    Screens screens_;
    PartyBook* book_ = nullptr;
};
