#pragma once

#include "common/partysearch.h"

#include <memory>

namespace Ui {
class frmmusteribul;
}

// Who opened the customer search, and so who receives the chosen customer. None hands
// nothing over (the edit screen sets it while its own search is not asked for).
enum class CustomerSearchMode { None, Duzelt, Defter, Ekle, Senet, PesinSatis };

// The customer search: the three name boxes combine, the first-name box names the screen, and
// Enter with nothing found says so. Its result list is the shared customer cursor. A caller
// sets the mode `display` and opens the search; choosing a customer hands it to the receiver
// registered for that mode.
class frmmusteribul : public PartySearchFor<CustomerSearchMode> {
    Q_OBJECT
public:
    frmmusteribul();
    ~frmmusteribul() override;

    // Shows the search modally (mode Ekle chooses the newest customer at once).
    void openModal();

    std::optional<RowRef> currentCustomer() const { return currentParty(); }

private:
    std::unique_ptr<Ui::frmmusteribul> ui;
};
