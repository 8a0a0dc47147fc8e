/*
 * Buffers the selected rows of one table and writes changes back a row at a time, addressing each
 * row by its key column. append() or edit() starts a pending change, setValue() collects columns
 * in it, and post() sends them as one statement and re-reads the row; cancel() drops them.
 * remove() needs no pending change and deletes at once.
 */
#include "data/editabletable.h"


namespace {

// Identifiers cannot be bound as parameters, so they are quoted, with inner quotes doubled: a"b
// becomes "a""b".
QString quoted(const QString& identifier) {
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace

EditableTable::EditableTable(Database& db, const QString& table, const QString& where,
                             const Params& params, const QString& orderBy)
    : db_(db), table_(table) {
    // pk is 0 for a column outside the primary key, otherwise its place in the key counted from 1.
    // A table without a declared key gives no row and is refused.
    const RowSet info = db_.query(QStringLiteral("SELECT name FROM pragma_table_info(:t) WHERE pk=1"),
                                  {{QStringLiteral("t"), table}});
    if (info.recordCount() != 1)
        throw DatabaseError(QStringLiteral("Tablonun anahtar alanı bulunamadı: %1").arg(table));
    keyColumn_ = info.row(0).text(QStringLiteral("name"));

    // where and orderBy go into the statement as raw SQL, so values belong in params.
    QString sql = QStringLiteral("SELECT * FROM ") + quotedTable();
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    rows_ = db_.query(sql, params);
}

QString EditableTable::quotedTable() const { return quoted(table_); }

void EditableTable::append() {
    pending_.clear();
    mode_ = Mode::Inserting;
}

void EditableTable::edit() {
    if (rows_.atEnd())
        throw DatabaseError(QStringLiteral("Düzenlenecek kayıt yok"));
    pending_.clear();
    mode_ = Mode::Editing;
}

void EditableTable::setValue(const QString& column, SqlValue value) {
    if (mode_ == Mode::Browse)
        throw DatabaseError(QStringLiteral("Kayıt düzenleme durumunda değil"));
    rows_.requireColumn(column);
    // Setting a column again, in whatever letter case, replaces its value, so post() names it
    // once.
    for (auto& p : pending_) {
        if (p.first.compare(column, Qt::CaseInsensitive) == 0) {
            p.second = std::move(value);
            return;
        }
    }
    pending_.emplace_back(column, std::move(value));
}

// Placeholders are numbered, so a column name never has to serve as a parameter name: two pending
// columns bind as :v0 and :v1. If the write throws, the pending values and the mode stay as they
// were.
void EditableTable::post() {
    Params params;
    QStringList columns, placeholders, assignments;
    for (size_t i = 0; i < pending_.size(); ++i) {
        const QString placeholder = QStringLiteral("v%1").arg(i);
        columns << quoted(pending_[i].first);
        placeholders << QLatin1Char(':') + placeholder;
        assignments << quoted(pending_[i].first) + QLatin1Char('=') + QLatin1Char(':') + placeholder;
        params.emplace_back(placeholder, pending_[i].second);
    }

    if (mode_ == Mode::Inserting) {
        // SQLite accepts no empty column list, hence DEFAULT VALUES when nothing was set.
        const QString sql = columns.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedTable())
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(quotedTable(), columns.join(QLatin1Char(',')),
                                           placeholders.join(QLatin1Char(',')));
        db_.execute(sql, params);
        // -1 marks a row that the buffer does not hold yet.
        reloadRow(db_.lastInsertId(), -1);
    } else if (mode_ == Mode::Editing) {
        const qint64 currentKey = key();
        if (!assignments.isEmpty()) {
            params.emplace_back(QStringLiteral("key"), currentKey);
            db_.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3=:key")
                            .arg(quotedTable(), assignments.join(QLatin1Char(',')),
                                 quoted(keyColumn_)),
                        params);
        }
        reloadRow(currentKey, rows_.storedIndex(rows_.position()));
    }
    pending_.clear();
    mode_ = Mode::Browse;
}

void EditableTable::cancel() {
    pending_.clear();
    mode_ = Mode::Browse;
}

void EditableTable::remove() {
    if (rows_.atEnd())
        throw DatabaseError(QStringLiteral("Silinecek kayıt yok"));
    const int position = rows_.position();
    db_.execute(QStringLiteral("DELETE FROM %1 WHERE %2=:key").arg(quotedTable(), quoted(keyColumn_)),
                {{QStringLiteral("key"), key()}});
    rows_.removeStoredRow(rows_.storedIndex(position));
    // The row after the deleted one moves into its place and becomes current. Deleting position 2
    // of three rows gives min(2, 1) = 1, the new last row.
    rows_.moveTo(std::min(position, std::max(rows_.recordCount() - 1, 0)));
}

qint64 EditableTable::key() const {
    if (mode_ == Mode::Inserting || rows_.atEnd())
        return 0;
    return rows_.integer(keyColumn_);
}

// Reading the row back brings in what the database filled in itself, such as column defaults.
void EditableTable::reloadRow(qint64 key, int storedRow) {
    RowSet fresh = db_.query(
        QStringLiteral("SELECT * FROM %1 WHERE %2=:key").arg(quotedTable(), quoted(keyColumn_)),
        {{QStringLiteral("key"), key}});
    if (fresh.recordCount() != 1)
        throw DatabaseError(QStringLiteral("Kaydedilen satır okunamadı"));
    std::vector<Cell> cells;
    for (int c = 0; c < fresh.columnCount(); ++c)
        cells.push_back(fresh.row(0).cell(c));
    if (storedRow < 0) {
        rows_.appendRow(std::move(cells));
        storedRow = rows_.storedRowCount() - 1;
    } else {
        rows_.replaceRow(storedRow, std::move(cells));
    }
    const int visible = rows_.visibleIndexOf(storedRow);
    rows_.moveTo(visible < 0 ? rows_.recordCount() : visible);
}
