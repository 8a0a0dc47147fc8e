#pragma once

#include "data/rowset.h"
#include "platform/report/dataset.h"

#include <QHash>

// The printed product list: product rows (tblstok) with their line amounts and the list's
// totals, all in exact money.
namespace productlist {

// The holder values through which the list's totals reach its templates.
inline const QString totalQuantity = QStringLiteral("urunlistesi_toplammiktar");
inline const QString totalSales = QStringLiteral("urunlistesi_toplamsatis");
inline const QString totalPurchases = QStringLiteral("urunlistesi_toplamalis");
inline const QString totalDifference = QStringLiteral("urunlistesi_toplamfark");

// The product rows as they are, plus the line amounts AlisTutari = Adet x AlisFiyati and
// SatisTutari = Adet x SatisFiyati; a product out of stock (Adet 0, below 0 or empty) shows
// no line amounts.
class ProductRows final : public report::DataSet {
public:
    explicit ProductRows(const RowSet& products) : products_(products), fields_(products) {}
    int rowCount() const override { return fields_.rowCount(); }
    QVariant value(int row, const QString& field) const override;

private:
    const RowSet& products_;
    report::RowSetDataSet fields_;
};

// The list's totals as the holder values named above, taken over every visible row whatever
// its quantity: a negative stock lowers them although its line amounts stay empty.
QHash<QString, QVariant> totalValues(const RowSet& products);

} // namespace productlist
