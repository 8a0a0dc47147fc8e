/*
 * Fetches the customer an entry screen will write for, and shows an error message when the book
 * answers none.
 */
#include "customers/accountbook.h"

#include "common/prompts.h"

std::optional<LoadedCustomer> customerToWriteFor(AccountBook& book) {
    std::optional<LoadedCustomer> customer = book.loadedCustomer();
    if (!customer)
        showMessage(QStringLiteral("Önce Bir Müşteri Seçmeniz Gerekmektedir  !"),
                    QStringLiteral("Hata"), Prompts::Icon::Error);
    return customer;
}
