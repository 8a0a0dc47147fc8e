#pragma once

#include "data/rowset.h"

#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace Ui {
class frmmusteribul;
}
class GridModel;

// Who opened the customer search, and so who receives the chosen customer. None hands
// nothing over (the edit screen sets it while its own search is not asked for).
enum class CustomerSearchMode { None, Duzelt, Defter, Ekle, Senet, PesinSatis };

// The customer search. Its result list is the shared customer cursor: the current row is
// the current customer for every customer screen, also after the search has closed.
// A caller sets the mode `display` and opens the search; choosing a customer hands it to
// the receiver registered for that mode.
class frmmusteribul : public QDialog {
    Q_OBJECT
public:
    frmmusteribul();
    ~frmmusteribul() override;

    // The screens that receive a chosen customer register here, one receiver a mode; a mode
    // without a receiver hands nothing over.
    using Receiver = std::function<void(const RowRef& customer)>;
    void registerReceiver(CustomerSearchMode mode, Receiver receiver);

    void setDisplay(CustomerSearchMode mode) { display_ = mode; }
    CustomerSearchMode display() const { return display_; }

    // Shows the search modally (mode Ekle chooses the newest customer at once).
    void openModal();

    // The current customer, when the result list is open and has a current row.
    std::optional<RowRef> currentCustomer() const;
    void closeResults();

    // Hands the current row to the receiver of the mode and closes; nothing with no rows.
    void chooseCurrent();

    // Moves the current row of the result list, as the account book's navigator does, and
    // answers the customer now current (none when the list is closed or empty).
    enum class CursorMove { First, Previous, Next, Last };
    std::optional<RowRef> moveCursor(CursorMove move);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showResults(RowSet rows);
    void searchChanged(int box);
    void moveCurrent(int step);
    void enterPressed();

    std::unique_ptr<Ui::frmmusteribul> ui;
    GridModel* model_ = nullptr;
    bool resultsOpen_ = false;
    CustomerSearchMode display_ = CustomerSearchMode::None;
    std::map<CustomerSearchMode, Receiver> receivers_;
};
