#include "app/screenregistry.h"
#include "customers/customerrecords.h"
#include "customers/frmdefter.h"
#include "customers/ledger.h"
#include "data/database.h"
#include "platform/report/render.h"
#include "reports/frmmusteri_listesi.h"
#include "reports/frmtariharasi.h"
#include "slips/frmekstre_ayarla.h"
#include "slips/frmtumveresiyefisi.h"
#include "support/documents.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

Money tl(const char* text) {
    return *Money::parse(QString::fromUtf8(text));
}

ledger::Line debt(const char* yapilan, QDate date, const char* amount, QTime time = {10, 0}) {
    ledger::Line l;
    l.yapilan = QString::fromUtf8(yapilan);
    l.adet = 1;
    l.fiyat = tl(amount);
    l.birim = QStringLiteral("ADET");
    l.tarih = date;
    l.saat = time;
    l.borc = tl(amount);
    l.aciklama = QStringLiteral("AÇIKLAMA ") + l.yapilan;
    return l;
}

ledger::Line collection(const char* yapilan, QDate date, const char* amount, QTime time = {11, 0}) {
    ledger::Line l;
    l.yapilan = QString::fromUtf8(yapilan);
    l.tarih = date;
    l.saat = time;
    l.tahsilat = tl(amount);
    return l;
}

qint64 addCustomer(const char* adi, const char* soyadi, const QString& group = {}) {
    CustomerFields fields;
    fields.adi = QString::fromUtf8(adi);
    fields.soyadi = QString::fromUtf8(soyadi);
    fields.ozelAlan = group;
    return customers::add(db(), fields, Money());
}

QStringList column(const RowSet& rows, const QString& name) {
    QStringList texts;
    for (int i = 0; i < rows.recordCount(); ++i)
        texts << rows.row(i).text(name);
    return texts;
}

QString pdfTextOf(const report::Document& document) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("rapor.pdf"));
    if (!report::writePdf(document, pdf))
        return {};
    return pdfText(pdf, true).replace(QChar(0xFB01), QStringLiteral("fi"));
}

// The texts in this order on one printed line, with only blanks between them.
bool hasLine(const QString& text, const QStringList& texts) {
    QStringList escaped;
    for (const QString& t : texts)
        escaped << QRegularExpression::escape(t);
    return text.contains(QRegularExpression(escaped.join(QStringLiteral("[ \\t]+"))));
}

template <typename T> T* child(QWidget& screen, const char* name) {
    T* found = screen.findChild<T*>(QString::fromUtf8(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

const QDate march15(2024, 3, 15);

} // namespace

// The statement dialog of the account book and the transaction report by date range: the
// lines their choices select, the form they print in and the workbooks they write.
class TstStatement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void choicesSelectLinesAndForm_data();
    void choicesSelectLinesAndForm();
    void bookFilteredToDebtsStillPrintsEveryLine();
    void datesProposeTheMonthBefore_data();
    void datesProposeTheMonthBefore();
    void detailedStatementLocksTheOtherChoicesAndStaysOpen();
    void exportWritesTheTenColumns();
    void transactionReportFiguresByHand_data();
    void transactionReportFiguresByHand();
    void transactionExportCarriesTheDebtorsBalance();

private:
    // Opens the dialog for the customer and runs `steps` while it is shown.
    void withDialog(const std::function<void()>& steps);
    void withReport(const std::function<void()>& steps);

    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<frmekstre_ayarla> dialog_;
    std::unique_ptr<frmtariharasi> report_;
    QStringList printed_; // each request the dialogs made, one text each
    RowSet lines_;
    StatementTotals totals_;
    TransactionFilter reportFilter_;
    qint64 ali_ = 0;
};

void TstStatement::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(march15, QTime(12, 0)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    prompts_ = std::make_unique<ScriptedPrompts>();
    printed_.clear();
    StatementPrinting printing;
    printing.receipt = [this](const SlipCustomer& c, const RowSet& lines, const VatNote& vat,
                              QWidget*) {
        printed_ << QStringLiteral("receipt %1 %2").arg(c.sirano).arg(vat.text());
        lines_ = lines;
    };
    printing.a4 = [this](const SlipCustomer& c, const RowSet& lines, const StatementTotals& t,
                         const VatNote& vat, bool withDescriptions, QWidget*) {
        printed_ << QStringLiteral("%1 %2 %3")
                        .arg(withDescriptions ? QStringLiteral("a4 described")
                                              : QStringLiteral("a4"))
                        .arg(c.sirano)
                        .arg(vat.text());
        lines_ = lines;
        totals_ = t;
    };
    printing.detailed = [this](qint64 sirano, const VatNote& vat, QWidget*) {
        printed_ << QStringLiteral("detailed %1 %2").arg(sirano).arg(vat.text());
    };
    dialog_ = std::make_unique<frmekstre_ayarla>(printing);
    report_ = std::make_unique<frmtariharasi>([this](const TransactionFilter& f, QWidget*) {
        printed_ << QStringLiteral("transactions");
        reportFilter_ = f;
    });

    // ALİ's book: two lines on 1 March entered in the order collection, debt; a line before
    // and after the range; two collections on the range's last day.
    ali_ = addCustomer("ALİ", "KAYA");
    for (const ledger::Line& line :
         {debt("ÇAY", QDate(2024, 2, 10), "100,00"),
          collection("PEŞİNAT", QDate(2024, 3, 1), "10,00", QTime(15, 0)),
          debt("ŞEKER", QDate(2024, 3, 1), "50,00", QTime(9, 0)),
          collection("İKİNCİ ÖDEME", QDate(2024, 3, 10), "20,00", QTime(18, 0)),
          collection("ÜÇÜNCÜ ÖDEME", QDate(2024, 3, 10), "5,00", QTime(8, 0)),
          collection("SONRAKİ", QDate(2024, 3, 11), "1,00")})
        ledger::add(db(), ali_, line);
}

void TstStatement::cleanup() {
    QVERIFY(prompts_->allAnswersUsed());
    report_.reset();
    dialog_.reset();
    prompts_.reset();
    folder_.reset();
    clock_.reset();
}

void TstStatement::withDialog(const std::function<void()>& steps) {
    SlipCustomer ali;
    ali.sirano = ali_;
    ali.adi = QStringLiteral("ALİ");
    const StatementTotals book{QStringLiteral("150,00"), QStringLiteral("36,00"),
                               QStringLiteral("114,00"), QString()};
    whileShown(
        *dialog_, [&] { dialog_->openFor(ali, book); }, steps);
}

void TstStatement::withReport(const std::function<void()>& steps) {
    whileShown(
        *report_, [&] { report_->openModal(); }, steps);
}

void TstStatement::choicesSelectLinesAndForm_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("ranged");
    QTest::addColumn<bool>("described");
    QTest::addColumn<bool>("receipt");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("range");
    QTest::newRow("collections in a range, the last day in, same day in entry order")
        << "rdbtn_tahsilatlar" << true << false << false << "a4 1 "
        << QStringList{"PEŞİNAT", "İKİNCİ ÖDEME", "ÜÇÜNCÜ ÖDEME"} << "01.03.2024-10.03.2024";
    QTest::newRow("debts on a receipt") << "rdbtn_borclar" << false << false << true << "receipt 1 "
                                        << QStringList{"ÇAY", "ŞEKER"} << "";
    QTest::newRow("every line with the descriptions")
        << "rdbtn_tumislemler" << false << true << false << "a4 described 1 "
        << QStringList{"ÇAY", "PEŞİNAT", "ŞEKER", "İKİNCİ ÖDEME", "ÜÇÜNCÜ ÖDEME", "SONRAKİ"} << "";
}

void TstStatement::choicesSelectLinesAndForm() {
    QFETCH(QString, kind);
    QFETCH(bool, ranged);
    QFETCH(bool, described);
    QFETCH(bool, receipt);
    QFETCH(QString, request);
    QFETCH(QStringList, lines);
    QFETCH(QString, range);
    withDialog([&] {
        child<QRadioButton>(*dialog_, kind.toUtf8().constData())->setChecked(true);
        child<QCheckBox>(*dialog_, "chkboxtarih")->setChecked(ranged);
        QCOMPARE(child<QDateEdit>(*dialog_, "dtilktarih")->isEnabled(), ranged);
        child<QDateEdit>(*dialog_, "dtilktarih")->setDate(QDate(2024, 3, 1));
        child<QDateEdit>(*dialog_, "dtsontarih")->setDate(QDate(2024, 3, 10));
        child<QCheckBox>(*dialog_, "cb_aciklama")->setChecked(described);
        child<QCheckBox>(*dialog_, "cb_fisyazdir")->setChecked(receipt);
        child<QPushButton>(*dialog_, "Button1")->click();
    });
    QCOMPARE(printed_, QStringList{request});
    QCOMPARE(column(lines_, QStringLiteral("Yapilan")), lines);
    if (!receipt) {
        QCOMPARE(totals_.tarihAraligi, range);
        QCOMPARE(totals_.toplamKalan, QStringLiteral("114,00"));
    }
    // The receipt form is unticked for the next statement; the other choices stay.
    withDialog([&] {
        QVERIFY(!child<QCheckBox>(*dialog_, "cb_fisyazdir")->isChecked());
        QCOMPARE(child<QCheckBox>(*dialog_, "chkboxtarih")->isChecked(), ranged);
        QVERIFY(child<QRadioButton>(*dialog_, kind.toUtf8().constData())->isChecked());
        dialog_->reject();
    });
}

void TstStatement::bookFilteredToDebtsStillPrintsEveryLine() {
    ScreenRegistry screens;
    const RowSet record = customers::byNumber(db(), ali_);
    screens.defter().receiveCustomer(record.row(0));
    // The book lists the debts only, the last of them selected.
    auto* filter = screens.defter().findChild<QComboBox*>(QStringLiteral("cmbox_kayitlar"));
    filter->setCurrentIndex(1);
    QString text;
    QPointer<QTimer> waiting = whenModalShown([&](QWidget* dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("frmekstre_ayarla"));
        // The statement as the preview holds it, read before the preview closes.
        whenModalShown([&](QWidget* preview) {
            text = pdfTextOf(screens.tumveresiyefisi().prepare(QStringLiteral("frx_ekstregenis")));
            preview->close();
        });
        dialog->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    });
    screens.defter().findChild<QPushButton*>(QStringLiteral("SpeedButton5"))->click();
    if (waiting)
        waiting->deleteLater();
    QVERIFY(!screens.ekstre_ayarla().isVisible());

    for (const char* line : {"ÇAY", "PEŞİNAT", "ŞEKER", "İKİNCİ ÖDEME", "ÜÇÜNCÜ ÖDEME", "SONRAKİ"})
        QVERIFY2(text.contains(QString::fromUtf8(line)), line);
}

void TstStatement::datesProposeTheMonthBefore_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("first");
    QTest::newRow("31 March of a leap year") << QDate(2024, 3, 31) << QDate(2024, 2, 29);
    QTest::newRow("31 March") << QDate(2023, 3, 31) << QDate(2023, 2, 28);
    QTest::newRow("15 January") << QDate(2024, 1, 15) << QDate(2023, 12, 15);
}

void TstStatement::datesProposeTheMonthBefore() {
    QFETCH(QDate, today);
    QFETCH(QDate, first);
    clock_->clock().set(QDateTime(today, QTime(9, 0)));
    withDialog([&] {
        QCOMPARE(child<QDateEdit>(*dialog_, "dtilktarih")->date(), first);
        QCOMPARE(child<QDateEdit>(*dialog_, "dtsontarih")->date(), today);
        // The tax note and the detailed statement start unticked every time.
        QVERIFY(!child<QCheckBox>(*dialog_, "chkbox_kdv")->isChecked());
        QVERIFY(!child<QCheckBox>(*dialog_, "chkbox_fullekstre")->isChecked());
        child<QCheckBox>(*dialog_, "chkbox_kdv")->setChecked(true);
        child<QCheckBox>(*dialog_, "chkbox_fullekstre")->setChecked(true);
        dialog_->reject();
    });
    withReport([&] {
        QCOMPARE(child<QDateEdit>(*report_, "dtilktarih")->date(), first);
        QCOMPARE(child<QDateEdit>(*report_, "dtsontarih")->date(), today);
        report_->reject();
    });
    withDialog([&] {
        QVERIFY(!child<QCheckBox>(*dialog_, "chkbox_kdv")->isChecked());
        QVERIFY(!child<QCheckBox>(*dialog_, "chkbox_fullekstre")->isChecked());
        dialog_->reject();
    });
}

void TstStatement::detailedStatementLocksTheOtherChoicesAndStaysOpen() {
    withDialog([&] {
        auto* ranged = child<QCheckBox>(*dialog_, "chkboxtarih");
        auto* described = child<QCheckBox>(*dialog_, "cb_aciklama");
        auto* receipt = child<QCheckBox>(*dialog_, "cb_fisyazdir");
        auto* detailed = child<QCheckBox>(*dialog_, "chkbox_fullekstre");
        auto* percent = child<QSpinBox>(*dialog_, "spnedt_yüzde");
        QVERIFY(!percent->isVisible());
        receipt->setChecked(true);
        // A receipt has no room for descriptions: the receipt box gives way.
        described->setChecked(true);
        QVERIFY(!receipt->isChecked());
        QVERIFY(!receipt->isEnabled());
        ranged->setChecked(true);

        detailed->setChecked(true);
        for (QCheckBox* box : {ranged, described, receipt}) {
            QVERIFY(!box->isChecked());
            QVERIFY(!box->isEnabled());
        }
        QVERIFY(!child<QDateEdit>(*dialog_, "dtilktarih")->isEnabled());
        detailed->setChecked(false);
        for (QCheckBox* box : {ranged, described, receipt}) {
            QVERIFY(!box->isChecked());
            QVERIFY(box->isEnabled());
        }

        detailed->setChecked(true);
        child<QCheckBox>(*dialog_, "chkbox_kdv")->setChecked(true);
        QVERIFY(percent->isVisible());
        percent->setValue(8);
        child<QComboBox>(*dialog_, "cbbox_kdv")->setCurrentIndex(1);
        child<QPushButton>(*dialog_, "Button1")->click();
        QVERIFY(dialog_->isVisible());
        QCOMPARE(printed_,
                 QStringList{QStringLiteral("detailed 1 Fiyatlarımızda % 8 KDV hariçtir.")});
        dialog_->reject();
    });
}

void TstStatement::exportWritesTheTenColumns() {
    const QString chosen = folder_->file(QStringLiteral("ekstre"));
    prompts_->answerFile(chosen);
    withDialog([&] {
        child<QRadioButton>(*dialog_, "rdbtn_borclar")->setChecked(true);
        child<QCheckBox>(*dialog_, "chkboxtarih")->setChecked(false);
        // The receipt form and the tax note do not change the workbook.
        child<QCheckBox>(*dialog_, "cb_fisyazdir")->setChecked(true);
        child<QCheckBox>(*dialog_, "chkbox_kdv")->setChecked(true);
        child<QPushButton>(*dialog_, "Button2")->click();
    });
    QCOMPARE(prompts_->last().kind, QStringLiteral("saveFile"));
    QVERIFY(!QFile::exists(chosen));
    const QList<QStringList> cells = sheetCells(chosen + QStringLiteral(".xlsx"));
    QCOMPARE(cells.size(), 3);
    QCOMPARE(cells[0], (QStringList{"Satılan Ürün/Yapılan İş", "Fiyat", "Adet", "", "Tarih", "Saat",
                                    "Tahsilat", "Borç", "Bakiye", "Açıklama"}));
    QCOMPARE(cells[1].size(), 10);
    QCOMPARE(cells[1][0], QStringLiteral("ÇAY"));
    QCOMPARE(cells[1][1].toDouble(), 100.0);
    QCOMPARE(cells[1][3], QStringLiteral("ADET"));
    QCOMPARE(cells[1][5], QStringLiteral("10:00:00"));
    QCOMPARE(cells[1][7].toDouble(), 100.0);
    QCOMPARE(cells[1][8].toDouble(), 100.0);
    QCOMPARE(cells[1][9], QStringLiteral("AÇIKLAMA ÇAY"));
    QCOMPARE(cells[2][0], QStringLiteral("ŞEKER"));
    QCOMPARE(cells[2][8].toDouble(), 140.0);
    QVERIFY(printed_.isEmpty());

    // Cancelled: nothing written, and the dialog closes all the same.
    prompts_->answerFile(QString());
    withDialog([&] { child<QPushButton>(*dialog_, "Button2")->click(); });
    QVERIFY(!dialog_->isVisible());
}

void TstStatement::transactionReportFiguresByHand_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("onlyDebtors");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("debts");
    QTest::addColumn<QStringList>("collections");
    QTest::addColumn<QStringList>("rest");
    // In the range 1 to 10 March: ALİ's ŞEKER 50, PEŞİNAT 10, İKİNCİ 20, ÜÇÜNCÜ 5 (no group);
    // AYŞE's (KAHVE'Cİ) KAHVE 30 and İADE 30 on the last day, balance 0; CAN's (KAHVE'Cİ)
    // LOKUM 7,50 on the first day, balance 7,50.
    QTest::newRow("every customer, every line")
        << "TÜM KİŞİLER"
        << "rdbtn_tumislemler" << false
        << QStringList{"LOKUM", "ŞEKER", "PEŞİNAT", "ÜÇÜNCÜ ÖDEME", "KAHVE", "İADE", "İKİNCİ ÖDEME"}
        << QStringList{"Listelenen Toplam Borç", "87,50"}
        << QStringList{"Listelenen Toplam Tahsilat", "65,00"}
        << QStringList{"Listelenen Kalanı", "22,50"};
    QTest::newRow("a group with an apostrophe")
        << "KAHVE'Cİ"
        << "rdbtn_tumislemler" << false << QStringList{"LOKUM", "KAHVE", "İADE"}
        << QStringList{"Listelenen Toplam Borç", "37,50"}
        << QStringList{"Listelenen Toplam Tahsilat", "30,00"}
        << QStringList{"Listelenen Kalanı", "7,50"};
    QTest::newRow("collections of debtors")
        << "TÜM KİŞİLER"
        << "rdbtn_tahsilatlar" << true << QStringList{"PEŞİNAT", "ÜÇÜNCÜ ÖDEME", "İKİNCİ ÖDEME"}
        << QStringList{"Listelenen Toplam Borç", "0,00"}
        << QStringList{"Listelenen Toplam Tahsilat", "35,00"}
        << QStringList{"Listelenen Kalanı", "-35,00"};
}

void TstStatement::transactionReportFiguresByHand() {
    QFETCH(QString, group);
    QFETCH(QString, kind);
    QFETCH(bool, onlyDebtors);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, debts);
    QFETCH(QStringList, collections);
    QFETCH(QStringList, rest);
    const QString coffee = QStringLiteral("KAHVE'Cİ");
    const qint64 ayse = addCustomer("AYŞE", "ÖZ", coffee);
    ledger::add(db(), ayse, debt("KAHVE", QDate(2024, 3, 10), "30,00", QTime(9, 0)));
    ledger::add(db(), ayse, collection("İADE", QDate(2024, 3, 10), "30,00", QTime(9, 30)));
    const qint64 can = addCustomer("CAN", "ER", coffee);
    ledger::add(db(), can, debt("LOKUM", QDate(2024, 3, 1), "7,50", QTime(8, 0)));
    ledger::add(db(), can, debt("SONRA", QDate(2024, 3, 11), "1,00"));

    withReport([&] {
        auto* groups = child<QComboBox>(*report_, "cmbox_grup");
        QCOMPARE(groups->count(), 2);
        QCOMPARE(groups->currentText(), QStringLiteral("TÜM KİŞİLER"));
        groups->setCurrentText(group);
        child<QDateEdit>(*report_, "dtilktarih")->setDate(QDate(2024, 3, 1));
        child<QDateEdit>(*report_, "dtsontarih")->setDate(QDate(2024, 3, 10));
        child<QRadioButton>(*report_, kind.toUtf8().constData())->setChecked(true);
        child<QCheckBox>(*report_, "chk_borcuolmayanlar")->setChecked(onlyDebtors);
        child<QPushButton>(*report_, "Button1")->click();
        QVERIFY(report_->isVisible());
        report_->reject();
    });
    QCOMPARE(printed_, QStringList{QStringLiteral("transactions")});

    frmmusteri_listesi holder;
    holder.loadTransactions(reportFilter_);
    const QString text = pdfTextOf(holder.prepare(QStringLiteral("frx_islembazinda")));
    // Lines outside the range or of other customers are left out; the others come in order.
    for (const char* name : {"ÇAY", "SONRA", "LOKUM", "ŞEKER", "PEŞİNAT", "ÜÇÜNCÜ ÖDEME", "KAHVE",
                             "İADE", "İKİNCİ ÖDEME"}) {
        const QString line = QString::fromUtf8(name);
        QVERIFY2(text.contains(line) == lines.contains(line), name);
    }
    int at = 0;
    for (const QString& line : lines) {
        const int next = text.indexOf(line, at);
        QVERIFY2(next >= 0, qPrintable(line));
        at = next;
    }
    QVERIFY(hasLine(text, {"Tarih Aralığı : 01.03.2024 --- 10.03.2024"}));
    QVERIFY(hasLine(text, debts));
    QVERIFY(hasLine(text, collections));
    QVERIFY(hasLine(text, rest));
}

void TstStatement::transactionExportCarriesTheDebtorsBalance() {
    const qint64 ayse = addCustomer("AYŞE", "ÖZ");
    ledger::add(db(), ayse, debt("KAHVE", QDate(2024, 3, 5), "30,00"));
    ledger::add(db(), ayse, collection("İADE", QDate(2024, 3, 6), "30,00"));
    const QString chosen = folder_->file(QStringLiteral("islemler.XLSX"));
    prompts_->answerFile(chosen);
    withReport([&] {
        child<QDateEdit>(*report_, "dtilktarih")->setDate(QDate(2024, 3, 1));
        child<QDateEdit>(*report_, "dtsontarih")->setDate(QDate(2024, 3, 10));
        child<QRadioButton>(*report_, "rdbtn_borclar")->setChecked(true);
        child<QCheckBox>(*report_, "chk_borcuolmayanlar")->setChecked(true);
        child<QComboBox>(*report_, "cmbox_siralama")->setCurrentIndex(1);
        child<QPushButton>(*report_, "Button2")->click();
        report_->reject();
    });
    const QList<QStringList> cells = sheetCells(chosen);
    QCOMPARE(cells.size(), 2);
    QCOMPARE(cells[0], (QStringList{"Adi", "Soyadi", "Yapilan", "Fiyat", "Adet", "Birim", "Tarih",
                                    "Saat", "Borc", "Tahsilat", "Bakiye", "Aciklama"}));
    QCOMPARE(cells[1][0], QStringLiteral("ALİ"));
    QCOMPARE(cells[1][2], QStringLiteral("ŞEKER"));
    QCOMPARE(cells[1][8].toDouble(), 50.0);
    // ALİ's balance over all his lines: 150 - 36.
    QCOMPARE(cells[1][10].toDouble(), 114.0);
    QCOMPARE(cells[1][11], QStringLiteral("AÇIKLAMA ŞEKER"));
}

TELLAVO_TEST_CLASS(TstStatement)
#include "tst_statement.moc"
