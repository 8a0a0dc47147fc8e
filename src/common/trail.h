#pragma once

#include "data/database.h"

#include <QDate>
#include <QList>
#include <QString>

// The trail of corrections and deletions: every correction or deletion of a record writes, in
// the command's own transaction, one row into change_trail: when (the program's clock), the
// role of the run, the command the user gave, the table and key, and the values before and
// after, one line per changed column ("Borc: 12,50"). A bulk delete writes one row with the
// count and the sums. The subsystem operations write it; nothing in the program changes or
// removes a trail row.
namespace trail {

// The command the user gave, as the trail names it ("Müşteri Düzelt/Sil: Sil"); set by the
// command runner for as long as a command runs.
QString currentCommand();
class CommandScope {
public:
    explicit CommandScope(const QString& command);
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

private:
    QString previous_;
};

inline const QString correction = QStringLiteral("Düzeltme");
inline const QString deletion = QStringLiteral("Silme");
inline const QString bulkDeletion = QStringLiteral("Toplu silme");
inline const QString bulkCorrection = QStringLiteral("Toplu düzeltme");

// A record about to be corrected or deleted: made before the change, it reads the row as it
// stands; record() reads it again and writes the trail row (a deletion when the row is gone,
// nothing when no column changed). Derived columns (the running balance) are left out.
class Change {
public:
    Change(Database& db, QString table, QString keyColumn, qint64 key);
    void record();
    // A line the deletion's values carry beside the columns ("Kaynak: tahsilat 12").
    void addNote(const QString& field, const QString& value);

private:
    Database& db_;
    QString table_;
    QString keyColumn_;
    qint64 key_;
    RowSet before_;
    QStringList notes_;
};

inline const QString putBack = QStringLiteral("Geri alma");
// A field of a deletion's values that is no column: the cash-book source of a posting.
inline const QString sourceNote = QStringLiteral("Kaynak");

// The fields of a trail row's values, each as its column's text, line breaks restored.
QList<std::pair<QString, QString>> fieldsOf(const QString& values);
// The trail row of a put-back deletion: its values as they were put back.
void recordPutBack(Database& db, const QString& table, qint64 key, const QString& values);

// One row for a delete of many records: how many, and the sums of the named Money columns
// over them, read before they go.
void recordBulkDeletion(Database& db, const QString& table, const QString& condition,
                        const Params& params, const QStringList& summed, const QString& what);

// A change of many records in one statement (a price raise, a unit price update): made before
// it, it reads the count and the sums of the named Money columns of the records the condition
// selects; record() reads the sums again and writes one row with both.
class BulkChange {
public:
    BulkChange(Database& db, QString table, QString condition, Params params, QStringList summed,
               QString what);
    void record();

private:
    QStringList sums() const;

    Database& db_;
    QString table_;
    QString condition_;
    Params params_;
    QStringList summed_;
    QString what_;
    qint64 count_ = 0;
    QStringList before_;
};

struct Filter {
    QDate from;
    QDate to;
    QString table; // empty: every table
    QString text;  // searched in the command and the values, Turkish letters folded
};
// The trail rows of the filter, the latest first.
RowSet list(Database& db, const Filter& filter);
// The tables the trail holds rows of, in name order.
QStringList tables(Database& db);

} // namespace trail
