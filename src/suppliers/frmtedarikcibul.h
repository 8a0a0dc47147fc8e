#pragma once

#include "data/rowset.h"

#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace Ui {
class frmtedarikcibul;
}
class GridModel;

// Who opened the supplier search, and so who receives the chosen supplier. None hands
// nothing over.
enum class SupplierSearchMode { None, Defter, Duzelt, Senet };

// The supplier search. Its result list is the shared supplier cursor: the current row is the
// chosen supplier for every supplier screen, also after the search has closed. A caller
// sets the mode `display` and opens the search; choosing a supplier hands it to the receiver
// registered for that mode.
class frmtedarikcibul final : public QDialog {
    Q_OBJECT
public:
    frmtedarikcibul();
    ~frmtedarikcibul() override;

    using Receiver = std::function<void(const RowRef& supplier)>;
    void registerReceiver(SupplierSearchMode mode, Receiver receiver);

    void setDisplay(SupplierSearchMode mode) { display_ = mode; }
    SupplierSearchMode display() const { return display_; }

    // Shows the search modally with every supplier listed by name.
    void openModal();

    // The current supplier, when the result list is open and has a current row.
    std::optional<RowRef> currentSupplier() const;
    // Reads the list again after the supplier of that key was deleted and makes the row at
    // its place (or the last) current; answers it, none when the list became empty.
    std::optional<RowRef> reloadAfterDelete(qint64 deleted);

    // Hands the current row to the receiver of the mode and closes; nothing with no rows.
    void chooseCurrent();

    // Moves the current row, as the account book's navigator does, and answers the supplier
    // now current (none when the list is closed or empty).
    enum class CursorMove { First, Previous, Next, Last };
    std::optional<RowRef> moveCursor(CursorMove move);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showResults(RowSet rows);
    void searchChanged(int box);
    void moveCurrent(int step);

    std::unique_ptr<Ui::frmtedarikcibul> ui;
    GridModel* model_ = nullptr;
    bool resultsOpen_ = false;
    int lastBox_ = 0;
    SupplierSearchMode display_ = SupplierSearchMode::None;
    std::map<SupplierSearchMode, Receiver> receivers_;
};
