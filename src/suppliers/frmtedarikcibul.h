#pragma once

#include "common/partysearch.h"

#include <memory>

namespace Ui {
class frmtedarikcibul;
}

// Who opened the supplier search, and so who receives the chosen supplier. None hands
// nothing over.
enum class SupplierSearchMode { None, Defter, Duzelt, Senet };

// The supplier search: four boxes of which the last edited decides alone, Enter chooses from
// the firm box. Its result list is the shared supplier cursor. A caller sets the mode
// `display` and opens the search; choosing a supplier hands it to the receiver registered for
// that mode.
class frmtedarikcibul final : public PartySearchFor<SupplierSearchMode> {
    Q_OBJECT
public:
    frmtedarikcibul();
    ~frmtedarikcibul() override;

    // Shows the search modally with every supplier listed by name.
    void openModal();

    std::optional<RowRef> currentSupplier() const { return currentParty(); }
    // Reads the list again after the supplier of that key was deleted and makes the row at
    // its place (or the last) current; answers it, none when the list became empty.
    std::optional<RowRef> reloadAfterDelete(qint64 deleted);

private:
    std::unique_ptr<Ui::frmtedarikcibul> ui;
};
