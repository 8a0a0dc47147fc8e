#pragma once

#include "data/database.h"

// The rows of one table opened for editing: append a row, edit the current row, post,
// delete the current row. The key of a posted new row is readable at once.
class EditableTable {
public:
    // All rows of the table, or those that match `where` (with its parameters).
    EditableTable(Database& db, const QString& table, const QString& where = {},
                  const Params& params = {}, const QString& orderBy = {});

    RowSet& rows() { return rows_; }
    const RowSet& rows() const { return rows_; }
    QString keyColumn() const { return keyColumn_; }

    void append();
    void edit();
    void setValue(const QString& column, SqlValue value);
    // Writes the pending row; afterwards it is the current row, re-read from the table.
    void post();
    void cancel();
    void remove();
    qint64 key() const; // key of the current row

    bool isEditing() const { return mode_ != Mode::Browse; }

private:
    enum class Mode { Browse, Inserting, Editing };
    void reloadRow(qint64 key, int storedRow);
    QString quotedTable() const;

    Database& db_;
    QString table_;
    QString keyColumn_;
    RowSet rows_;
    Mode mode_ = Mode::Browse;
    Params pending_;
};
