#pragma once

#include <QString>
#include <cstddef>

struct sqlite3_stmt;

// A database of 100,000 customers and 1,000,000 transaction lines: customer 1 has 100,000
// lines, the other 900,000 are spread over customers 2 to 10,001. Made once and reused when
// the file already exists.
namespace benchdata {

constexpr int customers = 100000;
constexpr int lines = 1000000;
constexpr int busyCustomerLines = 100000;
constexpr qint64 busyCustomer = 1;

void ensureLedgerDatabase(const QString& path);

// The raw side of every comparison: steps a prepared statement to its end and copies every
// column of every row into plain C++ values (strings copied). Answers the number of rows.
size_t copyEveryRow(sqlite3_stmt* stmt);

} // namespace benchdata
