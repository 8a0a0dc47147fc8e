#pragma once

#include "cash/cashentry.h"
#include "cheques/cheques.h"
#include "papers/book.h"

#include <functional>
#include <memory>

namespace Ui {
class frmcekdefteri;
}
class frmcekekle;
class frmcikan;

// Who opened the cheque book to take a cheque from it.
using ChequeBookMode = papers::BookMode;

// The cheque book ("Çek Defteri"): the shared paper book over the cheque register, with the
// cheque's own commands: the cash-out of a paid or used cheque, the copy, the export, and a
// menu that offers only the states of the selected cheque's kind.
class frmcekdefteri final : public papers::Book {
    Q_OBJECT
public:
    struct Screens {
        std::function<frmcekekle&()> entry;
        std::function<frmcikan&()> cikan;
        std::function<void(RowSet cheques, QWidget* parent)> printList;
    };
    // Receives the double-clicked cheque with its key.
    using Receiver = std::function<void(qint64 key, const cheques::Cheque& cheque)>;

    explicit frmcekdefteri(Screens screens);
    ~frmcekdefteri() override;

    // Shows the book modally; a collection chooses the received cheques in the kind filter, a
    // supplier payment the given ones (the user may still choose another kind), the main
    // window keeps the kind the book was left with.
    void openModal(ChequeBookMode mode = ChequeBookMode::None, Receiver receiver = {});

    // The cheque's own commands, public so that keys, menus and tests reach them alike.
    void addCheque();
    void editSelected();
    void copySelected();
    void paySelected();
    void useSelected();
    void exportList();

private:
    void updateMenu() override;
    // Opens the cash-out dialog for the selected cheque; saving it writes its row and moves
    // the cheque to the state, together.
    void cashOut(CashEntryMode mode, cashbook::Entry (*entry)(const cheques::Cheque&),
                 const QString& state);
    // True, after setting the state and telling the user, when the cheque's money has
    // already left the cash book.
    bool moneyAlreadyOut(qint64 key, const QString& state);

    std::unique_ptr<Ui::frmcekdefteri> ui;
    Screens screens_;
};
