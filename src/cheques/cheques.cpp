#include "cheques/cheques.h"

#include "common/paperhandback.h"
#include "data/clock.h"
#include "data/dates.h"

#include <stdexcept>

namespace cheques {

const papers::Register<Cheque>& description() {
    static const papers::Register<Cheque> r{
        {QStringLiteral("tblcek"),
         QStringLiteral("CekTuru"),
         QStringLiteral("KesideTarihi"),
         {QStringLiteral("HesapSahibi"), QStringLiteral("Alacakli")},
         QStringLiteral("Çek bulunamadı; başka bir ekranda silinmiş olabilir."),
         QStringLiteral("Çek defterinin tüm kayıtları")},
        {{QStringLiteral("CekTuru"), &Cheque::kind},
         {QStringLiteral("KesideTarihi"), &Cheque::dueDate},
         {QStringLiteral("Tutar"), &Cheque::amount},
         {QStringLiteral("CekNo"), &Cheque::number},
         {QStringLiteral("Alacakli"), &Cheque::creditor},
         {QStringLiteral("HesapSahibi"), &Cheque::holder},
         {QStringLiteral("BankaAdi"), &Cheque::bank},
         {QStringLiteral("BankaSubesi"), &Cheque::branch},
         {QStringLiteral("HesapNo"), &Cheque::accountNo},
         {QStringLiteral("IbanNo"), &Cheque::iban},
         {QStringLiteral("Durumu"), &Cheque::state},
         {QStringLiteral("Aciklama"), &Cheque::description}}};
    return r;
}

namespace {

const papers::Table& table() {
    return description().table;
}

void requireValid(const Cheque& cheque) {
    if (const auto problem = check(cheque))
        throw std::invalid_argument(problem->message.toStdString());
}

// A cash book row of type "Çek", dated now.
cashbook::Entry cashRow(const Cheque& c, cashbook::Direction direction, const QString& text) {
    const QDateTime now = currentClock().now();
    cashbook::Entry e;
    e.date = now.date();
    e.time = QTime(now.time().hour(), now.time().minute(), now.time().second());
    e.direction = direction;
    e.type = QStringLiteral("Çek");
    e.description = text;
    e.amount = c.amount;
    return e;
}

QString dated(const Cheque& c, const QString& name, const QString& what) {
    return name + QStringLiteral(" AİT ") + dates::toShortText(c.dueDate) + what;
}

} // namespace

QStringList states(Kind kind) {
    if (kind == Kind::Given)
        return {notPaid, paid, endorsed};
    return {notCollected, collected, endorsed};
}

std::optional<Problem> check(const Cheque& c) {
    return papers::check(c.creditor, c.holder, c.amount, c.state,
                         {QStringLiteral("Hesap Sahibi boş geçilemez. Lütfen doldurunuz."),
                          QStringLiteral("Çekin Durumu bölümü boş geçilemez. Lütfen doldurunuz.")});
}

cashbook::Entry incomingEntry(const Cheque& c) {
    return cashRow(c, cashbook::Direction::In, dated(c, c.holder, QStringLiteral(" TARİHLİ ÇEK")));
}

qint64 add(Database& db, const Cheque& cheque, bool postToCash) {
    requireValid(cheque);
    Transaction transaction(db);
    const qint64 key = papers::insert(db, table(), papers::values(cheque, description()));
    if (postToCash && cheque.kind == Kind::Received)
        cashbook::post(db, incomingEntry(cheque),
                       cashbook::Source{cashbook::SourceKind::Cheque, key});
    transaction.commit();
    return key;
}

void update(Database& db, qint64 key, const Cheque& cheque) {
    requireValid(cheque);
    papers::update(db, table(), key, papers::values(cheque, description()));
}

void remove(Database& db, qint64 key) {
    papers::remove(db, table(), key);
}

Cheque fromRow(const RowRef& r) {
    return papers::fromRow(r, description());
}

void removeAll(Database& db) {
    papers::removeAll(db, table());
}

std::optional<Cheque> find(Database& db, qint64 key) {
    return papers::find(db, description(), key);
}

cashbook::Entry paymentEntry(const Cheque& c) {
    return cashRow(
        c, cashbook::Direction::Out,
        dated(c, c.creditor + QStringLiteral(" ADINA"), QStringLiteral(" TARİHLİ ÇEK ÖDEMESİ")));
}

void setState(Database& db, qint64 key, const QString& state) {
    papers::setState(db, table(), key, state);
}

cashbook::Entry useEntry(const Cheque& c) {
    return cashRow(c, cashbook::Direction::Out,
                   dated(c, c.holder, QStringLiteral(" TARİHLİ KULLANILAN ÇEK")));
}

cashbook::Source moneyOut(qint64 key) {
    return {cashbook::SourceKind::ChequeOut, key};
}

QString handBackDescription(const Cheque& c) {
    return chequeHandBack(c.dueDate).description;
}

void endorse(Database& db, qint64 key, const QString& supplierName) {
    papers::update(db, table(), key,
                   {{QStringLiteral("Durumu"), endorsed},
                    {QStringLiteral("Aciklama"),
                     QString(supplierName + QStringLiteral(" adlı tedarikçiye ciro edildi"))}});
}

RowSet list(Database& db, const Filter& filter) {
    return papers::list(db, table(), filter);
}

Totals totals(const RowSet& rows) {
    return papers::totals(rows, table());
}

} // namespace cheques
