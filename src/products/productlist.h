#pragma once

#include "data/rowset.h"

#include <QObject>
#include <optional>

class GridModel;
class QTableView;

// The product list of the add and edit screens: every product with its columns, in the
// shop's list order, and the list menu that copies a barcode and changes that order.
class ProductList final : public QObject {
    Q_OBJECT
public:
    struct SortCaptions {
        QString byName;
        QString byBarcode;
    };
    ProductList(QTableView* view, const SortCaptions& captions);

    // Every product, in the order of the UrunSiralama setting.
    void reload();
    // The rows a search found, in their own order.
    void showRows(RowSet rows);
    std::optional<RowRef> selected() const;
    int selectedIndex() const;
    void select(int index);
    GridModel& model() { return *model_; }

    void copyBarcode();
    // Stores the order in UrunSiralama ("Adi" or "Barkodu") and lists the products in it.
    void sortBy(const QString& order);

private:
    QTableView* view_;
    GridModel* model_;
};
