#include "suppliers/supplierrecords.h"

#include "common/trail.h"
#include "data/phones.h"
#include "data/turkish.h"
#include "suppliers/supplierlines.h"

#include <stdexcept>

namespace suppliers {

namespace {

Params fieldParams(const SupplierFields& f) {
    return {{QStringLiteral("adi"), f.adi},
            {QStringLiteral("sektoru"), f.sektoru},
            {QStringLiteral("kisiadi"), f.kisiAdi},
            {QStringLiteral("kisisoyadi"), f.kisiSoyadi},
            {QStringLiteral("telefon"), f.telefon},
            {QStringLiteral("cep"), f.cep},
            {QStringLiteral("fax"), f.fax},
            {QStringLiteral("email"), f.email},
            {QStringLiteral("vergidairesi"), f.vergiDairesi},
            {QStringLiteral("verginumarasi"), f.vergiNumarasi},
            {QStringLiteral("adres"), f.adres},
            {QStringLiteral("aciklama"), f.aciklama}};
}

} // namespace

qint64 add(Database& db, const SupplierFields& fields) {
    Transaction transaction(db);
    db.execute(QStringLiteral("INSERT INTO tbltedarikci (Adi, Sektoru, KisiAdi, KisiSoyadi, "
                              "Telefon, Cep, Fax, Email, VergiDairesi, VergiNumarasi, Adres, "
                              "Aciklama) VALUES (:adi, :sektoru, :kisiadi, :kisisoyadi, :telefon, "
                              ":cep, :fax, :email, :vergidairesi, :verginumarasi, :adres, "
                              ":aciklama)"),
               fieldParams(fields));
    const qint64 kimlik = db.lastInsertId();
    transaction.commit();
    return kimlik;
}

void update(Database& db, qint64 kimlik, const SupplierFields& fields) {
    Params params = fieldParams(fields);
    params.emplace_back(QStringLiteral("kimlik"), kimlik);
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tbltedarikci"), QStringLiteral("Kimlik"), kimlik);
    db.execute(QStringLiteral("UPDATE tbltedarikci SET Adi=:adi, Sektoru=:sektoru, "
                              "KisiAdi=:kisiadi, KisiSoyadi=:kisisoyadi, Telefon=:telefon, "
                              "Cep=:cep, Fax=:fax, Email=:email, VergiDairesi=:vergidairesi, "
                              "VergiNumarasi=:verginumarasi, Adres=:adres, Aciklama=:aciklama "
                              "WHERE Kimlik=:kimlik"),
               params);
    change.record();
    transaction.commit();
}

void remove(Database& db, qint64 kimlik) {
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tbltedarikci"), QStringLiteral("Kimlik"), kimlik);
    removeAll(db, kimlik, Kind::All);
    db.execute(QStringLiteral("DELETE FROM tbltedarikci WHERE Kimlik=:kimlik"),
               {{QStringLiteral("kimlik"), kimlik}});
    change.record();
    transaction.commit();
}

RowSet byKey(Database& db, qint64 kimlik) {
    return db.query(QStringLiteral("SELECT * FROM tbltedarikci WHERE Kimlik=:kimlik"),
                    {{QStringLiteral("kimlik"), kimlik}});
}

RowSet all(Database& db) {
    return db.query(
        QStringLiteral("Select * From tbltedarikci Order By Adi COLLATE turkish, Kimlik"));
}

RowSet search(Database& db, SearchBox box, const QString& typed) {
    if (typed.isEmpty())
        return box == SearchBox::Adi ? all(db)
                                     : db.query(QStringLiteral("select * from tbltedarikci"));
    if (phones::looksLikeNumber(typed)) {
        const QString key = phones::key(typed);
        return db.query(
            QStringLiteral("SELECT * FROM tbltedarikci WHERE %1 "
                           "ORDER BY Adi COLLATE turkish, Kimlik")
                .arg(phones::startsWithCondition(
                    {QStringLiteral("Telefon"), QStringLiteral("Cep"), QStringLiteral("Fax")})),
            {{QStringLiteral("phone_from"), key},
             {QStringLiteral("phone_to"), phones::keyUpperBound(key)}});
    }
    static const char* const columns[] = {"Adi", "Sektoru", "KisiAdi", "KisiSoyadi"};
    QString sql = QStringLiteral("SELECT * FROM tbltedarikci WHERE turkish_fold(%1) LIKE :aranan "
                                 "ESCAPE '\\'")
                      .arg(QLatin1String(columns[int(box)]));
    if (box == SearchBox::Adi)
        sql += QStringLiteral(" ORDER BY Adi COLLATE turkish, Kimlik");
    return db.query(sql, {{QStringLiteral("aranan"), turkish::containsPattern(typed)}});
}

void saveNote(Database& db, qint64 kimlik, const QString& note) {
    if (note.size() > noteLength)
        throw std::invalid_argument("Açıklama 255 karakterden uzun olamaz.");
    Transaction transaction(db);
    db.execute(QStringLiteral("UPDATE tbltedarikci SET Aciklama=:aciklama WHERE Kimlik=:kimlik"),
               {{QStringLiteral("aciklama"), note}, {QStringLiteral("kimlik"), kimlik}});
    transaction.commit();
}

QStringList sectors(Database& db) {
    const RowSet rows =
        db.query(QStringLiteral("Select Sektoru\nFrom tbltedarikci\nWhere Sektoru is "
                                "not null AND Sektoru <> ''\nGroup By Sektoru"));
    QStringList out;
    for (int i = 0; i < rows.recordCount(); ++i)
        out << rows.row(i).text(QStringLiteral("Sektoru"));
    return out;
}

} // namespace suppliers
