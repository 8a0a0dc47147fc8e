#pragma once

// For tests of a write that fails halfway: every row of some tables, to compare before and
// after, and a write of a kind that fails from now on.

#include "data/database.h"

#include <QStringList>
#include <initializer_list>

namespace tablesnapshot {

// Every row of the tables, "table:cell|cell|...", in the order the tables are given.
inline QStringList rowsOf(std::initializer_list<QString> tables) {
    QStringList rows;
    for (const QString& table : tables) {
        const RowSet all = db().query(QStringLiteral("SELECT * FROM %1").arg(table));
        for (int i = 0; i < all.recordCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < all.columnCount(); ++c)
                cells << all.row(i).value(all.columnName(c)).toString();
            rows << table + QLatin1Char(':') + cells.join(QLatin1Char('|'));
        }
    }
    return rows;
}

// From now on, each write of this kind ("DELETE ON tblkasa") fails as a full disk would.
inline void failEvery(const QString& write) {
    db().execute(
        QStringLiteral(
            "CREATE TEMP TRIGGER fail BEFORE %1 BEGIN SELECT RAISE(ABORT, 'disk dolu'); END")
            .arg(write));
}

} // namespace tablesnapshot
