#pragma once

// What the supplier screen tests share.

#include "data/database.h"
#include "suppliers/suppliers.h"

#include <QStringList>

namespace supplierfixture {

// The running balances of the supplier's lines, in the book's order.
inline QStringList balances(qint64 supplier) {
    const RowSet rows = suppliers::lines(db(), supplier, suppliers::Kind::All);
    QStringList out;
    for (int i = 0; i < rows.recordCount(); ++i)
        out << rows.row(i).money(QStringLiteral("YuruyenBakiye")).toText(2);
    return out;
}

} // namespace supplierfixture
