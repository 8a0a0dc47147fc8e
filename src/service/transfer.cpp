#include "service/transfer.h"

#include "data/accesscheck.h"
#include "data/rowcopy.h"
#include "data/schema.h"
#include "data/upgrade.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace transfer {

namespace {

// Rows read from the source at a time: a large book never sits in memory whole.
constexpr int rowsPerBlock = 2000;

// The tables a new database already holds one row of (the user, the settings, the firm);
// a copy replaces that row with the source's.
const QStringList singleRowTables = {QStringLiteral("tbluser"), QStringLiteral("tblayar"),
                                     QStringLiteral("tblfirma")};

QString quoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// A database's tables by their lower-case names, each with the name as it spells it. The
// file's access check has no counterpart on a server, where the login is the check.
QHash<QString, QString> tablesOf(Database& db) {
    QHash<QString, QString> tables;
    for (const QString& name : schema::tableNames(db))
        if (name.compare(QLatin1String(accesscheck::tableName), Qt::CaseInsensitive) != 0)
            tables.insert(name.toLower(), name);
    return tables;
}

QStringList sortedKeys(const QHash<QString, QString>& tables) {
    QStringList keys = tables.keys();
    keys.sort();
    return keys;
}

qint64 rowCount(Database& db, const QString& table) {
    return db.query(QStringLiteral("SELECT count(*) AS n FROM %1").arg(table))
        .row(0)
        .integer(QStringLiteral("n"));
}

// The money columns of a table, by their declared type. The checks name tables and columns
// unquoted, so that either side finds them whatever case it keeps them in.
QStringList moneyColumns(Database& db, const QString& table) {
    const RowSet shape = db.query(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoted(table)));
    QStringList columns;
    for (int c = 0; c < shape.columnCount(); ++c)
        if (shape.isMoneyColumn(c))
            columns << shape.columnName(c);
    return columns;
}

qint64 moneySum(Database& db, const QString& table, const QString& column) {
    return db
        .query(QStringLiteral("SELECT CAST(coalesce(sum(%1), 0) AS BIGINT) AS s FROM %2")
                   .arg(column, table))
        .row(0)
        .integer(QStringLiteral("s"));
}

QString moneyText(qint64 tenThousandths) {
    return Money::fromTenThousandths(tenThousandths).toText();
}

// A new database holds nothing but its single settings rows; anything more is a shop's book
// that a copy must not mix with another.
void refuseUnlessEmpty(Database& target, const QHash<QString, QString>& tables) {
    for (const QString& key : sortedKeys(tables)) {
        const qint64 rows = rowCount(target, tables.value(key));
        const qint64 allowed = singleRowTables.contains(key) ? 1 : 0;
        if (rows > allowed)
            throw TransferError(
                QStringLiteral("Hedef veritabanı boş değil: %1 tablosunda %2 kayıt var. Aktarım "
                               "yalnızca boş bir veritabanına yapılır; hiçbir şey yazılmadı.")
                    .arg(tables.value(key))
                    .arg(rows));
    }
}

// The source's columns of a table with the target's spelling of each.
QStringList targetColumns(Database& target, const QString& table, const QStringList& source) {
    QHash<QString, QString> spelled;
    for (const QString& name : schema::columnNames(target, table))
        spelled.insert(name.toLower(), name);
    QStringList columns;
    for (const QString& name : source) {
        const QString found = spelled.value(name.toLower());
        if (found.isEmpty())
            throw TransferError(
                QStringLiteral("Hedef veritabanında %1 tablosunun %2 sütunu yok; hiçbir şey "
                               "yazılmadı.")
                    .arg(table, name));
        columns << found;
    }
    return columns;
}

void copyTable(Database& source, const QString& from, Database& target, const QString& to,
               qint64& copied, qint64 total, const Progress& progress) {
    const QStringList sourceColumns = schema::columnNames(source, from);
    const QStringList columns = targetColumns(target, to, sourceColumns);
    QStringList selected;
    for (const QString& name : sourceColumns)
        selected << quoted(name);
    QueryCursor rows(source,
                     QStringLiteral("SELECT %1 FROM %2").arg(selected.join(u','), quoted(from)));
    std::vector<SqlValue> values;
    for (RowSet block = rows.next(rowsPerBlock); block.storedRowCount() > 0;
         block = rows.next(rowsPerBlock)) {
        values.clear();
        values.reserve(static_cast<size_t>(block.storedRowCount() * block.columnCount()));
        for (int r = 0; r < block.recordCount(); ++r)
            for (int c = 0; c < block.columnCount(); ++c)
                values.push_back(rowcopy::boundValue(block.row(r).cell(c)));
        try {
            rowcopy::insertRows(target, to, columns, values);
        } catch (const DatabaseError& error) {
            throw TransferError(QStringLiteral("%1 tablosu aktarılamadı; hiçbir şey yazılmadı: %2")
                                    .arg(from, error.text()));
        }
        copied += block.storedRowCount();
        if (progress)
            progress(copied, total);
    }
}

} // namespace

void prepare(Database& db) {
    upgrade::run(db);
    schema::prepareForRun(db);
}

QStringList differences(Database& source, Database& target) {
    const QHash<QString, QString> from = tablesOf(source);
    const QHash<QString, QString> to = tablesOf(target);
    QStringList found;
    for (const QString& key : sortedKeys(from)) {
        const QString table = from.value(key);
        if (!to.contains(key)) {
            found << QStringLiteral("%1 tablosu hedefte yok.").arg(table);
            continue;
        }
        const qint64 sourceRows = rowCount(source, table);
        const qint64 targetRows = rowCount(target, to.value(key));
        if (sourceRows != targetRows)
            found << QStringLiteral("%1 tablosu: kaynakta %2 kayıt, hedefte %3 kayıt.")
                         .arg(table)
                         .arg(sourceRows)
                         .arg(targetRows);
        for (const QString& column : moneyColumns(source, table)) {
            const qint64 sourceSum = moneySum(source, table, column);
            const qint64 targetSum = moneySum(target, to.value(key), column);
            if (sourceSum != targetSum)
                found << QStringLiteral("%1 tablosunun %2 toplamı: kaynakta %3, hedefte %4.")
                             .arg(table, column, moneyText(sourceSum), moneyText(targetSum));
        }
    }
    for (const QString& key : sortedKeys(to)) {
        if (from.contains(key))
            continue;
        const qint64 rows = rowCount(target, to.value(key));
        if (rows > 0)
            found << QStringLiteral("%1 tablosu kaynakta yok, hedefte %2 kayıt var.")
                         .arg(to.value(key))
                         .arg(rows);
    }
    return found;
}

Summary copyDatabase(Database& source, Database& target, const Progress& progress) {
    Transaction reading(source);
    rowcopy::readAsOfOneMoment(source);
    Transaction writing(target);
    prepare(target);
    const QHash<QString, QString> from = tablesOf(source);
    const QHash<QString, QString> to = tablesOf(target);
    refuseUnlessEmpty(target, to);
    for (const QString& key : sortedKeys(from))
        if (!to.contains(key))
            throw TransferError(
                QStringLiteral("Hedef veritabanında %1 tablosu yok; hiçbir şey yazılmadı.")
                    .arg(from.value(key)));

    Summary summary;
    qint64 total = 0;
    for (const QString& key : sortedKeys(from))
        total += rowCount(source, from.value(key));
    for (const QString& table : singleRowTables)
        if (to.contains(table))
            target.execute(QStringLiteral("DELETE FROM %1").arg(quoted(to.value(table))));
    qint64 copied = 0;
    if (progress)
        progress(copied, total);
    for (const QString& key : sortedKeys(from)) {
        copyTable(source, from.value(key), target, to.value(key), copied, total, progress);
        ++summary.tables;
    }
    summary.rows = copied;

    const QStringList found = differences(source, target);
    if (!found.isEmpty())
        throw TransferError(
            QStringLiteral("Aktarılan kayıtlar kaynakla tutmuyor; hiçbir şey yazılmadı.\n") +
            found.join(u'\n'));
    writing.commit();
    reading.commit();
    return summary;
}

Summary fileToServer(const QString& file, const QString& filePassword, const QString& server,
                     const QString& serverPassword, const Progress& progress) {
    const std::unique_ptr<Database> source = schema::openChecked(file, filePassword);
    prepare(*source);
    const std::unique_ptr<Database> target = schema::openServer(server, serverPassword);
    return copyDatabase(*source, *target, progress);
}

Summary intoNewFile(Database& source, const QString& file, const QString& filePassword,
                    const Progress& progress) {
    if (QFileInfo::exists(file))
        throw TransferError(
            QStringLiteral("Dosya zaten var: %1. Aktarım yalnızca yeni bir dosyaya yapılır.")
                .arg(QFileInfo(file).absoluteFilePath()));
    // The copy is made under a name of its own and takes the file's name only once it is
    // whole and checked.
    const QString making = file + QStringLiteral(".aktariliyor");
    QFile::remove(making);
    try {
        Summary summary;
        {
            schema::createEmptyDatabase(making, filePassword);
            const std::unique_ptr<Database> target = Database::open(making);
            summary = copyDatabase(source, *target, progress);
        }
        if (!QFile::rename(making, file))
            throw TransferError(QStringLiteral("Dosya kaydedilemedi: %1").arg(file));
        return summary;
    } catch (...) {
        QFile::remove(making);
        QFile::remove(making + QStringLiteral("-journal"));
        throw;
    }
}

Summary serverToFile(const QString& server, const QString& serverPassword, const QString& file,
                     const QString& filePassword, const Progress& progress) {
    const std::unique_ptr<Database> source = schema::openServer(server, serverPassword);
    prepare(*source);
    return intoNewFile(*source, file, filePassword, progress);
}

} // namespace transfer
