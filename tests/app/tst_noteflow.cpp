/*
 * Follows promissory notes across several windows of the running program, down to the rows in the
 * database. The screens are modal, so the steps are nested: whileShown takes one callback that
 * opens a screen and another that works in it, and whenModalShown handles a search or preview
 * opened from there. init supplies one customer, one supplier and one company for the screens to
 * find. The collection and the supplier payment share takeNoteInto, which differs for them only in
 * the screen, the kind of note and the amount box.
 */
#include "app/frmmain.h"
#include "app/screenregistry.h"
#include "customers/frmmusteribul.h"
#include "customers/frmtahsilat.h"
#include "notes/frmsenetdefteri.h"
#include "notes/frmsenetekle.h"
#include "notes/notes.h"
#include "suppliers/frmtdodemeekle.h"
#include "suppliers/frmtedarikcibul.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

namespace {

// Finds a control by type and object name. A miss stops the whole test program with both names in
// the message, so callers may use the result without a null check.
template <typename T> T* child(QWidget& screen, const char* name) {
    T* found = screen.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s on %s", name, qPrintable(screen.objectName()));
    return found;
}

// Whether the preview shown has the text on one of its pages.
bool previewHas(QWidget* preview, const QString& text) {
    preview->findChild<QLineEdit*>(QStringLiteral("findText"))->setText(text);
    preview->findChild<QAction*>(QStringLiteral("findNext"))->trigger();
    // The status label stays empty on a hit and carries a message on a miss, so empty text means
    // found.
    return preview->findChild<QLabel*>(QStringLiteral("findStatus"))->text().isEmpty();
}

} // namespace

// Promissory notes from the running program: a series entered from the main window with its
// debtor taken from the customer search, the printed note, a given note's creditor from the
// supplier search, and a note handed to a customer's collection or a supplier payment.
class TstNoteFlow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void seriesFromTheMainWindowAndThePrintedNote();
    void givenNoteTakesItsCreditorFromTheSupplierSearch();
    void collectionTakesAReceivedNote();
    void supplierPaymentTakesAGivenNote();

private:
    // The callback must bring up the caller's window. The text is what the note book's kind box
    // should then show, and the last argument is the object name of the box that receives the
    // amount, which differs between the two callers.
    void takeNoteInto(QDialog& caller, const std::function<void()>& open, const QString& kindShown,
                      const char* amountBox);
    frmsenetdefteri& book() { return screens_->senetdefteri(); }
    frmsenetekle& entry() { return screens_->senetekle(); }

    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScreenRegistry> screens_;
};

void TstNoteFlow::init() {
    // The last day of January is chosen on purpose for the series test: February has no 31st, so
    // the next due date has to be adjusted.
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2025, 1, 31), QTime(9, 0)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    // The customer and the supplier are in the tables before the searches open, so chooseCurrent
    // has a row to take without any typing.
    db().execute(QStringLiteral("INSERT INTO tblmusteri (Adi, Soyadi, Adres, TcNo, Cep) VALUES "
                                "('AYŞE', 'KAYA', 'ÇARŞI 5', '11122233344', '05329998877')"));
    db().execute(QStringLiteral("INSERT INTO tbltedarikci (Adi) VALUES ('ACME GIDA')"));
    // Any company already stored is removed first, so that DENEME MARKET is the sole row.
    db().execute(QStringLiteral("DELETE FROM tblfirma"));
    db().execute(QStringLiteral("INSERT INTO tblfirma (Adi) VALUES ('DENEME MARKET')"));
    screens_ = std::make_unique<ScreenRegistry>();
}

void TstNoteFlow::cleanup() {
    screens_.reset();
    folder_.reset();
    clock_.reset();
}

void TstNoteFlow::seriesFromTheMainWindowAndThePrintedNote() {
    ScriptedPrompts prompts;
    screens_->main().showForRun();
    bool previewed = false;
    // The outer pair opens the note book from the main window and works in it; the inner pair does
    // the same for the entry screen opened from the book. Each working part ends with reject,
    // which lets the opening click return.
    whileShown(
        book(),
        [&] {
            screens_->main()
                .findChild<QAbstractButton*>(QStringLiteral("btnSenetDefteri"))
                ->click();
        },
        [&] {
            whileShown(
                entry(), [&] { child<QAbstractButton>(book(), "btn_giren")->click(); },
                [&] {
                    whenModalShown([](QWidget* search) {
                        // On another window the comparison fails and leaves the callback, so the
                        // cast below is reached only with the right object name.
                        QCOMPARE(search->objectName(), QStringLiteral("frmmusteribul"));
                        static_cast<frmmusteribul*>(search)->chooseCurrent();
                    });
                    child<QAbstractButton>(entry(), "btn_listedenbul")->click();
                    QCOMPARE(child<QLineEdit>(entry(), "edt_borcluadi")->text(),
                             QStringLiteral("AYŞE KAYA"));
                    QCOMPARE(child<QLineEdit>(entry(), "edt_borclutc")->text(),
                             QStringLiteral("11122233344"));
                    // The amount is written with a decimal comma: 1250 lira and 75 kuruş.
                    child<QLineEdit>(entry(), "advmnyedt_tutar")
                        ->setText(QStringLiteral("1250,75"));
                    child<QCheckBox>(entry(), "chkbox_coklusenet")->setChecked(true);
                    // The tick and this count make one save produce three notes, which the row
                    // count in the book confirms below.
                    child<QSpinBox>(entry(), "spnedt_coklusenet")->setValue(3);
                    child<QAbstractButton>(entry(), "btn_kaydet")->click();
                    // Saving leaves the entry screen open, so it has to be closed here before
                    // control returns to the book.
                    entry().reject();
                });
            auto* grid = child<QTableView>(book(), "DBAdvGrid1");
            QCOMPARE(grid->model()->rowCount(), 3);
            // Row 1 is the second note. No due date was entered and the clock stands at
            // 31.01.2025, so a month later is cut to the last day of February and does not run
            // over into March.
            QCOMPARE(grid->model()->index(1, 3).data().toString(), QStringLiteral("28.02.2025"));
            grid->selectRow(1);
            whenModalShown([&](QWidget* preview) {
                previewed = true;
                // 1250,75 in words: BİN İKİ YÜZ ELLİ for the lira and YETMİŞ BEŞ for the kuruş,
                // written without blanks, with the units after a dot and a slash between the
                // parts.
                QVERIFY(previewHas(preview, QStringLiteral("BİNİKİYÜZELLİ.LİRA/YETMİŞBEŞ.KRŞ")));
                QVERIFY(previewHas(preview, QStringLiteral("AYŞE KAYA")));
                preview->close();
            });
            child<QAbstractButton>(book(), "btn_senetyazdir")->click();
            book().reject();
        });
    // The checks on the printed note sit inside the callback, so this flag is needed to notice a
    // preview that never opened.
    QVERIFY(previewed);
    QCOMPARE(notes::list(db(), {}).recordCount(), 3);
}

void TstNoteFlow::givenNoteTakesItsCreditorFromTheSupplierSearch() {
    ScriptedPrompts prompts;
    whileShown(
        entry(), [&] { entry().openNew(); },
        [&] {
            // The kind is chosen before the search: the same button opened the customer search in
            // the previous test, and for a given note it must open the supplier search.
            child<QRadioButton>(entry(), "rdbtn_verilen")->click();
            whenModalShown([](QWidget* search) {
                QCOMPARE(search->objectName(), QStringLiteral("frmtedarikcibul"));
                static_cast<frmtedarikcibul*>(search)->chooseCurrent();
            });
            child<QAbstractButton>(entry(), "btn_listedenbul")->click();
            QCOMPARE(child<QLineEdit>(entry(), "edt_alacakliadi")->text(),
                     QStringLiteral("ACME GIDA"));
            entry().reject();
        });
}

// A received and a given note of the same due date and amount; the caller's "Senet Ekle"
// opens the book on its own kind, and the one note listed there fills the caller's boxes.
void TstNoteFlow::takeNoteInto(QDialog& caller, const std::function<void()>& open,
                               const QString& kindShown, const char* amountBox) {
    ScriptedPrompts prompts;
    notes::Note taken;
    taken.kind = notes::Kind::Received;
    taken.creditor = QStringLiteral("DÜKKAN");
    taken.debtorName = QStringLiteral("AYŞE KAYA");
    taken.dueDate = QDate(2025, 5, 2);
    taken.amount = *Money::parse(QStringLiteral("420,50"));
    taken.state = notes::notPaid;
    notes::add(db(), taken);
    // A copy that differs in its kind alone. Since date and amount are the same, a single row in
    // the book can only come from filtering by kind.
    notes::Note given = taken;
    given.kind = notes::Kind::Given;
    notes::add(db(), given);
    whileShown(caller, open, [&] {
        whileShown(
            book(), [&] { child<QAbstractButton>(caller, "btn_senetdefterindeekle")->click(); },
            [&] {
                QCOMPARE(child<QComboBox>(book(), "cmbox_senetturu")->currentText(), kindShown);
                auto* grid = child<QTableView>(book(), "DBAdvGrid1");
                QCOMPARE(grid->model()->rowCount(), 1);
                grid->selectRow(0);
                // The signal is sent directly for the selected row, in place of a mouse double
                // click. It hands the note to the caller and closes the book, so no reject is
                // needed here.
                Q_EMIT grid->doubleClicked(grid->currentIndex());
            });
        // The description is built from the due date of the note, 2 May 2025, and not from the day
        // the clock shows.
        QCOMPARE(child<QLineEdit>(caller, "edt_aciklama")->text(),
                 QStringLiteral("02.05.2025 Ödeme Tarihli Senet"));
        QCOMPARE(child<QLineEdit>(caller, amountBox)->text(), QStringLiteral("420,50"));
        QCOMPARE(child<QComboBox>(caller, "cmbox_paratipi")->currentText(),
                 QStringLiteral("Senet"));
        caller.reject();
    });
    // Once the note is handed over, the book must have left its selection mode; otherwise it would
    // open the next time as if a caller were still waiting.
    QCOMPARE(book().mode(), NoteBookMode::None);
    // Taking a note over neither removes nor copies it: the two stored above are still the only
    // ones.
    QCOMPARE(db().query(QStringLiteral("SELECT Kimlik FROM tblsenet")).recordCount(), 2);
}

void TstNoteFlow::collectionTakesAReceivedNote() {
    frmtahsilat& collection = screens_->tahsilat();
    // A collection brings money in from a customer, so the book must open on the received notes.
    takeNoteInto(
        collection, [&] { collection.openNew(); }, QStringLiteral("Alınan Senetler"), "Edit2");
}

void TstNoteFlow::supplierPaymentTakesAGivenNote() {
    frmtdodemeekle& payment = screens_->tdodemeekle();
    // A payment to a supplier goes the other way and uses the given notes; its amount box also has
    // another name.
    takeNoteInto(
        payment, [&] { payment.openNew(); }, QStringLiteral("Verilen Senetler"), "edt_odeme");
}

TELLAVO_TEST_CLASS(TstNoteFlow)
#include "tst_noteflow.moc"
