#include "service/putback.h"

#include "cash/cashbook.h"
#include "common/trail.h"
#include "data/runningbalance.h"
#include "data/schema.h"

#include <optional>
#include <stdexcept>

namespace putback {

namespace {

struct Kind {
    const char* table;
    const char* key;
    const runningbalance::Book* book; // for lines of an account book
    const char* ownerWord;
};

const Kind* kindOf(const QString& table) {
    static const Kind kinds[] = {
        {"tblislem", "Sirano", &runningbalance::customerLedger(), "müşterisi"},
        {"tbltedarikciislem", "Kimlik", &runningbalance::supplierLedger(), "tedarikçisi"},
        {"tblkasa", "Kimlik", nullptr, nullptr},
        {"tblcek", "Kimlik", nullptr, nullptr},
        {"tblsenet", "Kimlik", nullptr, nullptr},
    };
    for (const Kind& kind : kinds)
        if (table == QLatin1String(kind.table))
            return &kind;
    return nullptr;
}

[[noreturn]] void refuse(const QString& text) {
    throw std::invalid_argument(text.toStdString());
}

// The stored form of a column's text in the trail, by the column's declared type.
SqlValue storedValue(const QString& type, const QString& text) {
    const QString t = type.toLower();
    if (t == u"money") {
        const std::optional<Money> amount = Money::parse(text);
        if (!amount)
            refuse(QStringLiteral("Günlükteki tutar okunamadı: '%1'").arg(text));
        return *amount;
    }
    if (t.startsWith(u"int") || t == u"bit")
        return text.toLongLong();
    if (t == u"double" || t == u"real")
        return text.toDouble();
    return text;
}

// The cash-book source kind a record of the table is posted as.
std::optional<QString> sourceKindOf(const QString& table) {
    for (const cashbook::SourceTable& source : cashbook::sourceTables())
        if (source.table == table)
            return source.kind;
    return std::nullopt;
}

void restoreLinks(Database& db, const QString& table, qint64 key,
                  const QList<std::pair<QString, QString>>& fields) {
    if (table == u"tblkasa") {
        for (const auto& [field, value] : fields) {
            if (field != trail::sourceNote)
                continue;
            const QString kind = value.section(u' ', 0, 0);
            const qint64 source = value.section(u' ', 1, 1).toLongLong();
            for (const cashbook::SourceTable& t : cashbook::sourceTables())
                if (t.kind == kind &&
                    !db.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2=:k").arg(t.table, t.key),
                              {{QStringLiteral("k"), source}})
                         .isEmpty())
                    cashbook::relink(db, key, kind, source);
        }
        return;
    }
    const std::optional<QString> kind = sourceKindOf(table);
    if (!kind)
        return;
    // A posting put back earlier carries this record as its source in its deletion's values.
    const QString note = QStringLiteral("%1: %2 %3").arg(trail::sourceNote, *kind).arg(key);
    const RowSet postings = db.query(
        QStringLiteral(
            "SELECT record_key, before_values FROM change_trail WHERE table_name='tblkasa' "
            "AND action=:silme ORDER BY trail_key DESC"),
        {{QStringLiteral("silme"), trail::deletion}});
    for (int i = 0; i < postings.recordCount(); ++i)
        if (postings.row(i).text(QStringLiteral("before_values")).split(u'\n').contains(note) &&
            cashbook::relink(db, postings.row(i).integer(QStringLiteral("record_key")), *kind, key))
            return;
}

} // namespace

bool canPutBack(const QString& action, const QString& table) {
    return action == trail::deletion && kindOf(table) != nullptr;
}

void run(Database& db, qint64 trailKey) {
    Transaction transaction(db);
    const RowSet rows = db.query(
        QStringLiteral("SELECT action, table_name, record_key, before_values FROM change_trail "
                       "WHERE trail_key=:k"),
        {{QStringLiteral("k"), trailKey}});
    if (rows.isEmpty())
        refuse(QStringLiteral("Günlükte böyle bir kayıt yok."));
    const RowRef row = rows.row(0);
    const QString table = row.text(QStringLiteral("table_name"));
    const Kind* kind = kindOf(table);
    if (!kind || row.text(QStringLiteral("action")) != trail::deletion)
        refuse(QStringLiteral("Yalnızca silinen bir müşteri satırı, tedarikçi satırı, kasa kaydı, "
                              "çek veya senet geri alınabilir."));
    const qint64 key = row.integer(QStringLiteral("record_key"));
    const QString keyColumn = QString::fromLatin1(kind->key);
    if (!db.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2=:k").arg(table, keyColumn),
                  {{QStringLiteral("k"), key}})
             .isEmpty())
        refuse(QStringLiteral("Bu kayıt zaten yerinde; geri alınacak bir şey yok."));

    const QString values = row.text(QStringLiteral("before_values"));
    const QList<std::pair<QString, QString>> fields = trail::fieldsOf(values);
    const QList<schema::Column> columns = schema::columns(db, table);
    QStringList names{keyColumn};
    QStringList placeholders{QStringLiteral(":p0")};
    Params params{{QStringLiteral("p0"), key}};
    for (const auto& [field, text] : fields) {
        for (const schema::Column& column : columns) {
            // A server keeps the names in lower case.
            if (column.name.compare(field, Qt::CaseInsensitive) != 0 ||
                field.compare(keyColumn, Qt::CaseInsensitive) == 0)
                continue;
            const QString name = QStringLiteral("p%1").arg(params.size());
            names << field;
            placeholders << u':' + name;
            params.emplace_back(name, storedValue(column.type, text));
        }
    }
    std::optional<qint64> owner;
    std::optional<QDate> date;
    if (kind->book) {
        for (const auto& [field, text] : fields) {
            if (field.compare(kind->book->owner, Qt::CaseInsensitive) == 0)
                owner = text.toLongLong();
            else if (field.compare(u"Tarih", Qt::CaseInsensitive) == 0)
                date = QDate::fromString(text.left(10), Qt::ISODate);
        }
        if (!owner || db.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2=:k")
                                   .arg(kind->book->owners, kind->book->ownerKey),
                               {{QStringLiteral("k"), *owner}})
                          .isEmpty())
            refuse(QStringLiteral("Satırın %1 silinmiş; satır geri alınamaz.")
                       .arg(QString::fromUtf8(kind->ownerWord)));
    }
    db.execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, names.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))),
        params);
    if (kind->book)
        runningbalance::recompute(db, *kind->book, *owner,
                                  runningbalance::Position{date.value_or(QDate()), key});
    restoreLinks(db, table, key, fields);
    trail::recordPutBack(db, table, key, values);
    transaction.commit();
}

} // namespace putback
