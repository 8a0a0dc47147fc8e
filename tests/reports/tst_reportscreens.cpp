#include "app/frmmain.h"
#include "app/screenregistry.h"
#include "common/moneyedit.h"
#include "data/database.h"
#include "reports/frmOdemeListesi.h"
#include "reports/frmdetaysecim.h"
#include "reports/frmgelenodemeler.h"
#include "reports/frmgunlukraporsec.h"
#include "reports/frmmusterirapor.h"
#include "reports/frmozelliste.h"
#include "reports/frmsatisraporu.h"
#include "reports/reportqueries.h"
#include "support/documents.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// The report selection screens on a small book: what is chosen on each screen reaches its
// report, and the rows the report then reads are the ones worked out by hand below.
class TstReportScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void debtorListByGroupAndBalance();
    void debtorListOverTheirCreditLimit();
    void specialListChoicesAndBalanceRange_data();
    void specialListChoicesAndBalanceRange();
    void specialListRefusesABadRange();
    void specialListOwingNothingTakesNoRange();
    void dueListsStartFromTodayForAMonth();
    void dailyReportOfTheChosenKind_data();
    void dailyReportOfTheChosenKind();
    void salesReportProductsAndFilter();
    void cashSalesReportOfAnOldBookAsksForAManualUpdate();
    void customerReportSearchesByTheStartOfANameAsTyped();
    void customerReportOfTheChosenCustomer();
    void customerReportToExcelAndClosing();
    void creditorsOfOneNameAreTwoRows();
    void mainWindowOpensEveryReportScreen_data();
    void mainWindowOpensEveryReportScreen();
    void specialListThroughTheMainWindowPreviewsItsReport();

private:
    // Declared before folder_, so that even without cleanup the folder would be destroyed first,
    // which is the order cleanup uses.
    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
};

namespace {

// The day from which the expected dates are counted: a screen that looks a month back must open
// with 2026-11-15 to this day, one that looks a month ahead with this day to 2027-01-15. Moving it
// means working out the seeded dates again.
const QDate today(2026, 12, 15);

// Finds a control by type and object name, which ties the tests to the names set in the screens:
// after a rename this still compiles and fails only at run time. The result is never null, because
// a miss ends the program through qFatal, so callers dereference it directly.
template <typename T> T* child(QWidget& screen, const char* name) {
    T* found = screen.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Looking the control up as QAbstractButton lets one helper serve push buttons, radio buttons and
// check boxes. click() emits clicked, which setChecked() does not, and it does nothing on a
// disabled button.
void click(QWidget& screen, const char* button) {
    child<QAbstractButton>(screen, button)->click();
}

// Keeps the order of the rows, so comparing with an expected list checks the sorting of a query as
// well as its choice of customers. The rows must carry the customer's key in a Sirano column.
QList<qint64> keysOf(const RowSet& rows) {
    QList<qint64> keys;
    for (int i = 0; i < rows.recordCount(); ++i)
        keys << rows.row(i).value(QStringLiteral("Sirano")).toLongLong();
    return keys;
}

QStringList itemsOf(QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

// Two customers named ALİ KAYA in a group with an apostrophe, the second without a mobile
// number; balances 500 (never paid), 1, exactly 0 (VELİ), 550 (ÖMER) and -5 (ZEKİ).
void TstReportScreens::init() {
    // Set before the folder and the database are opened, so that anything dated while they open
    // already sees 2026-12-15.
    clock_ = std::make_unique<ClockFixture>(QDateTime(today, QTime(10, 0)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    // Customer 6 gets no line in tblislem, so he belongs in no debtor list, yet the customer
    // search must still find him. A_B, %_ and the lower-case ismail matter to that search, since _
    // and % are wildcards in an SQL LIKE. The empty and the NULL OzelAlan are the two ways of
    // being in no group.
    db().execute(QStringLiteral(
        "INSERT INTO tblmusteri (Sirano, Adi, Soyadi, Cep, OzelAlan) VALUES "
        "(1, 'ALİ', 'KAYA', '5321', 'AHMET''İN KÖYÜ'), (2, 'ALİ', 'KAYA', NULL, 'AHMET''İN KÖYÜ'), "
        "(3, 'VELİ', 'ÇAK', '5323', 'ŞEHİR'), (4, 'ÖMER', 'ŞEN', '5324', ''), "
        "(5, 'ZEKİ', '%_', '5325', NULL), (6, 'A_B', 'ismail', '5326', NULL)"));
    // Amounts are in ten-thousandths of a lira: 5000000 is 500 and 110000 is 11. Customer 2 owes
    // 110000 - 100000 = 10000, or 1 lira, and customer 4 owes 6000000 - 500000 = 5500000, or 550.
    // YuruyenBakiye holds the balance after each line and has to be adjusted by hand when a line
    // changes.
    db().execute(QStringLiteral(
        "INSERT INTO tblislem (Sirano, Islemid, Yapilan, Tarih, Saat, Borc, Tahsilat, Fiyat, Adet, "
        "OdemeSozuTarihi, YuruyenBakiye) VALUES "
        "(1, 1, 'ÇAY', '2026-11-01', '09:00:00', 5000000, 0, 2500000, 2, '2027-01-15', 5000000), "
        "(2, 2, 'ŞEKER', '2026-12-01', '09:00:00', 110000, 0, 110000, 1, '2026-12-15', 110000), "
        "(3, 2, 'TAHSİLAT', '2026-12-10', '09:00:00', 0, 100000, NULL, NULL, NULL, 10000), "
        "(4, 3, 'UN', '2026-10-01', '09:00:00', 200000, 0, 200000, 1, '2026-12-20', 200000), "
        "(5, 3, 'TAHSİLAT', '2026-10-05', '09:00:00', 0, 200000, NULL, NULL, NULL, 0), "
        "(6, 4, 'ÇAY', '2026-09-01', '09:00:00', 6000000, 0, 6000000, 1, '2027-01-16', 6000000), "
        "(7, 4, 'TAHSİLAT', '2026-12-15', '09:00:00', 0, 500000, NULL, NULL, NULL, 5500000), "
        "(8, 5, 'TAHSİLAT', '2026-12-02', '09:00:00', 0, 50000, NULL, NULL, NULL, -50000)"));
    // UN and SİLİNEN ÜRÜN are sold in the other tables but have no row here, which is what keeps
    // them out of the product choice of the sales report.
    db().execute(
        QStringLiteral("INSERT INTO tblstok (Kimlik, Adi, AlisFiyati, SatisFiyati, Adet) VALUES "
                       "(1, 'ÇAY', 1000000, 2500000, 10), (2, 'ŞEKER', 50000, 110000, 10)"));
    db().execute(QStringLiteral("INSERT INTO tblpesinislem (Kimlik, MusAdiSoyadi, Tarih, Saat, "
                                "Tutar) VALUES (1, 'PEŞİN', '2026-12-10', '12:00:00', 320000)"));
    db().execute(QStringLiteral(
        "INSERT INTO tblpesinislemdetay (islemid, UrunAdi, Miktar, Fiyat, Tutar) VALUES "
        "(1, 'ŞEKER', 2, 110000, 220000), (1, 'SİLİNEN ÜRÜN', 1, 100000, 100000)"));
}

void TstReportScreens::cleanup() {
    // The reverse of init: the folder goes while the clock is still fixed.
    folder_.reset();
    clock_.reset();
}

void TstReportScreens::debtorListByGroupAndBalance() {
    QList<QList<qint64>> printed;
    // The callback runs the query at once and appends its keys, so printed gets one list for each
    // press of Button1, in the order of the presses.
    frmdetaysecim screen([&printed](const DebtorFilter& filter, QWidget*) {
        printed << keysOf(reportqueries::debtors(db(), filter));
    });
    auto* groups = child<QComboBox>(screen, "cmbox_ozelalan");
    // The second lambda works on the open screen. A failed QCOMPARE or QVERIFY returns from that
    // lambda only, so the checks after whileShown still run and may report a follow-up failure.
    whileShown(
        screen, [&] { screen.openModal(); },
        [&] {
            // The empty group and the customers without one are no choice.
            QCOMPARE(itemsOf(groups),
                     (QStringList{QStringLiteral("AHMET'İN KÖYÜ"), QStringLiteral("ŞEHİR")}));
            // The group box is disabled while everyone is to be printed. Choosing rdbtn_goreyazdir
            // enables it with its first entry, AHMET'İN KÖYÜ, already current, so the next press
            // prints customers 1 and 2 without an index being set.
            QVERIFY(!groups->isEnabled());
            click(screen, "Button1");
            click(screen, "rdbtn_goreyazdir");
            QVERIFY(groups->isEnabled());
            click(screen, "Button1");
            // The tick stays for the rest of the test, so the later print of everyone also brings
            // VELİ at 0 and ZEKİ at -5. Index 1 is ŞEHİR, whose only customer is VELİ; without the
            // tick that list would be empty.
            child<QCheckBox>(screen, "chkbox_borcuolmayanlaridayazdir")->setChecked(true);
            groups->setCurrentIndex(1);
            click(screen, "Button1");
            click(screen, "rdbtn_tumunuyazdir");
            click(screen, "Button1");
            // A book without groups has none to choose: the list is empty, not everyone.
            groups->clear();
            click(screen, "rdbtn_goreyazdir");
            click(screen, "Button1");
            screen.reject();
        });
    // Owing, by name; the group with an apostrophe; ŞEHİR with VELİ at exactly 0 once those
    // owing nothing are added; everyone with a line; no group at all.
    QCOMPARE(printed, (QList<QList<qint64>>{{1, 2, 4}, {1, 2}, {3}, {1, 2, 4, 3, 5}, {}}));
}

void TstReportScreens::debtorListOverTheirCreditLimit() {
    // Balances: ALİ (1) 500,00, ALİ (2) 1,00, ÖMER (4) 550,00 without a limit.
    db().execute(QStringLiteral("UPDATE tblmusteri SET KrediLimiti = CASE Sirano WHEN 1 THEN "
                                "4000000 WHEN 2 THEN 10000 WHEN 3 THEN 0 END"));
    QList<QList<qint64>> printed;
    frmdetaysecim screen([&printed](const DebtorFilter& filter, QWidget*) {
        printed << keysOf(reportqueries::debtors(db(), filter));
    });
    whileShown(
        screen, [&] { screen.openModal(); },
        [&] {
            click(screen, "chkbox_limitiasanlar");
            click(screen, "Button1");
            // A limit of exactly the balance is not passed, whoever else is listed.
            click(screen, "chkbox_borcuolmayanlaridayazdir");
            click(screen, "Button1");
            screen.reject();
        });
    QCOMPARE(printed, (QList<QList<qint64>>{{1}, {1}}));
}

void TstReportScreens::specialListChoicesAndBalanceRange_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("range");
    QTest::addColumn<bool>("byLastTransaction");
    QTest::addColumn<QList<qint64>>("customers");
    // The last lines are of 2026-11-01 for customer 1, 2026-12-10 for customer 2 and 2026-12-15
    // for customer 4. Collections count as transactions too: those of customers 2 and 4 are their
    // latest lines.
    QTest::newRow("last transaction, oldest first")
        << "rdbtn_islemtarihi" << false << true << QList<qint64>{1, 2, 4};
    QTest::newRow("last transaction, balances 1 and 500 inside 1-500")
        << "rdbtn_islemtarihi" << true << true << QList<qint64>{1, 2};
    QTest::newRow("smallest balance first, both ends of the range")
        << "rdbtn_bakiyeasc" << true << false << QList<qint64>{2, 1};
    // The balances are 550, 500 and 1. With the range ticked, as in the row before, 550 drops out,
    // while 1 and 500 stay because both ends belong to the range.
    QTest::newRow("largest balance first")
        << "rdbtn_bakiyedesc" << false << false << QList<qint64>{4, 1, 2};
    // Customers 2 and 4 each have a collection line, which leaves customer 1 as the only one who
    // owes and has never paid.
    QTest::newRow("never paid") << "rdbtn_tahsilatnone" << false << false << QList<qint64>{1};
    // VELİ at 0 comes before ZEKİ at -5, so the larger balance is first. Customer 6 has no line at
    // all and is not listed.
    QTest::newRow("owing nothing, a balance of exactly 0 first")
        << "rdbtn_borcuolmayan" << false << false << QList<qint64>{3, 5};
}

void TstReportScreens::specialListChoicesAndBalanceRange() {
    QFETCH(QString, choice);
    QFETCH(bool, range);
    QFETCH(bool, byLastTransaction);
    QFETCH(QList<qint64>, customers);
    QList<qint64> printed;
    bool dated = false;
    // The choice by last transaction goes to a report of its own that takes an optional range, the
    // other choices pass a DebtorFilter. dated records which callback ran, because the right keys
    // alone would not prove the right route.
    frmozelliste screen(frmozelliste::Reports{
        [&](const DebtorFilter& filter, QWidget*) {
            printed = keysOf(reportqueries::debtors(db(), filter));
        },
        [&](const std::optional<BalanceRange>& balances, QWidget*) {
            dated = true;
            printed = keysOf(reportqueries::debtorsByLastTransaction(db(), balances));
        }});
    whileShown(
        screen, [&] { screen.openModal(); },
        [&] {
            child<QRadioButton>(screen, qPrintable(choice))->setChecked(true);
            child<QCheckBox>(screen, "chkbox_bakiyearaligi")->setChecked(range);
            QCOMPARE(child<MoneyEdit>(screen, "mnyedt_ilk")->isEnabled(), range);
            // The range as delivered: from 1 to 500 lira.
            QCOMPARE(child<MoneyEdit>(screen, "mnyedt_ilk")->money().value_or(Money()),
                     Money::fromWhole(1));
            // money() may hold no value, so value_or supplies a default Money and the check
            // compares amounts instead of reading an empty optional.
            QCOMPARE(child<MoneyEdit>(screen, "mnyedt_son")->money().value_or(Money()),
                     Money::fromWhole(500));
            click(screen, "Button1");
            screen.reject();
        });
    QCOMPARE(dated, byLastTransaction);
    QCOMPARE(printed, customers);
    // Closing unticks the range.
    QVERIFY(!child<QCheckBox>(screen, "chkbox_bakiyearaligi")->isChecked());
}

void TstReportScreens::specialListRefusesABadRange() {
    // Both answers are queued before the screen opens, one for each message expected, because the
    // messages come up while the click on Button1 is still running.
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Ok);
    prompts.answer(Prompts::Ok);
    int printed = 0;
    frmozelliste screen(
        frmozelliste::Reports{[&](const DebtorFilter&, QWidget*) { ++printed; },
                              [&](const std::optional<BalanceRange>&, QWidget*) { ++printed; }});
    whileShown(
        screen, [&] { screen.openModal(); },
        [&] {
            child<QCheckBox>(screen, "chkbox_bakiyearaligi")->setChecked(true);
            // 5.00,1 is no amount: the dot groups thousands, as in 1.234,50, and needs three
            // digits after it. The first message therefore names the field. 0,50 can be read but
            // lies below the 1 lira in mnyedt_ilk, which brings the second message, about the
            // order of the two ends.
            child<MoneyEdit>(screen, "mnyedt_son")->setText(QStringLiteral("5.00,1"));
            click(screen, "Button1");
            child<MoneyEdit>(screen, "mnyedt_son")->setText(QStringLiteral("0,50"));
            click(screen, "Button1");
            screen.reject();
        });
    QCOMPARE(printed, 0);
    QCOMPARE(prompts.shown().size(), 2);
    QVERIFY(prompts.shown().at(0).text.contains(QStringLiteral("\"Lira arası\"")));
    QCOMPARE(prompts.shown().at(1).text,
             QStringLiteral("Bakiye aralığının ilk tutarı son tutarından büyük olamaz."));
}

void TstReportScreens::specialListOwingNothingTakesNoRange() {
    frmozelliste screen(frmozelliste::Reports{[](const DebtorFilter&, QWidget*) {},
                                              [](const std::optional<BalanceRange>&, QWidget*) {}});
    auto* range = child<QCheckBox>(screen, "chkbox_bakiyearaligi");
    // Both orders are covered: making the choice unticks a range ticked earlier, and ticking the
    // range afterwards is undone at once. A range from 1 to 500 could match no balance of 0 or
    // less. The screen is not even shown, so the rule must work from the state of the controls
    // alone.
    range->setChecked(true);
    child<QRadioButton>(screen, "rdbtn_borcuolmayan")->setChecked(true);
    QVERIFY(!range->isChecked());
    range->setChecked(true);
    QVERIFY(!range->isChecked());
    QVERIFY(!child<MoneyEdit>(screen, "mnyedt_ilk")->isEnabled());
}

// The promises of customers and the debts of suppliers due from today to a month later, the
// last day included; two customers of one name are two rows, one without a mobile number.
void TstReportScreens::dueListsStartFromTodayForAMonth() {
    db().execute(QStringLiteral(
        "INSERT INTO tbltedarikci (Kimlik, Adi, Sektoru) VALUES (1, 'ASLAN GIDA', 'GIDA')"));
    // F-1 falls due on the last day of the range, 2027-01-15, and must be listed. F-0 fell due on
    // 2026-12-14, one day before today, and must not.
    db().execute(QStringLiteral(
        "INSERT INTO tbltedarikciislem (TedarikciKimlik, Aciklama, Tarih, Borc, Odeme, "
        "OdemeSozuTarihi) VALUES (1, 'F-1', '2026-12-01', 1000000, 0, '2027-01-15'), "
        "(1, 'F-0', '2026-11-01', 300000, 0, '2026-12-14')"));
    QStringList promises, supplierDebts;
    frmOdemeListesi customersScreen([&promises](const DateRange& due, QWidget*) {
        const RowSet rows = reportqueries::paymentPromises(db(), due);
        for (int i = 0; i < rows.recordCount(); ++i)
            promises << rows.row(i).value(QStringLiteral("OdemeSozuTarihi")).toString() + u' ' +
                            QString::number(
                                rows.row(i).money(QStringLiteral("Bakiye")).tenThousandths());
    });
    frmgelenodemeler suppliersScreen([&supplierDebts](const DateRange& due, QWidget*) {
        const RowSet rows = reportqueries::supplierDueDebts(db(), due);
        for (int i = 0; i < rows.recordCount(); ++i)
            supplierDebts << rows.row(i).value(QStringLiteral("OdemeSozuTarihi")).toString();
    });
    // Each closes itself once its report is shown.
    const auto report = [](auto& screen) {
        whileShown(
            screen, [&] { screen.openModal(); },
            [&] {
                QCOMPARE(child<QDateEdit>(screen, "dtilktarih")->date(), today);
                QCOMPARE(child<QDateEdit>(screen, "dtsontarih")->date(), QDate(2027, 1, 15));
                click(screen, "Button1");
            });
    };
    report(customersScreen);
    report(suppliersScreen);
    // Each entry is the promised date and the balance in ten-thousandths, so 10000 is 1 lira.
    // Customer 4 promised for 2027-01-16, one day too late, and customer 3 for 2026-12-20, inside
    // the range, but he owes 0; that leaves customers 2 and 1, by date.
    QCOMPARE(promises, (QStringList{QStringLiteral("2026-12-15 10000"),
                                    QStringLiteral("2027-01-15 5000000")}));
    QCOMPARE(supplierDebts, QStringList{QStringLiteral("2027-01-15")});
}

void TstReportScreens::dailyReportOfTheChosenKind_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("report");
    // An empty choice leaves the radio buttons alone, so this row checks what the screen has
    // selected when it opens.
    QTest::newRow("cash sales, as preselected") << QString() << "cash";
    QTest::newRow("credit sales") << "rdbtn_vadeli"
                                  << "credit";
}

void TstReportScreens::dailyReportOfTheChosenKind() {
    QFETCH(QString, choice);
    QFETCH(QString, report);
    // A list and not a flag, so that a report shown twice, or both kinds shown, fails the
    // comparison just as none would.
    QStringList shown;
    frmgunlukraporsec screen(
        frmgunlukraporsec::Reports{[&shown](QWidget*) { shown << QStringLiteral("cash"); },
                                   [&shown](QWidget*) { shown << QStringLiteral("credit"); }});
    whileShown(
        screen, [&] { screen.openModal(); },
        [&] {
            if (!choice.isEmpty())
                child<QRadioButton>(screen, qPrintable(choice))->setChecked(true);
            click(screen, "Button1");
        });
    QCOMPARE(shown, QStringList{report});
}

// Products offered are those sold in the chosen kind that are still in the product list;
// the chosen one and the dates of the last month reach the report.
void TstReportScreens::salesReportProductsAndFilter() {
    std::optional<SalesFilter> reached;
    RowSet rows;
    frmsatisraporu screen([&](const SalesFilter& filter, QWidget*) {
        reached = filter;
        rows = reportqueries::sales(db(), filter);
    });
    auto* products = child<QComboBox>(screen, "cmbox_urun");
    whileShown(
        screen, [&] { screen.openModal(); },
        [&] {
            QVERIFY(child<QRadioButton>(screen, "rdbtn_pesin")->isChecked());
            QCOMPARE(itemsOf(products),
                     (QStringList{QStringLiteral("TÜM ÜRÜNLER"), QStringLiteral("ŞEKER")}));
            // Changing the kind refills the product box. ÇAY is offered although its credit sales,
            // of 2026-09-01 and 2026-11-01, lie before the preset range, so the offer does not
            // depend on the dates. UN was sold on credit too but is missing from tblstok.
            click(screen, "rdbtn_vadeli");
            QCOMPARE(itemsOf(products),
                     (QStringList{QStringLiteral("TÜM ÜRÜNLER"), QStringLiteral("ÇAY"),
                                  QStringLiteral("ŞEKER")}));
            products->setCurrentIndex(2);
            click(screen, "Button1");
            screen.reject();
        });
    QVERIFY(reached);
    // The range goes from the same day of the month before up to today. Inside it ŞEKER has one
    // credit sale, 110000 on 2026-12-01, which is the 11 lira expected below.
    QCOMPARE(reached->range.from, QDate(2026, 11, 15));
    QCOMPARE(reached->range.to, today);
    QVERIFY(reached->creditSales);
    QCOMPARE(reached->product, QStringLiteral("ŞEKER"));
    QCOMPARE(rows.recordCount(), 1);
    QCOMPARE(rows.row(0).money(QStringLiteral("ToplamSatis")), *Money::parse(QStringLiteral("11")));

    // Every product of the cash sales: the one no longer in the list is not counted.
    whileShown(
        screen, [&] { screen.openModal(); },
        [&] {
            click(screen, "Button1");
            screen.reject();
        });
    // Reopened, the same screen object is back at cash sales and all products. TÜM ÜRÜNLER reaches
    // the filter as an empty product, not as its own text. The 220000 of ŞEKER make 22 lira, and
    // the 10 lira of SİLİNEN ÜRÜN are left out.
    QVERIFY(!reached->creditSales);
    QVERIFY(reached->product.isEmpty());
    QCOMPARE(rows.recordCount(), 1);
    QCOMPARE(rows.row(0).text(QStringLiteral("Adi")), QStringLiteral("ŞEKER"));
    QCOMPARE(rows.row(0).money(QStringLiteral("ToplamSatis")), *Money::parse(QStringLiteral("22")));
}

void TstReportScreens::cashSalesReportOfAnOldBookAsksForAManualUpdate() {
    // Dropping the view gives the book the shape of one not yet updated. Button1 is then pressed
    // with cash sales preselected, and the screen has to explain itself instead of calling its
    // report.
    db().execute(QStringLiteral("DROP VIEW tblpesinsatislar"));
    // The number in the message comes from this section, so it must be on disk before the message
    // is built; close() flushes it. The leading newline puts [Destek] on a line of its own however
    // the file ends.
    QFile config(folder_->file(QStringLiteral("Tellavo.ini")));
    QVERIFY(config.open(QIODevice::Append));
    config.write("\n[Destek]\nTelefon=0850 555 01 02\n");
    config.close();
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Ok);
    int shown = 0;
    frmsatisraporu screen([&shown](const SalesFilter&, QWidget*) { ++shown; });
    whileShown(
        screen, [&] { screen.openModal(); },
        [&] {
            click(screen, "Button1");
            screen.reject();
        });
    QCOMPARE(shown, 0);
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.last().text,
             QStringLiteral("Peşin satış raporu için veritabanının elle güncellenmesi gerekiyor; "
                            "güncelleme yapılmadan bu rapor hazırlanamaz.\rGüncelleme için lütfen "
                            "destek hattımızı arayınız: 0850 555 01 02"));
    QCOMPARE(prompts.last().icon, Prompts::Icon::Warning);
}

void TstReportScreens::customerReportSearchesByTheStartOfANameAsTyped() {
    frmmusterirapor screen([](const AccountFilter&, QWidget*) {});
    auto* list = child<QTableView>(screen, "DBGrid1");
    auto* firstName = child<QLineEdit>(screen, "Edit1");
    auto* surname = child<QLineEdit>(screen, "Edit2");
    const auto listed = [list] { return list->model()->rowCount(); };
    whileShown(
        screen, [&] { screen.openModal(); },
        [&] {
            // With nothing typed the list holds all six customers, A_B without any transaction
            // among them.
            QCOMPARE(listed(), 6);
            QCOMPARE(firstName->placeholderText(), QStringLiteral("ADINA GÖRE ARA"));
            // "_" stands for itself, not for any letter of ALİ.
            typeKeys(firstName, QStringLiteral("a_"));
            QCOMPARE(firstName->text(), QStringLiteral("A_"));
            QCOMPARE(listed(), 1);
            QCOMPARE(screen.chosenCustomer().value_or(-1), qint64(6));
            firstName->clear();
            typeKeys(firstName, QStringLiteral("al"));
            QCOMPARE(listed(), 2);
            // Typed in upper case, found in a surname stored in lower case.
            typeKeys(surname, QStringLiteral("is"));
            // The field capitalises by Turkish rules, so i becomes İ and not I.
            QCOMPARE(surname->text(), QStringLiteral("İS"));
            // The AL typed into Edit1 does not narrow this search: the customer found is A_B,
            // whose first name does not begin with AL.
            QCOMPARE(listed(), 1);
            QCOMPARE(screen.chosenCustomer().value_or(-1), qint64(6));
            surname->clear();
            // % stands for itself as well. As a wildcard it would list all six customers instead
            // of the one with the surname %_.
            typeKeys(surname, QStringLiteral("%"));
            QCOMPARE(listed(), 1);
            QCOMPARE(screen.chosenCustomer().value_or(-1), qint64(5));
            // Enter neither reports nor closes.
            QTest::keyClick(surname, Qt::Key_Return);
            QVERIFY(screen.isVisible());
            screen.reject();
        });
}

// The second of two customers named ALİ KAYA, only collections, up to a last day that has
// one: the report reads that one line, and its totals are over it.
void TstReportScreens::customerReportOfTheChosenCustomer() {
    std::optional<AccountFilter> reached;
    frmmusterirapor screen([&reached](const AccountFilter& filter, QWidget*) { reached = filter; });
    whileShown(
        screen, [&] { screen.openModal(); },
        [&] {
            QCOMPARE(child<QDateEdit>(screen, "dtilktarih")->date(), QDate(2026, 11, 15));
            QCOMPARE(child<QDateEdit>(screen, "dtsontarih")->date(), today);
            // The dates are preset to the last month but play no part until chkboxtarih is ticked,
            // which is why the range in the filter is optional.
            QVERIFY(!child<QDateEdit>(screen, "dtilktarih")->isEnabled());
            typeKeys(child<QLineEdit>(screen, "Edit1"), QStringLiteral("ali"));
            // Two rows of the same name remain, and the second is customer 2. Only the key tells
            // them apart, so the key is what must reach the report.
            child<QTableView>(screen, "DBGrid1")->selectRow(1);
            QCOMPARE(screen.chosenCustomer().value_or(-1), qint64(2));
            click(screen, "rdbtn_tahsilatlar");
            child<QCheckBox>(screen, "chkboxtarih")->setChecked(true);
            QVERIFY(child<QDateEdit>(screen, "dtilktarih")->isEnabled());
            child<QDateEdit>(screen, "dtilktarih")->setDate(QDate(2026, 12, 1));
            child<QDateEdit>(screen, "dtsontarih")->setDate(QDate(2026, 12, 10));
            click(screen, "Button1");
            screen.reject();
        });
    QVERIFY(reached);
    QCOMPARE(reached->key, qint64(2));
    QCOMPARE(reached->kind, LineKind::Collections);
    QVERIFY(reached->range);
    // Customer 2 has a sale on 2026-12-01 and a collection on 2026-12-10, the two ends of the
    // range. The kind drops the sale, and the collection of 100000, or 10 lira, stays because the
    // last day counts.
    const RowSet lines = reportqueries::customerTransactions(db(), *reached);
    QCOMPARE(lines.recordCount(), 1);
    QCOMPARE(lines.row(0).date(QStringLiteral("Tarih")), QDate(2026, 12, 10));
    QCOMPARE(lines.row(0).money(QStringLiteral("Tahsilat")), *Money::parse(QStringLiteral("10")));
}

void TstReportScreens::customerReportToExcelAndClosing() {
    ScriptedPrompts prompts;
    // The name is given without an extension and the screen adds .xlsx, so the file is read back
    // under the longer name.
    const QString chosen = folder_->file(QStringLiteral("musteri"));
    prompts.answerFile(chosen);
    frmmusterirapor screen([](const AccountFilter&, QWidget*) {});
    whileShown(
        screen, [&] { screen.openModal(); },
        [&] {
            typeKeys(child<QLineEdit>(screen, "Edit1"), QStringLiteral("ali"));
            QCOMPARE(screen.chosenCustomer().value_or(-1), qint64(1));
            click(screen, "rdbtn_borclar");
            // The only debt of customer 1 is of 2026-11-01, before the preset start of 2026-11-15.
            // The sheet is still written, with the heading row alone.
            child<QCheckBox>(screen, "chkboxtarih")->setChecked(true);
            click(screen, "Button2");
            screen.reject();
        });
    const QList<QStringList> cells = sheetCells(chosen + QStringLiteral(".xlsx"));
    QCOMPARE(cells.size(), 1);
    QCOMPARE(cells.at(0),
             (QStringList{QStringLiteral("Satılan Ürün/Yapılan İş"), QStringLiteral("Fiyat"),
                          QStringLiteral("Adet"), QStringLiteral("Tarih"), QStringLiteral("Borç"),
                          QStringLiteral("Tahsilat"), QStringLiteral("Bakiye")}));

    // The whole history of debts, then a reopened screen as at first.
    prompts.answerFile(chosen);
    whileShown(
        screen, [&] { screen.openModal(); },
        [&] {
            QVERIFY(child<QLineEdit>(screen, "Edit1")->text().isEmpty());
            QVERIFY(!child<QCheckBox>(screen, "chkboxtarih")->isChecked());
            QVERIFY(child<QRadioButton>(screen, "rdbtn_tumislemler")->isChecked());
            QCOMPARE(child<QTableView>(screen, "DBGrid1")->model()->rowCount(), 6);
            typeKeys(child<QLineEdit>(screen, "Edit1"), QStringLiteral("ali"));
            click(screen, "rdbtn_borclar");
            click(screen, "Button2");
            screen.reject();
        });
    const QList<QStringList> debts = sheetCells(chosen + QStringLiteral(".xlsx"));
    // The heading and the one debt, now that no range applies. Column 4 is Borç, where the stored
    // 5000000 must appear as 500.
    QCOMPARE(debts.size(), 2);
    QCOMPARE(debts.at(1).at(0), QStringLiteral("ÇAY"));
    QCOMPARE(debts.at(1).at(4).toDouble(), 500.0);
}

// The "Alacaklı Listesi" of the main window: a second ZEKİ %_ in credit is a row of his own.
void TstReportScreens::creditorsOfOneNameAreTwoRows() {
    db().execute(QStringLiteral("INSERT INTO tblmusteri (Sirano, Adi, Soyadi) VALUES "
                                "(7, 'ZEKİ', '%_')"));
    db().execute(QStringLiteral("INSERT INTO tblislem (Islemid, Tarih, Borc, Tahsilat) VALUES "
                                "(7, '2026-12-03', 0, 30000)"));
    const RowSet rows = reportqueries::creditors(db());
    // Grouping by name would merge the two into one row of -8. Credit is shown as a negative
    // balance, -50000 as -5 and -30000 as -3, with the larger credit first.
    QCOMPARE(rows.recordCount(), 2);
    QCOMPARE(rows.row(0).money(QStringLiteral("Alacak")), *Money::parse(QStringLiteral("-5")));
    QCOMPARE(rows.row(1).money(QStringLiteral("Alacak")), *Money::parse(QStringLiteral("-3")));
}

// Each row pairs the object name of a button in the main window with the object name of the screen
// it must open.
void TstReportScreens::mainWindowOpensEveryReportScreen_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("screen");
    QTest::newRow("Günlük Rapor") << "btnGunlukRapor"
                                  << "frmgunlukraporsec";
    QTest::newRow("Müşteri Bazında Rapor") << "btnMusteriBazindaRapor"
                                           << "frmmusterirapor";
    QTest::newRow("Borçlu Listesi") << "btnBorcluListesi"
                                    << "frmdetaysecim";
    QTest::newRow("Ödemesi Gelenler") << "btnOdemesiGelenler"
                                      << "frmOdemeListesi";
    QTest::newRow("Özel Liste") << "btnOzelListe"
                                << "frmozelliste";
    QTest::newRow("Satış Raporu") << "btnSatisRaporu"
                                  << "frmsatisraporu";
    QTest::newRow("Vadeli Borçlar Listesi") << "btnVadeliBorclarListesi"
                                            << "frmgelenodemeler";
}

void TstReportScreens::mainWindowOpensEveryReportScreen() {
    QFETCH(QString, button);
    QFETCH(QString, screen);
    ScreenRegistry screens;
    QString opened;
    // Set up before the click, because the click returns only after the modal screen has been
    // closed again.
    const QPointer<QTimer> waiting = whenModalShown([&opened](QWidget* shown) {
        opened = shown->objectName();
        shown->close();
    });
    screens.main().findChild<QToolButton*>(button)->click();
    // If the button opened nothing, the timer is still waiting. It is removed so that it cannot go
    // off later and write to opened after this function has returned.
    if (waiting)
        waiting->deleteLater();
    QCOMPARE(opened, screen);
}

// From the button to the preview: the customers owing nothing, the one at exactly 0 among
// them, none of those who owe.
void TstReportScreens::specialListThroughTheMainWindowPreviewsItsReport() {
    ScreenRegistry screens;
    // An empty status is the sign of a hit, so veli starts with a text the search never gives. If
    // it started empty, the test would pass even when the preview never opened.
    QString veli = QStringLiteral("not searched"), omer;
    whenModalShown([&](QWidget* screen) {
        child<QRadioButton>(*screen, "rdbtn_borcuolmayan")->setChecked(true);
        // This inner wait is set up before Button1 is clicked, since the modal preview runs inside
        // that click. The preview closes first, then the list screen, and only then does the click
        // in the main window return.
        whenModalShown([&](QWidget* preview) {
            auto search = [preview](const QString& text) {
                preview->findChild<QLineEdit*>(QStringLiteral("findText"))->setText(text);
                preview->findChild<QAction*>(QStringLiteral("findNext"))->trigger();
                return preview->findChild<QLabel*>(QStringLiteral("findStatus"))->text();
            };
            veli = search(QStringLiteral("VELİ"));
            omer = search(QStringLiteral("ÖMER"));
            preview->close();
        });
        click(*screen, "Button1");
        screen->close();
    });
    screens.main().findChild<QToolButton*>(QStringLiteral("btnOzelListe"))->click();
    QCOMPARE(veli, QString());
    QCOMPARE(omer, QStringLiteral("Bulunamadı"));
}

// Q_OBJECT in a .cpp file needs the matching .moc included after the class, or the meta-object of
// the test class is not defined.
TELLAVO_TEST_CLASS(TstReportScreens)
#include "tst_reportscreens.moc"
