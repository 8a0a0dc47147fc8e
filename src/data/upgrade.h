#pragma once

#include "data/database.h"

#include <optional>
#include <vector>

// The schema upgrade ladder that brings an older database file up to the current version,
// and the two checks that product and cash book screens make before they open.
namespace upgrade {

constexpr int currentVersion = 2116;

struct Step {
    int threshold;          // the step runs while the stored version is below this
    QString probe;          // a query that fails when the step's table or column is missing
    QStringList statements; // run when the probe fails
    int version;            // written when the step is done
};

const std::vector<Step>& steps();

// The stored schema version; no value when it is NULL or tbluser has no row.
std::optional<int> storedVersion(Database& db);

// Runs the ladder. Each step (its statements and its version write) is applied whole or
// not at all; a failing statement stops the ladder with a DatabaseError, and the next start
// goes on from that step.
void run(Database& db);

// Adds tblstok.SonKullanmaTarihi when it is missing.
void ensureExpiryColumn(Database& db);
// Creates the cash book table when it is missing.
void ensureCashBookTable(Database& db);

} // namespace upgrade
