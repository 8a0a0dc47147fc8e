#include "platform/report/dataset.h"

namespace report {

int RowSetDataSet::rowCount() const {
    return rows_.recordCount();
}

const RowSetDataSet::FieldReading& RowSetDataSet::readingOf(const QString& field) const {
    auto found = readings_.constFind(field);
    if (found == readings_.constEnd()) {
        FieldReading reading;
        reading.column = rows_.columnIndex(field);
        if (reading.column >= 0) {
            reading.money = rows_.isMoneyColumn(reading.column) ||
                            moneyFields_.contains(field, Qt::CaseInsensitive);
            reading.date = rows_.declaredType(reading.column)
                               .contains(QLatin1String("date"), Qt::CaseInsensitive);
        }
        found = readings_.insert(field, reading);
    }
    return *found;
}

namespace {

// A stored date ("yyyy-MM-dd", perhaps with a time after it) read from its digits, the way
// every line of a long list stores it; anything else as the row reads it.
QDate dateOf(const RowRef& ref, int column) {
    if (const auto* text = std::get_if<std::string>(&ref.cell(column));
        text && text->size() >= 10) {
        const std::string& t = *text;
        const auto digits = [&t](size_t from, size_t count) {
            int number = 0;
            for (size_t i = from; i < from + count; ++i) {
                if (t[i] < '0' || t[i] > '9')
                    return -1;
                number = number * 10 + (t[i] - '0');
            }
            return number;
        };
        const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
        if (t[4] == '-' && t[7] == '-' && year >= 0 && month >= 0 && day >= 0)
            return QDate(year, month, day);
    }
    return ref.date(column);
}

} // namespace

QVariant RowSetDataSet::value(int row, const QString& field) const {
    const FieldReading& reading = readingOf(field);
    if (reading.column < 0 || row < 0 || row >= rows_.recordCount())
        return {};
    const RowRef ref = rows_.row(row);
    if (std::holds_alternative<std::monostate>(ref.cell(reading.column)))
        return {};
    if (reading.money)
        return QVariant::fromValue(ref.money(reading.column));
    if (reading.date) {
        const QDate date = dateOf(ref, reading.column);
        if (date.isValid())
            return date;
    }
    return ref.value(reading.column);
}

namespace {

// Rows read from the query at a time: enough to make stepping cheap, few enough to weigh
// nothing next to a page.
constexpr int BlockRows = 1024;

} // namespace

QueryDataSet::QueryDataSet(Database& db, const QString& sql, const Params& params,
                           QStringList moneyFields)
    : db_(db), sql_(sql), params_(params), moneyFields_(std::move(moneyFields)) {}

int QueryDataSet::rowCount() const {
    if (!rows_) {
        const RowSet counted = db_.query(
            QStringLiteral("SELECT COUNT(*) AS Satir FROM (%1) AS counted").arg(sql_), params_);
        rows_ = static_cast<int>(counted.row(0).integer(QStringLiteral("Satir")));
    }
    return *rows_;
}

bool QueryDataSet::hasRow(int row) const {
    int inBlock = 0;
    return blockOf(row, inBlock) != nullptr;
}

const RowSetDataSet* QueryDataSet::blockOf(int row, int& inBlock) const {
    if (row < 0)
        return nullptr;
    if (row >= previousFirst_ && row < previousFirst_ + previous_.recordCount()) {
        inBlock = row - previousFirst_;
        return &previousRows_;
    }
    if (!cursor_) {
        cursor_.emplace(db_, sql_, params_);
        current_ = cursor_->next(BlockRows);
    } else if (row < currentFirst_) {
        cursor_->restart();
        previous_ = RowSet();
        previousFirst_ = currentFirst_ = 0;
        current_ = cursor_->next(BlockRows);
    }
    while (row >= currentFirst_ + current_.recordCount()) {
        if (current_.isEmpty())
            return nullptr;
        previousFirst_ = currentFirst_;
        currentFirst_ += current_.recordCount();
        previous_ = std::move(current_);
        current_ = cursor_->next(BlockRows);
    }
    inBlock = row - currentFirst_;
    return &currentRows_;
}

QVariant QueryDataSet::value(int row, const QString& field) const {
    int inBlock = 0;
    const RowSetDataSet* block = blockOf(row, inBlock);
    return block ? block->value(inBlock, field) : QVariant();
}

QVariant TableDataSet::value(int row, const QString& field) const {
    const int column = fields_.indexOf(field);
    // A row may be shorter than the field list; its missing cells read as empty.
    if (column < 0 || row < 0 || row >= rowCount() || column >= rows_[row].size())
        return {};
    return rows_[row].at(column);
}

} // namespace report
