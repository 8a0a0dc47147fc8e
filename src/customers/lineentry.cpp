#include "customers/lineentry.h"

#include "common/entrysave.h"
#include "common/errorreport.h"
#include "common/prompts.h"
#include "data/database.h"

namespace lineentry {

std::optional<ledger::Stored> correctedLine(qint64 key) {
    std::optional<ledger::Stored> stored = ledger::find(db(), key);
    if (!stored)
        showMessage(entrysave::correctedLineGoneText(), QStringLiteral("Hata"),
                    Prompts::Icon::Error);
    return stored;
}

void save(AccountBook& book, const std::function<std::optional<ledger::Line>()>& typed,
          const std::function<void(const LoadedCustomer&, const ledger::Line&)>& write) {
    const std::optional<LoadedCustomer> customer = customerToWriteFor(book);
    if (!customer)
        return;
    if (const std::optional<ledger::Line> line = typed())
        write(*customer, *line);
}

} // namespace lineentry
