#include "cash/cashbook.h"
#include "cash/frmcikan.h"
#include "cheques/cheques.h"
#include "cheques/frmcekdefteri.h"
#include "common/moneyedit.h"
#include "suppliers/frmtdodemeekle.h"
#include "suppliers/frmtedarikcibul.h"
#include "suppliers/frmtedarikcidefteri.h"
#include "suppliers/supplierfixture.h"
#include "suppliers/suppliers.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/screenparts.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>

namespace {

using screenparts::count;
using screenparts::in;
using screenparts::retype;
using screenparts::tl;
using supplierfixture::balances;

// Decides whether saving a payment also writes a cash book row. The statement has no WHERE and
// sets every row of tblayar.
void setOtomatikGider(bool on) {
    db().execute(QStringLiteral("UPDATE tblayar SET OtomatikGider=:on"),
                 {{QStringLiteral("on"), on}});
}

// A cash book row as "Tur Tip Cikan date time Aciklama".
QString cashRow(qint64 key) {
    // A key that no longer exists gives "(none)", which lets a test check for a deleted row with
    // the same call.
    const RowSet rows = db().query(QStringLiteral("SELECT * FROM tblkasa WHERE Kimlik=:k"),
                                   {{QStringLiteral("k"), key}});
    if (rows.isEmpty())
        return QStringLiteral("(none)");
    const RowRef r = rows.row(0);
    // Giren stands before Cikan, so an outgoing 30 in cash reads "Çıkan|Nakit|0,00|30,00|"
    // followed by date, time and description.
    return QStringList{r.text(QStringLiteral("Tur")),
                       r.text(QStringLiteral("Tip")),
                       r.money(QStringLiteral("Giren")).toText(2),
                       r.money(QStringLiteral("Cikan")).toText(2),
                       r.date(QStringLiteral("Tarih")).toString(Qt::ISODate),
                       r.time(QStringLiteral("Saat")).toString(QStringLiteral("HH:mm:ss")),
                       r.text(QStringLiteral("Aciklama"))}
        .join(QLatin1Char('|'));
}

// A cheque's state and description.
QString chequeText(qint64 key) {
    // State and description are checked together because an endorsement changes both.
    const std::optional<cheques::Cheque> c = cheques::find(db(), key);
    return c ? c->state + QLatin1Char('|') + c->description : QStringLiteral("(none)");
}

// Adds a cheque in the first state of its kind, which the tests read back as "Tahsil Edilmedi" for
// a received cheque and "Ödenmedi" for a given one. The fixed description makes a later change to
// it visible.
qint64 addCheque(cheques::Kind kind, const char* holder, QDate due, const char* amount) {
    cheques::Cheque c;
    c.kind = kind;
    c.creditor =
        kind == cheques::Kind::Received ? QStringLiteral("DÜKKAN") : QStringLiteral("TOPTANCI");
    c.holder = QString::fromUtf8(holder);
    c.dueDate = due;
    c.amount = tl(amount);
    c.state = cheques::states(kind).first();
    c.description = QStringLiteral("MÜŞTERİDEN");
    return cheques::add(db(), c);
}

// Contains the name of the supplier added in init, so the two have to be changed together.
const QString endorseText =
    QStringLiteral("Seçilen çek ACME GIDA adlı tedarikçiye Ciro Edilsin mi ?");
const QString cashCorrectionText =
    QStringLiteral("Düzeltilen tutar Kasa Defterinden de güncellensin mi ?");
// The two spaces before the exclamation mark belong to the text that is compared.
const QString emptyText = QStringLiteral("Açıklama veya Ödeme Miktarı Kısmı Boş Geçilemez  !");

} // namespace

// The supplier payment as a user works it from the supplier book: the cash book posting,
// the endorsement of a cheque taken from the cheque book, the balances and corrections.
class TstSupplierPayment : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void endorsingPaymentPostsOneOutgoingRow();
    void paymentsThatEndorseNothing_data();
    void paymentsThatEndorseNothing();
    void failedPostingLeavesNeitherPaymentNorEndorsement();
    void refusedPaymentsWriteNothing_data();
    void refusedPaymentsWriteNothing();
    void earlierPaymentRecomputesBalances();
    void correctionMovesOnlyItsOwnPosting_data();
    void correctionMovesOnlyItsOwnPosting();
    void deletingAPaymentRemovesOnlyItsPosting();
    void noteFillsAPaymentAndOpeningResets();
    void givenChequeMoneyLeavesTheCashBookOnce_data();
    void givenChequeMoneyLeavesTheCashBookOnce();

private:
    // Hands the supplier's record to the book as a selection. It has to be called again after
    // lines are written directly through the suppliers functions, so that the book reads them.
    void load(qint64 supplier) { book_->receiveSupplier(suppliers::byKey(db(), supplier).row(0)); }
    // Opens a new payment with F3 of the book and runs the steps on it.
    void pay(const std::function<void()>& steps);
    // Fills the two boxes a payment cannot be saved without.
    void type(const QString& description, const char* amount);
    // Key of ACME's single payment. Any other number of payments ends the run, so a test cannot go
    // on with the wrong line.
    qint64 onlyPayment();

    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<frmtedarikcibul> search_;
    std::unique_ptr<frmtedarikcidefteri> book_;
    std::unique_ptr<frmcikan> cikan_;
    std::unique_ptr<frmcekdefteri> chequeBook_;
    std::unique_ptr<frmtdodemeekle> payment_;
    std::function<void(QWidget*)> noteBook_;
    qint64 acme_ = 0;
};

void TstSupplierPayment::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2026, 3, 15), QTime(12, 0, 7)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    prompts_ = std::make_unique<ScriptedPrompts>();
    search_ = std::make_unique<frmtedarikcibul>();
    frmtedarikcidefteri::Screens screens;
    screens.search = [this]() -> frmtedarikcibul& { return *search_; };
    screens.newDebt = [] {};
    screens.correctDebt = [](qint64) {};
    screens.newPayment = [this] { payment_->openNew(); };
    screens.correctPayment = [this](qint64 key) { payment_->openCorrection(key); };
    book_ = std::make_unique<frmtedarikcidefteri>(screens);
    cikan_ = std::make_unique<frmcikan>();
    frmcekdefteri::Screens chequeScreens;
    chequeScreens.cikan = [this]() -> frmcikan& { return *cikan_; };
    chequeBook_ = std::make_unique<frmcekdefteri>(chequeScreens);
    payment_ = std::make_unique<frmtdodemeekle>(
        *book_, SupplierPaymentServices{
                    [this](QWidget*) {
                        chequeBook_->openModal(
                            ChequeBookMode::Odeme, [this](qint64 key, const cheques::Cheque& c) {
                                payment_->fillFromCheque(key, c.dueDate, c.amount);
                            });
                    },
                    {}});
    SupplierFields acme;
    acme.adi = QStringLiteral("ACME GIDA");
    acme_ = suppliers::add(db(), acme);
    setOtomatikGider(true);
    load(acme_);
}

void TstSupplierPayment::cleanup() {
    QVERIFY(prompts_->allAnswersUsed());
    payment_.reset();
    chequeBook_.reset();
    cikan_.reset();
    book_.reset();
    search_.reset();
    prompts_.reset();
    folder_.reset();
    clock_.reset();
}

// Opens the payment through the book and runs the steps while it is on screen. The steps have to
// end by closing it again; every caller does so with save, cancel or Escape.
void TstSupplierPayment::pay(const std::function<void()>& steps) {
    // F3 of the book, as the user presses it.
    book_->show();
    // The key goes to the book's window, and a focus check in a later test needs an active window,
    // so the activation is waited for.
    book_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(book_.get()));
    whileShown(
        *payment_, [&] { QTest::keyClick(book_.get(), Qt::Key_F3); }, steps);
}

// The description is set directly, while the amount goes through the keyboard so that MoneyEdit
// handles it as typed input.
void TstSupplierPayment::type(const QString& description, const char* amount) {
    in<QLineEdit>(*payment_, "edt_aciklama")->setText(description);
    retype(in<MoneyEdit>(*payment_, "edt_odeme"), QString::fromUtf8(amount));
}

qint64 TstSupplierPayment::onlyPayment() {
    const RowSet rows = suppliers::lines(db(), acme_, suppliers::Kind::Payments);
    if (rows.recordCount() != 1)
        qFatal("expected one payment, found %d", rows.recordCount());
    return rows.row(0).integer(QStringLiteral("Kimlik"));
}

// The full path in one go: choose a received cheque, save, confirm the endorsement, and find one
// account line, one cash book row and one endorsed cheque.
void TstSupplierPayment::endorsingPaymentPostsOneOutgoingRow() {
    suppliers::addDebt(db(), acme_,
                       {QStringLiteral("F-1"),
                        QStringLiteral("MAL"),
                        tl("1000"),
                        QDate(2026, 3, 1),
                        QTime(9, 0),
                        {}});
    // The debt was written past the book, so the book is loaded again before the payment is
    // opened.
    load(acme_);
    // A cheque of the other kind, there to show that the endorsement leaves it alone.
    const qint64 given = addCheque(cheques::Kind::Given, "DÜKKAN", QDate(2026, 4, 20), "300");
    const qint64 received = addCheque(cheques::Kind::Received, "AHMET", QDate(2026, 4, 1), "750");
    // Queued before the screen opens, as the question comes up inside the click on the save
    // button.
    prompts_->answer(Prompts::Yes);
    pay([&] {
        QCOMPARE(payment_->windowTitle(), QStringLiteral("Ödeme Ekle"));
        QCOMPARE(in<QPushButton>(*payment_, "btn_ekle")->text(), QStringLiteral("Ekle"));
        // A second screen on top of the payment: the click opens the cheque book, and the steps
        // run while both are open.
        whileShown(
            *chequeBook_, [&] { in<QPushButton>(*payment_, "btn_cekekle")->click(); },
            [&] {
                // The book opens on the given cheques; the user picks a received one.
                auto* kind = in<QComboBox>(*chequeBook_, "cmbox_cekturu");
                // One cheque of each kind exists, so the row count is 1 before and after the
                // switch; it is the amount of 750 further down that tells which cheque was taken.
                auto* grid = in<QTableView>(*chequeBook_, "DBAdvGrid1");
                QCOMPARE(kind->currentText(), QStringLiteral("Verilen Çekler"));
                QCOMPARE(grid->model()->rowCount(), 1);
                kind->setCurrentIndex(1);
                QCOMPARE(grid->model()->rowCount(), 1);
                grid->selectRow(0);
                // The signal is sent for the selected row without a real mouse double click. The
                // cheque book answers by calling fillFromCheque on the payment.
                Q_EMIT grid->doubleClicked(grid->currentIndex());
            });
        // The text is made from the cheque's due date of 1 April, not from the payment's date.
        QCOMPARE(in<QLineEdit>(*payment_, "edt_aciklama")->text(),
                 QStringLiteral("01.04.2026 Vade Tarihli Çek"));
        QCOMPARE(in<MoneyEdit>(*payment_, "edt_odeme")->text(), QStringLiteral("750,00"));
        QCOMPARE(in<QComboBox>(*payment_, "cmbox_paratipi")->currentText(), QStringLiteral("Çek"));
        in<QPushButton>(*payment_, "btn_ekle")->click();
    });
    QCOMPARE(prompts_->shown().size(), 1);
    QCOMPARE(prompts_->last().text, endorseText);
    QCOMPARE(prompts_->last().caption, QStringLiteral("Ciro Onayı"));
    QCOMPARE(prompts_->last().icon, Prompts::Icon::Question);

    const qint64 key = onlyPayment();
    const suppliers::StoredLine line = *suppliers::findLine(db(), key);
    QCOMPARE(line.debt.aciklama, QStringLiteral("01.04.2026 Vade Tarihli Çek"));
    QCOMPARE(line.odeme, tl("750"));
    // A payment line carries its amount in odeme and a zero debt, and it has no invoice number or
    // due date.
    QCOMPARE(line.debt.borc, Money());
    QCOMPARE(line.debt.tarih, QDate(2026, 3, 15));
    QCOMPARE(line.debt.saat, QTime(12, 0, 7));
    QVERIFY(line.debt.faturaNo.isEmpty());
    QVERIFY(!line.debt.vade.isValid());
    // 1000 less the cheque's 750 leaves 250.
    QCOMPARE(balances(acme_), QStringList({"1.000,00", "250,00"}));

    QCOMPARE(chequeText(received),
             QStringLiteral("Ciro Edildi|ACME GIDA adlı tedarikçiye ciro edildi"));
    QCOMPARE(chequeText(given), QStringLiteral("Ödenmedi|MÜŞTERİDEN"));

    QCOMPARE(count("tblkasa"), 1);
    // The posting is looked up by the payment's key; the count above shows that there is no second
    // one.
    const std::optional<qint64> posting =
        cashbook::find(db(), {cashbook::SourceKind::SupplierPayment, key});
    QVERIFY(posting);
    // The row takes its type from the money type box, its date and time from the payment, and its
    // description from the supplier's name followed by the payment's text.
    QCOMPARE(cashRow(*posting),
             QStringLiteral("Çıkan|Çek|0,00|750,00|2026-03-15|12:00:07|ACME GIDA 01.04.2026 "
                            "Vade Tarihli Çek"));
    // The book shows the new payment, selected, with the new totals.
    QVERIFY(in<QLineEdit>(*book_, "edt_toplamodeme")->text().contains(QStringLiteral("750,00")));
    // Row 0 is the debt of 1 March, so the payment of 15 March is row 1.
    QCOMPARE(in<QTableView>(*book_, "DBGrid1")->currentIndex().row(), 1);
}

// An endorsement needs a cheque taken from the cheque book, the money type Çek and a Yes. Each of
// the first three rows lacks one of these; the last also has posting switched off.
void TstSupplierPayment::paymentsThatEndorseNothing_data() {
    QTest::addColumn<bool>("chosen");      // a cheque taken through "Çek Ekle"
    QTest::addColumn<QString>("paraTipi"); // the money type when saving
    QTest::addColumn<int>("answer");       // 0: no question expected
    QTest::addColumn<bool>("otomatikGider");
    QTest::newRow("No to the endorsement") << true << "Çek" << int(Prompts::No) << true;
    QTest::newRow("Çek chosen by hand") << false << "Çek" << 0 << true;
    QTest::newRow("cheque chosen, paid in cash") << true << "Nakit" << 0 << true;
    QTest::newRow("OtomatikGider off") << false << "Banka" << 0 << false;
}

// Whatever keeps the cheque from being endorsed, the payment itself must be saved, and it is
// posted according to the setting alone.
void TstSupplierPayment::paymentsThatEndorseNothing() {
    QFETCH(bool, chosen);
    QFETCH(QString, paraTipi);
    QFETCH(int, answer);
    QFETCH(bool, otomatikGider);
    setOtomatikGider(otomatikGider);
    // The cheque exists in every row, even where it is not chosen, so its unchanged state can be
    // checked each time.
    const qint64 cheque = addCheque(cheques::Kind::Received, "AHMET", QDate(2026, 4, 1), "750");
    if (answer)
        prompts_->answer(Prompts::Button(answer));
    pay([&] {
        if (chosen)
            payment_->fillFromCheque(cheque, QDate(2026, 4, 1), tl("750"));
        else
            type(QStringLiteral("ÇEK İLE"), "750");
        // Set after the boxes are filled, because fillFromCheque sets the money type to Çek itself
        // and would overwrite an earlier choice.
        in<QComboBox>(*payment_, "cmbox_paratipi")->setCurrentText(paraTipi);
        in<QPushButton>(*payment_, "btn_ekle")->click();
    });
    // A 0 in the data means that no question may appear, and this catches one that does.
    QCOMPARE(prompts_->shown().size(), answer ? 1 : 0);
    // The payment is saved all the same; the cheque is left as it was.
    QCOMPARE(suppliers::findLine(db(), onlyPayment())->odeme, tl("750"));
    QCOMPARE(chequeText(cheque), QStringLiteral("Tahsil Edilmedi|MÜŞTERİDEN"));
    QCOMPARE(count("tblkasa"), otomatikGider ? 1 : 0);
    if (otomatikGider)
        QVERIFY(
            cashRow(*cashbook::find(db(), {cashbook::SourceKind::SupplierPayment, onlyPayment()}))
                .startsWith(QStringLiteral("Çıkan|") + paraTipi + QStringLiteral("|0,00|750,00")));
}

// The posting fails after the user has agreed to the endorsement. Payment, posting and cheque must
// all be as before, which shows that they are written as one transaction.
void TstSupplierPayment::failedPostingLeavesNeitherPaymentNorEndorsement() {
    const qint64 cheque = addCheque(cheques::Kind::Received, "AHMET", QDate(2026, 4, 1), "750");
    // Refuses inserts into the cash book alone, so the account line and the cheque could still be
    // written if they were not tied to the posting.
    db().execute(QStringLiteral("CREATE TEMP TRIGGER bozuk BEFORE INSERT ON tblkasa "
                                "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    prompts_->answer(Prompts::Yes); // the endorsement
    prompts_->answer(Prompts::Ok);  // the error report
    pay([&] {
        payment_->fillFromCheque(cheque, QDate(2026, 4, 1), tl("750"));
        in<QPushButton>(*payment_, "btn_ekle")->click();
        // The screen stays open with what was typed.
        QVERIFY(payment_->isVisible());
        QCOMPARE(in<MoneyEdit>(*payment_, "edt_odeme")->text(), QStringLiteral("750,00"));
        // The failed save left the screen open, so it has to be closed by hand before pay can
        // return.
        in<QPushButton>(*payment_, "btn_vazgec")->click();
    });
    QCOMPARE(prompts_->last().caption, QStringLiteral("Tellavo"));
    // The text raised by the trigger reaches the user in the error report.
    QVERIFY(prompts_->last().text.contains(QStringLiteral("disk dolu")));
    QCOMPARE(count("tbltedarikciislem"), 0);
    QCOMPARE(count("tblkasa"), 0);
    QCOMPARE(chequeText(cheque), QStringLiteral("Tahsil Edilmedi|MÜŞTERİDEN"));
    // Shows that the failed save did not leave its transaction open.
    QVERIFY(db().inAutocommit());
}

// Each row has one thing wrong with it. The message column holds the beginning of the expected
// text, as the unreadable amount shows with its unfinished sentence.
void TstSupplierPayment::refusedPaymentsWriteNothing_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("unloaded");
    QTest::addColumn<QString>("message");
    QTest::newRow("no supplier loaded")
        << "MAL"
        << "30" << true
        << "Ödeme ekleyebilmek için Tedarikçi Bul butonuna tıklayarak bir tedarikçi seçiniz.";
    QTest::newRow("no description") << ""
                                    << "30" << false << emptyText;
    QTest::newRow("blank description") << "   "
                                       << "30" << false << emptyText;
    QTest::newRow("empty amount") << "MAL"
                                  << "" << false << emptyText;
    QTest::newRow("zero amount") << "MAL"
                                 << "0,00" << false << emptyText;
    QTest::newRow("negative amount") << "MAL"
                                     << "-5" << false << "Ödeme miktarı eksi olamaz.";
    // The point is no decimal sign here: "30.5" has to be refused, not read as 30,50 or 305.
    QTest::newRow("unreadable amount")
        << "MAL"
        << "30.5" << false << "\"Ödeme Miktarı\" kutusuna yazılan \"30.5\"";
}

// Each refusal must show exactly one message, keep the screen open and write neither an account
// line nor a posting.
void TstSupplierPayment::refusedPaymentsWriteNothing() {
    QFETCH(QString, description);
    QFETCH(QString, amount);
    QFETCH(bool, unloaded);
    QFETCH(QString, message);
    prompts_->answer(Prompts::Ok);
    whileShown(
        *payment_, [&] { payment_->openNew(); },
        [&] {
            if (unloaded)
                book_->reject(); // closing the book closes its list
            in<QLineEdit>(*payment_, "edt_aciklama")->setText(description);
            // Put in with setText and not typed, so that odd input such as "-5" or "30.5" arrives
            // in the box as one piece.
            in<MoneyEdit>(*payment_, "edt_odeme")->setText(amount);
            in<QPushButton>(*payment_, "btn_ekle")->click();
            QVERIFY(payment_->isVisible());
            // A refused payment stays on screen; Escape is what ends the modal run.
            QTest::keyClick(in<QLineEdit>(*payment_, "edt_aciklama"), Qt::Key_Escape);
        });
    QCOMPARE(prompts_->shown().size(), 1);
    // The full text is printed when the check fails, as a prefix comparison alone would not show
    // what came up instead.
    QVERIFY2(prompts_->last().text.startsWith(message), qPrintable(prompts_->last().text));
    QCOMPARE(count("tbltedarikciislem"), 0);
    QCOMPARE(count("tblkasa"), 0);
}

// A payment dated between two debts changes the balance of the later one, and a payment dated
// after them changes no other line.
void TstSupplierPayment::earlierPaymentRecomputesBalances() {
    suppliers::addDebt(
        db(), acme_,
        {QString(), QStringLiteral("MAL"), tl("100"), QDate(2026, 3, 1), QTime(9, 0), {}});
    suppliers::addDebt(
        db(), acme_,
        {QString(), QStringLiteral("MAL"), tl("50"), QDate(2026, 3, 10), QTime(9, 0), {}});
    load(acme_);
    pay([&] {
        type(QStringLiteral("ARA ÖDEME"), "30,5");
        // The date has to be set by hand, since a new payment takes today's, 15 March, and would
        // then come last.
        in<QDateEdit>(*payment_, "dtptarih")->setDate(QDate(2026, 3, 5));
        QTest::keyClick(in<QLineEdit>(*payment_, "edt_aciklama"), Qt::Key_Return);
        QVERIFY(payment_->isVisible()); // Enter moves on, it does not save
        in<QPushButton>(*payment_, "btn_ekle")->click();
    });
    // 100 - 30,50 = 69,50 on 5 March, and 69,50 + 50 = 119,50 for the debt of 10 March, which
    // stood at 150 before.
    QCOMPARE(balances(acme_), QStringList({"100,00", "69,50", "119,50"}));
    // A later payment takes its balance from the line before it.
    pay([&] {
        type(QStringLiteral("SON ÖDEME"), "19,5");
        in<QPushButton>(*payment_, "btn_ekle")->click();
    });
    // Saved with today's date, so it follows the others: 119,50 - 19,50 = 100.
    QCOMPARE(balances(acme_), QStringList({"100,00", "69,50", "119,50", "100,00"}));
}

// The last column is the cash book row expected afterwards, with an empty string where there is
// none.
void TstSupplierPayment::correctionMovesOnlyItsOwnPosting_data() {
    QTest::addColumn<bool>("posted");
    QTest::addColumn<int>("answer"); // 0: no question expected
    QTest::addColumn<QString>("postingAfter");
    QTest::newRow("Yes moves the posting")
        << true << int(Prompts::Yes) << "Çıkan|Nakit|0,00|45,00|2026-03-06|10:30:00|ACME GIDA KİRA";
    QTest::newRow("No leaves it") << true << int(Prompts::No)
                                  << "Çıkan|Nakit|0,00|30,00|2026-03-05|10:00:00|ACME GIDA KİRA";
    QTest::newRow("never posted") << false << 0 << "";
}

void TstSupplierPayment::correctionMovesOnlyItsOwnPosting() {
    QFETCH(bool, posted);
    QFETCH(int, answer);
    QFETCH(QString, postingAfter);
    suppliers::addDebt(
        db(), acme_,
        {QString(), QStringLiteral("MAL"), tl("100"), QDate(2026, 3, 1), QTime(9, 0), {}});
    const qint64 key = suppliers::addPayment(db(), acme_,
                                             {QStringLiteral("KİRA"), tl("30"), QDate(2026, 3, 5),
                                              QTime(10, 0), QStringLiteral("Nakit")},
                                             {posted, std::nullopt, std::nullopt});
    // A hand entry of the cash book of the very same date and second.
    const qint64 other =
        cashbook::post(db(), {QDate(2026, 3, 5), QTime(10, 0), cashbook::Direction::Out,
                              QStringLiteral("Nakit"), QStringLiteral("ELDEN"), tl("30")});
    load(acme_);
    in<QTableView>(*book_, "DBGrid1")->selectRow(1);
    if (answer)
        prompts_->answer(Prompts::Button(answer));
    whileShown(
        *payment_, [&] { book_->findChild<QAction*>(QStringLiteral("mnu_duzelt"))->trigger(); },
        [&] {
            QCOMPARE(in<QPushButton>(*payment_, "btn_ekle")->text(), QStringLiteral("Kaydet"));
            QCOMPARE(in<QLineEdit>(*payment_, "edt_aciklama")->text(), QStringLiteral("KİRA"));
            QCOMPARE(in<MoneyEdit>(*payment_, "edt_odeme")->text(), QStringLiteral("30,00"));
            QCOMPARE(in<QDateEdit>(*payment_, "dtptarih")->date(), QDate(2026, 3, 5));
            // The stored time is kept; the clock does not take over.
            QTest::qWait(1100);
            QCOMPARE(in<QTimeEdit>(*payment_, "dtpsaat")->time(), QTime(10, 0));
            retype(in<MoneyEdit>(*payment_, "edt_odeme"), QStringLiteral("45"));
            in<QDateEdit>(*payment_, "dtptarih")->setDate(QDate(2026, 3, 6));
            in<QTimeEdit>(*payment_, "dtpsaat")->setTime(QTime(10, 30));
            in<QPushButton>(*payment_, "btn_ekle")->click();
        });
    if (answer) {
        QCOMPARE(prompts_->last().text, cashCorrectionText);
        QCOMPARE(prompts_->last().caption, QStringLiteral("Güncelleme Onay İşlemi"));
    } else {
        QVERIFY(prompts_->shown().isEmpty());
    }
    const suppliers::StoredLine line = *suppliers::findLine(db(), key);
    QCOMPARE(line.odeme, tl("45"));
    QCOMPARE(line.debt.tarih, QDate(2026, 3, 6));
    QCOMPARE(line.debt.saat, QTime(10, 30));
    QCOMPARE(balances(acme_), QStringList({"100,00", "55,00"}));
    const std::optional<qint64> posting =
        cashbook::find(db(), {cashbook::SourceKind::SupplierPayment, key});
    QCOMPARE(posting ? cashRow(*posting) : QString(), postingAfter);
    QCOMPARE(cashRow(other), QStringLiteral("Çıkan|Nakit|0,00|30,00|2026-03-05|10:00:00|ELDEN"));
    QCOMPARE(count("tblkasa"), posted ? 2 : 1);
    // Closing the correction gives a new payment back its own caption.
    whileShown(
        *payment_, [&] { payment_->openNew(); },
        [&] {
            QCOMPARE(in<QPushButton>(*payment_, "btn_ekle")->text(), QStringLiteral("Ekle"));
            payment_->reject();
        });
}

// The payment's posting and a hand entry agree in date, second, type and amount, so the deletion
// has to go by the payment's key.
void TstSupplierPayment::deletingAPaymentRemovesOnlyItsPosting() {
    pay([&] {
        type(QStringLiteral("KİRA"), "30");
        in<QPushButton>(*payment_, "btn_ekle")->click();
    });
    const qint64 key = onlyPayment();
    // Looked up before the deletion, as the link from the payment to its posting may not be there
    // afterwards.
    const qint64 posting = *cashbook::find(db(), {cashbook::SourceKind::SupplierPayment, key});
    const qint64 other =
        cashbook::post(db(), {QDate(2026, 3, 15), QTime(12, 0, 7), cashbook::Direction::Out,
                              QStringLiteral("Nakit"), QStringLiteral("ELDEN"), tl("30")});
    // The payment is ACME's one line, so it is row 0.
    in<QTableView>(*book_, "DBGrid1")->selectRow(0);
    // Answers the confirmation that the delete command asks for.
    prompts_->answer(Prompts::Yes);
    book_->findChild<QAction*>(QStringLiteral("mnu_sil"))->trigger();
    QCOMPARE(count("tbltedarikciislem"), 0);
    QCOMPARE(cashRow(posting), QStringLiteral("(none)"));
    QVERIFY(cashRow(other).endsWith(QStringLiteral("ELDEN")));
}

void TstSupplierPayment::noteFillsAPaymentAndOpeningResets() {
    QVERIFY(!in<QPushButton>(*payment_, "btn_senetdefterindeekle")->isVisibleTo(payment_.get()));
    const qint64 cheque = addCheque(cheques::Kind::Received, "AHMET", QDate(2026, 4, 1), "750");
    pay([&] {
        QCOMPARE(in<QComboBox>(*payment_, "cmbox_paratipi")->currentText(),
                 QStringLiteral("Nakit"));
        // A note chosen after a cheque: the payment is a note's, nothing is endorsed.
        payment_->fillFromCheque(cheque, QDate(2026, 4, 1), tl("750"));
        payment_->fillFromNote(0, QDate(2026, 5, 2), tl("300,25"));
        QCOMPARE(in<QLineEdit>(*payment_, "edt_aciklama")->text(),
                 QStringLiteral("02.05.2026 Ödeme Tarihli Senet"));
        QCOMPARE(in<MoneyEdit>(*payment_, "edt_odeme")->text(), QStringLiteral("300,25"));
        QCOMPARE(in<QComboBox>(*payment_, "cmbox_paratipi")->currentText(),
                 QStringLiteral("Senet"));
        in<QPushButton>(*payment_, "btn_ekle")->click();
    });
    QVERIFY(prompts_->shown().isEmpty());
    QCOMPARE(chequeText(cheque), QStringLiteral("Tahsil Edilmedi|MÜŞTERİDEN"));
    QVERIFY(cashRow(*cashbook::find(db(), {cashbook::SourceKind::SupplierPayment, onlyPayment()}))
                .startsWith(QStringLiteral("Çıkan|Senet|0,00|300,25")));

    // The next opening starts empty on today's date and the running clock, and keeps the
    // money type.
    clock_->clock().set(QDateTime(QDate(2026, 3, 16), QTime(8, 15, 0)));
    pay([&] {
        QCOMPARE(in<QLineEdit>(*payment_, "edt_aciklama")->text(), QString());
        QCOMPARE(in<MoneyEdit>(*payment_, "edt_odeme")->text(), QStringLiteral("0,00"));
        QCOMPARE(in<QDateEdit>(*payment_, "dtptarih")->date(), QDate(2026, 3, 16));
        QCOMPARE(in<QTimeEdit>(*payment_, "dtpsaat")->time(), QTime(8, 15, 0));
        clock_->clock().set(QDateTime(QDate(2026, 3, 16), QTime(8, 15, 1)));
        QTRY_COMPARE(in<QTimeEdit>(*payment_, "dtpsaat")->time(), QTime(8, 15, 1));
        QCOMPARE(in<QComboBox>(*payment_, "cmbox_paratipi")->currentText(),
                 QStringLiteral("Senet"));
        QCOMPARE(QApplication::focusWidget(), in<QLineEdit>(*payment_, "edt_aciklama"));
        QTest::keyClick(in<QLineEdit>(*payment_, "edt_aciklama"), Qt::Key_Escape);
    });
    QCOMPARE(count("tbltedarikciislem"), 1);
}

TELLAVO_TEST_CLASS(TstSupplierPayment)
#include "tst_supplierpayment.moc"

void TstSupplierPayment::givenChequeMoneyLeavesTheCashBookOnce_data() {
    QTest::addColumn<bool>("paidFirst");
    QTest::newRow("paid in the cheque book, then given in a payment") << true;
    QTest::newRow("given in a payment, then paid in the cheque book") << false;
}

// A given cheque's 300,00 leaves the cash book once, whether its payment in the cheque book
// or the supplier payment it was given in came first.
void TstSupplierPayment::givenChequeMoneyLeavesTheCashBookOnce() {
    QFETCH(bool, paidFirst);
    const qint64 cheque = addCheque(cheques::Kind::Given, "DÜKKAN", QDate(2026, 4, 20), "300");
    const auto payInTheChequeBook = [&](bool dialogExpected) {
        whileShown(
            *chequeBook_, [&] { chequeBook_->openModal(); },
            [&] {
                in<QTableView>(*chequeBook_, "DBAdvGrid1")->selectRow(0);
                if (dialogExpected)
                    whileShown(
                        *cikan_, [&] { chequeBook_->paySelected(); },
                        [&] { in<QPushButton>(*cikan_, "btn_ekle")->click(); });
                else
                    chequeBook_->paySelected();
                chequeBook_->reject();
            });
    };
    const auto giveInAPayment = [&] {
        prompts_->answer(Prompts::No); // the endorsement
        pay([&] {
            payment_->fillFromCheque(cheque, QDate(2026, 4, 20), tl("300"));
            in<QPushButton>(*payment_, "btn_ekle")->click();
        });
    };
    if (paidFirst) {
        payInTheChequeBook(true);
        giveInAPayment();
    } else {
        giveInAPayment();
        prompts_->answer(Prompts::Ok);
        payInTheChequeBook(false);
        QVERIFY(prompts_->last().text.contains(QStringLiteral("daha önce çıkmıştır")));
    }
    QCOMPARE(count("tblkasa"), 1);
    QCOMPARE(cashbook::balance(db(), std::nullopt), -tl("300"));
    QCOMPARE(cheques::find(db(), cheque)->state, cheques::paid);
    const std::optional<qint64> chequeMoney = cashbook::findMoney(db(), cheques::moneyOut(cheque));
    QVERIFY(chequeMoney);
    QCOMPARE(cashbook::findMoney(db(), {cashbook::SourceKind::SupplierPayment, onlyPayment()}),
             chequeMoney);
    // A payment that only shares the cheque's posting leaves it behind when it is deleted.
    suppliers::removeLine(db(), onlyPayment());
    QCOMPARE(count("tblkasa"), paidFirst ? 1 : 0);
}
