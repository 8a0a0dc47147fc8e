/*
 * Plays a customer's credit account through the real windows and compares what they show with the
 * rows stored in the database. init sets up a settable clock, a program folder and the screens,
 * and the tests then work from the main window or the add screen. Work on an entry screen is
 * passed as steps that run while it is shown, and a dialog opened by a click is awaited with
 * whenModalShown before that click. In the long test each step builds on the balances left by the
 * one before, so the order of steps and their dates matter.
 */
#include "app/frmmain.h"
#include "app/screenregistry.h"
#include "customers/customerrecords.h"
#include "customers/frmborcekle.h"
#include "customers/frmdefter.h"
#include "customers/frmmusteribul.h"
#include "customers/frmmusteriekle.h"
#include "customers/frmtahsilat.h"
#include "customers/ledger.h"
#include "data/database.h"
#include "products/productrecords.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/recordingsounds.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// Takes an amount with a decimal comma, such as "12,50". The result is used unchecked, so the text
// must be a valid amount.
Money tl(const char* text) {
    return *Money::parse(QString::fromUtf8(text));
}

template <typename T> T* child(QWidget& screen, const char* name) {
    T* found = screen.findChild<T*>(QString::fromLatin1(name));
    // Stops the run with the name of the control and its screen, so callers can use the result
    // without a null check.
    if (!found)
        qFatal("no control %s on %s", name, qPrintable(screen.objectName()));
    return found;
}

// Selects the old content first, so that the typed text replaces what the screen had filled in
// instead of being added to it.
void retype(QWidget& screen, const char* box, const QString& text) {
    QLineEdit* edit = child<QLineEdit>(screen, box);
    edit->setFocus();
    edit->selectAll();
    typeKeys(edit, text);
}

// Whether the preview shown has the text on one of its pages.
bool previewHas(QWidget* preview, const QString& text) {
    // Uses the preview's own search box: an empty status after "findNext" counts as found.
    preview->findChild<QLineEdit*>(QStringLiteral("findText"))->setText(text);
    preview->findChild<QAction*>(QStringLiteral("findNext"))->trigger();
    return preview->findChild<QLabel*>(QStringLiteral("findStatus"))->text().isEmpty();
}

} // namespace

// The credit ledger used the way a shop keeper uses it, from the main window: the account
// book through "Vadeli Satış" and "Hesabını Aç", sales and collections through their entry
// screens, corrections and deletions, with the slip and the receipt previewed.
class TstCreditFlow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void sellTakeAPaymentCorrectAndDelete();
    void addingACustomerWithHesabiniAcOpensTheBook();

private:
    frmdefter& book() { return screens_->defter(); }
    // Entries made after this call take their place in the account by the date set here.
    void at(QDate date, QTime time) { clock_->clock().set(QDateTime(date, time)); }
    QStringList balances(qint64 customer);
    // Opens the entry with the book's key and runs the steps while it is shown.
    void withEntry(QWidget& entry, Qt::Key key, const std::function<void()>& steps);

    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScreenRegistry> screens_;
};

void TstCreditFlow::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    screens_ = std::make_unique<ScreenRegistry>();
}

void TstCreditFlow::cleanup() {
    // The reverse of the order in init, so that the screens are gone before the folder and the
    // clock they worked with.
    screens_.reset();
    folder_.reset();
    clock_.reset();
}

// Gives the running balances as text in line order, so one comparison checks the amounts and the
// order of the lines together.
QStringList TstCreditFlow::balances(qint64 customer) {
    QStringList texts;
    const RowSet rows = ledger::lines(db(), customer, ledger::Kind::All);
    for (int i = 0; i < rows.recordCount(); ++i)
        texts << rows.row(i).money(QStringLiteral("YuruyenBakiye")).toText(2);
    return texts;
}

void TstCreditFlow::withEntry(QWidget& entry, Qt::Key key, const std::function<void()>& steps) {
    // The book's function keys are window shortcuts: they reach it while it is the active window.
    book().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&book()));
    whileShown(
        entry, [&] { QTest::keyClick(&book(), key); }, steps);
}

void TstCreditFlow::sellTakeAPaymentCorrectAndDelete() {
    CustomerFields ali;
    ali.adi = QStringLiteral("ALİ");
    ali.soyadi = QStringLiteral("KAYA");
    // The opening balance is zero and leaves no line of its own, so the first sale is the first
    // line of the account.
    const qint64 customer = customers::add(db(), ali, Money());
    ProductFields tea;
    tea.barcode = QStringLiteral("8690001");
    tea.name = QStringLiteral("ÇAY");
    tea.quantity = 10;
    tea.salePrice = tl("12,50");
    products::add(db(), tea);
    // Turns on the automatic posting of collections; the cash book row expected after the F3
    // payment depends on it.
    db().execute(QStringLiteral("UPDATE tblayar SET OtomatikGelir = 1"));
    RecordingSounds sounds;
    ScriptedPrompts prompts;

    // "Vadeli Satış" shows the book and the search; the customer chosen there is loaded.
    screens_->main().showForRun();
    // Set up before the click, because the search opens while the click is still being handled. On
    // a wrong window the name check returns from the callback before the cast is reached.
    whenModalShown([](QWidget* search) {
        QCOMPARE(search->objectName(), QStringLiteral("frmmusteribul"));
        static_cast<frmmusteribul*>(search)->chooseCurrent();
    });
    screens_->main().findChild<QAbstractButton*>(QStringLiteral("btnHizliVadeliSatis"))->click();
    QVERIFY(book().isVisible());
    QCOMPARE(child<QLineEdit>(book(), "Edit1")->text(), QStringLiteral("ALİ"));

    // F2: two teas by barcode on 1 March, the credit slip previewed with the customer.
    bool slipShown = false;
    withEntry(screens_->borcekle(), Qt::Key_F2, [&] {
        QWidget& entry = screens_->borcekle();
        retype(entry, "edt_barkod", QStringLiteral("8690001"));
        QCOMPARE(child<QComboBox>(entry, "ComboBox1")->currentText(), QStringLiteral("ÇAY"));
        retype(entry, "edt_adet", QStringLiteral("2"));
        // Leaving the quantity box brings the amount up to date: 2 x 12,50 = 25,00.
        child<QLineEdit>(entry, "edt_adet")->clearFocus();
        QCOMPARE(child<QLineEdit>(entry, "moneyedt_borc")->text(), QStringLiteral("25,00"));
        child<QCheckBox>(entry, "chk_fis_yazdir")->setChecked(true);
        whenModalShown([&](QWidget* preview) {
            slipShown = previewHas(preview, QStringLiteral("ALİ")) &&
                        previewHas(preview, QStringLiteral("ÇAY"));
            preview->close();
        });
        child<QAbstractButton>(entry, "SpeedButton2")->click();
    });
    // Stays false if no preview opened at all, so this also proves that the callback ran.
    QVERIFY(slipShown);
    // The sale takes its quantity out of the stock: 10 - 2 = 8.
    QCOMPARE(products::findByBarcode(db(), QStringLiteral("8690001"))->fields.quantity, 8.0);

    // F3 on 5 March: a payment of 10, posted into the cash book, with the till's sound.
    at(QDate(2026, 3, 5), QTime(10, 0));
    withEntry(screens_->tahsilat(), Qt::Key_F3, [&] {
        QWidget& entry = screens_->tahsilat();
        typeKeys(child<QLineEdit>(entry, "edt_aciklama"), QStringLiteral("peşinat"));
        retype(entry, "Edit2", QStringLiteral("10"));
        child<QAbstractButton>(entry, "SpeedButton2")->click();
    });
    // The recorder has been in place since before the sale, so this counts one sound for the sale
    // and the payment together.
    QCOMPARE(sounds.played.size(), 1);
    RowSet cash = db().query(QStringLiteral("SELECT Giren, Aciklama FROM tblkasa"));
    QCOMPARE(cash.recordCount(), 1);
    // The posting is described by the customer's name and surname followed by the payment's own
    // text in capitals.
    QCOMPARE(cash.row(0).text(QStringLiteral("Aciklama")), QStringLiteral("ALİ KAYA PEŞİNAT"));

    // A repair typed as free text, dated back to 2 March, goes between the two.
    at(QDate(2026, 3, 2), QTime(11, 0));
    withEntry(screens_->borcekle(), Qt::Key_F2, [&] {
        QWidget& entry = screens_->borcekle();
        // The sale above ticked this box. A slip preview would open here with no callback waiting
        // to close it.
        child<QCheckBox>(entry, "chk_fis_yazdir")->setChecked(false);
        QComboBox* work = child<QComboBox>(entry, "ComboBox1");
        work->setFocus();
        // The text names no product, so no price comes with it and the amount is typed by hand.
        typeKeys(work, QStringLiteral("TAMİR"));
        retype(entry, "moneyedt_borc", QStringLiteral("50"));
        child<QAbstractButton>(entry, "SpeedButton2")->click();
    });
    // The repair falls between the sale and the payment, and the payment's balance is recomputed:
    // 25, then 25 + 50 = 75, then 75 - 10 = 65.
    QCOMPARE(balances(customer), (QStringList{"25,00", "75,00", "65,00"}));
    QCOMPARE(child<QLineEdit>(book(), "edt_toplambakiye")->text().contains(QStringLiteral("65,00")),
             true);

    // Düzelt on the payment: 20 instead of 10, its cash book row corrected with it.
    QTableView* lines = child<QTableView>(book(), "DBGrid1");
    // Rows count from 0 in date order, so row 2 is the payment of 5 March although the repair was
    // entered after it.
    lines->selectRow(2);
    // Queued before the action is triggered; the check after the steps proves that the question
    // was really asked.
    prompts.answer(Prompts::Yes);
    whileShown(
        screens_->tahsilat(), [&] { child<QAction>(book(), "mnu_duzelt")->trigger(); },
        [&] {
            QWidget& entry = screens_->tahsilat();
            QCOMPARE(child<QLineEdit>(entry, "edt_aciklama")->text(), QStringLiteral("PEŞİNAT"));
            retype(entry, "Edit2", QStringLiteral("20"));
            child<QAbstractButton>(entry, "SpeedButton2")->click();
        });
    QVERIFY(prompts.allAnswersUsed());
    // Only the payment's own line changes, as it is the last one: 75 - 20 = 55.
    QCOMPARE(balances(customer), (QStringList{"25,00", "75,00", "55,00"}));
    cash = db().query(QStringLiteral("SELECT Giren FROM tblkasa"));
    QCOMPARE(cash.row(0).money(QStringLiteral("Giren")), tl("20"));

    // Sil on the repair: the lines after it fall back.
    lines->selectRow(1);
    prompts.answer(Prompts::Yes);
    child<QAction>(book(), "mnu_sil")->trigger();
    QVERIFY(prompts.allAnswersUsed());
    // Without the repair the payment follows the sale directly: 25 - 20 = 5.
    QCOMPARE(balances(customer), (QStringList{"25,00", "5,00"}));
    // Still a single row: correcting the payment changed its posting instead of adding a second
    // one, and deleting a debt leaves it alone.
    QCOMPARE(db().query(QStringLiteral("SELECT Giren FROM tblkasa")).recordCount(), 1);
    book().close();
}

void TstCreditFlow::addingACustomerWithHesabiniAcOpensTheBook() {
    ScriptedPrompts prompts;
    screens_->main().showForRun();
    bool bookShownModally = false;
    QString loaded;
    whileShown(
        screens_->musteriekle(), [&] { screens_->musteriekle().openModal(); },
        [&] {
            QWidget& add = screens_->musteriekle();
            typeKeys(child<QLineEdit>(add, "edt_adi"), QStringLiteral("ayşe"));
            typeKeys(child<QLineEdit>(add, "edt_soyadi"), QStringLiteral("demir"));
            retype(add, "mnyedt_bakiye", QStringLiteral("40"));
            child<QCheckBox>(add, "cbbox_hesap")->setChecked(true);
            // The book opens inside the click on btn_kaydet, so what it shows is noted here and
            // checked later. Closing it lets that click return and the add screen finish.
            whenModalShown([&](QWidget* shown) {
                bookShownModally = shown == &book();
                loaded = child<QLineEdit>(book(), "Edit1")->text();
                book().close();
            });
            child<QAbstractButton>(add, "btn_kaydet")->click();
        });
    QVERIFY(bookShownModally);
    QCOMPARE(loaded, QStringLiteral("AYŞE"));
    // The screen does not hand over the new key, so it is read from the table; the query has no
    // filter and counts on this customer being its first row.
    const RowSet added = db().query(QStringLiteral("SELECT Sirano FROM tblmusteri"));
    // An opening balance other than zero becomes a line of its own, here the only one, with 40,00
    // as its running balance.
    QCOMPARE(balances(added.row(0).integer(QStringLiteral("Sirano"))), QStringList{"40,00"});
}

TELLAVO_TEST_CLASS(TstCreditFlow)

#include "tst_creditflow.moc"
