#pragma once

#include "sales/cashsale.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <functional>
#include <optional>

// The basket as the till's list shows it: "Sn", "Ürün Adı", "Birim", "Miktar", "Fiyat" and the
// line amount "Tutar". Only the quantity and the price are edited in place; the screen decides
// what an edit does.
class BasketModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Sn, UrunAdi, Birim, Miktar, Fiyat, Tutar, ColumnCount };

    // Called with the row, the edited column and the typed text; answers the row as written,
    // or none when the text was refused.
    using Edit = std::function<std::optional<cashsale::BasketLine>(const cashsale::BasketLine&,
                                                                   Column, const QString&)>;
    explicit BasketModel(Edit edit, QObject* parent = nullptr);
    // Shows the basket in the till's list: whole rows selected one at a time, a typed key
    // starting an edit, the name taking the room that is left.
    void showIn(QTableView* view);

    void setLines(std::vector<cashsale::BasketLine> lines);
    const std::vector<cashsale::BasketLine>& lines() const { return lines_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    QString text(const cashsale::BasketLine& line, int row, int column) const;

    Edit edit_;
    std::vector<cashsale::BasketLine> lines_;
};
