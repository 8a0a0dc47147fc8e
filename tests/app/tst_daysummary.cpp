#include "app/daysummary.h"
#include "app/frmgununozeti.h"
#include "data/database.h"
#include "reports/frmmusteri_listesi.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

Money tl(const char* text) {
    return *Money::parse(QString::fromUtf8(text));
}

} // namespace

// The day's summary on a small book whose figures are worked out by hand; today is
// 10.03.2026, so 30, 60 and 90 days ago are 08.02.2026, 09.01.2026 and 10.12.2025.
class TstDaySummary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void daySalesCollectionsAndCash();
    void customersOwedPromisedAndAged();
    void suppliersOwedAndDueThisWeek();
    void twelveMonthsOfSalesAndCollections();
    void windowShowsTheFiguresAndOpensTheirLists();

private:
    qint64 line(qint64 customer, const char* date, const char* debt, const char* collection,
                const char* promise = nullptr);
    void posting(const char* date, const char* type, const char* in, const char* out,
                 std::optional<qint64> collection = std::nullopt);

    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    const QDate today_{2026, 3, 10};
};

void TstDaySummary::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(today_, QTime(18, 0)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    prompts_ = std::make_unique<ScriptedPrompts>();
    for (int c = 1; c <= 7; ++c)
        db().execute(QStringLiteral("INSERT INTO tblmusteri (Sirano, Adi) VALUES (:c, 'M')"),
                     {{QStringLiteral("c"), c}});
    // 1: 250,00 left; its oldest unpaid debt is from 01.11.2025 (over 90 days); a promise
    // of today.
    line(1, "2025-11-01", "200", "0");
    line(1, "2026-03-10", "100", "0", "2026-03-10");
    const qint64 cashCollection = line(1, "2026-03-10", "0", "50");
    // 2: 270,00 of a debt of 20.01.2026 (31-60), promised for 01.03.2026: overdue.
    line(2, "2026-01-20", "300", "0", "2026-03-01");
    const qint64 cardCollection = line(2, "2026-03-10", "0", "30");
    // 3: the old debt of 20.12.2025 is paid; 100,00 of 01.03.2026 is left (0-30).
    line(3, "2025-12-20", "400", "0");
    line(3, "2026-03-01", "100", "0");
    line(3, "2026-03-05", "0", "400");
    // 4: owes nothing; its overdue promise does not count.
    line(4, "2026-03-09", "50", "0", "2026-03-05");
    line(4, "2026-03-09", "0", "80");
    // 5: exactly 30 days (0-30); 6: 31 days (31-60); 7: exactly 90 days (61-90).
    line(5, "2026-02-08", "70", "0");
    line(6, "2026-02-07", "60", "0");
    line(7, "2025-12-10", "90", "0");

    db().execute(QStringLiteral("INSERT INTO tblpesinislem (MusAdiSoyadi, Tarih, Saat, Tutar) "
                                "VALUES ('P', '2026-03-10', '10:00:00', 1200000), "
                                "('P', '2026-03-09', '10:00:00', 9990000)"));
    posting("2026-03-10", "Nakit", "50", "0", cashCollection);
    posting("2026-03-10", "Kart", "30", "0", cardCollection);
    posting("2026-03-10", "Nakit", "0", "15");
    posting("2026-03-09", "Nakit", "200", "0");

    db().execute(QStringLiteral(
        "INSERT INTO tbltedarikci (Kimlik, Adi) VALUES (1, 'A'), (2, 'B'), (3, 'C')"));
    db().execute(QStringLiteral(
        "INSERT INTO tbltedarikciislem (TedarikciKimlik, Tarih, Saat, Borc, Odeme, "
        "OdemeSozuTarihi) VALUES (1, '2026-03-01', '10:00:00', 5000000, 0, '2026-03-16'), "
        "(1, '2026-03-02', '10:00:00', 0, 1000000, NULL), "
        "(2, '2026-03-01', '10:00:00', 2000000, 0, '2026-03-17'), "
        "(3, '2026-03-01', '10:00:00', 1000000, 0, '2026-03-11'), "
        "(3, '2026-03-02', '10:00:00', 0, 1500000, NULL)"));
}

void TstDaySummary::cleanup() {
    QVERIFY(prompts_->allAnswersUsed());
    prompts_.reset();
    folder_.reset();
    clock_.reset();
}

qint64 TstDaySummary::line(qint64 customer, const char* date, const char* debt,
                           const char* collection, const char* promise) {
    db().execute(QStringLiteral("INSERT INTO tblislem (Islemid, Yapilan, Tarih, Saat, Borc, "
                                "Tahsilat, OdemeSozuTarihi) VALUES (:m, 'X', :t, '10:00:00', :b, "
                                ":c, :p)"),
                 {{QStringLiteral("m"), customer},
                  {QStringLiteral("t"), QString::fromLatin1(date)},
                  {QStringLiteral("b"), tl(debt)},
                  {QStringLiteral("c"), tl(collection)},
                  {QStringLiteral("p"), promise ? SqlValue(promise) : SqlValue()}});
    return db().lastInsertId();
}

void TstDaySummary::posting(const char* date, const char* type, const char* in, const char* out,
                            std::optional<qint64> collection) {
    db().execute(QStringLiteral("INSERT INTO tblkasa (Tarih, Saat, Tur, Tip, Aciklama, Giren, "
                                "Cikan) VALUES (:t, '11:00:00', 'Giren', :tip, 'X', :g, :c)"),
                 {{QStringLiteral("t"), QString::fromLatin1(date)},
                  {QStringLiteral("tip"), QString::fromLatin1(type)},
                  {QStringLiteral("g"), tl(in)},
                  {QStringLiteral("c"), tl(out)}});
    if (collection)
        db().execute(
            QStringLiteral("INSERT INTO cash_posting_source (posting_key, source_kind, "
                           "source_key) VALUES (:k, 'tahsilat', :s)"),
            {{QStringLiteral("k"), db().lastInsertId()}, {QStringLiteral("s"), *collection}});
}

void TstDaySummary::daySalesCollectionsAndCash() {
    const daysummary::Sales sales = daysummary::sales(db(), today_);
    QCOMPARE(sales.cashSales, tl("120"));
    QCOMPARE(sales.creditSales, tl("100"));
    QCOMPARE(sales.collections, tl("80"));
    QCOMPARE(sales.cashCollections, tl("50"));
    QCOMPARE(sales.otherCollections(), tl("30"));
    const daysummary::CashBook cash = daysummary::cashBook(db(), today_);
    QCOMPARE(cash.cashIn, tl("50"));
    QCOMPARE(cash.cashOut, tl("15"));
    QCOMPARE(cash.balance, tl("265"));
}

void TstDaySummary::customersOwedPromisedAndAged() {
    const daysummary::Customers c = daysummary::customers(db(), today_);
    QCOMPARE(c.owing, 6);
    QCOMPARE(c.owed, tl("840"));
    QCOMPARE(c.promisesToday, 1);
    QCOMPARE(c.promisedToday, tl("100"));
    QCOMPARE(c.promisesOverdue, 1);
    QCOMPARE(c.promisedOverdue, tl("300"));
    QCOMPARE(c.byAge[0], tl("170")); // 3 and 5
    QCOMPARE(c.byAge[1], tl("330")); // 2 and 6
    QCOMPARE(c.byAge[2], tl("90"));  // 7
    QCOMPARE(c.byAge[3], tl("250")); // 1
}

void TstDaySummary::suppliersOwedAndDueThisWeek() {
    const daysummary::Suppliers s = daysummary::suppliers(db(), today_);
    QCOMPARE(s.owed, tl("600"));
    // Promised for 16.03.2026, the sixth day after today; 17.03.2026 is next week, and the
    // supplier paid more than it is owed counts nothing.
    QCOMPARE(s.dueWeek, tl("500"));
}

void TstDaySummary::twelveMonthsOfSalesAndCollections() {
    const QList<daysummary::Month> months = daysummary::lastTwelveMonths(db(), today_);
    QCOMPARE(months.size(), 12);
    QCOMPARE(months.first().first, QDate(2025, 4, 1));
    QCOMPARE(months.first().creditSales, Money());
    QCOMPARE(months[7].first, QDate(2025, 11, 1));
    QCOMPARE(months[7].creditSales, tl("200"));
    QCOMPARE(months[8].creditSales, tl("490"));
    QCOMPARE(months[10].creditSales, tl("130"));
    QCOMPARE(months[11].creditSales, tl("250"));
    QCOMPARE(months[11].collections, tl("560"));
}

void TstDaySummary::windowShowsTheFiguresAndOpensTheirLists() {
    frmmusteri_listesi reports;
    int cashBookOpened = 0;
    frmgununozeti screen(reports, {[&] { ++cashBookOpened; }, {}});
    screen.refresh();
    const auto text = [&screen](const char* name) {
        return screen.findChild<QAbstractButton*>(QString::fromLatin1(name))->text();
    };
    QCOMPARE(text("btn_pesinsatis"), QStringLiteral("₺120,00"));
    QCOMPARE(text("btn_alacak"), QStringLiteral("₺840,00"));
    QCOMPARE(text("btn_borclusayi"), QStringLiteral("6"));
    QCOMPARE(text("btn_bugunsoz"), QStringLiteral("1 söz, ₺100,00"));
    QCOMPARE(text("btn_gecensoz"), QStringLiteral("1 söz, ₺300,00"));
    QCOMPARE(text("btn_tedarikcihafta"), QStringLiteral("₺500,00"));
    QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("lbl_yas90"))->text(),
             QStringLiteral("₺250,00"));
    const QList<QChartView*> charts = screen.findChildren<QChartView*>();
    QCOMPARE(charts.size(), 2);
    for (QChartView* chart : charts)
        QCOMPARE(chart->chart()->series().size(), 1);
    screen.findChild<QPushButton*>(QStringLiteral("btn_kasabakiye"))->click();
    QCOMPARE(cashBookOpened, 1);
}

TELLAVO_TEST_CLASS(TstDaySummary)
#include "tst_daysummary.moc"
