#pragma once

#include "products/productform.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class frmurunduzelt;
}
class EntryStatusBar;
class ProductList;

// "Ürün Düzelt": finds products by barcode or name, corrects and deletes them, and can
// empty the product table. The fields always show the product selected in the list; what
// is typed into them is saved when another product is selected, after the same checks as
// "Kaydet".
class frmurunduzelt final : public QDialog {
    Q_OBJECT
public:
    frmurunduzelt();
    ~frmurunduzelt() override;

    void openModal();
    void save();
    void deleteSelected();
    void deleteAll();

protected:
    void done(int result) override;

private:
    void connectCommands();
    void listAll();
    void search(products::SearchColumn column, const QString& typed);
    // Reads the list again from where it came from, keeping the selected product.
    void refreshList();
    void clearSearches();
    // Fills the fields from the selected product (empty fields when none is selected).
    void showSelected();
    // True when the fields differ from the product they show.
    bool edited() const;
    // The fields as typed, with the stored quantity kept when its box was not changed.
    ProductFields typed() const;
    // The silent save when another product is selected; false when a check failed.
    bool saveEditsOf(qint64 key);
    void selectionChanged(int previous);

    std::unique_ptr<Ui::frmurunduzelt> ui;
    ProductFormWidgets form_;
    ProductList* list_;
    EntryStatusBar* statusBar_;
    struct Shown {
        qint64 key;
        ProductFields fields;
        QString quantityText;
    };
    std::optional<Shown> shown_; // the product the fields show
    std::function<RowSet()> source_; // where the list's rows come from: all or a search
    bool restoringSelection_ = false;
};
