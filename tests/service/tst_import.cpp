#include "app/screenregistry.h"
#include "common/role.h"
#include "common/spreadsheet.h"
#include "customers/customerrecords.h"
#include "data/database.h"
#include "data/runningbalance.h"
#include "products/productrecords.h"
#include "service/dataimport.h"
#include "service/frmveriaktar.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using dataimport::Field;

namespace {

// The Turkish letters of Windows-1254; the rest of the text is ASCII.
QByteArray windows1254(const QString& text) {
    QByteArray out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'Ğ':
            out += '\xD0';
            break;
        case u'İ':
            out += '\xDD';
            break;
        case u'Ş':
            out += '\xDE';
            break;
        case u'ğ':
            out += '\xF0';
            break;
        case u'ı':
            out += '\xFD';
            break;
        case u'ş':
            out += '\xFE';
            break;
        case u'Ç':
            out += '\xC7';
            break;
        case u'ç':
            out += '\xE7';
            break;
        case u'Ö':
            out += '\xD6';
            break;
        case u'ö':
            out += '\xF6';
            break;
        case u'Ü':
            out += '\xDC';
            break;
        case u'ü':
            out += '\xFC';
            break;
        default:
            out += static_cast<char>(c.unicode());
        }
    }
    return out;
}

FileTable oneColumn(const QString& text, FileCell::Kind kind = FileCell::Kind::Text) {
    return {FileRow{
        1,
        {FileCell{FileCell::Kind::Text, QStringLiteral("ALİ"), {}},
         FileCell{kind, text, kind == FileCell::Kind::Date ? QDate(2026, 1, 1) : QDate()}}}};
}

} // namespace

// Customers and products taken over from files: what is read, what is refused and why, what is
// left out as already in the book, and that the whole file lands or nothing does.
class TstImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void amounts_data();
    void amounts();
    void fieldValues_data();
    void fieldValues();
    void headerAndFieldsAreGuessed();
    void mappingThatCannotBeRead();
    void turkishCodePageFileWithAddressOverTwoLines();
    void threeBadRowsImportNothing();
    void productsFromTheProgramsOwnWorkbook();

private:
    QString writeFile(const QString& name, const QByteArray& bytes);
    frmveriaktar& screen() { return screens_->veriaktar(); }
    template <typename T> T* in(const char* name) {
        return screen().findChild<T*>(QString::fromLatin1(name));
    }
    QStringList problems() {
        QStringList out;
        for (int i = 0; i < in<QListWidget>("lst_sorunlar")->count(); ++i)
            out << in<QListWidget>("lst_sorunlar")->item(i)->text();
        return out;
    }
    int count(const QString& sql) { return db().query(sql).recordCount(); }

    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScreenRegistry> screens_;
    std::unique_ptr<ScriptedPrompts> prompts_;
};

void TstImport::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2026, 3, 10), QTime(14, 5, 9)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    screens_ = std::make_unique<ScreenRegistry>();
    prompts_ = std::make_unique<ScriptedPrompts>();
}

void TstImport::cleanup() {
    QVERIFY(prompts_->allAnswersUsed());
    prompts_.reset();
    screens_.reset();
    folder_.reset();
    clock_.reset();
    setRunRole(QString());
}

QString TstImport::writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(folder_->file(name));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    return file.fileName();
}

constexpr qint64 notReadable = std::numeric_limits<qint64>::min();

void TstImport::amounts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("dot");
    QTest::addColumn<qint64>("units"); // notReadable: refused
    const int text = static_cast<int>(FileCell::Kind::Text);
    const int number = static_cast<int>(FileCell::Kind::Number);
    QTest::newRow("thousands dot, decimal comma") << "1.234,56" << text << false << 12345600LL;
    QTest::newRow("leading zero fraction") << "1,05" << text << false << 10500LL;
    QTest::newRow("negative below one") << "-0,5" << text << false << -5000LL;
    QTest::newRow("empty is zero") << "" << text << false << 0LL;
    QTest::newRow("dot where thousands go wrong") << "12.50" << text << false << notReadable;
    QTest::newRow("decimal dot file") << "12.50" << text << true << 125000LL;
    QTest::newRow("comma in a decimal dot file") << "1,234.56" << text << true << notReadable;
    QTest::newRow("word") << "yok" << text << false << notReadable;
    QTest::newRow("sheet number") << "1250.5" << number << false << 12505000LL;
    QTest::newRow("sheet number with exponent") << "1.23456E2" << number << false << 1234560LL;
    QTest::newRow("sheet number's binary tail")
        << "0.30000000000000004" << number << false << 3000LL;
    QTest::newRow("half a ten-thousandth to even, down") << "0.00005" << number << false << 0LL;
    QTest::newRow("half a ten-thousandth to even, up") << "0.00015" << number << false << 2LL;
    QTest::newRow("sheet number too large") << "1E25" << number << false << notReadable;
    QTest::newRow("a date is no amount")
        << "01.01.2026" << static_cast<int>(FileCell::Kind::Date) << false << notReadable;
}

void TstImport::amounts() {
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(bool, dot);
    QFETCH(qint64, units);
    dataimport::Options options;
    options.mapping = {Field::Adi, Field::AcilisBakiyesi};
    options.numbers =
        dot ? dataimport::NumberStyle::DecimalDot : dataimport::NumberStyle::DecimalComma;
    const dataimport::Plan plan =
        dataimport::prepare(db(), oneColumn(text, static_cast<FileCell::Kind>(kind)), options);
    if (units == notReadable) {
        QCOMPARE(plan.unreadable,
                 QStringList{QStringLiteral("Satır 1: Açılış bakiyesi okunamadı: '%1'").arg(text)});
        QCOMPARE(plan.customers.size(), 0);
    } else {
        QCOMPARE(plan.unreadable, QStringList());
        QCOMPARE(plan.customers.size(), 1);
        QCOMPARE(plan.customers.first().opening.amount.tenThousandths(), units);
    }
}

// The other kinds of cells as a customer's fields read them.
void TstImport::fieldValues_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored"); // empty with a reason: refused
    QTest::addColumn<QString>("reason");
    const auto f = [](Field field) { return static_cast<int>(field); };
    QTest::newRow("phone with trunk zero and marks") << f(Field::Telefon) << "0(532) 123-45 67"
                                                     << "5321234567"
                                                     << "";
    QTest::newRow("phone with country code") << f(Field::Cep) << "+90 532 123 45 67"
                                             << "5321234567"
                                             << "";
    QTest::newRow("phone with letters") << f(Field::Telefon) << "532 ABC"
                                        << ""
                                        << "Satır 1: Telefon okunamadı: '532 ABC'";
    QTest::newRow("phone too long") << f(Field::Cep) << "5321234567890"
                                    << ""
                                    << "Satır 1: Cep telefonu okunamadı: '5321234567890'";
    QTest::newRow("identity of eleven digits") << f(Field::TcNo) << "12345678901"
                                               << "12345678901"
                                               << "";
    QTest::newRow("identity too short") << f(Field::TcNo) << "1234"
                                        << ""
                                        << "Satır 1: T.C. kimlik no okunamadı: '1234'";
    QTest::newRow("date with dots") << f(Field::BakiyeTarihi) << "6.1.2027"
                                    << "2027-01-06"
                                    << "";
    QTest::newRow("stored date") << f(Field::BakiyeTarihi) << "2027-01-06"
                                 << "2027-01-06"
                                 << "";
    QTest::newRow("no such day") << f(Field::BakiyeTarihi) << "31.02.2027"
                                 << ""
                                 << "Satır 1: Bakiye tarihi okunamadı: '31.02.2027'";
    QTest::newRow("group in upper case") << f(Field::Grup) << "köy ıı"
                                         << "KÖY II"
                                         << "";
    QTest::newRow("surname over its column")
        << f(Field::Soyadi) << QString(51, u'a') << ""
        << QStringLiteral("Satır 1: Soyadı en çok 50 karakter olabilir: '%1'")
               .arg(QString(51, u'A'));
}

void TstImport::fieldValues() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QFETCH(QString, reason);
    dataimport::Options options;
    options.mapping = {Field::Adi, static_cast<Field>(field), Field::AcilisBakiyesi};
    FileTable table = oneColumn(text);
    table.first().cells << FileCell{FileCell::Kind::Text, QStringLiteral("5"), {}};
    const dataimport::Plan plan = dataimport::prepare(db(), table, options);
    if (!reason.isEmpty()) {
        QCOMPARE(plan.unreadable, QStringList{reason});
        return;
    }
    QCOMPARE(plan.unreadable, QStringList());
    const dataimport::CustomerRecord& r = plan.customers.first();
    const QString got = static_cast<Field>(field) == Field::Telefon ? r.fields.telefon
                        : static_cast<Field>(field) == Field::Cep   ? r.fields.cep
                        : static_cast<Field>(field) == Field::TcNo  ? r.fields.tcNo
                        : static_cast<Field>(field) == Field::Grup
                            ? r.fields.ozelAlan
                            : r.opening.date.toString(Qt::ISODate);
    QCOMPARE(got, stored);
}

void TstImport::headerAndFieldsAreGuessed() {
    const FileTable named = tablefile::readSeparated(
        QStringLiteral("ADI;soyadı;Cep Telefonu;Bakiye;Not Bilinen\nALİ;KAYA;5321234567;12.50;x\n"),
        u';');
    QVERIFY(dataimport::guessHeader(named, dataimport::Target::Customers));
    QCOMPARE(
        dataimport::guessMapping(named.first(), dataimport::Target::Customers),
        (QList<Field>{Field::Adi, Field::Soyadi, Field::Cep, Field::AcilisBakiyesi, Field::None}));
    // "12.50" cannot be a Turkish amount and no amount holds a comma: a decimal dot file.
    QCOMPARE(
        dataimport::guessNumberStyle(
            named, dataimport::guessMapping(named.first(), dataimport::Target::Customers), true),
        dataimport::NumberStyle::DecimalDot);
    const FileTable unnamed =
        tablefile::readSeparated(QStringLiteral("ALİ;KAYA;1.250,50\nVELİ;ER;3\n"), u';');
    QVERIFY(!dataimport::guessHeader(unnamed, dataimport::Target::Customers));
    QCOMPARE(dataimport::guessNumberStyle(
                 unnamed, {Field::Adi, Field::Soyadi, Field::AcilisBakiyesi}, false),
             dataimport::NumberStyle::DecimalComma);
}

void TstImport::mappingThatCannotBeRead() {
    const FileTable table = tablefile::readSeparated(QStringLiteral("ALİ;KAYA\n"), u';');
    dataimport::Options options;
    options.mapping = {Field::Soyadi, Field::Soyadi};
    QCOMPARE(dataimport::prepare(db(), table, options).unreadable,
             (QStringList{QStringLiteral("Soyadı alanı birden çok sütuna verilmiş."),
                          QStringLiteral("Adı alanı hiçbir sütuna verilmemiş.")}));
    options.target = dataimport::Target::Products;
    options.mapping = {Field::Barkod, Field::None};
    QCOMPARE(dataimport::prepare(db(), table, options).unreadable,
             QStringList{QStringLiteral("Ürün adı alanı hiçbir sütuna verilmemiş.")});
}

// A paper book typed into an older spreadsheet program: Windows-1254, ";" between fields, an
// address over two lines; one customer is in the book already and one is in the file twice.
void TstImport::turkishCodePageFileWithAddressOverTwoLines() {
    CustomerFields hasan;
    hasan.adi = QStringLiteral("HASAN");
    hasan.soyadi = QStringLiteral("ÖZ");
    hasan.cep = QStringLiteral("5551112233");
    customers::add(db(), hasan, Money());
    const QString path =
        writeFile(QStringLiteral("defter.csv"),
                  windows1254(QStringLiteral("Adı;Soyadı;Cep;Adres;Bakiye;Tarih;Ödeme sözü\r\n"
                                             "şükrü;güneş;0532 111 22 33;\"GÜL SK. NO "
                                             "5\r\nİZMİR\";1.250,50;15.01.2026;01.04.2026\r\n"
                                             "Ayşe;Işık;;;;;\r\n"
                                             "hasan;öz;0555 111 22 33;;10;;\r\n"
                                             "ŞÜKRÜ;GÜNEŞ;532 111 2233;;5;;\r\n")));
    whileShown(
        screen(), [&] { screen().openModal(); },
        [&] {
            prompts_->answerFile(path);
            QTest::keyClick(in<QPushButton>("btn_dosyasec"), Qt::Key_Space);
            QVERIFY(in<QCheckBox>("chk_baslik")->isChecked());
            QCOMPARE(in<QComboBox>("cmb_alan_4")->currentText(), QStringLiteral("Adres"));
            QCOMPARE(in<QComboBox>("cmb_alan_7")->currentText(),
                     QStringLiteral("Ödeme sözü tarihi"));
            QCOMPARE(in<QTableWidget>("grd_onizleme")->item(1, 3)->text(),
                     QStringLiteral("GÜL SK. NO 5\nİZMİR"));
            QCOMPARE(
                problems(),
                (QStringList{
                    QStringLiteral(
                        "Satır 5: HASAN ÖZ (aynı ad ve telefon) zaten kayıtlı: aktarılmayacak."),
                    QStringLiteral("Satır 6: ŞÜKRÜ GÜNEŞ (aynı ad ve telefon) dosyanın 2. "
                                   "satırında da var: aktarılmayacak.")}));
            prompts_->answer(Prompts::Yes);
            prompts_->answer(Prompts::Ok);
            QTest::keyClick(in<QPushButton>("btn_aktar"), Qt::Key_Space);
            QCOMPARE(prompts_->shown().at(prompts_->shown().size() - 2).text,
                     QStringLiteral(
                         "2 müşteri aktarılacak (2 satır kayıtlı olduğu için aktarılmayacak). "
                         "Devam edilsin mi?"));
            QCOMPARE(prompts_->last().text, QStringLiteral("2 müşteri aktarıldı."));
            screen().reject();
        });
    const RowSet people = db().query(QStringLiteral("SELECT * FROM tblmusteri ORDER BY Sirano"));
    QCOMPARE(people.recordCount(), 3);
    const RowRef sukru = people.row(1);
    QCOMPARE(sukru.text(QStringLiteral("Adi")), QStringLiteral("ŞÜKRÜ"));
    QCOMPARE(sukru.text(QStringLiteral("Soyadi")), QStringLiteral("GÜNEŞ"));
    QCOMPARE(sukru.text(QStringLiteral("Cep")), QStringLiteral("5321112233"));
    QCOMPARE(sukru.text(QStringLiteral("Adres")), QStringLiteral("GÜL SK. NO 5\nİZMİR"));
    QCOMPARE(sukru.date(QStringLiteral("KayitTarihi")), QDate(2026, 1, 15));
    QCOMPARE(people.row(2).text(QStringLiteral("Adi")), QStringLiteral("AYŞE"));
    QCOMPARE(people.row(2).text(QStringLiteral("Soyadi")), QStringLiteral("IŞIK"));
    // The opening balance is a line as the add screen writes it, its running balance walked.
    const RowSet lines = db().query(QStringLiteral("SELECT * FROM tblislem"));
    QCOMPARE(lines.recordCount(), 1);
    const RowRef line = lines.row(0);
    QCOMPARE(line.integer(QStringLiteral("Islemid")), sukru.integer(QStringLiteral("Sirano")));
    QCOMPARE(line.text(QStringLiteral("Yapilan")), customers::openingBalanceText);
    QCOMPARE(line.money(QStringLiteral("Borc")), *Money::parse(QStringLiteral("1.250,50")));
    QCOMPARE(line.money(QStringLiteral("Fiyat")), *Money::parse(QStringLiteral("1.250,50")));
    QCOMPARE(line.real(QStringLiteral("Adet")), 1.0);
    QCOMPARE(line.date(QStringLiteral("Tarih")), QDate(2026, 1, 15));
    QCOMPARE(line.date(QStringLiteral("OdemeSozuTarihi")), QDate(2026, 4, 1));
    QCOMPARE(line.money(QStringLiteral("YuruyenBakiye")),
             *Money::parse(QStringLiteral("1.250,50")));
    QVERIFY(sukru.boolean(QStringLiteral("YuruyenBakiyeHesapla")));
    QVERIFY(people.row(2).boolean(QStringLiteral("YuruyenBakiyeHesapla")));
}

void TstImport::threeBadRowsImportNothing() {
    const QString path =
        writeFile(QStringLiteral("bozuk.csv"), QStringLiteral("Adı;Telefon;Bakiye;Tarih\n"
                                                              "ALİ;5321112233;1.250,50;01.01.2026\n"
                                                              "VELİ;5321112234;12,50;31.02.2026\n"
                                                              ";5321112235;5;\n"
                                                              "AYŞE;5321112236;3,5;\n"
                                                              "FATMA;532 ABC;;\n")
                                                   .toUtf8());
    whileShown(
        screen(), [&] { screen().openModal(); },
        [&] {
            prompts_->answerFile(path);
            in<QPushButton>("btn_dosyasec")->click();
            const QStringList reasons{
                QStringLiteral("Satır 3: Bakiye tarihi okunamadı: '31.02.2026'"),
                QStringLiteral("Satır 4: Adı boş."),
                QStringLiteral("Satır 6: Telefon okunamadı: '532 ABC'")};
            QCOMPARE(problems(), reasons);
            prompts_->answer(Prompts::Ok);
            in<QPushButton>("btn_aktar")->click();
            QCOMPARE(
                prompts_->last().text,
                QStringLiteral("3 satır okunamadı; hiçbir kayıt aktarılmadı. Okunamayan satırlar "
                               "listede; dosyayı düzeltip yeniden seçiniz."));
            QCOMPARE(prompts_->last().icon, Prompts::Icon::Warning);
            screen().reject();
        });
    QCOMPARE(count(QStringLiteral("SELECT * FROM tblmusteri")), 0);
    QCOMPARE(count(QStringLiteral("SELECT * FROM tblislem")), 0);
    // The operation itself refuses such a plan too.
    dataimport::Options options;
    options.mapping = {Field::Adi, Field::Telefon, Field::AcilisBakiyesi, Field::BakiyeTarihi};
    options.header = true;
    const dataimport::Plan plan = dataimport::prepare(db(), tablefile::readFile(path), options);
    QCOMPARE(plan.customers.size(), 2);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, dataimport::run(db(), plan));
    QCOMPARE(count(QStringLiteral("SELECT * FROM tblmusteri")), 0);
}

void TstImport::productsFromTheProgramsOwnWorkbook() {
    ProductFields known;
    known.barcode = QStringLiteral("8690001");
    known.name = QStringLiteral("ESKİ");
    products::add(db(), known);
    const auto money = [](const char* text) {
        return SheetCell{QString::fromUtf8(text),
                         QVariant::fromValue(*Money::parse(QString::fromUtf8(text)))};
    };
    const QString path = folder_->file(QStringLiteral("fiyatlar.xlsx"));
    writeSpreadsheet(
        path,
        {textRow({QStringLiteral("Barkod"), QStringLiteral("Ürün Adı"), QStringLiteral("Birim"),
                  QStringLiteral("Alış Fiyatı"), QStringLiteral("Satış Fiyatı"),
                  QStringLiteral("Stok"), QStringLiteral("Sınırsız"), QStringLiteral("SKT")},
                 true),
         {SheetCell{QStringLiteral("8690002")}, SheetCell{QStringLiteral("çay 1 kg")},
          SheetCell{QStringLiteral("paket")}, money("80,25"), money("1.100,50"),
          SheetCell{QStringLiteral("12"), 12}, SheetCell{QStringLiteral("hayır")},
          SheetCell{QStringLiteral("30.06.2027"), QDate(2027, 6, 30)}},
         {SheetCell{QStringLiteral("8690001")}, SheetCell{QStringLiteral("ŞEKER")}},
         {SheetCell{}, SheetCell{QStringLiteral("Ekmek")}, SheetCell{}, money("0,5"), money("1,05"),
          SheetCell{}, SheetCell{QStringLiteral("evet")}},
         // The add screen refuses a name a product holds; so does the import.
         {SheetCell{QStringLiteral("8690003")}, SheetCell{QStringLiteral("eski")}},
         {SheetCell{QStringLiteral("8690004")}, SheetCell{QStringLiteral("EKMEK")}}});
    whileShown(
        screen(), [&] { screen().openModal(); },
        [&] {
            QTest::keyClick(in<QComboBox>("cmb_tur"), Qt::Key_Down);
            QCOMPARE(in<QComboBox>("cmb_tur")->currentIndex(), 1);
            prompts_->answerFile(path);
            in<QPushButton>("btn_dosyasec")->click();
            QCOMPARE(problems(),
                     (QStringList{
                         QStringLiteral("Satır 3: 8690001 barkodlu ürün zaten kayıtlı: "
                                        "aktarılmayacak."),
                         QStringLiteral("Satır 5: ESKİ adlı ürün zaten kayıtlı: aktarılmayacak."),
                         QStringLiteral("Satır 6: EKMEK adlı ürün dosyanın 4. satırında da var: "
                                        "aktarılmayacak.")}));
            prompts_->answer(Prompts::Yes);
            prompts_->answer(Prompts::Ok);
            in<QPushButton>("btn_aktar")->click();
            QCOMPARE(prompts_->last().text, QStringLiteral("2 ürün aktarıldı."));
            screen().reject();
        });
    const RowSet rows = db().query(QStringLiteral("SELECT * FROM tblstok ORDER BY Kimlik"));
    QCOMPARE(rows.recordCount(), 3);
    const RowRef tea = rows.row(1);
    QCOMPARE(tea.text(QStringLiteral("Barkodu")), QStringLiteral("8690002"));
    QCOMPARE(tea.text(QStringLiteral("Adi")), QStringLiteral("ÇAY 1 KG"));
    QCOMPARE(tea.text(QStringLiteral("Birim")), QStringLiteral("PAKET"));
    QCOMPARE(tea.money(QStringLiteral("AlisFiyati")), *Money::parse(QStringLiteral("80,25")));
    QCOMPARE(tea.money(QStringLiteral("SatisFiyati")), *Money::parse(QStringLiteral("1.100,50")));
    QCOMPARE(tea.real(QStringLiteral("Adet")), 12.0);
    QVERIFY(!tea.boolean(QStringLiteral("Sinirsiz")));
    QCOMPARE(tea.date(QStringLiteral("SonKullanmaTarihi")), QDate(2027, 6, 30));
    const RowRef bread = rows.row(2);
    QCOMPARE(bread.text(QStringLiteral("Birim")), QStringLiteral("ADET"));
    QCOMPARE(bread.money(QStringLiteral("SatisFiyati")), *Money::parse(QStringLiteral("1,05")));
    QVERIFY(bread.boolean(QStringLiteral("Sinirsiz")));
    QCOMPARE(bread.real(QStringLiteral("Adet")), 1.0);
}

TELLAVO_TEST_CLASS(TstImport)
#include "tst_import.moc"
