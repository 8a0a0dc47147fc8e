#pragma once

// What the screen tests share: amounts written as the user writes them, the controls of a
// screen by object name, retyping a box with real key events, and counting a table's rows.

#include "data/database.h"
#include "data/money.h"
#include "support/typing.h"

#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace screenparts {

// "12,50" as money; the test's own text, so it always reads.
inline Money tl(const QString& text) {
    return *Money::parse(text);
}
inline Money tl(const char* text) {
    return tl(QString::fromUtf8(text));
}

// The screen's control of this name; a test that names a control the screen lacks stops.
template <typename T> T* in(QWidget& screen, const char* name) {
    T* found = screen.findChild<T*>(QString::fromUtf8(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Types into a box as a user would, replacing what it holds.
inline void retype(QLineEdit* box, const QString& text) {
    box->selectAll();
    typeKeys(box, text);
}

// The rows of a table of the program folder's database.
inline int count(const char* table) {
    return int(
        db().query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QString::fromUtf8(table)))
            .row(0)
            .integer(QStringLiteral("n")));
}

} // namespace screenparts
