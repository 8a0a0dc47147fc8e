#include "data/schema.h"

#include "data/accesscheck.h"
#include "data/engine.h"
#include "data/passwordhash.h"
#include "data/phones.h"
#include "data/serverengine.h"
#include "data/sqliteengine.h"
#include "data/upgrade.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

namespace schema {

namespace {

const char* const baseTables[] = {
    R"(CREATE TABLE tbluser (
        Sirano INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
        User TEXT(50), Password TEXT(50), Hatirla TEXT(1), Kullanim TEXT(50)))",
    R"(CREATE TABLE tblayar (
        Sirano INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
        Arkaplan TEXT(255), OtomatikGelir BIT, OtomatikGider BIT, YedeklemeSor BIT,
        FiyatKurusHane TEXT(2), BorcKurusHane TEXT(2)))",
    R"(CREATE TABLE tblfirma (
        Kimlik INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
        Adi TEXT(255), Yetkili TEXT(255), Adres TEXT(255), Telefon TEXT(15), Web TEXT(100),
        Email TEXT(100), VergiDairesi TEXT(50), VergiNo TEXT(15)))",
    R"(CREATE TABLE tblmusteri (
        Sirano INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
        Adi TEXT(50), Soyadi TEXT(50), Lakabi TEXT(70), Telefon TEXT(15), Cep TEXT(15),
        Fax TEXT(15), Email TEXT(100), Adres TEXT(250), Aciklama TEXT(255), TcNo TEXT(15),
        YuruyenBakiyeHesapla BIT, OzelAlan TEXT(50)))",
    R"(CREATE TABLE tblislem (
        Sirano INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
        Islemid INT, Yapilan TEXT(100), Tarih datetime, Tahsilat Money, Borc Money,
        OdemeSozuTarihi datetime, Fiyat Money, Adet DOUBLE, Saat TEXT(10),
        YuruyenBakiye Money, Aciklama TEXT(255)))",
    R"(CREATE TABLE tblstok (
        Kimlik INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
        Barkodu TEXT(100), Adi TEXT(100), Birim TEXT(15), Adet DOUBLE, AlisFiyati Money,
        SatisFiyati Money, AlisTarihi datetime, AlinanYer TEXT(255),
        SonKullanmaTarihi datetime))",
    R"(CREATE TABLE tbltedarikci (
        Kimlik INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
        Adi TEXT(255), Sektoru TEXT(150), KisiAdi TEXT(100), KisiSoyadi TEXT(100),
        Telefon TEXT(15), Cep TEXT(15), Fax TEXT(15), Email TEXT(100), Adres TEXT(255),
        VergiDairesi TEXT(100), VergiNumarasi TEXT(100), Aciklama TEXT(255),
        YuruyenBakiyeHesapla BIT))",
    R"(CREATE TABLE tbltedarikciislem (
        Kimlik INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
        TedarikciKimlik INT, Aciklama TEXT(255), Tarih datetime, Saat TEXT(10), Borc Money,
        Odeme Money, YuruyenBakiye Money, OdemeSozuTarihi datetime))",
};

const char* const baseRows[] = {
    "INSERT INTO tbluser (User, Password, Hatirla, Kullanim) "
    "VALUES ('GüvenlikKapalı', '', 'T', 'false')",
    "INSERT INTO tblayar (Arkaplan, OtomatikGelir, OtomatikGider, YedeklemeSor, FiyatKurusHane, "
    "BorcKurusHane) VALUES ('', 1, 1, 0, '2', '2')",
    "INSERT INTO tblfirma (Adi, Yetkili, Adres, Telefon, Web, Email, VergiDairesi, VergiNo) "
    "VALUES ('', '', '', '', '', '', '', '')",
};

// The saved queries. Sums treat a missing amount as zero, so that a customer with no
// collections still has a balance.
const char* const savedQueries[] = {
    R"(CREATE VIEW borclulistesi AS
        SELECT m.Adi AS Adi, m.Soyadi AS Soyadi, m.Cep AS Cep,
               COALESCE(SUM(i.Borc), 0) - COALESCE(SUM(i.Tahsilat), 0) AS Bakiye
        FROM tblmusteri m INNER JOIN tblislem i ON i.Islemid = m.Sirano
        GROUP BY m.Sirano
        HAVING COALESCE(SUM(i.Borc), 0) - COALESCE(SUM(i.Tahsilat), 0) > 0)",
    R"(CREATE VIEW OdemeSozuListesi AS
        SELECT m.Adi AS Adi, m.Soyadi AS Soyadi, i.Borc AS Borc, i.Tarih AS Tarih,
               i.OdemeSozuTarihi AS OdemeSozuTarihi
        FROM tblmusteri m INNER JOIN tblislem i ON i.Islemid = m.Sirano
        WHERE i.OdemeSozuTarihi IS NOT NULL AND i.OdemeSozuTarihi <> ''
          AND COALESCE(i.Borc, 0) <> 0)",
    R"(CREATE VIEW borclutdlistesi AS
        SELECT t.Adi AS Adi, t.Sektoru AS Sektoru, t.Telefon AS Telefon,
               COALESCE(SUM(i.Borc), 0) - COALESCE(SUM(i.Odeme), 0) AS Bakiye
        FROM tbltedarikci t INNER JOIN tbltedarikciislem i ON i.TedarikciKimlik = t.Kimlik
        GROUP BY t.Kimlik
        HAVING COALESCE(SUM(i.Borc), 0) - COALESCE(SUM(i.Odeme), 0) > 0)",
    R"(CREATE VIEW OdemeSozutdListesi AS
        SELECT t.Adi AS Adi, t.Sektoru AS Sektoru, i.Borc AS Borc, i.Tarih AS Tarih,
               i.OdemeSozuTarihi AS OdemeSozuTarihi
        FROM tbltedarikci t INNER JOIN tbltedarikciislem i ON i.TedarikciKimlik = t.Kimlik
        WHERE i.OdemeSozuTarihi IS NOT NULL AND i.OdemeSozuTarihi <> ''
          AND COALESCE(i.Borc, 0) <> 0)",
    // The cash-sale tables come with the upgrade ladder; the view is ready for them.
    R"(CREATE VIEW tblpesinsatislar AS
        SELECT d.UrunAdi AS UrunAdi, d.Fiyat AS Fiyat, d.Miktar AS Miktar, d.Tutar AS Tutar,
               p.Tarih AS Tarih
        FROM tblpesinislemdetay d INNER JOIN tblpesinislem p ON d.islemid = p.Kimlik)",
};

const char* const indexes[] = {
    "CREATE INDEX IF NOT EXISTS idx_tblislem_musteri_tarih ON tblislem (Islemid, Tarih)",
    // Every customer's balance and promised lines are read from this index alone: the
    // reminders at start and the debtor lists sum the whole book per customer.
    "CREATE INDEX IF NOT EXISTS idx_tblislem_musteri_vade "
    "ON tblislem (Islemid, Tarih, OdemeSozuTarihi, Borc, Tahsilat)",
    // A date-range report reads the lines of a range in time order from this index, so that
    // its first page comes without sorting the whole book first.
    "CREATE INDEX IF NOT EXISTS idx_tblislem_tarih_saat ON tblislem (Tarih, Saat)",
    "CREATE INDEX IF NOT EXISTS idx_tbltedarikciislem_tedarikci_tarih "
    "ON tbltedarikciislem (TedarikciKimlik, Tarih)",
    // Products are found by barcode and by name.
    "CREATE INDEX IF NOT EXISTS idx_tblstok_barkodu ON tblstok (Barkodu)",
    "CREATE INDEX IF NOT EXISTS idx_tblstok_adi ON tblstok (Adi)",
};

// The cash book's link from each posting to its source record, and the indexes of the cash
// book's list (a date range in time order) and of its daily and per-type figures.
const char* const cashBookTables[] = {
    "CREATE TABLE IF NOT EXISTS cash_posting_source ("
    "posting_key INTEGER PRIMARY KEY NOT NULL, source_kind VARCHAR(20) NOT NULL, "
    "source_key INTEGER NOT NULL, UNIQUE (source_kind, source_key))",
    // A source whose money is already in another source's posting (a collection taken from
    // a cheque that was posted when it was received) shares that posting instead of its own.
    "CREATE TABLE IF NOT EXISTS cash_posting_share ("
    "source_kind VARCHAR(20) NOT NULL, source_key INTEGER NOT NULL, "
    "posting_key INTEGER NOT NULL, PRIMARY KEY (source_kind, source_key))",
    "CREATE INDEX IF NOT EXISTS idx_tblkasa_tarih_saat ON tblkasa (Tarih, Saat)",
    // Holds the amounts too, so that the figures are read from the index alone.
    "CREATE INDEX IF NOT EXISTS idx_tblkasa_tip_tarih ON tblkasa (Tip, Tarih, Giren, Cikan)",
};

// The product a line was made from (a credit line, a product line of a credit line, a basket
// row, a cash sale's line, a supplier invoice's line), so that its stock follows that product
// and not another of the same name. A line of an older file has no row here.
const char* const stockLinkTables[] = {
    "CREATE TABLE IF NOT EXISTS line_product ("
    "line_kind VARCHAR(20) NOT NULL, line_key INTEGER NOT NULL, product_key INTEGER NOT NULL, "
    "PRIMARY KEY (line_kind, line_key))",
};

// The trail of corrections and deletions, read by date. Its rows are never changed or removed:
// the engine refuses it, whatever program asks.
const char* const trailTables[] = {
    "CREATE TABLE IF NOT EXISTS change_trail ("
    "trail_key INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, happened_on Date NOT NULL, "
    "happened_at VARCHAR(8) NOT NULL, role VARCHAR(20), command VARCHAR(255), "
    "action VARCHAR(20) NOT NULL, table_name VARCHAR(50) NOT NULL, record_key INTEGER, "
    "before_values TEXT, after_values TEXT)",
    "CREATE INDEX IF NOT EXISTS idx_change_trail_happened_on ON change_trail (happened_on)",
};

// Tables that come with the upgrade ladder get their indexes once the ladder has made them:
// a day's or a month's cash sales are read by date in time order, and the lines of a cash
// sale, of a credit line and of a supplier invoice by the key of what they belong to.
struct LadderIndex {
    const char* probe;
    const char* index;
};
const LadderIndex ladderIndexes[] = {
    {"SELECT Tarih, Saat FROM tblpesinislem",
     "CREATE INDEX IF NOT EXISTS idx_tblpesinislem_tarih_saat ON tblpesinislem (Tarih, Saat)"},
    {"SELECT islemid FROM tblpesinislemdetay",
     "CREATE INDEX IF NOT EXISTS idx_tblpesinislemdetay_islemid ON tblpesinislemdetay (islemid)"},
    {"SELECT FaturaKimlik FROM tblislemdetay",
     "CREATE INDEX IF NOT EXISTS idx_tblislemdetay_fatura ON tblislemdetay (FaturaKimlik)"},
    {"SELECT FaturaKimlik FROM tdislemdetay",
     "CREATE INDEX IF NOT EXISTS idx_tdislemdetay_fatura ON tdislemdetay (FaturaKimlik)"},
    // The note book lists a range of due dates in due-date order.
    {"SELECT OdemeTarihi FROM tblsenet",
     "CREATE INDEX IF NOT EXISTS idx_tblsenet_odemetarihi ON tblsenet (OdemeTarihi)"},
};

const QStringList phoneColumns{QStringLiteral("Telefon"), QStringLiteral("Cep"),
                               QStringLiteral("Fax")};

const QString accessTable = QString::fromLatin1(accesscheck::tableName);

void runAll(Database& db, const auto& statements) {
    for (const char* sql : statements)
        db.execute(QString::fromUtf8(sql));
}

} // namespace

void createMissingSavedQueries(Database& db) {
    static const QRegularExpression nameAndQuery(QStringLiteral("^CREATE VIEW (\\w+) AS(.*)$"),
                                                 QRegularExpression::DotMatchesEverythingOption);
    for (const char* sql : savedQueries) {
        const auto parts = nameAndQuery.match(QString::fromUtf8(sql));
        if (!db.canPrepare(QStringLiteral("SELECT * FROM ") + parts.captured(1)) &&
            db.canPrepare(parts.captured(2)))
            db.execute(QString::fromUtf8(sql));
    }
}

namespace {

// The base tables with their single rows, the saved queries and the indexes, as in the
// delivered empty file. A server makes a view only once its tables are there: the cash-sale
// view waits for the ladder there.
void createBase(Database& db, bool everySavedQuery) {
    runAll(db, baseTables);
    runAll(db, baseRows);
    if (everySavedQuery)
        runAll(db, savedQueries);
    else
        createMissingSavedQueries(db);
    runAll(db, indexes);
}

} // namespace

void createEmptyDatabase(const QString& path, const QString& databasePassword) {
    std::unique_ptr<Database> db = Database::create(path);
    Transaction transaction(*db);
    createBase(*db, true);
    db->execute(QStringLiteral("CREATE TABLE %1 (PasswordHash TEXT NOT NULL)").arg(accessTable));
    storeDatabasePassword(*db, databasePassword);
    transaction.commit();
}

namespace {

void prepareOnce(Database& db) {
    Transaction transaction(db);
    // Tills started at once on one server would otherwise change the same triggers and
    // indexes together and deadlock.
    db.engine().lockSchema();
    runAll(db, indexes);
    // Screens post into the cash book from the first command on (collections do with the
    // delivered settings), not only once the cash book itself has been shown.
    ensureCashBook(db);
    runAll(db, stockLinkTables);
    runAll(db, trailTables);
    for (const QString& sql : db.engine().refuseChanges(
             QStringLiteral("change_trail"), QStringLiteral("İşlem günlüğü değiştirilemez."),
             QStringLiteral("İşlem günlüğü silinemez.")))
        db.execute(sql);
    createMissingSavedQueries(db);
    // The day's summary reads a day's and a month's lines by date, amounts from the index.
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_tblislem_tarih_tutar "
                              "ON tblislem (Tarih, Borc, Tahsilat)"));
    // Customers and suppliers are found by any of their numbers, typed in any form.
    for (const char* table : {"tblmusteri", "tbltedarikci"})
        for (const QString& sql : phones::indexStatements(QString::fromLatin1(table), phoneColumns))
            db.execute(sql);
    for (const LadderIndex& ladderIndex : ladderIndexes)
        if (db.canPrepare(QString::fromUtf8(ladderIndex.probe)))
            db.execute(QString::fromUtf8(ladderIndex.index));
    transaction.commit();
}

} // namespace

void prepareForRun(Database& db) {
    // A till that starts while others work may still meet one of their commands on a table
    // it changes; the server gives one of the two up, and the start tries again.
    for (int attempt = 1;; ++attempt) {
        try {
            prepareOnce(db);
            return;
        } catch (const DatabaseError& error) {
            if (!error.isRetryable() || !db.inAutocommit() || attempt == 5)
                throw;
        }
    }
}

void ensureCashBook(Database& db) {
    Transaction transaction(db);
    upgrade::ensureCashBookTable(db);
    runAll(db, cashBookTables);
    transaction.commit();
}

void storeDatabasePassword(Database& db, const QString& password) {
    Transaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM %1").arg(accessTable));
    db.execute(QStringLiteral("INSERT INTO %1 (PasswordHash) VALUES (:hash)").arg(accessTable),
               {{QStringLiteral("hash"), passwordhash::hash(password)}});
    transaction.commit();
}

namespace {

// The cause of a failed opening, in the words the start-up message shows.
QString openingFailure(const DatabaseError& error, const QString& path) {
    switch (error.engineCode() & 0xff) {
    case SQLITE_NOTADB:
        return QStringLiteral("Dosya bir veritabanı değil: %1").arg(path);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("Veritabanı başka bir program tarafından kullanılıyor: %1").arg(path);
    default:
        return QStringLiteral("Veritabanı açılamadı: %1 (%2)").arg(path, error.text());
    }
}

// A write that is rolled back at once tells whether the file and its folder take writes
// (the journal is made in the folder), before the upgrade ladder relies on it.
void checkWritable(Database& db) {
    if (sqlite3_db_readonly(sqliteHandle(db), "main") == 1)
        throw DatabaseError(QStringLiteral("Veritabanı dosyası salt okunur: %1").arg(db.path()),
                            SQLITE_READONLY);
    try {
        Transaction probe(db);
        db.execute(QStringLiteral("UPDATE %1 SET PasswordHash = PasswordHash").arg(accessTable));
    } catch (const DatabaseError& error) {
        throw DatabaseError(
            QStringLiteral("Veritabanına yazılamıyor: %1 (%2)").arg(db.path(), error.text()),
            error.engineCode());
    }
}

} // namespace

std::unique_ptr<Database> openChecked(const QString& path, const QString& password) {
    if (!QFileInfo::exists(path))
        throw DatabaseError(
            QStringLiteral("Veritabanı dosyası yok: %1").arg(QFileInfo(path).absoluteFilePath()));
    std::unique_ptr<Database> db;
    try {
        db = Database::open(
            path, [&password](Database& opened) { accesscheck::checkPassword(opened, password); });
    } catch (const DatabaseError& error) {
        if (error.engineCode() == 0)
            throw;
        throw DatabaseError(openingFailure(error, QFileInfo(path).absoluteFilePath()),
                            error.engineCode());
    }
    checkWritable(*db);
    return db;
}

std::unique_ptr<Database> openServer(const QString& server, const QString& password) {
    std::unique_ptr<Database> db = Database::connect(server, password);
    engine::ensureServerDefinitions(db->engine());
    // An empty database on the server is made as the delivered file is; the upgrade ladder
    // brings it up at the start like any other. One that has tables is never made again:
    // one that lacks some of them is damaged, and the start says so as for a damaged file.
    if (tableNames(*db).isEmpty()) {
        Transaction transaction(*db);
        db->engine().lockSchema();
        if (tableNames(*db).isEmpty())
            createBase(*db, false);
        transaction.commit();
    }
    return db;
}

std::unique_ptr<Database> openConfigured(const QString& file, const QString& server,
                                         const QString& password) {
    return server.trimmed().isEmpty() ? openChecked(file, password) : openServer(server, password);
}

QStringList tableNames(Database& db) {
    return db.engine().tableNames();
}

QStringList columnNames(Database& db, const QString& table) {
    return db.engine().columnNames(table);
}

QStringList indexNames(Database& db) {
    return db.engine().indexNames();
}

namespace {

QString quotedName(const QString& name) {
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The server's own type words in the file's: its domains keep the file's names.
QString fileTypeOf(const QString& serverType) {
    if (serverType == u"bigint" || serverType == u"integer" || serverType == u"smallint")
        return QStringLiteral("INTEGER");
    if (serverType == u"double precision" || serverType == u"real")
        return QStringLiteral("DOUBLE");
    if (serverType == u"text" || serverType == u"character varying")
        return QStringLiteral("TEXT");
    return serverType;
}

} // namespace

QList<Column> columns(Database& db, const QString& table) {
    QList<Column> found;
    if (db.handle()) {
        const RowSet rows =
            db.query(QStringLiteral("SELECT name, type FROM pragma_table_info(:t) ORDER BY cid"),
                     {{QStringLiteral("t"), table}});
        for (int i = 0; i < rows.recordCount(); ++i)
            found << Column{rows.row(i).text(QStringLiteral("name")),
                            rows.row(i).text(QStringLiteral("type"))};
        return found;
    }
    const RowSet rows = db.query(
        QStringLiteral("SELECT column_name AS name, COALESCE(domain_name, data_type) AS type FROM "
                       "information_schema.columns WHERE table_schema = current_schema() AND "
                       "table_name = lower(:t) ORDER BY ordinal_position"),
        {{QStringLiteral("t"), table}});
    for (int i = 0; i < rows.recordCount(); ++i)
        found << Column{rows.row(i).text(QStringLiteral("name")),
                        fileTypeOf(rows.row(i).text(QStringLiteral("type")))};
    return found;
}

QList<DamagedCell> damagedMoneyCells(Database& db) {
    QList<DamagedCell> damaged;
    if (!db.handle())
        return damaged;
    for (const QString& table : tableNames(db)) {
        QStringList money;
        for (const Column& column : columns(db, table))
            if (column.type.compare(u"money", Qt::CaseInsensitive) == 0)
                money << column.name;
        if (money.isEmpty())
            continue;
        QStringList selected{QStringLiteral("rowid AS k")};
        QStringList tests;
        for (int c = 0; c < money.size(); ++c) {
            selected << QStringLiteral("typeof(%1) AS t%2, CAST(%1 AS TEXT) AS v%2")
                            .arg(quotedName(money.at(c)))
                            .arg(c);
            tests << QStringLiteral("typeof(%1) NOT IN ('integer', 'null')")
                         .arg(quotedName(money.at(c)));
        }
        const RowSet rows = db.query(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid")
                .arg(selected.join(u','), quotedName(table), tests.join(QStringLiteral(" OR "))));
        for (int r = 0; r < rows.recordCount(); ++r) {
            const RowRef row = rows.row(r);
            for (int c = 0; c < money.size(); ++c) {
                const QString type = row.text(QStringLiteral("t%1").arg(c));
                if (type == u"integer" || type == u"null")
                    continue;
                damaged << DamagedCell{table, row.integer(QStringLiteral("k")), money.at(c),
                                       row.text(QStringLiteral("v%1").arg(c)), type};
            }
        }
    }
    return damaged;
}

QStringList integrityProblems(Database& db, bool full) {
    QStringList problems;
    if (!db.handle())
        return problems;
    const RowSet result = db.query(full ? QStringLiteral("PRAGMA integrity_check")
                                        : QStringLiteral("PRAGMA quick_check"));
    for (int i = 0; i < result.recordCount(); ++i) {
        const QString text = cellText(result.row(i).cell(0));
        if (text != u"ok")
            problems << text;
    }
    return problems;
}

std::unique_ptr<Database> openSecondReader(Database& db) {
    return db.handle() ? Database::open(db.path()) : nullptr;
}

bool isWriteFailure(const DatabaseError& error) {
    switch (error.engineCode() & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        return true;
    default:
        return false;
    }
}

} // namespace schema
