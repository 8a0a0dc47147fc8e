#include "data/upgrade.h"

#include "data/engine.h"
#include "data/schema.h"

namespace upgrade {

namespace {

// Joins the parts with line feeds into one statement, with none after the last part.
QString lines(std::initializer_list<const char*> parts) {
    QStringList out;
    for (const char* part : parts)
        out << QString::fromUtf8(part);
    return out.join(QLatin1Char('\n'));
}

QString q(const char* text) { return QString::fromUtf8(text); }

std::vector<Step> makeSteps() {
    std::vector<Step> s;
    s.push_back({2000, q("Select * From tblsenet"),
                 {lines({"CREATE TABLE tblsenet (Kimlik INTEGER PRIMARY KEY AUTOINCREMENT not null,",
                         "SenetTuru VARCHAR(50),", "DuzenlemeTarihi Date,", "OdemeTarihi Date,",
                         "Tutar Money,", "SenetNo VARCHAR(20),", "Alacakli VARCHAR(150),",
                         "Mahkeme VARCHAR(100),", "BorcluAdi VARCHAR(150),",
                         "BorcluAdresi VARCHAR(255),", "BorcluTc VARCHAR(15),",
                         "BorcluVergiD VARCHAR(100),", "BorcluVergiN VARCHAR(50),",
                         "KefilAdi VARCHAR(150),", "KefilTc VARCHAR(15))"})},
                 2000});
    s.push_back({2001, q("Select Durumu From tblsenet"),
                 {q("ALTER TABLE tblsenet ADD Durumu VARCHAR(20);")}, 2001});
    s.push_back({2010, q("Select * From tblcek"),
                 {lines({"CREATE TABLE tblcek (Kimlik INTEGER PRIMARY KEY AUTOINCREMENT not null,",
                         "CekTuru VARCHAR(50),", "KesideTarihi Date,", "Tutar Money,",
                         "CekNo VARCHAR(50),", "Alacakli VARCHAR(150),",
                         "HesapSahibi VARCHAR(150),", "BankaAdi VARCHAR(100),",
                         "BankaSubesi VARCHAR(100),", "HesapNo VARCHAR(50),", "IbanNo VARCHAR(50),",
                         "Durumu VARCHAR(50),", "Aciklama VARCHAR(255))"})},
                 2010});
    s.push_back({2020, q("Select YetkisizSifresi From tbluser"),
                 {q("ALTER TABLE tbluser ADD YetkisizSifresi VARCHAR(50);")}, 2020});
    s.push_back({2024, q("Select Sinirsiz From tblstok"),
                 {q("ALTER TABLE tblstok ADD Sinirsiz BIT;")}, 2024});
    // The engine adds one column per statement.
    s.push_back({2025, q("Select Godeme, Tgodeme, Gsenet, Gcek From tblayar"),
                 {q("ALTER TABLE tblayar ADD Godeme BIT;"), q("ALTER TABLE tblayar ADD Tgodeme BIT;"),
                  q("ALTER TABLE tblayar ADD Gsenet BIT;"), q("ALTER TABLE tblayar ADD Gcek BIT;")},
                 2025});
    // This step has always written 2064; databases in the field carry that number.
    s.push_back({2057, q("Select FaturaNo From tbltedarikciislem"),
                 {q("ALTER TABLE tbltedarikciislem ADD FaturaNo VARCHAR(50);")}, 2064});
    s.push_back({2069, q("Select * From tdislemdetay"),
                 {lines({"CREATE TABLE tdislemdetay (Kimlik INTEGER PRIMARY KEY AUTOINCREMENT not null,",
                         "FaturaKimlik INT,", "Barkodu VARCHAR(100),", "Adi VARCHAR(100),",
                         "Birim VARCHAR(15),", "Adet DOUBLE,", "AlisFiyati Money,",
                         "SatisFiyati Money,", "AlisTarihi Date,", "SonKullanmaTarihi Date,",
                         "AlinanYer VARCHAR(255),", "Sinirsiz BIT)"})},
                 2069});
    s.push_back({2080, q("Select BrmFytGnclTarihi From tblislem"),
                 {q("ALTER TABLE tblislem ADD BrmFytGnclTarihi Date;")}, 2080});
    s.push_back({2098, q("Select * From tblislemdetay"),
                 {lines({"CREATE TABLE tblislemdetay (Kimlik INTEGER PRIMARY KEY AUTOINCREMENT not null,",
                         "FaturaKimlik INT,", "Barkodu VARCHAR(100),", "Adi VARCHAR(100),",
                         "Birim VARCHAR(15),", "Miktar DOUBLE,", "Fiyat Money,", "Tutar Money)"})},
                 2098});
    s.push_back({2099, q("Select OtoYedek, OtoYedekYolu From tblayar"),
                 {q("ALTER TABLE tblayar ADD OtoYedek BIT"),
                  q("ALTER TABLE tblayar ADD OtoYedekYolu VARCHAR(255)")},
                 2099});
    s.push_back({2100, q("Select Birim From tblislem"),
                 {q("ALTER TABLE tblislem ADD Birim VARCHAR(15)")}, 2100});
    s.push_back({2101, q("Select * From tblpesinislem"),
                 {lines({"CREATE TABLE tblpesinislem (Kimlik INTEGER PRIMARY KEY AUTOINCREMENT not null,",
                         "MusteriKimlik INT,", "MusAdiSoyadi VARCHAR(100),", "Tarih Date,",
                         "Saat VARCHAR(10),", "Tutar Money)"})},
                 2101});
    s.push_back({2102, q("Select * From tblpesinislemdetay"),
                 {lines({"CREATE TABLE tblpesinislemdetay (Kimlik INTEGER PRIMARY KEY AUTOINCREMENT not null,",
                         "islemid INT,", "Barkodu VARCHAR(100),", "UrunAdi VARCHAR(100),",
                         "Birim VARCHAR(15),", "Miktar DOUBLE,", "Fiyat Money,", "Tutar Money)"})},
                 2102});
    s.push_back({2103, q("Select OtoPesinGelir From tblayar"),
                 {q("ALTER TABLE tblayar ADD OtoPesinGelir BIT;")}, 2103});
    s.push_back({2104, q("Select * From tblsepet"),
                 {lines({"CREATE TABLE tblsepet (Kimlik INTEGER PRIMARY KEY AUTOINCREMENT not null,",
                         "Barkodu VARCHAR(100),", "UrunAdi VARCHAR(100),", "Birim VARCHAR(15),",
                         "Miktar DOUBLE,", "Fiyat Money,", "Tutar Money,", "Sinirsiz BIT)"})},
                 2104});
    s.push_back({2105, q("Select Cep From tblsenet"),
                 {q("ALTER TABLE tblsenet ADD Cep VARCHAR(15);")}, 2105});
    // There is no step for 2106. The defaults are written only with their new columns.
    s.push_back({2107, q("Select Fisgenislik, TermalYazici From tblayar"),
                 {q("ALTER TABLE tblayar ADD Fisgenislik DOUBLE;"),
                  q("ALTER TABLE tblayar ADD TermalYazici VARCHAR(100);"),
                  q("Update tblayar SET Fisgenislik=80;")},
                 2107});
    s.push_back({2108, q("Select UrunSiralama From tblayar"),
                 {q("ALTER TABLE tblayar ADD UrunSiralama VARCHAR(20);"),
                  q("Update tblayar SET UrunSiralama='Adi';")},
                 2108});
    s.push_back({2109, q("Select KayitTarihi From tblmusteri"),
                 {q("ALTER TABLE tblmusteri ADD KayitTarihi Date;")}, 2109});
    s.push_back({2110, q("Select LogoYolu From tblfirma"),
                 {q("ALTER TABLE tblfirma ADD LogoYolu VARCHAR(255);")}, 2110});
    s.push_back({2111, q("Select Aciklama From tblstok"),
                 {q("ALTER TABLE tblstok ADD Aciklama VARCHAR(255);")}, 2111});
    // How the receipt printer is reached and what it is sent; an old book keeps printing
    // through the printer's driver.
    s.push_back({2112,
                 q("Select FisBaglanti, FisAdresi, FisPortu, FisKarakterTablosu, FisTabloNo, "
                   "FisSutun, FisKesim, FisCekmece From tblayar"),
                 {q("ALTER TABLE tblayar ADD FisBaglanti VARCHAR(10);"),
                  q("ALTER TABLE tblayar ADD FisAdresi VARCHAR(255);"),
                  q("ALTER TABLE tblayar ADD FisPortu INT;"),
                  q("ALTER TABLE tblayar ADD FisKarakterTablosu VARCHAR(10);"),
                  q("ALTER TABLE tblayar ADD FisTabloNo INT;"),
                  q("ALTER TABLE tblayar ADD FisSutun INT;"),
                  q("ALTER TABLE tblayar ADD FisKesim VARCHAR(10);"),
                  q("ALTER TABLE tblayar ADD FisCekmece INT;"),
                  q("Update tblayar SET FisBaglanti='Surucu', FisPortu=9100, "
                    "FisKarakterTablosu='PC857', FisTabloNo=13, FisSutun=0, FisKesim='Tam', "
                    "FisCekmece=0;")},
                 2112});
    // The day closes, one per day, with the day's cash sales by money type.
    s.push_back({2113, q("Select * From tblgunsonu"),
                 {lines({"CREATE TABLE tblgunsonu (Kimlik INTEGER PRIMARY KEY AUTOINCREMENT not null,",
                         "Tarih Date UNIQUE,", "Saat VARCHAR(10),", "PesinSatisSayisi INT,",
                         "PesinSatis Money,", "VadeliSatisSayisi INT,", "VadeliSatis Money,",
                         "NakitTahsilat Money,", "DigerTahsilat Money,", "ElleGiren Money,",
                         "ElleCikan Money,", "NakitGiren Money,", "NakitCikan Money,",
                         "OncekiTarih Date,", "OncekiSayilan Money,", "BeklenenNakit Money,",
                         "SayilanNakit Money,", "Fark Money)"}),
                  lines({"CREATE TABLE tblgunsonuodeme (Kimlik INTEGER PRIMARY KEY AUTOINCREMENT not null,",
                         "GunSonuKimlik INT,", "Tip VARCHAR(10),", "Adet INT,", "Tutar Money)"})},
                 2113});
    // A customer's credit limit; NULL for none.
    s.push_back({2114, q("Select KrediLimiti From tblmusteri"),
                 {q("ALTER TABLE tblmusteri ADD KrediLimiti Money;")}, 2114});
    // How many days ahead a sale warns of a product's expiry, whether the day's summary opens
    // at start, and the reminder message (NULL: the program's own).
    s.push_back({2115, q("Select SktUyariGun From tblayar"),
                 {q("ALTER TABLE tblayar ADD SktUyariGun INT;"),
                  q("ALTER TABLE tblayar ADD OzetAcilista BIT;"),
                  q("ALTER TABLE tblayar ADD HatirlatmaMetni VARCHAR(255);"),
                  q("Update tblayar SET SktUyariGun=3, OzetAcilista=0;")},
                 2115});
    // The day a customer was last reminded of what they owe.
    s.push_back({2116,
                 q("Select HatirlatmaTarihi From tblmusteri"),
                 {q("ALTER TABLE tblmusteri ADD HatirlatmaTarihi Date;")},
                 2116});
    return s;
}

// A database without a version counts as below every threshold. An equal version is not below, so
// a step that has stored 2100 is not run again for threshold 2100.
bool isBelow(const std::optional<int>& version, int threshold) {
    return !version || *version < threshold;
}

void runStep(Database& db, const Step& step) {
    Transaction transaction(db);
    // Another till that starts at the same moment waits here and then finds the step done.
    db.engine().lockSchema();
    if (!db.canPrepare(step.probe)) {
        for (const QString& statement : step.statements)
            db.execute(statement);
    }
    db.execute(QStringLiteral("Update tbluser SET Versiyon=%1").arg(step.version));
    transaction.commit();
}

} // namespace

const std::vector<Step>& steps() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Step> all = makeSteps();
    return all;
}

// Needs the Versiyon column, which run() adds first. No value means an empty table or a NULL, as
// right after the column was added. The first row is enough because runStep writes the same number
// to all of them.
std::optional<int> storedVersion(Database& db) {
    const RowSet rows = db.query(QStringLiteral("Select Versiyon From tbluser"));
    if (rows.isEmpty() || rows.row(0).isNull(QStringLiteral("Versiyon")))
        return std::nullopt;
    return static_cast<int>(rows.row(0).integer(QStringLiteral("Versiyon")));
}

void run(Database& db) {
    const QString versionProbe = QStringLiteral("Select Versiyon From tbluser");
    if (!db.canPrepare(versionProbe)) {
        Transaction transaction(db);
        db.engine().lockSchema();
        if (!db.canPrepare(versionProbe))
            db.execute(QStringLiteral("ALTER TABLE tbluser ADD Versiyon INT;"));
        transaction.commit();
    }
    if (isBelow(storedVersion(db), currentVersion)) {
        for (const Step& step : steps()) {
            if (isBelow(storedVersion(db), step.threshold))
                runStep(db, step);
        }
    }
    schema::createMissingSavedQueries(db);
}

// For a tblstok made without this column; the base table of a new database already has it. Calling
// it again changes nothing.
void ensureExpiryColumn(Database& db) {
    if (!db.canPrepare(QStringLiteral("Select SonKullanmaTarihi From tblstok")))
        db.execute(QStringLiteral("ALTER TABLE tblstok ADD SonKullanmaTarihi datetime;"));
}

void ensureCashBookTable(Database& db) {
    // Makes repeated calls harmless: prepareForRun calls this at each start.
    if (db.canPrepare(QStringLiteral("Select *\nFrom tblkasa")))
        return;
    // prepareForRun builds its indexes on Tarih, Saat, Tip, Giren and Cikan right after this, so
    // renaming one of them here means changing those indexes too.
    db.execute(lines({"CREATE TABLE tblkasa (Kimlik INTEGER PRIMARY KEY AUTOINCREMENT not null,",
                      "Tarih datetime,", "Saat datetime,", "Tur VARCHAR(10),",
                      "Aciklama VARCHAR(255),", "Giren money,", "Cikan money,", "Tip VARCHAR(10))"}));
}

} // namespace upgrade
