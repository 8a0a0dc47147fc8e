#include "common/moneyedit.h"
#include "common/role.h"
#include "products/stock.h"
#include "suppliers/frmfaturadetay.h"
#include "suppliers/frmtdborcekle.h"
#include "suppliers/frmtedarikcibul.h"
#include "suppliers/frmtedarikcidefteri.h"
#include "suppliers/frmtedarikciekle.h"
#include "suppliers/frmtedarikciguncelle.h"
#include "suppliers/supplierfixture.h"
#include "suppliers/suppliers.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/screenparts.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {

using screenparts::in;
using screenparts::retype;
using screenparts::tl;
using supplierfixture::balances;

const QString notLoadedText =
    QStringLiteral("Önce \"Tedarikçi Bul\" butonuna tıklayarak bir tedarikçi seçiniz.");
const QString invoiceTakenText =
    QStringLiteral("Girilen fatura numarası daha önce işlemler tablosuna eklenmiş. Yeni kayıt "
                   "yerine güncelleme işlemi yapabilirsiniz.");

} // namespace

// The supplier screens as a user works them: records, search, book, debts, invoices.
class TstSupplierScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void addScreenStoresMaskedPhonesAndClears();
    void editScreenActsOnTheSupplierItLoaded();
    void bookShowsTheKeyAndOpensTheInvoiceOfADebt();
    void debtEntryChecksInvoiceNumbersAndAmounts();
    void invoiceLinesRaiseStockAndRefuseUnreadableValues();

private:
    qint64 addSupplier(const QString& name);
    // Hands the supplier straight to the book as the search screen would after a choice. The key
    // must exist, since row 0 is taken without a check.
    void load(qint64 supplier) { book_->receiveSupplier(suppliers::byKey(db(), supplier).row(0)); }
    QTableView* grid() { return in<QTableView>(*book_, "DBGrid1"); }
    QStringList column(int column);
    void saveDebt(const std::function<void()>& open, const QString& faturaNo, const char* amount);

    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<frmtedarikcibul> search_;
    std::unique_ptr<frmtedarikcidefteri> book_;
    std::unique_ptr<frmtdborcekle> debtEntry_;
    // Log of the screens the book asked for, in order, with the arguments it passed. An empty list
    // shows that a command opened nothing.
    QStringList opened_;
};

void TstSupplierScreens::init() {
    // Tests rely on this date: a new debt is expected on 15 March 2026, and the invoice screen's
    // expiry date two years later.
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2026, 3, 15), QTime(12, 0)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    prompts_ = std::make_unique<ScriptedPrompts>();
    search_ = std::make_unique<frmtedarikcibul>();
    opened_.clear();
    // The book reaches other screens only through these callbacks here, so a command can be
    // checked without a second window appearing.
    frmtedarikcidefteri::Screens screens;
    screens.search = [this]() -> frmtedarikcibul& { return *search_; };
    screens.newDebt = [this] { opened_ << QStringLiteral("new debt"); };
    screens.correctDebt = [this](qint64 key) { opened_ << QStringLiteral("correct %1").arg(key); };
    screens.invoiceDetail = [this](qint64 key, const QString& faturaNo, const QString& name) {
        opened_ << QStringLiteral("invoice %1 %2 %3").arg(key).arg(faturaNo, name);
    };
    screens.printStatement = [this](qint64 key) {
        opened_ << QStringLiteral("statement %1").arg(key);
    };
    book_ = std::make_unique<frmtedarikcidefteri>(screens);
    // The debt entry screen is constructed on the book, so the book has to exist first.
    debtEntry_ = std::make_unique<frmtdborcekle>(*book_);
    // The lambda looks up book_ when a supplier is chosen, not when it is registered.
    search_->registerReceiver(SupplierSearchMode::Defter,
                              [this](const RowRef& supplier) { book_->receiveSupplier(supplier); });
}

void TstSupplierScreens::cleanup() {
    // An answer still queued means a prompt the test expected was never shown.
    QVERIFY(prompts_->allAnswersUsed());
    // The role is set through a free function and not held by a fixture, so it has to be put back
    // here or the next test would run as the limited user.
    setRunRole(QString());
    // Screens go in the reverse order of their construction: the debt entry refers to the book,
    // and the book's callback refers to the search. Prompts, folder and clock outlive the screens
    // that may use them.
    debtEntry_.reset();
    book_.reset();
    search_.reset();
    prompts_.reset();
    folder_.reset();
    clock_.reset();
}

qint64 TstSupplierScreens::addSupplier(const QString& name) {
    SupplierFields fields;
    fields.adi = name;
    fields.sektoru = QStringLiteral("GIDA");
    return suppliers::add(db(), fields);
}

// Reads the display text of one grid column from the view's current model, so it reflects the
// filter and order on screen, unlike balances().
QStringList TstSupplierScreens::column(int column) {
    QStringList texts;
    const QAbstractItemModel* model = grid()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

void TstSupplierScreens::addScreenStoresMaskedPhonesAndClears() {
    frmtedarikciekle add;
    // The first lambda opens the screen and the second works in it while it is up. The second has
    // to close it at the end, here with reject().
    whileShown(
        add, [&] { add.openModal(); },
        [&] {
            // Nothing is written without a name.
            prompts_->answer(Prompts::Ok);
            in<QPushButton>(add, "Button1")->click();
            QCOMPARE(prompts_->last().text,
                     QStringLiteral("Tedarikçi Adı Boş Geçilemez. Lütfen Doldurunuz...!"));
            typeKeys(in<QLineEdit>(add, "Edit1"), QStringLiteral("acme gıda"));
            typeKeys(in<QLineEdit>(add, "MaskEdit2"), QStringLiteral("5321234567"));
            // F5 saves from within the name box. The screen then stays open, empty and focused on
            // the name, ready for the next supplier.
            QTest::keyClick(in<QLineEdit>(add, "Edit1"), Qt::Key_F5);
            QVERIFY(add.isVisible());
            QCOMPARE(in<QLineEdit>(add, "Edit1")->text(), QString());
            QCOMPARE(QApplication::focusWidget(), in<QLineEdit>(add, "Edit1"));
            add.reject();
        });
    const RowSet rows = suppliers::all(db());
    // One row, although saving was tried twice: the attempt without a name wrote nothing.
    QCOMPARE(rows.recordCount(), 1);
    // The typed "acme gıda" is stored in capitals, with the dotless ı becoming I.
    QCOMPARE(rows.row(0).text(QStringLiteral("Adi")), QStringLiteral("ACME GIDA"));
    QCOMPARE(rows.row(0).text(QStringLiteral("Cep")), QStringLiteral("(532)123-4567"));
    // A phone box left alone is stored as its blank mask, not as an empty string, so code testing
    // for a missing number has to allow for the brackets, spaces and dash.
    QCOMPARE(rows.row(0).text(QStringLiteral("Telefon")), QStringLiteral("(   )   -    "));
    QCOMPARE(rows.row(0).text(QStringLiteral("Fax")), QStringLiteral("(   )   -    "));
    QVERIFY(!rows.row(0).boolean(QStringLiteral("YuruyenBakiyeHesapla")));
}

void TstSupplierScreens::editScreenActsOnTheSupplierItLoaded() {
    const qint64 acme = addSupplier(QStringLiteral("ACME"));
    // BETA is the one edited and deleted. It has a supplier on each side, so the test can tell
    // which neighbour is loaded after the delete, and a debt, so it can tell that lines go too.
    const qint64 beta = addSupplier(QStringLiteral("BETA"));
    const qint64 cemal = addSupplier(QStringLiteral("CEMAL"));
    suppliers::addDebt(
        db(), beta,
        {QString(), QStringLiteral("MAL"), tl("5"), QDate(2026, 3, 1), QTime(9, 0), {}});
    frmtedarikciguncelle edit([this]() -> frmtedarikcibul& { return *search_; });
    search_->registerReceiver(SupplierSearchMode::Duzelt,
                              [&edit](const RowRef& supplier) { edit.receiveSupplier(supplier); });

    // With nothing loaded the commands change nothing.
    prompts_->answer(Prompts::Ok);
    edit.save();
    QCOMPARE(prompts_->last().text, notLoadedText);

    whileShown(
        *search_, [&] { edit.findSupplier(); },
        [&] {
            // The keys go to the search box, yet move the list: one Down leads from ACME to BETA,
            // and Return picks it.
            QTest::keyClick(in<QLineEdit>(*search_, "Edit1"), Qt::Key_Down);
            QTest::keyClick(in<QLineEdit>(*search_, "Edit1"), Qt::Key_Return);
        });
    QCOMPARE(edit.loadedSupplier(), beta);
    // Another screen moves the search's current row; the edit screen keeps its supplier.
    search_->moveCursor(frmtedarikcibul::CursorMove::First);
    in<QLineEdit>(edit, "Edit2")->setText(QStringLiteral("KIRTASİYE"));
    prompts_->answer(Prompts::Yes);
    edit.save();
    QCOMPARE(suppliers::byKey(db(), beta).row(0).text(QStringLiteral("Sektoru")),
             QStringLiteral("KIRTASİYE"));
    // ACME is where the search cursor now stands. Its unchanged sector shows that the save went by
    // the loaded key and not by the search's current row.
    QCOMPARE(suppliers::byKey(db(), acme).row(0).text(QStringLiteral("Sektoru")),
             QStringLiteral("GIDA"));

    // Deleting takes the supplier with its lines and loads the neighbour.
    prompts_->answer(Prompts::Yes);
    edit.deleteSupplier();
    QVERIFY(suppliers::byKey(db(), beta).isEmpty());
    QVERIFY(suppliers::lines(db(), beta, suppliers::Kind::All).isEmpty());
    // With neighbours on both sides, the following supplier is loaded, not the preceding one.
    QCOMPARE(edit.loadedSupplier(), cemal);
    QCOMPARE(in<QLineEdit>(edit, "Edit1")->text(), QStringLiteral("CEMAL"));
}

void TstSupplierScreens::bookShowsTheKeyAndOpensTheInvoiceOfADebt() {
    const qint64 acme = addSupplier(QStringLiteral("ACME"));
    const qint64 debt = suppliers::addDebt(db(), acme,
                                           {QStringLiteral("F1"),
                                            QStringLiteral("MAL"),
                                            tl("100"),
                                            QDate(2026, 3, 1),
                                            QTime(9, 0),
                                            {}});
    suppliers::addPayment(db(), acme,
                          {QStringLiteral("ÖDEME"), tl("30"), QDate(2026, 3, 5), QTime(9, 0)});
    // "Seçili Kaydı Sil" asks for a supplier first.
    prompts_->answer(Prompts::Ok);
    in<QPushButton>(*book_, "btn_sil")->click();
    QCOMPARE(prompts_->last().text, notLoadedText);

    load(acme);
    QCOMPARE(in<QLineEdit>(*book_, "edt_kodu")->text(), QString::number(acme));
    QCOMPARE(column(0), QStringList({"F1", ""}));
    // The invoice lines open for a debt only, also for a limited user.
    setRunRole(QStringLiteral("Yetkisiz"));
    grid()->selectRow(1);
    in<QPushButton>(*book_, "SpeedButton1")->click();
    grid()->selectRow(0);
    book_->findChild<QAction*>(QStringLiteral("mnu_faturadetay"))->trigger();
    QCOMPARE(opened_, QStringList({QStringLiteral("invoice %1 F1 ACME").arg(debt)}));
    QCOMPARE(prompts_->shown().size(), 1);
}

// Opens the debt entry through the given callback, so the same steps serve a new debt and a
// correction, then fills the boxes and presses the save button.
void TstSupplierScreens::saveDebt(const std::function<void()>& open, const QString& faturaNo,
                                  const char* amount) {
    whileShown(*debtEntry_, open, [&] {
        retype(in<QLineEdit>(*debtEntry_, "edt_faturano"), faturaNo);
        retype(in<QLineEdit>(*debtEntry_, "edt_aciklama"), QStringLiteral("mal alımı"));
        retype(in<MoneyEdit>(*debtEntry_, "edt_borc"), QString::fromUtf8(amount));
        in<QPushButton>(*debtEntry_, "btnekle")->click();
        // A successful save closes the screen by itself. After a refusal it is still up and has to
        // be dismissed, or the modal call would not return.
        if (debtEntry_->isVisible())
            debtEntry_->reject();
    });
}

void TstSupplierScreens::debtEntryChecksInvoiceNumbersAndAmounts() {
    const qint64 acme = addSupplier(QStringLiteral("ACME"));
    const qint64 beta = addSupplier(QStringLiteral("BETA"));
    suppliers::addDebt(db(), beta,
                       {QStringLiteral("B-1"),
                        QStringLiteral("MAL"),
                        tl("5"),
                        QDate(2026, 3, 1),
                        QTime(9, 0),
                        {}});
    load(acme);
    const auto openNew = [this] { debtEntry_->openNew(); };
    saveDebt(openNew, QStringLiteral("A-1"), "100,5");
    const RowSet saved = suppliers::lines(db(), acme, suppliers::Kind::All);
    QCOMPARE(saved.recordCount(), 1);
    QCOMPARE(saved.row(0).text(QStringLiteral("Aciklama")), QStringLiteral("MAL ALIMI"));
    QCOMPARE(saved.row(0).money(QStringLiteral("Borc")), tl("100,5"));
    QCOMPARE(saved.row(0).date(QStringLiteral("Tarih")), QDate(2026, 3, 15));
    QVERIFY(saved.row(0).isNull(QStringLiteral("OdemeSozuTarihi")));
    const qint64 key = saved.row(0).integer(QStringLiteral("Kimlik"));

    const struct {
        const char* faturaNo;
        const char* amount;
        const char* message;
    } refused[] = {{"B-1", "10", "invoice"},
                   {"A-2", "0", "Borç Miktarı Kısmı Boş Geçilemez  !"},
                   {"A-2", "-5", "Borç miktarı eksi olamaz."},
                   {"A-2", "12.50", "\"Borç Miktarı\" kutusuna yazılan \"12.50\""}};
    for (const auto& attempt : refused) {
        prompts_->answer(Prompts::Ok);
        saveDebt(openNew, QString::fromUtf8(attempt.faturaNo), attempt.amount);
        const QString text = QString::fromUtf8(attempt.message);
        QVERIFY2(text == QLatin1String("invoice") ? prompts_->last().text == invoiceTakenText
                                                  : prompts_->last().text.contains(text),
                 qPrintable(prompts_->last().text));
        QCOMPARE(suppliers::lines(db(), acme, suppliers::Kind::All).recordCount(), 1);
    }

    // A correction may keep its own number, and may not take another supplier's.
    const auto openCorrection = [this, key] { debtEntry_->openCorrection(key); };
    prompts_->answer(Prompts::Ok);
    saveDebt(openCorrection, QStringLiteral("B-1"), "20");
    QCOMPARE(prompts_->last().text, invoiceTakenText);
    QCOMPARE(suppliers::findLine(db(), key)->debt.borc, tl("100,5"));
    saveDebt(openCorrection, QStringLiteral("A-1"), "20");
    QCOMPARE(suppliers::findLine(db(), key)->debt.borc, tl("20"));
    QCOMPARE(balances(acme), QStringList({"20,00"}));
}

void TstSupplierScreens::invoiceLinesRaiseStockAndRefuseUnreadableValues() {
    // The product starts with 5 in stock, bought at 10 and sold at 15 (100000 and 150000 in
    // ten-thousandths).
    db().execute(
        QStringLiteral("INSERT INTO tblstok (Barkodu, Adi, Birim, Adet, AlisFiyati, SatisFiyati, "
                       "Sinirsiz) VALUES ('869', 'ÇAY', 'KUTU', 5, 100000, 150000, 0)"));
    const qint64 acme = addSupplier(QStringLiteral("ACME"));
    const qint64 debt = suppliers::addDebt(db(), acme,
                                           {QStringLiteral("F1"),
                                            QStringLiteral("MAL"),
                                            tl("50"),
                                            QDate(2026, 3, 1),
                                            QTime(9, 0),
                                            {}});
    frmfaturadetay invoice;
    // Rows are changed through this pointer, so the cast holds only while the grid shows a plain
    // QStandardItemModel; a proxy model in between would break it.
    auto* lines = static_cast<QStandardItemModel*>(in<QTableView>(invoice, "DBGrid1")->model());
    whileShown(
        invoice, [&] { invoice.openFor(debt, QStringLiteral("F1"), QStringLiteral("ACME")); },
        [&] {
            QCOMPARE(in<QDateEdit>(invoice, "dt_sonkullanmatarihi")->date(), QDate(2028, 3, 15));
            // A barcode no product has empties the name and zeroes the prices.
            in<QLineEdit>(invoice, "edt_barkodu")->setText(QStringLiteral("869"));
            QCOMPARE(in<QComboBox>(invoice, "edt_adi")->currentText(), QStringLiteral("ÇAY"));
            in<QLineEdit>(invoice, "edt_barkodu")->setText(QStringLiteral("000"));
            QCOMPARE(in<QComboBox>(invoice, "edt_adi")->currentText(), QString());
            // An unreadable quantity is refused before anything is written.
            in<QLineEdit>(invoice, "edt_barkodu")->clear();
            // With the barcode box empty, the product is found by its name alone.
            in<QComboBox>(invoice, "edt_adi")->setEditText(QStringLiteral("ÇAY"));
            // The dot makes this unreadable; the same quantity written "2,5" is accepted further
            // down.
            in<QLineEdit>(invoice, "edt_adet")->setText(QStringLiteral("2.5"));
            in<MoneyEdit>(invoice, "moneyedt_alis")->setMoney(tl("10"));
            prompts_->answer(Prompts::Ok);
            in<QPushButton>(invoice, "btn_kaydet")->click();
            QCOMPARE(lines->rowCount(), 0);
            // The existing product takes the quantity; its barcode and prices stay.
            in<QLineEdit>(invoice, "edt_adet")->setText(QStringLiteral("2,5"));
            prompts_->answer(Prompts::Yes);
            in<QPushButton>(invoice, "btn_kaydet")->click();
            // Since the name matches a product in stock, the screen asks for consent to update it
            // before saving.
            QCOMPARE(prompts_->last().caption, QStringLiteral("Güncelleme Onay"));
            QCOMPARE(lines->rowCount(), 1);
            // After a save the quantity box returns to 1 for the next line.
            QCOMPARE(in<QLineEdit>(invoice, "edt_adet")->text(), QStringLiteral("1"));
            // A quantity edited in the list that does not read leaves the line as it was.
            prompts_->answer(Prompts::Ok);
            // Setting the item's text makes the model report a change just as an edit in the grid
            // does, so the screen's own check runs and puts 2,5 back.
            lines->item(0, 2)->setText(QStringLiteral("iki"));
            QCOMPARE(prompts_->last().kind, QStringLiteral("message"));
            QCOMPARE(lines->item(0, 2)->text(), QStringLiteral("2,5"));
            lines->item(0, 2)->setText(QStringLiteral("3"));
            // The total follows the edited quantity: 3 x 10,00 = 30,00.
            QVERIFY(in<QLineEdit>(invoice, "edt_tutartoplam")
                        ->text()
                        .contains(QStringLiteral("30,00")));
            invoice.reject();
        });
    const std::optional<stock::Product> tea = stock::productNamed(db(), QStringLiteral("ÇAY"));
    // The 5 in stock plus the 2,5 saved. The later edit of the line to 3 changed the line and the
    // total but not the stock.
    QCOMPARE(tea->quantity, 7.5);
    // The line was saved with an empty barcode box, and that did not wipe the product's barcode.
    QCOMPARE(tea->barcode, QStringLiteral("869"));
    QCOMPARE(tea->salePrice, tl("15"));
    const RowSet stored = suppliers::invoiceLines(db(), debt);
    QCOMPARE(stored.recordCount(), 1);
    // The edit made in the grid reached the database, replacing the 2,5 first saved.
    QCOMPARE(stored.row(0).real(QStringLiteral("Adet")), 3.0);
    QCOMPARE(stored.row(0).text(QStringLiteral("AlinanYer")), QStringLiteral("ACME"));
}

// The class declares Q_OBJECT in a .cpp file, so the moc output has to be included here, after the
// class definition.
TELLAVO_TEST_CLASS(TstSupplierScreens)
#include "tst_supplierscreens.moc"
