#include "notes/notes.h"

#include "common/paperhandback.h"

#include <stdexcept>

namespace notes {

const papers::Register<Note>& description() {
    static const papers::Register<Note> r{
        {QStringLiteral("tblsenet"),
         QStringLiteral("SenetTuru"),
         QStringLiteral("OdemeTarihi"),
         {QStringLiteral("BorcluAdi"), QStringLiteral("Alacakli")},
         QStringLiteral("Senet bulunamadı; başka bir ekranda silinmiş olabilir."),
         QStringLiteral("Senet defterinin tüm kayıtları")},
        {{QStringLiteral("SenetTuru"), &Note::kind},
         {QStringLiteral("DuzenlemeTarihi"), &Note::issueDate},
         {QStringLiteral("OdemeTarihi"), &Note::dueDate},
         {QStringLiteral("Tutar"), &Note::amount},
         {QStringLiteral("SenetNo"), &Note::number},
         {QStringLiteral("Alacakli"), &Note::creditor},
         {QStringLiteral("Mahkeme"), &Note::court},
         {QStringLiteral("BorcluAdi"), &Note::debtorName},
         {QStringLiteral("BorcluAdresi"), &Note::debtorAddress},
         {QStringLiteral("BorcluTc"), &Note::debtorId},
         {QStringLiteral("BorcluVergiD"), &Note::debtorTaxOffice},
         {QStringLiteral("BorcluVergiN"), &Note::debtorTaxNumber},
         {QStringLiteral("KefilAdi"), &Note::guarantorName},
         {QStringLiteral("KefilTc"), &Note::guarantorId},
         {QStringLiteral("Durumu"), &Note::state},
         {QStringLiteral("Cep"), &Note::mobile}}};
    return r;
}

namespace {

const papers::Table& table() {
    return description().table;
}

// Turns the first problem found by check() into an exception, so that a caller who skipped the
// check still cannot write such a note. Only the message survives, not the field.
void requireValid(const Note& note) {
    if (const auto problem = check(note))
        throw std::invalid_argument(problem->message.toStdString());
}

} // namespace

QStringList states() {
    return {notPaid, paid, withLawyer};
}

std::optional<Problem> check(const Note& n) {
    return papers::check(n.creditor, n.debtorName, n.amount, n.state,
                         {QStringLiteral("Borçlu adı boş geçilemez. Lütfen doldurunuz."),
                          QStringLiteral("Senet Durumu boş geçilemez. Lütfen doldurunuz.")});
}

qint64 add(Database& db, const Note& note) {
    requireValid(note);
    Transaction transaction(db);
    const qint64 key = papers::insert(db, table(), papers::values(note, description()));
    transaction.commit();
    return key;
}

// The index counts from 1, so index 1 gives the first date itself. From 31.01.2024, index 2 gives
// 29.02.2024 and index 3 gives 31.03.2024. An invalid first date stays invalid.
QDate seriesDueDate(QDate first, int index) {
    // QDate::addMonths keeps the day where the month has it and otherwise takes the month's
    // last day; counting from the first date keeps a 31st on every later 31st.
    return first.addMonths(index - 1);
}

QList<qint64> addSeries(Database& db, const Note& note, int count) {
    requireValid(note);
    if (count < seriesMinimum || count > seriesMaximum)
        throw std::invalid_argument("Senet sayısı 2 ile 100 arasında olmalıdır.");
    QList<qint64> keys;
    Transaction transaction(db);
    for (int i = 1; i <= count; ++i) {
        Note one = note;
        one.dueDate = seriesDueDate(note.dueDate, i);
        one.number = QString::number(i);
        keys << papers::insert(db, table(), papers::values(one, description()));
    }
    transaction.commit();
    return keys;
}

void update(Database& db, qint64 key, const Note& note) {
    requireValid(note);
    papers::update(db, table(), key, papers::values(note, description()));
}

void setState(Database& db, qint64 key, const QString& state) {
    papers::setState(db, table(), key, state);
}

Note fromRow(const RowRef& r) {
    return papers::fromRow(r, description());
}

void remove(Database& db, qint64 key) {
    papers::remove(db, table(), key);
}

QString handBackDescription(const Note& note) {
    return noteHandBack(note.dueDate).description;
}

void removeAll(Database& db) {
    papers::removeAll(db, table());
}

std::optional<Note> find(Database& db, qint64 key) {
    return papers::find(db, description(), key);
}

RowSet list(Database& db, const Filter& filter) {
    return papers::list(db, table(), filter);
}

Totals totals(const RowSet& rows) {
    return papers::totals(rows, table());
}

} // namespace notes
