#include "customers/customerrecords.h"

#include "common/trail.h"
#include "customers/ledger.h"
#include "data/clock.h"
#include "data/dates.h"
#include "data/phones.h"
#include "data/turkish.h"
#include "products/stock.h"

#include <stdexcept>

namespace customers {

namespace {

const QStringList phoneColumns{QStringLiteral("Telefon"), QStringLiteral("Cep"),
                               QStringLiteral("Fax")};

Params fieldParams(const CustomerFields& f) {
    return {
        {QStringLiteral("adi"), f.adi},
        {QStringLiteral("soyadi"), f.soyadi},
        {QStringLiteral("lakabi"), f.lakabi},
        {QStringLiteral("telefon"), f.telefon},
        {QStringLiteral("cep"), f.cep},
        {QStringLiteral("fax"), f.fax},
        {QStringLiteral("email"), f.email},
        {QStringLiteral("tcno"), f.tcNo},
        {QStringLiteral("grup"), f.ozelAlan},
        {QStringLiteral("adres"), f.adres},
        {QStringLiteral("aciklama"), f.aciklama},
        {QStringLiteral("kayit"), f.kayitTarihi},
        {QStringLiteral("limit"), f.krediLimiti.isZero() ? SqlValue() : SqlValue(f.krediLimiti)}};
}

// The customer row and its opening-balance line, as every way of adding a customer writes
// them; the parameters stand in the order addAll binds them.
const QString insertCustomer =
    QStringLiteral("INSERT INTO tblmusteri (Adi, Soyadi, Lakabi, Telefon, Cep, Fax, Email, TcNo, "
                   "OzelAlan, Adres, Aciklama, KayitTarihi, KrediLimiti, YuruyenBakiyeHesapla) "
                   "VALUES (:adi, :soyadi, :lakabi, :telefon, :cep, :fax, :email, :tcno, :grup, "
                   ":adres, :aciklama, :kayit, :limit, 0)");
const QString insertOpeningLine =
    QStringLiteral("INSERT INTO tblislem (Islemid, Yapilan, Fiyat, Adet, Borc, Tahsilat, Tarih, "
                   "Saat, OdemeSozuTarihi) VALUES (:musteri, :yapilan, :tutar, 1, :tutar, 0, "
                   ":tarih, :saat, :soz)");

} // namespace

QStringList groups(Database& db) {
    // There is no WHERE, so customers without a group also produce an entry in the list.
    const RowSet rows = db.query(QStringLiteral("Select ozelalan\nFrom tblmusteri\nGroup By ozelalan"));
    QStringList out;
    for (int i = 0; i < rows.recordCount(); ++i)
        out << rows.row(i).text(QStringLiteral("OzelAlan"));
    return out;
}

// Both names must match for a hit. No customer number is excluded, so a customer that is already
// stored counts as its own namesake.
bool hasNamesake(Database& db, const QString& adi, const QString& soyadi) {
    // Imported or pasted names are not always upper case: the letters decide, not their case.
    return !db.query(QStringLiteral("SELECT Sirano FROM tblmusteri WHERE turkish_fold(Adi)="
                                    "turkish_fold(:adi) AND turkish_fold(Soyadi)=turkish_fold(:soyadi)"),
                     {{QStringLiteral("adi"), adi}, {QStringLiteral("soyadi"), soyadi}})
                .isEmpty();
}

qint64 add(Database& db, const CustomerFields& fields, Money openingBalance) {
    return add(db, fields, OpeningBalance{openingBalance, currentClock().today(), QDate()});
}

qint64 add(Database& db, const CustomerFields& fields, const OpeningBalance& opening) {
    Transaction transaction(db);
    db.execute(insertCustomer, fieldParams(fields));
    const qint64 sirano = db.lastInsertId();
    if (!opening.amount.isZero()) {
        db.execute(insertOpeningLine, {{QStringLiteral("musteri"), sirano},
                                       {QStringLiteral("yapilan"), openingBalanceText},
                                       {QStringLiteral("tutar"), opening.amount},
                                       {QStringLiteral("tarih"), opening.date},
                                       {QStringLiteral("saat"), currentClock().timeOfDay()},
                                       {QStringLiteral("soz"), opening.promised}});
    }
    transaction.commit();
    return sirano;
}

std::optional<qint64> addAll(Database& db, const QList<NewCustomer>& added) {
    Transaction transaction(db);
    RepeatedStatement customer(db, insertCustomer);
    RepeatedStatement line(db, insertOpeningLine);
    // Every line of the command carries the same time, converted once.
    const QString now = dates::timeToStored(currentClock().timeOfDay());
    std::optional<qint64> first;
    for (const NewCustomer& c : added) {
        const CustomerFields& f = c.fields;
        customer.run({f.adi, f.soyadi, f.lakabi, f.telefon, f.cep, f.fax, f.email, f.tcNo,
                      f.ozelAlan, f.adres, f.aciklama, f.kayitTarihi,
                      f.krediLimiti.isZero() ? SqlValue() : SqlValue(f.krediLimiti)});
        const qint64 sirano = db.lastInsertId();
        if (!first)
            first = sirano;
        if (!c.opening.amount.isZero())
            line.run({sirano, openingBalanceText, c.opening.amount, c.opening.date, now,
                      c.opening.promised});
    }
    transaction.commit();
    return first;
}

void update(Database& db, qint64 sirano, const CustomerFields& fields) {
    Params params = fieldParams(fields);
    params.emplace_back(QStringLiteral("sirano"), sirano);
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tblmusteri"), QStringLiteral("Sirano"), sirano);
    db.execute(QStringLiteral("UPDATE tblmusteri SET Adi=:adi, Soyadi=:soyadi, Lakabi=:lakabi, "
                              "Telefon=:telefon, Cep=:cep, Fax=:fax, Email=:email, "
                              "OzelAlan=:grup, Adres=:adres, Aciklama=:aciklama, TcNo=:tcno, "
                              "KayitTarihi=:kayit, KrediLimiti=:limit WHERE Sirano=:sirano"),
               params);
    change.record();
    transaction.commit();
}

void remove(Database& db, qint64 sirano) {
    Transaction transaction(db);
    trail::recordBulkDeletion(db, QStringLiteral("tblislem"), QStringLiteral("Islemid=:musteri"),
                              {{QStringLiteral("musteri"), sirano}},
                              {QStringLiteral("Borc"), QStringLiteral("Tahsilat")},
                              QStringLiteral("Müşteri %1 işlemleri").arg(sirano));
    trail::Change change(db, QStringLiteral("tblmusteri"), QStringLiteral("Sirano"), sirano);
    // The customer's lines go as records; what was sold stays sold.
    stock::forgetLines(db, stock::LineKind::CreditLine,
                       QStringLiteral("SELECT Sirano FROM tblislem WHERE Islemid=:sirano"),
                       {{QStringLiteral("sirano"), sirano}});
    db.execute(QStringLiteral("DELETE\nFROM tblislem\nwhere Islemid=myprm"),
               {{QStringLiteral("myprm"), sirano}});
    db.execute(QStringLiteral("DELETE FROM tblmusteri WHERE Sirano=:sirano"),
               {{QStringLiteral("sirano"), sirano}});
    change.record();
    transaction.commit();
}

RowSet search(Database& db, SearchBox changed, const SearchTexts& texts) {
    const QString changedText = changed == SearchBox::Adi      ? texts.adi
                                : changed == SearchBox::Soyadi ? texts.soyadi
                                                               : texts.lakabi;
    if (phones::looksLikeNumber(changedText))
        return byPhone(db, changedText);
    struct Test {
        SearchBox box;
        const char* column;
        QString text;
    };
    const Test tests[] = {{SearchBox::Adi, "Adi", texts.adi},
                          {SearchBox::Soyadi, "Soyadi", texts.soyadi},
                          {SearchBox::Lakabi, "Lakabi", texts.lakabi}};
    const bool allEmpty = texts.adi.isEmpty() && texts.soyadi.isEmpty() && texts.lakabi.isEmpty();
    QStringList conditions;
    Params params;
    if (!(changed == SearchBox::Lakabi && allEmpty)) {
        for (const Test& test : tests) {
            if (test.box != changed && test.text.isEmpty())
                continue;
            const QString name = QString::fromLatin1(test.column).toLower();
            conditions << QStringLiteral("turkish_fold(%1) LIKE :%2 ESCAPE '\\'")
                              .arg(QLatin1String(test.column), name);
            params.emplace_back(name, turkish::containsPattern(test.text));
        }
    }
    QString sql = QStringLiteral("SELECT * FROM tblmusteri");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (changed == SearchBox::Adi)
        sql += QStringLiteral(" ORDER BY Adi COLLATE turkish");
    return db.query(sql, params);
}

RowSet byPhone(Database& db, const QString& typed) {
    const QString key = phones::key(typed);
    return db.query(QStringLiteral("SELECT * FROM tblmusteri WHERE %1 ORDER BY Adi COLLATE turkish")
                        .arg(phones::startsWithCondition(phoneColumns)),
                    {{QStringLiteral("phone_from"), key},
                     {QStringLiteral("phone_to"), phones::keyUpperBound(key)}});
}

std::optional<Money> creditLimitExcess(Database& db, qint64 sirano, Money increase) {
    const RowSet customer = byNumber(db, sirano);
    if (customer.isEmpty() || customer.row(0).isNull(QStringLiteral("KrediLimiti")))
        return std::nullopt;
    const Money limit = customer.row(0).money(QStringLiteral("KrediLimiti"));
    const Money balance = ledger::totals(db, sirano).balance() + increase;
    if (increase <= Money() || !(limit < balance))
        return std::nullopt;
    return balance - limit;
}

QString creditLimitText(Money excess) {
    return QStringLiteral("Bu satışla bakiye kredi limitini %1 TL aşacak.").arg(excess.toText());
}

RowSet all(Database& db, bool byNumber) {
    if (byNumber)
        return db.query(QStringLiteral("Select * From tblmusteri Order By Sirano"));
    return db.query(QStringLiteral("Select * From tblmusteri Order By Adi COLLATE turkish"));
}

RowSet byNumber(Database& db, qint64 sirano) {
    return db.query(QStringLiteral("SELECT * FROM tblmusteri WHERE Sirano=:sirano"),
                    {{QStringLiteral("sirano"), sirano}});
}

void saveNote(Database& db, qint64 sirano, const QString& note) {
    // The length is checked before the transaction opens, so a refused note touches nothing.
    // size() counts UTF-16 units: 255 pass, 256 throw.
    if (note.size() > noteLength)
        throw std::invalid_argument("Açıklama 255 karakterden uzun olamaz.");
    Transaction transaction(db);
    db.execute(QStringLiteral("UPDATE tblmusteri SET Aciklama=:aciklama WHERE Sirano=:sirano"),
               {{QStringLiteral("aciklama"), note}, {QStringLiteral("sirano"), sirano}});
    transaction.commit();
}

QDate backFillRegistrationDate(Database& db, qint64 sirano) {
    // The inner join gives no row for a customer without transactions, and grouping by the
    // customer's number gives at most one otherwise, so row 0 is enough. Lines dated 05.03.2020
    // and 01.02.2019 yield 01.02.2019.
    const RowSet first = db.query(
        QStringLiteral("SELECT tblmusteri.Sirano, tblmusteri.Adi, tblmusteri.Soyadi, tblmusteri.Cep, "
                       "Min(tblislem.Tarih) AS MinTarih\n"
                       "FROM tblmusteri INNER JOIN tblislem ON tblmusteri.Sirano = tblislem.Islemid\n"
                       "WHERE tblmusteri.Sirano=:prm_sirano\n"
                       "GROUP BY tblmusteri.Sirano, tblmusteri.Adi, tblmusteri.Soyadi, tblmusteri.Cep\n"
                       "ORDER BY Min(tblislem.Tarih);"),
        {{QStringLiteral("prm_sirano"), sirano}});
    QDate date = first.isEmpty() ? QDate() : first.row(0).date(QStringLiteral("MinTarih"));
    // Covers both a customer without transactions and one whose lines hold no usable date.
    if (!date.isValid())
        date = noTransactionDate;
    Transaction transaction(db);
    // The stored date is replaced without looking at it, so this should be called only for a
    // customer whose registration date is empty.
    db.execute(QStringLiteral("UPDATE tblmusteri SET KayitTarihi=:tarih WHERE Sirano=:sirano"),
               {{QStringLiteral("tarih"), date}, {QStringLiteral("sirano"), sirano}});
    transaction.commit();
    return date;
}

} // namespace customers
