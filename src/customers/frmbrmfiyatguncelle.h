#pragma once

#include "customers/accountbook.h"
#include "customers/ledger.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmbrmfiyatguncelle;
}

// The unit price update ("Birim Fiyat Güncelle"): gives the credit lines of one product that
// the account book lists within a period a new unit price, amount and update date.
class frmbrmfiyatguncelle final : public QDialog {
    Q_OBJECT
public:
    explicit frmbrmfiyatguncelle(AccountBook& book);
    ~frmbrmfiyatguncelle() override;

    // Modal, for the lines of the book's kind filter. The name, price and dates of the
    // previous use stay.
    void openFor(ledger::Kind kind);

protected:
    void done(int result) override;

private:
    void update();

    std::unique_ptr<Ui::frmbrmfiyatguncelle> ui;
    AccountBook& book_;
    ledger::Kind kind_ = ledger::Kind::All;
    QString typedName_;
};
