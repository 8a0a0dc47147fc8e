#include "common/moneyedit.h"
#include "common/role.h"
#include "customers/customerrecords.h"
#include "customers/frmbrmfiyatguncelle.h"
#include "customers/frmdefter.h"
#include "customers/frmislemdetay.h"
#include "customers/frmmusteribul.h"
#include "customers/ledger.h"
#include "data/runningbalance.h"
#include "products/productrecords.h"
#include "products/stock.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/screenparts.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

namespace {

using screenparts::in;
using screenparts::retype;
using screenparts::tl;

// Here the amount given is the unit price, and the debt is price times quantity: "10,00" with 2
// makes a debt of 20,00.
ledger::Line debt(const char* yapilan, QDate date, const char* price, double adet) {
    ledger::Line l;
    l.yapilan = QString::fromUtf8(yapilan);
    l.adet = adet;
    l.fiyat = tl(price);
    l.birim = QStringLiteral("ADET");
    l.tarih = date;
    l.saat = QTime(10, 0);
    l.borc = tl(price).times(adet);
    return l;
}

// Price and debt keep their defaults, which linesOf shows as 0,0000 for a collection.
ledger::Line collection(QDate date, const char* amount) {
    ledger::Line l;
    l.yapilan = QStringLiteral("PEŞİNAT (Tahsilat)");
    l.tarih = date;
    l.saat = QTime(11, 0);
    l.tahsilat = tl(amount);
    return l;
}

// Each line of the customer as "Yapilan Fiyat Borc YuruyenBakiye BrmFytGnclTarihi".
QStringList linesOf(qint64 customer) {
    QStringList texts;
    const RowSet rows = ledger::lines(db(), customer, ledger::Kind::All);
    for (int i = 0; i < rows.recordCount(); ++i) {
        const RowRef r = rows.row(i);
        // Price and debt get four decimals so that rounding shows, the balance two. A line that
        // was not repriced has no date, and trimming removes the blank this leaves, so its text
        // ends with the balance.
        texts << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(r.text(QStringLiteral("Yapilan")),
                          r.money(QStringLiteral("Fiyat")).toText(4),
                          r.money(QStringLiteral("Borc")).toText(4),
                          r.money(QStringLiteral("YuruyenBakiye")).toText(2),
                          r.date(QStringLiteral("BrmFytGnclTarihi")).toString(Qt::ISODate))
                     .trimmed();
    }
    return texts;
}

// Looks the product up by key because a name may belong to two products. The key has to exist,
// since row 0 is read without a check.
double stockOf(qint64 product) {
    return db()
        .query(QStringLiteral("SELECT Adet FROM tblstok WHERE Kimlik=:k"),
               {{QStringLiteral("k"), product}})
        .row(0)
        .real(QStringLiteral("Adet"));
}

const QString closingQuestion = QStringLiteral(
    "Borç detayı ekranındaki toplam tutar ile Vadeli Hesap ekranında girilen işleme ait borç "
    "toplamı farklı. Vadeli satış ekranındaki işlemin borç tutarı güncellensin mi ?");
const QString returnQuestion = QStringLiteral(
    "İade alma işlemi gerçekleştirilecek. Ürün borç detayından silinip, Ürünün miktarı, Mevcut "
    "ürünün miktarına eklenecek. İşleme devam edilsin mi ?");
const QString repriceQuestion = QStringLiteral(
    "Dikkat ürünlerin birim fiyatlarını güncellediğinizde müşterinin bakiyesi değişebilir. Bu "
    "işlemin geri dönüşü yoktur. Birim fiyat güncelleme işlemine devam etmek istiyor musunuz ?");

} // namespace

// The debt detail of a credit line and the unit price update, opened from a real account book.
class TstDebtDetail : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void closingOffersTheSumOfTheProductLines_data();
    void closingOffersTheSumOfTheProductLines();
    void withoutProductLinesClosingAsksNothing();
    void productLinesMoveTheStockOfTheProductTheNameShows();
    void aScannedProductLineMovesTheScannedProductsStock();
    void editedCellsRefreshTheSumAndRefuseText();
    void entryLookupsAndInterlock();
    void slipCarriesTheLinesBalanceAndTaxNote();
    void repricingTheMarchSales();
    void repricingThatChangesNothing_data();
    void repricingThatChangesNothing();
    void priceWithMoreDecimalsKeepsThemExactly();
    void zeroPriceAndRefusalChangeNothing();
    void failureHalfWayLeavesEveryLineAsItWas();

private:
    qint64 addProduct(const QString& name, const char* price, double quantity,
                      const QString& barcode = QString());
    void load();
    void selectLine(int row);
    // Opens the detail of the book's line in that row and runs the steps while it is shown.
    void inDetail(int row, const std::function<void()>& steps);
    void addProductLine(const QString& name, const char* price, const char* quantity);
    QTableView* detailGrid() { return in<QTableView>(*detail_, "DBGrid1"); }
    QString total() { return in<QLineEdit>(*detail_, "edt_tutartoplam")->text(); }
    // Runs the price update from the book with the filter and fields given, answering the
    // confirmation.
    void reprice(int filter, const QString& name, const QString& price, QDate first, QDate last,
                 QDate updated, Prompts::Button answer = Prompts::Yes);

    // The detail and the price screen are built on a reference to the book. They are declared
    // after it and so are destroyed before it.
    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<frmmusteribul> search_;
    std::unique_ptr<frmdefter> book_;
    std::unique_ptr<frmislemdetay> detail_;
    std::unique_ptr<frmbrmfiyatguncelle> prices_;
    // Slips the detail asked to print, kept here instead of going to a printer.
    QList<DetailSlipRequest> printed_;
    qint64 ali_ = 0;
};

void TstDebtDetail::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2024, 3, 25), QTime(12, 0)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    prompts_ = std::make_unique<ScriptedPrompts>();
    search_ = std::make_unique<frmmusteribul>();
    printed_.clear();
    frmdefter::Screens screens;
    screens.search = [this]() -> frmmusteribul& { return *search_; };
    // The callbacks look at detail_ and prices_ only when they are called. That lets the book be
    // built first, although it opens two screens which themselves need the finished book.
    screens.debtDetail = [this](qint64 key, QWidget*) { detail_->openFor(key); };
    screens.updatePrices = [this](ledger::Kind kind, QWidget*) { prices_->openFor(kind); };
    book_ = std::make_unique<frmdefter>(screens);
    detail_ = std::make_unique<frmislemdetay>(
        *book_, [this](const DetailSlipRequest& slip, QWidget*) { printed_ << slip; });
    prices_ = std::make_unique<frmbrmfiyatguncelle>(*book_);
    CustomerFields fields;
    fields.adi = QStringLiteral("ALİ");
    fields.soyadi = QStringLiteral("KAYA");
    // One customer without an opening balance serves all tests, so the first balance of a list
    // equals its first line.
    ali_ = customers::add(db(), fields, Money());
}

void TstDebtDetail::cleanup() {
    QVERIFY(prompts_->allAnswersUsed());
    setRunRole(QString());
    // The two screens that refer to the book go before it, and the database folder goes after all
    // screens.
    prices_.reset();
    detail_.reset();
    book_.reset();
    search_.reset();
    prompts_.reset();
    folder_.reset();
    clock_.reset();
}

qint64 TstDebtDetail::addProduct(const QString& name, const char* price, double quantity,
                                 const QString& barcode) {
    ProductFields fields;
    fields.barcode = barcode;
    fields.name = name;
    fields.quantity = quantity;
    fields.salePrice = tl(price);
    return products::add(db(), fields);
}

// Reads the customer again and makes the book list the lines. Tests write their lines straight to
// the ledger, so this has to come after them.
void TstDebtDetail::load() {
    book_->receiveCustomer(customers::byNumber(db(), ali_).row(0));
}

void TstDebtDetail::selectLine(int row) {
    in<QTableView>(*book_, "DBGrid1")->selectRow(row);
}

// The book's button acts on the selected line, so the row is selected before the click. The steps
// have to close the detail at their end, because the click does not return while it is shown
// modally.
void TstDebtDetail::inDetail(int row, const std::function<void()>& steps) {
    selectLine(row);
    whileShown(
        *detail_, [&] { in<QPushButton>(*book_, "btn_borcdetay")->click(); }, steps);
}

// The order matters: a changed name sets the price from the product or empties it, so the price is
// typed last. F5 then saves the line. Nothing is checked here, because a refused stock question
// rightly adds no line.
void TstDebtDetail::addProductLine(const QString& name, const char* price, const char* quantity) {
    in<QComboBox>(*detail_, "cbbox_adi")->setEditText(name);
    retype(in<NumberEdit>(*detail_, "Moneyedt_miktar"), QString::fromUtf8(quantity));
    retype(in<MoneyEdit>(*detail_, "moneyedt_fiyat"), QString::fromUtf8(price));
    QTest::keyClick(in<MoneyEdit>(*detail_, "moneyedt_fiyat"), Qt::Key_F5);
}

// The filter is set before opening, since the book passes the listed kind on to the price screen.
// The answer is queued beforehand and must be used, so callers may only choose values that get as
// far as the confirmation.
void TstDebtDetail::reprice(int filter, const QString& name, const QString& price, QDate first,
                            QDate last, QDate updated, Prompts::Button answer) {
    in<QComboBox>(*book_, "cmbox_kayitlar")->setCurrentIndex(filter);
    prompts_->answer(answer);
    whileShown(
        *prices_, [&] { in<QPushButton>(*book_, "SpeedButton6")->click(); },
        [&] {
            // Every field is set on each call, because the screen keeps its entries from the last
            // use.
            in<QComboBox>(*prices_, "ComboBox1")->setEditText(name);
            retype(in<MoneyEdit>(*prices_, "moneyedt_fiyat"), price);
            in<QDateEdit>(*prices_, "dtp_baslangic")->setDate(first);
            in<QDateEdit>(*prices_, "dtp_bitis")->setDate(last);
            in<QDateEdit>(*prices_, "dtp_tarih")->setDate(updated);
            QTest::keyClick(in<QDateEdit>(*prices_, "dtp_tarih"), Qt::Key_F5);
            // The screen closes itself after an update. If it is still up, it is closed here so
            // that the modal call can return.
            if (prices_->isVisible())
                in<QPushButton>(*prices_, "SpeedButton3")->click();
        });
}

// The line is 40,00 and its product lines add up to 50,00. Taking the sum raises each later
// balance by 10,00 as well: 40, 35, 45 become 50, 45, 55. The price becomes 50,0000 too, as the
// quantity is 1.
void TstDebtDetail::closingOffersTheSumOfTheProductLines_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("after");
    const QStringList unchanged = {"ÇAY 40,0000 40,0000 40,00",
                                   "PEŞİNAT (Tahsilat) 0,0000 "
                                   "0,0000 35,00",
                                   "ŞEKER 10,0000 10,0000 45,00"};
    QTest::newRow("yes takes the sum")
        << int(Prompts::Yes)
        << QStringList{"ÇAY 50,0000 50,0000 50,00", "PEŞİNAT (Tahsilat) 0,0000 0,0000 45,00",
                       "ŞEKER 10,0000 10,0000 55,00"};
    QTest::newRow("no keeps the line") << int(Prompts::No) << unchanged;
    QTest::newRow("cancel stays open") << int(Prompts::Cancel) << unchanged;
}

void TstDebtDetail::closingOffersTheSumOfTheProductLines() {
    QFETCH(int, answer);
    QFETCH(QStringList, after);
    ledger::add(db(), ali_, debt("ÇAY", QDate(2024, 3, 1), "40,00", 1));
    ledger::add(db(), ali_, collection(QDate(2024, 3, 2), "5,00"));
    ledger::add(db(), ali_, debt("ŞEKER", QDate(2024, 3, 3), "10,00", 1));
    load();
    inDetail(0, [&] {
        // The detail number is the key of the credit line, Sirano.
        QCOMPARE(in<QLineEdit>(*detail_, "edt_detayno")->text(),
                 QString::number(ledger::lines(db(), ali_, ledger::Kind::All)
                                     .row(0)
                                     .integer(QStringLiteral("Sirano"))));
        addProductLine(QStringLiteral("DEMLİK"), "20,00", "1");
        addProductLine(QStringLiteral("BARDAK"), "15,00", "2");
        // 1 times 20,00 plus 2 times 15,00.
        QCOMPARE(total(), QStringLiteral("50,00"));
        prompts_->answer(Prompts::Button(answer));
        in<QPushButton>(*detail_, "bnt_iptal")->click();
        QCOMPARE(prompts_->last().text, closingQuestion);
        QCOMPARE(prompts_->last().buttons, Prompts::Yes | Prompts::No | Prompts::Cancel);
        QCOMPARE(detail_->isVisible(), answer == Prompts::Cancel);
        QCOMPARE(in<QComboBox>(*detail_, "cbbox_adi")->currentText(), QString());
        // Cancel leaves the detail open with nothing changed. Closing again, this time with
        // Escape, asks the same question, and No lets the screen go so that the steps can end.
        if (answer == Prompts::Cancel) {
            QCOMPARE(ledger::lines(db(), ali_, ledger::Kind::All).recordCount(), 3);
            prompts_->answer(Prompts::No);
            QTest::keyClick(detail_.get(), Qt::Key_Escape);
        }
    });
    QCOMPARE(linesOf(ali_), after);
    // Whatever the answer, the two product lines stay saved; the question is only about the amount
    // of the credit line.
    QCOMPARE(db().query(QStringLiteral("SELECT * FROM tblislemdetay")).recordCount(), 2);
    // The last word of the last expected text is the final balance, which the book must show
    // without being loaded again.
    QVERIFY(in<QLineEdit>(*book_, "edt_bakiye")->text().contains(after.last().section(' ', -1)));
}

void TstDebtDetail::withoutProductLinesClosingAsksNothing() {
    ledger::add(db(), ali_, debt("ÇAY", QDate(2024, 3, 1), "40,00", 1));
    ledger::add(db(), ali_, collection(QDate(2024, 3, 2), "5,00"));
    load();
    // A collection has no detail.
    selectLine(1);
    // The click is made directly and not through inDetail, as no screen is expected to appear.
    in<QPushButton>(*book_, "btn_borcdetay")->click();
    QVERIFY(!detail_->isVisible());
    inDetail(0, [&] {
        QCOMPARE(detailGrid()->model()->rowCount(), 0);
        QCOMPARE(total(), QStringLiteral("0,00"));
        // The sum of 0,00 differs from the line's 40,00, but an empty detail asks nothing.
        // Otherwise each line without product lines would be offered a debt of zero.
        in<QPushButton>(*detail_, "bnt_iptal")->click();
    });
    QVERIFY(prompts_->shown().isEmpty());
    QCOMPARE(linesOf(ali_).first(), QStringLiteral("ÇAY 40,0000 40,0000 40,00"));
}

void TstDebtDetail::productLinesMoveTheStockOfTheProductTheNameShows() {
    // Two products of one name: the name stands for the first one recorded.
    const qint64 shown = addProduct(QStringLiteral("UN"), "12,00", 10);
    db().execute(QStringLiteral("INSERT INTO tblstok (Adi, Adet, Sinirsiz) VALUES ('UN', 5, 0)"));
    const qint64 other = db().lastInsertId();
    ledger::add(db(), ali_, debt("ERZAK", QDate(2024, 3, 1), "100,00", 1));
    load();
    inDetail(0, [&] {
        addProductLine(QStringLiteral("UN"), "12,00", "3");
        // 10 less 3 leaves 7 with the first product; the second of the same name keeps its 5.
        QCOMPARE(stockOf(shown), 7.0);
        QCOMPARE(stockOf(other), 5.0);
        // More than the stock asks first; No adds nothing.
        prompts_->answer(Prompts::No);
        // 8 is more than the 7 left, although both products together hold 12. Only the stock of
        // the first one counts.
        addProductLine(QStringLiteral("UN"), "12,00", "8");
        QCOMPARE(prompts_->last().caption, QStringLiteral("Satış Onay İşlemi"));
        QCOMPARE(detailGrid()->model()->rowCount(), 1);
        QCOMPARE(stockOf(shown), 7.0);
        // No product has this name, so the line is added without a stock question or a stock
        // change.
        addProductLine(QStringLiteral("KİRA"), "5,00", "1");
        QCOMPARE(detailGrid()->model()->rowCount(), 2);

        // Limited users cannot delete.
        setRunRole(QStringLiteral("Yetkisiz"));
        // The Ok is for the gate message, and the line stays. The role is cleared right afterwards
        // so that the next deletions get as far as the return question.
        prompts_->answer(Prompts::Ok);
        detailGrid()->selectRow(0);
        in<QPushButton>(*detail_, "btn_sil")->click();
        QCOMPARE(prompts_->last().caption, QStringLiteral("Yetki Uyarısı"));
        setRunRole(QString());

        prompts_->answer(Prompts::No);
        detailGrid()->selectRow(0);
        in<QPushButton>(*detail_, "btn_sil")->click();
        QCOMPARE(prompts_->last().text, returnQuestion);
        QCOMPARE(detailGrid()->model()->rowCount(), 2);
        QCOMPARE(stockOf(shown), 7.0);

        prompts_->answer(Prompts::Yes);
        detailGrid()->selectRow(0);
        in<QPushButton>(*detail_, "btn_sil")->click();
        // The 3 sold go back, 7 plus 3, and to the same product they were taken from.
        QCOMPARE(stockOf(shown), 10.0);
        QCOMPARE(stockOf(other), 5.0);
        QCOMPARE(detailGrid()->model()->rowCount(), 1);

        // A line that is no product goes without a question.
        const int asked = prompts_->shown().size();
        detailGrid()->selectRow(0);
        in<QPushButton>(*detail_, "btn_sil")->click();
        QCOMPARE(prompts_->shown().size(), asked);
        QCOMPARE(detailGrid()->model()->rowCount(), 0);
        QCOMPARE(total(), QStringLiteral("0,00"));
        // No product line is left, so closing asks nothing and no answer is queued.
        in<QPushButton>(*detail_, "bnt_iptal")->click();
    });
}

void TstDebtDetail::aScannedProductLineMovesTheScannedProductsStock() {
    const qint64 first = addProduct(QStringLiteral("UN"), "12,00", 10, QStringLiteral("111"));
    const qint64 second = addProduct(QStringLiteral("UN"), "15,00", 5, QStringLiteral("222"));
    ledger::add(db(), ali_, debt("ERZAK", QDate(2024, 3, 1), "100,00", 1));
    load();
    inDetail(0, [&] {
        typeKeys(in<QLineEdit>(*detail_, "edt_barkodu"), QStringLiteral("222"));
        QCOMPARE(in<MoneyEdit>(*detail_, "moneyedt_fiyat")->text(), QStringLiteral("15,00"));
        retype(in<NumberEdit>(*detail_, "Moneyedt_miktar"), QStringLiteral("2"));
        QTest::keyClick(in<NumberEdit>(*detail_, "Moneyedt_miktar"), Qt::Key_F5);
        QCOMPARE(detailGrid()->model()->rowCount(), 1);
        QCOMPARE(stockOf(second), 3.0);
        QCOMPARE(stockOf(first), 10.0);

        prompts_->answer(Prompts::Yes);
        detailGrid()->selectRow(0);
        in<QPushButton>(*detail_, "btn_sil")->click();
        QCOMPARE(prompts_->last().text, returnQuestion);
        QCOMPARE(stockOf(second), 5.0);
        QCOMPARE(stockOf(first), 10.0);
        in<QPushButton>(*detail_, "bnt_iptal")->click();
    });
}

void TstDebtDetail::editedCellsRefreshTheSumAndRefuseText() {
    ledger::add(db(), ali_, debt("ERZAK", QDate(2024, 3, 1), "100,00", 1));
    load();
    inDetail(0, [&] {
        addProductLine(QStringLiteral("PİRİNÇ"), "20,00", "2");
        QAbstractItemModel* model = detailGrid()->model();
        QCOMPARE(model->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Tutar"));
        // The amount can be set apart from price and quantity: 2 times 20,00 would be 40,00, but
        // the edited 35,50 stands and the sum follows it. Changing the quantity to 3 afterwards
        // does not compute it again.
        QVERIFY(model->setData(model->index(0, 5), QStringLiteral("35,50")));
        QCOMPARE(total(), QStringLiteral("35,50"));
        // Editing stores the cell alone: the quantity and the stock stay.
        QVERIFY(model->setData(model->index(0, 4), QStringLiteral("3")));
        QCOMPARE(total(), QStringLiteral("35,50"));

        // These are the number columns. Text in any of them gives one message, setData returns
        // false and the earlier value stays in both the table and the sum.
        for (int column : {3, 4, 5}) {
            prompts_->answer(Prompts::Ok);
            QVERIFY(!model->setData(model->index(0, column), QStringLiteral("ON BEŞ")));
            QVERIFY(prompts_->last().text.contains(QStringLiteral("bir sayı değildir")));
        }
        // Read from the table and not from the model, to see what was really stored.
        const RowSet stored = db().query(QStringLiteral("SELECT * FROM tblislemdetay"));
        QCOMPARE(stored.row(0).money(QStringLiteral("Tutar")), tl("35,50"));
        QCOMPARE(stored.row(0).real(QStringLiteral("Miktar")), 3.0);
        QCOMPARE(stored.row(0).money(QStringLiteral("Fiyat")), tl("20,00"));
        QCOMPARE(model->index(0, 5).data().toString(), QStringLiteral("35,50"));
        QCOMPARE(total(), QStringLiteral("35,50"));
        // 35,50 differs from the line's 100,00, so closing asks; No keeps the 100,00.
        prompts_->answer(Prompts::No);
        in<QPushButton>(*detail_, "bnt_iptal")->click();
    });
}

void TstDebtDetail::entryLookupsAndInterlock() {
    addProduct(QStringLiteral("BARDAK"), "7,50", 100, QStringLiteral("8690001"));
    ledger::add(db(), ali_, debt("ERZAK", QDate(2024, 3, 1), "100,00", 1));
    load();
    inDetail(0, [&] {
        auto* price = in<MoneyEdit>(*detail_, "moneyedt_fiyat");
        auto* quantity = in<NumberEdit>(*detail_, "Moneyedt_miktar");
        auto* amount = in<MoneyEdit>(*detail_, "moneyedt_tutar");
        QCOMPARE(price->text(), QStringLiteral("1,00"));
        QCOMPARE(in<QComboBox>(*detail_, "cmbox_birim")->currentText(), QStringLiteral("ADET"));

        // A barcode that is typed in full picks the product, and with it the name and the sale
        // price.
        typeKeys(in<QLineEdit>(*detail_, "edt_barkodu"), QStringLiteral("8690001"));
        QCOMPARE(in<QComboBox>(*detail_, "cbbox_adi")->currentText(), QStringLiteral("BARDAK"));
        QCOMPARE(price->money(), tl("7,50"));

        // Price, quantity and amount are tied together. A typed amount changes the quantity, 45
        // divided by 15 is 3; a typed quantity changes the amount, 2 times 15 is 30,00. The price
        // stays in both cases.
        retype(price, QStringLiteral("15"));
        retype(amount, QStringLiteral("45"));
        QCOMPARE(quantity->value(), 3.0);
        retype(quantity, QStringLiteral("2"));
        QCOMPARE(amount->money(), tl("30,00"));

        // A name that is no product leaves the price empty.
        in<QComboBox>(*detail_, "cbbox_adi")->setEditText(QStringLiteral("İŞÇİLİK"));
        QCOMPARE(price->text(), QString());

        // Saving without a name is refused with an error message, and no line is added.
        in<QComboBox>(*detail_, "cbbox_adi")->setEditText(QString());
        prompts_->answer(Prompts::Ok);
        in<QPushButton>(*detail_, "btn_kaydet")->click();
        QCOMPARE(prompts_->last().text,
                 QStringLiteral("Ürün Adı Boş Geçilemez. Lütfen Doldurunuz...!"));
        QCOMPARE(prompts_->last().icon, Prompts::Icon::Error);
        QCOMPARE(detailGrid()->model()->rowCount(), 0);
        in<QPushButton>(*detail_, "bnt_iptal")->click();
    });
}

void TstDebtDetail::slipCarriesTheLinesBalanceAndTaxNote() {
    ledger::add(db(), ali_, debt("ERZAK", QDate(2024, 3, 1), "100,00", 1));
    load();
    inDetail(0, [&] {
        // 40,00 and 60,00 match the line's 100,00 exactly, so closing asks nothing and no answer
        // is queued.
        addProductLine(QStringLiteral("UN"), "40,00", "1");
        addProductLine(QStringLiteral("ŞEKER"), "60,00", "1");
        // isVisibleTo asks whether the box would show inside the detail. It stays hidden until the
        // tax note is ticked.
        QVERIFY(!in<QComboBox>(*detail_, "cbbox_kdv")->isVisibleTo(detail_.get()));
        in<QCheckBox>(*detail_, "chkbox_kdv")->setChecked(true);
        QVERIFY(in<QComboBox>(*detail_, "cbbox_kdv")->isVisibleTo(detail_.get()));
        QCOMPARE(in<QSpinBox>(*detail_, "spnedt_yüzde")->value(), 18);
        in<QComboBox>(*detail_, "cbbox_kdv")->setCurrentText(QStringLiteral("Hariçtir"));
        in<QPushButton>(*detail_, "btn_yazdir")->click();
        in<QPushButton>(*detail_, "bnt_iptal")->click();
    });
    QCOMPARE(printed_.size(), 1);
    // The slip is looked at after the detail has closed, so it has to carry its own data.
    // "Hariçtir" arrives as vatIncluded being false.
    const DetailSlipRequest& slip = printed_.first();
    QCOMPARE(slip.customer.fullName(), QStringLiteral("ALİ KAYA"));
    QCOMPARE(slip.lines.recordCount(), 2);
    QCOMPARE(slip.lines.row(1).text(QStringLiteral("Adi")), QStringLiteral("ŞEKER"));
    QVERIFY(slip.balanceText.contains(QStringLiteral("100,00")));
    QVERIFY(slip.vatNote);
    QVERIFY(!slip.vatIncluded);
    QCOMPARE(slip.vatPercent, 18);
}

// Three ÇAY lines, of which only those from 1 to 10 March are repriced; both end dates count. The
// lines of other names and the one of 20 March keep their prices, yet their balances move along
// with the earlier lines.
void TstDebtDetail::repricingTheMarchSales() {
    ledger::add(db(), ali_, debt("ÇAY", QDate(2024, 3, 1), "10,00", 2));
    ledger::add(db(), ali_, collection(QDate(2024, 3, 5), "5,00"));
    ledger::add(db(), ali_, debt("ÇAY", QDate(2024, 3, 10), "10,00", 1));
    ledger::add(db(), ali_, debt("ŞEKER", QDate(2024, 3, 10), "8,00", 1));
    ledger::add(db(), ali_, debt("ÇAY", QDate(2024, 3, 20), "12,00", 4));
    addProduct(QStringLiteral("ÇAY"), "12,00", 50);
    load();
    reprice(0, QStringLiteral("ÇAY"), QStringLiteral("15"), QDate(2024, 3, 1), QDate(2024, 3, 10),
            QDate(2024, 3, 21));
    QCOMPARE(prompts_->last().text, repriceQuestion);
    QCOMPARE(prompts_->last().caption, QStringLiteral("Güncelleme Onay İşlemi"));
    // Traced through: 2 times 15 is 30, less 5 is 25, plus 15 is 40, plus 8 is 48, plus 4 times 12
    // is 96. The update date stands only on the two repriced lines.
    QCOMPARE(linesOf(ali_),
             QStringList({"ÇAY 15,0000 30,0000 30,00 2024-03-21",
                          "PEŞİNAT (Tahsilat) 0,0000 0,0000 25,00",
                          "ÇAY 15,0000 15,0000 40,00 2024-03-21", "ŞEKER 8,0000 8,0000 48,00",
                          "ÇAY 12,0000 48,0000 96,00"}));
    // The debts are 30, 15, 8 and 48, together 101,00. Less the collection of 5,00 this gives the
    // balance of 96,00.
    QVERIFY(in<QLineEdit>(*book_, "edt_toplamborc")->text().contains(QStringLiteral("101,00")));
    QVERIFY(in<QLineEdit>(*book_, "edt_bakiye")->text().contains(QStringLiteral("96,00")));
    // The product's own price stays.
    QCOMPARE(stock::productNamed(db(), QStringLiteral("ÇAY"))->salePrice, tl("12,00"));
}

// Each row still gets the confirmation, which is answered with Yes, but no line matches. The dates
// are the wrong way round, the filter lists only collections, the name differs in letter case, or
// the line named is a collection and so has no unit price.
void TstDebtDetail::repricingThatChangesNothing_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::newRow("first date after the last")
        << 0 << "ÇAY" << QDate(2024, 3, 11) << QDate(2024, 3, 1);
    QTest::newRow("collections listed") << 2 << "ÇAY" << QDate(2024, 3, 1) << QDate(2024, 3, 31);
    QTest::newRow("other letter case") << 0 << "Çay" << QDate(2024, 3, 1) << QDate(2024, 3, 31);
    QTest::newRow("the collection's own text")
        << 0 << "PEŞİNAT (Tahsilat)" << QDate(2024, 3, 1) << QDate(2024, 3, 31);
}

void TstDebtDetail::repricingThatChangesNothing() {
    QFETCH(int, filter);
    QFETCH(QString, name);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    ledger::add(db(), ali_, debt("ÇAY", QDate(2024, 3, 1), "10,00", 2));
    ledger::add(db(), ali_, collection(QDate(2024, 3, 5), "5,00"));
    ledger::add(db(), ali_, debt("ÇAY", QDate(2024, 3, 10), "10,00", 1));
    load();
    // Taken after loading, so that balances computed by the load do not count as a change.
    const QStringList before = linesOf(ali_);
    reprice(filter, name, QStringLiteral("15"), first, last, QDate(2024, 3, 21));
    QVERIFY(!prices_->isVisible());
    QCOMPARE(linesOf(ali_), before);
}

void TstDebtDetail::priceWithMoreDecimalsKeepsThemExactly() {
    // The screens already exist at this point, so the number of decimals has to be read when the
    // price screen opens and not when it is built.
    db().execute(QStringLiteral("UPDATE tblayar SET FiyatKurusHane='3'"));
    ledger::add(db(), ali_, debt("VİDA", QDate(2024, 3, 1), "1,00", 2));
    load();
    reprice(0, QStringLiteral("VİDA"), QStringLiteral("1,255"), QDate(2024, 3, 1),
            QDate(2024, 3, 1), QDate(2024, 3, 2));
    QCOMPARE(in<MoneyEdit>(*prices_, "moneyedt_fiyat")->decimals(), 3);
    // 2 times 1,255 is exactly 2,51. Rounding the price to two decimals first would give 2,50 or
    // 2,52.
    QCOMPARE(linesOf(ali_), QStringList({"VİDA 1,2550 2,5100 2,51 2024-03-02"}));
}

void TstDebtDetail::zeroPriceAndRefusalChangeNothing() {
    ledger::add(db(), ali_, debt("ÇAY", QDate(2024, 3, 1), "10,00", 2));
    load();
    const QStringList before = linesOf(ali_);
    // A zero price is refused before the question; the screen stays open.
    in<QComboBox>(*book_, "cmbox_kayitlar")->setCurrentIndex(0);
    // One Ok for the zero price message. The confirmation does not follow, as an unplanned
    // question would find no answer.
    prompts_->answer(Prompts::Ok);
    whileShown(
        *prices_, [&] { in<QPushButton>(*book_, "SpeedButton6")->click(); },
        [&] {
            in<QComboBox>(*prices_, "ComboBox1")->setEditText(QStringLiteral("ÇAY"));
            retype(in<MoneyEdit>(*prices_, "moneyedt_fiyat"), QStringLiteral("0"));
            in<QDateEdit>(*prices_, "dtp_baslangic")->setDate(QDate(2024, 3, 1));
            in<QPushButton>(*prices_, "SpeedButton2")->click();
            QCOMPARE(prompts_->last().text,
                     QStringLiteral("Yeni birim fiyat sıfırdan büyük olmalıdır."));
            QVERIFY(prices_->isVisible());
            // Refusing the question keeps the screen open too.
            retype(in<MoneyEdit>(*prices_, "moneyedt_fiyat"), QStringLiteral("15"));
            // A refusal keeps the screen and its entries, so the user can correct them and try
            // again. It is then closed with Escape, without an update.
            prompts_->answer(Prompts::No);
            in<QPushButton>(*prices_, "SpeedButton2")->click();
            QVERIFY(prices_->isVisible());
            QTest::keyClick(prices_.get(), Qt::Key_Escape);
        });
    QCOMPARE(linesOf(ali_), before);
    // The name, price and dates stay for the next use.
    whileShown(
        *prices_, [&] { in<QPushButton>(*book_, "SpeedButton6")->click(); },
        [&] {
            QCOMPARE(in<QComboBox>(*prices_, "ComboBox1")->currentText(), QStringLiteral("ÇAY"));
            QCOMPARE(in<MoneyEdit>(*prices_, "moneyedt_fiyat")->money(), tl("15,00"));
            QCOMPARE(in<QDateEdit>(*prices_, "dtp_baslangic")->date(), QDate(2024, 3, 1));
            QTest::keyClick(prices_.get(), Qt::Key_Escape);
        });
}

void TstDebtDetail::failureHalfWayLeavesEveryLineAsItWas() {
    ledger::add(db(), ali_, debt("ÇAY", QDate(2024, 3, 1), "10,00", 2));
    ledger::add(db(), ali_, debt("ÇAY", QDate(2024, 3, 5), "10,00", 1));
    // The key has to be read before the next line is added, because lastInsertId follows the
    // latest insert.
    const qint64 second = db().lastInsertId();
    ledger::add(db(), ali_, debt("ÇAY", QDate(2024, 3, 9), "10,00", 3));
    const QStringList before = linesOf(ali_);
    // The trigger lets the database refuse a new price for the second of three lines only. That
    // breaks the update in the middle, with a line on either side that could have been changed.
    db().execute(QStringLiteral("CREATE TEMP TRIGGER bozuk BEFORE UPDATE OF Fiyat ON tblislem "
                                "WHEN NEW.Sirano = %1 BEGIN SELECT RAISE(ABORT, 'disk dolu'); END")
                     .arg(second));
    // The ledger is called without the screen so that the exception arrives at the test.
    QVERIFY_THROWS_EXCEPTION(DatabaseError,
                             ledger::reprice(db(), ali_, ledger::Kind::All,
                                             {QStringLiteral("ÇAY"), tl("15,00"), QDate(2024, 3, 1),
                                              QDate(2024, 3, 31), QDate(2024, 3, 21)}));
    // Being back in autocommit shows that no transaction was left open; one left open would
    // swallow the commands that follow.
    QVERIFY(db().inAutocommit());
    QCOMPARE(linesOf(ali_), before);

    // The closing Yes of the detail is one command as well: line and balances, or nothing.
    db().execute(QStringLiteral("DROP TRIGGER bozuk"));
    // This one fails on the balance of the second line instead of a price. The change to the first
    // line goes through, and the failure comes when the later balances are written.
    db().execute(QStringLiteral("CREATE TEMP TRIGGER bozuk BEFORE UPDATE OF YuruyenBakiye ON "
                                "tblislem WHEN NEW.Sirano = %1 BEGIN SELECT RAISE(ABORT, 'disk "
                                "dolu'); END")
                     .arg(second));
    const qint64 first =
        ledger::lines(db(), ali_, ledger::Kind::All).row(0).integer(QStringLiteral("Sirano"));
    // 50,00 instead of 20,00 would move the balances from 20, 30, 60 to 50, 60, 90. Since the
    // second one cannot be written, the first line must go back to 20,00 as well.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, ledger::setCreditLineAmount(db(), first, tl("50,00")));
    QCOMPARE(linesOf(ali_), before);
}

TELLAVO_TEST_CLASS(TstDebtDetail)
#include "tst_debtdetail.moc"
