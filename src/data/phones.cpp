#include "data/phones.h"

#include <sqlite3.h>

namespace phones {

namespace {

void sqlPhoneKey(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray digits = key(QString::fromUtf8(text)).toLatin1();
    sqlite3_result_text(context, digits.constData(), int(digits.size()), SQLITE_TRANSIENT);
}

bool isSeparator(QChar c) {
    return c == u' ' || c == u'-' || c == u'.' || c == u'(' || c == u')' || c == u'+' || c == u'/';
}

} // namespace

QString key(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9' && !(digits.isEmpty() && c == u'0'))
            digits += c;
    return digits;
}

bool looksLikeNumber(const QString& typed) {
    for (const QChar c : typed)
        if (!(c >= u'0' && c <= u'9') && !isSeparator(c))
            return false;
    return !key(typed).isEmpty();
}

void registerWith(sqlite3* db) {
    sqlite3_create_function_v2(db, keyFunctionName, 1,
                               SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               sqlPhoneKey, nullptr, nullptr, nullptr);
}

QStringList indexStatements(const QString& table, const QStringList& columns) {
    QStringList out;
    for (const QString& column : columns)
        out << QStringLiteral("CREATE INDEX IF NOT EXISTS idx_%1_%2_key ON %1 (%3(%4))")
                   .arg(table, column.toLower(), QLatin1String(keyFunctionName), column);
    return out;
}

QString startsWithCondition(const QStringList& columns) {
    QStringList terms;
    for (const QString& column : columns)
        terms << QStringLiteral("(%1(%2) >= :phone_from AND %1(%2) < :phone_to)")
                     .arg(QLatin1String(keyFunctionName), column);
    return QStringLiteral("(") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

QString keyUpperBound(const QString& typedKey) {
    // Keys are digits alone, and ':' follows '9': every key that starts with the typed one
    // sorts below it with ':' appended.
    return typedKey + QLatin1Char(':');
}

} // namespace phones
