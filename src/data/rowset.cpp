#include "data/rowset.h"

#include "data/database.h"
#include "data/dates.h"
#include "data/turkish.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

QString decode(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The engine's order of kinds: NULL, then numbers, then text.
int kindRank(const Cell& c) {
    if (std::holds_alternative<std::monostate>(c))
        return 0;
    if (std::holds_alternative<std::string>(c))
        return 2;
    // Integers and reals share one rank, so 2 and 2.5 in the same column are compared by value.
    return 1;
}

double numberOf(const Cell& c) {
    if (const auto* i = std::get_if<qint64>(&c))
        return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&c))
        return *d;
    return 0;
}

struct SortColumn {
    int column;
    bool descending;
};

} // namespace

QString cellText(const Cell& cell) {
    if (const auto* s = std::get_if<std::string>(&cell))
        return decode(*s);
    if (const auto* i = std::get_if<qint64>(&cell))
        return QString::number(*i);
    // Fifteen significant digits drop the noise of binary fractions: 0.1 + 0.2 gives "0.3", not
    // 0.30000000000000004.
    if (const auto* d = std::get_if<double>(&cell))
        return QString::number(*d, 'g', 15);
    return {};
}

// ---- RowRef ----

const Cell& RowRef::cell(int column) const { return rows_->cellAt(row_, column); }

// Each call searches the column names again; a loop over many rows is cheaper with the column
// number. An unknown name throws DatabaseError.
const Cell& RowRef::cell(const QString& name) const {
    return rows_->cellAt(row_, rows_->requireColumn(name));
}

bool RowRef::isNull(const QString& name) const {
    return std::holds_alternative<std::monostate>(cell(name));
}

QString RowRef::text(const QString& name) const { return cellText(cell(name)); }

qint64 RowRef::integer(const QString& name) const {
    const Cell& c = cell(name);
    if (const auto* i = std::get_if<qint64>(&c))
        return *i;
    if (const auto* d = std::get_if<double>(&c))
        return static_cast<qint64>(std::llround(*d));
    if (const auto* s = std::get_if<std::string>(&c))
        return decode(*s).toLongLong();
    return 0;
}

// Text is read with a decimal point whatever the user's locale: "1.5" gives 1.5, while "1,5"
// cannot be read and gives 0.
double RowRef::real(const QString& name) const {
    const Cell& c = cell(name);
    if (const auto* s = std::get_if<std::string>(&c))
        return decode(*s).toDouble();
    return numberOf(c);
}

// Goes through integer(), so a real is rounded first: 0.4 counts as false and 0.5 as true.
bool RowRef::boolean(const QString& name) const { return integer(name) != 0; }

Money RowRef::money(const QString& name) const {
    return money(rows_->requireColumn(name));
}

Money RowRef::money(int column) const {
    const Cell& c = cell(column);
    if (const auto* i = std::get_if<qint64>(&c))
        return Money::fromTenThousandths(*i);
    if (std::holds_alternative<std::monostate>(c))
        return Money();
    // Amounts are stored and computed as whole ten-thousandths; anything else in their place
    // is damage, not zero.
    throw DatabaseError(
        QStringLiteral("\"%1\" alanındaki \"%2\" değeri bir tutar olarak okunamadı.")
            .arg(rows_->columnName(column), cellText(c)));
}

QDate RowRef::date(const QString& name) const { return dates::fromStored(text(name)); }

QDate RowRef::date(int column) const { return dates::fromStored(cellText(cell(column))); }

QTime RowRef::time(const QString& name) const { return dates::timeFromStored(text(name)); }

QVariant RowRef::value(const QString& name) const {
    return value(rows_->requireColumn(name));
}

QVariant RowRef::value(int column) const {
    const Cell& c = cell(column);
    if (const auto* i = std::get_if<qint64>(&c))
        return QVariant::fromValue(*i);
    if (const auto* d = std::get_if<double>(&c))
        return *d;
    if (const auto* s = std::get_if<std::string>(&c))
        return decode(*s);
    return {};
}

// ---- RowSet ----

RowSet::RowSet(QStringList names, QStringList declaredTypes)
    : names_(std::move(names)), types_(std::move(declaredTypes)) {}

bool RowSet::isMoneyColumn(int column) const {
    return types_.at(column).compare(QLatin1String("Money"), Qt::CaseInsensitive) == 0;
}

// When two columns share a name the first one wins; the other can be reached only by number.
int RowSet::columnIndex(const QString& name) const {
    for (int i = 0; i < names_.size(); ++i) {
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int RowSet::requireColumn(const QString& name) const {
    const int index = columnIndex(name);
    if (index < 0)
        throw DatabaseError(QStringLiteral("Alan bulunamadı: %1").arg(name));
    return index;
}

// The division ignores a row still being built: 7 cells in 3 columns are 2 rows. Without columns
// the answer is 0, which also avoids dividing by zero.
int RowSet::storedRowCount() const {
    return names_.isEmpty() ? 0 : static_cast<int>(cells_.size() / names_.size());
}

// Expects exactly one cell per column to have been pushed since the last call, because the row's
// number comes from the cell count: 6 cells in 3 columns close row 1. The new row goes to the end
// of the list, whatever sort is in force, and meets the filter at once.
void RowSet::endRow() {
    const int stored = storedRowCount() - 1;
    ordered_.push_back(stored);
    if (!filter_ || filter_(RowRef(*this, stored)))
        visible_.push_back(stored);
}

void RowSet::appendRow(std::vector<Cell> cells) {
    for (auto& c : cells)
        cells_.push_back(std::move(c));
    endRow();
}

// The visible list follows the sort order, not the row numbers, so it has to be searched from the
// start.
int RowSet::visibleIndexOf(int storedRow) const {
    const auto it = std::find(visible_.begin(), visible_.end(), storedRow);
    return it == visible_.end() ? -1 : static_cast<int>(it - visible_.begin());
}

void RowSet::rebuildVisible() {
    visible_.clear();
    // Walking the sorted list rather than the cells keeps the sort order when only the filter
    // changes.
    for (int r : ordered_) {
        if (!filter_ || filter_(RowRef(*this, r)))
            visible_.push_back(r);
    }
}

void RowSet::setFilter(std::function<bool(const RowRef&)> test) {
    filter_ = std::move(test);
    rebuildVisible();
    position_ = 0;
}

// Gives equal texts equal numbers, so that sorting compares integers: "Veli", "Ali", "Veli" become
// 1, 0, 1. The string views point into the cells, which must not change while this runs.
std::vector<int> RowSet::rankTexts(int column, int rows) const {
    std::unordered_map<std::string_view, int> rankOf;
    for (int r = 0; r < rows; ++r) {
        if (const auto* text = std::get_if<std::string>(&cellAt(r, column)))
            rankOf.emplace(*text, 0);
    }
    std::vector<std::string_view> distinct;
    distinct.reserve(rankOf.size());
    for (const auto& entry : rankOf)
        distinct.push_back(entry.first);
    std::sort(distinct.begin(), distinct.end(), [](std::string_view a, std::string_view b) {
        return turkish::compareUtf8(a, b) < 0;
    });
    for (size_t i = 0; i < distinct.size(); ++i)
        rankOf[distinct[i]] = static_cast<int>(i);
    std::vector<int> ranks(static_cast<size_t>(rows), -1);
    for (int r = 0; r < rows; ++r) {
        if (const auto* text = std::get_if<std::string>(&cellAt(r, column)))
            ranks[static_cast<size_t>(r)] = rankOf.at(*text);
    }
    return ranks;
}

void RowSet::sort(const QString& columnList) {
    std::vector<SortColumn> keys;
    for (const QString& part : columnList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(QLatin1Char(' '));
        const bool descending = words.size() > 1 &&
                                words.at(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        // An unknown column throws here, before the row order is touched, so a failed sort leaves
        // the rows as they were. Any second word other than DESC means ascending.
        keys.push_back({requireColumn(words.at(0)), descending});
    }

    const int rows = storedRowCount();
    // Starting again from stored order makes ties fall back to the order of the query, not to that
    // of an earlier sort; an empty list simply stops here.
    ordered_.resize(rows);
    for (int r = 0; r < rows; ++r)
        ordered_[r] = r;

    if (!keys.empty()) {
        // Texts are ranked once per distinct value, not compared at every step: names
        // repeat a great deal in a shop's books.
        std::vector<std::vector<int>> textRanks; // per sort column: row -> rank of its text
        textRanks.reserve(keys.size());
        for (const SortColumn& key : keys)
            textRanks.push_back(rankTexts(key.column, rows));
        std::stable_sort(ordered_.begin(), ordered_.end(), [&](int a, int b) {
            for (size_t k = 0; k < keys.size(); ++k) {
                const Cell& ca = cellAt(a, keys[k].column);
                const Cell& cb = cellAt(b, keys[k].column);
                // Different kinds are settled by rank alone, so NULLs come first when ascending
                // and last when descending.
                int order = kindRank(ca) - kindRank(cb);
                if (order == 0 && kindRank(ca) == 1) {
                    const double na = numberOf(ca), nb = numberOf(cb);
                    // The sign is worked out by comparing, since a difference such as 0.4 would
                    // become 0 as an int.
                    order = na < nb ? -1 : (na > nb ? 1 : 0);
                } else if (order == 0 && kindRank(ca) == 2) {
                    order = textRanks[k][static_cast<size_t>(a)] - textRanks[k][static_cast<size_t>(b)];
                }
                if (order != 0)
                    return keys[k].descending ? order > 0 : order < 0;
            }
            // Rows equal in every key must answer false both ways, as the sort requires; being
            // stable, it then keeps their query order.
            return false;
        });
    }
    rebuildVisible();
    position_ = 0;
}
