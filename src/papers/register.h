#pragma once

#include "data/database.h"

#include <QDate>
#include <QList>
#include <optional>
#include <variant>

// What the cheque register and the promissory-note register share: both keep papers the shop
// received ("Alınan") and papers it gave ("Verilen"), each with a due date, a state, a
// creditor and one more name, in a table of their own. The writes, the list and the totals
// are written once here over a description of the register; each kind keeps its own columns,
// states, texts and the effects of its papers on the cash book.
namespace papers {

inline const QString received = QStringLiteral("Alınan");
inline const QString given = QStringLiteral("Verilen");

enum class Kind { Received, Given };
// The text stored in the kind column.
QString kindText(Kind kind);
// The kind of a stored text: "Verilen" (surrounding spaces ignored) is given, anything else
// received.
Kind kindOf(const QString& stored);

// True when the amount shows as 0,00 in a money box of two decimals: the entry screens of
// cheques and notes refuse it as an empty amount.
bool showsAsZero(Money amount);
// The company's name, the shop's own name on the papers it receives and gives.
QString companyName(Database& db);

// Where one register keeps its papers and what it says of them.
struct Table {
    QString table;
    QString kindColumn;
    QString dueColumn;
    // The names the book's search looks in: the kind's own name first, then the creditor.
    QString nameColumns[2];
    // Told when a paper was deleted meanwhile (on another screen).
    QString notFound;
    // How the trail names a deletion of every paper.
    QString everything;
};

// One column of a paper and the member of the kind's record that holds it.
template <typename Paper>
using Member = std::variant<Kind Paper::*, QString Paper::*, QDate Paper::*, Money Paper::*>;
template <typename Paper> struct Column {
    QString name;
    Member<Paper> member;
};

// A register described: its table and the columns its papers are written in.
template <typename Paper> struct Register {
    Table table;
    QList<Column<Paper>> columns;
};

// The first rule a paper breaks, in the order the entry screens check them: the creditor, the
// kind's own name, the amount, the state.
enum class Field { Creditor, Name, Amount, State };
struct Problem {
    Field field;
    QString message;
};
// The kind's own messages for a missing name and a missing state.
struct Messages {
    QString name;
    QString state;
};
std::optional<Problem> check(const QString& creditor, const QString& name, Money amount,
                             const QString& state, const Messages& messages);

// A paper's columns as statement values, each bound under its column's name.
template <typename Paper> Params values(const Paper& paper, const Register<Paper>& r) {
    Params out;
    for (const Column<Paper>& column : r.columns)
        std::visit(
            [&](auto member) {
                if constexpr (std::is_same_v<decltype(member), Kind Paper::*>)
                    out.emplace_back(column.name, kindText(paper.*member));
                else
                    out.emplace_back(column.name, paper.*member);
            },
            column.member);
    return out;
}

// A stored row read back as a paper.
template <typename Paper> Paper fromRow(const RowRef& row, const Register<Paper>& r) {
    Paper paper;
    for (const Column<Paper>& column : r.columns)
        std::visit(
            [&](auto member) {
                using M = decltype(member);
                if constexpr (std::is_same_v<M, Kind Paper::*>)
                    paper.*member = kindOf(row.text(column.name));
                else if constexpr (std::is_same_v<M, QDate Paper::*>)
                    paper.*member = row.date(column.name);
                else if constexpr (std::is_same_v<M, Money Paper::*>)
                    paper.*member = row.money(column.name);
                else
                    paper.*member = row.text(column.name);
            },
            column.member);
    return paper;
}

// Writes a new paper inside the caller's transaction; answers its key.
qint64 insert(Database& db, const Table& table, const Params& values);
// Rewrites the given columns of the paper of that key, with the trail of the correction.
void update(Database& db, const Table& table, qint64 key, const Params& values);
// Moves the paper to a state; inside the caller's transaction when there is one.
void setState(Database& db, const Table& table, qint64 key, const QString& state);
void remove(Database& db, const Table& table, qint64 key);
// Deletes every paper of the register, whatever a book shows.
void removeAll(Database& db, const Table& table);
// The stored row of that key; an empty set when it has been deleted.
RowSet stored(Database& db, const Table& table, qint64 key);

template <typename Paper>
std::optional<Paper> find(Database& db, const Register<Paper>& r, qint64 key) {
    const RowSet rows = stored(db, r.table, key);
    if (rows.isEmpty())
        return std::nullopt;
    return fromRow(rows.row(0), r);
}

// A book's filter; SearchBy names the kind's own name first and Creditor second. Without a
// date range the due dates from 1899 to 2099 are listed.
template <typename By> struct Filter {
    using SearchBy = By;
    std::optional<QDate> from;
    std::optional<QDate> to;
    std::optional<Kind> kind;
    std::optional<QString> state;
    SearchBy searchBy{};
    // Names starting with the text (Turkish letters folded, % and _ as themselves).
    QString prefix;
};

struct Query {
    std::optional<QDate> from;
    std::optional<QDate> to;
    std::optional<Kind> kind;
    std::optional<QString> state;
    int searchBy = 0; // an index into the table's name columns
    QString prefix;
};
// The papers of the query, by due date, ties by key.
RowSet list(Database& db, const Table& table, const Query& query);
template <typename By> RowSet list(Database& db, const Table& table, const Filter<By>& f) {
    return list(db, table, Query{f.from, f.to, f.kind, f.state, int(f.searchBy), f.prefix});
}

struct Totals {
    Money received;
    Money given;
};
// The sums of the listed received and given papers.
Totals totals(const RowSet& rows, const Table& table);

} // namespace papers
