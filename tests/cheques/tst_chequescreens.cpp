#include "cash/frmcikan.h"
#include "cheques/cheques.h"
#include "cheques/frmcekdefteri.h"
#include "cheques/frmcekekle.h"
#include "common/moneyedit.h"
#include "common/role.h"
#include "papers/paperscreens.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using cheques::Cheque;
using cheques::Kind;

namespace {

// The parse result is dereferenced at once, so the text has to be a valid amount with a decimal
// comma, such as "1250,50" or plain "80".
Money tl(const char* text) {
    return *Money::parse(QString::fromUtf8(text));
}

// The table name goes into the SQL text because SQLite cannot bind identifiers; callers pass
// literals.
int count(const char* table) {
    return int(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table)))
                   .row(0)
                   .integer(QStringLiteral("n")));
}

// Builds a cheque without storing it. A received one is made out to the company and a given one to
// TOPTANCI, and the state is the first that cheques::states lists for the kind: "Ödenmedi" for a
// given cheque, "Tahsil Edilmedi" for a received one.
Cheque cheque(Kind kind, const char* holder, QDate due, const char* amount) {
    Cheque c;
    c.kind = kind;
    c.creditor = kind == Kind::Received ? company : QStringLiteral("TOPTANCI");
    c.holder = QString::fromUtf8(holder);
    c.dueDate = due;
    c.amount = tl(amount);
    c.state = cheques::states(kind).first();
    return c;
}

} // namespace

// What the cheque entry and the cheque book have of their own, as a user works them: the
// kind's defaults and the posting of a received cheque, the copy, the cash-out of a paid
// cheque and the menu that follows the kind. What both books share is tested in tests/papers.
class TstChequeScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void entryAppliesKindDefaultsAndPostsOnlyReceived();
    void copyAddsAnEqualCheque();
    void paymentIsSavedWithItsCashOutOrNotAtAll();
    void menuFollowsTheKind();

private:
    QTableView* grid() { return in<QTableView>(*book_, "DBAdvGrid1"); }
    void select(int row) { grid()->selectRow(row); }

    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<frmcekekle> entry_;
    std::unique_ptr<frmcikan> cikan_;
    std::unique_ptr<frmcekdefteri> book_;
};

void TstChequeScreens::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2026, 3, 15), QTime(12, 0, 5)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    storeCompany();
    prompts_ = std::make_unique<ScriptedPrompts>();
    entry_ = std::make_unique<frmcekekle>();
    cikan_ = std::make_unique<frmcikan>();
    book_ = std::make_unique<frmcekdefteri>(
        frmcekdefteri::Screens{[this]() -> frmcekekle& { return *entry_; },
                               [this]() -> frmcikan& { return *cikan_; },
                               {}});
}

// Checks first that the screens really asked every question the test had answered in advance; a
// message that never came up fails here.
void TstChequeScreens::cleanup() {
    QVERIFY(prompts_->allAnswersUsed());
    // The role is shared by the whole program, so the restricted role of one test has to be
    // cleared before the next.
    setRunRole(QString());
    // The book goes before the two screens its callbacks refer to.
    book_.reset();
    cikan_.reset();
    entry_.reset();
    prompts_.reset();
    folder_.reset();
    clock_.reset();
}

// Enters a given cheque and then a received one in a single opening of the screen. Both reach
// tblcek, but only the received one may add a row to tblkasa.
void TstChequeScreens::entryAppliesKindDefaultsAndPostsOnlyReceived() {
    whileShown(
        *entry_, [&] { entry_->openNew(); },
        [&] {
            QCOMPARE(in<QLineEdit>(*entry_, "edt_alacakliadi")->text(), company);
            QCOMPARE(in<QLineEdit>(*entry_, "edt_tutar")->text(), QStringLiteral("0,00"));
            QVERIFY(in<QCheckBox>(*entry_, "chk_kasa")->isEnabled());
            // Ticked before the switch to a given cheque, so the later count of zero cash rows
            // shows that a box which is ticked but disabled posts nothing.
            in<QCheckBox>(*entry_, "chk_kasa")->setChecked(true);
            // A given cheque: the shop is its holder, and it is not money coming in.
            in<QRadioButton>(*entry_, "rdbtn_verilen")->click();
            QCOMPARE(in<QLineEdit>(*entry_, "edt_alacakliadi")->text(), QString());
            QCOMPARE(in<QLineEdit>(*entry_, "edt_hesapsahibi")->text(), company);
            auto* states = in<QComboBox>(*entry_, "cmbox_durumu");
            QCOMPARE(states->count(), 3);
            QCOMPARE(states->currentText(), QStringLiteral("Ödenmedi"));
            QCOMPARE(states->itemText(2), QStringLiteral("Ciro Edildi"));
            QVERIFY(!in<QCheckBox>(*entry_, "chk_kasa")->isEnabled());
            // Typed key by key rather than set, because the box upper-cases typed text: "toptancı"
            // is stored as "TOPTANCI".
            typeKeys(in<QLineEdit>(*entry_, "edt_alacakliadi"), QStringLiteral("toptancı"));
            in<QLineEdit>(*entry_, "edt_tutar")->setText(QStringLiteral("300"));
            // F5 is sent to the screen itself and has to save just as the button does further
            // down.
            QTest::keyClick(entry_.get(), Qt::Key_F5);
            QCOMPARE(count("tblcek"), 1);
            QCOMPARE(count("tblkasa"), 0);
            // The screen stays for the next cheque, reset to a received one; the box kept.
            QVERIFY(entry_->isVisible());
            QVERIFY(in<QRadioButton>(*entry_, "rdbtn_alinan")->isChecked());
            QCOMPARE(in<QComboBox>(*entry_, "cmbox_durumu")->currentText(),
                     QStringLiteral("Tahsil Edilmedi"));
            QVERIFY(in<QCheckBox>(*entry_, "chk_kasa")->isChecked());
            QVERIFY(in<QCheckBox>(*entry_, "chk_kasa")->isEnabled());
            typeKeys(in<QLineEdit>(*entry_, "edt_hesapsahibi"), QStringLiteral("ahmet yılmaz"));
            // The dot groups thousands and the comma marks decimals, so this is saved as 1250,50.
            in<QLineEdit>(*entry_, "edt_tutar")->setText(QStringLiteral("1.250,50"));
            in<QDateEdit>(*entry_, "dt_kesidetarihi")->setDate(QDate(2026, 4, 30));
            in<QPushButton>(*entry_, "btn_kaydet")->click();
            // The boxes were reset, but the posting carries what was saved.
            QCOMPARE(in<QLineEdit>(*entry_, "edt_hesapsahibi")->text(), QString());
            // Saving leaves the screen open for another cheque, so the test has to close it to get
            // out of whileShown.
            entry_->reject();
        });
    QCOMPARE(count("tblcek"), 2);
    const RowSet cash = db().query(QStringLiteral("SELECT * FROM tblkasa"));
    QCOMPARE(cash.recordCount(), 1);
    QCOMPARE(cash.row(0).text(QStringLiteral("Tur")), QStringLiteral("Giren"));
    QCOMPARE(cash.row(0).text(QStringLiteral("Tip")), QStringLiteral("Çek"));
    QCOMPARE(cash.row(0).money(QStringLiteral("Giren")), tl("1250,50"));
    // The description is put together from the holder and the due date of the saved cheque, after
    // the boxes had already been emptied.
    QCOMPARE(cash.row(0).text(QStringLiteral("Aciklama")),
             QStringLiteral("AHMET YILMAZ AİT 30.04.2026 TARİHLİ ÇEK"));
    // The cash row is dated with the fixed clock's day and not with the due date of 30 April.
    QCOMPARE(cash.row(0).date(QStringLiteral("Tarih")), QDate(2026, 3, 15));
    const RowSet given = db().query(QStringLiteral("SELECT * FROM tblcek WHERE CekTuru='Verilen'"));
    QCOMPARE(given.row(0).text(QStringLiteral("Alacakli")), QStringLiteral("TOPTANCI"));
    QCOMPARE(given.row(0).text(QStringLiteral("HesapSahibi")), company);
    // Nothing was entered for the IBAN in this test, yet the stored text is 32 characters long.
    QCOMPARE(given.row(0).text(QStringLiteral("IbanNo")).size(), 32);
}

// Copying opens the entry screen filled from the selected cheque, and saving there adds a second
// row beside the original. The entry screen runs nested inside the open book, hence the two
// whileShown calls.
void TstChequeScreens::copyAddsAnEqualCheque() {
    const qint64 key = cheques::add(db(), cheque(Kind::Given, "DÜKKAN", QDate(2026, 4, 1), "80"));
    whileShown(
        *book_, [&] { book_->openModal(); },
        [&] {
            select(0);
            whileShown(
                *entry_, [&] { book_->copySelected(); },
                [&] {
                    QVERIFY(in<QRadioButton>(*entry_, "rdbtn_verilen")->isChecked());
                    QCOMPARE(in<QLineEdit>(*entry_, "edt_hesapsahibi")->text(),
                             QStringLiteral("DÜKKAN"));
                    QVERIFY(!in<QCheckBox>(*entry_, "chk_kasa")->isEnabled());
                    in<QPushButton>(*entry_, "btn_kaydet")->click();
                });
            // Checked while the book is still open, so the grid must have picked up the new row by
            // itself.
            QCOMPARE(grid()->model()->rowCount(), 2);
            book_->reject();
        });
    const RowSet rows = db().query(QStringLiteral("SELECT * FROM tblcek ORDER BY Kimlik"));
    QCOMPARE(rows.recordCount(), 2);
    QCOMPARE(rows.row(0).integer(QStringLiteral("Kimlik")), key);
    // Compares what a copy must share with its source. Kimlik is left out, as it is the key that
    // tells the two rows apart.
    for (const QString& column :
         {QStringLiteral("CekTuru"), QStringLiteral("HesapSahibi"), QStringLiteral("Alacakli"),
          QStringLiteral("KesideTarihi"), QStringLiteral("Tutar"), QStringLiteral("Durumu")})
        QCOMPARE(rows.row(1).text(column), rows.row(0).text(column));
    QCOMPARE(count("tblkasa"), 0);
}

// Takes one given cheque through three payment attempts: cancelled, failing in the database, and
// successful. The state change and the cash-out row have to appear together or be absent together.
void TstChequeScreens::paymentIsSavedWithItsCashOutOrNotAtAll() {
    const qint64 key = cheques::add(db(), cheque(Kind::Given, "DÜKKAN", QDate(2026, 4, 1), "80"));
    whileShown(
        *book_, [&] { book_->openModal(); },
        [&] {
            select(0);
            // Cancelled: nothing changes.
            whileShown(
                *cikan_, [&] { book_->paySelected(); },
                [&] { in<QPushButton>(*cikan_, "btn_vazgec")->click(); });
            QCOMPARE(cheques::find(db(), key)->state, QStringLiteral("Ödenmedi"));
            QCOMPARE(count("tblkasa"), 0);
            // A failing state change takes the cash-out row with it.
            db().execute(QStringLiteral("CREATE TEMP TRIGGER bozuk BEFORE UPDATE ON tblcek "
                                        "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
            // Answers the error message that the failing update brings up.
            prompts_->answer(Prompts::Ok);
            whileShown(
                *cikan_, [&] { book_->paySelected(); },
                [&] {
                    // The trigger aborts the UPDATE on tblcek, so the whole payment fails; the
                    // cash-out screen is then closed by hand.
                    in<QPushButton>(*cikan_, "btn_ekle")->click();
                    cikan_->reject();
                });
            // A cash-out row found here would mean it had been saved apart from the state change.
            QCOMPARE(count("tblkasa"), 0);
            // The trigger has to go before the last attempt, or that update would be aborted as
            // well.
            db().execute(QStringLiteral("DROP TRIGGER bozuk"));
            select(0);
            whileShown(
                *cikan_, [&] { book_->paySelected(); },
                [&] {
                    QCOMPARE(in<QLineEdit>(*cikan_, "edt_aciklama")->text(),
                             QStringLiteral("TOPTANCI ADINA AİT 01.04.2026 TARİHLİ ÇEK ÖDEMESİ"));
                    in<QPushButton>(*cikan_, "btn_ekle")->click();
                });
            book_->reject();
        });
    QCOMPARE(cheques::find(db(), key)->state, QStringLiteral("Ödendi"));
    const RowSet cash = db().query(QStringLiteral("SELECT * FROM tblkasa"));
    // One row after three attempts: neither the cancelled nor the failed one left anything behind.
    QCOMPARE(cash.recordCount(), 1);
    QCOMPARE(cash.row(0).text(QStringLiteral("Tur")), QStringLiteral("Çıkan"));
    QCOMPARE(cash.row(0).text(QStringLiteral("Tip")), QStringLiteral("Çek"));
    QCOMPARE(cash.row(0).money(QStringLiteral("Cikan")), tl("80"));
}

void TstChequeScreens::menuFollowsTheKind() {
    cheques::add(db(), cheque(Kind::Received, "AHMET", QDate(2026, 4, 1), "100"));
    cheques::add(db(), cheque(Kind::Given, "DÜKKAN", QDate(2026, 5, 1), "40"));
    book_->refreshList();
    const QStringList texts = {"Ödendi Olarak Güncelle",        "Ödenmedi Olarak Güncelle",
                               "Tahsil Edildi Olarak Güncelle", "Tahsil Edilmedi Olarak Güncelle",
                               "Ciro Edildi Olarak Güncelle",   "Çeki Kullan"};
    auto enabled = [&] {
        QList<bool> out;
        for (const QString& text : texts)
            out << menuEntry(*book_, text)->isEnabled();
        return out;
    };
    select(0);
    QCOMPARE(enabled(), (QList<bool>{false, false, true, true, true, true}));
    select(1);
    QCOMPARE(enabled(), (QList<bool>{true, true, false, false, true, true}));
}

TELLAVO_TEST_CLASS(TstChequeScreens)
#include "tst_chequescreens.moc"
