#include "common/errorreport.h"
#include "data/database.h"
#include "platform/report/render.h"
#include "reports/frmmusteri_listesi.h"
#include "support/documents.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QAction>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>

using Load = std::function<void(frmmusteri_listesi&)>;
// Makes the function type usable as a QTest column, so that a data row can carry the load step it
// needs and the test body can fetch and call it.
Q_DECLARE_METATYPE(Load)

// The report holder's catalogue on a small book: each template loaded through its operation,
// laid out and read back from the PDF it prints.
class TstCatalogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void reportPrintsItsLinesInOrder_data();
    void reportPrintsItsLinesInOrder();
    void textsOfALineStandApart_data();
    void textsOfALineStandApart();
    void rowNumbersRunThroughPages();
    void firmBlockWithoutCompanyRow_data();
    void firmBlockWithoutCompanyRow();
    void unknownTemplateReachesTheErrorReport();

private:
    // Both are made in init and released in cleanup, so they live for one data row. They are
    // released in the reverse order, the folder before the clock.
    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
};

namespace {

QString pdfTextOf(const report::Document& document) {
    // The directory and the PDF in it vanish when the function returns, so the text is read before
    // that. A failed write gives an empty string. The callers then fail on the first text they
    // look for, since they ask for a text that must be there before they check that others are
    // absent.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("rapor.pdf"));
    if (!report::writePdf(document, pdf))
        return {};
    // The font joins "fi" into one glyph, which the text of the PDF keeps.
    return pdfText(pdf, true).replace(QChar(0xFB01), QStringLiteral("fi"));
}

// The texts in this order on one printed line, with only blanks between them.
QRegularExpression lineOf(const QStringList& texts) {
    // The texts are escaped because dots and brackets in them would otherwise act as pattern
    // signs. {"Toplam", "10,00", "4,00"} becomes one pattern that takes blanks or tabs between the
    // texts but no line break, so pieces of two printed lines cannot match together. The pattern
    // has no anchors: the printed line may hold more before and after.
    QStringList escaped;
    for (const QString& t : texts)
        escaped << QRegularExpression::escape(t);
    return QRegularExpression(escaped.join(QStringLiteral("[ \\t]+")));
}

// The clock, the date ranges and the seeded rows meet on this day. The SQL below spells it out as
// 2026-12-15, so a change here needs the same change there, or the daily reports no longer find
// their rows.
const QDate today(2026, 12, 15);

// Where a text is drawn across its line, in millimetres: a line as wide as its words at its
// alignment, a text wrapped onto more lines across its whole box.
std::pair<double, double> drawnStretch(const report::PlacedItem& item) {
    static QImage measuring = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(std::lround(1200 / 0.0254));
        image.setDotsPerMeterY(std::lround(1200 / 0.0254));
        return image;
    }();
    const double width =
        QFontMetricsF(report::reportFont(item.bold, item.pointSize, item.italic), &measuring)
            .horizontalAdvance(item.text) *
        25.4 / 1200;
    if (item.wrap && width > item.box.width())
        return {item.box.left(), item.box.right()};
    switch (item.align) {
    case report::Align::Right:
        return {item.box.right() - width, item.box.right()};
    case report::Align::Center:
        return {item.box.center().x() - width / 2, item.box.center().x() + width / 2};
    default:
        return {item.box.left(), item.box.left() + width};
    }
}

} // namespace

void TstCatalogue::init() {
    // QTest calls init before each data row, and the inserts below use the same fixed keys each
    // time. The setup therefore counts on a new ProgramFolder bringing a database without them.
    // The shared database is opened ahead of the first db() call.
    clock_ = std::make_unique<ClockFixture>(QDateTime(today, QTime(10, 20, 30)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    // This is an UPDATE, so the firm row has to exist already: with none it would change nothing
    // and the firm's details would be missing from the reports.
    db().execute(QStringLiteral(
        "UPDATE tblfirma SET Adi='ÇİÇEK MARKET', Adres='ŞİŞLİ İSTANBUL', Web='cicek.com', "
        "Email='a@cicek.com', Telefon='(212)555-0101', Yetkili='AYŞE'"));
    // Two customers named ALİ; VELİ has no mobile number; ÖMER paid in advance.
    db().execute(QStringLiteral(
        "INSERT INTO tblmusteri (Sirano, Adi, Soyadi, Cep, Adres, OzelAlan) VALUES "
        "(1, 'ALİ', 'KAYA', '5321', 'KADIKÖY', 'KÖY'), (2, 'ALİ', 'DEMİR', '5322', '', NULL), "
        "(3, 'VELİ', 'ÇAK', NULL, '', 'KÖY'), (4, 'ÖMER', 'ŞEN', '5324', '', NULL)"));
    // Amounts count ten-thousandths of a lira, so 100000 prints as 10,00. Sirano is the key of the
    // row and Islemid the customer's Sirano in tblmusteri. Row 6 is older than row 1 although its
    // key is higher, so a report sorted by key would fail. YuruyenBakiye holds the balance after
    // the row in date order: for customer 1 it goes 5,00, then 15,00, then 11,00.
    db().execute(QStringLiteral(
        "INSERT INTO tblislem (Sirano, Islemid, Yapilan, Tarih, Saat, Borc, Tahsilat, Fiyat, Adet, "
        "Birim, OdemeSozuTarihi, YuruyenBakiye) VALUES "
        "(1, 1, 'ÇAY', '2026-12-15', '09:00:00', 100000, 0, 50000, 2, 'PAKET', '2026-12-20', "
        "150000), "
        "(2, 2, 'ŞEKER', '2026-12-15', '09:30:00', 250000, 0, 250000, 1, 'KG', '2026-12-18', "
        "250000), "
        "(3, 1, 'TAHSİLAT', '2026-12-15', '11:00:00', 0, 40000, NULL, NULL, NULL, NULL, 110000), "
        "(4, 3, 'UN', '2026-12-01', '08:00:00', 300000, 0, 100000, 3, 'KG', '2026-12-16', 300000), "
        "(5, 4, 'ÖDEME', '2026-12-02', '08:00:00', 0, 50000, NULL, NULL, NULL, NULL, -50000), "
        "(6, 1, 'ÇAY', '2026-12-10', '10:00:00', 50000, 0, 50000, 1, 'PAKET', NULL, 50000)"));
    // FaturaKimlik points at tblislem.Sirano. Transaction 1 has two lines of 5,00 that add up to
    // its debt of 10,00, transaction 6 has one line, and the payments have none, which the
    // detailed statement relies on.
    db().execute(
        QStringLiteral("INSERT INTO tblislemdetay (FaturaKimlik, Adi, Miktar, Fiyat, Tutar) VALUES "
                       "(6, 'ÇAY', 1, 50000, 50000), (1, 'ÇAY', 1, 50000, 50000), "
                       "(1, 'ÇAY BARDAĞI', 1, 50000, 50000)"));
    // Two products named ÇAY: sales count once, at the first one's purchase price.
    db().execute(QStringLiteral(
        "INSERT INTO tblstok (Kimlik, Adi, AlisFiyati, SatisFiyati, Adet) VALUES "
        "(1, 'ÇAY', 30000, 50000, 10), (2, 'ŞEKER', 200000, 250000, 5), (3, 'ÇAY', 99999, 1, 1)"));
    // Today a sale and a return of three; yesterday another sale.
    db().execute(QStringLiteral("INSERT INTO tblpesinislem (Kimlik, MusteriKimlik, MusAdiSoyadi, "
                                "Tarih, Saat, Tutar) VALUES "
                                "(1, NULL, 'PEŞİN MÜŞTERİ', '2026-12-15', '12:00:00', 200000), "
                                "(2, 1, 'ALİ KAYA', '2026-12-15', '10:00:00', -150000), "
                                "(3, NULL, 'DÜNKÜ MÜŞTERİ', '2026-12-14', '12:00:00', 990000)"));
    // Here islemid is the key in tblpesinislem, and the lines add up to the amount of their sale:
    // 4 times 5,00 is 20,00 and -3 times 5,00 is -15,00. A return is a negative quantity with a
    // negative sum at the normal price.
    db().execute(QStringLiteral(
        "INSERT INTO tblpesinislemdetay (islemid, UrunAdi, Miktar, Fiyat, Tutar) VALUES "
        "(1, 'ÇAY', 4, 50000, 200000), (2, 'ÇAY', -3, 50000, -150000), "
        "(3, 'ŞEKER', 1, 990000, 990000)"));
    // Two suppliers of the same name and sector; BORA was paid more than it billed.
    db().execute(QStringLiteral(
        "INSERT INTO tbltedarikci (Kimlik, Adi, Sektoru, KisiAdi, KisiSoyadi, Telefon, Cep) VALUES "
        "(1, 'ASLAN GIDA', 'GIDA', 'KEMAL', 'ASLAN', '2125550101', '5551'), "
        "(2, 'ASLAN GIDA', 'GIDA', 'CAN', 'ASLAN', '2125550202', '5552'), "
        "(3, 'BORA KAĞIT', 'KIRTASİYE', '', '', '2125550303', '')"));
    // The due dates fall on 10, 15 and 20 December: one past, one on the test's today and one
    // ahead, which tries the lower edge of a range that starts today. The running balance is kept
    // per supplier, so the two ASLAN GIDA end at 60,00 and 50,00 and BORA at -10,00.
    db().execute(QStringLiteral(
        "INSERT INTO tbltedarikciislem (Kimlik, TedarikciKimlik, Aciklama, Tarih, Saat, Borc, "
        "Odeme, YuruyenBakiye, OdemeSozuTarihi, FaturaNo) VALUES "
        "(1, 1, 'FATURA BİR', '2026-12-01', '10:00:00', 1000000, 0, 1000000, '2026-12-20', 'F-1'), "
        "(2, 1, 'ÖDEME', '2026-12-05', '10:00:00', 0, 400000, 600000, NULL, NULL), "
        "(3, 2, 'FATURA İKİ', '2026-12-03', '09:00:00', 500000, 0, 500000, '2026-12-15', 'F-2'), "
        "(4, 3, 'FATURA ÜÇ', '2026-12-04', '09:00:00', 200000, 0, 200000, '2026-12-10', 'F-3'), "
        "(5, 3, 'ÖDEME', '2026-12-06', '09:00:00', 0, 300000, -100000, NULL, NULL)"));
    db().execute(QStringLiteral(
        "INSERT INTO tblcek (Kimlik, CekTuru, KesideTarihi, Tutar, CekNo, Alacakli, HesapSahibi, "
        "BankaAdi, Durumu) VALUES "
        "(1, 'Alınan', '2026-12-20', 1250000, 'C-1', 'ÇİÇEK MARKET', 'HASAN ÖZ', 'ZİRAAT', "
        "'Tahsil Edilmedi'), "
        "(2, 'Verilen', '2026-12-25', 500000, 'C-2', 'ASLAN GIDA', 'ÇİÇEK MARKET', 'İŞ BANKASI', "
        "'Ödenmedi')"));
    // 12507500 is 1.250,75, which appears as a figure in the note list and also in words on the
    // printed note. The debtor's address is ŞİŞLİ and the court İSTANBUL. Neither spells the
    // firm's full address, so that address can still tell whether the firm block was printed.
    db().execute(QStringLiteral(
        "INSERT INTO tblsenet (Kimlik, SenetTuru, DuzenlemeTarihi, OdemeTarihi, Tutar, SenetNo, "
        "Alacakli, Mahkeme, BorcluAdi, BorcluAdresi, BorcluTc, BorcluVergiD, KefilAdi, Durumu, "
        "Cep) "
        "VALUES (1, 'Alınan', '2026-12-01', '2027-01-01', 12507500, 'S-1', 'ÇİÇEK MARKET', "
        "'İSTANBUL', 'VELİ ÇAK', 'ŞİŞLİ', '12345678901', 'ŞİŞLİ VD', 'KEFİL ADAM', 'Ödenmedi', "
        "'5323')"));
}

void TstCatalogue::cleanup() {
    folder_.reset();
    clock_.reset();
}

void TstCatalogue::reportPrintsItsLinesInOrder_data() {
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<Load>("load");
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<QList<QStringList>>("lines");
    QTest::addColumn<QStringList>("absent");
    const QSizeF a4(210, 297), landscape(297, 210), a5(210, 148);
    const DateRange december{QDate(2026, 12, 1), today};

    QTest::newRow("daily credit report: a group per customer, same names apart")
        << QStringLiteral("frx_gunlukrapor")
        << Load([](frmmusteri_listesi& h) { h.loadDailyCreditReport(); }) << a4
        << QList<QStringList>{{"Günlük Vadeli Rapor"},
                              {"Sıra", "Açıklama", "Fiyat", "Miktar", "Borç", "Tahsilat"},
                              {"1", "ALİ", "DEMİR", "5322"},
                              {"1", "ŞEKER", "25,00", "1,00", "25,00", "0,00"},
                              {"Toplam", "25,00", "0,00"},
                              {"2", "ALİ", "KAYA", "5321"},
                              {"1", "ÇAY", "5,00", "2,00", "10,00", "0,00"},
                              {"2", "TAHSİLAT", "0,00", "4,00"},
                              {"Toplam", "10,00", "4,00"},
                              {"Listelenen Toplam Borç", "35,00"},
                              {"Listelenen Toplam Tahsilat", "4,00"},
                              {"Listelenen Kalanı", "31,00"},
                              {"Sayfa 1"}}
        << QStringList{"UN", "ÖMER", "ÇAY BARDAĞI"};

    QTest::newRow("transactions of debtors in date order, one without a mobile number")
        << QStringLiteral("frx_islembazinda") << Load([december](frmmusteri_listesi& h) {
               TransactionFilter filter;
               filter.range = december;
               filter.onlyDebtors = true;
               h.loadTransactions(filter);
           })
        << landscape
        << QList<QStringList>{{"İşlem Bazında Rapor"},
                              {"Sıra", "Adı", "Soyadı", "Satılan Ürün/Yapılan İş", "Fiyat",
                               "Miktar", "Birim", "Tarih", "Saat", "Borç", "Tahsilat"},
                              {"1", "VELİ", "ÇAK", "UN", "10,00", "3", "KG", "01.12.2026",
                               "08:00:00", "30,00"},
                              {"2", "ALİ", "KAYA", "ÇAY", "5,00", "1", "PAKET", "10.12.2026"},
                              {"3", "ALİ", "KAYA", "ÇAY", "5,00", "2", "PAKET", "15.12.2026",
                               "09:00:00"},
                              {"4", "ALİ", "DEMİR", "ŞEKER", "25,00", "1", "KG", "15.12.2026",
                               "09:30:00"},
                              {"5", "ALİ", "KAYA", "TAHSİLAT", "15.12.2026", "11:00:00", "0,00",
                               "4,00"},
                              {"Tarih Aralığı : 01.12.2026 --- 15.12.2026",
                               "Listelenen Toplam Borç", "70,00"},
                              {"Listelenen Toplam Tahsilat", "4,00"},
                              {"Listelenen Kalanı", "66,00"}}
        << QStringList{"ÖMER", "ÖDEME"};

    QTest::newRow("customer report with its totals and no range")
        << QStringLiteral("frx_musterirapor") << Load([](frmmusteri_listesi& h) {
               h.loadCustomerReport({1, LineKind::All, std::nullopt});
           })
        << a4
        << QList<QStringList>{{"Müşteri Raporu"},
                              {"Müşteri Bilgileri", "İşlem Bilgileri"},
                              {"Kodu", ":", "1", "Toplam Borç", ":", "₺15,00"},
                              {"Adı", ":", "ALİ", "Toplam Ödeme", ":", "₺4,00"},
                              {"Soyadı", ":", "KAYA", "Kalan", ":", "₺11,00"},
                              {"Sıra", "İşlem Açıklaması", "Fiyat", "Miktar", "Tarih", "Borç",
                               "Tahsilat", "Bakiye"},
                              {"1", "ÇAY", "5,00", "1", "10.12.2026", "5,00", "0,00", "5,00"},
                              {"2", "ÇAY", "5,00", "2", "15.12.2026", "10,00", "0,00", "15,00"},
                              {"3", "TAHSİLAT", "15.12.2026", "0,00", "4,00", "11,00"},
                              {"Listelenen Toplam Borç", "15,00"},
                              {"Listelenen Toplam Ödeme", "4,00"},
                              {"Liste Kalanı", "11,00"}}
        << QStringList{"DEMİR", "ŞEKER", "Tarih Aralığı :"};

    QTest::newRow("customer report of debts in a range")
        << QStringLiteral("frx_musterirapor") << Load([](frmmusteri_listesi& h) {
               h.loadCustomerReport({1, LineKind::Debts, DateRange{QDate(2026, 12, 11), today}});
           })
        << a4
        << QList<QStringList>{{"Kodu", ":", "1", "Toplam Borç", ":", "₺10,00"},
                              {"Kalan", ":", "₺10,00"},
                              {"Tarih Aralığı", ":", "11.12.2026-15.12.2026"},
                              {"1", "ÇAY", "5,00", "2", "15.12.2026", "10,00"},
                              {"Liste Kalanı", "10,00"}}
        << QStringList{"TAHSİLAT", "10.12.2026"};

    QTest::newRow("debtors, largest balance first")
        << QStringLiteral("frx_detay") << Load([](frmmusteri_listesi& h) {
               DebtorFilter filter;
               filter.order = DebtorFilter::Order::BalanceDescending;
               h.loadDebtors(filter);
           })
        << a4
        << QList<QStringList>{{"Borçlu Listesi"},
                              {"Sıra", "Adı", "Soyadı", "Cep", "Toplam Borç", "Toplam Tahsilat",
                               "Bakiye"},
                              {"1", "VELİ", "ÇAK", "30,00", "0,00", "30,00"},
                              {"2", "ALİ", "DEMİR", "5322", "25,00", "0,00", "25,00"},
                              {"3", "ALİ", "KAYA", "5321", "15,00", "4,00", "11,00"},
                              {"Listelenen Toplam Borç", "70,00"},
                              {"Listelenen Toplam Ödeme", "4,00"},
                              {"Liste Kalanı", "66,00"}}
        << QStringList{"ÖMER"};

    QTest::newRow("customers owing nothing")
        << QStringLiteral("frx_detay") << Load([](frmmusteri_listesi& h) {
               DebtorFilter filter;
               filter.balance = DebtorFilter::Balance::NotOwing;
               filter.balanceRange = BalanceRange{Money::fromWhole(1), Money::fromWhole(500)};
               h.loadDebtors(filter);
           })
        << a4 << QList<QStringList>{{"1", "ÖMER", "ŞEN", "5324", "0,00", "5,00", "-5,00"}}
        << QStringList{"VELİ", "ALİ"};

    QTest::newRow("debtors by last transaction, balance range inclusive")
        << QStringLiteral("frx_islemtarihi") << Load([](frmmusteri_listesi& h) {
               h.loadDebtorsByLastTransaction(
                   BalanceRange{Money::fromWhole(11), Money::fromWhole(25)});
           })
        << landscape
        << QList<QStringList>{{"Borçlu Listesi"},
                              {"Sıra", "Adı", "Soyadı", "Cep", "Son İşlem Tarihi", "Toplam Borç",
                               "Toplam Tahsilat", "Bakiye"},
                              {"1", "ALİ", "KAYA", "5321", "15.12.2026", "15,00", "4,00", "11,00"},
                              {"2", "ALİ", "DEMİR", "5322", "15.12.2026", "25,00", "0,00", "25,00"},
                              {"Liste Kalanı", "36,00"}}
        << QStringList{"VELİ", "ÖMER"};

    QTest::newRow("reminder worklist as its screen lists it")
        << QStringLiteral("frx_hatirlatma") << Load([](frmmusteri_listesi& h) {
               h.loadReminderList(db().query(QStringLiteral(
                   "SELECT 'ALİ' AS Adi, 'KAYA' AS Soyadi, '5321' AS Cep, 110000 AS Bakiye, "
                   "'2026-12-01' AS SozTarihi, NULL AS HatirlatmaTarihi UNION ALL SELECT 'ÖMER', "
                   "'ŞEN', '', 20000, NULL, '2026-12-14'")));
           })
        << a4
        << QList<QStringList>{{"Hatırlatma Listesi"},
                              {"Sıra", "Adı", "Soyadı", "Cep", "Bakiye", "Söz Tarihi",
                               "Hatırlatıldı"},
                              {"1", "ALİ", "KAYA", "5321", "11,00", "01.12.2026"},
                              {"2", "ÖMER", "ŞEN", "2,00", "14.12.2026"},
                              {"Listelenen Toplam Bakiye :", "13,00"}}
        << QStringList{"VELİ"};

    QTest::newRow("payment promises in due order")
        << QStringLiteral("frx_odemesozu") << Load([](frmmusteri_listesi& h) {
               h.loadPaymentPromises({today, QDate(2026, 12, 31)});
           })
        << a4
        << QList<QStringList>{{"Ödeme Sözü Listesi"},
                              {"Sıra", "Adı", "Soyadı", "Cep", "Bakiye", "İşlem Borcu",
                               "İşlem Tarihi", "Vade Tarihi"},
                              {"1", "VELİ", "ÇAK", "30,00", "30,00", "01.12.2026", "16.12.2026"},
                              {"2", "ALİ", "DEMİR", "5322", "25,00", "25,00", "15.12.2026",
                               "18.12.2026"},
                              {"3", "ALİ", "KAYA", "5321", "11,00", "10,00", "15.12.2026",
                               "20.12.2026"},
                              {"Listelenen Toplam Borç :", "65,00"}}
        << QStringList{"ÖMER"};

    QTest::newRow("detailed statement: a group per transaction, with its product lines")
        << QStringLiteral("frx_ekstrefull") << Load([](frmmusteri_listesi& h) {
               h.loadFullStatement(1, VatNote{true, 18, true});
           })
        << a4
        << QList<QStringList>{{"Ayrıntılı Hesap Ekstresi"},
                              {"Kodu", ":", "1", "Toplam Borç", ":", "₺15,00"},
                              {"Kalan", ":", "₺11,00"},
                              {"Adres", ":", "KADIKÖY"},
                              {"Sıra", "Satılan Ürün / Açıklama", "Tarih", "Saat", "Borç",
                               "Tahsilat", "Bakiye"},
                              {"1", "ÇAY", "10.12.2026", "10:00:00", "5,00", "0,00", "5,00"},
                              {"Sıra", "Ürün Adı", "Fiyat", "Miktar", "Tutar"},
                              {"1", "ÇAY", "5,00", "1", "5,00"},
                              {"Detay Toplam :", "5,00"},
                              {"2", "ÇAY", "15.12.2026", "09:00:00", "10,00", "0,00", "15,00"},
                              {"Sıra", "Ürün Adı", "Fiyat", "Miktar", "Tutar"},
                              {"1", "ÇAY", "5,00", "1", "5,00"},
                              {"2", "ÇAY BARDAĞI", "5,00", "1", "5,00"},
                              {"Detay Toplam :", "10,00"},
                              {"3", "TAHSİLAT", "15.12.2026", "11:00:00", "0,00", "4,00", "11,00"},
                              {"Fiyatlarımıza % 18 KDV dahildir."}}
        << QStringList{"Detay Toplam : 0,00", "ŞEKER"};

    QTest::newRow("supplier debts due, suppliers of one name apart")
        << QStringLiteral("frx_gelenodemeler") << Load([](frmmusteri_listesi& h) {
               h.loadSupplierDueDebts({today, QDate(2027, 1, 15)});
           })
        << a4
        << QList<QStringList>{{"Vadeli Borçlar Listesi"},
                              {"Sıra", "Tedarikçi Firma", "Sektörü", "Telefon", "Bakiye",
                               "İşlem Borcu", "İşlem Tarihi", "Vade Tarihi"},
                              {"1", "ASLAN GIDA", "GIDA", "2125550202", "50,00", "50,00",
                               "03.12.2026", "15.12.2026"},
                              {"2", "ASLAN GIDA", "GIDA", "2125550101", "60,00", "100,00",
                               "01.12.2026", "20.12.2026"},
                              {"Listelenen Toplam Borç :", "150,00"}}
        << QStringList{"BORA"};

    QTest::newRow("credit sales per product at the first product's purchase price")
        << QStringLiteral("frx_satisraporu") << Load([december](frmmusteri_listesi& h) {
               h.loadSales({december, true, {}});
           })
        << a4
        << QList<QStringList>{{"Vadeli Satış Raporu"},
                              {"Sıra", "Ürün Adı", "Birim Fiyatı", "Satılan Miktar", "Toplam Alış",
                               "Toplam Satış", "Kâr"},
                              {"1", "ÇAY", "5,00", "3", "9,00", "15,00", "6,00"},
                              {"2", "ŞEKER", "25,00", "1", "20,00", "25,00", "5,00"},
                              {"Satılan Miktar Toplamı :", "4", "Listelenen Toplam Satış", "40,00"},
                              {"Listelenen Toplam Alış", "29,00"},
                              {"Toplam Kâr", "11,00"}}
        << QStringList{"UN", "TAHSİLAT"};

    QTest::newRow("cash sales count a returned quantity")
        << QStringLiteral("frx_satisraporu") << Load([december](frmmusteri_listesi& h) {
               h.loadSales({december, false, QStringLiteral("ÇAY")});
           })
        << a4
        << QList<QStringList>{{"Peşin Satış Raporu"},
                              {"1", "ÇAY", "5,00", "1", "3,00", "5,00", "2,00"},
                              {"Satılan Miktar Toplamı :", "1", "Listelenen Toplam Satış", "5,00"},
                              {"Toplam Kâr", "2,00"}}
        << QStringList{"ŞEKER"};

    QTest::newRow("today's cash sales with their lines")
        << QStringLiteral("frx_gunlukpesinrapor")
        << Load([](frmmusteri_listesi& h) { h.loadDailyCashSales(); }) << a4
        << QList<QStringList>{{"Günlük Peşin Rapor"},
                              {"Sıra", "Adı Soyadı", "Tarih", "Saat", "Tutar"},
                              {"Ürün Adı", "Fiyat", "Miktar", "Tutar"},
                              {"1", "ALİ KAYA", "15.12.2026", "10:00:00", "-15,00"},
                              {"ÇAY", "5,00", "-3", "-15,00"},
                              {"2", "PEŞİN MÜŞTERİ", "15.12.2026", "12:00:00", "20,00"},
                              {"ÇAY", "5,00", "4", "20,00"},
                              {"Günlük Toplam Tutar", "5,00"}}
        << QStringList{"DÜNKÜ", "ŞEKER"};

    QTest::newRow("supplier statement")
        << QStringLiteral("frx_tdekstre") << Load([december](frmmusteri_listesi& h) {
               h.loadSupplierStatement({1, LineKind::All, december});
           })
        << a4
        << QList<QStringList>{{"Hesap Ekstresi"},
                              {"Tedarikçi Bilgileri", "İşlem Bilgileri"},
                              {"Kodu", ":", "1", "Toplam Borç", ":", "₺100,00"},
                              {"Firma Adı", ":", "ASLAN GIDA", "Toplam Ödeme", ":", "₺40,00"},
                              {"Yetkili", ":", "KEMAL ASLAN", "Kalan", ":", "₺60,00"},
                              {"Telefon", ":", "2125550101", "5551", "Tarih Aralığı", ":",
                               "01.12.2026-15.12.2026"},
                              {"Sıra", "Fatura No", "Açıklama", "Tarih", "Saat", "Borç", "Ödeme",
                               "Bakiye"},
                              {"1", "F-1", "FATURA BİR", "01.12.2026", "10:00:00", "100,00", "0,00",
                               "100,00"},
                              {"2", "ÖDEME", "05.12.2026", "10:00:00", "0,00", "40,00", "60,00"},
                              {"Listelenen Toplam Borç", "100,00"},
                              {"Listelenen Toplam Ödeme", "40,00"},
                              {"Liste Kalanı", "60,00"}}
        << QStringList{"FATURA İKİ"};

    QTest::newRow("suppliers the shop owes, one name twice")
        << QStringLiteral("frx_tddetay") << Load([](frmmusteri_listesi& h) {
               h.loadSupplierBalances({}, QStringLiteral("Alacaklı Tedarikçiler"));
           })
        << a4
        << QList<QStringList>{{"Alacaklı Tedarikçiler"},
                              {"Sıra", "Tedarikçi Adı", "Sektörü", "Telefon", "Toplam Borç",
                               "Toplam Tahsilat", "Bakiye"},
                              {"1", "ASLAN GIDA", "GIDA", "2125550101", "100,00", "40,00", "60,00"},
                              {"2", "ASLAN GIDA", "GIDA", "2125550202", "50,00", "0,00", "50,00"},
                              {"Listelenen Toplam Borç", "150,00"},
                              {"Listelenen Toplam Ödeme", "40,00"},
                              {"Liste Kalanı", "110,00"}}
        << QStringList{"BORA"};

    QTest::newRow("suppliers in credit")
        << QStringLiteral("frx_tddetay") << Load([](frmmusteri_listesi& h) {
               h.loadSupplierBalances({SupplierBalanceFilter::Balance::Owing, std::nullopt},
                                      QStringLiteral("Borçlu Tedarikçiler"));
           })
        << a4
        << QList<QStringList>{{"Borçlu Tedarikçiler"},
                              {"1", "BORA KAĞIT", "KIRTASİYE", "2125550303", "20,00", "30,00",
                               "-10,00"}}
        << QStringList{"ASLAN", "Alacaklı Tedarikçiler"};

    QTest::newRow("cheque list") << QStringLiteral("frx_cek") << Load([](frmmusteri_listesi& h) {
        h.loadChequeList(db().query(QStringLiteral("SELECT * FROM tblcek ORDER BY KesideTarihi")));
    }) << landscape
                                 << QList<QStringList>{{"Çek Lİstesi"},
                                                       {"Sıra", "Çek Türü", "Durumu",
                                                        "Alacaklı Adı", "Hesap Sahibi",
                                                        "Vade Tarihi", "Banka Adı", "Tutar"},
                                                       {"1", "Alınan", "Tahsil Edilmedi",
                                                        "ÇİÇEK MARKET", "HASAN ÖZ", "20.12.2026",
                                                        "ZİRAAT", "125,00"},
                                                       {"2", "Verilen", "Ödenmedi", "ASLAN GIDA",
                                                        "ÇİÇEK MARKET", "25.12.2026", "İŞ BANKASI",
                                                        "50,00"},
                                                       {"Liste Toplamı :", "175,00"}}
                                 << QStringList{};

    QTest::newRow("note list") << QStringLiteral("frx_senet") << Load([](frmmusteri_listesi& h) {
        h.loadNoteList(db().query(QStringLiteral("SELECT * FROM tblsenet")));
    }) << landscape
                               << QList<QStringList>{{"Senet Lİstesi"},
                                                     {"Sıra", "Senet Türü", "Durumu",
                                                      "Alacaklı Adı", "Borçlu Adı", "Cep",
                                                      "Ödeme Tarihi", "Düz. Tarihi", "Tutar"},
                                                     {"1", "Alınan", "Ödenmedi", "ÇİÇEK MARKET",
                                                      "VELİ ÇAK", "5323", "01.01.2027",
                                                      "01.12.2026", "1.250,75"},
                                                     {"Liste Toplamı :", "1.250,75"}}
                               << QStringList{};

    QTest::newRow("printed note with its amount in words")
        << QStringLiteral("frx_senetyazdir")
        << Load([](frmmusteri_listesi& h) { h.loadPromissoryNote(1); }) << a5
        << QList<QStringList>{{"Ödeme Günü", "Türk Lirası/Kuruş", "No"},
                              {"01.01.2027", "1.250,75", "S-1"},
                              {"İş bu emre muharrer senedim mukabilinde 01.01.2027 tarihinde"},
                              {"Sayın ÇİÇEK MARKET veya emrühavale"},
                              {"yukarıda yazılı yalnız #BİNİKİYÜZELLİ.LİRA/YETMİŞBEŞ.KRŞ # "
                               "ödeyeceği...."},
                              {"İSTANBUL mahkemelerinin"},
                              {"Ödeyecek"},
                              {"Düzenleme Tarihi", ":", "01.12.2026"},
                              {"T.C. Kimlik No", ":", "12345678901"},
                              {"İsim", ":", "VELİ ÇAK"},
                              {"Adres", ":", "ŞİŞLİ"},
                              {"Vergi Dairesi", ":", "ŞİŞLİ VD"},
                              {"Kefil", ":", "KEFİL ADAM"}}
        << QStringList{"Sayfa", "ŞİŞLİ İSTANBUL"};
}

void TstCatalogue::reportPrintsItsLinesInOrder() {
    QFETCH(QString, templateName);
    QFETCH(Load, load);
    QFETCH(QSizeF, page);
    QFETCH(QList<QStringList>, lines);
    QFETCH(QStringList, absent);
    frmmusteri_listesi holder;
    load(holder);
    const report::Document document = holder.prepare(templateName);
    QCOMPARE(QSizeF(document.width, document.height), page);
    const QString text = pdfTextOf(document);
    qsizetype from = 0;
    for (const QStringList& line : lines) {
        const QRegularExpressionMatch found = lineOf(line).match(text, from);
        QVERIFY2(found.hasMatch(), qPrintable(line.join(u' ') + QStringLiteral("\n---\n") + text));
        from = found.capturedEnd();
    }
    for (const QString& missing : absent)
        QVERIFY2(!text.contains(missing), qPrintable(missing));

    // The preview's spreadsheet export holds the same texts (its amounts and dates are
    // numbers and dates there, not the printed texts).
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("rapor.xlsx"));
    ScriptedPrompts prompts;
    prompts.answerFile(sheet);
    whenModalShown([](QWidget* preview) {
        preview->findChild<QAction*>(QStringLiteral("exportXlsx"))->trigger();
        preview->close();
    });
    holder.show(templateName, nullptr);
    QVERIFY(prompts.allAnswersUsed());
    QStringList cells;
    for (const QStringList& row : sheetCells(sheet))
        cells << row;
    for (const QStringList& line : lines) {
        for (const QString& expected : line) {
            if (expected.contains(QRegularExpression(QStringLiteral("\\d"))))
                continue;
            const bool held = std::any_of(cells.cbegin(), cells.cend(), [&](const QString& cell) {
                return cell.contains(expected);
            });
            QVERIFY2(held, qPrintable(expected + QStringLiteral("\n---\n") + cells.join(u'|')));
        }
    }
    // No amount, date, time or total is kept as a text (nor written after its caption in one
    // cell), and no column stands empty in every row that fills the column beside it.
    static const QRegularExpression figure(
        QStringLiteral("^-?[₺$]?-?\\d{1,3}(\\.\\d{3})*,\\d\\d$|^\\d\\d\\.\\d\\d\\.\\d{4}$|"
                       "^\\d\\d:\\d\\d:\\d\\d$|:\\s*-?[\\d.]+(,\\d+)?$"));
    const QList<QList<SheetEntry>> entries = sheetEntries(sheet);
    qsizetype columns = 0;
    for (const QList<SheetEntry>& row : entries) {
        columns = std::max(columns, row.size());
        for (const SheetEntry& entry : row)
            QVERIFY2(entry.number || !figure.match(entry.text).hasMatch(), qPrintable(entry.text));
    }
    for (qsizetype column = 0; column + 1 < columns; ++column) {
        const bool shareARow = std::any_of(entries.cbegin(), entries.cend(), [&](const auto& row) {
            return !row.value(column).text.isEmpty() && !row.value(column + 1).text.isEmpty();
        });
        QVERIFY2(shareARow, qPrintable(QStringLiteral("column %1").arg(column + 1)));
    }
}

void TstCatalogue::textsOfALineStandApart_data() {
    reportPrintsItsLinesInOrder_data();
    const auto rowOf = [](const char* name, Load load) {
        QTest::newRow(name) << QString::fromLatin1(name) << load << QSizeF() << QList<QStringList>()
                            << QStringList();
    };
    rowOf("frx_muslistesi", [](frmmusteri_listesi& h) { h.loadCustomerList(); });
    rowOf("frx_alacakli", [](frmmusteri_listesi& h) { h.loadCreditors(); });
    rowOf("frx_kasa", [](frmmusteri_listesi& h) {
        h.loadCashBook({QDate(2026, 12, 1), today, {}, {}, {}});
    });
    for (const char* products : {"frx_urunlistesi", "frx_urunlistesi2"})
        rowOf(products, [](frmmusteri_listesi& h) {
            h.loadProducts(db().query(QStringLiteral("SELECT * FROM tblstok")));
        });
}

// Column titles and the values under them never run into their neighbours nor past their own
// box: between two texts of one line there is room for two blanks at least.
void TstCatalogue::textsOfALineStandApart() {
    QFETCH(QString, templateName);
    QFETCH(Load, load);
    frmmusteri_listesi holder;
    load(holder);
    const report::Document document = holder.prepare(templateName);
    constexpr double Room = 2.0;
    // A caption's colon sits close to the value after it, as in "Kodu : 1".
    const auto isColon = [](const report::PlacedItem* t) { return t->text == QLatin1String(":"); };
    QStringList faults;
    for (const report::Page& page : document.pages) {
        std::map<double, std::vector<const report::PlacedItem*>> lines;
        for (const report::PlacedItem& item : page.items)
            if (item.kind == report::Item::Kind::Text && !item.text.isEmpty())
                lines[std::round(item.box.top() * 100) / 100].push_back(&item);
        for (auto& [top, texts] : lines) {
            std::sort(texts.begin(), texts.end(), [](auto* a, auto* b) {
                return drawnStretch(*a).first < drawnStretch(*b).first;
            });
            for (size_t i = 0; i < texts.size(); ++i) {
                const auto [left, right] = drawnStretch(*texts[i]);
                if (left < texts[i]->box.left() - 0.01 || right > texts[i]->box.right() + 0.01)
                    faults << texts[i]->text + QStringLiteral(" runs past its box");
                if (i + 1 < texts.size() && !isColon(texts[i]) && !isColon(texts[i + 1]) &&
                    drawnStretch(*texts[i + 1]).first - right < Room)
                    faults << texts[i]->text + QStringLiteral(" | ") + texts[i + 1]->text;
            }
        }
    }
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
}

// Row numbers go on from one page to the next, and every page has its number.
void TstCatalogue::rowNumbersRunThroughPages() {
    // All 150 rows belong to customer 2 on 14 December, inside the range asked for below. Their
    // key is left to the database, and the texts SATIR 1 to SATIR 150 are bound as a parameter.
    for (int i = 0; i < 150; ++i)
        db().execute(
            QStringLiteral("INSERT INTO tblislem (Islemid, Yapilan, Tarih, Saat, Borc, Tahsilat) "
                           "VALUES (2, :yapilan, '2026-12-14', '12:00:00', 10000, 0)"),
            {{QStringLiteral("yapilan"), QStringLiteral("SATIR %1").arg(i + 1)}});
    frmmusteri_listesi holder;
    TransactionFilter filter;
    filter.range = {QDate(2026, 12, 1), today};
    holder.loadTransactions(filter);
    const report::Document document = holder.prepare(QStringLiteral("frx_islembazinda"));
    // Guards the at(2) below and makes sure there are at least two page breaks for the numbers to
    // cross.
    QVERIFY(document.pages.size() >= 3);
    QList<qint64> numbers;
    for (const report::Page& page : document.pages) {
        QList<qint64> onPage;
        for (const report::PlacedItem& item : page.items) {
            bool number = false;
            const qint64 value = item.text.toLongLong(&number);
            // A row number is told from other whole numbers, such as a quantity of 3, by its
            // place: its box starts at 10 from the left. The comparison is fuzzy because positions
            // are floating point. If that column moves in the template, the 10 has to move with
            // it. A text such as Sayfa 1 already fails the conversion.
            if (number && qFuzzyCompare(item.box.left(), 10.0))
                onPage << value;
        }
        // Asked page by page, because the joined list alone would not reveal a page without any
        // row.
        QVERIFY(!onPage.isEmpty());
        numbers << onPage;
    }
    // Six rows from init and the 150 added here. ÖMER's payment is among them, as onlyDebtors is
    // not set. The loop then wants 1 to 156 without a gap, so numbering that restarts on the
    // second page fails at its first row.
    QCOMPARE(numbers.size(), 156);
    for (qsizetype i = 0; i < numbers.size(); ++i)
        QCOMPARE(numbers[i], i + 1);
    QTemporaryDir dir;
    const QString third = dir.filePath(QStringLiteral("sayfa3.pdf"));
    // The file written from this copy has a single page and must still say Sayfa 3: the number
    // belongs to the page as it was laid out and is not counted anew on writing.
    report::Document onlyThird = document;
    onlyThird.pages = {document.pages.at(2)};
    QVERIFY(report::writePdf(onlyThird, third));
    QVERIFY(pdfText(third).contains(QStringLiteral("Sayfa 3")));
}

void TstCatalogue::firmBlockWithoutCompanyRow_data() {
    QTest::addColumn<QString>("templateName");
    // Serves both as the text expected at the top and as the title handed to the supplier load.
    // The first two templates print these words without being given them.
    QTest::addColumn<QString>("title");
    QTest::newRow("debtors") << QStringLiteral("frx_detay") << QStringLiteral("Borçlu Listesi");
    QTest::newRow("detailed statement")
        << QStringLiteral("frx_ekstrefull") << QStringLiteral("Ayrıntılı Hesap Ekstresi");
    QTest::newRow("supplier list")
        << QStringLiteral("frx_tddetay") << QStringLiteral("Alacaklı Tedarikçiler");
}

// With no firm record the header keeps its place with nothing in it; the report prints.
void TstCatalogue::firmBlockWithoutCompanyRow() {
    QFETCH(QString, templateName);
    QFETCH(QString, title);
    // Deleted ahead of the loads, so that neither they nor prepare can find the firm's data.
    db().execute(QStringLiteral("DELETE FROM tblfirma"));
    frmmusteri_listesi holder;
    // All three loads run for each data row, so any of the listed templates can be prepared
    // without choosing a load to go with it. This relies on the holder keeping the data of one
    // load apart from the next.
    holder.loadDebtors({});
    holder.loadFullStatement(1, {});
    holder.loadSupplierBalances({}, title);
    const QString text = pdfTextOf(holder.prepare(templateName));
    // Only white space may come before the title, so a label or leftover text from the firm block
    // would fail here.
    QVERIFY(text.trimmed().startsWith(title));
    QVERIFY(!text.contains(QStringLiteral("ÇİÇEK MARKET")));
}

void TstCatalogue::unknownTemplateReachesTheErrorReport() {
    // No load comes first: the unknown name alone has to make show fail. The failure is expected
    // to end in one error message inside runCommand and not to reach the test, and the queued Ok
    // answers that message.
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Ok);
    frmmusteri_listesi holder;
    runCommand([&] { holder.show(QStringLiteral("frx_yok"), nullptr); });
    // The count comes first, since last() has something to describe only once a message was shown.
    // The text must name the template that was asked for.
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.last().caption, QStringLiteral("Tellavo"));
    QCOMPARE(prompts.last().text, QStringLiteral("Rapor bulunamadı: frx_yok"));
    QCOMPARE(prompts.last().icon, Prompts::Icon::Error);
}

TELLAVO_TEST_CLASS(TstCatalogue)
#include "tst_catalogue.moc"
