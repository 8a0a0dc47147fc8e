#include "cheques/cheques.h"
#include "common/moneyedit.h"
#include "common/numbercheck.h"
#include "common/role.h"
#include "customers/customerrecords.h"
#include "customers/frmborcekle.h"
#include "customers/frmdefter.h"
#include "customers/frmmusteribul.h"
#include "customers/frmtahsilat.h"
#include "customers/ledger.h"
#include "notes/notes.h"
#include "products/productrecords.h"
#include "products/stock.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/recordingsounds.h"
#include "support/screenparts.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>

namespace {

using screenparts::count;
using screenparts::in;
using screenparts::retype;
using screenparts::tl;

// These texts are compared with what the prompts show, some in full and some as a beginning, so
// spacing counts too, including the two spaces before the exclamation mark.
const QString noCustomerText = QStringLiteral("Önce Bir Müşteri Seçmeniz Gerekmektedir  !");
const QString emptyCreditText =
    QStringLiteral("Satılan Ürün/Yapılan İş veya Borç Miktarı Kısmı Boş Geçilemez  !");
const QString emptyCollectionText = QStringLiteral("Açıklama veya Tahsilat Kısmı Boş Geçilemez  !");
const QString outOfStockText =
    QStringLiteral("Satılan ürünün stok durumu bitmiş durumdadır. Yine de satış yapılsın mı?");
const QString cashCorrectionText =
    QStringLiteral("Düzeltilen tutar Kasa Defterinden de güncellensin mi ?");

} // namespace

// The credit sale and collection entries, opened by a real account book.
class TstEntries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void linesOfBothEntriesKeepTheBalancesInLineOrder();
    void stockOfTheNamedProduct_data();
    void stockOfTheNamedProduct();
    void amountInterlock_data();
    void amountInterlock();
    void refusedCreditLinesWriteNothing_data();
    void refusedCreditLinesWriteNothing();
    void creditLimitIsAskedOrRefused_data();
    void creditLimitIsAskedOrRefused();
    void expiredProductIsAskedNearOneWarned();
    void priceWithoutQuantityAsksForIt();
    void decimalsMenuStoresTheSetting();
    void lookupsAndThePickerFillTheLine();
    void saveAndNewKeepsDateAndChecksForTheNextLine();
    void functionKeysActWhileTheNameListIsOpen_data();
    void functionKeysActWhileTheNameListIsOpen();
    void correctingACreditLine();
    void stockFollowsTheProductSoldOfTwoNamesakes();
    void collectionPostsWhenTheSettingSaysSo_data();
    void collectionPostsWhenTheSettingSaysSo();
    void refusedCollectionsWriteNothing_data();
    void refusedCollectionsWriteNothing();
    void correctingACollection_data();
    void correctingACollection();
    void correctionKeepsADescriptionWithoutTheMark();
    void chequeAndNoteFillANewCollection();
    void chequeMoneyEntersTheCashBookOnce_data();
    void chequeMoneyEntersTheCashBookOnce();
    void noteMoneyEntersTheCashBookOnce();
    void collectionLinesHaveNoPriceQuantityOrUnit();
    void failedSaveChangesNothing_data();
    void failedSaveChangesNothing();
    void newEntryTimeFollowsTheClock();

private:
    // Returns the customer number that load(), balances() and the ledger calls take.
    qint64 addCustomer(const QString& adi, const QString& soyadi);
    qint64 addProduct(const QString& name, const char* price, double quantity,
                      bool unlimited = false, const QString& barcode = QString());
    void load(qint64 customer);
    // A credit line typed into the entry and saved with F5.
    void sell(const QString& text, const char* price, const char* quantity, QDate date);
    // The time has a fixed default, so the stored Saat is 11:00:00 whatever the fixture clock
    // says.
    void collect(const QString& description, const char* amount, QDate date,
                 QTime time = QTime(11, 0));
    QStringList balances(qint64 customer);
    void setSetting(const char* column, const SqlValue& value);

    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<RecordingSounds> sounds_;
    std::unique_ptr<frmmusteribul> search_;
    std::unique_ptr<frmdefter> book_;
    std::unique_ptr<frmborcekle> borc_;
    std::unique_ptr<frmtahsilat> tahsilat_;
    std::optional<PickedProduct> picked_;
    qint64 handedCheque_ = 0;
    // What was printed, each with the sounds heard and the lines stored at that moment.
    QStringList printed_;
    // The customer the book holds when a test starts, with no ledger lines yet.
    qint64 ali_ = 0;
};

void TstEntries::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2024, 3, 15), QTime(12, 0, 7)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    prompts_ = std::make_unique<ScriptedPrompts>();
    sounds_ = std::make_unique<RecordingSounds>();
    search_ = std::make_unique<frmmusteribul>();
    printed_.clear();
    picked_.reset();
    frmdefter::Screens screens;
    screens.search = [this]() -> frmmusteribul& { return *search_; };
    screens.newCreditLine = [this] { borc_->openNew(); };
    screens.correctCreditLine = [this](qint64 key) { borc_->openCorrection(key); };
    screens.newCollection = [this] { tahsilat_->openNew(); };
    screens.correctCollection = [this](qint64 key) { tahsilat_->openCorrection(key); };
    book_ = std::make_unique<frmdefter>(screens);
    CreditEntryServices credit;
    credit.pickProduct = [this](QWidget*) { return picked_; };
    credit.printSlip = [this](const LoadedCustomer& customer, const ledger::Stored& saved,
                              QWidget*) {
        printed_ << QStringLiteral("fiş %1 %2 %3 lines:%4")
                        .arg(customer.fullName(), saved.line.yapilan, saved.line.borc.toText(2))
                        .arg(count("tblislem"));
    };
    borc_ = std::make_unique<frmborcekle>(*book_, credit);
    CollectionEntryServices collection;
    collection.printReceipt = [this](const LoadedCustomer& customer, const ledger::Stored& saved,
                                     const BookTotalsTexts& totals, bool thermal, QWidget*) {
        printed_ << QStringLiteral("dekont%1 %2 %3 %4 bakiye:%5 sounds:%6")
                        .arg(thermal ? QStringLiteral(" termal") : QString(), customer.fullName(),
                             saved.line.yapilan, saved.line.tahsilat.toText(2), totals.bakiye)
                        .arg(sounds_->played.size());
    };
    // The cheque book hands back the stored cheque a test made, or a cheque of its own.
    collection.openChequeBook = [this](QWidget*) {
        if (const std::optional<cheques::Cheque> stored = cheques::find(db(), handedCheque_))
            tahsilat_->fillFromCheque(handedCheque_, stored->dueDate, stored->amount);
        else
            tahsilat_->fillFromCheque(0, QDate(2024, 4, 30), tl(QStringLiteral("1.250,00")));
    };
    tahsilat_ = std::make_unique<frmtahsilat>(*book_, collection);
    ali_ = addCustomer(QStringLiteral("ALİ"), QStringLiteral("KAYA"));
    load(ali_);
}

// Releases everything in the reverse of the order in init(), so the entries go before the book
// they refer to, and the book before the search screen it asks for.
void TstEntries::cleanup() {
    // An answer that was queued but not asked for fails the test. Queuing an answer is thus also a
    // check that the question really came.
    QVERIFY(prompts_->allAnswersUsed());
    tahsilat_.reset();
    borc_.reset();
    book_.reset();
    search_.reset();
    sounds_.reset();
    prompts_.reset();
    folder_.reset();
    clock_.reset();
}

// A customer added with a default Money gets no ledger line of his own; several tests count on
// tblislem being empty afterwards.
qint64 TstEntries::addCustomer(const QString& adi, const QString& soyadi) {
    CustomerFields fields;
    fields.adi = adi;
    fields.soyadi = soyadi;
    return customers::add(db(), fields, Money());
}

// The unit is always KİLO, which differs from the ADET a new entry opens with, so a test can tell
// a unit taken from the product from the proposed one.
qint64 TstEntries::addProduct(const QString& name, const char* price, double quantity,
                              bool unlimited, const QString& barcode) {
    ProductFields fields;
    fields.barcode = barcode;
    fields.name = name;
    fields.unit = QStringLiteral("KİLO");
    fields.quantity = quantity;
    fields.unlimited = unlimited;
    fields.salePrice = tl(QString::fromUtf8(price));
    return products::add(db(), fields);
}

// Hands the book the customer's stored row. Lines saved in the entries from then on belong to this
// customer, so a test with two customers has to switch with load() before it types.
void TstEntries::load(qint64 customer) {
    book_->receiveCustomer(customers::byNumber(db(), customer).row(0));
}

// The column name becomes part of the SQL text while the value is bound. An entry picks up its
// decimal places when it opens, so call this before opening it.
void TstEntries::setSetting(const char* column, const SqlValue& value) {
    db().execute(QStringLiteral("UPDATE tblayar SET %1=:v").arg(QString::fromUtf8(column)),
                 {{QStringLiteral("v"), value}});
}

// Reads the running balance stored in each line, in the order the ledger returns the lines, and
// writes it with two decimals so a whole account can be compared as a list such as 100,00 / 150,00
// / 120,00.
QStringList TstEntries::balances(qint64 customer) {
    QStringList texts;
    const RowSet rows = ledger::lines(db(), customer, ledger::Kind::All);
    for (int i = 0; i < rows.recordCount(); ++i)
        texts << rows.row(i).money(QStringLiteral("YuruyenBakiye")).toText(2);
    return texts;
}

// Goes in through the book's own button, so the way from book to entry is exercised as well. The
// amount is not typed: it follows from price and quantity, 25,00 and 2 giving 50,00.
void TstEntries::sell(const QString& text, const char* price, const char* quantity, QDate date) {
    whileShown(
        *borc_, [&] { in<QPushButton>(*book_, "SpeedButton2")->click(); },
        [&] {
            // The text has to come before the price, because naming a stored product fills in that
            // product's price and would replace one typed earlier.
            in<QComboBox>(*borc_, "ComboBox1")->setEditText(text);
            retype(in<MoneyEdit>(*borc_, "moneyedt_fiyat"), QString::fromUtf8(price));
            retype(in<NumberEdit>(*borc_, "edt_adet"), QString::fromUtf8(quantity));
            in<QDateEdit>(*borc_, "dtp_tarih")->setDate(date);
            QTest::keyClick(in<NumberEdit>(*borc_, "edt_adet"), Qt::Key_F5);
        });
}

// Opens the entry from the book, as sell() does. The description is stored in upper case with "
// (Tahsilat)" after it, so "peşinat" becomes "PEŞİNAT (Tahsilat)".
void TstEntries::collect(const QString& description, const char* amount, QDate date, QTime time) {
    whileShown(
        *tahsilat_, [&] { in<QPushButton>(*book_, "SpeedButton3")->click(); },
        [&] {
            typeKeys(in<QLineEdit>(*tahsilat_, "edt_aciklama"), description);
            retype(in<MoneyEdit>(*tahsilat_, "Edit2"), QString::fromUtf8(amount));
            in<QDateEdit>(*tahsilat_, "dtp_tarih")->setDate(date);
            // Set explicitly because an untouched time box keeps following the clock.
            in<QTimeEdit>(*tahsilat_, "dtp_saat")->setTime(time);
            in<QPushButton>(*tahsilat_, "SpeedButton2")->click();
        });
}

// The lines are entered for 1, 5 and 2 March, so the last one saved belongs in the middle. The
// collection first stands at 100 - 30 = 70 and has to be worked out again once the 50 is put
// before it: 100, 150, 120.
void TstEntries::linesOfBothEntriesKeepTheBalancesInLineOrder() {
    sell(QStringLiteral("İŞÇİLİK"), "100,00", "1", QDate(2024, 3, 1));
    collect(QStringLiteral("peşinat"), "30,00", QDate(2024, 3, 5));
    sell(QStringLiteral("BOYA"), "25,00", "2", QDate(2024, 3, 2));

    const RowSet rows = ledger::lines(db(), ali_, ledger::Kind::All);
    QCOMPARE(rows.recordCount(), 3);
    QCOMPARE(rows.row(1).text(QStringLiteral("Yapilan")), QStringLiteral("BOYA"));
    QCOMPARE(rows.row(1).money(QStringLiteral("Borc")), tl(QStringLiteral("50,00")));
    QCOMPARE(rows.row(1).text(QStringLiteral("Birim")), QString()); // free text: no unit looked up
    QCOMPARE(rows.row(2).text(QStringLiteral("Yapilan")), QStringLiteral("PEŞİNAT (Tahsilat)"));
    QCOMPARE(rows.row(2).text(QStringLiteral("Saat")), QStringLiteral("11:00:00"));
    QVERIFY(rows.row(2).money(QStringLiteral("Borc")).isZero());
    QCOMPARE(balances(ali_), QStringList({"100,00", "150,00", "120,00"}));
    // The book shows the saved line with the totals over all of them.
    QVERIFY(in<QLineEdit>(*book_, "edt_bakiye")->text().contains(QStringLiteral("120,00")));
    // The book selects the line just saved, which is the middle one here and not the last.
    QCOMPARE(in<QTableView>(*book_, "DBGrid1")->currentIndex().row(), 1);
    // Three saves but one sound: the collection plays it, the two credit sales are silent.
    QCOMPARE(sounds_->played.size(), 1);
    QCOMPARE(QFileInfo(sounds_->played.first()).fileName(), QStringLiteral("ses_kasa.wav"));
}

// Qt Test runs the test once for each row added here. The stock of ÇİMENTO starts at 3: selling 3
// leaves 0 without a question, selling 4 asks first and leaves -1 on Yes or 3 on No.
void TstEntries::stockOfTheNamedProduct_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<int>("answer"); // 0: no question expected
    QTest::addColumn<double>("stockAfter");
    QTest::addColumn<bool>("written");
    QTest::newRow("all of the stock") << "ÇİMENTO"
                                      << "3" << 0 << 0.0 << true;
    QTest::newRow("more than the stock, Yes") << "ÇİMENTO"
                                              << "4" << int(Prompts::Yes) << -1.0 << true;
    QTest::newRow("more than the stock, No") << "ÇİMENTO"
                                             << "4" << int(Prompts::No) << 3.0 << false;
    // Sells 5 where 1 is stored: an unlimited product raises no question and its quantity is not
    // reduced.
    QTest::newRow("unlimited") << "NAKLİYE"
                               << "5" << 0 << 1.0 << true;
    // The text begins with the name of a stored product but is longer. It must count as free text
    // and leave the stock of ÇİMENTO alone.
    QTest::newRow("no such product") << "ÇİMENTO TORBASI"
                                     << "5" << 0 << 3.0 << true;
}

// Saves one line and then checks the question, the stock of both products and the ledger. On No,
// none of them may have changed and the entry has to stay open with its values.
void TstEntries::stockOfTheNamedProduct() {
    QFETCH(QString, name);
    QFETCH(QString, quantity);
    QFETCH(int, answer);
    QFETCH(double, stockAfter);
    QFETCH(bool, written);
    addProduct(QStringLiteral("ÇİMENTO"), "150,00", 3);
    addProduct(QStringLiteral("NAKLİYE"), "400,00", 1, true);
    const auto stockOf = [](const char* product) {
        return stock::productNamed(db(), QString::fromUtf8(product))->quantity;
    };
    // Queued before the entry opens, since the question comes up inside the save click and needs
    // its answer waiting there.
    if (answer)
        prompts_->answer(Prompts::Button(answer));
    whileShown(
        *borc_, [&] { borc_->openNew(); },
        [&] {
            in<QComboBox>(*borc_, "ComboBox1")->setEditText(name);
            if (name == QStringLiteral("ÇİMENTO TORBASI")) {
                // A free-text line gets its price and unit typed after its text.
                QCOMPARE(in<MoneyEdit>(*borc_, "moneyedt_fiyat")->text(), QStringLiteral("0,00"));
                retype(in<MoneyEdit>(*borc_, "moneyedt_fiyat"), QStringLiteral("20"));
                in<QComboBox>(*borc_, "cbbox_birim")->setCurrentText(QStringLiteral("ÇUVAL"));
            }
            retype(in<NumberEdit>(*borc_, "edt_adet"), quantity);
            in<QPushButton>(*borc_, "SpeedButton2")->click();
            if (!written) {
                // On No the screen stays as it was, for the user to change the line.
                QVERIFY(borc_->isVisible());
                QCOMPARE(in<QComboBox>(*borc_, "ComboBox1")->currentText(), name);
                QCOMPARE(in<NumberEdit>(*borc_, "edt_adet")->text(), QStringLiteral("4"));
                // A refused save does not close the entry, so it is closed here without saving.
                in<QPushButton>(*borc_, "SpeedButton3")->click();
            }
        });
    if (answer)
        QCOMPARE(prompts_->last().text, outOfStockText);
    else
        QVERIFY(prompts_->shown().isEmpty());
    // The expected stock from the data row applies to ÇİMENTO only when that is the product sold.
    // In the other rows it must still be 3, and NAKLİYE stays at 1 throughout.
    QCOMPARE(stockOf("ÇİMENTO"), name == QStringLiteral("ÇİMENTO") ? stockAfter : 3.0);
    QCOMPARE(stockOf("NAKLİYE"), 1.0);
    const RowSet rows = ledger::lines(db(), ali_, ledger::Kind::All);
    QCOMPARE(rows.recordCount(), written ? 1 : 0);
    if (written && name == QStringLiteral("ÇİMENTO TORBASI")) {
        QCOMPARE(rows.row(0).money(QStringLiteral("Fiyat")), tl(QStringLiteral("20")));
        QCOMPARE(rows.row(0).text(QStringLiteral("Birim")), QStringLiteral("ÇUVAL"));
        // 20 x 5: the amount comes from the price typed for the free text.
        QCOMPARE(rows.row(0).money(QStringLiteral("Borc")), tl(QStringLiteral("100")));
    }
}

// Price, quantity and amount depend on each other: a typed quantity gives amount = price x
// quantity, a typed amount gives quantity = amount / price. Results are rounded to two decimals,
// and a result exactly halfway goes to the even digit. A typed quantity keeps its form, "3", while
// a calculated one is shown with two decimals, "4,00".
void TstEntries::amountInterlock_data() {
    QTest::addColumn<QString>("priceDecimals");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantity"); // typed when not empty
    QTest::addColumn<QString>("amount");   // typed when the quantity is empty
    QTest::addColumn<QString>("shownQuantity");
    QTest::addColumn<QString>("shownAmount");
    QTest::newRow("12,50 x 3") << "2"
                               << "12,50"
                               << "3"
                               << ""
                               << "3"
                               << "37,50";
    QTest::newRow("50,00 / 12,50") << "2"
                                   << "12,50"
                                   << ""
                                   << "50,00"
                                   << "4,00"
                                   << "50,00";
    // Exactly halfway between 0,02 and 0,03, so the even 2 wins; rounding halves up would give
    // 0,03. The price needs three decimals here, or the box could not hold 0,025.
    QTest::newRow("tie 0,025 x 1 to even below") << "3"
                                                 << "0,025"
                                                 << "1"
                                                 << ""
                                                 << "1"
                                                 << "0,02";
    // The counterpart of the row before: halfway between 0,03 and 0,04 the even digit lies above.
    // Both rows are needed, since always cutting off would pass the first one.
    QTest::newRow("tie 0,035 x 1 to even above") << "3"
                                                 << "0,035"
                                                 << "1"
                                                 << ""
                                                 << "1"
                                                 << "0,04";
    // The same rule for the division: 0,05 / 2,00 = 0,025, shown as 0,02. The typed amount stays
    // 0,05 and is not recalculated as 2,00 x 0,02 = 0,04.
    QTest::newRow("tie 0,05 / 2,00 gives 0,02") << "2"
                                                << "2,00"
                                                << ""
                                                << "0,05"
                                                << "0,02"
                                                << "0,05";
    // 1,05 x 0,5 = 0,525, again a tie, this time with a fractional quantity.
    QTest::newRow("fraction 1,05 x 0,5") << "2"
                                         << "1,05"
                                         << "0,5"
                                         << ""
                                         << "0,5"
                                         << "0,52";
}

// Types the price and then either the quantity or the amount, and expects the other box to follow
// at once, before anything is saved.
void TstEntries::amountInterlock() {
    QFETCH(QString, priceDecimals);
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    QFETCH(QString, amount);
    QFETCH(QString, shownQuantity);
    QFETCH(QString, shownAmount);
    // Must precede the opening, where the entry takes the number of decimals for its price box.
    setSetting("FiyatKurusHane", priceDecimals);
    whileShown(
        *borc_, [&] { borc_->openNew(); },
        [&] {
            QCOMPARE(in<MoneyEdit>(*borc_, "moneyedt_fiyat")->decimals(), priceDecimals.toInt());
            in<QComboBox>(*borc_, "ComboBox1")->setEditText(QStringLiteral("İŞÇİLİK"));
            retype(in<MoneyEdit>(*borc_, "moneyedt_fiyat"), price);
            if (!quantity.isEmpty())
                retype(in<NumberEdit>(*borc_, "edt_adet"), quantity);
            else
                retype(in<MoneyEdit>(*borc_, "moneyedt_borc"), amount);
            QCOMPARE(in<NumberEdit>(*borc_, "edt_adet")->text(), shownQuantity);
            QCOMPARE(in<MoneyEdit>(*borc_, "moneyedt_borc")->text(), shownAmount);
            in<QPushButton>(*borc_, "SpeedButton2")->click();
        });
    // The line holds the values as the boxes show them.
    const ledger::Line line =
        ledger::find(
            db(),
            ledger::lines(db(), ali_, ledger::Kind::All).row(0).integer(QStringLiteral("Sirano")))
            ->line;
    // The rounded amount is what gets stored: for 0,025 x 1 the line holds 0,02, so the balances
    // add up to what the user saw.
    QCOMPARE(line.borc, tl(shownAmount));
    QCOMPARE(line.adet, quantityFromText(shownQuantity).value());
}

// Each row breaks one rule and names the message it must bring. The amount is set last and only
// where given, because setting it after price and quantity replaces the calculated one.
void TstEntries::refusedCreditLinesWriteNothing_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("amount"); // typed last
    QTest::addColumn<bool>("customerGone");
    QTest::addColumn<QString>("message"); // the start of it
    QTest::newRow("no text") << ""
                             << "10"
                             << "1"
                             << "" << false << emptyCreditText;
    QTest::newRow("zero amount") << "İŞÇİLİK"
                                 << "0"
                                 << "1"
                                 << "" << false << emptyCreditText;
    // With three decimals the empty amount reads "0,000", so a zero has to be recognised by its
    // value and not by comparing with "0,00".
    QTest::newRow("zero amount of three places") << "İŞÇİLİK"
                                                 << "0"
                                                 << "1"
                                                 << "0,000" << false << emptyCreditText;
    QTest::newRow("negative quantity")
        << "İŞÇİLİK"
        << "10"
        << "-2"
        << "" << false << "Fiyat, miktar ve borç miktarı eksi olamaz.";
    // Price and quantity are fine here; the minus is in the amount alone, so checking the first
    // two boxes would not be enough.
    QTest::newRow("negative amount")
        << "İŞÇİLİK"
        << "10"
        << "1"
        << "-10" << false << "Fiyat, miktar ve borç miktarı eksi olamaz.";
    // A dot is not accepted as the decimal mark. The amount is filled in so that an empty amount
    // cannot be the reason for the refusal.
    QTest::newRow("unreadable price") << "İŞÇİLİK"
                                      << "12.5"
                                      << "1"
                                      << "12,50" << false << "\"Fiyatı\" kutusuna yazılan \"12.5\"";
    // The book still holds the customer it was given earlier, so the save itself has to notice
    // that his record is gone.
    QTest::newRow("customer deleted meanwhile") << "İŞÇİLİK"
                                                << "10"
                                                << "1"
                                                << "" << true << noCustomerText;
}

// Tries to save a line that must be turned away: one message, the entry still open, and no row in
// the ledger.
void TstEntries::refusedCreditLinesWriteNothing() {
    QFETCH(QString, text);
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    QFETCH(QString, amount);
    QFETCH(bool, customerGone);
    QFETCH(QString, message);
    // Three decimals for the amount in all rows, which makes an untouched box show "0,000".
    setSetting("BorcKurusHane", QStringLiteral("3"));
    if (customerGone)
        customers::remove(db(), ali_);
    prompts_->answer(Prompts::Ok);
    whileShown(
        *borc_, [&] { borc_->openNew(); },
        [&] {
            QCOMPARE(in<MoneyEdit>(*borc_, "moneyedt_borc")->text(), QStringLiteral("0,000"));
            in<QComboBox>(*borc_, "ComboBox1")->setEditText(text);
            // The text has to reach the box exactly as given, since the message for an unreadable
            // price quotes it back: "12.5".
            in<MoneyEdit>(*borc_, "moneyedt_fiyat")->setText(price);
            in<NumberEdit>(*borc_, "edt_adet")->setText(quantity);
            if (!amount.isEmpty())
                in<MoneyEdit>(*borc_, "moneyedt_borc")->setText(amount);
            in<QPushButton>(*borc_, "SpeedButton2")->click();
            QVERIFY(borc_->isVisible());
            in<QPushButton>(*borc_, "SpeedButton3")->click();
        });
    QCOMPARE(prompts_->shown().size(), 1);
    // Only the beginning is compared, because the message about an unreadable box goes on after
    // the quoted text. The second argument prints the real message on failure.
    QVERIFY2(prompts_->last().text.startsWith(message), qPrintable(prompts_->last().text));
    QCOMPARE(count("tblislem"), 0);
    QVERIFY(printed_.isEmpty());
}

// The balance is 800,00 before a sale of 300,00.
void TstEntries::creditLimitIsAskedOrRefused_data() {
    QTest::addColumn<QString>("limit"); // empty for none
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("answer"); // 0: nothing asked
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("written");
    const QString over = QStringLiteral("Bu satışla bakiye kredi limitini 100,00 TL aşacak.");
    QTest::newRow("no limit") << ""
                              << "" << 0 << "" << true;
    QTest::newRow("up to the limit") << "1.100"
                                     << "" << 0 << "" << true;
    QTest::newRow("over, saved on yes")
        << "1.000"
        << "Yetkili" << int(Prompts::Yes) << over + " Yine de kaydedilsin mi?" << true;
    QTest::newRow("over, nothing on no")
        << "1.000"
        << "" << int(Prompts::No) << over + " Yine de kaydedilsin mi?" << false;
    QTest::newRow("over, refused to a restricted user")
        << "1.000"
        << "Yetkisiz" << int(Prompts::Ok) << over + " Yetkiniz olmadığı için kaydedilemez."
        << false;
    QTest::newRow("already over, a restricted user")
        << "500"
        << "Yetkisiz" << int(Prompts::Ok)
        << "Bu satışla bakiye kredi limitini 600,00 TL aşacak. Yetkiniz olmadığı için "
           "kaydedilemez."
        << false;
}

void TstEntries::creditLimitIsAskedOrRefused() {
    QFETCH(QString, limit);
    QFETCH(QString, role);
    QFETCH(int, answer);
    QFETCH(QString, asked);
    QFETCH(bool, written);
    sell(QStringLiteral("ÇİMENTO"), "800,00", "1", QDate(2024, 3, 1));
    if (!limit.isEmpty())
        db().execute(QStringLiteral("UPDATE tblmusteri SET KrediLimiti=:limit"),
                     {{QStringLiteral("limit"), tl(limit)}});
    load(ali_);
    QCOMPARE(in<QLineEdit>(*book_, "edt_kredilimiti")->text(),
             limit.isEmpty() ? QStringLiteral("Yok") : QStringLiteral("₺") + tl(limit).toText());
    setRunRole(role);
    if (answer)
        prompts_->answer(Prompts::Button(answer));
    // The book lets no restricted user open the entry; the entry refuses one all the same.
    whileShown(
        *borc_, [&] { borc_->openNew(); },
        [&] {
            in<QComboBox>(*borc_, "ComboBox1")->setEditText(QStringLiteral("KUM"));
            retype(in<MoneyEdit>(*borc_, "moneyedt_fiyat"), QStringLiteral("300"));
            QTest::keyClick(in<MoneyEdit>(*borc_, "moneyedt_fiyat"), Qt::Key_F5);
            if (!written) {
                QVERIFY(borc_->isVisible());
                in<QPushButton>(*borc_, "SpeedButton3")->click();
            }
        });
    setRunRole(QString());
    QCOMPARE(prompts_->shown().isEmpty() ? QString() : prompts_->last().text, asked);
    QCOMPARE(count("tblislem"), written ? 2 : 1);
}

// Today is 15.03.2024; the warning line comes as the product is named, the question on saving.
void TstEntries::expiredProductIsAskedNearOneWarned() {
    const qint64 milk = addProduct(QStringLiteral("SÜT"), "20,00", 10);
    const qint64 yogurt = addProduct(QStringLiteral("YOĞURT"), "30,00", 10);
    db().execute(QStringLiteral("UPDATE tblstok SET SonKullanmaTarihi = CASE Kimlik WHEN :m THEN "
                                "'2024-03-10' WHEN :y THEN '2024-03-17' END"),
                 {{QStringLiteral("m"), milk}, {QStringLiteral("y"), yogurt}});
    const QString past = QStringLiteral("SÜT ürününün son kullanma tarihi 10.03.2024 geçmiş.");
    prompts_->answer(Prompts::No);
    prompts_->answer(Prompts::Yes);
    whileShown(
        *borc_, [&] { borc_->openNew(); },
        [&] {
            auto* warning = in<QLabel>(*borc_, "lbl_sktuyari");
            auto* product = in<QComboBox>(*borc_, "ComboBox1");
            typeKeys(product->lineEdit(), QStringLiteral("YOĞURT"));
            QCOMPARE(
                warning->text(),
                QStringLiteral("YOĞURT ürününün son kullanma tarihine 2 gün kaldı (17.03.2024)."));
            product->lineEdit()->clear();
            typeKeys(product->lineEdit(), QStringLiteral("SÜT"));
            QCOMPARE(warning->text(), past);
            QTest::keyClick(product, Qt::Key_F5);
            QVERIFY(borc_->isVisible());
            QCOMPARE(count("tblislem"), 0);
            QTest::keyClick(product, Qt::Key_F5);
        });
    QCOMPARE(prompts_->shown().size(), 2);
    QCOMPARE(prompts_->shown().first().text, past + QStringLiteral(" Yine de satılsın mı?"));
    QCOMPARE(count("tblislem"), 1);
}

// The question comes while the price is being typed, not on saving: without a quantity no amount
// can be calculated, so it stays at 0,00. One key, "5", brings one message.
void TstEntries::priceWithoutQuantityAsksForIt() {
    prompts_->answer(Prompts::Ok);
    whileShown(
        *borc_, [&] { borc_->openNew(); },
        [&] {
            in<QComboBox>(*borc_, "ComboBox1")->setEditText(QStringLiteral("İŞÇİLİK"));
            in<NumberEdit>(*borc_, "edt_adet")->clear();
            retype(in<MoneyEdit>(*borc_, "moneyedt_fiyat"), QStringLiteral("5"));
            QCOMPARE(in<MoneyEdit>(*borc_, "moneyedt_borc")->text(), QStringLiteral("0,00"));
            in<QPushButton>(*borc_, "SpeedButton3")->click();
        });
    QCOMPARE(prompts_->shown().size(), 1);
    QCOMPARE(prompts_->last().text,
             QStringLiteral("Satılan Ürün veya Yapılan işin adet değerini girmelisiniz."));
    QCOMPARE(prompts_->last().caption, QString());
    QCOMPARE(count("tblislem"), 0);
}

// The choice of decimals in a box's menu takes effect at once and is kept in the settings row,
// even though the entry is closed without saving a line.
void TstEntries::decimalsMenuStoresTheSetting() {
    whileShown(
        *borc_, [&] { borc_->openNew(); },
        [&] {
            auto* amount = in<MoneyEdit>(*borc_, "moneyedt_borc");
            QCOMPARE(amount->decimals(), 2);
            // The choice is found by its text. If none matched, the box would stay at two decimals
            // and the check for "0,0000" below would fail.
            for (QAction* choice :
                 amount->findChild<QMenu*>(QStringLiteral("decimalsMenu"))->actions()) {
                if (choice->text() == QStringLiteral("Virgülden sonra 4 hane olsun"))
                    choice->trigger();
            }
            QCOMPARE(amount->text(), QStringLiteral("0,0000"));
            auto* price = in<MoneyEdit>(*borc_, "moneyedt_fiyat");
            for (QAction* choice :
                 price->findChild<QMenu*>(QStringLiteral("decimalsMenu"))->actions()) {
                if (choice->text() == QStringLiteral("Virgülden sonra 3 hane olsun"))
                    choice->trigger();
            }
            in<QPushButton>(*borc_, "SpeedButton3")->click();
        });
    const RowSet settingsRow = db().query(QStringLiteral("SELECT * FROM tblayar"));
    const RowRef stored = settingsRow.row(0);
    QCOMPARE(stored.text(QStringLiteral("BorcKurusHane")), QStringLiteral("4"));
    QCOMPARE(stored.text(QStringLiteral("FiyatKurusHane")), QStringLiteral("3"));
    // A second opening shows that the stored values are read back, each into its own box: 4 for
    // the amount and 3 for the price.
    whileShown(
        *borc_, [&] { borc_->openNew(); },
        [&] {
            QCOMPARE(in<MoneyEdit>(*borc_, "moneyedt_borc")->decimals(), 4);
            QCOMPARE(in<MoneyEdit>(*borc_, "moneyedt_fiyat")->decimals(), 3);
            in<QPushButton>(*borc_, "SpeedButton3")->click();
        });
}

void TstEntries::lookupsAndThePickerFillTheLine() {
    const qint64 cimento =
        addProduct(QStringLiteral("ÇİMENTO"), "150,00", 10, false, QStringLiteral("8690001"));
    addProduct(QStringLiteral("KUM"), "7,25", 10, false, QStringLiteral("8690002"));
    whileShown(
        *borc_, [&] { borc_->openNew(); },
        [&] {
            auto* product = in<QComboBox>(*borc_, "ComboBox1");
            auto* price = in<MoneyEdit>(*borc_, "moneyedt_fiyat");
            auto* unit = in<QComboBox>(*borc_, "cbbox_birim");
            QCOMPARE(product->count(), 2); // the product names are offered
            typeKeys(in<QLineEdit>(*borc_, "edt_barkod"), QStringLiteral("8690001"));
            QCOMPARE(product->currentText(), QStringLiteral("ÇİMENTO"));
            QCOMPARE(unit->currentText(), QStringLiteral("KİLO"));
            QCOMPARE(price->text(), QStringLiteral("150,00"));
            QCOMPARE(in<MoneyEdit>(*borc_, "moneyedt_borc")->text(), QStringLiteral("150,00"));
            typeKeys(in<QLineEdit>(*borc_, "edt_barkod"), QStringLiteral("9"));
            QCOMPARE(product->currentText(), QString());
            QCOMPARE(price->text(), QStringLiteral("0,00"));

            // Typing a name finds the product as soon as the name is whole; upper case as typed.
            typeKeys(product->lineEdit(), QStringLiteral("kum"));
            QCOMPARE(product->currentText(), QStringLiteral("KUM"));
            QCOMPARE(price->text(), QStringLiteral("7,25"));

            picked_ = PickedProduct{cimento, QStringLiteral("8690001"), QStringLiteral("ÇİMENTO"),
                                    tl(QStringLiteral("150,00"))};
            in<QPushButton>(*borc_, "SpeedButton4")->click();
            QCOMPARE(in<QLineEdit>(*borc_, "edt_barkod")->text(), QStringLiteral("8690001"));
            QCOMPARE(product->currentText(), QStringLiteral("ÇİMENTO"));
            QCOMPARE(price->text(), QStringLiteral("150,00"));
            in<QPushButton>(*borc_, "SpeedButton3")->click();
        });
    QCOMPARE(count("tblislem"), 0);
}

void TstEntries::functionKeysActWhileTheNameListIsOpen_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("F5 saves and closes") << int(Qt::Key_F5) << false;
    QTest::newRow("F10 saves and stays") << int(Qt::Key_F10) << true;
}

void TstEntries::functionKeysActWhileTheNameListIsOpen() {
    QFETCH(int, key);
    QFETCH(bool, staysOpen);
    addProduct(QStringLiteral("KUM"), "7,25", 10);
    addProduct(QStringLiteral("KUM TORBASI"), "2,00", 10);
    bool listWasOpen = false;
    whileShown(
        *borc_, [&] { borc_->openNew(); },
        [&] {
            QComboBox* product = in<QComboBox>(*borc_, "ComboBox1");
            product->setFocus();
            typeKeys(product, QStringLiteral("kum"));
            QWidget* list = QApplication::activePopupWidget();
            listWasOpen = list && list == product->completer()->popup();
            QVERIFY(listWasOpen);
            QTest::keyClick(list, static_cast<Qt::Key>(key));
            QCOMPARE(borc_->isVisible(), staysOpen);
            if (borc_->isVisible())
                in<QPushButton>(*borc_, "SpeedButton3")->click();
        });
    QVERIFY(listWasOpen);
    const RowSet lines = db().query(QStringLiteral("SELECT Yapilan, Borc FROM tblislem"));
    QCOMPARE(lines.recordCount(), 1);
    QCOMPARE(lines.row(0).text(QStringLiteral("Yapilan")), QStringLiteral("KUM"));
}

// F10 saves the line and keeps the entry open for another. What describes the line is emptied,
// while the date and the payment promise stay for the next one; closing and opening again starts
// from the defaults.
void TstEntries::saveAndNewKeepsDateAndChecksForTheNextLine() {
    addProduct(QStringLiteral("KUM"), "7,25", 10);
    whileShown(
        *borc_, [&] { borc_->openNew(); },
        [&] {
            in<QCheckBox>(*borc_, "chk_fis_yazdir")->setChecked(true);
            // The date of the promise can be changed only while its check box is ticked.
            QVERIFY(!in<QDateEdit>(*borc_, "DateTimePicker2")->isEnabled());
            in<QCheckBox>(*borc_, "CheckBox1")->setChecked(true);
            QVERIFY(in<QDateEdit>(*borc_, "DateTimePicker2")->isEnabled());
            in<QDateEdit>(*borc_, "DateTimePicker2")->setDate(QDate(2024, 4, 1));
            in<QDateEdit>(*borc_, "dtp_tarih")->setDate(QDate(2024, 3, 10));
            in<QComboBox>(*borc_, "ComboBox1")->setEditText(QStringLiteral("KUM"));
            retype(in<NumberEdit>(*borc_, "edt_adet"), QStringLiteral("2"));
            in<QPlainTextEdit>(*borc_, "mm_aciklama")->setPlainText(QStringLiteral("KAMYONLA"));
            // Saves 2 x 7,25 = 14,50 and empties the line.
            QTest::keyClick(in<NumberEdit>(*borc_, "edt_adet"), Qt::Key_F10);
            QVERIFY(borc_->isVisible());
            QCOMPARE(in<QComboBox>(*borc_, "ComboBox1")->currentText(), QString());
            // After F10 the unit is blank, whereas a freshly opened entry proposes ADET, as
            // checked further down.
            QCOMPARE(in<QComboBox>(*borc_, "cbbox_birim")->currentText(), QString());
            QCOMPARE(in<NumberEdit>(*borc_, "edt_adet")->text(), QStringLiteral("1,00"));
            QCOMPARE(in<MoneyEdit>(*borc_, "moneyedt_borc")->text(), QStringLiteral("0,00"));
            QCOMPARE(in<QPlainTextEdit>(*borc_, "mm_aciklama")->toPlainText(), QString());
            QCOMPARE(in<QDateEdit>(*borc_, "dtp_tarih")->date(), QDate(2024, 3, 10));
            QVERIFY(in<QCheckBox>(*borc_, "CheckBox1")->isChecked());
            // Starts a second line and leaves it with Escape. The count of 1 below shows that it
            // was dropped.
            in<QComboBox>(*borc_, "ComboBox1")->setEditText(QStringLiteral("KUM"));
            QTest::keyClick(in<NumberEdit>(*borc_, "edt_adet"), Qt::Key_Escape);
        });
    QCOMPARE(count("tblislem"), 1);
    const ledger::Line line =
        ledger::find(
            db(),
            ledger::lines(db(), ali_, ledger::Kind::All).row(0).integer(QStringLiteral("Sirano")))
            ->line;
    QCOMPARE(line.borc, tl(QStringLiteral("14,50")));
    QCOMPARE(line.birim, QStringLiteral("KİLO"));
    QCOMPARE(line.odemeSozu, QDate(2024, 4, 1));
    QCOMPARE(line.aciklama, QStringLiteral("KAMYONLA"));
    // The time box was not touched, so the line carries the fixture clock's time, seconds
    // included.
    QCOMPARE(line.saat, QTime(12, 0, 7));
    // One slip, printed when one line was stored: the abandoned second line printed nothing.
    QCOMPARE(printed_, QStringList({QStringLiteral("fiş ALİ KAYA KUM 14,50 lines:1")}));
    // The print box keeps its state to the next opening; the promise is reset.
    whileShown(
        *borc_, [&] { borc_->openNew(); },
        [&] {
            QVERIFY(in<QCheckBox>(*borc_, "chk_fis_yazdir")->isChecked());
            QVERIFY(!in<QCheckBox>(*borc_, "CheckBox1")->isChecked());
            QCOMPARE(in<QComboBox>(*borc_, "cbbox_birim")->currentText(), QStringLiteral("ADET"));
            // The date is back to the clock's day, although the saved line used 10 March.
            QCOMPARE(in<QDateEdit>(*borc_, "dtp_tarih")->date(), QDate(2024, 3, 15));
            in<QPushButton>(*borc_, "SpeedButton3")->click();
        });
}

void TstEntries::correctingACreditLine() {
    const qint64 product = addProduct(QStringLiteral("ÇİMENTO"), "150,00", 10);
    sell(QStringLiteral("ÇİMENTO"), "150,00", "2", QDate(2024, 3, 10));
    collect(QStringLiteral("PEŞİNAT"), "100,00", QDate(2024, 3, 12));
    const qint64 key =
        ledger::lines(db(), ali_, ledger::Kind::Debts).row(0).integer(QStringLiteral("Sirano"));
    db().execute(QStringLiteral("UPDATE tblislem SET OdemeSozuTarihi='2024-04-01' WHERE Sirano=:k"),
                 {{QStringLiteral("k"), key}});
    // The product's price has changed since: the correction shows the line's own.
    products::raiseSalePrices(db(), QStringLiteral("ÇİMENTO"), tl(QStringLiteral("10")));
    const int linesBefore = count("tblislem");

    in<QTableView>(*book_, "DBGrid1")->selectRow(0);
    whileShown(
        *borc_, [&] { book_->findChild<QAction*>(QStringLiteral("mnu_duzelt"))->trigger(); },
        [&] {
            QCOMPARE(in<QComboBox>(*borc_, "ComboBox1")->currentText(), QStringLiteral("ÇİMENTO"));
            QCOMPARE(in<MoneyEdit>(*borc_, "moneyedt_fiyat")->text(), QStringLiteral("150,00"));
            QCOMPARE(in<MoneyEdit>(*borc_, "moneyedt_borc")->text(), QStringLiteral("300,00"));
            QVERIFY(in<QCheckBox>(*borc_, "CheckBox1")->isChecked());
            QVERIFY(!in<QPushButton>(*borc_, "SpeedButton1")->isEnabled());
            // F10 does nothing during a correction.
            QTest::keyClick(in<MoneyEdit>(*borc_, "moneyedt_borc"), Qt::Key_F10);
            QVERIFY(borc_->isVisible());
            QCOMPARE(count("tblislem"), linesBefore);
            in<QCheckBox>(*borc_, "CheckBox1")->setChecked(false);
            retype(in<MoneyEdit>(*borc_, "moneyedt_borc"), QStringLiteral("250,00"));
            QTest::keyClick(in<MoneyEdit>(*borc_, "moneyedt_borc"), Qt::Key_F5);
        });
    const ledger::Line line = ledger::find(db(), key)->line;
    QCOMPARE(line.borc, tl(QStringLiteral("250,00")));
    QVERIFY(!line.odemeSozu.isValid());
    QCOMPARE(count("tblislem"), linesBefore);
    QCOMPARE(balances(ali_), QStringList({"250,00", "150,00"}));
    // The amount typed gave the quantity 1,67: the stock follows the corrected quantity.
    QCOMPARE(line.adet, 1.67);
    QCOMPARE(products::findByKey(db(), product)->fields.quantity, 8.33);
    // Closing gives F10 back for a new line.
    whileShown(
        *borc_, [&] { borc_->openNew(); },
        [&] {
            QVERIFY(in<QPushButton>(*borc_, "SpeedButton1")->isEnabled());
            in<QPushButton>(*borc_, "SpeedButton3")->click();
        });
}

// Two products named UN with their own barcodes: whatever the book does with a line sold from
// the second (a correction, a return, a deletion) moves the second's stock, never the first's.
void TstEntries::stockFollowsTheProductSoldOfTwoNamesakes() {
    const qint64 first =
        addProduct(QStringLiteral("UN"), "30,00", 10, false, QStringLiteral("111"));
    const qint64 second =
        addProduct(QStringLiteral("UN"), "40,00", 20, false, QStringLiteral("222"));
    const auto stocks = [&] {
        return QList<double>{products::findByKey(db(), first)->fields.quantity,
                             products::findByKey(db(), second)->fields.quantity};
    };
    const auto grid = [&] { return in<QTableView>(*book_, "DBGrid1"); };
    const auto trigger = [&](const char* action) {
        book_->findChild<QAction*>(QString::fromLatin1(action))->trigger();
    };
    // Scanned by its barcode, half a kilo; the screen shows the second's own price.
    whileShown(
        *borc_, [&] { in<QPushButton>(*book_, "SpeedButton2")->click(); },
        [&] {
            typeKeys(in<QLineEdit>(*borc_, "edt_barkod"), QStringLiteral("222"));
            QTest::keyClick(in<QLineEdit>(*borc_, "edt_barkod"), Qt::Key_Tab);
            // Leaving the name box looks the name up again: still the scanned product's price.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(in<MoneyEdit>(*borc_, "moneyedt_fiyat")->text(), QStringLiteral("40,00"));
            retype(in<NumberEdit>(*borc_, "edt_adet"), QStringLiteral("0,5"));
            QTest::keyClick(in<NumberEdit>(*borc_, "edt_adet"), Qt::Key_F5);
        });
    QCOMPARE(stocks(), (QList<double>{10, 19.5}));

    // A correction that would take more than the second holds asks first; No changes nothing.
    grid()->selectRow(0);
    prompts_->answer(Prompts::No);
    whileShown(
        *borc_, [&] { trigger("mnu_duzelt"); },
        [&] {
            retype(in<NumberEdit>(*borc_, "edt_adet"), QStringLiteral("25"));
            QTest::keyClick(in<NumberEdit>(*borc_, "edt_adet"), Qt::Key_F5);
            QCOMPARE(prompts_->last().text, outOfStockText);
            QVERIFY(borc_->isVisible());
            in<QPushButton>(*borc_, "SpeedButton3")->click();
        });
    QCOMPARE(ledger::lines(db(), ali_, ledger::Kind::Debts).row(0).real(QStringLiteral("Adet")),
             0.5);
    QCOMPARE(stocks(), (QList<double>{10, 19.5}));

    // Corrected from 0,5 to 0,75: the difference.
    grid()->selectRow(0);
    whileShown(
        *borc_, [&] { trigger("mnu_duzelt"); },
        [&] {
            retype(in<NumberEdit>(*borc_, "edt_adet"), QStringLiteral("0,75"));
            QTest::keyClick(in<NumberEdit>(*borc_, "edt_adet"), Qt::Key_F5);
        });
    QCOMPARE(ledger::lines(db(), ali_, ledger::Kind::Debts).row(0).real(QStringLiteral("Adet")),
             0.75);
    QCOMPARE(stocks(), (QList<double>{10, 19.25}));

    // "İade Al" of the whole line gives it back to the second.
    grid()->selectRow(0);
    prompts_->answer(Prompts::Yes);
    trigger("mnu_iadeal");
    QCOMPARE(stocks(), (QList<double>{10, 20}));
    QCOMPARE(count("tblislem"), 0);

    // Chosen in the product list, 3 of them; deleting the line gives them back.
    picked_ = PickedProduct{second, QStringLiteral("222"), QStringLiteral("UN"),
                            tl(QStringLiteral("40,00"))};
    whileShown(
        *borc_, [&] { in<QPushButton>(*book_, "SpeedButton2")->click(); },
        [&] {
            in<QPushButton>(*borc_, "SpeedButton4")->click();
            retype(in<NumberEdit>(*borc_, "edt_adet"), QStringLiteral("3"));
            QTest::keyClick(in<NumberEdit>(*borc_, "edt_adet"), Qt::Key_F5);
        });
    QCOMPARE(stocks(), (QList<double>{10, 17}));
    grid()->selectRow(0);
    prompts_->answer(Prompts::Yes);
    trigger("mnu_sil");
    QCOMPARE(count("tblislem"), 0);
    QCOMPARE(stocks(), (QList<double>{10, 20}));
}

// Both values of the setting run through the same steps; the difference must show only in tblkasa.
void TstEntries::collectionPostsWhenTheSettingSaysSo_data() {
    QTest::addColumn<bool>("otomatikGelir");
    QTest::newRow("OtomatikGelir on") << true;
    QTest::newRow("OtomatikGelir off") << false;
}

// Saves one collection with F10, then checks the ledger, the receipt and the cash book. The sale
// of 150,00 comes first so that the 30,00 leaves a balance of 120,00 to look for on the receipt.
void TstEntries::collectionPostsWhenTheSettingSaysSo() {
    QFETCH(bool, otomatikGelir);
    setSetting("OtomatikGelir", otomatikGelir);
    sell(QStringLiteral("İŞÇİLİK"), "150,00", "1", QDate(2024, 3, 1));
    whileShown(
        *tahsilat_, [&] { tahsilat_->openNew(); },
        [&] {
            // The thermal choice makes sense only with a receipt, so it is locked until the
            // receipt box is ticked.
            QVERIFY(!in<QCheckBox>(*tahsilat_, "chkbox_termaldekont")->isEnabled());
            in<QCheckBox>(*tahsilat_, "chkbx_dekont")->setChecked(true);
            QVERIFY(in<QCheckBox>(*tahsilat_, "chkbox_termaldekont")->isEnabled());
            in<QCheckBox>(*tahsilat_, "chkbox_termaldekont")->setChecked(true);
            QCOMPARE(in<QComboBox>(*tahsilat_, "cmbox_paratipi")->currentText(),
                     QStringLiteral("Nakit"));
            // Changed from the proposed Nakit, so that both the next entry and the cash posting
            // can show that the choice was really carried over.
            in<QComboBox>(*tahsilat_, "cmbox_paratipi")->setCurrentText(QStringLiteral("Kart"));
            typeKeys(in<QLineEdit>(*tahsilat_, "edt_aciklama"), QStringLiteral("peşinat"));
            retype(in<MoneyEdit>(*tahsilat_, "Edit2"), QStringLiteral("30"));
            QTest::keyClick(in<MoneyEdit>(*tahsilat_, "Edit2"), Qt::Key_F10);
            // The next collection starts empty and keeps the rest.
            QVERIFY(tahsilat_->isVisible());
            QCOMPARE(in<QLineEdit>(*tahsilat_, "edt_aciklama")->text(), QString());
            QCOMPARE(in<MoneyEdit>(*tahsilat_, "Edit2")->text(), QStringLiteral("0,00"));
            QCOMPARE(in<QComboBox>(*tahsilat_, "cmbox_paratipi")->currentText(),
                     QStringLiteral("Kart"));
            // Closes the emptied entry. One collection in the ledger below means that Escape saved
            // nothing further.
            QTest::keyClick(in<MoneyEdit>(*tahsilat_, "Edit2"), Qt::Key_Escape);
        });
    const RowSet rows = ledger::lines(db(), ali_, ledger::Kind::Collections);
    QCOMPARE(rows.recordCount(), 1);
    QCOMPARE(rows.row(0).text(QStringLiteral("Yapilan")), QStringLiteral("PEŞİNAT (Tahsilat)"));
    QCOMPARE(balances(ali_), QStringList({"150,00", "120,00"}));
    // The receipt comes after the sound, with the totals that include the collection.
    QCOMPARE(printed_,
             QStringList({QStringLiteral(
                              "dekont termal ALİ KAYA PEŞİNAT (Tahsilat) 30,00 bakiye:%1 sounds:1")
                              .arg(book_->totalsTexts().bakiye)}));
    QVERIFY(book_->totalsTexts().bakiye.contains(QStringLiteral("120,00")));
    const RowSet cash = db().query(QStringLiteral("SELECT * FROM tblkasa"));
    // The collection itself is stored in either case; the setting decides whether the cash book
    // gets a posting as well.
    QCOMPARE(cash.recordCount(), otomatikGelir ? 1 : 0);
    if (otomatikGelir) {
        const RowRef posting = cash.row(0);
        // The posting carries the customer's name and the typed description, without the "
        // (Tahsilat)" that the ledger line has.
        QCOMPARE(posting.text(QStringLiteral("Aciklama")), QStringLiteral("ALİ KAYA PEŞİNAT"));
        QCOMPARE(posting.text(QStringLiteral("Tur")), QStringLiteral("Giren"));
        QCOMPARE(posting.text(QStringLiteral("Tip")), QStringLiteral("Kart"));
        QCOMPARE(posting.money(QStringLiteral("Giren")), tl(QStringLiteral("30")));
        QCOMPARE(posting.date(QStringLiteral("Tarih")), QDate(2024, 3, 15));
        // Line and posting have to share one time. Reading the clock separately for each could
        // make them differ by a second.
        QCOMPARE(posting.time(QStringLiteral("Saat")), rows.row(0).time(QStringLiteral("Saat")));
    }
}

void TstEntries::refusedCollectionsWriteNothing_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("customerGone");
    QTest::addColumn<QString>("message");
    QTest::newRow("no description") << ""
                                    << "30" << false << emptyCollectionText;
    // Spaces alone count as no description.
    QTest::newRow("blank description") << "   "
                                       << "30" << false << emptyCollectionText;
    QTest::newRow("zero amount") << "PEŞİNAT"
                                 << "0" << false << emptyCollectionText;
    QTest::newRow("negative amount") << "PEŞİNAT"
                                     << "-30" << false << "Tahsilat tutarı eksi olamaz.";
    QTest::newRow("unreadable amount") << "PEŞİNAT"
                                       << "30.5" << false << "\"Tutar\" kutusuna yazılan \"30.5\"";
    QTest::newRow("customer deleted meanwhile") << "PEŞİNAT"
                                                << "30" << true << noCustomerText;
}

// The same pattern as for the credit line, with the cash book and the sound checked as well:
// neither may come before the collection has been accepted.
void TstEntries::refusedCollectionsWriteNothing() {
    QFETCH(QString, description);
    QFETCH(QString, amount);
    QFETCH(bool, customerGone);
    QFETCH(QString, message);
    if (customerGone)
        customers::remove(db(), ali_);
    prompts_->answer(Prompts::Ok);
    whileShown(
        *tahsilat_, [&] { tahsilat_->openNew(); },
        [&] {
            in<QLineEdit>(*tahsilat_, "edt_aciklama")->setText(description);
            in<MoneyEdit>(*tahsilat_, "Edit2")->setText(amount);
            in<QPushButton>(*tahsilat_, "SpeedButton2")->click();
            QVERIFY(tahsilat_->isVisible());
            in<QPushButton>(*tahsilat_, "SpeedButton3")->click();
        });
    QCOMPARE(prompts_->shown().size(), 1);
    QVERIFY2(prompts_->last().text.startsWith(message), qPrintable(prompts_->last().text));
    QCOMPARE(count("tblislem"), 0);
    QCOMPARE(count("tblkasa"), 0);
    QVERIFY(sounds_->played.isEmpty());
}

// The expected posting is written as amount and ISO date in one text. Yes carries both the new
// amount and the new date over, No leaves the posting as it was, and a collection that was never
// posted brings no question and gets no posting.
void TstEntries::correctingACollection_data() {
    QTest::addColumn<bool>("posted");
    QTest::addColumn<int>("answer"); // 0: no question expected
    QTest::addColumn<QDate>("newDate");
    QTest::addColumn<QString>("postingAfter"); // Giren of its own posting, with its date
    QTest::newRow("amount, Yes") << true << int(Prompts::Yes) << QDate(2024, 3, 5)
                                 << "40,00 2024-03-05";
    QTest::newRow("amount and date, Yes")
        << true << int(Prompts::Yes) << QDate(2024, 3, 7) << "40,00 2024-03-07";
    QTest::newRow("amount, No") << true << int(Prompts::No) << QDate(2024, 3, 5)
                                << "30,00 2024-03-05";
    QTest::newRow("never posted") << false << 0 << QDate(2024, 3, 5) << "";
}

// Corrects a collection from 30,00 to 40,00 and checks that the cash book follows only on Yes. A
// second customer has a posting with the same amount, date and time, so the right one can be found
// only by its link to the ledger line.
void TstEntries::correctingACollection() {
    QFETCH(bool, posted);
    QFETCH(int, answer);
    QFETCH(QDate, newDate);
    QFETCH(QString, postingAfter);
    setSetting("OtomatikGelir", posted);
    sell(QStringLiteral("İŞÇİLİK"), "150,00", "1", QDate(2024, 3, 1));
    collect(QStringLiteral("PEŞİNAT"), "30,00", QDate(2024, 3, 5), QTime(11, 0));
    // Another customer's collection of the same second, posted too.
    const qint64 veli = addCustomer(QStringLiteral("VELİ"), QStringLiteral("ÖZ"));
    load(veli);
    // Switched on for the second customer even in the row where the first one was not posted, so
    // there is a foreign posting that could be hit by mistake.
    setSetting("OtomatikGelir", true);
    collect(QStringLiteral("KAPORA"), "30,00", QDate(2024, 3, 5), QTime(11, 0));
    // Back to the first customer, whose lines the book has to show before one can be selected.
    load(ali_);
    const qint64 key = ledger::lines(db(), ali_, ledger::Kind::Collections)
                           .row(0)
                           .integer(QStringLiteral("Sirano"));
    const int soundsBefore = int(sounds_->played.size());

    if (answer)
        prompts_->answer(Prompts::Button(answer));
    // Row 0 is the sale of 1 March, row 1 the collection.
    in<QTableView>(*book_, "DBGrid1")->selectRow(1);
    whileShown(
        *tahsilat_, [&] { book_->findChild<QAction*>(QStringLiteral("mnu_duzelt"))->trigger(); },
        [&] {
            // The correction shows the description without " (Tahsilat)"; saving adds it once, as
            // the stored text below confirms.
            QCOMPARE(in<QLineEdit>(*tahsilat_, "edt_aciklama")->text(), QStringLiteral("PEŞİNAT"));
            QCOMPARE(in<MoneyEdit>(*tahsilat_, "Edit2")->text(), QStringLiteral("30,00"));
            QVERIFY(!in<QPushButton>(*tahsilat_, "SpeedButton1")->isEnabled());
            QTest::keyClick(in<MoneyEdit>(*tahsilat_, "Edit2"), Qt::Key_F10);
            QVERIFY(tahsilat_->isVisible());
            retype(in<MoneyEdit>(*tahsilat_, "Edit2"), QStringLiteral("40"));
            in<QDateEdit>(*tahsilat_, "dtp_tarih")->setDate(newDate);
            in<QPushButton>(*tahsilat_, "SpeedButton2")->click();
        });
    if (answer)
        QCOMPARE(prompts_->last().text, cashCorrectionText);
    else
        QVERIFY(prompts_->shown().isEmpty());
    const ledger::Line line = ledger::find(db(), key)->line;
    QCOMPARE(line.yapilan, QStringLiteral("PEŞİNAT (Tahsilat)"));
    QCOMPARE(line.tahsilat, tl(QStringLiteral("40")));
    QCOMPARE(line.tarih, newDate);
    // 150 - 40 = 110. Both new dates lie after the sale, so the order of the lines is the same in
    // all rows.
    QCOMPARE(balances(ali_), QStringList({"150,00", "110,00"}));
    QCOMPARE(int(sounds_->played.size()), soundsBefore); // a correction takes no money
    // Finds a posting by the ledger line it came from and returns its amount and date, or an empty
    // text if that line has none.
    const auto postingOf = [](qint64 line) -> QString {
        const std::optional<qint64> row =
            cashbook::find(db(), {cashbook::SourceKind::Collection, line});
        if (!row)
            return QString();
        const RowSet rows = db().query(QStringLiteral("SELECT * FROM tblkasa WHERE Kimlik=:k"),
                                       {{QStringLiteral("k"), *row}});
        const RowRef r = rows.row(0);
        return r.money(QStringLiteral("Giren")).toText(2) + QLatin1Char(' ') +
               r.date(QStringLiteral("Tarih")).toString(Qt::ISODate);
    };
    QCOMPARE(postingOf(key), postingAfter);
    const qint64 veliKey = ledger::lines(db(), veli, ledger::Kind::Collections)
                               .row(0)
                               .integer(QStringLiteral("Sirano"));
    // The other customer's posting must be unchanged in each row.
    QCOMPARE(postingOf(veliKey), QStringLiteral("30,00 2024-03-05"));
}

// A collection stored without " (Tahsilat)" at its end must not lose any of its text when opened.
// Nothing is cut off for display, and saving adds the mark, so the line changes even though the
// user typed nothing.
void TstEntries::correctionKeepsADescriptionWithoutTheMark() {
    ledger::Line old;
    old.yapilan = QStringLiteral("ESKİ KAYIT");
    old.tarih = QDate(2024, 3, 1);
    old.saat = QTime(9, 0);
    old.tahsilat = tl(QStringLiteral("5"));
    const qint64 key = ledger::add(db(), ali_, old);
    // The line was added past the book, so the customer is loaded again for the book to know of
    // it.
    load(ali_);
    whileShown(
        *tahsilat_, [&] { tahsilat_->openCorrection(key); },
        [&] {
            QCOMPARE(in<QLineEdit>(*tahsilat_, "edt_aciklama")->text(),
                     QStringLiteral("ESKİ KAYIT"));
            // The mark adds 11 characters, its leading space included, so 89 typed ones make a
            // stored text of at most 100.
            QCOMPARE(in<QLineEdit>(*tahsilat_, "edt_aciklama")->maxLength(), 89);
            in<QPushButton>(*tahsilat_, "SpeedButton2")->click();
        });
    QCOMPARE(ledger::find(db(), key)->line.yapilan, QStringLiteral("ESKİ KAYIT (Tahsilat)"));
}

void TstEntries::chequeAndNoteFillANewCollection() {
    whileShown(
        *tahsilat_, [&] { tahsilat_->openNew(); },
        [&] {
            QVERIFY(!in<QPushButton>(*tahsilat_, "btn_senetdefterindeekle")->isVisible());
            in<QPushButton>(*tahsilat_, "btn_cekekle")->click();
            QCOMPARE(in<QLineEdit>(*tahsilat_, "edt_aciklama")->text(),
                     QStringLiteral("30.04.2024 Vade Tarihli Çek"));
            QCOMPARE(in<MoneyEdit>(*tahsilat_, "Edit2")->text(), QStringLiteral("1.250,00"));
            QCOMPARE(in<QComboBox>(*tahsilat_, "cmbox_paratipi")->currentText(),
                     QStringLiteral("Çek"));
            tahsilat_->fillFromNote(0, QDate(2024, 5, 2), tl(QStringLiteral("300")));
            QCOMPARE(in<QLineEdit>(*tahsilat_, "edt_aciklama")->text(),
                     QStringLiteral("02.05.2024 Ödeme Tarihli Senet"));
            QCOMPARE(in<QComboBox>(*tahsilat_, "cmbox_paratipi")->currentText(),
                     QStringLiteral("Senet"));
            in<QPushButton>(*tahsilat_, "SpeedButton2")->click();
        });
    QCOMPARE(ledger::lines(db(), ali_, ledger::Kind::Collections)
                 .row(0)
                 .money(QStringLiteral("Tahsilat")),
             tl(QStringLiteral("300")));
    QCOMPARE(
        db().query(QStringLiteral("SELECT Tip FROM tblkasa")).row(0).text(QStringLiteral("Tip")),
        QStringLiteral("Senet"));
}

void TstEntries::chequeMoneyEntersTheCashBookOnce_data() {
    QTest::addColumn<bool>("chequePosted");
    QTest::newRow("cheque posted when received") << true;
    QTest::newRow("cheque not posted") << false;
}

// A received cheque used for a collection: the cash book holds its 350,00 once, whichever of
// the two posted it, through a second collection from it, its correction and its deletion.
void TstEntries::chequeMoneyEntersTheCashBookOnce() {
    QFETCH(bool, chequePosted);
    setSetting("OtomatikGelir", true);
    sell(QStringLiteral("İŞÇİLİK"), "500,00", "1", QDate(2024, 3, 1));
    cheques::Cheque cheque;
    cheque.dueDate = QDate(2024, 4, 30);
    cheque.amount = tl(QStringLiteral("350"));
    cheque.creditor = QStringLiteral("DÜKKAN");
    cheque.holder = QStringLiteral("ALİ KAYA");
    cheque.state = cheques::notCollected;
    handedCheque_ = cheques::add(db(), cheque, chequePosted);
    const auto cashTotal = [] { return cashbook::balance(db(), std::nullopt).toText(2); };
    const auto collectFromTheCheque = [&] {
        whileShown(
            *tahsilat_, [&] { tahsilat_->openNew(); },
            [&] {
                in<QPushButton>(*tahsilat_, "btn_cekekle")->click();
                QTest::keyClick(in<MoneyEdit>(*tahsilat_, "Edit2"), Qt::Key_F5);
            });
    };
    collectFromTheCheque();
    QCOMPARE(cashTotal(), QStringLiteral("350,00"));
    QCOMPARE(count("tblkasa"), 1);
    const std::optional<qint64> chequePosting =
        cashbook::findMoney(db(), {cashbook::SourceKind::Cheque, handedCheque_});
    QVERIFY(chequePosting);
    const auto collectionKey = [this](int row) {
        return ledger::lines(db(), ali_, ledger::Kind::Collections)
            .row(row)
            .integer(QStringLiteral("Sirano"));
    };
    const qint64 first = collectionKey(0);
    QCOMPARE(cashbook::findMoney(db(), {cashbook::SourceKind::Collection, first}), chequePosting);

    // The same cheque chosen again by mistake: its money is already there.
    collectFromTheCheque();
    QCOMPARE(cashTotal(), QStringLiteral("350,00"));
    const qint64 second = collectionKey(1);

    // Cash typed by hand is the collection's own money, even after choosing the cheque.
    whileShown(
        *tahsilat_, [&] { tahsilat_->openNew(); },
        [&] {
            in<QPushButton>(*tahsilat_, "btn_cekekle")->click();
            in<QComboBox>(*tahsilat_, "cmbox_paratipi")->setCurrentText(QStringLiteral("Nakit"));
            QTest::keyClick(in<MoneyEdit>(*tahsilat_, "Edit2"), Qt::Key_F5);
        });
    QCOMPARE(cashTotal(), QStringLiteral("700,00"));
    ledger::remove(db(), collectionKey(2));
    QCOMPARE(cashTotal(), QStringLiteral("350,00"));

    // A collection that shares the cheque's posting has none of its own to correct: no
    // question, and the cheque's money stays as it was.
    const qint64 sharing = chequePosted ? first : second;
    load(ali_);
    whileShown(
        *tahsilat_, [&] { tahsilat_->openCorrection(sharing); },
        [&] {
            retype(in<MoneyEdit>(*tahsilat_, "Edit2"), QStringLiteral("300"));
            in<QPushButton>(*tahsilat_, "SpeedButton2")->click();
        });
    QVERIFY(prompts_->shown().isEmpty());
    QCOMPARE(ledger::find(db(), sharing)->line.tahsilat, tl(QStringLiteral("300")));
    QCOMPARE(cashTotal(), QStringLiteral("350,00"));

    // Deleting it takes away only its share; the cheque's money stays in the cash book.
    ledger::remove(db(), sharing);
    QCOMPARE(cashTotal(), QStringLiteral("350,00"));
    QCOMPARE(cashbook::findMoney(db(), {cashbook::SourceKind::Cheque, handedCheque_}),
             chequePosting);
    QVERIFY(!cashbook::findMoney(db(), {cashbook::SourceKind::Collection, sharing}));
}

// A received note chosen for two collections (the second by mistake): its money enters the
// cash book with the first only.
void TstEntries::noteMoneyEntersTheCashBookOnce() {
    setSetting("OtomatikGelir", true);
    notes::Note note;
    note.dueDate = QDate(2024, 5, 2);
    note.issueDate = QDate(2024, 3, 15);
    note.amount = tl(QStringLiteral("300"));
    note.creditor = QStringLiteral("DÜKKAN");
    note.debtorName = QStringLiteral("ALİ KAYA");
    note.state = QStringLiteral("Ödenmedi");
    const qint64 key = notes::add(db(), note);
    for (int i = 0; i < 2; ++i)
        whileShown(
            *tahsilat_, [&] { tahsilat_->openNew(); },
            [&] {
                tahsilat_->fillFromNote(key, note.dueDate, note.amount);
                in<QPushButton>(*tahsilat_, "SpeedButton2")->click();
            });
    QCOMPARE(ledger::lines(db(), ali_, ledger::Kind::Collections).recordCount(), 2);
    QCOMPARE(count("tblkasa"), 1);
    QCOMPARE(cashbook::balance(db(), QStringLiteral("Senet")), tl(QStringLiteral("300")));
}

// A collection names no product: its price, quantity and unit stay empty, in the book too,
// and a correction keeps them so.
void TstEntries::collectionLinesHaveNoPriceQuantityOrUnit() {
    setSetting("OtomatikGelir", false);
    sell(QStringLiteral("İŞÇİLİK"), "150,00", "1", QDate(2024, 3, 1));
    collect(QStringLiteral("PEŞİNAT"), "30,00", QDate(2024, 3, 5));
    const qint64 key = ledger::lines(db(), ali_, ledger::Kind::Collections)
                           .row(0)
                           .integer(QStringLiteral("Sirano"));
    const auto emptyColumns = [key] {
        const RowSet row = db().query(QStringLiteral("SELECT * FROM tblislem WHERE Sirano=:k"),
                                      {{QStringLiteral("k"), key}});
        QStringList empty;
        for (const char* column : {"Fiyat", "Adet", "Birim", "Borc"})
            if (row.row(0).isNull(QString::fromUtf8(column)))
                empty << QString::fromUtf8(column);
        return empty;
    };
    QCOMPARE(emptyColumns(), QStringList({"Fiyat", "Adet", "Birim"}));
    const QAbstractItemModel* grid = in<QTableView>(*book_, "DBGrid1")->model();
    QStringList collectionCells;
    QStringList creditCells;
    for (int column = 1; column <= 3; ++column) {
        creditCells << grid->index(0, column).data().toString();
        collectionCells << grid->index(1, column).data().toString();
    }
    QCOMPARE(collectionCells, QStringList({"", "", ""}));
    QVERIFY(creditCells.at(0).contains(QStringLiteral("150,00")));
    QCOMPARE(creditCells.at(1), QStringLiteral("1"));

    whileShown(
        *tahsilat_, [&] { tahsilat_->openCorrection(key); },
        [&] {
            retype(in<MoneyEdit>(*tahsilat_, "Edit2"), QStringLiteral("40"));
            in<QPushButton>(*tahsilat_, "SpeedButton2")->click();
        });
    QCOMPARE(ledger::find(db(), key)->line.tahsilat, tl(QStringLiteral("40")));
    QCOMPARE(emptyColumns(), QStringList({"Fiyat", "Adet", "Birim"}));
}

// Names the table whose write is made to fail, so that the save breaks off at a different step
// each time.
void TstEntries::failedSaveChangesNothing_data() {
    QTest::addColumn<QString>("table");
    QTest::newRow("credit sale, stock fails") << "tblstok";
    QTest::newRow("credit sale, line fails") << "tblislem";
    QTest::newRow("collection, posting fails") << "tblkasa";
}

// A save writes to several tables, and when one write fails the others must be undone too. Ledger,
// balances, stock and cash book have to be as before, with no sound and nothing printed.
void TstEntries::failedSaveChangesNothing() {
    QFETCH(QString, table);
    addProduct(QStringLiteral("KUM"), "7,25", 10);
    // Saved before the trigger exists, so there is one good line whose balance could be damaged.
    // It is free text and leaves the stock of KUM at 10.
    sell(QStringLiteral("İŞÇİLİK"), "100,00", "1", QDate(2024, 3, 10));
    const QStringList balancesBefore = balances(ali_);
    const int soundsBefore = int(sounds_->played.size());
    // The stock of a known product is changed by an UPDATE, while ledger lines and postings are
    // new rows; the trigger has to match the statement it should stop.
    const QString event =
        table == QStringLiteral("tblstok") ? QStringLiteral("UPDATE") : QStringLiteral("INSERT");
    // In SQLite, RAISE(ABORT) takes back only the statement that hit the trigger. What the save
    // wrote before it stays in the open transaction until that is rolled back, which is just what
    // the checks below look for.
    db().execute(
        QStringLiteral(
            "CREATE TEMP TRIGGER bozuk BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'disk dolu'); END")
            .arg(event, table));
    prompts_->answer(Prompts::Ok);
    if (table == QStringLiteral("tblkasa")) {
        whileShown(
            *tahsilat_, [&] { tahsilat_->openNew(); },
            [&] {
                in<QCheckBox>(*tahsilat_, "chkbx_dekont")->setChecked(true);
                in<QLineEdit>(*tahsilat_, "edt_aciklama")->setText(QStringLiteral("PEŞİNAT"));
                // Dated back, so that the balances after it would be walked again.
                in<QDateEdit>(*tahsilat_, "dtp_tarih")->setDate(QDate(2024, 3, 1));
                // If kept, this collection would stand before the sale and turn the balances into
                // -30 and 70.
                retype(in<MoneyEdit>(*tahsilat_, "Edit2"), QStringLiteral("30"));
                in<QPushButton>(*tahsilat_, "SpeedButton2")->click();
                QVERIFY(tahsilat_->isVisible());
                in<QPushButton>(*tahsilat_, "SpeedButton3")->click();
            });
    } else {
        whileShown(
            *borc_, [&] { borc_->openNew(); },
            [&] {
                // With printing switched on, the empty list at the end shows that a failed save
                // prints nothing.
                in<QCheckBox>(*borc_, "chk_fis_yazdir")->setChecked(true);
                in<QComboBox>(*borc_, "ComboBox1")->setEditText(QStringLiteral("KUM"));
                // Dated before the existing line as well, so its balance would shift if any part
                // of the sale remained.
                in<QDateEdit>(*borc_, "dtp_tarih")->setDate(QDate(2024, 3, 1));
                in<QPushButton>(*borc_, "SpeedButton2")->click();
                QVERIFY(borc_->isVisible());
                in<QPushButton>(*borc_, "SpeedButton3")->click();
            });
    }
    QCOMPARE(prompts_->last().caption, QStringLiteral("Tellavo"));
    QVERIFY(prompts_->last().text.contains(QStringLiteral("disk dolu")));
    // The one line is the sale made before the trigger.
    QCOMPARE(count("tblislem"), 1);
    QCOMPARE(count("tblkasa"), 0);
    QCOMPARE(balances(ali_), balancesBefore);
    QCOMPARE(stock::productNamed(db(), QStringLiteral("KUM"))->quantity, 10.0);
    QCOMPARE(int(sounds_->played.size()), soundsBefore);
    QCOMPARE(printed_, QStringList());
}

// An open entry keeps its time box in step with the clock until the user sets a time. The clock
// here moves only when the test sets it, while the waits run the event loop so that the screen can
// notice.
void TstEntries::newEntryTimeFollowsTheClock() {
    whileShown(
        *tahsilat_, [&] { tahsilat_->openNew(); },
        [&] {
            auto* time = in<QTimeEdit>(*tahsilat_, "dtp_saat");
            QCOMPARE(time->time(), QTime(12, 0, 7));
            clock_->clock().set(QDateTime(QDate(2024, 3, 15), QTime(12, 0, 9)));
            // Returns as soon as the box shows the new time; the 3000 ms are only the limit before
            // it counts as failed.
            QVERIFY(QTest::qWaitFor([&] { return time->time() == QTime(12, 0, 9); }, 3000));
            // A time the user sets stays.
            time->setTime(QTime(9, 30));
            clock_->clock().set(QDateTime(QDate(2024, 3, 15), QTime(12, 0, 11)));
            // A fixed wait, because the point is that nothing happens: there is no change to wait
            // for, and checking at once would pass even if the box were overwritten a moment
            // later.
            QTest::qWait(1200);
            QCOMPARE(time->time(), QTime(9, 30));
            in<QPushButton>(*tahsilat_, "SpeedButton3")->click();
        });
    whileShown(
        *borc_, [&] { borc_->openNew(); },
        [&] {
            auto* time = in<QTimeEdit>(*borc_, "dtp_saat");
            // The credit entry starts from the time the clock was last set to in the part above.
            QCOMPARE(time->time(), QTime(12, 0, 11));
            clock_->clock().set(QDateTime(QDate(2024, 3, 15), QTime(12, 1, 0)));
            QVERIFY(QTest::qWaitFor([&] { return time->time() == QTime(12, 1, 0); }, 3000));
            in<QPushButton>(*borc_, "SpeedButton3")->click();
        });
}

TELLAVO_TEST_CLASS(TstEntries)

#include "tst_entries.moc"
