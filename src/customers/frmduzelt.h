#pragma once

#include "customers/customerform.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmduzelt;
}
class frmmusteribul;

// The edit screen: corrects or deletes a customer chosen through the customer search.
class frmduzelt : public QDialog {
    Q_OBJECT
public:
    // The search screen is created after this one; it is reached when needed.
    explicit frmduzelt(std::function<frmmusteribul&()> search);
    ~frmduzelt() override;

    void openModal();
    // The search hands the chosen customer over here (its mode "duzelt").
    void receiveCustomer(const RowRef& customer);
    void findCustomer();
    void save();
    void deleteCustomer();

private:
    void clearFields();
    void closeScreen();
    bool requireChosenCustomer(const QString& caption);

    std::unique_ptr<Ui::frmduzelt> ui;
    std::function<frmmusteribul&()> search_;
    CustomerFormWidgets form_;
    std::optional<qint64> chosen_; // the customer handed over since the fields were cleared
};
