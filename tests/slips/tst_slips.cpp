#include "data/database.h"
#include "platform/report/render.h"
#include "reports/frmmusteri_listesi.h"
#include "slips/frmtumveresiyefisi.h"
#include "slips/slipfixture.h"
#include "support/documents.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QFontMetricsF>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using report::Document;
using report::PlacedItem;

// The customer slips and the collection receipts, filled from what their callers hand over and
// read back from the laid-out page and the text of its PDF.
class TstSlips : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void receiptsFitTheirPaper_data();
    void receiptsFitTheirPaper();
    void statementSlipTotalsAndRunningBalances_data();
    void statementSlipTotalsAndRunningBalances();
    void vatNoteOnlyWhenTicked_data();
    void vatNoteOnlyWhenTicked();
    void a4StatementBlockHandedTotalsSummaryListedSums();
    void collectionReceiptsOnA5AndRoll();
    void receiptWithoutItsPrinterSaysWhichAndWhere_data();
    void receiptWithoutItsPrinterSaysWhichAndWhere();

private:
    static SlipCustomer ali();
    static RowSet statementLines(const QString& condition = QStringLiteral("1 = 1"));
    Document prepareSlip(const QString& templateName, const VatNote& vat = {});

    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
};

namespace {

QString pdfOf(const Document& document) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fis.pdf"));
    if (!report::writePdf(document, pdf))
        return {};
    return pdfText(pdf, true);
}

// The texts in this order on one printed line, with only blanks between them.
bool hasLine(const QString& text, const QStringList& texts) {
    QStringList escaped;
    for (const QString& t : texts)
        escaped << QRegularExpression::escape(t);
    return text.contains(QRegularExpression(escaped.join(QStringLiteral("[ \\t]+"))));
}

const PlacedItem* itemStarting(const Document& document, const QString& start) {
    for (const PlacedItem& item : document.pages.at(0).items)
        if (item.kind == report::Item::Kind::Text && item.text.startsWith(start))
            return &item;
    return nullptr;
}

// Every box on the paper, and every text inside its box as the PDF measures it: a word wider
// than its column would run over the next one or off the roll.
void verifyOnPaper(const Document& document) {
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(std::lround(1200 / 0.0254));
    device.setDotsPerMeterY(std::lround(1200 / 0.0254));
    const double pixelsPerMm = 1200 / 25.4;
    for (const report::Page& page : document.pages) {
        for (const PlacedItem& item : page.items) {
            QVERIFY2(item.box.left() >= -1e-6 && item.box.right() <= document.width + 1e-6,
                     qPrintable(item.text));
            if (item.kind != report::Item::Kind::Text || item.text.isEmpty())
                continue;
            const QFontMetricsF metrics(report::reportFont(item.bold, item.pointSize, item.italic),
                                        &device);
            const QStringList pieces =
                item.wrap ? item.text.split(u' ', Qt::SkipEmptyParts) : QStringList{item.text};
            for (const QString& piece : pieces)
                QVERIFY2(
                    metrics.horizontalAdvance(piece) / pixelsPerMm <= item.box.width() + 0.01,
                    qPrintable(QStringLiteral("%1 in %2 mm").arg(piece).arg(item.box.width())));
        }
    }
}

} // namespace

void TstSlips::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2026, 12, 15), QTime(10, 20, 30)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    db().execute(QStringLiteral("UPDATE tblfirma SET Adi='ÇİÇEK MARKET', Yetkili='AYŞE ÇİÇEK', "
                                "Adres='CUMHURİYET MAH. ATATÜRK CAD. NO:12 ŞİŞLİ İSTANBUL'"));
    // ALİ's book: debt 100, debt 50, collection 30, each with its stored running balance; a
    // line of another customer that a statement never shows.
    db().execute(QStringLiteral(
        "INSERT INTO tblislem (Sirano, Islemid, Yapilan, Aciklama, Fiyat, Adet, Birim, Tarih, "
        "Saat, Borc, Tahsilat, YuruyenBakiye) VALUES "
        "(1, 7, 'ÇAY', 'RİZE ÇAYI 1 KG', 500000, 2, 'PAKET', '2026-12-01', '09:00:00', 1000000, "
        "NULL, 1000000), "
        "(2, 7, 'ŞEKER', 'KÜP ŞEKER', 250000, 2, 'KG', '2026-12-02', '09:30:00', 500000, NULL, "
        "1500000), "
        "(3, 7, 'TAHSİLAT', 'NAKİT ÖDEME', NULL, NULL, NULL, '2026-12-03', '10:00:00', NULL, "
        "300000, 1200000), "
        "(4, 8, 'YABANCI', 'BAŞKASI', NULL, NULL, NULL, '2026-12-03', '10:00:00', 90000000, NULL, "
        "90000000)"));
    slipfixture::insertProductLines();
    // Two cash sales on different days.
    db().execute(QStringLiteral("INSERT INTO tblpesinislem (Kimlik, MusteriKimlik, MusAdiSoyadi, "
                                "Tarih, Saat, Tutar) VALUES "
                                "(1, 0, 'PEŞİN', '2026-12-01', '09:15:00', 200000), "
                                "(2, 0, 'PEŞİN', '2026-12-02', '11:45:00', 1345600)"));
    db().execute(QStringLiteral(
        "INSERT INTO tblpesinislemdetay (islemid, Barkodu, UrunAdi, Birim, Miktar, Fiyat, Tutar) "
        "VALUES (1, '1', 'SABUN', 'ADET', 2, 100000, 200000), "
        "(2, '2', 'ZEYTİNYAĞI 5 LT', 'TENEKE', 1, 1234500, 1234500), "
        "(2, '3', 'UN', 'KG', 2.5, 44440, 111100)"));
}

void TstSlips::cleanup() {
    folder_.reset();
    clock_.reset();
}

SlipCustomer TstSlips::ali() {
    SlipCustomer customer = slipfixture::ali();
    customer.adres = QStringLiteral("KADIKÖY");
    return customer;
}

RowSet TstSlips::statementLines(const QString& condition) {
    return db().query(QStringLiteral("SELECT Sirano, Yapilan, Aciklama, Fiyat, Adet, Birim, Tarih, "
                                     "Saat, Borc, Tahsilat, YuruyenBakiye FROM tblislem "
                                     "WHERE Islemid = 7 AND %1 ORDER BY Tarih")
                          .arg(condition));
}

// The slip loaded as its caller would load it.
Document TstSlips::prepareSlip(const QString& templateName, const VatNote& vat) {
    frmtumveresiyefisi holder;
    if (templateName == QLatin1String("frx_ekstre")) {
        holder.loadStatementSlip(ali(), statementLines(), vat);
    } else if (templateName == QLatin1String("frx_islemdetay")) {
        holder.loadDetailSlip(
            ali(), db().query(QStringLiteral("SELECT * FROM tblislemdetay WHERE FaturaKimlik = 1")),
            QStringLiteral("1.234,50"), vat);
    } else if (templateName == QLatin1String("frx_pesinsatisekstre")) {
        holder.loadCashSaleReceipt(2);
    } else if (templateName == QLatin1String("frx_veresiyefisi")) {
        SlipCustomer veli;
        veli.adi = QStringLiteral("VELİ");
        veli.soyadi = QStringLiteral("ÇAKIROĞLU");
        holder.loadCreditSaleSlip({veli, QStringLiteral("ÇAY"), QStringLiteral("5,00"),
                                   QStringLiteral("2"), QStringLiteral("10,00"),
                                   QDate(2026, 12, 1)});
    } else {
        holder.loadStatement(
            ali(), statementLines(),
            {QStringLiteral("150,00"), QStringLiteral("30,00"), QStringLiteral("120,00"), {}}, vat);
    }
    return holder.prepare(templateName);
}

void TstSlips::receiptsFitTheirPaper_data() {
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QList<QStringList>>("lines");
    QTest::addColumn<QStringList>("absent");
    const QStringList firm = {"ÇİÇEK MARKET"};
    const QStringList inCharge = {"AYŞE ÇİÇEK"};
    QTest::newRow("credit sale: the customer handed over")
        << QStringLiteral("frx_veresiyefisi")
        << QList<QStringList>{firm,
                              inCharge,
                              {"Veresiye Fişi"},
                              {"Adı", ":", "VELİ"},
                              {"Soyadı", ":", "ÇAKIROĞLU"},
                              {"İşlem Açıklama"},
                              {"Fiyat", "Miktar", "Borç"},
                              {"5,00", "2", "10,00"},
                              {"Tarih : 01.12.2026"},
                              {"Teslim Eden", "Teslim Alan"}}
        << QStringList{"ALİ"};
    QTest::newRow("detail slip: lines, total and the book's balance")
        << QStringLiteral("frx_islemdetay")
        << QList<QStringList>{firm,
                              inCharge,
                              {"15.12.2026", "10:20:30"},
                              {"Sayın", ":", "ALİ KAYA"},
                              {"Fiyat", "Miktar", "Tutar"},
                              {"RİZE ÇAYI 1 KG"},
                              {"12,35", "2", "24,69"},
                              {"9,88", "1,5", "14,81"},
                              {"Toplam Tutar", "39,51"},
                              {"Tarih : 15.12.2026"},
                              {"Kalan Bakiye :", "1.234,50"}}
        << QStringList{"KDV"};
    QTest::newRow("cash sale: the sale of the key given, at its own date and time")
        << QStringLiteral("frx_pesinsatisekstre")
        << QList<QStringList>{firm,
                              inCharge,
                              {"02.12.2026", "11:45:00"},
                              {"Peşin Satış Fişi"},
                              {"Ürün Adı"},
                              {"ZEYTİNYAĞI 5 LT"},
                              {"123,45", "1", "123,45"},
                              {"4,44", "2,5", "11,11"},
                              {"Toplam Tutar", "134,56"}}
        << QStringList{"SABUN", "10:20:30"};
    QTest::newRow("statement slip") << QStringLiteral("frx_ekstre")
                                    << QList<QStringList>{firm,
                                                          inCharge,
                                                          {"Borç", "Tahsilat", "Bakiye"},
                                                          {"Teslim Eden", "Teslim Alan"}}
                                    << QStringList{"YABANCI"};
}

void TstSlips::receiptsFitTheirPaper() {
    QFETCH(QString, templateName);
    QFETCH(QList<QStringList>, lines);
    QFETCH(QStringList, absent);
    for (const double width : {58.0, 80.0}) {
        db().execute(QStringLiteral("UPDATE tblayar SET Fisgenislik=:w"),
                     {{QStringLiteral("w"), width}});
        const Document document = prepareSlip(templateName);
        QCOMPARE(document.width, width);
        QCOMPARE(document.pages.size(), size_t(1));
        QVERIFY(document.rollPaper);
        verifyOnPaper(document);
        const QString text = pdfOf(document);
        for (const QStringList& line : lines)
            QVERIFY2(hasLine(text, line),
                     qPrintable(line.join(u' ') + QStringLiteral("\n") + text));
        for (const QString& missing : absent)
            QVERIFY2(!text.contains(missing), qPrintable(missing));
        const PlacedItem* declaration =
            itemStarting(document, QStringLiteral("          Yukarıda"));
        QCOMPARE(declaration != nullptr, templateName == QLatin1String("frx_veresiyefisi") ||
                                             templateName == QLatin1String("frx_islemdetay") ||
                                             templateName == QLatin1String("frx_ekstre"));
        if (declaration) {
            QCOMPARE(declaration->align, report::Align::Justify);
            QVERIFY(declaration->text.endsWith(QStringLiteral("ödeyeceğimi beyan ederim.")));
        }
    }
}

void TstSlips::statementSlipTotalsAndRunningBalances_data() {
    QTest::addColumn<double>("width");
    QTest::newRow("58 mm") << 58.0;
    QTest::newRow("80 mm") << 80.0;
}

void TstSlips::statementSlipTotalsAndRunningBalances() {
    QFETCH(double, width);
    db().execute(QStringLiteral("UPDATE tblayar SET Fisgenislik=:w"),
                 {{QStringLiteral("w"), width}});
    const Document document = prepareSlip(QStringLiteral("frx_ekstre"));
    QCOMPARE(document.width, width);
    verifyOnPaper(document);
    const QString text = pdfOf(document);
    // Each row with its own stored running balance, the totals over the rows.
    for (const QStringList& line : QList<QStringList>{{"Sayın", ":", "ALİ KAYA"},
                                                      {"ÇAY ( 50,00 X 2)"},
                                                      {"100,00", "100,00"},
                                                      {"ŞEKER ( 25,00 X 2)"},
                                                      {"50,00", "150,00"},
                                                      {"30,00", "120,00"},
                                                      {"Toplam Borç", "150,00"},
                                                      {"Toplam Tahsilat", "30,00"},
                                                      {"Kalan Bakiye", "120,00"},
                                                      {"Tarih : 15.12.2026"}})
        QVERIFY2(hasLine(text, line), qPrintable(line.join(u' ') + QStringLiteral("\n") + text));
}

void TstSlips::vatNoteOnlyWhenTicked_data() {
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("included");
    QTest::addColumn<QString>("note");
    QTest::newRow("statement slip, included") << QStringLiteral("frx_ekstre") << 18 << true
                                              << QStringLiteral("Fiyatlarımıza % 18 KDV dahildir.");
    QTest::newRow("detail slip, excluded") << QStringLiteral("frx_islemdetay") << 8 << false
                                           << QStringLiteral("Fiyatlarımızda % 8 KDV hariçtir.");
    QTest::newRow("A4 statement, included") << QStringLiteral("frx_ekstregenis") << 1 << true
                                            << QStringLiteral("Fiyatlarımıza % 1 KDV dahildir.");
}

void TstSlips::vatNoteOnlyWhenTicked() {
    QFETCH(QString, templateName);
    QFETCH(int, percent);
    QFETCH(bool, included);
    QFETCH(QString, note);
    db().execute(QStringLiteral("UPDATE tblayar SET Fisgenislik=58"));
    const Document with = prepareSlip(templateName, {true, percent, included});
    const Document without = prepareSlip(templateName, {false, percent, included});
    const PlacedItem* printed = itemStarting(with, QStringLiteral("Fiyatlarımız"));
    QVERIFY(printed);
    QCOMPARE(printed->text, note);
    QVERIFY(pdfOf(with).simplified().contains(note));
    QVERIFY(!itemStarting(without, QStringLiteral("Fiyatlarımız")));
    QVERIFY(!pdfOf(without).contains(QStringLiteral("KDV")));
    // A receipt without the note is shorter by the note's box and nothing else.
    if (with.rollPaper)
        QCOMPARE(with.height - without.height, printed->box.height());
}

void TstSlips::a4StatementBlockHandedTotalsSummaryListedSums() {
    frmtumveresiyefisi holder;
    const frmtumveresiyefisi::StatementTotals totals{
        QStringLiteral("150,00"), QStringLiteral("30,00"), QStringLiteral("120,00"),
        QStringLiteral("01.12.2026-03.12.2026")};
    // Only the collections listed: the block keeps the book's totals.
    holder.loadStatement(ali(), statementLines(QStringLiteral("Tahsilat > 0")), totals, {});
    const Document onlyCollections = holder.prepare(QStringLiteral("frx_ekstregenis"));
    QCOMPARE(onlyCollections.width, 210.0);
    const QString text = pdfOf(onlyCollections);
    for (const QStringList& line : QList<QStringList>{
             {"ÇİÇEK MARKET"},
             {"Hesap Ekstresi"},
             {"Müşteri Bilgileri", "İşlem Bilgileri"},
             {"Kodu", ":", "7", "Toplam Borç", ":", "150,00"},
             {"Adı", ":", "ALİ", "Toplam Ödeme", ":", "30,00"},
             {"Soyadı", ":", "KAYA", "Kalan", ":", "120,00"},
             {"Cep", ":", "5321234567", "Tarih Aralığı", ":", "01.12.2026-03.12.2026"},
             {"Adres", ":", "KADIKÖY"},
             {"Sıra", "İşlem Açıklaması", "Fiyat", "Miktar", "Birim", "Tarih", "Borç", "Tahsilat",
              "Bakiye"},
             {"1", "TAHSİLAT", "03.12.2026", "30,00", "120,00"},
             {"Listelenen Toplam Borç", "0,00"},
             {"Listelenen Toplam Ödeme", "30,00"},
             {"Liste Kalanı", "-30,00"},
             {"15.12.2026 10:20:30", "Sayfa 1"}})
        QVERIFY2(hasLine(text, line), qPrintable(line.join(u' ') + QStringLiteral("\n") + text));
    QVERIFY(!text.contains(QStringLiteral("NAKİT ÖDEME")));

    // With descriptions every line's Aciklama is printed under it.
    holder.loadStatement(ali(), statementLines(), totals, {});
    const QString described = pdfOf(holder.prepare(QStringLiteral("frx_ekstregenis_2")));
    qsizetype previous = -1;
    for (const char* text :
         {"ÇAY", "RİZE ÇAYI 1 KG", "ŞEKER", "KÜP ŞEKER", "TAHSİLAT", "NAKİT ÖDEME"}) {
        const qsizetype at = described.indexOf(QString::fromUtf8(text), previous + 1);
        QVERIFY2(at > previous, text);
        previous = at;
    }
    QVERIFY(hasLine(described, {"3", "TAHSİLAT", "03.12.2026", "30,00", "120,00"}));
    QVERIFY(hasLine(described, {"Liste Kalanı", "120,00"}));
}

void TstSlips::receiptWithoutItsPrinterSaysWhichAndWhere_data() {
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QString>("reason");
    QTest::newRow("named printer not installed") << "OLMAYAN YAZICI"
                                                 << "\"OLMAYAN YAZICI\" adlı yazıcı bulunamadı.";
    QTest::newRow("no printer set, none installed")
        << ""
        << "yazıcı seçilmemiş ve bilgisayarda varsayılan yazıcı yok.";
}

void TstSlips::receiptWithoutItsPrinterSaysWhichAndWhere() {
    QFETCH(QString, printer);
    QFETCH(QString, reason);
    if (printer.isEmpty() && !QPrinterInfo::defaultPrinterName().isEmpty())
        QSKIP("this computer has a default printer, which would print the receipt");
    db().execute(QStringLiteral("UPDATE tblayar SET TermalYazici=:p"),
                 {{QStringLiteral("p"), printer}});
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Ok);
    frmtumveresiyefisi().printCashSaleReceipt(2);
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.last().text,
             QString(QStringLiteral("Satış kaydedildi, ancak fiş yazdırılamadı: ") + reason +
                     QStringLiteral("\rYazıcıyı \"Ayarlar\" penceresinin \"Yazıcı\" sekmesinden "
                                    "seçiniz (fişler için \"Termal Fiş Yazıcısı\").")));
    QCOMPARE(prompts.last().caption, QStringLiteral("Tellavo"));
}

void TstSlips::collectionReceiptsOnA5AndRoll() {
    CollectionReceipt receipt{ali(),
                              QStringLiteral("NAKİT ÖDEME"),
                              QDate(2026, 12, 3),
                              QTime(10, 5, 9),
                              *Money::parse(QStringLiteral("30")),
                              QStringLiteral("150,00"),
                              QStringLiteral("30,00"),
                              QStringLiteral("120,00"),
                              QStringLiteral("1.120,00")};
    db().execute(QStringLiteral("UPDATE tblayar SET Fisgenislik=58"));
    frmmusteri_listesi holder;
    holder.loadCollectionReceipt(receipt);

    const Document sheet = holder.prepare(QStringLiteral("frx_dekont"));
    QCOMPARE(sheet.width, 210.0);
    QCOMPARE(sheet.height, 148.0);
    verifyOnPaper(sheet);
    const QString onSheet = pdfOf(sheet);
    for (const QStringList& line :
         QList<QStringList>{{"Ödeme Dekontu"},
                            {"Kodu", ":", "7", "Toplam Borç", ":", "150,00"},
                            {"Adı", ":", "ALİ", "Toplam Ödeme", ":", "30,00"},
                            {"Soyadı", ":", "KAYA", "Kalan", ":", "120,00"},
                            {"Cep", ":", "5321234567"},
                            {"İşlem Açıklaması", "Tarih", "Saat", "Tahsilat"},
                            {"NAKİT ÖDEME", "03.12.2026", "10:05:09", "₺30,00"}})
        QVERIFY2(hasLine(onSheet, line),
                 qPrintable(line.join(u' ') + QStringLiteral("\n") + onSheet));

    const Document thermal = holder.prepare(QStringLiteral("frx_termaldekont"));
    QCOMPARE(thermal.width, 58.0);
    QVERIFY(thermal.rollPaper);
    verifyOnPaper(thermal);
    QVERIFY(!itemStarting(thermal, QStringLiteral("Sayfa")));
    const QString onRoll = pdfOf(thermal);
    for (const QStringList& line : QList<QStringList>{{"ÇİÇEK MARKET"},
                                                      {"AYŞE ÇİÇEK"},
                                                      {"15.12.2026", "10:20:30"},
                                                      {"Müşteri Bilgileri"},
                                                      {"Adı Soyadı", ":", "ALİ KAYA"},
                                                      {"Cep Telefonu", ":", "5321234567"},
                                                      {"Kalan Bakiyesi", ":", "₺1.120,00"},
                                                      {"Ödeme Bilgileri"},
                                                      {"Açıklama", ":", "NAKİT ÖDEME"},
                                                      {"Tarih", ":", "03.12.2026"},
                                                      {"Saat", ":", "10:05:09"},
                                                      {"Ödeme Tutarı", ":", "₺30,00"}})
        QVERIFY2(hasLine(onRoll, line),
                 qPrintable(line.join(u' ') + QStringLiteral("\n") + onRoll));
}

TELLAVO_TEST_CLASS(TstSlips)
#include "tst_slips.moc"
