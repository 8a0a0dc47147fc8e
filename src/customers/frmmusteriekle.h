#pragma once

#include "customers/customerform.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmmusteriekle;
}

// The add screen: a new customer with its opening balance. It stays open for the next
// customer after each save, unless "Hesabını Aç" hands the new customer over to its
// account book.
class frmmusteriekle : public QDialog {
    Q_OBJECT
public:
    // `openNewestAccount` loads the customer added last into the account book and shows it.
    explicit frmmusteriekle(std::function<void()> openNewestAccount);
    ~frmmusteriekle() override;

    void openModal();
    void save();

private:
    void clearFields();

    std::unique_ptr<Ui::frmmusteriekle> ui;
    CustomerFormWidgets form_;
    std::function<void()> openNewestAccount_;
};
