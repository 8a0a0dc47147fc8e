#include "common/trail.h"

#include "common/role.h"
#include "data/clock.h"
#include "data/turkish.h"

#include <QApplication>
#include <QWidget>

namespace trail {

namespace {

QString runningCommand;

// The running balance follows from the lines; a correction's walk changes it on many rows.
bool isDerived(const QString& column) {
    return column.compare(u"YuruyenBakiye", Qt::CaseInsensitive) == 0;
}

// One field per line: a value's own line breaks and backslashes are written escaped.
QString escaped(QString text) {
    return text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n"));
}

QString unescaped(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\\' && i + 1 < text.size()) {
            out += text.at(i + 1) == u'n' ? QChar(u'\n') : text.at(i + 1);
            ++i;
        } else {
            out += text.at(i);
        }
    }
    return out;
}

QString valueText(const RowSet& rows, int column) {
    const Cell& cell = rows.row(0).cell(column);
    if (rows.isMoneyColumn(column))
        if (const auto* units = std::get_if<qint64>(&cell)) {
            const Money amount = Money::fromTenThousandths(*units);
            return amount.toText(amount.tenThousandths() % 100 == 0 ? 2 : 4);
        }
    return escaped(cellText(cell));
}

// A command run without a name (a key of a list, a menu of its own) is named by its window.
QString commandText() {
    if (!runningCommand.isEmpty() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return runningCommand;
    const QWidget* window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    return window ? window->windowTitle() : QString();
}

void write(Database& db, const QString& action, const QString& table, const SqlValue& key,
           const QString& before, const QString& after) {
    db.execute(
        QStringLiteral("INSERT INTO change_trail (happened_on, happened_at, role, command, action, "
                       "table_name, record_key, before_values, after_values) VALUES (:gun, :saat, "
                       ":rol, :komut, :islem, :tablo, :kayit, :once, :sonra)"),
        {{QStringLiteral("gun"), currentClock().today()},
         {QStringLiteral("saat"), currentClock().timeOfDay()},
         {QStringLiteral("rol"), runRole()},
         {QStringLiteral("komut"), commandText()},
         {QStringLiteral("islem"), action},
         {QStringLiteral("tablo"), table},
         {QStringLiteral("kayit"), key},
         {QStringLiteral("once"), before},
         {QStringLiteral("sonra"), after}});
}

} // namespace

QString currentCommand() {
    return runningCommand;
}

CommandScope::CommandScope(const QString& command) : previous_(runningCommand) {
    runningCommand = command;
}

CommandScope::~CommandScope() {
    runningCommand = previous_;
}

Change::Change(Database& db, QString table, QString keyColumn, qint64 key)
    : db_(db), table_(std::move(table)), keyColumn_(std::move(keyColumn)), key_(key) {
    before_ = db_.query(QStringLiteral("SELECT * FROM %1 WHERE %2=:kayit").arg(table_, keyColumn_),
                        {{QStringLiteral("kayit"), key_}});
}

void Change::record() {
    if (before_.isEmpty())
        return;
    const RowSet after =
        db_.query(QStringLiteral("SELECT * FROM %1 WHERE %2=:kayit").arg(table_, keyColumn_),
                  {{QStringLiteral("kayit"), key_}});
    QStringList before;
    QStringList now;
    for (int c = 0; c < before_.columnCount(); ++c) {
        const QString column = before_.columnName(c);
        if (isDerived(column))
            continue;
        if (after.isEmpty()) {
            if (!std::holds_alternative<std::monostate>(before_.row(0).cell(c)))
                before << QStringLiteral("%1: %2").arg(column, valueText(before_, c));
            continue;
        }
        const int a = after.columnIndex(column);
        if (a < 0 || after.row(0).cell(a) == before_.row(0).cell(c))
            continue;
        before << QStringLiteral("%1: %2").arg(column, valueText(before_, c));
        now << QStringLiteral("%1: %2").arg(column, valueText(after, a));
    }
    if (!after.isEmpty() && before.isEmpty())
        return;
    if (after.isEmpty())
        before << notes_;
    write(db_, after.isEmpty() ? deletion : correction, table_, key_, before.join(u'\n'),
          now.join(u'\n'));
}

void Change::addNote(const QString& field, const QString& value) {
    notes_ << QStringLiteral("%1: %2").arg(field, escaped(value));
}

QList<std::pair<QString, QString>> fieldsOf(const QString& values) {
    QList<std::pair<QString, QString>> fields;
    for (const QString& line : values.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        if (colon > 0)
            fields.append({line.left(colon), unescaped(line.mid(colon + 2))});
    }
    return fields;
}

void recordPutBack(Database& db, const QString& table, qint64 key, const QString& values) {
    write(db, putBack, table, key, QString(), values);
}

void recordBulkDeletion(Database& db, const QString& table, const QString& condition,
                        const Params& params, const QStringList& summed, const QString& what) {
    QStringList columns{QStringLiteral("COUNT(*) AS n")};
    for (int i = 0; i < summed.size(); ++i)
        columns << QStringLiteral("SUM(%1) AS s%2").arg(summed.at(i)).arg(i);
    const RowSet totals =
        db.query(QStringLiteral("SELECT %1 FROM %2%3")
                     .arg(columns.join(QStringLiteral(", ")), table,
                          condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition),
                 params);
    const qint64 count = totals.row(0).integer(QStringLiteral("n"));
    if (count == 0)
        return;
    QStringList values{what, QStringLiteral("Kayıt sayısı: %1").arg(count)};
    for (int i = 0; i < summed.size(); ++i) {
        const Cell& sum = totals.row(0).cell(QStringLiteral("s%1").arg(i));
        const auto* units = std::get_if<qint64>(&sum);
        values << QStringLiteral("%1 toplamı: %2")
                      .arg(summed.at(i),
                           units ? Money::fromTenThousandths(*units).toText(2) : cellText(sum));
    }
    write(db, bulkDeletion, table, SqlValue(), values.join(u'\n'), QString());
}

BulkChange::BulkChange(Database& db, QString table, QString condition, Params params,
                       QStringList summed, QString what)
    : db_(db), table_(std::move(table)), condition_(std::move(condition)),
      params_(std::move(params)), summed_(std::move(summed)), what_(std::move(what)) {
    before_ = sums();
}

QStringList BulkChange::sums() const {
    QStringList columns{QStringLiteral("COUNT(*) AS n")};
    for (int i = 0; i < summed_.size(); ++i)
        columns << QStringLiteral("SUM(%1) AS s%2").arg(summed_.at(i)).arg(i);
    const RowSet totals = db_.query(
        QStringLiteral("SELECT %1 FROM %2%3")
            .arg(columns.join(QStringLiteral(", ")), table_,
                 condition_.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition_),
        params_);
    QStringList out{
        QStringLiteral("Kayıt sayısı: %1").arg(totals.row(0).integer(QStringLiteral("n")))};
    for (int i = 0; i < summed_.size(); ++i) {
        const Cell& sum = totals.row(0).cell(QStringLiteral("s%1").arg(i));
        const auto* units = std::get_if<qint64>(&sum);
        out << QStringLiteral("%1 toplamı: %2")
                   .arg(summed_.at(i),
                        units ? Money::fromTenThousandths(*units).toText(2) : cellText(sum));
    }
    return out;
}

void BulkChange::record() {
    const QStringList after = sums();
    if (after == before_ || before_.first() == QStringLiteral("Kayıt sayısı: 0"))
        return;
    write(db_, bulkCorrection, table_, SqlValue(),
          QStringList(QStringList{what_} + before_).join(u'\n'), after.join(u'\n'));
}

RowSet list(Database& db, const Filter& filter) {
    QString sql = QStringLiteral(
        "SELECT trail_key AS Kimlik, happened_on AS Tarih, happened_at AS Saat, role AS Yetki, "
        "command AS Komut, action AS Islem, table_name AS Tablo, record_key AS Kayit, "
        "before_values AS Onceki, after_values AS Sonraki FROM change_trail "
        "WHERE happened_on >= :ilk AND happened_on <= :son");
    Params params{{QStringLiteral("ilk"), filter.from}, {QStringLiteral("son"), filter.to}};
    if (!filter.table.isEmpty()) {
        sql += QStringLiteral(" AND table_name = :tablo");
        params.emplace_back(QStringLiteral("tablo"), filter.table);
    }
    if (!filter.text.isEmpty()) {
        sql += QStringLiteral(
            " AND (turkish_fold(command) LIKE :aranan ESCAPE '\\' OR turkish_fold(before_values) "
            "LIKE :aranan ESCAPE '\\' OR turkish_fold(after_values) LIKE :aranan ESCAPE '\\')");
        params.emplace_back(QStringLiteral("aranan"), turkish::containsPattern(filter.text));
    }
    return db.query(sql + QStringLiteral(" ORDER BY trail_key DESC"), params);
}

QStringList tables(Database& db) {
    const RowSet rows = db.query(
        QStringLiteral("SELECT DISTINCT table_name AS t FROM change_trail ORDER BY table_name"));
    QStringList out;
    for (int i = 0; i < rows.recordCount(); ++i)
        out << rows.row(i).text(QStringLiteral("t"));
    return out;
}

} // namespace trail
