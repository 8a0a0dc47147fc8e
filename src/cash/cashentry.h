#pragma once

#include "cash/cashbook.h"

#include <QDialog>
#include <functional>

class MoneyEdit;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;

// Why a cash entry dialog was opened: a new row of the cash book, the correction of one of
// its rows, or a cheque of the cheque book used ("Kullan") or paid ("Odeme") with money out.
enum class CashEntryMode { Yeni, Edit, Kullan, Odeme };

// The controls of a cash entry dialog.
struct CashEntryWidgets {
    QDateEdit* date;
    QTimeEdit* time;
    QLineEdit* description;
    MoneyEdit* amount;
    QComboBox* type;
    QPushButton* save;
};

// What the cash-in and cash-out dialogs share: preparing the controls for a mode and saving
// by the posting rule. The money type keeps its last choice between openings.
class CashEntryDialog : public QDialog {
public:
    // Each shows the dialog modally; true when a row was saved.
    bool openNew();
    bool openEdit(qint64 key, const cashbook::Entry& entry);
    // The cheque book's modes: dated now, the rest as the cheque book filled it in. The
    // follow-up (the cheque's new state) is written in the same transaction as the row, and
    // the row is linked to its source (the cheque's money going out) when one is given.
    bool openForCheque(CashEntryMode mode, const cashbook::Entry& prefilled,
                       std::function<void(Database&)> followUp,
                       std::optional<cashbook::Source> source = {});

    // "Ekle" / "Kaydet": checks the boxes, writes the row and closes the dialog.
    void save();

protected:
    explicit CashEntryDialog(cashbook::Direction direction) : direction_(direction) {}
    // Called once by the dialog after its controls exist.
    void useControls(CashEntryWidgets widgets, QPushButton* cancel);

private:
    void fillControls(const cashbook::Entry& entry);
    void setNow();
    cashbook::Entry typed() const;

    CashEntryWidgets ui_{};
    cashbook::Direction direction_;
    CashEntryMode mode_ = CashEntryMode::Yeni;
    qint64 editedKey_ = 0;
    std::function<void(Database&)> followUp_;
    std::optional<cashbook::Source> source_;
};
