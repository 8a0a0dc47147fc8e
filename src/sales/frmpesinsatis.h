#pragma once

#include "products/productrecords.h"
#include "sales/basketmodel.h"
#include "sales/basketrules.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class frmpesinsatis;
}
class GridModel;
class QTableView;
class QTimer;

// What the till uses of other screens.
struct CashSaleServices {
    // Opens the customer search for the till; the chosen customer arrives in receiveCustomer.
    std::function<void()> chooseCustomer;
    // The receipt of a sale, printed straight to the receipt printer, or previewed.
    std::function<void(qint64 saleKey)> printReceipt;
    std::function<void(qint64 saleKey, QWidget* parent)> previewReceipt;
};

// The till ("Peşin Satış"): the basket with its total and change, the confirmed sale with its
// receipt, and on the second page the past sales with their lines.
class frmpesinsatis final : public QDialog {
    Q_OBJECT
public:
    explicit frmpesinsatis(CashSaleServices services);
    ~frmpesinsatis() override;

    // Shows the till modally, the basket left from before included.
    void openModal();
    // The customer the search handed over: the name goes into the name box, and the sale is
    // recorded for that customer as long as the box still shows that name.
    void receiveCustomer(const RowRef& customer);

public Q_SLOTS:
    // Asks before a full basket is abandoned; the till stays open on No.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectCommands();
    void connectSalesPage();
    void prepare();
    void followClock();

    // The first page.
    void searchProducts(products::SearchColumn column, const QString& typed);
    // A typed key searches once the typing pauses: a scanner's burst of keys is searched once,
    // or not at all when its Enter finds the product by its barcode first.
    void searchWhenTypingPauses(products::SearchColumn column, const QString& typed);
    void searchPendingNow();
    void searchPending();
    void enterInSearch(bool byBarcode);
    void moveProductSelection(int step);
    void addSelectedProduct();
    void addProduct(qint64 productKey);
    void reloadBasket();
    // Offers, once for each, to take out the rows of a kept basket that cannot be sold.
    void offerToRemoveUnsellableRows();
    void showTotal();
    void clearChangeFigures();
    void showTenderedChange();
    // The basket's in-place edit of a quantity or a price: checked, written, or refused with a
    // message.
    std::optional<cashsale::BasketLine> editBasketLine(const cashsale::BasketLine& line,
                                                       BasketModel::Column column,
                                                       const QString& text);
    void removeSelectedBasketLine();
    void walkInChosen();
    void registeredChosen();
    // Writes a quantity or price still being typed; false when it was refused.
    bool commitOpenBasketEdit();
    void confirmSale();

    // The second page.
    void pageChanged(int index);
    void reloadSales();
    void showLinesOfSelectedSale();
    std::optional<RowRef> selectedSale() const;
    std::optional<RowRef> selectedLine() const;
    void deleteSale();
    void deleteLine();
    void deleteSelected(const std::optional<RowRef>& row, void (*remove)(Database&, qint64));
    void returnLine();
    void printSelectedReceipt();

    std::unique_ptr<Ui::frmpesinsatis> ui;
    CashSaleServices services_;
    GridModel* products_;
    BasketModel* basket_;
    GridModel* sales_;
    GridModel* lines_;
    // The lines of every listed sale; the lines list shows those of the selected one.
    RowSet listedLines_;
    QTimer* clock_;
    QTimer* typingPause_;
    products::SearchColumn pendingColumn_ = products::SearchColumn::Barcode;
    // What the product list was last searched for.
    std::optional<std::pair<products::SearchColumn, QString>> listed_;
    std::optional<cashsale::ChosenBuyer> chosen_;
    bool editRefused_ = false;
    // The cashier moved the product list's selection since the last search: Enter takes
    // that row.
    bool selectionChosen_ = false;
};
