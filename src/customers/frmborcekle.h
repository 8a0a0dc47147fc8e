#pragma once

#include "customers/lineentry.h"
#include "products/frmstoklistesi.h"
#include "products/stock.h"

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class frmborcekle;
}
class EntryClock;

// What the credit sale entry uses of other screens.
struct CreditEntryServices {
    std::function<std::optional<PickedProduct>(QWidget* parent)> pickProduct; // the product list
    std::function<void(const LoadedCustomer&, const ledger::Stored&, QWidget* parent)> printSlip;
};

// The credit sale entry ("Borç Ekle"): writes a credit line into the account the book has
// loaded, lowering the stock of the product it names, or corrects a credit line.
class frmborcekle final : public CustomerLineEntry {
    Q_OBJECT
public:
    frmborcekle(AccountBook& book, CreditEntryServices services);
    ~frmborcekle() override;

    // Modal, for a new line: fields reset, the time following the clock.
    void openNew();
    // Modal, the fields filled from the stored line; "F10-Kaydet-Yeni" is disabled.
    void openCorrection(qint64 lineKey);

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void prepare();
    // Empties the line's fields for the next line, with the given unit.
    void resetForNewLine(const QString& unit);
    void fillFrom(const ledger::Line& line);

    void barcodeChanged(const QString& barcode);
    void productTextChanged(const QString& name);
    void pickProduct();
    void priceChanged();
    void quantityEdited();
    void amountEdited();
    void setAmountFromQuantity();
    bool quantityGiven();

    // Reads and checks the boxes; no line, after a message, when they do not make one.
    std::optional<ledger::Line> typedLine() override;
    void saveNew(const LoadedCustomer& customer, const ledger::Line& line,
                 bool closeAfter) override;
    // The corrected line keeps the stored collection; the stock follows the change.
    void saveCorrection(const LoadedCustomer& customer, const ledger::Stored& stored,
                        ledger::Line line) override;
    void printSlipOf(const LoadedCustomer& customer, qint64 key);

    std::unique_ptr<Ui::frmborcekle> ui;
    CreditEntryServices services_;
    EntryClock* clock_ = nullptr;
    stock::ChosenProduct chosen_;
};
