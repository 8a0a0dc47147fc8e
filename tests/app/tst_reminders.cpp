#include "app/frmhatirlatma.h"
#include "app/frmmain.h"
#include "app/reminders.h"
#include "app/screenregistry.h"
#include "app/shellrows.h"
#include "data/database.h"
#include "reports/frmmusteri_listesi.h"
#include "reports/reportqueries.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/testmain.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

// The reminders at start: what each of the four counts takes in under its setting, the
// window that shows them and its place before the first-use window.
class TstReminders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void customerPromiseByTheSetting_data();
    void customerPromiseByTheSetting();
    void customerPromisesAreGroupedOnTheCustomerKey();
    void supplierDebtsAreGroupedOnTheSupplierKey();
    void notesAndChequesByStateAndSetting_data();
    void notesAndChequesByStateAndSetting();
    void nothingDueShowsNoWindow();
    void windowComesBeforeTheFirstUseWindowAndPreviewsItsReports();
    void worklistFromTheWindowAndTheSummaryAfterItWhenSet_data();
    void worklistFromTheWindowAndTheSummaryAfterItWhenSet();

private:
    qint64 addCustomer(const QString& adi, const QString& soyadi, const QString& cep) {
        db().execute(
            QStringLiteral("INSERT INTO tblmusteri (Adi, Soyadi, Cep) VALUES (:a, :s, :c)"),
            {{QStringLiteral("a"), adi},
             {QStringLiteral("s"), soyadi},
             {QStringLiteral("c"), cep}});
        return db().lastInsertId();
    }
    void addLine(qint64 customer, QDate date, qint64 debt, qint64 collection, QDate promise) {
        db().execute(
            QStringLiteral("INSERT INTO tblislem (Islemid, Yapilan, Tarih, Borc, Tahsilat, "
                           "OdemeSozuTarihi) VALUES (:m, 'EKMEK', :t, :b, :c, :p)"),
            {{QStringLiteral("m"), customer},
             {QStringLiteral("t"), date},
             {QStringLiteral("b"), Money::fromWhole(debt)},
             {QStringLiteral("c"), Money::fromWhole(collection)},
             {QStringLiteral("p"), promise}});
    }
    qint64 addSupplier(const QString& adi, const QString& sektor) {
        db().execute(QStringLiteral("INSERT INTO tbltedarikci (Adi, Sektoru) VALUES (:a, :s)"),
                     {{QStringLiteral("a"), adi}, {QStringLiteral("s"), sektor}});
        return db().lastInsertId();
    }
    // Odeme is fixed at 0, so the whole debt is open and only the dates and the switch decide
    // whether a line counts.
    void addSupplierLine(qint64 supplier, QDate date, qint64 debt, QDate due) {
        db().execute(QStringLiteral("INSERT INTO tbltedarikciislem (TedarikciKimlik, Tarih, Borc, "
                                    "Odeme, OdemeSozuTarihi) VALUES (:k, :t, :b, 0, :v)"),
                     {{QStringLiteral("k"), supplier},
                      {QStringLiteral("t"), date},
                      {QStringLiteral("b"), Money::fromWhole(debt)},
                      {QStringLiteral("v"), due}});
    }
    void addNote(QDate due, const QString& state, const QString& debtor) {
        db().execute(QStringLiteral("INSERT INTO tblsenet (SenetTuru, OdemeTarihi, Tutar, Durumu, "
                                    "BorcluAdi) VALUES ('Alınan', :v, 1000000, :d, :b)"),
                     {{QStringLiteral("v"), due},
                      {QStringLiteral("d"), state},
                      {QStringLiteral("b"), debtor}});
    }
    // For a cheque the date that falls due is KesideTarihi, where a note has OdemeTarihi.
    void addCheque(QDate due, const QString& state, const QString& holder) {
        db().execute(QStringLiteral("INSERT INTO tblcek (CekTuru, KesideTarihi, Tutar, Durumu, "
                                    "HesapSahibi) VALUES ('Alınan', :v, 1000000, :d, :h)"),
                     {{QStringLiteral("v"), due},
                      {QStringLiteral("d"), state},
                      {QStringLiteral("h"), holder}});
    }
    // The column name is put into the text because SQL can't bind one, so pass only names of
    // tblayar columns. A null QVariant stores NULL, the state of a switch that was never set.
    void setSwitch(const QString& column, const QVariant& value) {
        db().execute(
            QStringLiteral("UPDATE tblayar SET %1 = :v").arg(column),
            {{QStringLiteral("v"), value.isNull() ? SqlValue() : SqlValue(value.toBool())}});
    }
    // Reads the switches from the database on each call, so a setSwitch() shows in the next count
    // without any reload.
    reminders::Counts counts() { return reminders::count(db(), reminders::rules(db()), today); }

    // The day behind the rows, the ranges and, through init(), the clock. The window is given no
    // date, so the clock has to agree with the rows.
    const QDate today{2026, 12, 15};
    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
};

void TstReminders::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(today, QTime(9, 0)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
}

void TstReminders::cleanup() {
    folder_.reset();
    clock_.reset();
}

// Each row gives the switch, the promise's distance from today in days and the expected count.
// With false and -1 the promise is for 14 December and the range of today only leaves it out,
// giving 0; true or NULL lets it in, giving 1.
void TstReminders::customerPromiseByTheSetting_data() {
    QTest::addColumn<QVariant>("godeme");
    QTest::addColumn<int>("promisedInDays");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("yesterday, overdue included") << QVariant(true) << -1 << qint64(1);
    QTest::newRow("yesterday, today only") << QVariant(false) << -1 << qint64(0);
    QTest::newRow("yesterday, never set") << QVariant() << -1 << qint64(1);
    QTest::newRow("today, today only") << QVariant(false) << 0 << qint64(1);
    QTest::newRow("tomorrow, overdue included") << QVariant(true) << 1 << qint64(0);
}

void TstReminders::customerPromiseByTheSetting() {
    QFETCH(QVariant, godeme);
    QFETCH(int, promisedInDays);
    QFETCH(qint64, expected);
    setSwitch(QStringLiteral("Godeme"), godeme);
    const qint64 customer = addCustomer(QStringLiteral("ALİ"), QStringLiteral("YILMAZ"), {});
    // 100 owed and nothing collected leaves a balance in each row, so the promise date and the
    // switch alone decide.
    addLine(customer, today.addDays(-10), 100, 0, today.addDays(promisedInDays));
    QCOMPARE(counts().customers, expected);
}

// Lines are grouped by customer key and line date. The expected 3 are the first customer's two
// lines of 10 December together, her line of 11 December, and the namesake's line; the customer
// who has paid adds none.
void TstReminders::customerPromisesAreGroupedOnTheCustomerKey() {
    const QDate sold = today.addDays(-5);
    // Two lines of one customer with the same dates are one item; a second line date is
    // another.
    const qint64 first =
        addCustomer(QStringLiteral("AYŞE"), QStringLiteral("KAYA"), QStringLiteral("5321112233"));
    addLine(first, sold, 40, 0, today);
    addLine(first, sold, 60, 0, today);
    addLine(first, sold.addDays(1), 10, 0, today);
    // A second customer of the same name, without a mobile number, is an item of her own.
    const qint64 namesake = addCustomer(QStringLiteral("AYŞE"), QStringLiteral("KAYA"), {});
    addLine(namesake, sold, 25, 0, today);
    // A customer who has paid everything is reminded of nothing.
    const qint64 paid =
        addCustomer(QStringLiteral("AYŞE"), QStringLiteral("KAYA"), QStringLiteral("5321112233"));
    // Name and number are those of the first customer, so only the key keeps the two apart. 30
    // owed less 30 collected, on a line without a promise date, leaves 0.
    addLine(paid, sold, 30, 0, today);
    addLine(paid, today, 0, 30, QDate());

    QCOMPARE(counts().customers, qint64(3));
    // The report must list the same items as the count. The promises in this test are all for
    // today, so a range that includes earlier days adds nothing.
    const RowSet listed = reportqueries::paymentPromises(
        db(), reminders::dueRange(reminders::Due::TodayOrEarlier, today));
    QCOMPARE(listed.recordCount(), 3);
    // 40 + 60 + 10 + 25 = 135. Adding the rows up keeps the check independent of their order.
    QCOMPARE(listed.row(0).money(QStringLiteral("Borc")) +
                 listed.row(1).money(QStringLiteral("Borc")) +
                 listed.row(2).money(QStringLiteral("Borc")),
             Money::fromWhole(135));
}

// The first supplier's 100 and 50 share their dates and make one item, the namesake's 70 a second.
// The 80 promised for 14 December is a third, counted only once the switch is true.
void TstReminders::supplierDebtsAreGroupedOnTheSupplierKey() {
    setSwitch(QStringLiteral("Tgodeme"), false);
    const qint64 first = addSupplier(QStringLiteral("ÖZ GIDA"), QStringLiteral("GIDA"));
    addSupplierLine(first, today.addDays(-3), 100, today);
    addSupplierLine(first, today.addDays(-3), 50, today);
    const qint64 namesake = addSupplier(QStringLiteral("ÖZ GIDA"), QStringLiteral("GIDA"));
    addSupplierLine(namesake, today.addDays(-3), 70, today);
    // Overdue, left out while the switch asks for today only.
    addSupplierLine(namesake, today.addDays(-9), 80, today.addDays(-1));

    QCOMPARE(counts().suppliers, qint64(2));
    QCOMPARE(
        reportqueries::supplierDueDebts(db(), reminders::dueRange(reminders::Due::Today, today))
            .recordCount(),
        2);
    setSwitch(QStringLiteral("Tgodeme"), true);
    QCOMPARE(counts().suppliers, qint64(3));
}

// State and date must both fit: a settled cheque or note stays out even when its date lies in the
// range, and an open one still has to pass the switch.
void TstReminders::notesAndChequesByStateAndSetting_data() {
    QTest::addColumn<bool>("cheque");
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<int>("dueInDays");
    QTest::addColumn<QString>("state");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("cheque not collected, today")
        << true << QVariant(false) << 0 << "Tahsil Edilmedi" << qint64(1);
    QTest::newRow("cheque not paid, today")
        << true << QVariant(false) << 0 << "Ödenmedi" << qint64(1);
    QTest::newRow("cheque collected, today")
        << true << QVariant(true) << 0 << "Tahsil Edildi" << qint64(0);
    QTest::newRow("cheque endorsed, overdue")
        << true << QVariant(true) << -4 << "Ciro Edildi" << qint64(0);
    QTest::newRow("cheque overdue, today only")
        << true << QVariant(false) << -1 << "Tahsil Edilmedi" << qint64(0);
    QTest::newRow("cheque overdue, never set")
        << true << QVariant() << -1 << "Tahsil Edilmedi" << qint64(1);
    QTest::newRow("note unpaid, overdue")
        << false << QVariant(true) << -30 << "Ödenmedi" << qint64(1);
    QTest::newRow("note unpaid, overdue, today only")
        << false << QVariant(false) << -30 << "Ödenmedi" << qint64(0);
    QTest::newRow("note paid, today") << false << QVariant(true) << 0 << "Ödendi" << qint64(0);
    QTest::newRow("note unpaid, next week")
        << false << QVariant(true) << 7 << "Ödenmedi" << qint64(0);
}

void TstReminders::notesAndChequesByStateAndSetting() {
    QFETCH(bool, cheque);
    QFETCH(QVariant, setting);
    QFETCH(int, dueInDays);
    QFETCH(QString, state);
    QFETCH(qint64, expected);
    // Notes and cheques each have their own switch; setting the wrong one would leave the tested
    // rule at its stored value.
    setSwitch(cheque ? QStringLiteral("Gcek") : QStringLiteral("Gsenet"), setting);
    if (cheque)
        addCheque(today.addDays(dueInDays), state, QStringLiteral("VELİ"));
    else
        addNote(today.addDays(dueInDays), state, QStringLiteral("VELİ"));
    const reminders::Counts c = counts();
    QCOMPARE(cheque ? c.cheques : c.notes, expected);
    QCOMPARE(cheque ? c.notes : c.cheques, qint64(0));
    const reminders::Rules rules = reminders::rules(db());
    const RowSet listed = cheque ? reminders::dueCheques(db(), rules.cheques, today)
                                 : reminders::dueNotes(db(), rules.notes, today);
    QCOMPARE(qint64(listed.recordCount()), expected);
}

void TstReminders::nothingDueShowsNoWindow() {
    // Something of every kind, none of it due.
    addLine(addCustomer(QStringLiteral("ALİ"), QStringLiteral("YILMAZ"), {}), today, 10, 0,
            today.addDays(1));
    // The customer and supplier lines stay out by their date, tomorrow, while the note and the
    // cheque are dated today and stay out by their state.
    addSupplierLine(addSupplier(QStringLiteral("ÖZ GIDA"), QStringLiteral("GIDA")), today, 10,
                    today.addDays(1));
    addNote(today, QStringLiteral("Ödendi"), QStringLiteral("VELİ"));
    addCheque(today, QStringLiteral("Tahsil Edildi"), QStringLiteral("VELİ"));
    frmmusteri_listesi reports;
    frmhatirlatma window(reports);
    bool shown = false;
    // Waits for a modal window that shouldn't come. If one does, hiding it lets showIfDue()
    // return, so the test fails instead of hanging.
    const QPointer<QTimer> waiting = whenModalShown([&shown](QWidget* modal) {
        shown = true;
        modal->hide();
    });
    QVERIFY(!window.showIfDue());
    // The timer is still waiting when no window came. Left running, it could act on a window of a
    // later test and write to shown after this function has ended.
    if (waiting) {
        waiting->stop();
        waiting->deleteLater();
    }
    QVERIFY(!shown);
    QVERIFY(!window.counts().any());
}

void TstReminders::windowComesBeforeTheFirstUseWindowAndPreviewsItsReports() {
    db().execute(QStringLiteral("UPDATE tbluser SET Kullanim='false'"));
    addLine(addCustomer(QStringLiteral("ALİ"), QStringLiteral("YILMAZ"), {}), today.addDays(-3), 10,
            0, today);
    // One open cheque two days overdue and one collected cheque dated today: the cheque box must
    // read 1, not 2.
    addCheque(today.addDays(-2), QStringLiteral("Tahsil Edilmedi"), QStringLiteral("VADESİ GELEN"));
    addCheque(today, QStringLiteral("Tahsil Edildi"), QStringLiteral("TAHSİL EDİLEN"));
    ScreenRegistry screens;

    QStringList order;
    QStringList boxes;
    // An empty status means found, so dueFound starts with another text; a search that never ran
    // can't pass for a hit.
    QString dueFound = QStringLiteral("not searched"), cashedFound;
    bool zeroCountPreviewed = false;
    // Runs inside showForRun(), while the reminder window is open. Each inner wait is registered
    // just before the click that would bring its window.
    whenModalShown([&](QWidget* window) {
        order << window->windowTitle();
        for (const char* box :
             {"edt_hesapdefteri", "edt_tedarikcidefteri", "edt_senetdefteri", "edt_cekdefteri"})
            boxes << window->findChild<QLineEdit*>(QString::fromLatin1(box))->text();
        // The cheques' report lists the due cheque and not the cashed one.
        whenModalShown([&](QWidget* preview) {
            // Types the text into the preview's find box, triggers the search and returns the
            // status label: empty for a hit, Bulunamadı for none.
            const auto search = [preview](const QString& text) {
                preview->findChild<QLineEdit*>(QStringLiteral("findText"))->setText(text);
                preview->findChild<QAction*>(QStringLiteral("findNext"))->trigger();
                return preview->findChild<QLabel*>(QStringLiteral("findStatus"))->text();
            };
            dueFound = search(QStringLiteral("VADESİ GELEN"));
            cashedFound = search(QStringLiteral("TAHSİL EDİLEN"));
            preview->close();
        });
        window->findChild<QAbstractButton*>(QStringLiteral("btn_cekdefteri"))->click();
        // Beside a count of 0 the button shows nothing.
        const QPointer<QTimer> waiting = whenModalShown([&](QWidget* modal) {
            zeroCountPreviewed = true;
            modal->close();
        });
        window->findChild<QAbstractButton*>(QStringLiteral("btn_senetdefteri"))->click();
        // This wait must end before the next one is registered, or it would catch the first-use
        // window, close it and set zeroCountPreviewed.
        if (waiting) {
            waiting->stop();
            waiting->deleteLater();
        }
        whenModalShown([&order](QWidget* next) {
            order << next->windowTitle();
            next->close();
        });
        window->findChild<QAbstractButton*>(QStringLiteral("btn_tamam"))->click();
    });
    screens.main().showForRun();

    QCOMPARE(order, (QStringList{QStringLiteral("Otomatik Hatırlatmalar"),
                                 QStringLiteral("İlk Kullanım")}));
    // In the order of the boxes: one customer promise, no supplier debt, no note, one cheque.
    QCOMPARE(boxes, (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
                                 QStringLiteral("1")}));
    QCOMPARE(dueFound, QString());
    QCOMPARE(cashedFound, QStringLiteral("Bulunamadı"));
    QVERIFY(!zeroCountPreviewed);
}

void TstReminders::worklistFromTheWindowAndTheSummaryAfterItWhenSet_data() {
    QTest::addColumn<bool>("summaryAtStart");
    QTest::newRow("summary set to open") << true;
    QTest::newRow("summary left off") << false;
}

void TstReminders::worklistFromTheWindowAndTheSummaryAfterItWhenSet() {
    QFETCH(bool, summaryAtStart);
    db().execute(QStringLiteral("UPDATE tblayar SET OzetAcilista=:on"),
                 {{QStringLiteral("on"), summaryAtStart}});
    addLine(addCustomer(QStringLiteral("ALİ"), QStringLiteral("YILMAZ"), {}), today.addDays(-3), 10,
            0, today);
    ScreenRegistry screens;
    QStringList order;
    whenModalShown([&](QWidget* window) {
        order << window->windowTitle();
        whenModalShown([&order](QWidget* worklist) {
            order << worklist->windowTitle();
            worklist->close();
        });
        window->findChild<QAbstractButton*>(QStringLiteral("btn_hatirlatmalistesi"))->click();
        if (summaryAtStart)
            whenModalShown([&order](QWidget* next) {
                order << next->windowTitle();
                next->close();
            });
        window->findChild<QAbstractButton*>(QStringLiteral("btn_tamam"))->click();
    });
    screens.main().showForRun();
    QStringList expected{QStringLiteral("Otomatik Hatırlatmalar"),
                         QStringLiteral("Hatırlatma Listesi")};
    if (summaryAtStart)
        expected << QStringLiteral("Günün Özeti");
    QCOMPARE(order, expected);
}

TELLAVO_TEST_CLASS(TstReminders)
#include "tst_reminders.moc"
