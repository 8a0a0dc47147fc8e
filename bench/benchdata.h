#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <functional>

struct sqlite3;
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
// The ledger database the command line names (ledger-bench-2.db when it names none), built
// when it is missing.
QString ledgerDatabase(int argc, char** argv);
// A fresh copy of the database beside it, its name ending in `suffix`, for a run that changes
// the book; empty when it cannot be made.
QString freshCopy(const QString& path, const QString& suffix);

// A customer's details as a shop keeps them, made from the customer's number: a landline, an
// address with its district and city, an eleven-digit ID number and an e-mail address.
struct CustomerDetails {
    QByteArray phone, address, idNumber, email;
};
CustomerDetails customerDetails(qint64 number);

// Builds a benchmark database once: a fresh database brought up as a start does, filled by
// `fill` inside one transaction, analysed and put in place only when complete. A file that
// already exists is only given what a start adds (the tables and indexes of prepareForRun).
void buildOnce(const QString& path, const std::function<void(sqlite3*)>& fill);

// Throws the engine's error unless rc is a success code.
void check(int rc, sqlite3* db);

// The raw side of every comparison: steps a prepared statement to its end and copies every
// column of every row into plain C++ values (strings copied). Answers the number of rows.
size_t copyEveryRow(sqlite3_stmt* stmt);

// Answers the ratio, remembering it when it is over its goal: the run then exits with 1.
double checked(double ratio, double goal);

// The peak resident memory of the process so far, in megabytes.
double peakMegabytes();

// Prints the run's peak resident memory and answers the exit status: 1 when a figure was
// over its goal (checked) or `sound` is false.
int exitStatus(bool sound = true);

} // namespace benchdata

#include <QAbstractTableModel>
#include <QTableView>
#include <memory>
#include <string>
#include <vector>

namespace benchdata {

// The raw side of a painted screen: rows copied as plain texts, shown in a plain table view
// that reads a cell's text only when it paints it. Taking rows resets the view and lets it
// paint, as a screen's list does when its rows change.
class PlainGrid {
public:
    // A view of the size of the screen's grid, so that as many cells are painted.
    explicit PlainGrid(const QSize& size);
    ~PlainGrid();
    void take(std::vector<std::string> cells, int columns);

private:
    class Model;
    std::unique_ptr<Model> model_;
    QTableView view_;
};

// The raw side of a painted list: steps the statement to its end, copies every cell as text and
// shows the rows in the grid. Answers the number of rows.
size_t showEveryRow(sqlite3_stmt* stmt, PlainGrid& grid);

} // namespace benchdata
