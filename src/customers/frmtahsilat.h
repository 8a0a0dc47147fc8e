#pragma once

#include "customers/lineentry.h"

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class frmtahsilat;
}
class EntryClock;
struct PaperHandBack;

// What the collection entry uses of other screens.
struct CollectionEntryServices {
    std::function<void(const LoadedCustomer&, const ledger::Stored&, const BookTotalsTexts&,
                       bool thermal, QWidget* parent)>
        printReceipt;
    std::function<void(QWidget* parent)> openChequeBook; // empty: "Çek Ekle" hidden
    std::function<void(QWidget* parent)> openNoteBook;   // empty: "Senet Ekle" hidden
};

// The collection entry ("Tahsilat"): writes a payment of the customer the book has loaded,
// posted into the cash book when OtomatikGelir is set, or corrects a collection.
class frmtahsilat final : public CustomerLineEntry {
    Q_OBJECT
public:
    frmtahsilat(AccountBook& book, CollectionEntryServices services);
    ~frmtahsilat() override;

    // Modal, for a new collection: fields reset, the time following the clock.
    void openNew();
    // Modal, the fields filled from the stored collection; "F10-Kaydet-Yeni" is disabled.
    void openCorrection(qint64 lineKey);
    // The cheque / note books fill a new collection from the chosen paper, by its key.
    void fillFromCheque(qint64 chequeKey, QDate keside, Money amount);
    void fillFromNote(qint64 noteKey, QDate odeme, Money amount);

protected:
    void done(int result) override;

private:
    void fillFromPaper(const PaperHandBack& paper, Money amount, cashbook::Source source);
    // The paper the collection's money came from: the one chosen, while the money type is
    // still the paper's.
    std::optional<cashbook::Source> chosenPaper() const;
    // The typed collection; none, after a message, when the boxes do not make one.
    std::optional<ledger::Line> typedLine() override;
    void saveNew(const LoadedCustomer& customer, const ledger::Line& line,
                 bool closeAfter) override;
    // Writes the typed description, amount, date and time over the stored collection.
    void saveCorrection(const LoadedCustomer& customer, const ledger::Stored& stored,
                        ledger::Line typed) override;
    void printReceiptOf(const LoadedCustomer& customer, qint64 key);

    std::unique_ptr<Ui::frmtahsilat> ui;
    CollectionEntryServices services_;
    EntryClock* clock_ = nullptr;
    std::optional<cashbook::Source> paper_;
    QString paperType_;
};
