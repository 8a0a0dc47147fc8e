#include "app/shellrows.h"

namespace shellrows {

namespace {

// A database whose upgrade stopped half-way lacks the later columns; they read as empty.
QString textOf(const RowRef& row, const RowSet& rows, const char* column) {
    // The name is checked against the result's columns before the row is read. Without a
    // YetkisizSifresi column, for example, columnIndex is negative and limitedPassword becomes
    // empty.
    const QString name = QString::fromLatin1(column);
    return rows.columnIndex(name) < 0 ? QString() : row.text(name);
}

} // namespace

void saveBackground(Database& db, const QString& path) {
    Transaction transaction(db);
    db.execute(QStringLiteral("UPDATE tblayar SET Arkaplan=:path"),
               {{QStringLiteral("path"), path}});
    transaction.commit();
}

std::optional<UserRow> loadUser(Database& db) {
    // The star matters: naming a column the table lacks would make the whole query fail, before
    // textOf could replace it.
    const RowSet rows = db.query(QStringLiteral("SELECT * FROM tbluser ORDER BY Sirano LIMIT 1"));
    if (rows.isEmpty())
        return std::nullopt;
    const RowRef r = rows.row(0);
    UserRow u;
    u.key = r.integer(QStringLiteral("Sirano"));
    u.user = textOf(r, rows, "User");
    u.password = textOf(r, rows, "Password");
    u.limitedPassword = textOf(r, rows, "YetkisizSifresi");
    u.hatirla = textOf(r, rows, "Hatirla");
    u.kullanim = textOf(r, rows, "Kullanim");
    return u;
}

void saveUser(Database& db, const UserRow& u) {
    Transaction transaction(db);
    const Params values = {{QStringLiteral("user"), u.user},
                           {QStringLiteral("password"), u.password},
                           {QStringLiteral("limited"), u.limitedPassword},
                           {QStringLiteral("hatirla"), u.hatirla}};
    if (db.query(QStringLiteral("SELECT Sirano FROM tbluser")).isEmpty()) {
        // A file that lost its user row gets it back rather than a setting that goes nowhere.
        // It is no first use; the upgrade ladder writes the version at the next start.
        db.execute(QStringLiteral("INSERT INTO tbluser (User, Password, YetkisizSifresi, Hatirla, "
                                  "Kullanim) VALUES (:user, :password, :limited, :hatirla, "
                                  "'True')"),
                   values);
    } else {
        Params keyed = values;
        keyed.emplace_back(QStringLiteral("key"), u.key);
        db.execute(QStringLiteral("UPDATE tbluser SET User=:user, Password=:password, "
                                  "YetkisizSifresi=:limited, Hatirla=:hatirla WHERE Sirano=:key"),
                   keyed);
        if (db.changes() == 0)
            throw DatabaseError(QStringLiteral("Kullanıcı kaydı değişmiş; ayarlar kaydedilmedi. "
                                               "Ayarlar penceresini kapatıp yeniden açınız."));
    }
    transaction.commit();
}

// Stores the word True as text, the form in which loadUser reads the column back.
void setFirstUseDone(Database& db) {
    Transaction transaction(db);
    db.execute(QStringLiteral("UPDATE tbluser SET Kullanim='True'"));
    transaction.commit();
}

std::optional<CompanyRow> loadCompany(Database& db) {
    const RowSet rows = db.query(QStringLiteral("SELECT * FROM tblfirma ORDER BY Kimlik LIMIT 1"));
    if (rows.isEmpty())
        return std::nullopt;
    const RowRef r = rows.row(0);
    CompanyRow c;
    c.key = r.integer(QStringLiteral("Kimlik"));
    c.adi = textOf(r, rows, "Adi");
    c.yetkili = textOf(r, rows, "Yetkili");
    c.adres = textOf(r, rows, "Adres");
    c.telefon = textOf(r, rows, "Telefon");
    c.web = textOf(r, rows, "Web");
    c.email = textOf(r, rows, "Email");
    c.vergiDairesi = textOf(r, rows, "VergiDairesi");
    c.vergiNo = textOf(r, rows, "VergiNo");
    c.logoYolu = textOf(r, rows, "LogoYolu");
    return c;
}

void saveCompany(Database& db, const CompanyRow& c) {
    Transaction transaction(db);
    const Params values = {
        {QStringLiteral("adi"), c.adi},         {QStringLiteral("yetkili"), c.yetkili},
        {QStringLiteral("adres"), c.adres},     {QStringLiteral("telefon"), c.telefon},
        {QStringLiteral("web"), c.web},         {QStringLiteral("email"), c.email},
        {QStringLiteral("vd"), c.vergiDairesi}, {QStringLiteral("vn"), c.vergiNo},
        {QStringLiteral("logo"), c.logoYolu}};
    // The delivered database has the row; a file that lost it gets it back.
    if (db.query(QStringLiteral("SELECT Kimlik FROM tblfirma")).isEmpty())
        db.execute(QStringLiteral("INSERT INTO tblfirma (Adi, Yetkili, Adres, Telefon, Web, Email, "
                                  "VergiDairesi, VergiNo, LogoYolu) VALUES (:adi, :yetkili, "
                                  ":adres, :telefon, :web, :email, :vd, :vn, :logo)"),
                   values);
    else
        db.execute(QStringLiteral("UPDATE tblfirma SET Adi=:adi, Yetkili=:yetkili, Adres=:adres, "
                                  "Telefon=:telefon, Web=:web, Email=:email, VergiDairesi=:vd, "
                                  "VergiNo=:vn, LogoYolu=:logo"),
                   values);
    transaction.commit();
}

void saveLogoPath(Database& db, const QString& path) {
    Transaction transaction(db);
    db.execute(QStringLiteral("UPDATE tblfirma SET LogoYolu=:path"),
               {{QStringLiteral("path"), path}});
    transaction.commit();
}

} // namespace shellrows
