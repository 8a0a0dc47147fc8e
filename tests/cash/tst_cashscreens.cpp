#include "app/screenregistry.h"
#include "cash/frmcikan.h"
#include "cash/frmgiren.h"
#include "cash/frmkasa.h"
#include "cash/frmtopla.h"
#include "cashrows.h"
#include "common/moneyedit.h"
#include "common/role.h"
#include "support/documents.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

using cashbook::Direction;

namespace {

// Both the object name and the widget type have to match, otherwise findChild returns null, so
// these tests depend on the names used in the forms. The name is read as UTF-8 because one of
// them, cmbox_kayittürü, has letters outside ASCII.
template <typename T> T* in(QWidget& screen, const char* name) {
    return screen.findChild<T*>(QString::fromUtf8(name));
}

} // namespace

// The cash book screen and its cash-in, cash-out and totals dialogs.
class TstCashScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void cashInAndOutAreAddedAtTheClocksSecond();
    void badEntriesAreRefused_data();
    void badEntriesAreRefused();
    void correctionKeepsDateAndTimeAndTheNextNewEntryStartsAfresh();
    void chequeFollowUpLandsWithTheRowOrNotAtAll();
    void screenListsFiltersAndFigures();
    void deletionsAskFirst();
    void showingCreatesAMissingCashBook();
    void rowsWithoutATypeGetTheChosenOne();
    void limitedUserIsRefusedEveryChange_data();
    void limitedUserIsRefusedEveryChange();
    void printedListAndExport();

private:
    // Tests call this again for each access and rely on getting the same screen back, with its
    // filters and selection as they left them.
    frmkasa& kasa() { return screens_->kasa(); }
    QTableView* grid() { return in<QTableView>(kasa(), "DBAdvGrid1"); }
    // Writes a row without going through a dialog. The amount must be text that Money::parse
    // accepts, since the result is dereferenced at once. The type may be empty, which is how tests
    // make a row that still lacks one.
    void add(Direction direction, const char* amount, const char* text, const char* type,
             QDate date, QTime time) {
        cashbook::post(db(), {date, time, direction, QString::fromUtf8(type), QString::fromUtf8(text),
                              *Money::parse(QString::fromUtf8(amount))});
    }
    // Fills a cash entry dialog and presses its save button.
    static void fill(QWidget& dialog, const char* amountBox, const QString& text,
                     const QString& amount, const char* saveButton) {
        // The text is typed as key presses instead of being set, so the box handles it as it would
        // a user's input. Lower case goes in and upper case is expected in the book: "ali ödedi"
        // is stored as "ALİ ÖDEDİ".
        auto* description = in<QLineEdit>(dialog, "edt_aciklama");
        description->clear();
        typeKeys(description, text);
        auto* money = in<MoneyEdit>(dialog, amountBox);
        // A new entry already shows 0,00. Selecting it makes the typed amount replace that text
        // instead of being inserted into it.
        money->setFocus();
        money->selectAll();
        typeKeys(money, amount);
        in<QPushButton>(dialog, saveButton)->click();
    }

    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<ScreenRegistry> screens_;
};

// The clock comes first so that whatever is built after it sees the fixed time. Its 750
// milliseconds are there on purpose: the tests expect 14:05:09, so the fraction must be cut off,
// not rounded up to 14:05:10.
void TstCashScreens::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9, 750)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    prompts_ = std::make_unique<ScriptedPrompts>();
    screens_ = std::make_unique<ScreenRegistry>();
}

void TstCashScreens::cleanup() {
    // The role lives outside the fixtures, so resetting them would not clear it. Without this line
    // the limited role set by one test would still hold in the next.
    setRunRole(QString());
    // An answer left in the queue means that a prompt the test expected never came up, so it
    // counts as a failure.
    QVERIFY(prompts_->allAnswersUsed());
    // The screens go while the prompts, database and clock they work with still exist.
    screens_.reset();
    prompts_.reset();
    folder_.reset();
    clock_.reset();
}

void TstCashScreens::cashInAndOutAreAddedAtTheClocksSecond() {
    frmgiren& giren = screens_->giren();
    // The second argument makes the modal call and the third runs while the dialog is up.
    // openNew() returns true here because the save button inside fill() stores the entry and
    // closes the dialog.
    whileShown(giren, [&] { QVERIFY(giren.openNew()); }, [&] {
        QCOMPARE(in<QDateEdit>(giren, "dtptarih")->date(), QDate(2024, 3, 15));
        QCOMPARE(in<QTimeEdit>(giren, "dtpsaat")->time(), QTime(14, 5, 9));
        QCOMPARE(in<MoneyEdit>(giren, "edt_giren")->text(), QStringLiteral("0,00"));
        in<QComboBox>(giren, "cmbox_paratipi")->setCurrentText(QStringLiteral("Kart"));
        fill(giren, "edt_giren", QStringLiteral("ali ödedi"), QStringLiteral("1250,5"), "btnekle");
    });
    frmcikan& cikan = screens_->cikan();
    whileShown(cikan, [&] { QVERIFY(cikan.openNew()); }, [&] {
        // The payment type is left alone here, and the row is expected as Nakit: choosing Kart in
        // the cash-in dialog does not carry over to this one.
        fill(cikan, "edt_cikan", QStringLiteral("kira"), QStringLiteral("300"), "btn_ekle");
    });
    // The amount lands in the column of its direction and the other column stays at zero: 1250,5
    // becomes 1.250,50 under in, 300 becomes 300,00 under out.
    QCOMPARE(cashBookRows(), QStringList({"Giren Kart ALİ ÖDEDİ 1.250,50 0,00 2024-03-15 14:05:09",
                                  "Çıkan Nakit KİRA 0,00 300,00 2024-03-15 14:05:09"}));
}

void TstCashScreens::badEntriesAreRefused_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    // One message covers a missing description and an amount that is not above zero. The test
    // looks for the message as a part of the prompt's text, so a row may give just a fragment, as
    // the last one does.
    const QString empty = QStringLiteral("Açıklama veya Giren Miktar Kısmı Boş Geçilemez  !");
    QTest::newRow("no description") << "" << "10" << empty;
    QTest::newRow("blanks only") << "   " << "10" << empty;
    QTest::newRow("zero amount") << "KİRA" << "0" << empty;
    QTest::newRow("negative amount") << "KİRA" << "-5" << empty;
    // The comma is the decimal sign and the dot groups thousands, as in 1.250,50. A dot before two
    // digits fits neither use, so 12.50 is refused instead of being guessed as 12,50 or 1250.
    QTest::newRow("unreadable amount") << "KİRA" << "12.50" << "okunamadı";
}

void TstCashScreens::badEntriesAreRefused() {
    QFETCH(QString, text);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    frmgiren& giren = screens_->giren();
    // openNew() has to return false: the refused entry leaves the dialog open, and the callback
    // then closes it with reject().
    whileShown(giren, [&] { QVERIFY(!giren.openNew()); }, [&] {
        prompts_->answer(Prompts::Ok);
        fill(giren, "edt_giren", text, amount, "btnekle");
        QVERIFY2(prompts_->last().text.contains(message), qPrintable(prompts_->last().text));
        QVERIFY(giren.isVisible());
        giren.reject();
    });
    QCOMPARE(cashBookRows(), QStringList());
}

void TstCashScreens::correctionKeepsDateAndTimeAndTheNextNewEntryStartsAfresh() {
    add(Direction::Out, "40,00", "ELEKTRİK", "Nakit", QDate(2024, 3, 1), QTime(9, 30, 15));
    frmcikan& cikan = screens_->cikan();
    // The book holds a single row at this point, so the first one returned is the entry to
    // correct.
    const qint64 key = db().query(QStringLiteral("SELECT Kimlik FROM tblkasa")).row(0).integer(QStringLiteral("Kimlik"));
    whileShown(cikan,
               [&] { QVERIFY(cikan.openEdit(key, {QDate(2024, 3, 1), QTime(9, 30, 15), Direction::Out,
                                                  QStringLiteral("Nakit"), QStringLiteral("ELEKTRİK"),
                                                  *Money::parse(QStringLiteral("40,00"))})); },
               [&] {
                   // The caption tells the two modes apart: Kaydet while correcting a row, Ekle
                   // for a new entry.
                   QCOMPARE(in<QPushButton>(cikan, "btn_ekle")->text(), QStringLiteral("Kaydet"));
                   in<QComboBox>(cikan, "cmbox_paratipi")->setCurrentText(QStringLiteral("Banka"));
                   in<QPushButton>(cikan, "btn_ekle")->click();
               });
    // Just the type was changed, so the row keeps its own 1 March 09:30:15 instead of taking the
    // clock's 15 March 14:05:09.
    QCOMPARE(cashBookRows(), QStringList{"Çıkan Banka ELEKTRİK 0,00 40,00 2024-03-01 09:30:15"});
    // The same dialog object is opened again, so anything left from the correction would show.
    // Text, amount, date and caption must start afresh, while the payment type stays at the last
    // one used, Banka.
    whileShown(cikan, [&] { cikan.openNew(); }, [&] {
        QCOMPARE(in<QPushButton>(cikan, "btn_ekle")->text(), QStringLiteral("Ekle"));
        QCOMPARE(in<QLineEdit>(cikan, "edt_aciklama")->text(), QString());
        QCOMPARE(in<MoneyEdit>(cikan, "edt_cikan")->text(), QStringLiteral("0,00"));
        QCOMPARE(in<QDateEdit>(cikan, "dtptarih")->date(), QDate(2024, 3, 15));
        QCOMPARE(in<QComboBox>(cikan, "cmbox_paratipi")->currentText(), QStringLiteral("Banka"));
        cikan.reject();
    });
}

void TstCashScreens::chequeFollowUpLandsWithTheRowOrNotAtAll() {
    frmcikan& cikan = screens_->cikan();
    // The date is years away from the fixed clock, so the final check can tell whether the saved
    // row took the current time or this one.
    const cashbook::Entry cheque{QDate(2020, 1, 1), QTime(1, 0), Direction::Out, QStringLiteral("Çek"),
                                 QStringLiteral("123 NOLU ÇEK ÖDENDİ"), *Money::parse(QStringLiteral("500,00"))};
    // Builds the follow-up that runs along with saving the entry. The table name decides the
    // outcome: the insert into tblyok is expected to fail, the one into tblmusteri to succeed and
    // leave a row that can be counted.
    auto markPaid = [](const char* table) {
        return [table](Database& database) {
            database.execute(QStringLiteral("INSERT INTO %1 (Adi) VALUES ('ÖDENDİ')").arg(QLatin1String(table)));
        };
    };
    // A follow-up that fails takes the row with it.
    prompts_->answer(Prompts::Ok);
    whileShown(cikan, [&] { cikan.openForCheque(CashEntryMode::Odeme, cheque, markPaid("tblyok")); },
               [&] {
                   in<QPushButton>(cikan, "btn_ekle")->click();
                   QCOMPARE(prompts_->last().caption, QStringLiteral("Tellavo"));
                   cikan.reject();
               });
    // The cash row and the follow-up have to succeed or fail together; a row left here would be a
    // payment whose cheque was never marked.
    QCOMPARE(cashBookRows(), QStringList());
    whileShown(cikan, [&] { QVERIFY(cikan.openForCheque(CashEntryMode::Odeme, cheque, markPaid("tblmusteri"))); },
               [&] { in<QPushButton>(cikan, "btn_ekle")->click(); });
    // Dated now; the rest as the cheque book filled it in.
    QCOMPARE(cashBookRows(), QStringList{"Çıkan Çek 123 NOLU ÇEK ÖDENDİ 0,00 500,00 2024-03-15 14:05:09"});
    QCOMPARE(db().query(QStringLiteral("SELECT * FROM tblmusteri WHERE Adi='ÖDENDİ'")).recordCount(), 1);
}

void TstCashScreens::screenListsFiltersAndFigures() {
    add(Direction::In, "100,00", "SATIŞ", "Nakit", QDate(2024, 3, 15), QTime(9, 0));
    add(Direction::Out, "30,00", "KİRA", "Nakit", QDate(2024, 3, 15), QTime(10, 0));
    add(Direction::In, "70,00", "KART SATIŞ", "Kart", QDate(2024, 3, 15), QTime(11, 0));
    add(Direction::In, "50,00", "DÜN", "Nakit", QDate(2024, 3, 14), QTime(23, 59, 59));
    add(Direction::In, "0,00", "SIFIR", "Nakit", QDate(2024, 3, 15), QTime(12, 0));
    db().execute(QStringLiteral("INSERT INTO tblkasa (Tarih, Saat, Tur, Aciklama, Giren, Cikan) "
                                "VALUES ('2024-03-15', '13:00:00', 'Giren', 'TİPSİZ', 10000, 0)"));
    whileShown(kasa(), [&] { kasa().openModal(); }, [&] {
        auto* model = grid()->model();
        QCOMPARE(model->rowCount(), 5); // today only, in time order
        QCOMPARE(model->index(0, 5).data().toString(), QStringLiteral("SATIŞ"));
        QCOMPARE(model->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkGreen));
        QCOMPARE(model->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QVERIFY(!model->index(3, 0).data(Qt::ForegroundRole).isValid()); // neither in nor out
        // The row without a type became cash when the screen opened.
        QCOMPARE(model->index(4, 4).data().toString(), QStringLiteral("Nakit"));
        QCOMPARE(in<QLineEdit>(kasa(), "edt_girennakit")->text(), QStringLiteral("₺101,00"));
        QCOMPARE(in<QLineEdit>(kasa(), "edt_cikannakit")->text(), QStringLiteral("₺30,00"));
        QCOMPARE(in<QLineEdit>(kasa(), "edt_kalannakit")->text(), QStringLiteral("₺71,00"));
        QCOMPARE(in<QLineEdit>(kasa(), "edt_kasa")->text(), QStringLiteral("₺191,00"));

        auto* type = in<QComboBox>(kasa(), "cmbox_paratipi");
        QVERIFY(!type->isEditable());
        QVERIFY(!in<QComboBox>(kasa(), "cmbox_kayittürü")->isEditable());
        type->setCurrentText(QStringLiteral("Kart"));
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(in<QLineEdit>(kasa(), "edt_kasa")->text(), QStringLiteral("₺70,00"));
        type->setCurrentIndex(0);
        in<QComboBox>(kasa(), "cmbox_kayittürü")->setCurrentText(QStringLiteral("Çıkan"));
        QCOMPARE(model->rowCount(), 1);
        in<QComboBox>(kasa(), "cmbox_kayittürü")->setCurrentIndex(0);
        typeKeys(in<QLineEdit>(kasa(), "edt_aciklama"), QStringLiteral("kart"));
        QCOMPARE(model->rowCount(), 1);
        in<QLineEdit>(kasa(), "edt_aciklama")->clear();
        // A first date clicked into and typed as people write it.
        auto* first = in<QDateEdit>(kasa(), "dtpilktarih");
        QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(first->width() - 30, first->height() / 2));
        typeKeys(first, QStringLiteral("14.3.2024"));
        QTest::keyClick(first, Qt::Key_Tab);
        QCOMPARE(first->date(), QDate(2024, 3, 14));
        QCOMPARE(model->rowCount(), 6);
        kasa().reject();
    });
}

// A start whose upgrade failed before the cash book was made: showing the screen makes it,
// with its posting links, and shows an empty book.
void TstCashScreens::showingCreatesAMissingCashBook() {
    for (const char* table : {"cash_posting_share", "cash_posting_source", "tblkasa"})
        db().execute(QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(table)));
    whileShown(kasa(), [&] { kasa().openModal(); }, [&] {
        QCOMPARE(grid()->model()->rowCount(), 0);
        QCOMPARE(in<QLineEdit>(kasa(), "edt_kasa")->text(), QStringLiteral("₺0,00"));
        QCOMPARE(in<QLineEdit>(kasa(), "edt_kalannakit")->text(), QStringLiteral("₺0,00"));
        kasa().reject();
    });
    QVERIFY(prompts_->shown().isEmpty());
    add(Direction::In, "25,00", "SATIŞ", "Nakit", QDate(2024, 3, 15), QTime(9, 0));
    const qint64 posting = db().query(QStringLiteral("SELECT Kimlik FROM tblkasa"))
                               .row(0)
                               .integer(QStringLiteral("Kimlik"));
    cashbook::removeRow(db(), posting);
    QCOMPARE(cashbook::balance(db(), std::nullopt), Money());
}

void TstCashScreens::deletionsAskFirst() {
    add(Direction::In, "10,00", "BİR", "Nakit", QDate(2024, 3, 15), QTime(9, 0));
    add(Direction::In, "20,00", "İKİ", "Nakit", QDate(2024, 3, 15), QTime(10, 0));
    whileShown(kasa(), [&] { kasa().openModal(); }, [&] {
        // Rows are in time order, so row 1 is the 20,00 entry of 10:00. The selection has to
        // survive the refused question, as the second attempt does not select again.
        grid()->selectRow(1);
        prompts_->answer(Prompts::No);
        kasa().deleteSelected();
        QCOMPARE(cashBookRows().size(), 2);
        prompts_->answer(Prompts::Yes);
        kasa().deleteSelected();
        QCOMPARE(cashBookRows().size(), 1);
        QCOMPARE(grid()->model()->rowCount(), 1);
        QCOMPARE(in<QLineEdit>(kasa(), "edt_kasa")->text(), QStringLiteral("₺10,00"));

        // Two questions, the notice and the capital: a wrong answer deletes nothing.
        for (const char* answer : {"İSTANBUL", "ankara"}) {
            prompts_->answer(Prompts::Yes);
            prompts_->answer(Prompts::Yes);
            prompts_->answer(Prompts::Ok);
            prompts_->answerText(QString::fromUtf8(answer));
            // Just the wrong capital brings one more notice to confirm; "ankara" is accepted in
            // lower case. Both sides of the comparison hold the same raw bytes, so the İ compares
            // equal though it is not a Latin-1 letter.
            if (QLatin1String(answer) == QLatin1String("İSTANBUL"))
                prompts_->answer(Prompts::Ok);
            QTest::keyClick(grid(), Qt::Key_Delete, Qt::ControlModifier);
        }
        QCOMPARE(cashBookRows(), QStringList());
        QCOMPARE(grid()->model()->rowCount(), 0);
        kasa().reject();
    });
}

void TstCashScreens::rowsWithoutATypeGetTheChosenOne() {
    add(Direction::In, "10,00", "BİR", "Çek", QDate(2024, 3, 15), QTime(9, 0));
    whileShown(kasa(), [&] { kasa().openModal(); }, [&] {
        // Added after the screen is open, because opening it turns missing types into Nakit. The
        // row can appear at index 1 below only if setMissingTypes() reloads the list.
        add(Direction::In, "20,00", "İKİ", "", QDate(2024, 3, 15), QTime(10, 0));
        kasa().setMissingTypes(QStringLiteral("Kart"));
        QCOMPARE(grid()->model()->index(1, 4).data().toString(), QStringLiteral("Kart"));
        kasa().reject();
    });
    QCOMPARE(cashBookRows(), QStringList({"Giren Çek BİR 10,00 0,00 2024-03-15 09:00:00",
                                          "Giren Kart İKİ 20,00 0,00 2024-03-15 10:00:00"}));
}

void TstCashScreens::limitedUserIsRefusedEveryChange_data() {
    QTest::addColumn<QString>("command");
    // These texts are also the keys of the command map in the test; a text without an entry there
    // would make at() throw.
    for (const char* command : {"Giren", "Çıkan", "Düzelt", "Seçili Kaydı Sil", "Tüm Kayıtları Sil",
                                "Nakit", "Kart"})
        QTest::newRow(command) << QString::fromUtf8(command);
}

void TstCashScreens::limitedUserIsRefusedEveryChange() {
    QFETCH(QString, command);
    add(Direction::In, "10,00", "BİR", "", QDate(2024, 3, 15), QTime(9, 0));
    whileShown(kasa(), [&] { kasa().openModal(); }, [&] {
        // The role changes after opening, so the refusal must come from the command itself and not
        // from the way the screen was opened.
        setRunRole(QStringLiteral("Yetkisiz"));
        // Opening filled in the missing type, so it is emptied again. Otherwise the two type
        // commands would find nothing to change and the final check could not show that they were
        // refused.
        db().execute(QStringLiteral("UPDATE tblkasa SET Tip=''"));
        grid()->selectRow(0);
        prompts_->answer(Prompts::Ok);
        // Building the map runs none of the commands; at() picks the one this data row names.
        const std::map<QString, std::function<void()>> commands = {
            {QStringLiteral("Giren"), [&] { kasa().addIn(); }},
            {QStringLiteral("Çıkan"), [&] { kasa().addOut(); }},
            {QStringLiteral("Düzelt"), [&] { kasa().editSelected(); }},
            {QStringLiteral("Seçili Kaydı Sil"), [&] { kasa().deleteSelected(); }},
            {QStringLiteral("Tüm Kayıtları Sil"), [&] { kasa().deleteAll(); }},
            {QStringLiteral("Nakit"), [&] { kasa().setMissingTypes(QStringLiteral("Nakit")); }},
            {QStringLiteral("Kart"), [&] { kasa().setMissingTypes(QStringLiteral("Kart")); }}};
        commands.at(command)();
        QCOMPARE(prompts_->last().caption, QStringLiteral("Yetki Uyarısı"));
        // The two spaces after Giren enclose the type that is still empty.
        QCOMPARE(cashBookRows(), QStringList{"Giren  BİR 10,00 0,00 2024-03-15 09:00:00"});
        kasa().reject();
    });
}

void TstCashScreens::printedListAndExport() {
    add(Direction::In, "1.000,00", "MART", "Nakit", QDate(2024, 3, 1), QTime(9, 0));
    add(Direction::Out, "250,00", "KİRA", "Nakit", QDate(2024, 3, 31), QTime(9, 0));
    add(Direction::In, "5,00", "NİSAN", "Nakit", QDate(2024, 4, 1), QTime(9, 0));
    QTemporaryDir dir;
    whileShown(kasa(), [&] { kasa().openModal(); }, [&] {
        in<QDateEdit>(kasa(), "dtpilktarih")->setDate(QDate(2024, 3, 1));
        in<QDateEdit>(kasa(), "dtpsontarih")->setDate(QDate(2024, 3, 31));
        // The answer has no extension, yet the sheet is read from kasa.xlsx, so the export must
        // add it.
        prompts_->answerFile(dir.filePath(QStringLiteral("kasa")));
        kasa().exportList();
        const QList<QStringList> sheet = sheetCells(dir.filePath(QStringLiteral("kasa.xlsx")));
        // One heading row and the two March entries; the one of 1 April falls outside the range.
        QCOMPARE(sheet.size(), 3);
        QCOMPARE(sheet.at(0).at(3), QStringLiteral("Tür"));
        QCOMPARE(sheet.at(2).at(5), QStringLiteral("KİRA"));

        frmtopla& topla = screens_->topla();
        // Printing goes through the totals dialog, which opens on top of the cash book, hence a
        // second whileShown() inside the first. Its figures follow the same range: 1.000 - 250 =
        // 750.
        whileShown(topla, [&] { kasa().printList(); }, [&] {
            QCOMPARE(in<QLineEdit>(topla, "edt_toplamgiren")->text(), QStringLiteral("₺1.000,00"));
            QCOMPARE(in<QLineEdit>(topla, "edt_toplamcikan")->text(), QStringLiteral("₺250,00"));
            QCOMPARE(in<QLineEdit>(topla, "edt_kalanmiktar")->text(), QStringLiteral("₺750,00"));
            QCOMPARE(topla.focusWidget(), in<QPushButton>(topla, "btn_yazdir"));
            QString printed;
            // Registered before the click, because the click does not return until the preview is
            // closed. The callback exports the PDF, reads its text into printed and closes the
            // preview, so the checks after the click have something to look at.
            whenModalShown([&](QWidget* preview) {
                prompts_->answerFile(dir.filePath(QStringLiteral("kasa.pdf")));
                preview->findChild<QAction*>(QStringLiteral("exportPdf"))->trigger();
                printed = pdfText(dir.filePath(QStringLiteral("kasa.pdf")));
                preview->close();
            });
            in<QPushButton>(topla, "btn_yazdir")->click();
            QVERIFY(printed.contains(QStringLiteral("Tarih Aralığı : 01.03.2024 --- 31.03.2024")));
            QVERIFY(printed.contains(QStringLiteral("KİRA")));
            QVERIFY(!printed.contains(QStringLiteral("NİSAN")));
            topla.reject();
        });
        kasa().reject();
    });
}

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
TELLAVO_TEST_CLASS(TstCashScreens)
#include "tst_cashscreens.moc"
