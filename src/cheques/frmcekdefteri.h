#pragma once

#include "cheques/cheques.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class frmcekdefteri;
}
class GridModel;
class QAction;
class frmcekekle;
class frmcikan;

// Who opened the cheque book to take a cheque from it: the customer collection, the
// supplier payment, or nobody (the main window).
enum class ChequeBookMode { None, Tahsilat, Odeme };

// The cheque book ("Çek Defteri"): the cheques of a due-date range, kind, state and name
// prefix with the totals of the received and given ones; the state commands, the cash-out
// of a paid or used cheque, correction, copy, deletion, export and the printed list; and
// the hand-back of a double-clicked cheque to the screen that opened it.
class frmcekdefteri final : public QDialog {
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

    // Shows the book modally. A mode other than None hands the double-clicked cheque to the
    // receiver and closes; the mode lasts for this one opening.
    void openModal(ChequeBookMode mode = ChequeBookMode::None, Receiver receiver = {});
    ChequeBookMode mode() const { return mode_; }

    // The commands, public so that keys, menus and tests reach them alike.
    void addCheque();
    void editSelected();
    void copySelected();
    void deleteSelected();
    void deleteAll();
    void setSelectedState(const QString& state);
    void paySelected();
    void useSelected();
    void exportList();
    void printList();
    void handBack();

    cheques::Filter filter() const;
    // The menu's commands by their text, enabled or not for the selected cheque.
    QList<QAction*> menuActions() const;
    void refreshList();

private:
    void connectCommands();
    void updateMenu();
    // True, after setting the state and telling the user, when the cheque's money has
    // already left the cash book.
    bool moneyAlreadyOut(qint64 key, const QString& state);
    std::optional<std::pair<qint64, cheques::Cheque>> selected() const;

    std::unique_ptr<Ui::frmcekdefteri> ui;
    Screens screens_;
    GridModel* model_ = nullptr;
    ChequeBookMode mode_ = ChequeBookMode::None;
    Receiver receiver_;
    QList<QAction*> menu_;
};
