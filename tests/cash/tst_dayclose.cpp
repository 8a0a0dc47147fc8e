#include "app/screenregistry.h"
#include "cash/cashbook.h"
#include "cash/dayclose.h"
#include "cash/frmgunsonu.h"
#include "common/moneyedit.h"
#include "common/numberformat.h"
#include "platform/report/preview.h"
#include "support/escposreader.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/recordingsounds.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using cashbook::Direction;
using cashbook::SourceKind;

namespace {

Money tl(const char* text) {
    return *Money::parse(QString::fromUtf8(text));
}

const QDate day(2026, 12, 15);
const QDate dayBefore(2026, 12, 14);

template <typename T> T* in(QWidget& screen, const char* name) {
    T* found = screen.findChild<T*>(QString::fromUtf8(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

void post(Direction direction, const char* amount, const char* type,
          std::optional<cashbook::Source> source = {}, const QDate& date = day) {
    cashbook::Entry entry;
    entry.date = date;
    entry.time = QTime(12, 0);
    entry.direction = direction;
    entry.type = QString::fromUtf8(type);
    entry.description = QStringLiteral("GÜN");
    entry.amount = tl(amount);
    cashbook::post(db(), entry, source);
}

qint64 cashSale(const char* amount, const QDate& date = day) {
    db().execute(QStringLiteral("INSERT INTO tblpesinislem (MusteriKimlik, MusAdiSoyadi, Tarih, "
                                "Saat, Tutar) VALUES (0, 'PEŞİN', :d, '10:00:00', :t)"),
                 {{QStringLiteral("d"), date}, {QStringLiteral("t"), tl(amount)}});
    return db().lastInsertId();
}

qint64 customerLine(const char* debt, const char* collection) {
    db().execute(QStringLiteral("INSERT INTO tblislem (Islemid, Yapilan, Tarih, Saat, Borc, "
                                "Tahsilat) VALUES (7, 'SATIŞ', :d, '11:00:00', :b, :t)"),
                 {{QStringLiteral("d"), day},
                  {QStringLiteral("b"), debt ? SqlValue(tl(debt)) : SqlValue()},
                  {QStringLiteral("t"), collection ? SqlValue(tl(collection)) : SqlValue()}});
    return db().lastInsertId();
}

} // namespace

// The day close of a fixture day whose figures are worked out by hand below.
class TstDayClose : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void figuresOfTheDayFromTheCashBookAndTheSales();
    void closingAtTheScreenSavesPrintsAndReplacesAfterAQuestion();
    void receiptThroughAMissingDriverPrinterIsTold();

private:
    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<RecordingSounds> sounds_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ScreenRegistry> screens_;
};

// The day: three cash sales (40,00 posted as cash, 25,50 posted as card, 10,00 not posted),
// two credit sales (200,00 and 30,00), three collections (50,00 posted as cash, 20,00 posted
// to the bank, 5,00 not posted), cash entered by hand (15,00 in, 12,25 out) and 3,00 paid by
// card. The day before was closed with 100,00 counted; its own sale of 99,00 stays out.
void TstDayClose::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(day, QTime(21, 30, 0)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    prompts_ = std::make_unique<ScriptedPrompts>();
    sounds_ = std::make_unique<RecordingSounds>();
    dir_ = std::make_unique<QTemporaryDir>();

    post(Direction::In, "99", "Nakit",
         cashbook::Source{SourceKind::CashSale, cashSale("99", dayBefore)}, dayBefore);
    post(Direction::In, "7", "Nakit", {}, dayBefore);
    dayclose::save(db(), dayclose::compute(db(), dayBefore), tl("100"), QTime(20, 0));

    post(Direction::In, "40", "Nakit", cashbook::Source{SourceKind::CashSale, cashSale("40")});
    post(Direction::In, "25,50", "Kart", cashbook::Source{SourceKind::CashSale, cashSale("25,50")});
    cashSale("10");
    customerLine("200", nullptr);
    customerLine("30", nullptr);
    post(Direction::In, "50", "Nakit",
         cashbook::Source{SourceKind::Collection, customerLine(nullptr, "50")});
    post(Direction::In, "20", "Banka",
         cashbook::Source{SourceKind::Collection, customerLine(nullptr, "20")});
    customerLine(nullptr, "5");
    post(Direction::In, "15", "Nakit");
    post(Direction::Out, "12,25", "Nakit");
    post(Direction::Out, "3", "Kart");
}

void TstDayClose::cleanup() {
    QVERIFY(prompts_->allAnswersUsed());
    screens_.reset();
    dir_.reset();
    sounds_.reset();
    prompts_.reset();
    folder_.reset();
    clock_.reset();
}

void TstDayClose::figuresOfTheDayFromTheCashBookAndTheSales() {
    const dayclose::Figures f = dayclose::compute(db(), day);
    QCOMPARE(f.cashSaleCount, 3);
    QCOMPARE(f.cashSales, tl("75,50"));
    QCOMPARE(f.cashSalesByType.size(), size_t(3));
    const std::tuple<QString, qint64, Money> byType[] = {{QStringLiteral("Kart"), 1, tl("25,50")},
                                                         {dayclose::notPosted, 1, tl("10")},
                                                         {QStringLiteral("Nakit"), 1, tl("40")}};
    for (size_t i = 0; i < 3; ++i) {
        QCOMPARE(f.cashSalesByType[i].type, std::get<0>(byType[i]));
        QCOMPARE(f.cashSalesByType[i].count, std::get<1>(byType[i]));
        QCOMPARE(f.cashSalesByType[i].total, std::get<2>(byType[i]));
    }
    QCOMPARE(f.creditSaleCount, 2);
    QCOMPARE(f.creditSales, tl("230"));
    QCOMPARE(f.cashCollections, tl("50"));
    QCOMPARE(f.otherCollections, tl("25"));
    QCOMPARE(f.handIn, tl("15"));
    QCOMPARE(f.handOut, tl("12,25"));
    QCOMPARE(f.cashIn, tl("105"));
    QCOMPARE(f.cashOut, tl("12,25"));
    QCOMPARE(f.previousDay, std::optional<QDate>(dayBefore));
    QCOMPARE(f.previousCounted, tl("100"));
    QCOMPARE(f.expectedCash(), tl("192,75"));

    // The same figures as the cash book's cash of the day and the day's cash-sale list.
    const cashbook::Totals book =
        cashbook::listTotals(db(), {day, day, std::nullopt, QStringLiteral("Nakit"), {}});
    QCOMPARE(book.in, f.cashIn);
    QCOMPARE(book.out, f.cashOut);
    QCOMPARE(db().query(QStringLiteral("SELECT SUM(Tutar) AS t FROM tblpesinislem WHERE "
                                       "Tarih = '2026-12-15'"))
                 .row(0)
                 .money(QStringLiteral("t")),
             f.cashSales);
    // A day with nothing in it expects what was counted at the last close before it.
    QCOMPARE(dayclose::compute(db(), QDate(2026, 12, 20)).expectedCash(), tl("100"));
}

void TstDayClose::closingAtTheScreenSavesPrintsAndReplacesAfterAQuestion() {
    const QString device = dir_->filePath(QStringLiteral("lp0"));
    QFile(device).open(QIODevice::WriteOnly);
    db().execute(QStringLiteral("UPDATE tblayar SET FisBaglanti='Aygit', FisAdresi=:a, "
                                "Fisgenislik=58"),
                 {{QStringLiteral("a"), device}});
    screens_ = std::make_unique<ScreenRegistry>();
    frmgunsonu& screen = screens_->gunsonu();
    prompts_->answer(Prompts::Ok);  // saved
    prompts_->answer(Prompts::No);  // replace? no
    prompts_->answer(Prompts::Yes); // replace? yes
    prompts_->answer(Prompts::Ok);  // saved
    report::Document a4;
    whileShown(
        screen, [&] { screen.openModal(); },
        [&] {
            QCOMPARE(in<QLabel>(screen, "lbl_beklenen")->text(), currencyText(tl("192,75")));
            auto* counted = in<MoneyEdit>(screen, "mnyedt_sayilan");
            counted->selectAll();
            typeKeys(counted, QStringLiteral("190"));
            QCOMPARE(in<QLabel>(screen, "lbl_fark")->text(), currencyText(tl("-2,75")));
            in<QPushButton>(screen, "btn_kaydet")->click();
            QCOMPARE(in<QTableView>(screen, "grid_gecmis")->model()->rowCount(), 2);

            // A second close of the day shows the first, and replaces it only when asked to.
            post(Direction::In, "2,75", "Nakit");
            counted->selectAll();
            typeKeys(counted, QStringLiteral("195,50"));
            in<QPushButton>(screen, "btn_kaydet")->click();
            QVERIFY(prompts_->last().text.startsWith(
                QStringLiteral("15.12.2026 günü saat 21:30:00'de kapatılmış")));
            QCOMPARE(dayclose::find(db(), day)->counted, tl("190"));
            in<QPushButton>(screen, "btn_kaydet")->click();
            QCOMPARE(in<QLabel>(screen, "lbl_fark")->text(), currencyText(tl("0")));

            in<QPushButton>(screen, "btn_fisyazdir")->click();
            whenModalShown([&](QWidget* window) {
                auto* preview = qobject_cast<report::PreviewWindow*>(window);
                QVERIFY(preview);
                a4 = preview->document();
                a4.pages.push_back(preview->page(0));
                preview->close();
            });
            in<QPushButton>(screen, "btn_a4yazdir")->click();
            screen.reject();
        });
    const std::optional<dayclose::Record> saved = dayclose::find(db(), day);
    QCOMPARE(saved->counted, tl("195,50"));
    QCOMPARE(saved->figures.expectedCash(), tl("195,50"));
    QCOMPARE(saved->difference(), Money());
    QCOMPARE(db().query(QStringLiteral("SELECT * FROM tblgunsonu")).recordCount(), 2);

    QFile printed(device);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    const PrintedReceipt receipt = readEscPos(printed.readAll());
    const QStringList lines = receipt.texts();
    for (const QString& expected : {QStringLiteral("Peşin Satış                75,50"),
                                    QStringLiteral("Vadeli Satış Sayısı            2"),
                                    QStringLiteral("Nakit Tahsilat             50,00"),
                                    QStringLiteral("Diğer Tahsilat             25,00"),
                                    QStringLiteral("Olması Gereken Nakit      195,50"),
                                    QStringLiteral("Sayılan Nakit             195,50"),
                                    QStringLiteral("Fark                        0,00")})
        QVERIFY2(lines.contains(expected), qPrintable(expected + u'\n' + receipt.joined()));
    QVERIFY(receipt.joined().contains(QStringLiteral("Kart: 1 adet 25,50")));
    for (const QString& line : lines)
        QVERIFY(line.size() <= 32);

    QStringList onSheet;
    for (const report::PlacedItem& item : a4.pages.at(0).items)
        onSheet << item.text;
    QVERIFY(onSheet.contains(QStringLiteral("Gün Sonu Raporu")));
    QVERIFY(onSheet.contains(currencyText(tl("195,50"))));
    QVERIFY(onSheet.contains(currencyText(tl("230"))));
}

void TstDayClose::receiptThroughAMissingDriverPrinterIsTold() {
    db().execute(QStringLiteral("UPDATE tblayar SET TermalYazici='KASA YAZICISI YOK'"));
    dayclose::save(db(), dayclose::compute(db(), day), tl("190"), QTime(21, 0));
    screens_ = std::make_unique<ScreenRegistry>();
    frmgunsonu& screen = screens_->gunsonu();
    prompts_->answer(Prompts::Ok);
    whileShown(
        screen, [&] { screen.openModal(); },
        [&] {
            QCOMPARE(in<QLabel>(screen, "lbl_durum")->text(),
                     QStringLiteral("Bu gün 21:00:00 saatinde kapatılmış; kaydedilen rakamlar "
                                    "gösteriliyor."));
            in<QPushButton>(screen, "btn_fisyazdir")->click();
            screen.reject();
        });
    QVERIFY(prompts_->last().text.startsWith(QStringLiteral(
        "Gün sonu fişi yazdırılamadı: \"KASA YAZICISI YOK\" adlı yazıcı bulunamadı.")));
}

TELLAVO_TEST_CLASS(TstDayClose)
#include "tst_dayclose.moc"
