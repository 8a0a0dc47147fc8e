// Items are joined and grouped on the keys of their customers and suppliers, never on their
// names or telephone numbers, so that two customers of the same name are two items. Counts
// are taken by the engine; no row is loaded to be counted.
#include "app/reminders.h"

#include "cheques/cheques.h"

namespace reminders {

namespace {

// The stored status text that marks a note as open; it is compared as a whole, so a changed
// spelling would match no row.
const QString unpaidNote = QStringLiteral("Ödenmedi");

// The due-date condition of a rule on a stored date column; an empty date never falls due.
QString dueCondition(const QString& column, Due due) {
    // No test for an empty date is needed here, since empty text cannot equal a date. Below it is:
    // empty text sorts before every date and would count as overdue. With today the 10th, a date
    // on the 8th matches only the second form.
    if (due == Due::Today)
        return QStringLiteral("%1 = :bugun").arg(column);
    return QStringLiteral("%1 <= :bugun AND %1 <> ''").arg(column);
}

qint64 countOf(Database& db, const QString& sql, QDate today) {
    // COUNT without an outer GROUP BY gives one row even when nothing matches, so row 0 exists and
    // holds 0.
    return db.query(sql, {{QStringLiteral("bugun"), today}}).row(0).integer(QStringLiteral("n"));
}

// The customers whose debts exceed their collections, by key.
const QString customersWhoOwe =
    QStringLiteral("SELECT Islemid FROM tblislem GROUP BY Islemid "
                   "HAVING COALESCE(Sum(Borc), 0) - COALESCE(Sum(Tahsilat), 0) > 0");
// A sum over nothing but nulls is null, and a comparison with null would drop the supplier. With
// debts of 500 and no payment entered, COALESCE makes it 500 - 0 > 0, and the supplier is kept.
const QString suppliersOwed =
    QStringLiteral("SELECT TedarikciKimlik FROM tbltedarikciislem GROUP BY TedarikciKimlik "
                   "HAVING COALESCE(Sum(Borc), 0) - COALESCE(Sum(Odeme), 0) > 0");

// Shared by countNotes() and dueNotes(), so the number announced and the rows listed follow one
// rule.
QString notesCondition(Due due) {
    return QStringLiteral("WHERE %1 AND Durumu = :durum")
        .arg(dueCondition(QStringLiteral("OdemeTarihi"), due));
}

QString chequesCondition(Due due) {
    // The brackets are needed because AND binds tighter than OR: without them every unpaid cheque
    // would match, whatever its date.
    return QStringLiteral("WHERE %1 AND (Durumu = :tahsiledilmedi OR Durumu = :odenmedi)")
        .arg(dueCondition(QStringLiteral("KesideTarihi"), due));
}

// The names must match those in chequesCondition() and dueCondition().
Params chequeParams(QDate today) {
    return {{QStringLiteral("bugun"), today},
            {QStringLiteral("tahsiledilmedi"), cheques::notCollected},
            {QStringLiteral("odenmedi"), cheques::notPaid}};
}

} // namespace

Due dueRule(const std::optional<bool>& setting) {
    // An empty setting is not equal to false, so both "unset" and true give the wider rule; only a
    // stored false narrows it to today.
    return setting == false ? Due::Today : Due::TodayOrEarlier;
}

Rules rules(Database& db) {
    const std::optional<SettingsRow> row = settings::loadSettings(db);
    if (!row)
        return {};
    return {dueRule(row->godeme), dueRule(row->tgodeme), dueRule(row->gsenet), dueRule(row->gcek)};
}

DateRange dueRange(Due due, QDate today) {
    // A null first date leaves the range open at the start, which stands for "or earlier".
    return {due == Due::Today ? today : QDate(), today};
}

qint64 countCustomerPromises(Database& db, Due due, QDate today) {
    return countOf(
        db,
        QStringLiteral("SELECT COUNT(*) AS n FROM (SELECT 1 FROM tblislem\n"
                       "INNER JOIN tblmusteri ON tblmusteri.Sirano = tblislem.Islemid\n"
                       "WHERE %1 AND COALESCE(tblislem.Borc, 0) <> 0\n"
                       "AND tblislem.Islemid IN (%2)\n"
                       "GROUP BY tblislem.Islemid, tblislem.Tarih, tblislem.OdemeSozuTarihi) AS promises")
            .arg(dueCondition(QStringLiteral("tblislem.OdemeSozuTarihi"), due), customersWhoOwe),
        today);
}

qint64 countSupplierDebts(Database& db, Due due, QDate today) {
    return countOf(
        db,
        QStringLiteral(
            "SELECT COUNT(*) AS n FROM (SELECT 1 FROM tbltedarikciislem\n"
            "INNER JOIN tbltedarikci ON tbltedarikci.Kimlik = tbltedarikciislem.TedarikciKimlik\n"
            "WHERE %1 AND COALESCE(tbltedarikciislem.Borc, 0) <> 0\n"
            "AND tbltedarikciislem.TedarikciKimlik IN (%2)\n"
            "GROUP BY tbltedarikciislem.TedarikciKimlik, tbltedarikciislem.Tarih, "
            "tbltedarikciislem.OdemeSozuTarihi) AS debts")
            .arg(dueCondition(QStringLiteral("tbltedarikciislem.OdemeSozuTarihi"), due),
                 suppliersOwed),
        today);
}

qint64 countNotes(Database& db, Due due, QDate today) {
    // The status is a second parameter, which countOf() has no place for, so the query is run
    // directly.
    return db
        .query(QStringLiteral("SELECT COUNT(*) AS n FROM tblsenet ") + notesCondition(due),
               {{QStringLiteral("bugun"), today}, {QStringLiteral("durum"), unpaidNote}})
        .row(0)
        .integer(QStringLiteral("n"));
}

qint64 countCheques(Database& db, Due due, QDate today) {
    return db
        .query(QStringLiteral("SELECT COUNT(*) AS n FROM tblcek ") + chequesCondition(due),
               chequeParams(today))
        .row(0)
        .integer(QStringLiteral("n"));
}

Counts count(Database& db, const Rules& rules, QDate today) {
    // One date serves all four counts, so they agree even if midnight passes while they are taken.
    return {countCustomerPromises(db, rules.customers, today),
            countSupplierDebts(db, rules.suppliers, today), countNotes(db, rules.notes, today),
            countCheques(db, rules.cheques, today)};
}

RowSet dueNotes(Database& db, Due due, QDate today) {
    // The key settles the order of notes due on the same day, so the list comes out the same each
    // time.
    return db.query(QStringLiteral("SELECT * FROM tblsenet %1 ORDER BY OdemeTarihi, Kimlik")
                        .arg(notesCondition(due)),
                    {{QStringLiteral("bugun"), today}, {QStringLiteral("durum"), unpaidNote}});
}

RowSet dueCheques(Database& db, Due due, QDate today) {
    // Condition and parameters are those of countCheques(), so for the same rule and day the list
    // has as many rows as were counted.
    return db.query(QStringLiteral("SELECT * FROM tblcek %1 ORDER BY KesideTarihi, Kimlik")
                        .arg(chequesCondition(due)),
                    chequeParams(today));
}

} // namespace reminders
