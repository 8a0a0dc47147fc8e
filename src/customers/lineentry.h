#pragma once

#include "customers/accountbook.h"
#include "customers/ledger.h"

#include <functional>
#include <optional>

// What the customer's line entries (the credit sale and the collection) share.
namespace lineentry {

// The stored line an entry was opened to correct; none, after a message, when it is gone.
std::optional<ledger::Stored> correctedLine(qint64 key);

// The save path: the customer the book has loaded and the typed line, each of which says
// why when there is none, handed to `write`; nothing is written otherwise.
void save(AccountBook& book, const std::function<std::optional<ledger::Line>()>& typed,
          const std::function<void(const LoadedCustomer&, const ledger::Line&)>& write);

} // namespace lineentry
