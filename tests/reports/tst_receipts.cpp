#include "app/frmayarlar.h"
#include "app/screenregistry.h"
#include "data/database.h"
#include "platform/escpos.h"
#include "platform/report/preview.h"
#include "products/productrecords.h"
#include "reports/frmmusteri_listesi.h"
#include "reports/receipttext.h"
#include "sales/cashsale.h"
#include "sales/frmpesinsatis.h"
#include "slips/frmtumveresiyefisi.h"
#include "slips/slipfixture.h"
#include "support/escposreader.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/recordingsounds.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using report::Document;

// Receipts on a receipt printer that speaks ESC/POS, read back from the bytes a fake network
// printer or a device file took.
class TstReceipts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void turkishLettersThroughTheChosenTable_data();
    void turkishLettersThroughTheChosenTable();
    void everyReceiptKeepsToItsColumns_data();
    void everyReceiptKeepsToItsColumns();
    void cashSaleAtTheTillPrintsItsReceiptAndOpensTheDrawer();
    void printerThatCannotPrintIsToldAndTheSaleStays_data();
    void printerThatCannotPrintIsToldAndTheSaleStays();
    void previewedSlipIsPrintedAsText();
    void settingsScreenStoresAndTriesTheReceiptPrinter();

private:
    static SlipCustomer ali();
    Document prepareSlip(const QString& templateName);
    void useNetworkPrinter(quint16 port, int drawerPin = 0, const char* cut = "Tam");
    void useDevice(const QString& path);
    QString devicePath() const { return dir_->filePath(QStringLiteral("lp0")); }
    QByteArray deviceBytes() const;
    frmpesinsatis& till() { return screens_->pesinsatis(); }
    // A sale of two lines at the till with "Fiş Yazdır" ticked.
    void sellAtTheTill();

    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<RecordingSounds> sounds_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ScreenRegistry> screens_;
};

namespace {

template <typename T> T* in(QWidget& screen, const char* name) {
    T* widget = screen.findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

void setSetting(const char* column, const SqlValue& value) {
    db().execute(QStringLiteral("UPDATE tblayar SET %1=:v").arg(QString::fromUtf8(column)),
                 {{QStringLiteral("v"), value}});
}

// The words of every text of the laid-out receipt, in the order they are printed.
QStringList wordsOf(const Document& document, escpos::CharacterTable table) {
    QStringList words;
    for (const report::Page& page : document.pages)
        for (const report::PlacedItem& item : page.items)
            if (item.kind == report::Item::Kind::Text)
                words << escpos::printable(item.text, table).split(u' ', Qt::SkipEmptyParts);
    return words;
}

const QString turkish = QStringLiteral("Ç Ğ İ I Ö Ş Ü ç ğ ı i ö ş ü");

} // namespace

void TstReceipts::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2026, 12, 15), QTime(10, 20, 30)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    prompts_ = std::make_unique<ScriptedPrompts>();
    sounds_ = std::make_unique<RecordingSounds>();
    dir_ = std::make_unique<QTemporaryDir>();
    db().execute(QStringLiteral("UPDATE tblfirma SET Adi='ÇİÇEK MARKET', Yetkili='AYŞE ÇİÇEK', "
                                "Adres='CUMHURİYET MAH. ATATÜRK CAD. NO:12 ŞİŞLİ İSTANBUL'"));
    db().execute(QStringLiteral(
        "INSERT INTO tblislem (Sirano, Islemid, Yapilan, Aciklama, Fiyat, Adet, Birim, Tarih, "
        "Saat, Borc, Tahsilat, YuruyenBakiye) VALUES "
        "(1, 7, 'ÇAY', 'RİZE ÇAYI 1 KG', 500000, 2, 'PAKET', '2026-12-01', '09:00:00', 1000000, "
        "NULL, 1000000), "
        "(2, 7, 'ŞEKERLİ LOKUM VE FISTIKLI ÇİFTE KAVRULMUŞ', '', 250000, 2, 'KG', '2026-12-02', "
        "'09:30:00', 123456780000, NULL, 123457780000), "
        "(3, 7, 'TAHSİLAT', 'NAKİT ÖDEME', NULL, NULL, NULL, '2026-12-03', '10:00:00', NULL, "
        "300000, 123457480000)"));
    slipfixture::insertProductLines();
    db().execute(QStringLiteral("INSERT INTO tblpesinislem (Kimlik, MusteriKimlik, MusAdiSoyadi, "
                                "Tarih, Saat, Tutar) VALUES "
                                "(2, 0, 'PEŞİN', '2026-12-02', '11:45:00', 1345600)"));
    db().execute(QStringLiteral(
        "INSERT INTO tblpesinislemdetay (islemid, Barkodu, UrunAdi, Birim, Miktar, Fiyat, Tutar) "
        "VALUES (2, '2', 'SIZMA ZEYTİNYAĞI TENEKE 5 LT ÖZEL ÜRETİM', 'TENEKE', 1, 1234500, "
        "1234500), (2, '3', 'UN', 'KG', 2.5, 44440, 111100)"));
}

void TstReceipts::cleanup() {
    QVERIFY(prompts_->allAnswersUsed());
    screens_.reset();
    dir_.reset();
    sounds_.reset();
    prompts_.reset();
    folder_.reset();
    clock_.reset();
}

SlipCustomer TstReceipts::ali() {
    return slipfixture::ali();
}

Document TstReceipts::prepareSlip(const QString& templateName) {
    if (templateName == QLatin1String("frx_termaldekont")) {
        frmmusteri_listesi holder;
        holder.loadCollectionReceipt({ali(), QStringLiteral("NAKİT ÖDEME"), QDate(2026, 12, 3),
                                      QTime(10, 5, 9), *Money::parse(QStringLiteral("30")),
                                      QStringLiteral("150,00"), QStringLiteral("30,00"),
                                      QStringLiteral("120,00"), QStringLiteral("1.120,00")});
        return holder.prepare(templateName);
    }
    frmtumveresiyefisi holder;
    const VatNote vat{true, 18, true};
    if (templateName == QLatin1String("frx_ekstre"))
        holder.loadStatementSlip(
            ali(), db().query(QStringLiteral("SELECT * FROM tblislem ORDER BY Tarih")), vat);
    else if (templateName == QLatin1String("frx_islemdetay"))
        holder.loadDetailSlip(ali(), db().query(QStringLiteral("SELECT * FROM tblislemdetay")),
                              QStringLiteral("1.234,50"), vat);
    else if (templateName == QLatin1String("frx_pesinsatisekstre"))
        holder.loadCashSaleReceipt(2);
    else
        holder.loadCreditSaleSlip({ali(), QStringLiteral("ÇAY"), QStringLiteral("5,00"),
                                   QStringLiteral("2"), QStringLiteral("10,00"),
                                   QDate(2026, 12, 1)});
    return holder.prepare(templateName);
}

void TstReceipts::useNetworkPrinter(quint16 port, int drawerPin, const char* cut) {
    setSetting("FisBaglanti", QStringLiteral("Ag"));
    setSetting("FisAdresi", QStringLiteral("127.0.0.1"));
    setSetting("FisPortu", static_cast<int>(port));
    setSetting("FisCekmece", drawerPin);
    setSetting("FisKesim", QString::fromLatin1(cut));
}

void TstReceipts::useDevice(const QString& path) {
    setSetting("FisBaglanti", QStringLiteral("Aygit"));
    setSetting("FisAdresi", path);
}

QByteArray TstReceipts::deviceBytes() const {
    QFile device(devicePath());
    return device.open(QIODevice::ReadOnly) ? device.readAll() : QByteArray();
}

void TstReceipts::sellAtTheTill() {
    ProductFields fields;
    fields.name = QStringLiteral("ŞİŞE SU");
    fields.unit = QStringLiteral("ADET");
    fields.quantity = 10;
    fields.salePrice = *Money::parse(QStringLiteral("7,25"));
    cashsale::addToBasket(db(), products::add(db(), fields));
    cashsale::addToBasket(db(), products::add(db(), fields));
    whileShown(
        till(), [&] { till().openModal(); },
        [&] {
            in<QCheckBox>(till(), "chkbx_fisyazdir")->setChecked(true);
            in<QPushButton>(till(), "spdbtn_satisonay")->click();
            till().reject();
        });
}

void TstReceipts::turkishLettersThroughTheChosenTable_data() {
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("number");
    QTest::newRow("PC857 as most printers number it") << 0 << 13;
    QTest::newRow("PC857 under another printer's number") << 0 << 18;
    QTest::newRow("Windows-1254") << 1 << 48;
}

void TstReceipts::turkishLettersThroughTheChosenTable() {
    QFETCH(int, table);
    QFETCH(int, number);
    escpos::Options options;
    options.table = static_cast<escpos::CharacterTable>(table);
    options.tableNumber = number;
    escpos::Receipt receipt;
    const QString line = escpos::printable(turkish + QStringLiteral(" 12,50 ₺"), options.table);
    receipt.lines.push_back({{{line, true}}, true});
    const PrintedReceipt printed = readEscPos(escpos::bytes(receipt, options, false),
                                              table == 0 ? number : -1, table == 1 ? number : -1);
    QCOMPARE(printed.lines.at(0).text, turkish + QStringLiteral(" 12,50 TL"));
    QCOMPARE(printed.lines.at(0).boldText, printed.lines.at(0).text);
    QVERIFY(printed.lines.at(0).doubleHeight);
    QCOMPARE(printed.commands.mid(0, 2),
             (QStringList{QStringLiteral("init"), QStringLiteral("table %1").arg(number)}));
}

void TstReceipts::everyReceiptKeepsToItsColumns_data() {
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("columnsSetting");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QStringList>("totalLine");
    QTest::addColumn<bool>("atTheRightEdge");
    const std::pair<const char*, QStringList> receipts[] = {
        {"frx_veresiyefisi", {"5,00", "2", "10,00"}},
        {"frx_islemdetay", {"Toplam Tutar", "39,51"}},
        {"frx_ekstre", {"Kalan Bakiye", "12.345.748,00"}},
        {"frx_pesinsatisekstre", {"Toplam Tutar", "134,56"}},
        {"frx_termaldekont", {"Kalan Bakiyesi", ":", "TL", "1.120,00"}},
    };
    const std::tuple<int, int, int> papers[] = {{58, 0, 32}, {58, 42, 42}, {80, 0, 48}};
    for (const auto& [name, total] : receipts)
        for (const auto& [paper, setting, columns] : papers)
            QTest::addRow("%s at %d mm, %d columns", name, paper, columns)
                << QString::fromLatin1(name) << paper << setting << columns << total
                << (QLatin1String(name) != QLatin1String("frx_termaldekont"));
}

// Every word of the laid-out receipt is printed, in its order, no line is longer than the
// columns, the title is bold and double height, and the total sits at the right edge.
void TstReceipts::everyReceiptKeepsToItsColumns() {
    QFETCH(QString, templateName);
    QFETCH(int, paper);
    QFETCH(int, columnsSetting);
    QFETCH(int, columns);
    QFETCH(QStringList, totalLine);
    QFETCH(bool, atTheRightEdge);
    setSetting("Fisgenislik", paper);
    const Document document = prepareSlip(templateName);
    QCOMPARE(receipttext::columnsFor(paper, columnsSetting), columns);
    const escpos::Receipt receipt =
        receipttext::fromDocument(document, columns, escpos::CharacterTable::Pc857);
    const PrintedReceipt printed = readEscPos(escpos::bytes(receipt, {}, false));

    for (const PrintedLine& line : printed.lines)
        QVERIFY2(line.text.size() <= columns, qPrintable(line.text));
    const QString text = printed.joined();
    qsizetype from = 0;
    for (const QString& word : wordsOf(document, escpos::CharacterTable::Pc857)) {
        const qsizetype at = text.indexOf(word, from);
        QVERIFY2(at >= 0, qPrintable(word + QStringLiteral(" in\n") + text));
        from = at;
    }
    QVERIFY(text.contains(QStringLiteral("ÇİÇEK MARKET")));
    QVERIFY(printed.texts().contains(QString(columns, u'-')));
    const auto total = std::find_if(printed.lines.begin(), printed.lines.end(), [&](const auto& l) {
        return l.text.simplified() == totalLine.join(u' ');
    });
    QVERIFY2(total != printed.lines.end(), qPrintable(text));
    if (atTheRightEdge)
        QCOMPARE(total->text.size(), columns);
    // The rules stand where the preview draws them: under the date and time of the head, and
    // over a total that closes the lines.
    const QString dashes(columns, u'-');
    const auto dateLine =
        std::find_if(printed.lines.begin(), printed.lines.end(), [](const auto& l) {
            return QRegularExpression(
                       QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} +\\d\\d:\\d\\d:\\d\\d$"))
                .match(l.text)
                .hasMatch();
        });
    QVERIFY(dateLine != printed.lines.end() && dateLine + 1 != printed.lines.end());
    QCOMPARE((dateLine + 1)->text, dashes);
    if (templateName == QLatin1String("frx_islemdetay") ||
        templateName == QLatin1String("frx_pesinsatisekstre"))
        QCOMPARE((total - 1)->text, dashes);
    if (templateName != QLatin1String("frx_termaldekont")) {
        const auto title = std::find_if(printed.lines.begin(), printed.lines.end(),
                                        [](const auto& l) { return l.doubleHeight; });
        QVERIFY(title != printed.lines.end());
        QVERIFY(title->text.trimmed().endsWith(QStringLiteral("Fişi")));
        QCOMPARE(title->boldText, title->text.trimmed());
    }
}

void TstReceipts::cashSaleAtTheTillPrintsItsReceiptAndOpensTheDrawer() {
    FakeNetworkPrinter printer;
    useNetworkPrinter(printer.port(), 2, "Yarim");
    setSetting("Fisgenislik", 58);
    screens_ = std::make_unique<ScreenRegistry>();
    sellAtTheTill();
    QTRY_VERIFY(printer.finished());

    const RowSet sale = db().query(QStringLiteral("SELECT * FROM tblpesinislem WHERE Kimlik <> 2"));
    QCOMPARE(sale.recordCount(), 1);
    const qint64 key = sale.row(0).integer(QStringLiteral("Kimlik"));
    const PrintedReceipt printed = readEscPos(printer.received());
    // Asked first whether it can print; then the receipt, its number as a barcode, the cut
    // and the drawer last.
    QCOMPARE(printed.commands.mid(0, 3),
             (QStringList{QStringLiteral("status 2"), QStringLiteral("status 4"),
                          QStringLiteral("init")}));
    QCOMPARE(printed.commands.mid(printed.commands.size() - 2),
             (QStringList{QStringLiteral("cut partial"), QStringLiteral("drawer pin2")}));
    QVERIFY(printed.commands.contains(QStringLiteral("barcode CODE128 %1").arg(key)));

    // What the preview of the same sale shows.
    frmtumveresiyefisi holder;
    holder.loadCashSaleReceipt(key);
    const Document preview = holder.prepare(QStringLiteral("frx_pesinsatisekstre"));
    const QString text = printed.joined();
    for (const QString& word : wordsOf(preview, escpos::CharacterTable::Pc857))
        QVERIFY2(text.contains(word), qPrintable(word));
    QVERIFY(printed.texts().contains(QStringLiteral("Toplam Tutar") + QString(32 - 12 - 5, u' ') +
                                     QStringLiteral("14,50")));
    QCOMPARE(sale.row(0).money(QStringLiteral("Tutar")), *Money::parse(QStringLiteral("14,50")));
}

void TstReceipts::printerThatCannotPrintIsToldAndTheSaleStays_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("network printer that never answers")
        << QStringLiteral("mute") << QStringLiteral("yazıcı 5 saniye içinde yanıt vermedi.");
    QTest::newRow("device that never takes the bytes")
        << QStringLiteral("fifo") << QStringLiteral("yazıcı 5 saniye içinde yanıt vermedi.");
    QTest::newRow("nothing listens on the port")
        << QStringLiteral("closed") << QStringLiteral("adresine bağlanılamadı");
    QTest::newRow("out of paper") << QStringLiteral("paper")
                                  << QStringLiteral("yazıcıda kağıt bitmiş.");
    QTest::newRow("cover open") << QStringLiteral("cover")
                                << QStringLiteral("yazıcının kapağı açık.");
    QTest::newRow("cutter jammed")
        << QStringLiteral("error") << QStringLiteral("yazıcı hata durumunda");
    QTest::newRow("device that is not there")
        << QStringLiteral("nodevice") << QStringLiteral("açılamadı");
}

void TstReceipts::printerThatCannotPrintIsToldAndTheSaleStays() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    FakeNetworkPrinter printer;
    const QString fifo = dir_->filePath(QStringLiteral("fifo"));
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
        useDevice(fifo);
    } else if (kind == QLatin1String("nodevice")) {
        useDevice(dir_->filePath(QStringLiteral("lp9")));
    } else if (kind == QLatin1String("closed")) {
        QTcpServer taken;
        taken.listen(QHostAddress::LocalHost, 0);
        const quint16 port = taken.serverPort();
        taken.close();
        useNetworkPrinter(port);
    } else {
        printer.setMute(kind == QLatin1String("mute"));
        if (kind == QLatin1String("paper"))
            printer.setStatus(0x12, 0x72);
        if (kind == QLatin1String("cover"))
            printer.setStatus(0x16, 0x12);
        if (kind == QLatin1String("error"))
            printer.setStatus(0x52, 0x12);
        useNetworkPrinter(printer.port(), 5);
    }
    // The window keeps painting while the printer is waited for.
    bool painted = false;
    QObject paintWatch;
    QTimer::singleShot(300, &paintWatch, [&painted] { painted = true; });
    screens_ = std::make_unique<ScreenRegistry>();
    prompts_->answer(Prompts::Ok);
    sellAtTheTill();

    QVERIFY(prompts_->allAnswersUsed());
    QVERIFY2(prompts_->last().text.startsWith(QStringLiteral("Fiş yazıcısına ulaşılamadı: ")),
             qPrintable(prompts_->last().text));
    QVERIFY2(prompts_->last().text.contains(reason), qPrintable(prompts_->last().text));
    QVERIFY(prompts_->last().text.endsWith(QStringLiteral("Satış kaydedildi.")));
    QCOMPARE(db().query(QStringLiteral("SELECT * FROM tblpesinislem")).recordCount(), 2);
    if (kind == QLatin1String("mute") || kind == QLatin1String("fifo"))
        QVERIFY(painted);
    if (kind == QLatin1String("paper") || kind == QLatin1String("cover") ||
        kind == QLatin1String("error")) {
        QTRY_VERIFY(printer.finished());
        QVERIFY(!printer.received().contains("\x1b@"));
    }
    if (kind == QLatin1String("fifo")) {
        // The printer comes back: the writer waiting on it finishes.
        const int reader = ::open(fifo.toLocal8Bit().constData(), O_RDONLY);
        char buffer[512];
        while (::read(reader, buffer, sizeof buffer) > 0) {
        }
        ::close(reader);
    }
}

void TstReceipts::previewedSlipIsPrintedAsText() {
    QFile(devicePath()).open(QIODevice::WriteOnly);
    useDevice(devicePath());
    setSetting("FisSutun", 42);
    setSetting("FisKarakterTablosu", QStringLiteral("1254"));
    setSetting("FisTabloNo", 48);
    setSetting("FisCekmece", 2);
    frmtumveresiyefisi holder;
    whenModalShown([&](QWidget* window) {
        auto* preview = qobject_cast<report::PreviewWindow*>(window);
        QVERIFY(preview);
        preview->findChild<QAction*>(QStringLiteral("print"))->trigger();
        preview->close();
    });
    holder.showStatementSlip(ali(), db().query(QStringLiteral("SELECT * FROM tblislem")), {},
                             nullptr);
    const PrintedReceipt printed = readEscPos(deviceBytes());
    QVERIFY2(printed.joined().contains(QStringLiteral("ŞEKERLİ LOKUM VE FISTIKLI ÇİFTE")),
             qPrintable(printed.joined()));
    QVERIFY(printed.texts().contains(QStringLiteral("Teslim Eden") + QString(42 - 22, u' ') +
                                     QStringLiteral("Teslim Alan")));
    for (const PrintedLine& line : printed.lines)
        QVERIFY(line.text.size() <= 42);
    // Only a cash sale opens the drawer.
    QCOMPARE(printed.commands.last(), QStringLiteral("cut full"));
}

void TstReceipts::settingsScreenStoresAndTriesTheReceiptPrinter() {
    FakeNetworkPrinter printer;
    QFile(devicePath()).open(QIODevice::WriteOnly);
    screens_ = std::make_unique<ScreenRegistry>();
    frmayarlar& screen = screens_->ayarlar();
    prompts_->answer(Prompts::Ok); // no address
    prompts_->answer(Prompts::Ok); // the test receipt went
    prompts_->answer(Prompts::Ok); // the device test receipt went
    QString refused;
    whileShown(
        screen, [&] { screen.openModal(); },
        [&] {
            in<QTabWidget>(screen, "tabs")->setCurrentWidget(in<QWidget>(screen, "tab_termal"));
            in<QComboBox>(screen, "cmbox_fisbaglanti")->setCurrentIndex(3);
            in<QPushButton>(screen, "btn_testfisi")->click();
            refused = prompts_->last().text;

            typeKeys(in<QLineEdit>(screen, "edt_fisadresi"), QStringLiteral("127.0.0.1"));
            auto* port = in<QSpinBox>(screen, "spn_fisportu");
            port->selectAll();
            typeKeys(port, QString::number(printer.port()));
            in<QComboBox>(screen, "cmbox_fissutun")->setCurrentIndex(2);
            in<QPushButton>(screen, "btn_testfisi")->click();
            QTRY_VERIFY(printer.finished());

            // A device's path keeps its small letters.
            auto* address = in<QLineEdit>(screen, "edt_fisadresi");
            address->clear();
            typeKeys(address, devicePath());
            in<QComboBox>(screen, "cmbox_fisbaglanti")->setCurrentIndex(2);
            in<QComboBox>(screen, "cmbox_fiskesim")->setCurrentIndex(1);
            in<QComboBox>(screen, "cmbox_fiscekmece")->setCurrentIndex(2);
            in<QPushButton>(screen, "btn_testfisi")->click();
            in<QPushButton>(screen, "btn_kaydet_termal")->click();
            screen.reject();
        });
    QCOMPARE(refused,
             QStringLiteral("Fiş yazıcısının ağ adresini yazınız (örneğin 192.168.1.50)."));

    const PrintedReceipt test = readEscPos(printer.received());
    QVERIFY(test.texts().contains(QStringLiteral("Ç Ğ İ I Ö Ş Ü")));
    QVERIFY(test.texts().contains(QStringLiteral("ç ğ ı i ö ş ü")));
    QVERIFY(test.texts().contains(QStringLiteral("1.234,56 TL")));
    QVERIFY(test.texts().contains(QStringLiteral("123456789012345678901234567890123456789012")));
    QVERIFY(test.joined().contains(QStringLiteral("ÇİÇEK MARKET")));
    QCOMPARE(readEscPos(deviceBytes()).commands.last(), QStringLiteral("cut partial"));

    const RowSet stored = db().query(QStringLiteral("SELECT * FROM tblayar"));
    const RowRef row = stored.row(0);
    QCOMPARE(row.text(QStringLiteral("FisBaglanti")), QStringLiteral("Aygit"));
    QCOMPARE(row.text(QStringLiteral("FisAdresi")), devicePath());
    QCOMPARE(row.integer(QStringLiteral("FisPortu")), printer.port());
    QCOMPARE(row.integer(QStringLiteral("FisSutun")), 42);
    QCOMPARE(row.text(QStringLiteral("FisKesim")), QStringLiteral("Yarim"));
    QCOMPARE(row.integer(QStringLiteral("FisCekmece")), 5);
    QCOMPARE(row.text(QStringLiteral("FisKarakterTablosu")), QStringLiteral("PC857"));
}

TELLAVO_TEST_CLASS(TstReceipts)
#include "tst_receipts.moc"
