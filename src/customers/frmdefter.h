#pragma once

#include "common/partybook.h"
#include "customers/accountbook.h"
#include "customers/ledger.h"
#include "data/rowset.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class frmdefter;
}
class frmmusteribul;

// The account book ("Vadeli Satış"): one customer's header, every credit line and
// collection with its running balance, and the totals over all the customer's lines. The
// hub of the ledger: lines are added, corrected, deleted and taken back from here.
class frmdefter final : public QDialog, public AccountBook {
    Q_OBJECT
public:
    // The screens the book opens. A later screen that is not there yet (empty) has its
    // command hidden.
    struct Screens {
        std::function<frmmusteribul&()> search;
        std::function<void()> newCreditLine;
        std::function<void(qint64 lineKey)> correctCreditLine;
        std::function<void()> newCollection;
        std::function<void(qint64 lineKey)> correctCollection;
        std::function<void(const LoadedCustomer&, QWidget* parent)> printStatement;
        std::function<void(qint64 lineKey, QWidget* parent)> debtDetail;
        // Re-prices the loaded customer's lines of the kind the book lists.
        std::function<void(ledger::Kind listed, QWidget* parent)> updatePrices;
    };

    explicit frmdefter(Screens screens);
    ~frmdefter() override;

    // "Vadeli Satış" of the main window: the book shows empty, without waiting, and the
    // search opens for the customer to load.
    void showFromMainWindow() { book_->showFromMainWindow(); }
    // A customer chosen in the search for the book: loaded with all its lines listed.
    void receiveCustomer(const RowRef& customer) { book_->receive(customer); }
    // A customer just added with "Hesabını Aç": loaded, and the book shown modally, or
    // brought to the front when it is already open.
    void openAccountOf(const RowRef& customer);

    std::optional<LoadedCustomer> loadedCustomer() override;
    void showSaved(qint64 lineKey) override;
    BookTotalsTexts totalsTexts() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void fillHeader(const RowRef& customer);
    void clearHeader();
    void showTotals(qint64 customer);

    void updatePrices();
    void printStatement();
    void openDebtDetail();
    void takeBack();

    std::unique_ptr<Ui::frmdefter> ui;
    Screens screens_;
    PartyBook* book_ = nullptr;
    BookTotalsTexts totals_;
};
