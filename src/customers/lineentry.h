#pragma once

#include "customers/accountbook.h"
#include "customers/ledger.h"

#include <QDialog>
#include <optional>

class QPushButton;

// What the customer's line entries (the credit sale and the collection) share: the book they
// write for, the line being corrected, the save buttons and the save path. Each entry reads
// its own boxes and writes its own kind of line.
class CustomerLineEntry : public QDialog {
protected:
    explicit CustomerLineEntry(AccountBook& book);

    // The stored line a correction is opened on; none, after a message, when it is gone.
    static std::optional<ledger::Stored> correctedLine(qint64 key);

    // "F10-Kaydet-Yeni" (also F10, while enabled), "F5-Kaydet-Kapat" and "Vazgeç".
    void bindSaveButtons(QPushButton* saveNew, QPushButton* saveClose, QPushButton* cancel);
    // The customer the book has loaded and the typed line, each of which says why when there
    // is none; then the new line, or the correction of the line still stored. Nothing is
    // written otherwise.
    void save(bool closeAfter);

    // Reads and checks the boxes; none, after a message, when they do not make a line.
    virtual std::optional<ledger::Line> typedLine() = 0;
    virtual void saveNew(const LoadedCustomer& customer, const ledger::Line& line,
                         bool closeAfter) = 0;
    virtual void saveCorrection(const LoadedCustomer& customer, const ledger::Stored& stored,
                                ledger::Line typed) = 0;

    // Closing, by any way, abandons a correction.
    void done(int result) override;

    AccountBook& book_;
    std::optional<qint64> corrected_;
};
