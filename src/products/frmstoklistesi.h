#pragma once

#include "data/money.h"

#include <QDialog>
#include <memory>
#include <optional>

namespace Ui {
class frmstoklistesi;
}
class GridModel;

// What the picker hands back to the screen that opened it.
struct PickedProduct {
    qint64 key = 0;
    QString barcode;
    QString name;
    Money salePrice;
};

// The product picker ("Ürün Listesi"): finds a product by barcode or name and hands it to
// the credit sale entry. Products with less than one in stock show red, the others green.
class frmstoklistesi final : public QDialog {
    Q_OBJECT
public:
    frmstoklistesi();
    ~frmstoklistesi() override;

    // Shows the picker with empty search boxes and every product; answers the product
    // chosen, or none when it was closed without a choice.
    std::optional<PickedProduct> pick();
    // "Seç": hands over the selected product and closes; nothing with an empty list.
    void choose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRows(const QString& typed, bool byBarcode);
    void moveSelection(int step);
    void enterPressed(QLineEdit* box);
    // Enter takes the product whose barcode (or name) is exactly the text when there is one,
    // so that a scanned code never picks a longer code that contains it, unless the arrows
    // chose another row.
    void selectExactMatch(const QString& typed, bool byBarcode);

    std::unique_ptr<Ui::frmstoklistesi> ui;
    GridModel* model_;
    std::optional<PickedProduct> picked_;
    bool selectionMoved_ = false; // by the arrows since the last search
};
