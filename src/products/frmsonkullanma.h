#pragma once

#include "data/rowset.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmsonkullanma;
}

// "Ürünleri Raporla": the products whose expiry date falls in a date range, optionally only
// those still in stock, shown as the printed product list.
class frmsonkullanma final : public QDialog {
    Q_OBJECT
public:
    // Shows the product list report over the given products, above the given window.
    using ShowProductList = std::function<void(RowSet products, QWidget* parent)>;
    explicit frmsonkullanma(ShowProductList showProductList);
    ~frmsonkullanma() override;

    // Opens with the range from today to two years later.
    void openModal();
    // "Raporla": shows the report and closes the dialog.
    void report();

private:
    std::unique_ptr<Ui::frmsonkullanma> ui;
    ShowProductList showProductList_;
};
