#include "data/database.h"
#include "platform/report/render.h"
#include "reports/frmmusteri_listesi.h"
#include "support/documents.h"
#include "support/programfolder.h"
#include "support/testmain.h"

#include <QTemporaryDir>
#include <QTest>

// The report holder's templates on a small book, read back from the PDF they print.
class TstHolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void creditorsListOnlyCustomersInCredit();
    void customerListWithFirmHeader();
    void creditorsInTurkishAlphabeticalOrder();
    void logoPresentAndMissing();
    void cashBookListWithItsRangeAndTotals();
    void unknownTemplateIsAnError();
    void productListColumnsLinesAndTotals_data();
    void productListColumnsLinesAndTotals();
    void productListWithoutRowsTotalsZero();

private:
    QString pdfText(const report::Document& document);
    const report::PlacedItem* logo(const report::Document& document);
    static RowSet fixtureProducts();

    // Declared before folder_, so default destruction also drops the folder first and the clock
    // last, the order cleanup() uses.
    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
};

void TstHolder::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2026, 12, 15), QTime(10, 20, 30)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    db().execute(QStringLiteral(
        "UPDATE tblfirma SET Adi='ÇİÇEK MARKET', Adres='ŞİŞLİ İSTANBUL', Web='cicek.com', "
        "Email='a@cicek.com', Telefon='(212)555-0101', Yetkili='AYŞE'"));
    // ALİ owes; VELİ paid 30 more than his debt; ÖMER paid 5 in advance with no debt at all.
    db().execute(QStringLiteral("INSERT INTO tblmusteri (Sirano, Adi, Soyadi, Cep, Adres) VALUES "
                                "(1, 'ALİ', 'KAYA', '5321', 'KADIKÖY'), (2, 'VELİ', 'ÇAK', '5322', "
                                "''), (3, 'ÖMER', 'ŞEN', '5323', '')"));
    db().execute(QStringLiteral("INSERT INTO tblislem (Islemid, Borc, Tahsilat, Tarih) VALUES "
                                "(1, 1000000, 0, '2026-01-01'), (2, 200000, 0, '2026-01-01'), (2, "
                                "0, 500000, '2026-01-02'), "
                                "(3, NULL, 50000, '2026-01-03')"));
}

void TstHolder::cleanup() {
    folder_.reset();
    clock_.reset();
}

// Goes through a real PDF file, so the checks see what was printed and not just what was laid out.
// The temporary directory lives until the text has been read. A failed write gives an empty
// string, which makes the checks for expected text fail.
QString TstHolder::pdfText(const report::Document& document) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("rapor.pdf"));
    if (!report::writePdf(document, pdf))
        return {};
    // The leading colons are needed: inside the class the plain name finds this member, not the
    // helper that takes a path.
    return ::pdfText(pdf, true);
}

// Finds the first picture on the first page, or null when there is none. The pointer leads into
// the document's own items, so it must not outlive the document, and the document must have at
// least one page.
const report::PlacedItem* TstHolder::logo(const report::Document& document) {
    for (const report::PlacedItem& item : document.pages.at(0).items) {
        if (item.kind == report::Item::Kind::Picture)
            return &item;
    }
    return nullptr;
}

void TstHolder::creditorsListOnlyCustomersInCredit() {
    frmmusteri_listesi holder;
    holder.loadCreditors();
    const QString text = pdfText(holder.prepare(QStringLiteral("frx_alacakli")));
    QVERIFY(text.contains(QStringLiteral("Alacaklı Listesi")));
    QVERIFY(text.contains(QStringLiteral("VELİ")));
    QVERIFY(text.contains(QStringLiteral("ÖMER")));
    QVERIFY(!text.contains(QStringLiteral("ALİ ")));
    QVERIFY(text.contains(QStringLiteral("-30,00")));
    QVERIFY(text.contains(QStringLiteral("-5,00")));
    const QStringList summary = {QStringLiteral("Listelenen Toplam Borç"),
                                 QStringLiteral("Listelenen Toplam Ödeme"),
                                 QStringLiteral("Liste Kalanı")};
    const QStringList figures = {QStringLiteral("20,00"), QStringLiteral("55,00"),
                                 QStringLiteral("-35,00")};
    for (int i = 0; i < summary.size(); ++i) {
        const QRegularExpression line(QRegularExpression::escape(summary[i]) +
                                      QStringLiteral("\\s+") +
                                      QRegularExpression::escape(figures[i]));
        QVERIFY2(text.contains(line), qPrintable(summary[i]));
    }
}

void TstHolder::creditorsInTurkishAlphabeticalOrder() {
    db().execute(QStringLiteral("INSERT INTO tblmusteri (Sirano, Adi, Soyadi) VALUES (4, 'ZEYNEP', "
                                "'AK'), (5, 'ÇAĞLA', 'AK'), "
                                "(6, 'İSMAİL', 'AK'), (7, 'ŞULE', 'AK'), (8, 'IRMAK', 'AK')"));
    db().execute(QStringLiteral("INSERT INTO tblislem (Islemid, Borc, Tahsilat, Tarih) VALUES "
                                "(4, 0, 10000, '2026-01-05'), (5, 0, 10000, '2026-01-05'), "
                                "(6, 0, 10000, '2026-01-05'), (7, 0, 10000, '2026-01-05'), "
                                "(8, 0, 10000, '2026-01-05')"));
    frmmusteri_listesi holder;
    holder.loadCreditors();
    const QString text = pdfText(holder.prepare(QStringLiteral("frx_alacakli")));
    const QStringList order = {QStringLiteral("ÇAĞLA"),  QStringLiteral("IRMAK"),
                               QStringLiteral("İSMAİL"), QStringLiteral("ÖMER"),
                               QStringLiteral("ŞULE"),   QStringLiteral("VELİ"),
                               QStringLiteral("ZEYNEP")};
    qsizetype previous = -1;
    for (const QString& name : order) {
        const qsizetype at = text.indexOf(name);
        QVERIFY2(at > previous, qPrintable(name));
        previous = at;
    }
}

void TstHolder::customerListWithFirmHeader() {
    frmmusteri_listesi holder;
    holder.loadCustomerList();
    const report::Document document = holder.prepare(QStringLiteral("frx_muslistesi"));
    QString contactLine;
    for (const report::PlacedItem& item : document.pages.at(0).items) {
        if (item.text.startsWith(QLatin1String("cicek.com")))
            contactLine = item.text;
    }
    QCOMPARE(contactLine,
             QStringLiteral("cicek.com   |   a@cicek.com   |   (212)555-0101   |   AYŞE"));
    const QString text = pdfText(document);
    QVERIFY(text.contains(QStringLiteral("ÇİÇEK MARKET")));
    QVERIFY(text.contains(QStringLiteral("ŞİŞLİ İSTANBUL")));
    QVERIFY(text.contains(QStringLiteral("Müşteri Listesi")));
    QVERIFY(text.contains(QStringLiteral("15.12.2026 10:20:30")));
    QVERIFY(text.contains(QStringLiteral("Sayfa 1")));
    // First-name order: ALİ, ÖMER, VELİ.
    const qsizetype ali = text.indexOf(QStringLiteral("ALİ")),
                    omer = text.indexOf(QStringLiteral("ÖMER")),
                    veli = text.indexOf(QStringLiteral("VELİ"));
    QVERIFY(ali >= 0 && ali < omer && omer < veli);
}

void TstHolder::logoPresentAndMissing() {
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The picture lies inside the test's program folder, and the firm record is given its full
    // path.
    const QString path = folder_->file(QStringLiteral("Logo.png"));
    QVERIFY(picture.save(path));
    db().execute(QStringLiteral("UPDATE tblfirma SET LogoYolu=:p"), {{QStringLiteral("p"), path}});
    frmmusteri_listesi holder;
    holder.loadCustomerList();
    const report::Document withLogo = holder.prepare(QStringLiteral("frx_muslistesi"));
    QVERIFY(logo(withLogo) && !logo(withLogo)->picture.isNull());

    // The holder is neither replaced nor reloaded, so the second prepare must look at the file
    // again instead of reusing the picture it found before.
    QFile::remove(path);
    const report::Document without = holder.prepare(QStringLiteral("frx_muslistesi"));
    // Either outcome will do for a missing file: no picture item at all, or one with an empty
    // picture.
    QVERIFY(!logo(without) || logo(without)->picture.isNull());
}

void TstHolder::cashBookListWithItsRangeAndTotals() {
    auto post = [](cashbook::Direction direction, const char* amount, const char* text,
                   QDate date) {
        cashbook::post(db(), {date, QTime(9, 15), direction, QStringLiteral("Nakit"),
                              QString::fromUtf8(text), *Money::parse(QString::fromUtf8(amount))});
    };
    post(cashbook::Direction::In, "1.250,50", "ALİ KAYA TAHSİLAT", QDate(2024, 3, 31));
    post(cashbook::Direction::Out, "200,25", "KİRA", QDate(2024, 3, 1));
    post(cashbook::Direction::In, "99,00", "NİSAN", QDate(2024, 4, 1));
    frmmusteri_listesi holder;
    holder.loadCashBook(
        {QDate(2024, 3, 1), QDate(2024, 3, 31), std::nullopt, std::nullopt, QString()});
    const QString text = pdfText(holder.prepare(QStringLiteral("frx_kasa")));
    QVERIFY(text.contains(QStringLiteral("Kasa Raporu")));
    QVERIFY(text.contains(QStringLiteral("Tarih Aralığı : 01.03.2024 --- 31.03.2024")));
    QVERIFY(!text.contains(QStringLiteral("NİSAN")));
    // In time order: the rent of the first comes before the collection of the last day.
    QVERIFY(text.indexOf(QStringLiteral("KİRA")) <
            text.indexOf(QStringLiteral("ALİ KAYA TAHSİLAT")));
    for (const auto& [caption, figure] : {std::pair{"Listelenen Toplam Giren", "1.250,50"},
                                          std::pair{"Listelenen Toplam Çıkan", "200,25"},
                                          std::pair{"Listelenen Fark", "1.050,25"}}) {
        const QRegularExpression line(QRegularExpression::escape(QString::fromUtf8(caption)) +
                                      QStringLiteral("\\s+") +
                                      QRegularExpression::escape(QString::fromUtf8(figure)));
        QVERIFY2(text.contains(line), caption);
    }
}

void TstHolder::unknownTemplateIsAnError() {
    frmmusteri_listesi holder;
    // Nothing is loaded here; the name alone must be refused, with std::runtime_error or a type
    // derived from it.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, holder.prepare(QStringLiteral("frx_yok")));
}

// The texts in this order on one printed line, with only blanks between them.
static bool hasLine(const QString& text, const QStringList& texts) {
    // Each text is escaped because dates and captions hold characters such as the dot that a
    // pattern would read as wildcards. The pattern is not anchored, so a caller may give only the
    // start or a middle stretch of a row.
    QStringList escaped;
    for (const QString& t : texts)
        escaped << QRegularExpression::escape(t);
    return text.contains(QRegularExpression(escaped.join(QStringLiteral("\\s+"))));
}

// Prices with four decimals whose line amounts round away from their exact sum, a product
// at -3 and one at 0, listed by name as the main window orders them.
RowSet TstHolder::fixtureProducts() {
    // The ÇAY purchase line is 2.5 × 1,2345 = 3,08625, which prints as 3,09. UN at -3 gives
    // -1,6665 and -3,3333, and KİBRİT at 0 has no purchase date either, so its row shows how empty
    // cells are left out.
    db().execute(QStringLiteral(
        "INSERT INTO tblstok (Kimlik, Barkodu, Adi, Birim, Adet, AlisFiyati, SatisFiyati, "
        "AlisTarihi, AlinanYer) VALUES "
        "(1, '8690001', 'ÇAY', 'PAKET', 2.5, 12345, 20040, '2026-03-01', 'MERKEZ TOPTAN'), "
        "(2, '8690002', 'ŞEKER', 'KG', 12, 4004, 5004, '2026-03-02', 'ŞAHİN GIDA'), "
        "(3, '8690003', 'UN', 'KG', -3, 5555, 11111, '2026-03-03', 'DEĞİRMEN'), "
        "(4, '8690004', 'TUZ', 'ADET', 1, 10049, 20049, '2026-03-04', 'MERKEZ TOPTAN'), "
        "(5, '8690005', 'KİBRİT', 'ADET', 0, 30000, 50000, NULL, 'BAKKAL')"));
    RowSet products = db().query(QStringLiteral("SELECT * FROM tblstok"));
    // Puts the rows as ÇAY, KİBRİT, ŞEKER, TUZ, UN, which differs from the order of their numbers.
    // The printed line numbers follow this order: KİBRİT is stored as 5 but printed as 2.
    products.sort(QStringLiteral("Adi ASC"));
    return products;
}

void TstHolder::productListColumnsLinesAndTotals_data() {
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<QStringList>>("lines");
    QTest::addColumn<QStringList>("absent");

    // Totals over all rows: sales 5,0100 + 6,0048 + 2,0049 - 3,3333 = 9,6864 and purchases
    // 3,0862 + 4,8048 + 1,0049 - 1,6665 = 7,2294; the printed line amounts would add up to
    // 9,68 and 7,22, and without the -3 line to 13,02 and 8,89.
    QTest::newRow("with purchase prices")
        << QStringLiteral("frx_urunlistesi")
        << QStringList{"Sıra",         "Barkodu",     "Adı",          "Miktar",
                       "Birim",        "Alış Fiyatı", "Satış Fiyatı", "Alış Tutarı",
                       "Satış Tutarı", "Alış Tarihi", "Alındığı Yer"}
        << QList<QStringList>{{"1", "8690001", "ÇAY", "2,5", "PAKET", "1,23", "2,00", "3,09",
                               "5,01", "01.03.2026", "MERKEZ TOPTAN"},
                              {"2", "8690005", "KİBRİT", "0", "ADET", "3,00", "5,00", "BAKKAL"},
                              {"3", "8690002", "ŞEKER", "12", "KG", "0,40", "0,50", "4,80", "6,00"},
                              {"5", "8690003", "UN", "-3", "KG", "0,56", "1,11", "03.03.2026",
                               "DEĞİRMEN"},
                              {"Toplam Ürün Miktarı:", "12,5"},
                              {"Toplam Satış Tutarı", "9,69"},
                              {"Toplam Alış Tutarı", "7,23"},
                              {"Toplam Fark", "2,46"}}
        << QStringList{"-1,67", "-3,33", "Toplam Tutar"};
    QTest::newRow("purchase prices hidden")
        << QStringLiteral("frx_urunlistesi2")
        << QStringList{"Sıra",         "Barkodu",      "Adı",         "Miktar",      "Birim",
                       "Satış Fiyatı", "Satış Tutarı", "Alış Tarihi", "Alındığı Yer"}
        << QList<QStringList>{{"1", "8690001", "ÇAY", "2,5", "PAKET", "2,00", "5,01", "01.03.2026",
                               "MERKEZ TOPTAN"},
                              {"5", "8690003", "UN", "-3", "KG", "1,11", "03.03.2026"},
                              {"Toplam Ürün Miktarı:", "12,5"},
                              {"Toplam Tutar :", "9,69"}}
        << QStringList{"Alış Fiyatı", "Alış Tutarı", "Toplam Alış", "Toplam Fark",
                       "1,23",        "3,09",        "7,23",        "-3,33"};
}

void TstHolder::productListColumnsLinesAndTotals() {
    QFETCH(QString, templateName);
    QFETCH(QStringList, titles);
    QFETCH(QList<QStringList>, lines);
    QFETCH(QStringList, absent);
    frmmusteri_listesi holder;
    holder.loadProducts(fixtureProducts());
    const report::Document document = holder.prepare(templateName);
    // A4 on its side, in millimetres; the eleven columns of the wider template rely on this width.
    QCOMPARE(document.width, 297.0);
    QCOMPARE(document.height, 210.0);
    const QString text = pdfText(document);
    QVERIFY(text.contains(QStringLiteral("Ürün Lİstesi")));
    QVERIFY2(hasLine(text, titles), qPrintable(text));
    for (const QStringList& line : lines)
        QVERIFY2(hasLine(text, line), qPrintable(line.join(u' ')));
    for (const QString& missing : absent)
        QVERIFY2(!text.contains(missing), qPrintable(missing));
}

void TstHolder::productListWithoutRowsTotalsZero() {
    frmmusteri_listesi holder;
    const QString unloaded = pdfText(holder.prepare(QStringLiteral("frx_urunlistesi2")));
    QVERIFY(hasLine(unloaded, {QStringLiteral("Toplam Ürün Miktarı:"), QStringLiteral("0")}));
    QVERIFY(hasLine(unloaded, {QStringLiteral("Toplam Tutar :"), QStringLiteral("0,00")}));

    // A list loaded after another keeps none of the first one's totals.
    holder.loadProducts(fixtureProducts());
    holder.loadProducts(db().query(QStringLiteral("SELECT * FROM tblstok WHERE Adet > 100")));
    const QString reloaded = pdfText(holder.prepare(QStringLiteral("frx_urunlistesi")));
    QVERIFY(hasLine(reloaded, {QStringLiteral("Toplam Ürün Miktarı:"), QStringLiteral("0")}));
    QVERIFY(!reloaded.contains(QStringLiteral("ÇAY")));
    for (const char* caption : {"Toplam Satış Tutarı", "Toplam Alış Tutarı", "Toplam Fark"})
        QVERIFY2(hasLine(reloaded, {QString::fromUtf8(caption), QStringLiteral("0,00")}), caption);
}

TELLAVO_TEST_CLASS(TstHolder)
#include "tst_holder.moc"
