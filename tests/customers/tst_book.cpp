#include "common/role.h"
#include "customers/customerrecords.h"
#include "customers/frmdefter.h"
#include "customers/frmmusteribul.h"
#include "customers/ledger.h"
#include "data/runningbalance.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

Money tl(const char* text) {
    return *Money::parse(QString::fromUtf8(text));
}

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

ledger::Line collection(const char* description, QDate date, const char* amount,
                        QTime time = QTime(11, 0)) {
    ledger::Line l;
    l.yapilan = QString::fromUtf8(description) + QStringLiteral(" (Tahsilat)");
    l.tarih = date;
    l.saat = time;
    l.tahsilat = tl(amount);
    return l;
}

QStringList storedBalances(qint64 customer) {
    QStringList texts;
    const RowSet rows = ledger::lines(db(), customer, ledger::Kind::All);
    for (int i = 0; i < rows.recordCount(); ++i)
        texts << rows.row(i).money(QStringLiteral("YuruyenBakiye")).toText(2);
    return texts;
}

const QString gateText =
    QStringLiteral("Yetkisiz Kullanıcının bu ekranı görüntüleme yetkisi bulunmamaktadır.");
const QString notLoadedText =
    QStringLiteral("Önce \"Müşteri Bul\" butonuna tıklayarak bir müşteri seçiniz.");

} // namespace

// The account book: loading a customer, its list, totals, filter, colours and commands.
class TstBook : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void loadingComputesBalancesOnceAndTotalsCoverEveryLine();
    void closedBookGivesItsLinesBack();
    void commandsNeedTheGateAndALoadedCustomer_data();
    void commandsNeedTheGateAndALoadedCustomer();
    void deletingACollectionTakesOnlyItsOwnPosting();
    void deleteAllOfAKindKeepsTheOtherLinesWithTheirBalances();
    void takingBack_data();
    void takingBack();
    void takingBackWithoutAProductAsksNothing();
    void noteIsSavedUpTo255Characters();
    void correctionOpensTheEntryOfTheLinesKind();
    void navigatorStepsThroughTheSearchList();
    void aCustomerDeletedMeanwhileEmptiesTheBook();

private:
    qint64 addCustomer(const QString& adi, const QString& soyadi);
    void load(qint64 customer);
    void select(int row) { grid()->selectRow(row); }
    void trigger(const char* action) {
        book_->findChild<QAction*>(QString::fromUtf8(action))->trigger();
    }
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
    QStringList opened_;
};

void TstBook::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2024, 3, 15), QTime(12, 0)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    prompts_ = std::make_unique<ScriptedPrompts>();
    search_ = std::make_unique<frmmusteribul>();
    opened_.clear();
    frmdefter::Screens screens;
    screens.search = [this]() -> frmmusteribul& { return *search_; };
    screens.newCreditLine = [this] { opened_ << QStringLiteral("new credit"); };
    screens.correctCreditLine = [this](qint64 key) {
        opened_ << QStringLiteral("correct credit %1").arg(key);
    };
    screens.newCollection = [this] { opened_ << QStringLiteral("new collection"); };
    screens.correctCollection = [this](qint64 key) {
        opened_ << QStringLiteral("correct collection %1").arg(key);
    };
    book_ = std::make_unique<frmdefter>(screens);
    search_->registerReceiver(CustomerSearchMode::Defter,
                              [this](const RowRef& customer) { book_->receiveCustomer(customer); });
}

void TstBook::cleanup() {
    QVERIFY(prompts_->allAnswersUsed());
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

void TstBook::load(qint64 customer) {
    const RowSet record = customers::byNumber(db(), customer);
    book_->receiveCustomer(record.row(0));
}

QStringList TstBook::column(int column) {
    QStringList texts;
    const QAbstractItemModel* model = grid()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

void TstBook::closedBookGivesItsLinesBack() {
    const qint64 ali = addCustomer(QStringLiteral("ALİ"), QStringLiteral("KAYA"));
    db().execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                "WHERE i < 300) INSERT INTO tblislem (Islemid, Yapilan, Tarih, "
                                "Borc) SELECT :m, 'ÇAY', '2024-03-01', 10000 FROM n"),
                 {{QStringLiteral("m"), ali}});
    load(ali);
    book_->show();
    QCOMPARE(grid()->model()->rowCount(), 300);
    book_->reject();
    QCOMPARE(grid()->model()->rowCount(), 0);
    // The customer received again is read afresh.
    load(ali);
    QCOMPARE(grid()->model()->rowCount(), 300);
}

void TstBook::loadingComputesBalancesOnceAndTotalsCoverEveryLine() {
    const qint64 ali = addCustomer(QStringLiteral("ALİ"), QStringLiteral("KAYA"));
    // Lines written before the balances were ever computed, the last one dated back.
    for (const ledger::Line& line : {debt("ÇAY", QDate(2024, 3, 1), "100,00", 2),
                                     collection("PEŞİNAT", QDate(2024, 3, 5), "30,00"),
                                     debt("ŞEKER", QDate(2024, 3, 2), "50,00", 0.1)}) {
        db().execute(
            QStringLiteral(
                "INSERT INTO tblislem (Islemid, Yapilan, Adet, Tarih, Saat, Borc, Tahsilat) "
                "VALUES (:m, :y, :a, :t, '10:00:00', :b, :c)"),
            {{QStringLiteral("m"), ali},
             {QStringLiteral("y"), line.yapilan},
             {QStringLiteral("a"), line.adet},
             {QStringLiteral("t"), line.tarih},
             {QStringLiteral("b"), line.borc},
             {QStringLiteral("c"), line.tahsilat}});
    }
    QVERIFY(!runningbalance::computed(db(), runningbalance::customerLedger(), ali));

    load(ali);
    QCOMPARE(column(0), QStringList({"ÇAY", "ŞEKER", "PEŞİNAT (Tahsilat)"}));
    QCOMPARE(storedBalances(ali), QStringList({"100,00", "150,00", "120,00"}));
    QVERIFY(runningbalance::computed(db(), runningbalance::customerLedger(), ali));
    QCOMPARE(grid()->currentIndex().row(), 2);
    QVERIFY(box("edt_bakiye").contains(QStringLiteral("120,00")));
    QCOMPARE(box("edt_toplammiktar"), QStringLiteral("2,1"));
    const QColor green(192, 220, 192);
    QCOMPARE(grid()->model()->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), green);
    QVERIFY(!grid()->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>().isValid());

    // A second load trusts the stored balances.
    db().execute(QStringLiteral("UPDATE tblislem SET YuruyenBakiye=0"));
    load(ali);
    QCOMPARE(storedBalances(ali), QStringList({"0,00", "0,00", "0,00"}));

    // The filter narrows the list, never the totals; collections stay green.
    book_->findChild<QComboBox*>(QStringLiteral("cmbox_kayitlar"))->setCurrentIndex(2);
    QCOMPARE(column(0), QStringList({"PEŞİNAT (Tahsilat)"}));
    QCOMPARE(grid()->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), green);
    QVERIFY(box("edt_toplamborc").contains(QStringLiteral("150,00")));
    QVERIFY(box("edt_toplamtahsilat").contains(QStringLiteral("30,00")));
    QVERIFY(box("edt_toplambakiye").contains(QStringLiteral("120,00")));
    QCOMPARE(book_->totalsTexts().bakiye, box("edt_bakiye"));
}

void TstBook::commandsNeedTheGateAndALoadedCustomer_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message"); // empty: none
    QTest::addColumn<QString>("opens");   // empty: nothing
    QTest::newRow("F2 before a customer") << "" << false << "SpeedButton2" << notLoadedText << "";
    QTest::newRow("F3 before a customer") << "" << false << "SpeedButton3" << notLoadedText << "";
    QTest::newRow("F2 limited") << "Yetkisiz" << true << "SpeedButton2" << gateText << "";
    QTest::newRow("F3 limited") << "Yetkisiz" << true << "SpeedButton3" << gateText << "";
    QTest::newRow("Sil limited") << "Yetkisiz" << true << "mnu_sil" << gateText << "";
    QTest::newRow("Düzelt limited") << "Yetkisiz" << true << "mnu_duzelt" << gateText << "";
    QTest::newRow("Tümünü Sil limited") << "Yetkisiz" << true << "mnu_tumunusil" << gateText << "";
    QTest::newRow("İade Al limited") << "Yetkisiz" << true << "mnu_iadeal" << gateText << "";
    QTest::newRow("Sil before a customer") << "" << false << "mnu_sil"
                                           << ""
                                           << "";
    QTest::newRow("Tümünü Sil before a customer") << "" << false << "mnu_tumunusil"
                                                  << "Silinecek Kayıt Yok !"
                                                  << "";
    QTest::newRow("F2") << "Yetkili" << true << "SpeedButton2"
                        << ""
                        << "new credit";
    QTest::newRow("F3") << "" << true << "SpeedButton3"
                        << ""
                        << "new collection";
}

void TstBook::commandsNeedTheGateAndALoadedCustomer() {
    QFETCH(QString, role);
    QFETCH(bool, loaded);
    QFETCH(QString, button);
    QFETCH(QString, message);
    QFETCH(QString, opens);
    const qint64 ali = addCustomer(QStringLiteral("ALİ"), QStringLiteral("KAYA"));
    ledger::add(db(), ali, debt("ÇAY", QDate(2024, 3, 1), "10,00"));
    if (loaded)
        load(ali);
    setRunRole(role);
    if (!message.isEmpty())
        prompts_->answer(Prompts::Ok);

    if (auto* push = book_->findChild<QPushButton*>(button))
        push->click();
    else
        trigger(button.toUtf8().constData());

    QCOMPARE(prompts_->shown().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(prompts_->last().text, message);
    QCOMPARE(opened_, opens.isEmpty() ? QStringList() : QStringList{opens});
    QCOMPARE(ledger::lines(db(), ali, ledger::Kind::All).recordCount(), 1);
}

void TstBook::deletingACollectionTakesOnlyItsOwnPosting() {
    const qint64 ali = addCustomer(QStringLiteral("ALİ"), QStringLiteral("KAYA"));
    ledger::add(db(), ali, debt("ÇAY", QDate(2024, 3, 1), "100,00"));
    const QTime second(11, 0, 0);
    for (const char* amount : {"30,00", "20,00"}) {
        const cashbook::Entry posting{QDate(2024, 3, 5),          second,
                                      cashbook::Direction::In,    QStringLiteral("Nakit"),
                                      QStringLiteral("ALİ KAYA"), tl(amount)};
        ledger::addCollection(db(), ali, collection("PEŞİNAT", QDate(2024, 3, 5), amount, second),
                              posting);
    }
    load(ali);
    QCOMPARE(storedBalances(ali), QStringList({"100,00", "70,00", "50,00"}));

    select(1);
    prompts_->answer(Prompts::No);
    trigger("mnu_sil");
    QCOMPARE(ledger::lines(db(), ali, ledger::Kind::All).recordCount(), 3);

    select(1);
    prompts_->answer(Prompts::Yes);
    trigger("mnu_sil");
    QCOMPARE(prompts_->last().text, QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"));
    QCOMPARE(storedBalances(ali), QStringList({"100,00", "80,00"}));
    const RowSet cash = db().query(QStringLiteral("SELECT Giren FROM tblkasa"));
    QCOMPARE(cash.recordCount(), 1);
    QCOMPARE(cash.row(0).money(QStringLiteral("Giren")), tl("20,00"));
    QVERIFY(box("edt_bakiye").contains(QStringLiteral("80,00")));
}

void TstBook::deleteAllOfAKindKeepsTheOtherLinesWithTheirBalances() {
    const qint64 ali = addCustomer(QStringLiteral("ALİ"), QStringLiteral("KAYA"));
    const qint64 veli = addCustomer(QStringLiteral("VELİ"), QStringLiteral("ŞEN"));
    ledger::add(db(), ali, debt("ÇAY", QDate(2024, 3, 1), "100,00"));
    ledger::add(db(), ali, collection("PEŞİNAT", QDate(2024, 3, 5), "30,00"));
    ledger::add(db(), ali, debt("ŞEKER", QDate(2024, 3, 6), "50,00"));
    ledger::add(db(), veli, debt("UN", QDate(2024, 3, 1), "7,00"));
    load(ali);
    book_->findChild<QComboBox*>(QStringLiteral("cmbox_kayitlar"))->setCurrentIndex(1);

    // Called off at the capital question: nothing goes.
    prompts_->answer(Prompts::Yes);
    prompts_->answer(Prompts::Yes);
    prompts_->answer(Prompts::Ok);
    prompts_->answerText(QStringLiteral("İSTANBUL"));
    prompts_->answer(Prompts::Ok);
    trigger("mnu_tumunusil");
    QCOMPARE(ledger::lines(db(), ali, ledger::Kind::All).recordCount(), 3);

    prompts_->answer(Prompts::Yes);
    prompts_->answer(Prompts::Yes);
    prompts_->answer(Prompts::Ok);
    prompts_->answerText(QStringLiteral("ANKARA"));
    trigger("mnu_tumunusil");
    QCOMPARE(storedBalances(ali), QStringList({"-30,00"}));
    QCOMPARE(storedBalances(veli), QStringList({"7,00"}));
    QCOMPARE(column(0), QStringList());
    QVERIFY(box("edt_bakiye").contains(QStringLiteral("30,00")));
}

void TstBook::takingBack_data() {
    QTest::addColumn<std::optional<QString>>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<double>("stockAfter");
    QTest::addColumn<QStringList>("lineAfter"); // Adet and Borc; empty when deleted
    QTest::newRow("2 of 5") << std::optional<QString>("2") << false << 12.0
                            << QStringList({"3", "30,00"});
    QTest::newRow("a part") << std::optional<QString>("0,5") << false << 10.5
                            << QStringList({"4.5", "45,00"});
    QTest::newRow("all 5") << std::optional<QString>("5") << false << 15.0 << QStringList();
    QTest::newRow("cancel keeps the proposal")
        << std::optional<QString>() << false << 15.0 << QStringList();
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
    QCOMPARE(storedBalances(ali).last(),
             (debts.row(0).money(QStringLiteral("Borc")) - tl("20,00")).toText(2));
}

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

void TstBook::noteIsSavedUpTo255Characters() {
    const qint64 ali = addCustomer(QStringLiteral("ALİ"), QStringLiteral("KAYA"));
    load(ali);
    auto* note = book_->findChild<QPlainTextEdit*>(QStringLiteral("mm_aciklama"));
    auto* left = book_->findChild<QLabel*>(QStringLiteral("Label9"));
    const auto stored = [ali] {
        return customers::byNumber(db(), ali).row(0).text(QStringLiteral("Aciklama"));
    };

    note->setPlainText(QString(256, QChar(u'Ş')));
    QCOMPARE(left->text(), QStringLiteral("Kalan Karakter : -1"));
    prompts_->answer(Prompts::Ok);
    trigger("mnu_aciklamakaydet");
    QCOMPARE(prompts_->last().caption, QStringLiteral("Fazla Karakter"));
    QCOMPARE(stored(), QString());

    note->setPlainText(QString(255, QChar(u'Ş')));
    QCOMPARE(left->text(), QStringLiteral("Kalan Karakter : 0"));
    trigger("mnu_aciklamakaydet");
    QCOMPARE(stored(), QString(255, QChar(u'Ş')));
}

void TstBook::correctionOpensTheEntryOfTheLinesKind() {
    const qint64 ali = addCustomer(QStringLiteral("ALİ"), QStringLiteral("KAYA"));
    const qint64 sale = ledger::add(db(), ali, debt("ÇAY", QDate(2024, 3, 1), "50,00"));
    const qint64 paid = ledger::add(db(), ali, collection("PEŞİNAT", QDate(2024, 3, 5), "20,00"));
    load(ali);
    select(1);
    trigger("mnu_duzelt");
    select(0);
    trigger("mnu_duzelt");
    QCOMPARE(opened_, QStringList({QStringLiteral("correct collection %1").arg(paid),
                                   QStringLiteral("correct credit %1").arg(sale)}));
}

void TstBook::aCustomerDeletedMeanwhileEmptiesTheBook() {
    const qint64 ali = addCustomer(QStringLiteral("ALİ"), QStringLiteral("KAYA"));
    ledger::add(db(), ali, debt("ÇAY", QDate(2024, 3, 1), "10,00"));
    load(ali);
    QVERIFY(!book_->findChild<QDateEdit*>(QStringLiteral("dt_kayittarihi"))
                 ->text()
                 .trimmed()
                 .isEmpty());
    customers::remove(db(), ali);
    grid()->selectRow(0);
    prompts_->answer(Prompts::Ok);
    trigger("mnu_sil");

    QCOMPARE(prompts_->last().text,
             QStringLiteral("Müşteri kaydı bulunamadı; başka bir ekranda silinmiş olabilir."));
    QCOMPARE(box("Edit1"), QString());
    QCOMPARE(grid()->model()->rowCount(), 0);
    // No customer, no registration date.
    QCOMPARE(book_->findChild<QDateEdit*>(QStringLiteral("dt_kayittarihi"))->text().trimmed(),
             QString());
}

void TstBook::navigatorStepsThroughTheSearchList() {
    for (const char* name : {"CEM", "ALİ", "BORA"})
        ledger::add(db(), addCustomer(QString::fromUtf8(name), QStringLiteral("KAYA")),
                    debt(name, QDate(2024, 3, 1), "1,00"));
    // The search lists by first name; ALİ is chosen.
    search_->setDisplay(CustomerSearchMode::Defter);
    whileShown(
        *search_, [this] { search_->openModal(); }, [this] { search_->chooseCurrent(); });
    QCOMPARE(box("Edit1"), QStringLiteral("ALİ"));

    const std::pair<const char*, const char*> steps[] = {{"nav_next", "BORA"}, {"nav_next", "CEM"},
                                                         {"nav_next", "CEM"},  {"nav_first", "ALİ"},
                                                         {"nav_prior", "ALİ"}, {"nav_last", "CEM"}};
    for (const auto& [button, name] : steps) {
        book_->findChild<QToolButton*>(QString::fromUtf8(button))->click();
        QCOMPARE(box("Edit1"), QString::fromUtf8(name));
        QCOMPARE(column(0), QStringList({QString::fromUtf8(name)}));
    }
}

TELLAVO_TEST_CLASS(TstBook)
#include "tst_book.moc"
