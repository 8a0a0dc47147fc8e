#include "suppliers/supplierlines.h"

#include "cheques/cheques.h"
#include "common/accountlines.h"
#include "suppliers/supplierrecords.h"

#include <stdexcept>

namespace suppliers {

namespace {

const accountlines::Account& account() {
    static const accountlines::Account account{runningbalance::supplierLedger(),
                                               QStringLiteral("Tedarikçi %1 işlemleri"), QString()};
    return account;
}

using accountlines::filterOf;
static_assert(filterOf(Kind::All) == accountlines::Filter::All &&
              filterOf(Kind::Debts) == accountlines::Filter::Increases &&
              filterOf(Kind::Payments) == accountlines::Filter::Decreases);

// A debt line names no payment; a correction writes that too, so that a line keeps one kind.
Params debtColumns(const Debt& d) {
    return {{QStringLiteral("Tarih"), d.tarih},         {QStringLiteral("Saat"), d.saat},
            {QStringLiteral("FaturaNo"), d.faturaNo},   {QStringLiteral("Aciklama"), d.aciklama},
            {QStringLiteral("Borc"), d.borc},           {QStringLiteral("Odeme"), Money()},
            {QStringLiteral("OdemeSozuTarihi"), d.vade}};
}

Params paymentColumns(const Payment& p) {
    return {{QStringLiteral("Tarih"), p.tarih},
            {QStringLiteral("Saat"), p.saat},
            {QStringLiteral("Aciklama"), p.aciklama},
            {QStringLiteral("Borc"), Money()},
            {QStringLiteral("Odeme"), p.odeme}};
}

// A debt line's amount is above zero and its description fits the line's 100 characters.
void requireWritable(const Debt& debt) {
    if (!(debt.borc > Money()))
        throw std::invalid_argument("Borç miktarı sıfırdan büyük olmalıdır.");
    if (debt.aciklama.size() > descriptionLength)
        throw std::invalid_argument("Borç açıklaması 100 karakterden uzun olamaz.");
}

void requireWritable(const Payment& payment) {
    if (!(payment.odeme > Money()))
        throw std::invalid_argument("Ödeme miktarı sıfırdan büyük olmalıdır.");
    if (payment.aciklama.size() > descriptionLength)
        throw std::invalid_argument("Ödeme açıklaması 100 karakterden uzun olamaz.");
}

// The supplier's name as its record calls it; a supplier deleted meanwhile is an error.
QString requireSupplier(Database& db, qint64 supplier) {
    const RowSet record = byKey(db, supplier);
    if (record.isEmpty())
        throw DatabaseError(
            QStringLiteral("Tedarikçi kaydı bulunamadı; başka bir ekranda silinmiş olabilir."));
    return record.row(0).text(QStringLiteral("Adi"));
}

StoredLine lineOf(const RowRef& r) {
    StoredLine s;
    s.key = r.integer(QStringLiteral("Kimlik"));
    s.supplier = r.integer(QStringLiteral("TedarikciKimlik"));
    s.debt = {r.text(QStringLiteral("FaturaNo")), r.text(QStringLiteral("Aciklama")),
              r.money(QStringLiteral("Borc")),    r.date(QStringLiteral("Tarih")),
              r.time(QStringLiteral("Saat")),     r.date(QStringLiteral("OdemeSozuTarihi"))};
    s.odeme = r.money(QStringLiteral("Odeme"));
    return s;
}

cashbook::Source paymentSource(qint64 key) {
    return {cashbook::SourceKind::SupplierPayment, key};
}

} // namespace

const runningbalance::Book& book() {
    return account().book;
}

RowSet lines(Database& db, qint64 supplier, Kind kind) {
    return accountlines::lines(db, account(), supplier, filterOf(kind));
}

Totals totals(Database& db, qint64 supplier) {
    const accountlines::Totals sums = accountlines::totals(db, account(), supplier);
    return {sums.increases, sums.decreases};
}

void ensureBalances(Database& db, qint64 supplier, const Progress& progress) {
    accountlines::ensureBalances(db, account(), supplier, progress);
}

bool invoiceNumberTaken(Database& db, const QString& faturaNo, std::optional<qint64> except) {
    if (faturaNo.isEmpty())
        return false;
    // Only the other lines count: a correction keeps its own number.
    return !db.query(QStringLiteral("SELECT 1 FROM tbltedarikciislem WHERE FaturaNo=:faturano "
                                    "AND Kimlik<>:haric LIMIT 1"),
                     {{QStringLiteral("faturano"), faturaNo},
                      {QStringLiteral("haric"), except.value_or(0)}})
                .isEmpty();
}

std::optional<StoredLine> findLine(Database& db, qint64 key) {
    const RowSet rows = accountlines::find(db, account(), key);
    if (rows.isEmpty())
        return std::nullopt;
    return lineOf(rows.row(0));
}

qint64 addDebt(Database& db, qint64 supplier, const Debt& debt, const Progress& progress) {
    requireWritable(debt);
    Transaction transaction(db);
    requireSupplier(db, supplier);
    const qint64 key =
        accountlines::add(db, account(), supplier, debtColumns(debt), debt.tarih, progress);
    transaction.commit();
    return key;
}

void correctDebt(Database& db, qint64 key, const Debt& debt, const Progress& progress) {
    requireWritable(debt);
    accountlines::correct(db, account(), key, debtColumns(debt), debt.tarih, {}, progress);
}

qint64 addPayment(Database& db, qint64 supplier, const Payment& payment,
                  const PaymentEffects& effects, const Progress& progress) {
    requireWritable(payment);
    Transaction transaction(db);
    const QString name = requireSupplier(db, supplier);
    const qint64 key = accountlines::add(db, account(), supplier, paymentColumns(payment),
                                         payment.tarih, progress);
    if (effects.endorsedCheque)
        cheques::endorse(db, *effects.endorsedCheque, name);
    if (effects.postToCash) {
        const cashbook::Entry entry{payment.tarih,
                                    payment.saat,
                                    cashbook::Direction::Out,
                                    payment.paraTipi,
                                    name + QLatin1Char(' ') + payment.aciklama,
                                    payment.odeme};
        if (effects.paper)
            cashbook::postOnce(db, entry, paymentSource(key), *effects.paper);
        else
            cashbook::post(db, entry, paymentSource(key));
    }
    transaction.commit();
    return key;
}

bool hasPosting(Database& db, qint64 paymentKey) {
    return cashbook::find(db, paymentSource(paymentKey)).has_value();
}

void correctPayment(Database& db, qint64 key, const Payment& payment, bool correctPosting,
                    const Progress& progress) {
    requireWritable(payment);
    const auto posting = [&](const RowRef&) {
        if (correctPosting)
            cashbook::correctOut(db, paymentSource(key), payment.odeme, payment.tarih,
                                 payment.saat);
    };
    accountlines::correct(db, account(), key, paymentColumns(payment), payment.tarih, posting,
                          progress);
}

std::optional<Payment> findPayment(Database& db, qint64 key) {
    const std::optional<StoredLine> line = findLine(db, key);
    if (!line)
        return std::nullopt;
    return Payment{line->debt.aciklama, line->odeme, line->debt.tarih, line->debt.saat};
}

void removeLine(Database& db, qint64 key, const Progress& progress) {
    accountlines::remove(
        db, account(), key, [&](const RowRef&) { cashbook::remove(db, paymentSource(key)); },
        progress);
}

int removeAll(Database& db, qint64 supplier, Kind kind, const Progress& progress) {
    return accountlines::removeAll(db, account(), supplier, filterOf(kind), {}, progress);
}

} // namespace suppliers
