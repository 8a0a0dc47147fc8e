#include "common/moneyedit.h"
#include "common/role.h"
#include "notes/frmsenetdefteri.h"
#include "notes/frmsenetekle.h"
#include "notes/notes.h"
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
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using notes::Kind;
using notes::Note;

namespace {

// The parse result is dereferenced unchecked, so the text must be an amount Money::parse accepts,
// such as "250,50".
Money tl(const char* text) {
    return *Money::parse(QString::fromUtf8(text));
}

// Counts notes of every kind and state straight from the table, so the result does not depend on
// what the book's filters show.
int count() {
    return int(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM tblsenet"))
                   .row(0)
                   .integer(QStringLiteral("n")));
}

// Builds an unpaid note. The kind decides only the creditor: the shop for a received note, a fixed
// supplier for a given one. The debtor is whatever the caller passes, even for a given note.
Note note(Kind kind, const char* debtor, QDate due, const char* amount) {
    Note n;
    n.kind = kind;
    n.creditor = kind == Kind::Received ? company : QStringLiteral("TOPTANCI");
    n.debtorName = QString::fromUtf8(debtor);
    n.dueDate = due;
    n.issueDate = QDate(2025, 1, 10);
    n.amount = tl(amount);
    n.state = notes::notPaid;
    return n;
}

} // namespace

// What the note entry and the note book have of their own, as a user works them: the kind's
// defaults, the debtor type, the series, the search for the debtor or creditor, the correction
// and the printed note. What both books share is tested in tests/papers.
class TstNoteScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void entryResetsToTheSelectedKind();
    void debtorTypeEmptiesTheOtherBoxes();
    void seriesKeepsTheBoxesAndCanBeWrittenAgain();
    void listFindFillsTheDebtorOrTheCreditor();
    void correctionClosesAndLeavesTheEntryBlank();
    void printsTheListAndTheSelectedNote();

private:
    QTableView* grid() { return in<QTableView>(*book_, "DBAdvGrid1"); }
    QLineEdit* box(const char* name) { return in<QLineEdit>(*entry_, name); }

    // Declared in the order init() builds them. Members are destroyed in reverse, so the screens
    // go before the prompts, the folder and the clock even if cleanup() has not reset them.
    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<frmsenetekle> entry_;
    std::unique_ptr<frmsenetdefteri> book_;
    // One entry for each list sent to print: the number of rows it held.
    QList<int> printedLists_;
    // One entry for each single note sent to print: its key.
    QList<qint64> printedNotes_;
};

void TstNoteScreens::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2025, 1, 31), QTime(10, 0, 0)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    storeCompany();
    db().execute(QStringLiteral("INSERT INTO tblmusteri (Adi, Soyadi, Adres, TcNo, Cep) VALUES "
                                "('AYŞE', 'KAYA', 'ÇARŞI 5', '11122233344', '05329998877')"));
    db().execute(QStringLiteral("INSERT INTO tbltedarikci (Adi) VALUES ('ACME GIDA')"));
    prompts_ = std::make_unique<ScriptedPrompts>();
    entry_ = std::make_unique<frmsenetekle>(frmsenetekle::Searches{
        [this] {
            entry_->receiveDebtor(db().query(QStringLiteral("SELECT * FROM tblmusteri")).row(0));
        },
        [this] {
            entry_->receiveCreditor(
                db().query(QStringLiteral("SELECT * FROM tbltedarikci")).row(0));
        }});
    printedLists_.clear();
    printedNotes_.clear();
    book_ = std::make_unique<frmsenetdefteri>(frmsenetdefteri::Screens{
        [this]() -> frmsenetekle& { return *entry_; },
        [this](RowSet rows, QWidget*) { printedLists_ << rows.recordCount(); },
        [this](qint64 key, QWidget*) { printedNotes_ << key; }});
}

void TstNoteScreens::cleanup() {
    // A leftover answer means a question the test expected was never asked.
    QVERIFY(prompts_->allAnswersUsed());
    // The role lies outside the objects reset below, so a restricted test would otherwise pass its
    // role on to the next one.
    setRunRole(QString());
    // The reverse of the order in init(): the book's callbacks use the entry, and the entry's
    // callbacks use the database, so each goes before what it depends on.
    book_.reset();
    entry_.reset();
    prompts_.reset();
    folder_.reset();
    clock_.reset();
}

void TstNoteScreens::entryResetsToTheSelectedKind() {
    // The first lambda opens the screen and the second works it while it is shown. The second also
    // has to get the screen closed, here with reject() at its end.
    whileShown(
        *entry_, [&] { entry_->openNew(); },
        [&] {
            QCOMPARE(box("edt_alacakliadi")->text(), company);
            QCOMPARE(box("edt_borcluadi")->text(), QString());
            QCOMPARE(box("advmnyedt_tutar")->text(), QStringLiteral("0,00"));
            QCOMPARE(in<QComboBox>(*entry_, "cmbox_durumu")->currentText(),
                     QStringLiteral("Ödenmedi"));
            // A given note: the shop is its debtor, as a firm.
            in<QRadioButton>(*entry_, "rdbtn_verilen")->click();
            QCOMPARE(box("edt_alacakliadi")->text(), QString());
            QCOMPARE(box("edt_borcluadi")->text(), company);
            QVERIFY(in<QRadioButton>(*entry_, "rdbtn_firma")->isChecked());
            QCOMPARE(QApplication::focusWidget(), box("edt_alacakliadi"));
            // Typed keys are upper-cased in this box, with the Turkish dotless ı becoming I, so
            // the saved creditor below is TOPTANCI.
            typeKeys(box("edt_alacakliadi"), QStringLiteral("toptancı"));
            typeKeys(box("edt_senetno"), QStringLiteral("a-1"));
            box("advmnyedt_tutar")->setText(QStringLiteral("300"));
            // F5 goes to the screen itself rather than to a box, and saves just as the save button
            // does in the other tests.
            QTest::keyClick(entry_.get(), Qt::Key_F5);
            QCOMPARE(count(), 1);
            // Ready for the next given note: never the shop as its own creditor.
            QVERIFY(entry_->isVisible());
            QVERIFY(in<QRadioButton>(*entry_, "rdbtn_verilen")->isChecked());
            QCOMPARE(box("edt_alacakliadi")->text(), QString());
            QCOMPARE(box("edt_borcluadi")->text(), company);
            QCOMPARE(box("edt_senetno")->text(), QString());
            QCOMPARE(box("advmnyedt_tutar")->text(), QStringLiteral("0,00"));
            entry_->reject();
        });
    // The first note in an empty table has key 1. The count of 1 checked above is what allows the
    // result to be dereferenced.
    const Note saved = *notes::find(db(), 1);
    QCOMPARE(saved.kind, Kind::Given);
    QCOMPARE(saved.creditor, QStringLiteral("TOPTANCI"));
    QCOMPARE(saved.debtorName, company);
    QCOMPARE(saved.number, QStringLiteral("a-1")); // the note number keeps its case
    QCOMPARE(saved.amount, tl("300"));
    // The due date was never touched, so this is the default, taken from the pinned clock.
    QCOMPARE(saved.dueDate, QDate(2025, 1, 31));
}

// Person and firm debtors use different boxes. Each step fills the boxes of one type and then
// switches, so the emptiness checks have something to prove in both directions.
void TstNoteScreens::debtorTypeEmptiesTheOtherBoxes() {
    whileShown(
        *entry_, [&] { entry_->openNew(); },
        [&] {
            // A new entry starts with a person as debtor, so the tax office box is closed until
            // the firm button is clicked.
            QVERIFY(!box("edt_borcluvergid")->isEnabled());
            box("edt_borclutc")->setText(QStringLiteral("12345678901"));
            in<QRadioButton>(*entry_, "rdbtn_firma")->click();
            QCOMPARE(box("edt_borclutc")->text(), QString());
            QVERIFY(!box("edt_borclutc")->isEnabled());
            QVERIFY(box("edt_borcluvergid")->isEnabled());
            box("edt_borcluvergid")->setText(QStringLiteral("KADIKÖY"));
            box("edt_borcluvergin")->setText(QStringLiteral("123"));
            in<QRadioButton>(*entry_, "rdbtn_sahis")->click();
            QCOMPARE(box("edt_borcluvergid")->text(), QString());
            QCOMPARE(box("edt_borcluvergin")->text(), QString());
            QVERIFY(box("edt_borclutc")->isEnabled());
            entry_->reject();
        });
}

void TstNoteScreens::seriesKeepsTheBoxesAndCanBeWrittenAgain() {
    whileShown(
        *entry_, [&] { entry_->openNew(); },
        [&] {
            // The number of notes can be set only while the series box is ticked.
            auto* series = in<QSpinBox>(*entry_, "spnedt_coklusenet");
            QVERIFY(!series->isEnabled());
            in<QCheckBox>(*entry_, "chkbox_coklusenet")->click();
            QVERIFY(series->isEnabled());
            series->setValue(3);
            typeKeys(box("edt_borcluadi"), QStringLiteral("ayşe kaya"));
            box("advmnyedt_tutar")->setText(QStringLiteral("250,50"));
            in<QPushButton>(*entry_, "btn_kaydet")->click();
            QCOMPARE(count(), 3);
            QCOMPARE(box("edt_borcluadi")->text(), QStringLiteral("AYŞE KAYA"));
            QCOMPARE(box("advmnyedt_tutar")->text(), QStringLiteral("250,50"));
            // Nothing is entered again before this second save. The kept boxes and the series
            // setting are enough to write three more notes.
            in<QPushButton>(*entry_, "btn_kaydet")->click();
            QCOMPARE(count(), 6);
            entry_->reject();
        });
    // Keys 1 to 3 are the first series; the second save wrote 4 to 6.
    const RowSet rows = db().query(
        QStringLiteral("SELECT OdemeTarihi, SenetNo, Tutar FROM tblsenet WHERE Kimlik <= 3 "
                       "ORDER BY Kimlik"));
    QStringList due, numbers;
    for (int i = 0; i < rows.recordCount(); ++i) {
        due << rows.row(i).text(QStringLiteral("OdemeTarihi"));
        numbers << rows.row(i).text(QStringLiteral("SenetNo"));
        // Each note of the series carries the full 250,50, not a third of it.
        QCOMPARE(rows.row(i).money(QStringLiteral("Tutar")), tl("250,50"));
    }
    // Each date is counted from the first one, not from the one before: February is cut to the
    // 28th, yet March is back on the 31st. Stepping on from 28 February would give 28 March. The
    // number box was left empty, and the notes are numbered from 1.
    QCOMPARE(due, (QStringList{"2025-01-31", "2025-02-28", "2025-03-31"}));
    QCOMPARE(numbers, (QStringList{"1", "2", "3"}));
}

// One button serves both searches. The selected kind decides which callback runs: the customer for
// a received note, the supplier for a given one.
void TstNoteScreens::listFindFillsTheDebtorOrTheCreditor() {
    whileShown(
        *entry_, [&] { entry_->openNew(); },
        [&] {
            in<QPushButton>(*entry_, "btn_listedenbul")->click();
            // The name is put together from two columns, Adi and Soyadi.
            QCOMPARE(box("edt_borcluadi")->text(), QStringLiteral("AYŞE KAYA"));
            QCOMPARE(box("edt_borcluadres")->text(), QStringLiteral("ÇARŞI 5"));
            QCOMPARE(box("edt_borclutc")->text(), QStringLiteral("11122233344"));
            QCOMPARE(box("edt_cep")->text(), QStringLiteral("05329998877"));
            // With the party filled in, the focus moves on to the amount, for either kind.
            QCOMPARE(QApplication::focusWidget(), box("advmnyedt_tutar"));
            in<QRadioButton>(*entry_, "rdbtn_verilen")->click();
            in<QPushButton>(*entry_, "btn_listedenbul")->click();
            QCOMPARE(box("edt_alacakliadi")->text(), QStringLiteral("ACME GIDA"));
            QCOMPARE(QApplication::focusWidget(), box("advmnyedt_tutar"));
            entry_->reject();
        });
}

void TstNoteScreens::correctionClosesAndLeavesTheEntryBlank() {
    Note n = note(Kind::Given, "DÜKKAN", QDate(2025, 3, 1), "80");
    n.debtorTaxOffice = QStringLiteral("KADIKÖY");
    const qint64 key = notes::add(db(), n);
    whileShown(
        *book_, [&] { book_->openModal(); },
        [&] {
            grid()->selectRow(0);
            whileShown(
                *entry_, [&] { menuEntry(*book_, QStringLiteral("Düzelt"))->trigger(); },
                [&] {
                    QVERIFY(in<QRadioButton>(*entry_, "rdbtn_verilen")->isChecked());
                    QVERIFY(in<QRadioButton>(*entry_, "rdbtn_firma")->isChecked());
                    QCOMPARE(box("edt_alacakliadi")->text(), QStringLiteral("TOPTANCI"));
                    QCOMPARE(box("edt_borcluvergid")->text(), QStringLiteral("KADIKÖY"));
                    QVERIFY(!in<QCheckBox>(*entry_, "chkbox_coklusenet")->isEnabled());
                    box("advmnyedt_tutar")->setText(QStringLiteral("95,25"));
                    in<QComboBox>(*entry_, "cmbox_durumu")->setCurrentText(notes::withLawyer);
                    in<QPushButton>(*entry_, "btn_kaydet")->click();
                });
            QCOMPARE(grid()->model()->rowCount(), 1);
            QVERIFY(in<QLineEdit>(*book_, "edt_toplamverilen")->text().contains("95,25"));
            book_->reject();
        });
    QCOMPARE(count(), 1);
    QCOMPARE(notes::find(db(), key)->amount, tl("95,25"));
    QCOMPARE(notes::find(db(), key)->state, notes::withLawyer);
    whileShown(
        *entry_, [&] { entry_->openNew(); },
        [&] {
            QCOMPARE(box("edt_alacakliadi")->text(), QString());
            QCOMPARE(box("edt_borcluvergid")->text(), QString());
            QCOMPARE(box("advmnyedt_tutar")->text(), QStringLiteral("0,00"));
            QVERIFY(in<QCheckBox>(*entry_, "chkbox_coklusenet")->isEnabled());
            entry_->reject();
        });
}

void TstNoteScreens::printsTheListAndTheSelectedNote() {
    // An empty list: no note to print.
    book_->refreshList();
    in<QPushButton>(*book_, "btn_senetyazdir")->click();
    QVERIFY(printedNotes_.isEmpty());
    notes::add(db(), note(Kind::Received, "AHMET", QDate(2025, 2, 1), "100"));
    const qint64 second = notes::add(db(), note(Kind::Received, "AYŞE", QDate(2025, 3, 1), "40"));
    book_->refreshList();
    // Row 1 is the second note. What reaches the callback is the note's key, not its place in the
    // list.
    grid()->selectRow(1);
    in<QPushButton>(*book_, "btn_senetyazdir")->click();
    QCOMPARE(printedNotes_, QList<qint64>{second});
    // The search leaves one of the two notes, so the recorded size of 1 shows that the filtered
    // list is what gets printed.
    typeKeys(in<QLineEdit>(*book_, "edt_arama"), QStringLiteral("ay"));
    in<QPushButton>(*book_, "btn_yazdir")->click();
    QCOMPARE(printedLists_, QList<int>{1});
}

TELLAVO_TEST_CLASS(TstNoteScreens)
#include "tst_notescreens.moc"
