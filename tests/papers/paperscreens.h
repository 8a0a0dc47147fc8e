#pragma once

#include "data/database.h"
#include "papers/book.h"

#include <QAction>
#include <QWidget>

// What the tests of the paper screens share: a control by its name, the company whose name the
// entries put on the shop's papers, and a book's menu entry by its text.
template <typename T> T* in(QWidget& screen, const char* name) {
    T* found = screen.findChild<T*>(QString::fromUtf8(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

inline const QString company = QStringLiteral("DENEME MARKET");

inline void storeCompany() {
    db().execute(QStringLiteral("DELETE FROM tblfirma"));
    db().execute(QStringLiteral("INSERT INTO tblfirma (Adi) VALUES (:adi)"),
                 {{QStringLiteral("adi"), company}});
}

inline QAction* menuEntry(papers::Book& book, const QString& text) {
    for (QAction* action : book.menuActions())
        if (action->text() == text)
            return action;
    qFatal("no menu entry");
    return nullptr;
}
