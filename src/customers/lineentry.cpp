#include "customers/lineentry.h"

#include "common/entrysave.h"
#include "common/prompts.h"
#include "data/database.h"

CustomerLineEntry::CustomerLineEntry(AccountBook& book) : book_(book) {}

std::optional<ledger::Stored> CustomerLineEntry::correctedLine(qint64 key) {
    std::optional<ledger::Stored> stored = ledger::find(db(), key);
    if (!stored)
        showMessage(entrysave::correctedLineGoneText(), QStringLiteral("Hata"),
                    Prompts::Icon::Error);
    return stored;
}

void CustomerLineEntry::bindSaveButtons(QPushButton* saveNew, QPushButton* saveClose,
                                        QPushButton* cancel) {
    entrysave::bindButtons(this, saveNew, saveClose, cancel,
                           [this](bool closeAfter) { save(closeAfter); });
}

void CustomerLineEntry::save(bool closeAfter) {
    const std::optional<LoadedCustomer> customer = customerToWriteFor(book_);
    if (!customer)
        return;
    const std::optional<ledger::Line> line = typedLine();
    if (!line)
        return;
    if (!corrected_) {
        saveNew(*customer, *line, closeAfter);
        return;
    }
    if (const std::optional<ledger::Stored> stored = correctedLine(*corrected_))
        saveCorrection(*customer, *stored, *line);
}

void CustomerLineEntry::done(int result) {
    corrected_.reset();
    QDialog::done(result);
}
