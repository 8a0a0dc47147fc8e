#pragma once

#include "customers/customerform.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmmusteriekle;
}

// The add screen: a new customer with its opening balance. It stays open for the next
// customer after each save.
class frmmusteriekle : public QDialog {
    Q_OBJECT
public:
    frmmusteriekle();
    ~frmmusteriekle() override;

    void openModal();
    void save();

private:
    void clearFields();

    std::unique_ptr<Ui::frmmusteriekle> ui;
    CustomerFormWidgets form_;
};
