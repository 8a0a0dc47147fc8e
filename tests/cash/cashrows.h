#pragma once

#include "data/database.h"

#include <QStringList>

// Every row of the cash book, in the order written, as
// "Tur Tip Aciklama Giren Cikan Tarih Saat".
inline QStringList cashBookRows() {
    const RowSet rows = db().query(QStringLiteral("SELECT * FROM tblkasa ORDER BY Kimlik"));
    QStringList out;
    for (int i = 0; i < rows.recordCount(); ++i) {
        const RowRef r = rows.row(i);
        out << QStringList{r.text(QStringLiteral("Tur")), r.text(QStringLiteral("Tip")),
                           r.text(QStringLiteral("Aciklama")),
                           r.money(QStringLiteral("Giren")).toText(),
                           r.money(QStringLiteral("Cikan")).toText(),
                           r.text(QStringLiteral("Tarih")), r.text(QStringLiteral("Saat"))}
                   .join(QLatin1Char(' '));
    }
    return out;
}
