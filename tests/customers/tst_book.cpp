#include "common/role.h"
#include "customers/customerrecords.h"
#include "customers/frmdefter.h"
#include "customers/frmmusteribul.h"
#include "customers/ledger.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

// The text has to be a valid amount with a decimal comma, such as "100,00", because the parse
// result is dereferenced without a check.
Money tl(const char* text) {
    return *Money::parse(QString::fromUtf8(text));
}

// Here amount is the total of the line and the unit price is worked back from it: "100,00" with
// adet 2 gives a price of 50,00, and "50,00" with adet 0.1 gives 500,00. So adet must not be zero.
ledger::Line debt(const char* yapilan, QDate date, const char* amount, double adet = 1) {
    ledger::Line l;
    l.yapilan = QString::fromUtf8(yapilan);
    l.adet = adet;
    l.fiyat = tl(amount).times(1.0 / adet);
    l.birim = QStringLiteral("ADET");
    l.tarih = date;
    l.saat = QTime(10, 0);
    l.borc = tl(amount);
    return l;
}

ledger::Line collection(const char* description, QDate date, const char* amount) {
    ledger::Line l;
    l.yapilan = QString::fromUtf8(description) + QStringLiteral(" (Tahsilat)");
    l.tarih = date;
    l.saat = QTime(11, 0);
    l.tahsilat = tl(amount);
    return l;
}

// Reads the balances from the table for all kinds of line, whatever filter the book has on.
// Together with column, which reads the grid, it tells a wrong stored value from a wrong display.
QStringList storedBalances(qint64 customer) {
    QStringList texts;
    const RowSet rows = ledger::lines(db(), customer, ledger::Kind::All);
    for (int i = 0; i < rows.recordCount(); ++i)
        texts << rows.row(i).money(QStringLiteral("YuruyenBakiye")).toText(2);
    return texts;
}

const QString gateText =
    QStringLiteral("Yetkisiz Kullanıcının bu ekranı görüntüleme yetkisi bulunmamaktadır.");

} // namespace

// What the customer book has of its own: the quantity total and the totals it hands on to
// the slips, taking a line back into stock, the registration date. The rest of the book is
// tested for both kinds in tests/common.
class TstBook : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void totalsCountTheQuantityAndHandTheirTextsOn();
    void takingBackNeedsTheGate();
    void takingBack_data();
    void takingBack();
    void takingBackWithoutAProductAsksNothing();
    void aCustomerDeletedMeanwhileLeavesNoRegistrationDate();

private:
    qint64 addCustomer(const QString& adi, const QString& soyadi);
    void load(qint64 customer);
    void select(int row) { grid()->selectRow(row); }
    void trigger(const char* action) {
        book_->findChild<QAction*>(QString::fromUtf8(action))->trigger();
    }
    // The controls are found by object name. findChild gives null for an unknown name and these
    // helpers use the result at once, so renaming a control in the form means renaming it here.
    QTableView* grid() { return book_->findChild<QTableView*>(QStringLiteral("DBGrid1")); }
    QString box(const char* name) {
        return book_->findChild<QLineEdit*>(QString::fromUtf8(name))->text();
    }
    QStringList column(int column);

    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<frmmusteribul> search_;
    std::unique_ptr<frmdefter> book_;
};

void TstBook::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2024, 3, 15), QTime(12, 0)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    prompts_ = std::make_unique<ScriptedPrompts>();
    search_ = std::make_unique<frmmusteribul>();
    frmdefter::Screens screens;
    screens.search = [this]() -> frmmusteribul& { return *search_; };
    book_ = std::make_unique<frmdefter>(screens);
}

void TstBook::cleanup() {
    // An answer that was queued but not asked for fails the test. This way each queued answer also
    // proves that its question really came.
    QVERIFY(prompts_->allAnswersUsed());
    // The role is set through a free function and not held by a fixture, so a limited role would
    // carry over into the next test.
    setRunRole(QString());
    book_.reset();
    search_.reset();
    prompts_.reset();
    folder_.reset();
    clock_.reset();
}

qint64 TstBook::addCustomer(const QString& adi, const QString& soyadi) {
    CustomerFields fields;
    fields.adi = adi;
    fields.soyadi = soyadi;
    return customers::add(db(), fields, Money());
}

// Gives the book the record directly, as the search would. Lines have to be written before this
// call, because the book fills its list when it receives the customer.
void TstBook::load(qint64 customer) {
    const RowSet record = customers::byNumber(db(), customer);
    book_->receiveCustomer(record.row(0));
}

// Returns the display text of the rows now listed, so the result follows the filter and the order
// of the list.
QStringList TstBook::column(int column) {
    QStringList texts;
    const QAbstractItemModel* model = grid()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

void TstBook::totalsCountTheQuantityAndHandTheirTextsOn() {
    const qint64 ali = addCustomer(QStringLiteral("ALİ"), QStringLiteral("KAYA"));
    ledger::add(db(), ali, debt("ÇAY", QDate(2024, 3, 1), "100,00", 2));
    ledger::add(db(), ali, collection("PEŞİNAT", QDate(2024, 3, 5), "30,00"));
    ledger::add(db(), ali, debt("ŞEKER", QDate(2024, 3, 2), "50,00", 0.1));
    load(ali);
    QCOMPARE(column(0), QStringList({"ÇAY", "ŞEKER", "PEŞİNAT (Tahsilat)"}));
    // The quantity counts the credit lines only.
    QCOMPARE(box("edt_toplammiktar"), QStringLiteral("2,1"));
    QVERIFY(box("edt_bakiye").contains(QStringLiteral("120,00")));
    QCOMPARE(book_->totalsTexts().bakiye, box("edt_bakiye"));
    QCOMPARE(book_->totalsTexts().toplamTahsilat, box("edt_toplamtahsilat"));
}

void TstBook::takingBackNeedsTheGate() {
    const qint64 ali = addCustomer(QStringLiteral("ALİ"), QStringLiteral("KAYA"));
    db().execute(QStringLiteral(
        "INSERT INTO tblstok (Adi, Birim, Adet, SatisFiyati) VALUES ('ÇAY', 'ADET', 10, 100000)"));
    ledger::add(db(), ali, debt("ÇAY", QDate(2024, 3, 1), "10,00"));
    load(ali);
    setRunRole(QStringLiteral("Yetkisiz"));
    prompts_->answer(Prompts::Ok);
    trigger("mnu_iadeal");
    QCOMPARE(prompts_->shown().size(), 1);
    QCOMPARE(prompts_->last().text, gateText);
    QCOMPARE(ledger::lines(db(), ali, ledger::Kind::All).recordCount(), 1);
}

// Each row starts from a stock of 10 and a line of 5 at 10,00 each. A typed value that is missing
// stands for cancelling the input.
void TstBook::takingBack_data() {
    QTest::addColumn<std::optional<QString>>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<double>("stockAfter");
    QTest::addColumn<QStringList>("lineAfter"); // Adet and Borc; empty when deleted
    QTest::newRow("2 of 5") << std::optional<QString>("2") << false << 12.0
                            << QStringList({"3", "30,00"});
    // The input takes a decimal comma. 5 less 0,5 leaves 4.5, worth 45,00; the point comes from
    // QString::number in the test, not from the screen.
    QTest::newRow("a part") << std::optional<QString>("0,5") << false << 10.5
                            << QStringList({"4.5", "45,00"});
    QTest::newRow("all 5") << std::optional<QString>("5") << false << 15.0 << QStringList();
    // Cancelling the quantity input does not call off the return. The proposed quantity stands,
    // which is the whole 5, so the line is deleted and the stock becomes 15.
    QTest::newRow("cancel keeps the proposal")
        << std::optional<QString>() << false << 15.0 << QStringList();
    // Accepted quantities lie above 0 and go up to what was sold. Anything else, text included,
    // gets a message and changes neither stock nor line.
    QTest::newRow("more than sold")
        << std::optional<QString>("6") << true << 10.0 << QStringList({"5", "50,00"});
    QTest::newRow("negative") << std::optional<QString>("-1") << true << 10.0
                              << QStringList({"5", "50,00"});
    QTest::newRow("zero") << std::optional<QString>("0") << true << 10.0
                          << QStringList({"5", "50,00"});
    QTest::newRow("not a number") << std::optional<QString>("iki") << true << 10.0
                                  << QStringList({"5", "50,00"});
}

void TstBook::takingBack() {
    QFETCH(std::optional<QString>, typed);
    QFETCH(bool, refused);
    QFETCH(double, stockAfter);
    QFETCH(QStringList, lineAfter);
    // The product has the same name as the debt line, and that name is what ties the line to its
    // stock.
    db().execute(QStringLiteral(
        "INSERT INTO tblstok (Adi, Birim, Adet, SatisFiyati) VALUES ('ÇAY', 'ADET', 10, 100000)"));
    const qint64 ali = addCustomer(QStringLiteral("ALİ"), QStringLiteral("KAYA"));
    ledger::add(db(), ali, debt("ÇAY", QDate(2024, 3, 1), "50,00", 5));
    ledger::add(db(), ali, collection("PEŞİNAT", QDate(2024, 3, 5), "20,00"));
    load(ali);
    select(0);
    prompts_->answer(Prompts::Yes);
    prompts_->answerText(typed);
    if (refused)
        prompts_->answer(Prompts::Ok);

    trigger("mnu_iadeal");
    // Entry 0 is the confirmation answered with Yes; entry 1 is the input for the quantity.
    QCOMPARE(prompts_->shown().at(1).caption, QStringLiteral("İade Miktarı"));
    QCOMPARE(prompts_->shown().at(1).text,
             QStringLiteral("İade alınacak ürünün miktarını giriniz"));
    QCOMPARE(
        db().query(QStringLiteral("SELECT Adet FROM tblstok")).row(0).real(QStringLiteral("Adet")),
        stockAfter);
    const RowSet debts = ledger::lines(db(), ali, ledger::Kind::Debts);
    if (lineAfter.isEmpty()) {
        QCOMPARE(debts.recordCount(), 0);
        QCOMPARE(storedBalances(ali), QStringList({"-20,00"}));
        return;
    }
    QCOMPARE(QString::number(debts.row(0).real(QStringLiteral("Adet"))), lineAfter[0]);
    QCOMPARE(debts.row(0).money(QStringLiteral("Borc")).toText(2), lineAfter[1]);
    // The expected balance is worked out from the debt that is left: after returning 2 of 5 it is
    // 30,00 less 20,00, so 10,00.
    QCOMPARE(storedBalances(ali).last(),
             (debts.row(0).money(QStringLiteral("Borc")) - tl("20,00")).toText(2));
}

// Row 0 is a debt whose name has no product in stock, row 1 is a collection. Neither can be
// returned, so the command ends without a question; a question would find no queued answer.
void TstBook::takingBackWithoutAProductAsksNothing() {
    const qint64 ali = addCustomer(QStringLiteral("ALİ"), QStringLiteral("KAYA"));
    ledger::add(db(), ali, debt("TAMİR İŞÇİLİĞİ", QDate(2024, 3, 1), "50,00", 5));
    ledger::add(db(), ali, collection("PEŞİNAT", QDate(2024, 3, 5), "20,00"));
    load(ali);
    for (int row : {0, 1}) {
        select(row);
        trigger("mnu_iadeal");
    }
    QCOMPARE(prompts_->shown().size(), 0);
    QCOMPARE(storedBalances(ali), QStringList({"50,00", "30,00"}));
}

void TstBook::aCustomerDeletedMeanwhileLeavesNoRegistrationDate() {
    const qint64 ali = addCustomer(QStringLiteral("ALİ"), QStringLiteral("KAYA"));
    ledger::add(db(), ali, debt("ÇAY", QDate(2024, 3, 1), "10,00"));
    load(ali);
    const auto registered = [this] {
        return book_->findChild<QDateEdit*>(QStringLiteral("dt_kayittarihi"))->text().trimmed();
    };
    QVERIFY(!registered().isEmpty());
    customers::remove(db(), ali);
    grid()->selectRow(0);
    prompts_->answer(Prompts::Ok);
    trigger("mnu_sil");
    QCOMPARE(registered(), QString());
}

// A class with Q_OBJECT declared in a source file needs its moc output included in that same file,
// hence the include below.
TELLAVO_TEST_CLASS(TstBook)
#include "tst_book.moc"
