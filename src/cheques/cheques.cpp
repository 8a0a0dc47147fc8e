#include "cheques/cheques.h"

#include "common/paperhandback.h"
#include "common/trail.h"
#include "data/clock.h"
#include "data/dates.h"

#include <stdexcept>

namespace cheques {

namespace {

Params chequeParams(const Cheque& c) {
    return {{QStringLiteral("tur"), kindText(c.kind)}, {QStringLiteral("vade"), c.dueDate},
            {QStringLiteral("tutar"), c.amount},       {QStringLiteral("cekno"), c.number},
            {QStringLiteral("alacakli"), c.creditor},  {QStringLiteral("sahibi"), c.holder},
            {QStringLiteral("banka"), c.bank},         {QStringLiteral("sube"), c.branch},
            {QStringLiteral("hesapno"), c.accountNo},  {QStringLiteral("iban"), c.iban},
            {QStringLiteral("durumu"), c.state},       {QStringLiteral("aciklama"), c.description}};
}

void requireChanged(Database& db) {
    if (db.changes() == 0)
        throw DatabaseError(QStringLiteral("Çek bulunamadı; başka bir ekranda silinmiş olabilir."));
}

} // namespace

bool showsAsZero(Money amount) {
    const std::optional<Money> shown = Money::parse(amount.toText(2, false));
    return !shown || shown->isZero();
}

QString kindText(Kind kind) {
    return kind == Kind::Given ? given : received;
}

Kind kindOf(const QString& stored) {
    return stored.trimmed() == given ? Kind::Given : Kind::Received;
}

QStringList states(Kind kind) {
    if (kind == Kind::Given)
        return {notPaid, paid, endorsed};
    return {notCollected, collected, endorsed};
}

std::optional<Problem> check(const Cheque& c) {
    if (c.creditor.isEmpty())
        return Problem{Field::Creditor,
                       QStringLiteral("Alacaklı adı boş geçilemez. Lütfen doldurunuz.")};
    if (c.holder.isEmpty())
        return Problem{Field::Holder,
                       QStringLiteral("Hesap Sahibi boş geçilemez. Lütfen doldurunuz.")};
    if (showsAsZero(c.amount))
        return Problem{Field::Amount,
                       QStringLiteral("Tutar bölümü boş geçilemez. Lütfen doldurunuz.")};
    if (c.state.isEmpty())
        return Problem{Field::State,
                       QStringLiteral("Çekin Durumu bölümü boş geçilemez. Lütfen doldurunuz.")};
    return std::nullopt;
}

QString companyName(Database& db) {
    const RowSet rows =
        db.query(QStringLiteral("SELECT Adi FROM tblfirma ORDER BY Kimlik LIMIT 1"));
    return rows.isEmpty() ? QString() : rows.row(0).text(QStringLiteral("Adi"));
}

cashbook::Entry incomingEntry(const Cheque& c) {
    const QDateTime now = currentClock().now();
    cashbook::Entry e;
    e.date = now.date();
    e.time = QTime(now.time().hour(), now.time().minute(), now.time().second());
    e.direction = cashbook::Direction::In;
    e.type = QStringLiteral("Çek");
    e.description = c.holder + QStringLiteral(" AİT ") + dates::toShortText(c.dueDate) +
                    QStringLiteral(" TARİHLİ ÇEK");
    e.amount = c.amount;
    return e;
}

qint64 add(Database& db, const Cheque& cheque, bool postToCash) {
    if (const auto problem = check(cheque))
        throw std::invalid_argument(problem->message.toStdString());
    Transaction transaction(db);
    db.execute(QStringLiteral("INSERT INTO tblcek (CekTuru, KesideTarihi, Tutar, CekNo, Alacakli, "
                              "HesapSahibi, BankaAdi, BankaSubesi, HesapNo, IbanNo, Durumu, "
                              "Aciklama) VALUES (:tur, :vade, :tutar, :cekno, :alacakli, :sahibi, "
                              ":banka, :sube, :hesapno, :iban, :durumu, :aciklama)"),
               chequeParams(cheque));
    const qint64 key = db.lastInsertId();
    if (postToCash && cheque.kind == Kind::Received)
        cashbook::post(db, incomingEntry(cheque),
                       cashbook::Source{cashbook::SourceKind::Cheque, key});
    transaction.commit();
    return key;
}

void update(Database& db, qint64 key, const Cheque& cheque) {
    if (const auto problem = check(cheque))
        throw std::invalid_argument(problem->message.toStdString());
    Params params = chequeParams(cheque);
    params.emplace_back(QStringLiteral("kimlik"), key);
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tblcek"), QStringLiteral("Kimlik"), key);
    db.execute(QStringLiteral("UPDATE tblcek SET CekTuru=:tur, KesideTarihi=:vade, Tutar=:tutar, "
                              "CekNo=:cekno, Alacakli=:alacakli, HesapSahibi=:sahibi, "
                              "BankaAdi=:banka, BankaSubesi=:sube, HesapNo=:hesapno, "
                              "IbanNo=:iban, Durumu=:durumu, Aciklama=:aciklama "
                              "WHERE Kimlik=:kimlik"),
               params);
    requireChanged(db);
    change.record();
    transaction.commit();
}

void remove(Database& db, qint64 key) {
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tblcek"), QStringLiteral("Kimlik"), key);
    db.execute(QStringLiteral("DELETE FROM tblcek WHERE Kimlik=:kimlik"),
               {{QStringLiteral("kimlik"), key}});
    change.record();
    transaction.commit();
}

void removeAll(Database& db) {
    Transaction transaction(db);
    trail::recordBulkDeletion(db, QStringLiteral("tblcek"), QString(), {},
                              {QStringLiteral("Tutar")},
                              QStringLiteral("Çek defterinin tüm kayıtları"));
    db.execute(QStringLiteral("Delete From tblcek"));
    transaction.commit();
}

Cheque fromRow(const RowRef& r) {
    Cheque c;
    c.kind = kindOf(r.text(QStringLiteral("CekTuru")));
    c.dueDate = r.date(QStringLiteral("KesideTarihi"));
    c.amount = r.money(QStringLiteral("Tutar"));
    c.number = r.text(QStringLiteral("CekNo"));
    c.creditor = r.text(QStringLiteral("Alacakli"));
    c.holder = r.text(QStringLiteral("HesapSahibi"));
    c.bank = r.text(QStringLiteral("BankaAdi"));
    c.branch = r.text(QStringLiteral("BankaSubesi"));
    c.accountNo = r.text(QStringLiteral("HesapNo"));
    c.iban = r.text(QStringLiteral("IbanNo"));
    c.state = r.text(QStringLiteral("Durumu"));
    c.description = r.text(QStringLiteral("Aciklama"));
    return c;
}

std::optional<Cheque> find(Database& db, qint64 key) {
    const RowSet rows = db.query(QStringLiteral("SELECT * FROM tblcek WHERE Kimlik=:kimlik"),
                                 {{QStringLiteral("kimlik"), key}});
    if (rows.isEmpty())
        return std::nullopt;
    return fromRow(rows.row(0));
}

void setState(Database& db, qint64 key, const QString& state) {
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tblcek"), QStringLiteral("Kimlik"), key);
    db.execute(QStringLiteral("UPDATE tblcek SET Durumu=:durumu WHERE Kimlik=:kimlik"),
               {{QStringLiteral("durumu"), state}, {QStringLiteral("kimlik"), key}});
    requireChanged(db);
    change.record();
    transaction.commit();
}

namespace {
cashbook::Entry outgoing(const Cheque& c, const QString& description) {
    cashbook::Entry e;
    const QDateTime now = currentClock().now();
    e.date = now.date();
    e.time = QTime(now.time().hour(), now.time().minute(), now.time().second());
    e.direction = cashbook::Direction::Out;
    e.type = QStringLiteral("Çek");
    e.description = description;
    e.amount = c.amount;
    return e;
}
} // namespace

cashbook::Entry paymentEntry(const Cheque& c) {
    return outgoing(c, c.creditor + QStringLiteral(" ADINA AİT ") + dates::toShortText(c.dueDate) +
                           QStringLiteral(" TARİHLİ ÇEK ÖDEMESİ"));
}

cashbook::Entry useEntry(const Cheque& c) {
    return outgoing(c, c.holder + QStringLiteral(" AİT ") + dates::toShortText(c.dueDate) +
                           QStringLiteral(" TARİHLİ KULLANILAN ÇEK"));
}

cashbook::Source moneyOut(qint64 key) {
    return {cashbook::SourceKind::ChequeOut, key};
}

QString handBackDescription(const Cheque& c) {
    return chequeHandBack(c.dueDate).description;
}

void endorse(Database& db, qint64 key, const QString& supplierName) {
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tblcek"), QStringLiteral("Kimlik"), key);
    db.execute(QStringLiteral("UPDATE tblcek SET Durumu=:durumu, Aciklama=:aciklama "
                              "WHERE Kimlik=:kimlik"),
               {{QStringLiteral("durumu"), endorsed},
                {QStringLiteral("aciklama"),
                 QString(supplierName + QStringLiteral(" adlı tedarikçiye ciro edildi"))},
                {QStringLiteral("kimlik"), key}});
    requireChanged(db);
    change.record();
    transaction.commit();
}

RowSet list(Database& db, const Filter& filter) {
    paperregister::Query query{filter.from,
                               filter.to,
                               std::nullopt,
                               filter.state,
                               filter.searchBy == Filter::SearchBy::Creditor
                                   ? QStringLiteral("Alacakli")
                                   : QStringLiteral("HesapSahibi"),
                               filter.prefix};
    if (filter.kind)
        query.kind = kindText(*filter.kind);
    return paperregister::list(
        db, {QStringLiteral("tblcek"), QStringLiteral("KesideTarihi"), QStringLiteral("CekTuru")},
        query);
}

Totals totals(const RowSet& rows) {
    return paperregister::totals(rows, QStringLiteral("CekTuru"));
}

} // namespace cheques
