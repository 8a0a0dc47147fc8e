#include "notes/notes.h"

#include "cheques/cheques.h"
#include "common/trail.h"
#include "data/dates.h"

#include <stdexcept>

namespace notes {

namespace {

const QString insertSql = QStringLiteral(
    "INSERT INTO tblsenet (SenetTuru, DuzenlemeTarihi, OdemeTarihi, Tutar, SenetNo, Alacakli, "
    "Mahkeme, BorcluAdi, BorcluAdresi, BorcluTc, BorcluVergiD, BorcluVergiN, KefilAdi, KefilTc, "
    "Durumu, Cep) VALUES (:tur, :duzenleme, :odeme, :tutar, :senetno, :alacakli, :mahkeme, "
    ":borclu, :adres, :tc, :vergid, :vergin, :kefil, :kefiltc, :durumu, :cep)");

Params noteParams(const Note& n) {
    return {{QStringLiteral("tur"), kindText(n.kind)},
            {QStringLiteral("duzenleme"), n.issueDate},
            {QStringLiteral("odeme"), n.dueDate},
            {QStringLiteral("tutar"), n.amount},
            {QStringLiteral("senetno"), n.number},
            {QStringLiteral("alacakli"), n.creditor},
            {QStringLiteral("mahkeme"), n.court},
            {QStringLiteral("borclu"), n.debtorName},
            {QStringLiteral("adres"), n.debtorAddress},
            {QStringLiteral("tc"), n.debtorId},
            {QStringLiteral("vergid"), n.debtorTaxOffice},
            {QStringLiteral("vergin"), n.debtorTaxNumber},
            {QStringLiteral("kefil"), n.guarantorName},
            {QStringLiteral("kefiltc"), n.guarantorId},
            {QStringLiteral("durumu"), n.state},
            {QStringLiteral("cep"), n.mobile}};
}

void requireValid(const Note& note) {
    if (const auto problem = check(note))
        throw std::invalid_argument(problem->message.toStdString());
}

void requireChanged(Database& db) {
    if (db.changes() == 0)
        throw DatabaseError(
            QStringLiteral("Senet bulunamadı; başka bir ekranda silinmiş olabilir."));
}

} // namespace

QString kindText(Kind kind) {
    return kind == Kind::Given ? given : received;
}

Kind kindOf(const QString& stored) {
    return stored.trimmed() == given ? Kind::Given : Kind::Received;
}

QStringList states() {
    return {notPaid, paid, withLawyer};
}

std::optional<Problem> check(const Note& n) {
    if (n.creditor.isEmpty())
        return Problem{Field::Creditor,
                       QStringLiteral("Alacaklı adı boş geçilemez. Lütfen doldurunuz.")};
    if (n.debtorName.isEmpty())
        return Problem{Field::Debtor,
                       QStringLiteral("Borçlu adı boş geçilemez. Lütfen doldurunuz.")};
    if (cheques::showsAsZero(n.amount))
        return Problem{Field::Amount,
                       QStringLiteral("Tutar bölümü boş geçilemez. Lütfen doldurunuz.")};
    if (n.state.isEmpty())
        return Problem{Field::State,
                       QStringLiteral("Senet Durumu boş geçilemez. Lütfen doldurunuz.")};
    return std::nullopt;
}

qint64 add(Database& db, const Note& note) {
    requireValid(note);
    Transaction transaction(db);
    db.execute(insertSql, noteParams(note));
    const qint64 key = db.lastInsertId();
    transaction.commit();
    return key;
}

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
        db.execute(insertSql, noteParams(one));
        keys << db.lastInsertId();
    }
    transaction.commit();
    return keys;
}

void update(Database& db, qint64 key, const Note& note) {
    requireValid(note);
    Params params = noteParams(note);
    params.emplace_back(QStringLiteral("kimlik"), key);
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tblsenet"), QStringLiteral("Kimlik"), key);
    db.execute(QStringLiteral("UPDATE tblsenet SET SenetTuru=:tur, DuzenlemeTarihi=:duzenleme, "
                              "OdemeTarihi=:odeme, Tutar=:tutar, SenetNo=:senetno, "
                              "Alacakli=:alacakli, Mahkeme=:mahkeme, BorcluAdi=:borclu, "
                              "BorcluAdresi=:adres, BorcluTc=:tc, BorcluVergiD=:vergid, "
                              "BorcluVergiN=:vergin, KefilAdi=:kefil, KefilTc=:kefiltc, "
                              "Durumu=:durumu, Cep=:cep WHERE Kimlik=:kimlik"),
               params);
    requireChanged(db);
    change.record();
    transaction.commit();
}

void setState(Database& db, qint64 key, const QString& state) {
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tblsenet"), QStringLiteral("Kimlik"), key);
    db.execute(QStringLiteral("UPDATE tblsenet SET Durumu=:durumu WHERE Kimlik=:kimlik"),
               {{QStringLiteral("durumu"), state}, {QStringLiteral("kimlik"), key}});
    requireChanged(db);
    change.record();
    transaction.commit();
}

void remove(Database& db, qint64 key) {
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tblsenet"), QStringLiteral("Kimlik"), key);
    db.execute(QStringLiteral("DELETE FROM tblsenet WHERE Kimlik=:kimlik"),
               {{QStringLiteral("kimlik"), key}});
    change.record();
    transaction.commit();
}

void removeAll(Database& db) {
    Transaction transaction(db);
    trail::recordBulkDeletion(db, QStringLiteral("tblsenet"), QString(), {},
                              {QStringLiteral("Tutar")},
                              QStringLiteral("Senet defterinin tüm kayıtları"));
    db.execute(QStringLiteral("DELETE FROM tblsenet"));
    transaction.commit();
}

Note fromRow(const RowRef& r) {
    Note n;
    n.kind = kindOf(r.text(QStringLiteral("SenetTuru")));
    n.issueDate = r.date(QStringLiteral("DuzenlemeTarihi"));
    n.dueDate = r.date(QStringLiteral("OdemeTarihi"));
    n.amount = r.money(QStringLiteral("Tutar"));
    n.number = r.text(QStringLiteral("SenetNo"));
    n.creditor = r.text(QStringLiteral("Alacakli"));
    n.court = r.text(QStringLiteral("Mahkeme"));
    n.debtorName = r.text(QStringLiteral("BorcluAdi"));
    n.debtorAddress = r.text(QStringLiteral("BorcluAdresi"));
    n.debtorId = r.text(QStringLiteral("BorcluTc"));
    n.debtorTaxOffice = r.text(QStringLiteral("BorcluVergiD"));
    n.debtorTaxNumber = r.text(QStringLiteral("BorcluVergiN"));
    n.guarantorName = r.text(QStringLiteral("KefilAdi"));
    n.guarantorId = r.text(QStringLiteral("KefilTc"));
    n.state = r.text(QStringLiteral("Durumu"));
    n.mobile = r.text(QStringLiteral("Cep"));
    return n;
}

std::optional<Note> find(Database& db, qint64 key) {
    const RowSet rows = db.query(QStringLiteral("SELECT * FROM tblsenet WHERE Kimlik=:kimlik"),
                                 {{QStringLiteral("kimlik"), key}});
    if (rows.isEmpty())
        return std::nullopt;
    return fromRow(rows.row(0));
}

QString handBackDescription(const Note& note) {
    return dates::toShortText(note.dueDate) + QStringLiteral(" Ödeme Tarihli Senet");
}

RowSet list(Database& db, const Filter& filter) {
    paperregister::Query query{filter.from,
                               filter.to,
                               std::nullopt,
                               filter.state,
                               filter.searchBy == Filter::SearchBy::Creditor
                                   ? QStringLiteral("Alacakli")
                                   : QStringLiteral("BorcluAdi"),
                               filter.prefix};
    if (filter.kind)
        query.kind = kindText(*filter.kind);
    return paperregister::list(
        db,
        {QStringLiteral("tblsenet"), QStringLiteral("OdemeTarihi"), QStringLiteral("SenetTuru")},
        query);
}

Totals totals(const RowSet& rows) {
    return paperregister::totals(rows, QStringLiteral("SenetTuru"));
}

} // namespace notes
