#pragma once

#include "data/database.h"

#include <QList>
#include <QString>

// "Veri Kontrolü": a check of every stored figure against what it must be. Each running
// balance of every customer and supplier against a walk over the lines, and its owner's flag;
// every cash-book posting's link against its source and its posting; every product line of a
// credit line or a supplier invoice against its line; every Money column for a whole number;
// the engine's own integrity check. Balances and flags can be repaired from the lines; what
// cannot be (a link to a deleted source, a damaged cell) is listed and left alone.
namespace datacheck {

struct Finding {
    enum class Repair { None, CustomerBalances, SupplierBalances };
    QString what;   // "Yürüyen bakiye"
    QString where;  // "Müşteri 12 ALİ KAYA, işlem 345 (15.01.2026)"
    QString stored; // the value stored
    QString right;  // the value it must be
    Repair repair = Repair::None;
    qint64 owner = 0; // the customer or supplier whose balances the repair walks
};

struct Report {
    QList<Finding> findings;
    qint64 linesWalked = 0;
    int repairable() const;
};

// The engine's check of the file: Quick reads every page and row once (what a routine check
// can afford on a large book); Full also matches every index against its table.
enum class Integrity { Quick, Full };

// Reads everything, writes nothing.
Report run(Database& db, Integrity integrity = Integrity::Quick);

// Walks the balances of every owner the report found wrong, and sets their flags, in one
// transaction. Answers the number of customers and suppliers repaired.
int repair(Database& db, const Report& report);

} // namespace datacheck
