#pragma once

#include "data/database.h"

#include <QDate>
#include <optional>

// What the cheque register and the promissory-note register share: both keep papers the shop
// received ("Alınan") and papers it gave ("Verilen"), each with a due date, a state and two
// names, and both books list and total them the same way.
namespace paperregister {

inline const QString received = QStringLiteral("Alınan");
inline const QString given = QStringLiteral("Verilen");

// Where one register keeps the columns the list is filtered on.
struct Columns {
    QString table;
    QString dueDate;
    QString kind;
};

struct Query {
    std::optional<QDate> from;
    std::optional<QDate> to;
    std::optional<QString> kind; // received or given; none for both
    std::optional<QString> state;
    QString nameColumn; // the name the prefix is looked for in
    // Names starting with the text (Turkish letters folded, % and _ as themselves).
    QString prefix;
};
// The papers of the query, by due date, ties by key.
RowSet list(Database& db, const Columns& columns, const Query& query);

struct Totals {
    Money received;
    Money given;
};
// The sums of the listed received and given papers.
Totals totals(const RowSet& rows, const QString& kindColumn);

} // namespace paperregister
