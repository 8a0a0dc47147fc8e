#pragma once

#include <QString>

// Reading SQL text: the pieces that the parameter forms of both engines need.
namespace sqltext {

inline bool isIdentifierStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
inline bool isIdentifierPart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Index just past a quoted section that starts at `from` and ends with `closing`; a doubled
// quote stands for itself, except in a bracket-quoted name.
inline qsizetype skipQuoted(const QString& sql, qsizetype from, QChar closing) {
    qsizetype i = from + 1;
    while (i < sql.size()) {
        if (sql[i] == closing) {
            if (closing != QLatin1Char(']') && i + 1 < sql.size() && sql[i + 1] == closing) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

} // namespace sqltext
