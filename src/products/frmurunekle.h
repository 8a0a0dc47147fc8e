#pragma once

#include "products/productform.h"

#include <QDialog>
#include <memory>
#include <optional>

namespace Ui {
class frmurunekle;
}
class EntryStatusBar;
class ProductList;

// "Ürün Ekle": adds products one after the other; a typed or scanned barcode that a product
// already has loads that product, and the save button ("Güncelle") then corrects it.
class frmurunekle final : public QDialog {
    Q_OBJECT
public:
    frmurunekle();
    ~frmurunekle() override;

    void openModal();
    // "Kaydet" adds a product, "Güncelle" corrects the product the barcode found.
    void save();
    bool updating() const { return found_.has_value(); }

private:
    // Every input back to its default; the expiry date and "Sınırsız" keep their values.
    void clearInputs();
    // The same, the barcode excepted.
    void resetInputs();
    void barcodeChanged(const QString& barcode);
    void setFound(std::optional<qint64> key);
    // Asks before update mode overwrites, without the barcode it was found by, the product it
    // found; true when there is nothing to ask or the answer is Yes.
    bool overwriteAllowed();

    std::unique_ptr<Ui::frmurunekle> ui;
    ProductFormWidgets form_;
    ProductList* list_;
    EntryStatusBar* statusBar_;
    std::optional<qint64> found_; // the product being corrected, in update mode
};
