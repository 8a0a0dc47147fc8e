#pragma once

#include "suppliers/suppliers.h"

#include <QDate>
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class frmtdodemeekle;
}
class EntryClock;
class frmtedarikcidefteri;
struct PaperHandBack;

// What the supplier payment uses of other screens. An empty service hides its button.
struct SupplierPaymentServices {
    // Opens the cheque book to choose a cheque; the book hands it back through
    // fillFromCheque().
    std::function<void(QWidget* parent)> openChequeBook;
    // Opens the note book to choose a note; the book hands it back through fillFromNote().
    std::function<void(QWidget* parent)> openNoteBook;
};

// The supplier payment ("Ödeme Ekle"): writes a payment to the supplier the book has loaded,
// posted into the cash book as money going out when OtomatikGider is set, or corrects a
// payment. A cheque taken from the cheque book may be endorsed to the supplier with it.
class frmtdodemeekle final : public QDialog {
    Q_OBJECT
public:
    frmtdodemeekle(frmtedarikcidefteri& book, SupplierPaymentServices services);
    ~frmtdodemeekle() override;

    // Modal, for a new payment: the boxes reset (the money type kept), the time following
    // the clock.
    void openNew();
    // Modal, the boxes filled from the stored payment; "Ekle" reads "Kaydet".
    void openCorrection(qint64 lineKey);
    // The cheque book fills a new payment from the chosen cheque, which counts as chosen
    // for this payment's endorsement.
    void fillFromCheque(qint64 chequeKey, QDate keside, Money amount);
    // The note book fills a new payment from the chosen note; the note itself is not
    // changed.
    void fillFromNote(qint64 noteKey, QDate due, Money amount);
    void save();

protected:
    void done(int result) override;

private:
    void fillFromPaper(const PaperHandBack& paper, Money amount, cashbook::Source source);
    // The paper the payment's money is: the one chosen, while the money type is still the
    // paper's.
    std::optional<cashbook::Source> chosenPaper(const suppliers::Payment& payment) const;
    // The typed payment; none, after a message, when the boxes do not make one.
    std::optional<suppliers::Payment> typedPayment();
    void saveNew(qint64 supplier, const suppliers::Payment& payment);
    void saveCorrection(qint64 key, const suppliers::Payment& payment);

    std::unique_ptr<Ui::frmtdodemeekle> ui;
    frmtedarikcidefteri& book_;
    SupplierPaymentServices services_;
    EntryClock* clock_ = nullptr;
    std::optional<qint64> corrected_;
    // The cheque chosen through "Çek Ekle" while the screen is open.
    std::optional<qint64> chosenCheque_;
    // The cheque or note the amount was taken from, and its money type.
    std::optional<cashbook::Source> paper_;
    QString paperType_;
};
