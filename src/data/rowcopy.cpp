#include "data/rowcopy.h"

#include "data/engine.h"

namespace rowcopy {

namespace {

// Several rows to a statement save the server's round trips; a statement's values are bound
// by name, which costs more per value the more of them it has.
constexpr qsizetype valuesPerStatement = 120;

QString quoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

} // namespace

SqlValue boundValue(const Cell& cell) {
    return std::visit(
        [](const auto& value) -> SqlValue {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, std::string>)
                return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
            else
                return value;
        },
        cell);
}

void readAsOfOneMoment(Database& db) {
    if (db.handle() == nullptr)
        db.engine().execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"), {});
}

void insertRows(Database& db, const QString& table, const QStringList& columns,
                const std::vector<SqlValue>& values) {
    const qsizetype width = columns.size();
    if (width == 0 || values.empty())
        return;
    if (static_cast<qsizetype>(values.size()) % width != 0)
        throw DatabaseError(QStringLiteral("Satırların değer sayısı sütun sayısına uymuyor"));
    QStringList names;
    for (const QString& column : columns)
        names << quoted(column);
    const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                             .arg(quoted(table), names.join(QLatin1Char(',')));
    const qsizetype rowsPerStatement = std::max<qsizetype>(1, valuesPerStatement / width);
    const qsizetype rows = static_cast<qsizetype>(values.size()) / width;
    for (qsizetype first = 0; first < rows; first += rowsPerStatement) {
        const qsizetype last = std::min(rows, first + rowsPerStatement);
        QString sql = head;
        Params params;
        params.reserve(static_cast<size_t>((last - first) * width));
        for (qsizetype row = first; row < last; ++row) {
            sql += row == first ? QStringLiteral("(") : QStringLiteral(",(");
            for (qsizetype column = 0; column < width; ++column) {
                const QString name = QStringLiteral("v%1").arg(params.size());
                sql += (column == 0 ? QStringLiteral(":") : QStringLiteral(",:")) + name;
                params.emplace_back(name, values[static_cast<size_t>(row * width + column)]);
            }
            sql += QLatin1Char(')');
        }
        // Every parameter is written in its colon form: the engine binds them as they stand.
        db.engine().execute(sql, params);
    }
}

} // namespace rowcopy
