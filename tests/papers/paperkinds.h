#pragma once

#include "cheques/cheques.h"
#include "notes/notes.h"

#include <QTest>

inline Money tl(const char* text) {
    return *Money::parse(QString::fromUtf8(text));
}

// What a shared test writes of a paper; each kind fills its own record from it.
struct TypedPaper {
    papers::Kind kind = papers::Kind::Received;
    QString creditor;
    QString name; // the holder of a cheque, the debtor of a note
    QDate due;
    Money amount;
    std::optional<QString> state; // none: the kind's first state
};

// The two registers the shared paper tests run over, one table row per kind, each through its
// own public operations.
struct PaperKind {
    const char* row; // the table row's prefix
    const papers::Table* table;
    QString nameColumn;
    // The first state of a received paper and a state it can be moved to.
    QString open;
    QString done;
    std::optional<papers::Problem> (*check)(const TypedPaper& paper);
    qint64 (*add)(const TypedPaper& paper);
    void (*update)(qint64 key, const TypedPaper& paper);
    // Adds a paper equal to the stored one of that key.
    qint64 (*copy)(qint64 key);
    bool (*exists)(qint64 key);
    void (*setState)(qint64 key, const QString& state);
    void (*remove)(qint64 key);
    void (*removeAll)();
    RowSet (*list)(const papers::Query& query);
    papers::Totals (*totals)(const RowSet& rows);
};

inline cheques::Cheque cheque(const TypedPaper& p) {
    cheques::Cheque c;
    c.kind = p.kind;
    c.creditor = p.creditor;
    c.holder = p.name;
    c.dueDate = p.due;
    c.amount = p.amount;
    c.number = QStringLiteral("A-100");
    c.bank = QStringLiteral("ZİRAAT");
    c.state = p.state.value_or(cheques::states(p.kind).first());
    return c;
}

inline notes::Note note(const TypedPaper& p) {
    notes::Note n;
    n.kind = p.kind;
    n.creditor = p.creditor;
    n.debtorName = p.name;
    n.dueDate = p.due;
    n.issueDate = QDate(2025, 1, 10);
    n.amount = p.amount;
    n.number = QStringLiteral("7");
    n.state = p.state.value_or(notes::notPaid);
    return n;
}

template <typename Filter> Filter filterOf(const papers::Query& q) {
    return {q.from, q.to, q.kind, q.state, typename Filter::SearchBy(q.searchBy), q.prefix};
}

inline const PaperKind& paperKind(int index) {
    static const PaperKind kinds[] = {
        {"çek", &cheques::description().table, QStringLiteral("HesapSahibi"), cheques::notCollected,
         cheques::collected, [](const TypedPaper& p) { return cheques::check(cheque(p)); },
         // A received cheque is posted too, so that a refused one shows nothing posted.
         [](const TypedPaper& p) { return cheques::add(db(), cheque(p), true); },
         [](qint64 key, const TypedPaper& p) { cheques::update(db(), key, cheque(p)); },
         [](qint64 key) { return cheques::add(db(), *cheques::find(db(), key)); },
         [](qint64 key) { return cheques::find(db(), key).has_value(); },
         [](qint64 key, const QString& state) { cheques::setState(db(), key, state); },
         [](qint64 key) { cheques::remove(db(), key); }, [] { cheques::removeAll(db()); },
         [](const papers::Query& q) { return cheques::list(db(), filterOf<cheques::Filter>(q)); },
         &cheques::totals},
        {"senet", &notes::description().table, QStringLiteral("BorcluAdi"), notes::notPaid,
         notes::paid, [](const TypedPaper& p) { return notes::check(note(p)); },
         [](const TypedPaper& p) { return notes::add(db(), note(p)); },
         [](qint64 key, const TypedPaper& p) { notes::update(db(), key, note(p)); },
         [](qint64 key) { return notes::add(db(), *notes::find(db(), key)); },
         [](qint64 key) { return notes::find(db(), key).has_value(); },
         [](qint64 key, const QString& state) { notes::setState(db(), key, state); },
         [](qint64 key) { notes::remove(db(), key); }, [] { notes::removeAll(db()); },
         [](const papers::Query& q) { return notes::list(db(), filterOf<notes::Filter>(q)); },
         &notes::totals}};
    return kinds[index];
}
inline constexpr int paperKinds = 2;

// A table row of the case for the kind, named "<kind>: <case>"; its first column, "kind",
// holds the kind's index.
inline QTestData& paperRow(int kind, const char* name) {
    return QTest::addRow("%s: %s", paperKind(kind).row, name) << kind;
}

// The table of a case both kinds share: one row per kind.
inline void rowPerKind(const char* name) {
    QTest::addColumn<int>("kind");
    for (int k = 0; k < paperKinds; ++k)
        paperRow(k, name);
}

inline int count(const QString& table) {
    return int(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(table))
                   .row(0)
                   .integer(QStringLiteral("n")));
}

inline QList<qint64> keys(const RowSet& rows) {
    QList<qint64> out;
    for (int i = 0; i < rows.recordCount(); ++i)
        out << rows.row(i).integer(QStringLiteral("Kimlik"));
    return out;
}
