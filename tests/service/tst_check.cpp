#include "app/screenregistry.h"
#include "cash/cashbook.h"
#include "customers/customerrecords.h"
#include "data/database.h"
#include "data/runningbalance.h"
#include "platform/configuration.h"
#include "service/datacheck.h"
#include "service/frmverikontrol.h"
#include "service/tablefile.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

QStringList texts(const datacheck::Finding& f) {
    return {f.what, f.where, f.stored, f.right};
}

QList<QStringList> findings(const datacheck::Report& report) {
    QList<QStringList> out;
    for (const datacheck::Finding& f : report.findings)
        out << texts(f);
    return out;
}

} // namespace

// The check of every stored figure on a small book made by the program's own operations and
// then damaged by hand, as a tool other than the program could.
class TstCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void bookKeptByTheProgramIsRight();
    void damageIsFoundAndBalancesAreRepaired();
    void paperPostingsSharedByACollectionAreLinks();
    void commandLineCheck();

private:
    qint64 addLine(qint64 customer, const char* date, qint64 borc, qint64 tahsilat);

    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScreenRegistry> screens_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    qint64 ali_ = 0;
    qint64 veli_ = 0;
    qint64 collection_ = 0;
};

qint64 TstCheck::addLine(qint64 customer, const char* date, qint64 borc, qint64 tahsilat) {
    db().execute(QStringLiteral("INSERT INTO tblislem (Islemid, Yapilan, Tarih, Borc, Tahsilat) "
                                "VALUES (:m, 'EKMEK', :t, :b, :c)"),
                 {{QStringLiteral("m"), customer},
                  {QStringLiteral("t"), QString::fromLatin1(date)},
                  {QStringLiteral("b"), borc},
                  {QStringLiteral("c"), tahsilat}});
    const qint64 key = db().lastInsertId();
    runningbalance::placeNewLine(db(), runningbalance::customerLedger(), customer,
                                 {QDate::fromString(QString::fromLatin1(date), Qt::ISODate), key});
    return key;
}

void TstCheck::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2026, 3, 10), QTime(14, 5, 9)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    screens_ = std::make_unique<ScreenRegistry>();
    prompts_ = std::make_unique<ScriptedPrompts>();
    CustomerFields ali;
    ali.adi = QStringLiteral("ALİ");
    ali.soyadi = QStringLiteral("KAYA");
    ali_ = customers::add(db(), ali,
                          customers::OpeningBalance{Money::fromWhole(100), QDate(2026, 1, 1), {}});
    runningbalance::recompute(db(), runningbalance::customerLedger(), ali_);
    addLine(ali_, "2026-01-05", 0, 300000);
    addLine(ali_, "2026-02-01", 500000, 0);
    CustomerFields veli;
    veli.adi = QStringLiteral("VELİ");
    veli_ = customers::add(db(), veli, Money());
    addLine(veli_, "2026-01-02", 200000, 0);
    collection_ = addLine(veli_, "2026-01-03", 0, 50000);
    cashbook::post(db(),
                   cashbook::Entry{QDate(2026, 1, 3), QTime(9, 0), cashbook::Direction::In,
                                   QStringLiteral("Nakit"), QStringLiteral("VELİ"),
                                   Money::fromWhole(5)},
                   cashbook::Source{cashbook::SourceKind::Collection, collection_});
}

void TstCheck::cleanup() {
    QVERIFY(prompts_->allAnswersUsed());
    prompts_.reset();
    screens_.reset();
    folder_.reset();
    clock_.reset();
}

void TstCheck::bookKeptByTheProgramIsRight() {
    const datacheck::Report report = datacheck::run(db());
    QCOMPARE(findings(report), QList<QStringList>());
    QCOMPARE(report.linesWalked, 5);
    // Right balances under a flag that says they were never computed: the flag is mended.
    db().execute(QStringLiteral("UPDATE tblmusteri SET YuruyenBakiyeHesapla = 0 WHERE Sirano = :m"),
                 {{QStringLiteral("m"), veli_}});
    const datacheck::Report flagged = datacheck::run(db());
    QCOMPARE(findings(flagged), (QList<QStringList>{{"Bakiye hesaplandı işareti",
                                                     QStringLiteral("Müşteri %1 VELİ").arg(veli_),
                                                     "hesaplanmadı", "hesaplandı"}}));
    QCOMPARE(datacheck::repair(db(), flagged), 1);
    QCOMPARE(findings(datacheck::run(db())), QList<QStringList>());
}

// A collection taken from a note shares the note's posting: both links are known, and a
// share whose note was deleted is found like any other link to a deleted source.
void TstCheck::paperPostingsSharedByACollectionAreLinks() {
    db().execute(
        QStringLiteral("INSERT INTO tblsenet (SenetTuru, Tutar) VALUES ('Alınan', 20000)"));
    const qint64 note = db().lastInsertId();
    const qint64 collection = addLine(veli_, "2026-01-04", 0, 20000);
    cashbook::postOnce(db(),
                       cashbook::Entry{QDate(2026, 1, 4), QTime(9, 0), cashbook::Direction::In,
                                       QStringLiteral("Senet"), QStringLiteral("VELİ"),
                                       Money::fromWhole(2)},
                       cashbook::Source{cashbook::SourceKind::Collection, collection},
                       cashbook::Source{cashbook::SourceKind::Note, note});
    QCOMPARE(findings(datacheck::run(db())), QList<QStringList>());

    db().execute(QStringLiteral("DELETE FROM tblsenet WHERE Kimlik = :k"),
                 {{QStringLiteral("k"), note}});
    const QList<QStringList> found = findings(datacheck::run(db()));
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().first(), QStringLiteral("Kaynağı silinmiş kasa kaydı"));
    QCOMPARE(found.first().at(2), QStringLiteral("senet %1").arg(note));
}

void TstCheck::damageIsFoundAndBalancesAreRepaired() {
    // A balance changed by hand in the middle of a computed book.
    db().execute(QStringLiteral("UPDATE tblislem SET YuruyenBakiye = 12345 WHERE Islemid = :m AND "
                                "Tarih = '2026-01-05'"),
                 {{QStringLiteral("m"), ali_}});
    // The collection behind a cash-book posting deleted without its posting.
    db().execute(QStringLiteral("DELETE FROM tblislem WHERE Sirano = :k"),
                 {{QStringLiteral("k"), collection_}});
    // An amount stored as text (the file keeps it; a server's Money type refuses it), and a
    // product line of a credit line that is gone.
    const bool textInMoney = folder_->server().isEmpty();
    if (textInMoney)
        db().execute(QStringLiteral("UPDATE tblislem SET Fiyat = '12,50' WHERE Islemid = :m AND "
                                    "Tarih = '2026-02-01'"),
                     {{QStringLiteral("m"), ali_}});
    db().execute(QStringLiteral(
        "INSERT INTO tblislemdetay (FaturaKimlik, Adi, Fiyat, Tutar) VALUES (999, 'ÇAY', 1, 1)"));
    const qint64 posting = *cashbook::find(db(), {cashbook::SourceKind::Collection, collection_});
    const qint64 damagedPrice =
        db().query(QStringLiteral("SELECT Sirano FROM tblislem WHERE Tarih = '2026-02-01'"))
            .row(0)
            .integer(QStringLiteral("Sirano"));
    const qint64 handChanged = damagedPrice - 1;
    QList<QStringList> found{
        {"Yürüyen bakiye (1 satırda yanlış)",
         QStringLiteral("Müşteri %1 ALİ KAYA, işlem %2 (05.01.2026)").arg(ali_).arg(handChanged),
         "1,2345", "70,00"},
        {"Kaynağı silinmiş kasa kaydı", QStringLiteral("kasa kaydı %1").arg(posting),
         QStringLiteral("tahsilat %1").arg(collection_), "tblislem kaydı yok"},
        {"Borç satırı olmayan ürün satırı", "tblislemdetay 1", "tblislem 999", "kayıt yok"},
        {"Bozuk para değeri", QStringLiteral("tblislem kayıt %1, Fiyat").arg(damagedPrice),
         "'12,50' (text)", "tam sayı"},
    };
    if (!textInMoney)
        found.removeLast();
    QCOMPARE(findings(datacheck::run(db())), found);

    frmverikontrol& screen = screens_->verikontrol();
    whileShown(
        screen, [&] { screen.openModal(); },
        [&] {
            auto* grid = screen.findChild<QTableView*>(QStringLiteral("grd_sonuc"));
            QCOMPARE(grid->model()->rowCount(), found.size());
            QCOMPARE(grid->model()->index(0, 2).data().toString(), QStringLiteral("1,2345"));
            // The list as a workbook, read back.
            const QString sheet = folder_->file(QStringLiteral("kontrol.xlsx"));
            prompts_->answerFile(sheet);
            screen.findChild<QPushButton*>(QStringLiteral("btn_excel"))->click();
            const FileTable written = tablefile::readWorkbook(sheet);
            QCOMPARE(written.size(), found.size() + 1);
            QCOMPARE(written.at(1).cells.at(3).text, QStringLiteral("70,00"));

            prompts_->answer(Prompts::Yes);
            prompts_->answer(Prompts::Ok);
            QTest::keyClick(screen.findChild<QPushButton*>(QStringLiteral("btn_onar")),
                            Qt::Key_Space);
            QCOMPARE(
                prompts_->shown().at(prompts_->shown().size() - 2).text,
                QStringLiteral("1 hesabın yürüyen bakiyeleri satırlarından yeniden hesaplanacak. "
                               "Devam edilsin mi?"));
            QCOMPARE(prompts_->last().text, QStringLiteral("1 hesabın bakiyeleri onarıldı."));
            // What the lines cannot mend stays listed.
            QCOMPARE(grid->model()->rowCount(), found.size() - 1);
            QVERIFY(!screen.findChild<QPushButton*>(QStringLiteral("btn_onar"))->isEnabled());
            screen.reject();
        });
    const auto stored =
        db().query(QStringLiteral("SELECT YuruyenBakiye FROM tblislem WHERE Sirano = :k"),
                   {{QStringLiteral("k"), handChanged}});
    QCOMPARE(stored.row(0).money(QStringLiteral("YuruyenBakiye")), Money::fromWhole(70));
    QCOMPARE(findings(datacheck::run(db())), found.mid(1));
    // The posting of the deleted source is listed, never deleted.
    QCOMPARE(cashbook::find(db(), {cashbook::SourceKind::Collection, collection_}),
             std::optional<qint64>(posting));
}

// The terminal's check of the program folder: its findings as lines and its exit code.
void TstCheck::commandLineCheck() {
    const auto runTool = [this](const QStringList& arguments, QString* out) {
        QProcess tool;
        tool.start(QStringLiteral(TELLAVO_KONTROL), arguments);
        if (!tool.waitForFinished(60000))
            return -1;
        *out = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
        return tool.exitCode();
    };
    QString out;
    QCOMPARE(runTool({folder_->path()}, &out), 0);
    QCOMPARE(out, QStringLiteral("5 satır kontrol edildi, 0 sorun bulundu, 0 tanesi programdaki "
                                 "\"Veri Kontrolü\" ile onarılabilir.\n"));
    db().execute(QStringLiteral("UPDATE tblislem SET YuruyenBakiye = 1 WHERE Islemid = :m"),
                 {{QStringLiteral("m"), veli_}});
    QCOMPARE(runTool({QStringLiteral("--tam"), folder_->path()}, &out), 1);
    QVERIFY2(
        out.startsWith(QStringLiteral("Yürüyen bakiye (2 satırda yanlış)\tMüşteri %1 VELİ, işlem ")
                           .arg(veli_)),
        qPrintable(out));
    // A file that refuses the password; a server database that is not there.
    if (folder_->server().isEmpty()) {
        folder_->writeDatabasePassword(QStringLiteral("başka"));
    } else {
        QFile configuration(folder_->file(Configuration::fileName()));
        QVERIFY(configuration.open(QIODevice::ReadOnly));
        const QByteArray text = configuration.readAll().replace("dbname=", "dbname=yok_");
        configuration.close();
        QVERIFY(configuration.open(QIODevice::WriteOnly | QIODevice::Truncate));
        configuration.write(text);
    }
    QCOMPARE(runTool({folder_->path()}, &out), 2);
    QVERIFY(!out.isEmpty());
}

TELLAVO_TEST_CLASS(TstCheck)
#include "tst_check.moc"
