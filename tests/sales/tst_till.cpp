#include "app/screenregistry.h"
#include "common/moneyedit.h"
#include "common/numbercheck.h"
#include "common/numberformat.h"
#include "common/role.h"
#include "customers/customerrecords.h"
#include "customers/frmmusteribul.h"
#include "sales/frmpesinsatis.h"
#include "salesfixture.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/recordingsounds.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace salesfixture;

namespace {

// Finds a control by object name and type together, so a control of another type under that name
// counts as missing. qFatal() ends the whole run, which is why callers can use the pointer without
// a check.
template <typename T> T* in(QWidget& screen, const char* name) {
    T* found = screen.findChild<T*>(QString::fromUtf8(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Expected amounts pass through currencyText(), so the tests do not spell out the currency format
// themselves.
QString money(const char* text) {
    return currencyText(tl(text));
}

const QString refusal =
    QStringLiteral("Yetkisiz Kullanıcının bu ekranı görüntüleme yetkisi bulunmamaktadır.");
const QString deleteQuestion = QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?");
const QString returnQuestion = QStringLiteral(
    "İade alma işlemi gerçekleştirilecek. Ürün peşin satış detay tablosundan silinip, Kasa "
    "Defteri Giren Tutarından düşülecek, Ürünün miktarı, Mevcut ürünün miktarına eklenecek. "
    "İşleme devam edilsin mi ?");
const QString closeQuestion = QStringLiteral("Sepette ürünler görünüyor. Satış iptal edilsin mi ?");
const QString checkBoth = QStringLiteral(" Miktarı ve fiyatı kontrol ediniz.");
const QString lineTooLarge = QStringLiteral("Bu miktar ve fiyatla satırın tutarı, programın "
                                            "saklayabileceği en büyük tutarı aşıyor.") +
                             checkBoth;
const QString belowAKurus = QStringLiteral("Bu miktar ve fiyatla satırın tutarı bir kuruştan az "
                                           "oluyor; satış 0,00 tutar, stok ise yine de düşerdi.") +
                            checkBoth;
const QString totalTooLarge = QStringLiteral("Bu satırla sepetin toplamı, programın "
                                             "saklayabileceği en büyük tutarı aşıyor.") +
                              checkBoth;

} // namespace

// The till as the cashier uses it, through its controls.
class TstTill : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void scannedSaleWithTotalAndChange();
    void enterAddsTheProductTheTextEquals_data();
    void enterAddsTheProductTheTextEquals();
    void buyerPaysTheTotalRoundedToTheKurus_data();
    void buyerPaysTheTotalRoundedToTheKurus();
    void keptBasketRowThatCannotBeSoldIsOfferedForRemoval_data();
    void keptBasketRowThatCannotBeSoldIsOfferedForRemoval();
    void basketTotalBeyondTheMoneyRangeIsRefused();
    void saleIsPostedWhenTheSettingSaysSo_data();
    void saleIsPostedWhenTheSettingSaysSo();
    void badBasketEditsChangeNothing_data();
    void badBasketEditsChangeNothing();
    void cellStillBeingTypedIsSold();
    void emptyBasketIsNotSold();
    void searchByNameAndTheArrows();
    void scannedBurstIsFoundByItsBarcodeWithoutSearchingTheList();
    void buyerOfTheSale_data();
    void buyerOfTheSale();
    void basketSurvivesARestartAndClosingAsks();
    void receiptThatCannotBePrintedIsToldAfterTheSale();
    void pastSalesPage();
    void limitedUserIsRefusedEveryChange_data();
    void limitedUserIsRefusedEveryChange();
    void expiryIsAskedOrWarnedOf_data();
    void expiryIsAskedOrWarnedOf();

private:
    // Asked from the registry each time and not kept, because the restart test replaces screens_
    // and a stored reference would dangle.
    frmpesinsatis& till() { return screens_->pesinsatis(); }
    QTableView* grid(const char* name) { return in<QTableView>(till(), name); }
    // Opens the till, runs the steps and closes it (the basket must then be empty or the
    // closing answered).
    void atTheTill(const std::function<void()>& steps) {
        whileShown(
            till(), [&] { till().openModal(); },
            [&] {
                steps();
                // Runs even when a check inside the steps fails: QCOMPARE then returns from the
                // steps lambda only, and the till still gets closed.
                till().reject();
            });
    }
    // The Return after the code is what puts the product into the basket.
    void scan(const QString& barcode) {
        QLineEdit* box = in<QLineEdit>(till(), "edt_barkodu");
        typeKeys(box, barcode);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Writes to the model directly, as a finished cell edit would, without opening an editor.
    // Column 3 is the quantity and column 4 the price.
    void editBasket(int row, int column, const QString& text) {
        QAbstractItemModel* model = grid("DBGrid2")->model();
        model->setData(model->index(row, column), text);
    }
    QString label(const char* name) { return in<QLabel>(till(), name)->text(); }
    // Finds the command by its visible text among the actions of the grid and triggers it without
    // opening a menu. QFAIL leaves this helper only: the test is marked as failed, but its
    // remaining steps go on.
    void triggerMenu(const char* gridName, const QString& text) {
        for (QAction* action : grid(gridName)->actions()) {
            if (action->text() == text)
                return action->trigger();
        }
        QFAIL("no such menu command");
    }
    // Sells through cashsale without the till and always with a posting. No payment type or buyer
    // is set. Since putInBasket() adds line by line, times is also the number of lines in the
    // sale.
    qint64 sellNow(qint64 product, int times = 1) {
        putInBasket(product, times);
        cashsale::Sale sale;
        sale.date = QDate(2024, 3, 15);
        sale.time = QTime(14, 5, 9);
        return cashsale::confirm(db(), sale, true)->key;
    }

    // Members stand in the order in which init() creates them; cleanup() releases them the other
    // way round.
    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<RecordingSounds> sounds_;
    std::unique_ptr<ScreenRegistry> screens_;
};

void TstTill::init() {
    // The extra 500 ms show that a stored time keeps whole seconds only: Saat must read 14:05:09.
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9, 500)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    prompts_ = std::make_unique<ScriptedPrompts>();
    sounds_ = std::make_unique<RecordingSounds>();
    // The screens come last, when database, prompts and sounds are already in place for them.
    screens_ = std::make_unique<ScreenRegistry>();
}

// The role is reset before the check, because a failing QVERIFY returns at once and the limited
// role would then carry over into the next test.
void TstTill::cleanup() {
    setRunRole(QString());
    // An answer left over means that a question the test expected was never asked.
    QVERIFY(prompts_->allAnswersUsed());
    // Screens go first, while the prompts, the database and the clock they work with still exist.
    screens_.reset();
    sounds_.reset();
    prompts_.reset();
    folder_.reset();
    clock_.reset();
}

// One sale from scan to table. Two scans at 12,50 and a quantity of 2 for the first line give 2 x
// 12,50 + 12,50 = 37,50.
void TstTill::scannedSaleWithTotalAndChange() {
    const qint64 cheese =
        addProduct(QStringLiteral("PEYNİR"), "12,50", 10, false, QStringLiteral("8690001"));
    const qint64 service =
        addProduct(QStringLiteral("DİLİMLEME"), "12,50", 1, true, QStringLiteral("8690002"));
    atTheTill([&] {
        QCOMPARE(label("lbl_toplam"), money("0"));
        scan(QStringLiteral("8690001"));
        scan(QStringLiteral("8690002"));
        QCOMPARE(in<QLineEdit>(till(), "edt_barkodu")->text(), QString());
        QCOMPARE(grid("DBGrid2")->model()->rowCount(), 2);
        editBasket(0, 3, QStringLiteral("2"));
        QCOMPARE(label("lbl_toplam"), money("37,50"));
        // Each label shows its note less the total: 5 - 37,50 = -32,50 and 200 - 37,50 = 162,50. A
        // minus means that the note does not cover the sale.
        const std::pair<const char*, const char*> change[] = {
            {"lbl_5", "-32,50"}, {"lbl_10", "-27,50"}, {"lbl_20", "-17,50"},
            {"lbl_50", "12,50"}, {"lbl_100", "62,50"}, {"lbl_200", "162,50"}};
        for (const auto& [name, figure] : change)
            QCOMPARE(label(name), money(figure));
        auto* tendered = in<MoneyEdit>(till(), "mnyedt_kdeger");
        // Cleared first so that the typed digits do not join an amount already in the box.
        tendered->clear();
        typeKeys(tendered, QStringLiteral("200"));
        QCOMPARE(label("lbl_kdeger"), money("162,50"));
        // F5 must sell with the key going to the basket grid; emptyBasketIsNotSold() sends it to
        // the barcode box.
        QTest::keyClick(grid("DBGrid2"), Qt::Key_F5);

        QCOMPARE(sounds_->played.size(), 1);
        // After the sale the total is a bare 0,00, not the currency text of the empty till at the
        // start, and the change labels go blank instead of showing a change on zero.
        QCOMPARE(label("lbl_toplam"), QStringLiteral("0,00"));
        QCOMPARE(label("lbl_50"), QString());
        QCOMPARE(grid("DBGrid2")->model()->rowCount(), 0);
    });
    const RowSet sales = db().query(QStringLiteral("SELECT * FROM tblpesinislem"));
    QCOMPARE(sales.recordCount(), 1);
    QCOMPARE(sales.row(0).money(QStringLiteral("Tutar")), tl("37,50"));
    QCOMPARE(sales.row(0).text(QStringLiteral("MusAdiSoyadi")), cashsale::walkInBuyer);
    // Key 0 marks a buyer who is not a registered customer.
    QCOMPARE(sales.row(0).integer(QStringLiteral("MusteriKimlik")), 0);
    QCOMPARE(sales.row(0).text(QStringLiteral("Tarih")), QStringLiteral("2024-03-15"));
    QCOMPARE(sales.row(0).text(QStringLiteral("Saat")), QStringLiteral("14:05:09"));
    QCOMPARE(rowsOf("tblpesinislemdetay"), 2);
    // Only the counted product goes down, 10 - 2; the unlimited one stays at 1.
    QCOMPARE(stockOf(cheese), 8.0);
    QCOMPARE(stockOf(service), 1.0);
    QVERIFY(cashsale::basketIsEmpty(db()));
}

void TstTill::enterAddsTheProductTheTextEquals_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("arrows");
    QTest::addColumn<QString>("sold");
    QTest::addColumn<QString>("price");
    const QString barcode = QStringLiteral("edt_barkodu"), name = QStringLiteral("edt_urunadi");
    // ÇAY ŞEKERİ was recorded first, so it heads every list it is in.
    QTest::newRow("scan equal to a shorter code") << barcode << "86900" << QList<int>() << "TUZ"
                                                  << "3,33";
    QTest::newRow("scan of the longer code") << barcode << "8690001" << QList<int>() << "ÇAY ŞEKERİ"
                                             << "14,575";
    QTest::newRow("part of a code: the first listed")
        << barcode << "869" << QList<int>() << "ÇAY ŞEKERİ"
        << "14,575";
    QTest::newRow("name equal to a product's") << name << "şeker" << QList<int>() << "ŞEKER"
                                               << "20";
    QTest::newRow("part of a name: the first listed")
        << name << "şek" << QList<int>() << "ÇAY ŞEKERİ"
        << "14,575";
    QTest::newRow("the row the arrows chose over the equal name")
        << name << "şeker" << QList<int>{Qt::Key_Down, Qt::Key_Up} << "ÇAY ŞEKERİ"
        << "14,575";
}

void TstTill::enterAddsTheProductTheTextEquals() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QList<int>, arrows);
    QFETCH(QString, sold);
    QFETCH(QString, price);
    addProduct(QStringLiteral("ÇAY ŞEKERİ"), "14,575", 10, false, QStringLiteral("8690001"));
    addProduct(QStringLiteral("TUZ"), "3,33", 10, false, QStringLiteral("86900"));
    addProduct(QStringLiteral("ŞEKER"), "20", 10, false, QStringLiteral("5000"));
    prompts_->answer(Prompts::Yes); // the closing question: the basket is full
    atTheTill([&] {
        auto* search = in<QLineEdit>(till(), box.toUtf8().constData());
        search->setFocus();
        typeKeys(search, typed);
        for (int key : arrows)
            QTest::keyClick(search, Qt::Key(key));
        QTest::keyClick(search, Qt::Key_Return);
        const std::vector<cashsale::BasketLine> lines = cashsale::basket(db());
        QCOMPARE(int(lines.size()), 1);
        QCOMPARE(lines.front().name, sold);
        QCOMPARE(lines.front().price, tl(price.toUtf8().constData()));
        QCOMPARE(search->text(), QString());
    });
}

void TstTill::buyerPaysTheTotalRoundedToTheKurus_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("changeOfFive");
    QTest::newRow("half a kuruş rounds up") << "3,33"
                                            << "1,5"
                                            << "5"
                                            << "0";
    QTest::newRow("just below half a kuruş") << "4,9849"
                                             << "1"
                                             << "4,98"
                                             << "0,02";
}

void TstTill::buyerPaysTheTotalRoundedToTheKurus() {
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    QFETCH(QString, shown);
    QFETCH(QString, changeOfFive);
    putInBasket(addProduct(QStringLiteral("UN"), price.toUtf8().constData(), 10));
    atTheTill([&] {
        editBasket(0, 3, quantity);
        QCOMPARE(label("lbl_toplam"), money(shown.toUtf8().constData()));
        QCOMPARE(label("lbl_5"), money(changeOfFive.toUtf8().constData()));
        auto* tendered = in<MoneyEdit>(till(), "mnyedt_kdeger");
        tendered->setFocus();
        tendered->selectAll();
        typeKeys(tendered, QStringLiteral("5"));
        QCOMPARE(label("lbl_kdeger"), money(changeOfFive.toUtf8().constData()));
        QTest::keyClick(tendered, Qt::Key_F5);
    });
    // The sale itself keeps the exact sum of its lines.
    const RowSet sale = db().query(QStringLiteral("SELECT Tutar FROM tblpesinislem"));
    QCOMPARE(sale.row(0).money(QStringLiteral("Tutar")),
             tl(price.toUtf8().constData()).times(*quantityFromText(quantity)));
}

void TstTill::keptBasketRowThatCannotBeSoldIsOfferedForRemoval_data() {
    QTest::addColumn<bool>("removed");
    QTest::newRow("taken out") << true;
    QTest::newRow("kept") << false;
}

void TstTill::keptBasketRowThatCannotBeSoldIsOfferedForRemoval() {
    QFETCH(bool, removed);
    // Rows an older version stored without checks: a quantity no amount can hold, and one
    // that sells for nothing.
    putInBasket(addProduct(QStringLiteral("ELMA"), "4,5", 10));
    const qint64 flour = addProduct(QStringLiteral("UN"), "20", 10);
    putInBasket(flour, 2);
    db().execute(QStringLiteral("UPDATE tblsepet SET Miktar=1e15 WHERE Kimlik=2"));
    db().execute(QStringLiteral("UPDATE tblsepet SET Miktar=0.0000004 WHERE Kimlik=3"));
    for (int row = 0; row < 2; ++row)
        prompts_->answer(removed ? Prompts::Yes : Prompts::No);
    if (!removed) {
        prompts_->answer(Prompts::Ok);  // the sale refused
        prompts_->answer(Prompts::Yes); // the closing question
    }
    atTheTill([&] {
        QCOMPARE(prompts_->shown().size(), 2);
        QCOMPARE(prompts_->shown()[0].text,
                 QStringLiteral("Sepetteki 2. satır (UN, miktar 1e+15) "
                                "satılamıyor: ") +
                     lineTooLarge + QStringLiteral("\n\nBu satır sepetten çıkarılsın mı ?"));
        QCOMPARE(prompts_->shown()[0].caption, QStringLiteral("Sepet Uyarısı"));
        QVERIFY(prompts_->shown()[1].text.contains(belowAKurus));
        // Painting the rows asks nothing more.
        grid("DBGrid2")->grab();
        QCOMPARE(grid("DBGrid2")->model()->rowCount(), removed ? 1 : 3);
        QCOMPARE(label("lbl_toplam"), removed ? money("4,5") : QStringLiteral("Hesaplanamıyor"));
        QTest::keyClick(grid("DBGrid2"), Qt::Key_F5);
        if (!removed)
            QVERIFY(prompts_->last().text.startsWith(QStringLiteral("Sepetteki 2. satır (UN")));
        QCOMPARE(rowsOf("tblpesinislem"), removed ? 1 : 0);
    });
    QCOMPARE(stockOf(flour), 10.0);
}

void TstTill::basketTotalBeyondTheMoneyRangeIsRefused() {
    // One row alone is held; two together are not.
    const Money half = Money::fromWhole(500'000'000'000'000);
    const qint64 gold = addProduct(QStringLiteral("ALTIN"), "1", 10, false, QStringLiteral("79"));
    db().execute(QStringLiteral("UPDATE tblstok SET SatisFiyati=:fiyat WHERE Kimlik=:k"),
                 {{QStringLiteral("fiyat"), half}, {QStringLiteral("k"), gold}});
    prompts_->answer(Prompts::Ok);  // the refused second row
    prompts_->answer(Prompts::Yes); // the closing question
    atTheTill([&] {
        scan(QStringLiteral("79"));
        scan(QStringLiteral("79"));
        QCOMPARE(prompts_->shown().size(), 1);
        QCOMPARE(prompts_->last().text, totalTooLarge);
        QCOMPARE(grid("DBGrid2")->model()->rowCount(), 1);
        QCOMPARE(label("lbl_toplam"), currencyText(half));
    });
}

// Card without posting is left out: when nothing is posted, the test ends before the payment type
// is looked at.
void TstTill::saleIsPostedWhenTheSettingSaysSo_data() {
    QTest::addColumn<bool>("posting");
    QTest::addColumn<bool>("card");
    QTest::newRow("posted, cash") << true << false;
    QTest::newRow("posted, card") << true << true;
    QTest::newRow("not posted") << false << false;
}

void TstTill::saleIsPostedWhenTheSettingSaysSo() {
    QFETCH(bool, posting);
    QFETCH(bool, card);
    // The setting is stored before the till opens, and the same sale is then made in every row of
    // the data.
    setSetting("OtoPesinGelir", posting);
    putInBasket(addProduct(QStringLiteral("ÇAY"), "1,5", 10), 3);
    atTheTill([&] {
        in<QRadioButton>(till(), card ? "rdbtn_kart" : "rdbtn_nakit")->click();
        in<QPushButton>(till(), "spdbtn_satisonay")->click();
    });
    const RowSet cash = db().query(QStringLiteral("SELECT * FROM tblkasa"));
    QCOMPARE(cash.recordCount(), posting ? 1 : 0);
    // Without a posting there is no cash row to read below.
    if (!posting)
        return;
    const RowSet sale = db().query(QStringLiteral("SELECT * FROM tblpesinislem"));
    QCOMPARE(cash.row(0).text(QStringLiteral("Tur")), QStringLiteral("Giren"));
    QCOMPARE(cash.row(0).text(QStringLiteral("Tip")),
             card ? QStringLiteral("Kart") : QStringLiteral("Nakit"));
    QCOMPARE(cash.row(0).text(QStringLiteral("Aciklama")),
             QStringLiteral("PEŞİN MÜŞTERİ PEŞİN SATIŞ"));
    // Three lines at 1,5.
    QCOMPARE(cash.row(0).money(QStringLiteral("Giren")), tl("4,5"));
    // Sale and posting must carry the same date and time, so both are compared with each other and
    // not with a literal.
    QCOMPARE(cash.row(0).text(QStringLiteral("Tarih")), sale.row(0).text(QStringLiteral("Tarih")));
    QCOMPARE(cash.row(0).text(QStringLiteral("Saat")), sale.row(0).text(QStringLiteral("Saat")));
}

void TstTill::badBasketEditsChangeNothing_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString positive = QStringLiteral("Miktar sıfırdan büyük olmalıdır.");
    QTest::newRow("zero quantity") << 3 << "0" << positive;
    QTest::newRow("negative quantity") << 3 << "-1" << positive;
    QTest::newRow("unreadable quantity")
        << 3 << "iki"
        << "Miktar olarak yazılan \"iki\" bir sayı olarak okunamadı. Ondalıkları virgülle "
           "ayırınız (örnek: 12,5).";
    QTest::newRow("negative price") << 4 << "-0,50"
                                    << "Fiyat eksi olamaz.";
    QTest::newRow("quantity beyond the money range")
        << 3 << "1.000.000.000.000.000" << lineTooLarge;
    QTest::newRow("quantity below what an amount reads") << 3 << "0,0000004" << belowAKurus;
    QTest::newRow("quantity that prices below a kuruş") << 3 << "0,0004" << belowAKurus;
    QTest::newRow("price that comes to less than a kuruş") << 4 << "0,0099" << belowAKurus;
    QTest::newRow("unreadable price")
        << 4 << "1,2,3"
        << "Fiyat olarak yazılan \"1,2,3\" bir tutar olarak okunamadı. Kuruşu virgülle "
           "ayırınız; nokta yalnızca binlikleri ayırır (örnek: 1.234,56).";
}

void TstTill::badBasketEditsChangeNothing() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    putInBasket(addProduct(QStringLiteral("UN"), "20", 10));
    // Answers are used up in the order in which the prompts come: Ok for the message about the
    // edit, then Yes for the closing.
    prompts_->answer(Prompts::Ok);
    prompts_->answer(Prompts::Yes); // the closing question: the basket is still full
    atTheTill([&] {
        editBasket(0, column, typed);
        // The first prompt, since closing will add another one after it.
        QCOMPARE(prompts_->shown().first().text, message);
        QCOMPARE(label("lbl_toplam"), money("20"));
        // Read from the database as well, because a grid showing the old figure does not prove
        // that nothing was stored.
        const std::vector<cashsale::BasketLine> lines = cashsale::basket(db());
        QCOMPARE(lines.front().quantity, 1.0);
        QCOMPARE(lines.front().price, tl("20"));
    });
    QCOMPARE(prompts_->last().text, closeQuestion);
}

// The 4 stands only in the open cell editor when the sale is confirmed. The till has to take it
// over first, or it would sell 1 for 2,25 and not 4 for 9.
void TstTill::cellStillBeingTypedIsSold() {
    putInBasket(addProduct(QStringLiteral("LOKUM"), "2,25", 10));
    atTheTill([&] {
        QTableView* basket = grid("DBGrid2");
        const QModelIndex quantity = basket->model()->index(0, 3);
        basket->setCurrentIndex(quantity);
        basket->edit(quantity);
        auto* editor = qobject_cast<QLineEdit*>(basket->indexWidget(quantity));
        QVERIFY(editor);
        editor->setText(QStringLiteral("4"));
        // click() does not move the keyboard focus, so the editor is not closed by losing it, as
        // it might be with a real mouse.
        in<QPushButton>(till(), "spdbtn_satisonay")->click();
    });
    const RowSet line = db().query(QStringLiteral("SELECT * FROM tblpesinislemdetay"));
    QCOMPARE(line.row(0).real(QStringLiteral("Miktar")), 4.0);
    QCOMPARE(saleAmount(line.row(0).integer(QStringLiteral("islemid"))), exact("9"));
}

// One answer is enough: with an empty basket, closing the till asks nothing. The refused sale must
// leave neither a row nor a sound.
void TstTill::emptyBasketIsNotSold() {
    prompts_->answer(Prompts::Ok);
    atTheTill([&] { QTest::keyClick(in<QLineEdit>(till(), "edt_barkodu"), Qt::Key_F5); });
    QCOMPARE(prompts_->last().text,
             QStringLiteral("Satış işlemi için \"Ürün Bilgileri\" alanında yer alan ürün "
                            "listesinden sepete ürün eklemeniz gerekmektedir"));
    QCOMPARE(prompts_->last().caption, QStringLiteral("Satış Onay Uyarı"));
    QCOMPARE(rowsOf("tblpesinislem"), 0);
    QVERIFY(sounds_->played.isEmpty());
}

void TstTill::searchByNameAndTheArrows() {
    addProduct(QStringLiteral("IŞIK AMPUL"), "30", 5, false, QStringLiteral("111"));
    addProduct(QStringLiteral("İNCE IŞIK"), "40", 5, false, QStringLiteral("222"));
    addProduct(QStringLiteral("SABUN"), "10", 5, false, QStringLiteral("333"));
    prompts_->answer(Prompts::Ok);
    atTheTill([&] {
        QCOMPARE(grid("DBGrid1")->model()->rowCount(), 3);
        QLineEdit* name = in<QLineEdit>(till(), "edt_urunadi");
        typeKeys(name, QStringLiteral("ışık"));
        QCOMPARE(name->text(), QStringLiteral("IŞIK"));
        // The list narrows once the typing pauses.
        QTRY_COMPARE(grid("DBGrid1")->model()->rowCount(), 2);
        QTest::keyClick(name, Qt::Key_Down);
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(cashsale::basket(db()).front().name, QStringLiteral("İNCE IŞIK"));
        typeKeys(name, QStringLiteral("yok"));
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(prompts_->last().text,
                 QStringLiteral("Ürün bulanamadı. Ürün adını kontrol ediniz."));
        QCOMPARE(name->text(), QString());
        cashsale::emptyBasket(db());
    });
}

void TstTill::scannedBurstIsFoundByItsBarcodeWithoutSearchingTheList() {
    addProduct(QStringLiteral("ÇAY"), "30", 5, false, QStringLiteral("8690000000017"));
    addProduct(QStringLiteral("TUZ"), "10", 5, false, QStringLiteral("8690000000024"));
    atTheTill([&] {
        QAbstractItemModel* list = grid("DBGrid1")->model();
        int searches = 0;
        const QMetaObject::Connection counting =
            connect(list, &QAbstractItemModel::modelReset, [&searches] { ++searches; });
        // A scanner's thirteen keys and Enter, faster than anyone types.
        scan(QStringLiteral("8690000000024"));
        QCOMPARE(cashsale::basket(db()).back().name, QStringLiteral("TUZ"));
        QTest::qWait(150);
        QCOMPARE(searches, 0);
        QCOMPARE(list->rowCount(), 2);

        // A person's keys, a pause after each: the list narrows as they type.
        QLineEdit* box = in<QLineEdit>(till(), "edt_barkodu");
        QTest::keyClicks(box, QStringLiteral("869"));
        QTRY_COMPARE(searches, 1);
        QTest::keyClicks(box, QStringLiteral("0000000017"));
        QTRY_COMPARE(list->rowCount(), 1);
        QCOMPARE(searches, 2);
        disconnect(counting);
        cashsale::emptyBasket(db());
    });
}

// An empty after keeps the chosen customer, "pesin" is a marker for clicking the walk-in button,
// and other text is typed over the name.
void TstTill::buyerOfTheSale_data() {
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("buyer");
    QTest::addColumn<bool>("registered");
    QTest::newRow("chosen customer") << ""
                                     << "ALİ VELİ" << true;
    QTest::newRow("name typed over the customer") << "ayşe"
                                                  << "AYŞE" << false;
    QTest::newRow("walk-in chosen again") << "pesin"
                                          << "PEŞİN MÜŞTERİ" << false;
}

void TstTill::buyerOfTheSale() {
    QFETCH(QString, after);
    QFETCH(QString, buyer);
    QFETCH(bool, registered);
    CustomerFields fields;
    fields.adi = QStringLiteral("ALİ");
    fields.soyadi = QStringLiteral("VELİ");
    const qint64 ali = customers::add(db(), fields, Money());
    putInBasket(addProduct(QStringLiteral("SİMİT"), "5", 10));
    atTheTill([&] {
        // Must be set up before the click: the click opens the customer search modally and does
        // not return until that is closed.
        whenModalShown([&](QWidget*) {
            frmmusteribul& search = screens_->musteribul();
            QCOMPARE(search.display(), CustomerSearchMode::PesinSatis);
            search.chooseCurrent();
        });
        in<QRadioButton>(till(), "rdbtn_kayitli")->click();
        QLineEdit* name = in<QLineEdit>(till(), "edt_adsoyad");
        QCOMPARE(name->text(), QStringLiteral("ALİ VELİ"));
        if (after == QLatin1String("pesin")) {
            in<QRadioButton>(till(), "rdbtn_pesin")->click();
        } else if (!after.isEmpty()) {
            // Selected so that the typing replaces the customer's name and is not added to it.
            name->selectAll();
            typeKeys(name, after);
        }
        in<QPushButton>(till(), "spdbtn_satisonay")->click();
    });
    const RowSet sale = db().query(QStringLiteral("SELECT * FROM tblpesinislem"));
    QCOMPARE(sale.row(0).text(QStringLiteral("MusAdiSoyadi")), buyer);
    // The name and the key must change together. Typing over the name or going back to the walk-in
    // drops the link to the customer, leaving key 0.
    QCOMPARE(sale.row(0).integer(QStringLiteral("MusteriKimlik")), registered ? ali : 0);
}

// The first closing is answered No and the till stays open; after the restart the closing is
// answered Yes, which empties the basket.
void TstTill::basketSurvivesARestartAndClosingAsks() {
    addProduct(QStringLiteral("ELMA"), "4,5", 10, false, QStringLiteral("5001"));
    prompts_->answer(Prompts::No);
    // atTheTill() does not fit here, as its closing would ask a second time.
    whileShown(
        till(), [&] { till().openModal(); },
        [&] {
            scan(QStringLiteral("5001"));
            scan(QStringLiteral("5001"));
            till().reject();
            QVERIFY(till().isVisible());
            // hide() ends the modal showing without the closing question and so keeps the basket
            // full.
            till().hide();
        });
    QCOMPARE(prompts_->last().text, closeQuestion);
    QCOMPARE(prompts_->last().caption, QStringLiteral("Satış İptal Onayı"));

    // The program stops with the basket full and starts again.
    screens_.reset();
    // The old screens are already gone here, so the basket shown by the new till can only come
    // from the reopened database.
    folder_->openShared();
    screens_ = std::make_unique<ScreenRegistry>();
    prompts_->answer(Prompts::Yes);
    atTheTill([&] {
        QCOMPARE(grid("DBGrid2")->model()->rowCount(), 2);
        QCOMPARE(label("lbl_toplam"), money("9"));
    });
    // atTheTill() closed the till with the queued Yes: this time it is hidden and the stored
    // basket is gone, along with the total.
    QVERIFY(!till().isVisible());
    QVERIFY(cashsale::basketIsEmpty(db()));
    QCOMPARE(label("lbl_toplam"), QStringLiteral("0,00"));
}

void TstTill::receiptThatCannotBePrintedIsToldAfterTheSale() {
    setSetting("TermalYazici", QStringLiteral("OLMAYAN YAZICI"));
    putInBasket(addProduct(QStringLiteral("KALEM"), "3", 10));
    prompts_->answer(Prompts::Ok);
    atTheTill([&] {
        in<QCheckBox>(till(), "chkbx_fisyazdir")->setChecked(true);
        in<QPushButton>(till(), "spdbtn_satisonay")->click();
    });
    QVERIFY(prompts_->last().text.startsWith(QStringLiteral(
        "Satış kaydedildi, ancak fiş yazdırılamadı: \"OLMAYAN YAZICI\" adlı yazıcı bulunamadı.")));
    QCOMPARE(rowsOf("tblpesinislem"), 1);
    QCOMPARE(sounds_->played.size(), 1);
}

// Walks two sales down to nothing: 2 x 150 = 300 and 150, together 450, with the stock at 10 - 3 =
// 7 before the first step.
void TstTill::pastSalesPage() {
    const qint64 counted = addProduct(QStringLiteral("BAL"), "150", 10);
    const qint64 first = sellNow(counted, 2);
    const qint64 second = sellNow(counted);
    atTheTill([&] {
        // Page 1 holds the past sales: DBGrid3 lists the sales and DBGrid4 the lines of the
        // current one, at first the sale of 300.
        in<QTabWidget>(till(), "PageControl1")->setCurrentIndex(1);
        QCOMPARE(grid("DBGrid3")->model()->rowCount(), 2);
        QCOMPARE(in<QLineEdit>(till(), "edt_tutartoplam")->text(), money("450"));
        QCOMPARE(grid("DBGrid4")->model()->rowCount(), 2);
        QCOMPARE(in<QLineEdit>(till(), "edt_detaytoplam")->text(), money("300"));

        // A return answered No changes nothing; Yes gives the stock back.
        prompts_->answer(Prompts::No);
        // Each answer is queued just before its command, so it cannot be taken by another
        // question.
        triggerMenu("DBGrid4", QStringLiteral("İade Al"));
        QCOMPARE(prompts_->last().text, returnQuestion);
        QCOMPARE(prompts_->last().caption, QStringLiteral("Güncelleme Onay"));
        QCOMPARE(stockOf(counted), 7.0);
        QCOMPARE(grid("DBGrid4")->model()->rowCount(), 2);
        prompts_->answer(Prompts::Yes);
        triggerMenu("DBGrid4", QStringLiteral("İade Al"));
        // One piece comes back, 7 + 1 = 8. The sale drops to 150 and the total of the page from
        // 450 to 300, without the page being opened again.
        QCOMPARE(stockOf(counted), 8.0);
        QCOMPARE(saleAmount(first), exact("150"));
        QCOMPARE(postedAmount(first), exact("150"));
        QCOMPARE(grid("DBGrid4")->model()->rowCount(), 1);
        QCOMPARE(in<QLineEdit>(till(), "edt_tutartoplam")->text(), money("300"));

        prompts_->answer(Prompts::Yes);
        // This is the last line of a posted sale, so header and posting go with it and the sales
        // list loses a row.
        triggerMenu("DBGrid4", QStringLiteral("Sil"));
        QCOMPARE(prompts_->last().text, deleteQuestion);
        QCOMPARE(prompts_->last().caption, QStringLiteral("Silme Onay İşlemi"));
        QCOMPARE(saleAmount(first), none);
        QCOMPARE(postedAmount(first), none);
        QCOMPARE(grid("DBGrid3")->model()->rowCount(), 1);

        prompts_->answer(Prompts::Yes);
        // The sale that is left becomes the current one and is deleted from the sales grid, taking
        // its line along.
        triggerMenu("DBGrid3", QStringLiteral("Sil"));
        QCOMPARE(saleAmount(second), none);
        QCOMPARE(grid("DBGrid3")->model()->rowCount(), 0);
        QCOMPARE(grid("DBGrid4")->model()->rowCount(), 0);
        QCOMPARE(in<QLineEdit>(till(), "edt_tutartoplam")->text(), money("0"));
        // Still 8: only the return gave stock back, the two deletions did not.
        QCOMPARE(stockOf(counted), 8.0);
        QCOMPARE(rowsOf("tblkasa"), 0);
    });
}

// The three menu commands that change a past sale. "Sil" exists on both grids, so the grid is part
// of the data.
void TstTill::limitedUserIsRefusedEveryChange_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("command");
    QTest::newRow("delete sale") << "DBGrid3"
                                 << "Sil";
    QTest::newRow("delete line") << "DBGrid4"
                                 << "Sil";
    QTest::newRow("return line") << "DBGrid4"
                                 << "İade Al";
}

// Besides the message, the amounts, both lines and the stock (10 - 2 = 8) must be untouched: a
// refusal that came after the change would pass a check of the message alone.
void TstTill::limitedUserIsRefusedEveryChange() {
    // This local hides the member function grid() in this test; triggerMenu() still uses the
    // member.
    QFETCH(QString, grid);
    QFETCH(QString, command);
    const qint64 product = addProduct(QStringLiteral("ZEYTİN"), "80", 10);
    const qint64 sale = sellNow(product, 2);
    // Set after the sale has been made and before the till opens. cleanup() takes the role back.
    setRunRole(QStringLiteral("Yetkisiz"));
    prompts_->answer(Prompts::Ok);
    atTheTill([&] {
        in<QTabWidget>(till(), "PageControl1")->setCurrentIndex(1);
        triggerMenu(grid.toUtf8().constData(), command);
    });
    // The refusal is also the last prompt, so no question about deleting or returning may follow
    // it.
    QCOMPARE(prompts_->last().text, refusal);
    QCOMPARE(prompts_->last().caption, QStringLiteral("Yetki Uyarısı"));
    QCOMPARE(saleAmount(sale), exact("160"));
    QCOMPARE(postedAmount(sale), exact("160"));
    QCOMPARE(rowsOf("tblpesinislemdetay"), 2);
    QCOMPARE(stockOf(product), 8.0);
}

// Today is 15.03.2024.
void TstTill::expiryIsAskedOrWarnedOf_data() {
    QTest::addColumn<QDate>("expiry");
    QTest::addColumn<int>("warningDays"); // 0: the delivered setting
    QTest::addColumn<int>("answer");      // 0: nothing asked
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("inBasket");
    const QString past = QStringLiteral("SÜT ürününün son kullanma tarihi 14.03.2024 geçmiş.");
    QTest::newRow("past, sold on yes") << QDate(2024, 3, 14) << 0 << int(Prompts::Yes) << past << 1;
    QTest::newRow("past, left out on no") << QDate(2024, 3, 14) << 0 << int(Prompts::No) << "" << 0;
    QTest::newRow("today") << QDate(2024, 3, 15) << 0 << 0
                           << "SÜT ürününün son kullanma tarihi bugün (15.03.2024)." << 1;
    QTest::newRow("within three days") << QDate(2024, 3, 18) << 0 << 0
                                       << "SÜT ürününün son kullanma tarihine 3 gün kaldı "
                                          "(18.03.2024)."
                                       << 1;
    QTest::newRow("beyond three days") << QDate(2024, 3, 19) << 0 << 0 << "" << 1;
    QTest::newRow("within a setting of seven")
        << QDate(2024, 3, 22) << 7 << 0
        << "SÜT ürününün son kullanma tarihine 7 gün kaldı (22.03.2024)." << 1;
    QTest::newRow("no date") << QDate() << 0 << 0 << "" << 1;
}

void TstTill::expiryIsAskedOrWarnedOf() {
    QFETCH(QDate, expiry);
    QFETCH(int, warningDays);
    QFETCH(int, answer);
    QFETCH(QString, line);
    QFETCH(int, inBasket);
    const qint64 milk = addProduct(QStringLiteral("SÜT"), "20", 10, false, QStringLiteral("8691"));
    db().execute(QStringLiteral("UPDATE tblstok SET SonKullanmaTarihi=:d WHERE Kimlik=:k"),
                 {{QStringLiteral("d"), expiry.isValid() ? SqlValue(expiry) : SqlValue()},
                  {QStringLiteral("k"), milk}});
    if (warningDays)
        setSetting("SktUyariGun", warningDays);
    if (answer)
        prompts_->answer(Prompts::Button(answer));
    atTheTill([&] {
        scan(QStringLiteral("8691"));
        QCOMPARE(label("lbl_sktuyari"), line);
        QCOMPARE(grid("DBGrid2")->model()->rowCount(), inBasket);
        if (inBasket)
            prompts_->answer(Prompts::Yes); // closing with a basket asks
    });
    if (answer)
        QCOMPARE(prompts_->shown().first().text,
                 line.isEmpty() ? QStringLiteral("SÜT ürününün son kullanma "
                                                 "tarihi 14.03.2024 geçmiş. "
                                                 "Yine de satılsın mı?")
                                : line + QStringLiteral(" Yine de satılsın mı?"));
    else if (inBasket)
        QCOMPARE(prompts_->shown().size(), 1);
}

TELLAVO_TEST_CLASS(TstTill)
#include "tst_till.moc"
