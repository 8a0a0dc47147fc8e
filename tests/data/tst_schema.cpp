#include "data/database.h"
#include "data/engine.h"
#include "data/schema.h"
#include "data/upgrade.h"
#include "support/programfolder.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The delivered empty database and the upgrade ladder, on fresh copies of that database.
class TstSchema : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void deliveredDatabaseHasItsRows();
    void withoutVersionColumnEveryStepRuns();
    void atCurrentVersionNothingRuns();
    void at2060TheInvoiceNumberStepIsSkipped();
    void at2050WithInvoiceNumberOnlyTheVersionMoves();
    void at2105ReceiptWidthKeepsItsValue();
    void at2111TheReceiptPrinterPrintsThroughItsDriver();
    void withoutSettingsRowTheVersionStillAdvances();
    void failingStepIsUndoneAndRetriedNextStart();
    void expiryColumnCheck();
    void cashBookTableIsCreatedWhenMissing();
    void savedQueriesMeetTheirUse();
    void missingIndexesAreCreated();

private:
    // Preparing fails when a table or column named in the statement does not exist, so this tells
    // whether the schema has it without running anything. An empty table still counts as present.
    bool has(const QString& probe) { return db_->canPrepare(probe); }
    std::optional<int> version() { return upgrade::storedVersion(*db_); }
    // Makes the database what the ladder left at version v: every step up to v applied.
    void bringTo(int v) {
        // The delivered tbluser has no Versiyon column, so it is added first. SQLite refuses a
        // second column of the same name, so this helper fits a copy on which neither the ladder
        // nor setVersion has run.
        db_->execute(QStringLiteral("ALTER TABLE tbluser ADD Versiyon INT"));
        // The break relies on steps() being in ascending order of version: the first step above v
        // ends the loop. With v = 2025, a step at 2025 is still applied and a later one is not.
        for (const upgrade::Step& step : upgrade::steps()) {
            if (step.version > v)
                break;
            // As its probe already answers, a step counts as done and its statements are left out;
            // repeating an ALTER TABLE ADD would fail on the existing column.
            if (!has(step.probe)) {
                for (const QString& statement : step.statements)
                    db_->execute(statement);
            }
        }
        // Written after the steps and to the exact v, even if no step carries that number. There
        // is no WHERE, so it covers whatever rows tbluser holds.
        db_->execute(QStringLiteral("UPDATE tbluser SET Versiyon=:v"), {{QStringLiteral("v"), v}});
    }
    // Sets the number alone and applies no step, so the tables stay as delivered. A test can then
    // tell from a missing table that the ladder trusted the version and did nothing.
    void setVersion(int v) {
        db_->execute(QStringLiteral("ALTER TABLE tbluser ADD Versiyon INT"));
        db_->execute(QStringLiteral("UPDATE tbluser SET Versiyon=:v"), {{QStringLiteral("v"), v}});
    }

    // Declared before db_, so that members destroyed in reverse order close the database before
    // its folder object goes.
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<Database> db_;
};

void TstSchema::init() {
    folder_ = std::make_unique<ProgramFolder>();
    db_ = folder_->openDatabase();
}

// The order matters: the connection has a file of the folder open, so it is closed before the
// folder object is destroyed.
void TstSchema::cleanup() {
    db_.reset();
    folder_.reset();
}

// Two copies are looked at: the fixture's for tables and missing columns, and an untouched one for
// the user row, whose first-use setting the fixture changes.
void TstSchema::deliveredDatabaseHasItsRows() {
    QVERIFY(!has(QStringLiteral("Select Versiyon From tbluser")));
    // The fixture turns the first-use window off; the delivered file itself has it on.
    QTemporaryDir dir;
    const QString pristine = dir.filePath(QStringLiteral("Veri.mdb"));
    // A copy is opened rather than the delivered file, so opening cannot alter it. The test needs
    // TELLAVO_DELIVERED to name the folder that holds the file.
    QVERIFY(QFile::copy(
        QDir(qEnvironmentVariable("TELLAVO_DELIVERED")).filePath(QStringLiteral("Veri.mdb")),
        pristine));
    // The connection is a temporary and closes at the end of this statement. The rows are read
    // afterwards, so the RowSet has to hold them on its own.
    const RowSet user = Database::open(pristine)->query(QStringLiteral("Select * From tbluser"));
    QCOMPARE(user.recordCount(), 1);
    QCOMPARE(user.row(0).text(QStringLiteral("User")), QStringLiteral("GüvenlikKapalı"));
    QCOMPARE(user.row(0).text(QStringLiteral("Kullanim")), QStringLiteral("false"));
    QCOMPARE(user.row(0).text(QStringLiteral("Hatirla")), QStringLiteral("T"));
    QCOMPARE(user.row(0).text(QStringLiteral("Password")), QString());
    QCOMPARE(db_->query(QStringLiteral("Select * From tblayar")).recordCount(), 1);
    QCOMPARE(db_->query(QStringLiteral("Select * From tblfirma")).recordCount(), 1);
    for (const char* table :
         {"tblmusteri", "tblislem", "tblstok", "tbltedarikci", "tbltedarikciislem"})
        QVERIFY2(has(QStringLiteral("Select * From ") + QLatin1String(table)), table);
    // The ladder and ensureCashBookTable make these two tables later. Other tests take their
    // absence here for granted when they check that something did or did not create them.
    QVERIFY(!has(QStringLiteral("Select * From tblsenet")));
    QVERIFY(!has(QStringLiteral("Select * From tblkasa")));
}

void TstSchema::withoutVersionColumnEveryStepRuns() {
    upgrade::run(*db_);
    QCOMPARE(version(), std::optional<int>(upgrade::currentVersion));
    for (const upgrade::Step& step : upgrade::steps())
        QVERIFY2(has(step.probe), qPrintable(step.probe));
    const RowSet settings =
        db_->query(QStringLiteral("Select Fisgenislik, UrunSiralama From tblayar"));
    QCOMPARE(settings.row(0).real(QStringLiteral("Fisgenislik")), 80.0);
    QCOMPARE(settings.row(0).text(QStringLiteral("UrunSiralama")), QStringLiteral("Adi"));
    // A second start finds nothing to do.
    upgrade::run(*db_);
    QCOMPARE(version(), std::optional<int>(upgrade::currentVersion));
}

void TstSchema::atCurrentVersionNothingRuns() {
    setVersion(upgrade::currentVersion);
    upgrade::run(*db_);
    QVERIFY(!has(QStringLiteral("Select * From tblsenet")));
    QCOMPARE(version(), std::optional<int>(upgrade::currentVersion));
    db_->execute(QStringLiteral("UPDATE tbluser SET Versiyon=2150"));
    upgrade::run(*db_);
    QCOMPARE(version(), std::optional<int>(2150));
}

void TstSchema::at2060TheInvoiceNumberStepIsSkipped() {
    bringTo(2025);
    db_->execute(QStringLiteral("UPDATE tbluser SET Versiyon=2060"));
    upgrade::run(*db_);
    QVERIFY(!has(QStringLiteral("Select FaturaNo From tbltedarikciislem")));
    QVERIFY(has(QStringLiteral("Select * From tdislemdetay")));
    QCOMPARE(version(), std::optional<int>(upgrade::currentVersion));
}

// Here the column the step would add already exists and holds a value. The step must not add it
// again, yet must still write its version, 2064, and leave F-1 as it was.
void TstSchema::at2050WithInvoiceNumberOnlyTheVersionMoves() {
    bringTo(2025);
    db_->execute(QStringLiteral("UPDATE tbluser SET Versiyon=2050"));
    db_->execute(QStringLiteral("ALTER TABLE tbltedarikciislem ADD FaturaNo VARCHAR(50)"));
    db_->execute(QStringLiteral("INSERT INTO tbltedarikciislem (FaturaNo) VALUES ('F-1')"));
    // The next step cannot create its table, so the ladder stops right after the
    // invoice number step and shows the version that step wrote.
    db_->execute(QStringLiteral("CREATE INDEX tdislemdetay ON tblstok (Adi)"));
    // SQLite keeps tables and indexes under one set of names, so an index called tdislemdetay
    // blocks the table of that name and the step throws. The 2064 read next shows that the step
    // before it was kept.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, upgrade::run(*db_));
    QCOMPARE(version(), std::optional<int>(2064));
    QCOMPARE(db_->query(QStringLiteral("Select FaturaNo From tbltedarikciislem"))
                 .row(0)
                 .text(QStringLiteral("FaturaNo")),
             QStringLiteral("F-1"));
}

void TstSchema::at2105ReceiptWidthKeepsItsValue() {
    bringTo(2105);
    db_->execute(QStringLiteral("ALTER TABLE tblayar ADD Fisgenislik DOUBLE"));
    db_->execute(QStringLiteral("ALTER TABLE tblayar ADD TermalYazici VARCHAR(100)"));
    db_->execute(QStringLiteral("UPDATE tblayar SET Fisgenislik=58, TermalYazici='FIS'"));
    upgrade::run(*db_);
    const RowSet settings =
        db_->query(QStringLiteral("Select Fisgenislik, TermalYazici From tblayar"));
    QCOMPARE(settings.row(0).real(QStringLiteral("Fisgenislik")), 58.0);
    QCOMPARE(settings.row(0).text(QStringLiteral("TermalYazici")), QStringLiteral("FIS"));
    QVERIFY(has(QStringLiteral("Select UrunSiralama From tblayar")));
    QCOMPARE(version(), std::optional<int>(upgrade::currentVersion));
}

void TstSchema::at2111TheReceiptPrinterPrintsThroughItsDriver() {
    bringTo(2111);
    db_->execute(QStringLiteral("UPDATE tblayar SET Fisgenislik=58, TermalYazici='FIS'"));
    upgrade::run(*db_);
    const RowSet settings = db_->query(QStringLiteral(
        "Select Fisgenislik, TermalYazici, FisBaglanti, FisPortu, FisKarakterTablosu, FisTabloNo, "
        "FisSutun, FisKesim, FisCekmece From tblayar"));
    const RowRef row = settings.row(0);
    QCOMPARE(row.real(QStringLiteral("Fisgenislik")), 58.0);
    QCOMPARE(row.text(QStringLiteral("TermalYazici")), QStringLiteral("FIS"));
    QCOMPARE(row.text(QStringLiteral("FisBaglanti")), QStringLiteral("Surucu"));
    QCOMPARE(row.integer(QStringLiteral("FisPortu")), 9100);
    QCOMPARE(row.text(QStringLiteral("FisKarakterTablosu")), QStringLiteral("PC857"));
    QCOMPARE(row.integer(QStringLiteral("FisTabloNo")), 13);
    QCOMPARE(row.integer(QStringLiteral("FisSutun")), 0);
    QCOMPARE(row.text(QStringLiteral("FisKesim")), QStringLiteral("Tam"));
    QCOMPARE(row.integer(QStringLiteral("FisCekmece")), 0);
    QCOMPARE(version(), std::optional<int>(upgrade::currentVersion));
}

void TstSchema::withoutSettingsRowTheVersionStillAdvances() {
    db_->execute(QStringLiteral("DELETE FROM tblayar"));
    upgrade::run(*db_);
    QCOMPARE(db_->query(QStringLiteral("Select * From tblayar")).recordCount(), 0);
    QCOMPARE(version(), std::optional<int>(upgrade::currentVersion));
}

void TstSchema::failingStepIsUndoneAndRetriedNextStart() {
    // The receipt step adds two columns and then writes the width; a trigger makes that
    // write fail after both columns were added.
    for (const QString& sql :
         db_->engine().refuseChanges(QStringLiteral("tblayar"), QStringLiteral("ayarlar kilitli"),
                                     QStringLiteral("ayarlar kilitli")))
        db_->execute(sql);
    try {
        upgrade::run(*db_);
        QFAIL("the ladder should have stopped");
    } catch (const DatabaseError& e) {
        QCOMPARE(e.text(), QStringLiteral("ayarlar kilitli"));
    }
    QCOMPARE(version(), std::optional<int>(2105));
    QVERIFY(!has(QStringLiteral("Select Fisgenislik From tblayar")));
    QVERIFY(!has(QStringLiteral("Select TermalYazici From tblayar")));

    // Mended, the next start goes on from that step.
    db_->execute(QStringLiteral("DROP TRIGGER tblayar_never_changed"));
    upgrade::run(*db_);
    QCOMPARE(version(), std::optional<int>(upgrade::currentVersion));
    QCOMPARE(db_->query(QStringLiteral("Select Fisgenislik From tblayar"))
                 .row(0)
                 .real(QStringLiteral("Fisgenislik")),
             80.0);
}

// Covers three cases of ensureExpiryColumn: the column is missing and gets added, it is present,
// and the whole table is missing, which throws instead of creating a table.
void TstSchema::expiryColumnCheck() {
    upgrade::run(*db_);
    db_->execute(QStringLiteral("ALTER TABLE tblstok DROP COLUMN SonKullanmaTarihi"));
    upgrade::ensureExpiryColumn(*db_);
    QVERIFY(has(QStringLiteral("Select SonKullanmaTarihi From tblstok")));
    upgrade::ensureExpiryColumn(*db_); // present: nothing to do

    db_->execute(QStringLiteral("DROP TABLE tblstok"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, upgrade::ensureExpiryColumn(*db_));
}

void TstSchema::cashBookTableIsCreatedWhenMissing() {
    upgrade::run(*db_);
    upgrade::ensureCashBookTable(*db_);
    QCOMPARE(schema::columnNames(*db_, QStringLiteral("tblkasa")).join(QLatin1Char(',')).toLower(),
             QStringLiteral("kimlik,tarih,saat,tur,aciklama,giren,cikan,tip"));
    db_->execute(QStringLiteral("INSERT INTO tblkasa (Giren) VALUES (10000)"));
    db_->execute(QStringLiteral("Update tblkasa Set Tip='Nakit' Where Tip is Null or Tip=''"));
    QCOMPARE(
        db_->query(QStringLiteral("Select Tip From tblkasa")).row(0).text(QStringLiteral("Tip")),
        QStringLiteral("Nakit"));
    upgrade::ensureCashBookTable(*db_); // present: left alone
    QCOMPARE(db_->query(QStringLiteral("Select * From tblkasa")).recordCount(), 1);
}

// Fills the tables with small amounts and reads them through the saved queries. Amounts are stored
// in ten-thousandths, so 1500000 stands for 150,00.
void TstSchema::savedQueriesMeetTheirUse() {
    upgrade::run(*db_);
    auto exec = [this](const char* sql) { db_->execute(QString::fromUtf8(sql)); };
    exec("INSERT INTO tblmusteri (Sirano, Adi, Soyadi, Cep) VALUES (1,'ALİ','KAYA','5321112233'),"
         "(2,'VELİ','ÇAK','5000000000'),(3,'AYŞE','AK','')");
    // ALİ owes 150 - 50; VELİ has paid more than his debt; AYŞE has only a debt.
    exec("INSERT INTO tblislem (Islemid, Borc, Tahsilat, Tarih, OdemeSozuTarihi) VALUES "
         "(1,1500000,0,'2024-01-01','2024-02-01'),(1,0,500000,'2024-01-05',NULL),"
         "(2,100000,0,'2024-01-01',NULL),(2,0,200000,'2024-01-02',NULL),"
         "(3,25000,NULL,'2024-01-03','2024-01-10')");
    // ALİ has 1500000 - 500000 = 1000000, shown as 100,00. VELİ has 100000 - 200000, below zero,
    // and is left out. AYŞE's Tahsilat is NULL and has to count as zero: a plain subtraction would
    // give NULL and lose her 2,50.
    const RowSet debtors = db_->query(
        QStringLiteral("Select Adi, Soyadi, Cep, Bakiye From borclulistesi Order By Adi"));
    QCOMPARE(debtors.recordCount(), 2);
    QCOMPARE(debtors.row(0).text(QStringLiteral("Adi")), QStringLiteral("ALİ"));
    QCOMPARE(debtors.row(0).money(QStringLiteral("Bakiye")).toText(), QStringLiteral("100,00"));
    QCOMPARE(debtors.row(1).money(QStringLiteral("Bakiye")).toText(), QStringLiteral("2,50"));

    // ALİ's promise falls exactly on the bound date, which <= includes, and AYŞE's lies before it.
    // The rows whose promise date is NULL do not satisfy the comparison.
    const RowSet promises = db_->query(
        QStringLiteral("Select Adi, Soyadi, Borc, Tarih, OdemeSozuTarihi From OdemeSozuListesi "
                       "Where OdemeSozuTarihi<=:d Order By Adi"),
        {{QStringLiteral("d"), QDate(2024, 2, 1)}});
    QCOMPARE(promises.recordCount(), 2);
    QCOMPARE(promises.row(0).date(QStringLiteral("OdemeSozuTarihi")), QDate(2024, 2, 1));

    exec("INSERT INTO tbltedarikci (Kimlik, Adi, Sektoru, Telefon) VALUES "
         "(1,'TOPTANCI','GIDA','212')");
    exec("INSERT INTO tbltedarikciislem (TedarikciKimlik, Borc, Odeme, Tarih, OdemeSozuTarihi) "
         "VALUES (1,300000,100000,'2024-01-01','2024-03-01')");
    // 300000 - 100000 leaves 200000, shown as 20,00.
    const RowSet suppliers =
        db_->query(QStringLiteral("Select Adi, Sektoru, Telefon, Bakiye From borclutdlistesi"));
    QCOMPARE(suppliers.recordCount(), 1);
    QCOMPARE(suppliers.row(0).money(QStringLiteral("Bakiye")).toText(), QStringLiteral("20,00"));
    QCOMPARE(db_->query(QStringLiteral("Select Adi, Sektoru, Borc, Tarih, OdemeSozuTarihi "
                                       "From OdemeSozutdListesi"))
                 .recordCount(),
             1);

    exec("INSERT INTO tblpesinislem (Kimlik, Tarih, Tutar) VALUES (7,'2024-05-05',30000)");
    exec("INSERT INTO tblpesinislemdetay (islemid, UrunAdi, Fiyat, Miktar, Tutar) "
         "VALUES (7,'EKMEK',10000,3,30000)");
    // The detail row was inserted without a date. The 5 May comes from the sale with Kimlik 7, to
    // which its islemid points.
    const RowSet sales = db_->query(
        QStringLiteral("Select UrunAdi, Fiyat, Miktar, Tutar, Tarih From tblpesinsatislar"));
    QCOMPARE(sales.recordCount(), 1);
    QCOMPARE(sales.row(0).date(QStringLiteral("Tarih")), QDate(2024, 5, 5));
}

void TstSchema::missingIndexesAreCreated() {
    auto indexes = [this] {
        return schema::indexNames(*db_).filter(QRegularExpression(QStringLiteral("^idx_"))).size();
    };
    QCOMPARE(indexes(), 6);
    upgrade::run(*db_);
    db_->execute(QStringLiteral("DROP INDEX idx_tblislem_musteri_tarih"));
    QCOMPARE(indexes(), 5);
    schema::prepareForRun(*db_);
    // The cash book's two come with its table; the cash sales' two, those of the lines of
    // credit lines and of supplier invoices and the notes' due dates come with the tables the
    // ladder made; the trail's comes with its own table; customers and suppliers get one
    // phone-key index for each of their three numbers, and the lines one by date for the day's
    // summary; the lines one by date and time for the date-range report.
    QCOMPARE(indexes(), 21);
    for (const char* name :
         {"idx_tblpesinislemdetay_islemid", "idx_tblislemdetay_fatura", "idx_tdislemdetay_fatura",
          "idx_tblsenet_odemetarihi", "idx_tblmusteri_cep_key", "idx_tbltedarikci_fax_key"})
        QVERIFY2(schema::indexNames(*db_).contains(QString::fromLatin1(name)), name);
    QVERIFY(db_->canPrepare(QStringLiteral("SELECT posting_key FROM cash_posting_source")));
    QVERIFY(db_->canPrepare(QStringLiteral("SELECT product_key FROM line_product")));
}

TELLAVO_TEST_CLASS(TstSchema)
#include "tst_schema.moc"
