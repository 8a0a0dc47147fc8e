#include "common/role.h"
#include "customers/customerrecords.h"
#include "customers/frmdefter.h"
#include "customers/frmmusteribul.h"
#include "customers/ledger.h"
#include "data/runningbalance.h"
#include "suppliers/frmtedarikcibul.h"
#include "suppliers/frmtedarikcidefteri.h"
#include "suppliers/suppliers.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QAction>
#include <QComboBox>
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

const QString gateText =
    QStringLiteral("Yetkisiz Kullanıcının bu ekranı görüntüleme yetkisi bulunmamaktadır.");

// One kind of account book as the tests work it: its screen and search, the writes that give
// a party its lines, and the names its screen gives to what the shared book shows. The
// commands the book opens are recorded in `opened`.
class BookKind {
public:
    virtual ~BookKind() = default;

    virtual QDialog& screen() = 0;
    virtual qint64 addParty(const QString& name) = 0;
    // A debt whose first column shows `text`.
    virtual qint64 addDebt(qint64 party, const QString& text, QDate date, const char* amount) = 0;
    // A collection or a payment; posted into the cash book when `time` is given.
    virtual qint64 addDecrease(qint64 party, QDate date, const char* amount,
                               std::optional<QTime> posted = std::nullopt) = 0;
    virtual void removeParty(qint64 party) = 0;
    virtual QString storedNote(qint64 party) = 0;
    // A party chosen in the search for the book.
    virtual void receive(qint64 party) = 0;
    // Opens the search for the book and chooses its current row.
    virtual void chooseInSearch() = 0;

    // Where the kind keeps its lines.
    virtual const runningbalance::Book& ledger() const = 0;
    QString notLoaded;
    QString partyGone;
    QString nameBox;
    QString addIncreaseButton;
    QString addDecreaseButton;
    QString decreaseTotal;
    QString balanceBox;
    int balanceColumn = 0;
    // The note shows the characters left under it.
    bool countsNoteCharacters = false;
    // Closing the book empties its header too.
    bool closingEmptiesHeader = false;
    QStringList opened;

    // Lines written straight into the table, before the party's balances were ever computed.
    void insertUncomputed(qint64 party, const char* date, const char* increase,
                          const char* decrease) {
        const runningbalance::Book& b = ledger();
        db().execute(QStringLiteral("INSERT INTO %1 (%2, Tarih, Saat, %3, %4) VALUES "
                                    "(:owner, :date, '10:00:00', :increase, :decrease)")
                         .arg(b.lines, b.owner, b.increase, b.decrease),
                     {{QStringLiteral("owner"), party},
                      {QStringLiteral("date"), QString::fromLatin1(date)},
                      {QStringLiteral("increase"), tl(increase)},
                      {QStringLiteral("decrease"), tl(decrease)}});
    }
    // The stored balances in the line order.
    QStringList balances(qint64 party) {
        const runningbalance::Book& b = ledger();
        const RowSet rows = db().query(QStringLiteral("SELECT YuruyenBakiye FROM %1 WHERE %2=:o "
                                                      "ORDER BY Tarih, %3")
                                           .arg(b.lines, b.owner, b.key),
                                       {{QStringLiteral("o"), party}});
        QStringList texts;
        for (int i = 0; i < rows.recordCount(); ++i)
            texts << rows.row(i).money(QStringLiteral("YuruyenBakiye")).toText(2);
        return texts;
    }
    int lineCount(qint64 party) { return balances(party).size(); }
};

class CustomerBook final : public BookKind {
public:
    CustomerBook() {
        notLoaded = QStringLiteral("Önce \"Müşteri Bul\" butonuna tıklayarak bir müşteri seçiniz.");
        partyGone =
            QStringLiteral("Müşteri kaydı bulunamadı; başka bir ekranda silinmiş olabilir.");
        nameBox = QStringLiteral("Edit1");
        addIncreaseButton = QStringLiteral("SpeedButton2");
        addDecreaseButton = QStringLiteral("SpeedButton3");
        decreaseTotal = QStringLiteral("edt_toplamtahsilat");
        balanceBox = QStringLiteral("edt_toplambakiye");
        balanceColumn = 8;
        countsNoteCharacters = true;
        closingEmptiesHeader = true;
        frmdefter::Screens screens;
        screens.search = [this]() -> frmmusteribul& { return search_; };
        screens.newCreditLine = [this] { opened << QStringLiteral("new debt"); };
        screens.correctCreditLine = [this](qint64 key) {
            opened << QStringLiteral("correct debt %1").arg(key);
        };
        screens.newCollection = [this] { opened << QStringLiteral("new decrease"); };
        screens.correctCollection = [this](qint64 key) {
            opened << QStringLiteral("correct decrease %1").arg(key);
        };
        book_ = std::make_unique<frmdefter>(screens);
        search_.registerReceiver(CustomerSearchMode::Defter, [this](const RowRef& customer) {
            book_->receiveCustomer(customer);
        });
    }

    QDialog& screen() override { return *book_; }
    const runningbalance::Book& ledger() const override { return runningbalance::customerLedger(); }
    qint64 addParty(const QString& name) override {
        CustomerFields fields;
        fields.adi = name;
        fields.soyadi = QStringLiteral("KAYA");
        return customers::add(db(), fields, Money());
    }
    qint64 addDebt(qint64 party, const QString& text, QDate date, const char* amount) override {
        ledger::Line line;
        line.yapilan = text;
        line.adet = 1;
        line.fiyat = tl(amount);
        line.tarih = date;
        line.saat = QTime(10, 0);
        line.borc = tl(amount);
        return ledger::add(db(), party, line);
    }
    qint64 addDecrease(qint64 party, QDate date, const char* amount,
                       std::optional<QTime> posted) override {
        ledger::Line line;
        line.yapilan = QStringLiteral("PEŞİNAT") + ledger::collectionMark;
        line.tarih = date;
        line.saat = posted.value_or(QTime(11, 0));
        line.tahsilat = tl(amount);
        if (!posted)
            return ledger::add(db(), party, line);
        return ledger::addCollection(db(), party, line,
                                     cashbook::Entry{date, *posted, cashbook::Direction::In,
                                                     QStringLiteral("Nakit"),
                                                     QStringLiteral("ALİ KAYA"), tl(amount)});
    }
    void removeParty(qint64 party) override { customers::remove(db(), party); }
    QString storedNote(qint64 party) override {
        return customers::byNumber(db(), party).row(0).text(QStringLiteral("Aciklama"));
    }
    void receive(qint64 party) override {
        book_->receiveCustomer(customers::byNumber(db(), party).row(0));
    }
    void chooseInSearch() override {
        search_.setDisplay(CustomerSearchMode::Defter);
        whileShown(
            search_, [this] { search_.openModal(); }, [this] { search_.chooseCurrent(); });
    }

private:
    frmmusteribul search_;
    std::unique_ptr<frmdefter> book_;
};

class SupplierBook final : public BookKind {
public:
    SupplierBook() {
        notLoaded =
            QStringLiteral("Önce \"Tedarikçi Bul\" butonuna tıklayarak bir tedarikçi seçiniz.");
        partyGone =
            QStringLiteral("Tedarikçi kaydı bulunamadı; başka bir ekranda silinmiş olabilir.");
        nameBox = QStringLiteral("edt_tedarikcifirma");
        addIncreaseButton = QStringLiteral("btn_giren");
        addDecreaseButton = QStringLiteral("btn_cikan");
        decreaseTotal = QStringLiteral("edt_toplamodeme");
        balanceBox = QStringLiteral("edt_bakiye");
        balanceColumn = 6;
        frmtedarikcidefteri::Screens screens;
        screens.search = [this]() -> frmtedarikcibul& { return search_; };
        screens.newDebt = [this] { opened << QStringLiteral("new debt"); };
        screens.correctDebt = [this](qint64 key) {
            opened << QStringLiteral("correct debt %1").arg(key);
        };
        screens.newPayment = [this] { opened << QStringLiteral("new decrease"); };
        screens.correctPayment = [this](qint64 key) {
            opened << QStringLiteral("correct decrease %1").arg(key);
        };
        book_ = std::make_unique<frmtedarikcidefteri>(screens);
        search_.registerReceiver(SupplierSearchMode::Defter, [this](const RowRef& supplier) {
            book_->receiveSupplier(supplier);
        });
    }

    QDialog& screen() override { return *book_; }
    const runningbalance::Book& ledger() const override { return suppliers::book(); }
    qint64 addParty(const QString& name) override {
        SupplierFields fields;
        fields.adi = name;
        return suppliers::add(db(), fields);
    }
    qint64 addDebt(qint64 party, const QString& text, QDate date, const char* amount) override {
        return suppliers::addDebt(
            db(), party, {text, QStringLiteral("MAL"), tl(amount), date, QTime(10, 0), {}});
    }
    qint64 addDecrease(qint64 party, QDate date, const char* amount,
                       std::optional<QTime> posted) override {
        suppliers::PaymentEffects effects;
        effects.postToCash = posted.has_value();
        return suppliers::addPayment(
            db(), party, {QStringLiteral("ÖDEME"), tl(amount), date, posted.value_or(QTime(11, 0))},
            effects);
    }
    void removeParty(qint64 party) override { suppliers::remove(db(), party); }
    QString storedNote(qint64 party) override {
        return suppliers::byKey(db(), party).row(0).text(QStringLiteral("Aciklama"));
    }
    void receive(qint64 party) override {
        book_->receiveSupplier(suppliers::byKey(db(), party).row(0));
    }
    void chooseInSearch() override {
        search_.setDisplay(SupplierSearchMode::Defter);
        whileShown(
            search_, [this] { search_.openModal(); }, [this] { search_.chooseCurrent(); });
    }

private:
    frmtedarikcibul search_;
    std::unique_ptr<frmtedarikcidefteri> book_;
};

std::unique_ptr<BookKind> makeKind(const QString& name) {
    if (name == QLatin1String("customer"))
        return std::make_unique<CustomerBook>();
    return std::make_unique<SupplierBook>();
}

void kindRows() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("customer") << "customer";
    QTest::newRow("supplier") << "supplier";
}

} // namespace

// The account book of both kinds, customer and supplier: loading a party, its list, totals,
// filter and colours, the navigator, the note, and the commands the book itself carries out.
class TstPartyBook : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void loadingComputesBalancesOnceAndTotalsCoverEveryLine_data() { kindRows(); }
    void loadingComputesBalancesOnceAndTotalsCoverEveryLine();
    void closedBookGivesItsLinesBack_data() { kindRows(); }
    void closedBookGivesItsLinesBack();
    void commandsNeedTheGateAndALoadedParty_data();
    void commandsNeedTheGateAndALoadedParty();
    void deletingADecreaseTakesOnlyItsOwnPosting_data() { kindRows(); }
    void deletingADecreaseTakesOnlyItsOwnPosting();
    void deletingUnderAFilterRecomputesALaterDecrease_data() { kindRows(); }
    void deletingUnderAFilterRecomputesALaterDecrease();
    void deleteAllOfAKindKeepsTheOtherLinesWithTheirBalances_data() { kindRows(); }
    void deleteAllOfAKindKeepsTheOtherLinesWithTheirBalances();
    void noteIsSavedUpTo255Characters_data() { kindRows(); }
    void noteIsSavedUpTo255Characters();
    void correctionOpensTheEntryOfTheLinesKind_data() { kindRows(); }
    void correctionOpensTheEntryOfTheLinesKind();
    void navigatorStepsThroughTheSearchList_data() { kindRows(); }
    void navigatorStepsThroughTheSearchList();
    void aPartyDeletedMeanwhileEmptiesTheBook_data() { kindRows(); }
    void aPartyDeletedMeanwhileEmptiesTheBook();

private:
    BookKind& kind() {
        QFETCH(QString, kind);
        kind_ = makeKind(kind);
        return *kind_;
    }
    QTableView* grid() { return kind_->screen().findChild<QTableView*>(QStringLiteral("DBGrid1")); }
    QString box(const QString& name) { return kind_->screen().findChild<QLineEdit*>(name)->text(); }
    void trigger(const char* action) {
        kind_->screen().findChild<QAction*>(QString::fromUtf8(action))->trigger();
    }
    void filter(int index) {
        kind_->screen()
            .findChild<QComboBox*>(QStringLiteral("cmbox_kayitlar"))
            ->setCurrentIndex(index);
    }
    QStringList column(int column);

    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<BookKind> kind_;
};

void TstPartyBook::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2024, 3, 15), QTime(12, 0)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    prompts_ = std::make_unique<ScriptedPrompts>();
}

void TstPartyBook::cleanup() {
    QVERIFY(prompts_->allAnswersUsed());
    setRunRole(QString());
    kind_.reset();
    prompts_.reset();
    folder_.reset();
    clock_.reset();
}

QStringList TstPartyBook::column(int column) {
    QStringList texts;
    const QAbstractItemModel* model = grid()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

void TstPartyBook::loadingComputesBalancesOnceAndTotalsCoverEveryLine() {
    BookKind& k = kind();
    const qint64 ali = k.addParty(QStringLiteral("ALİ"));
    // Lines written before the balances were ever computed, the last one dated back.
    k.insertUncomputed(ali, "2024-03-01", "100,00", "0");
    k.insertUncomputed(ali, "2024-03-05", "0", "30,00");
    k.insertUncomputed(ali, "2024-03-02", "50,00", "0");
    QVERIFY(!runningbalance::computed(db(), k.ledger(), ali));

    k.receive(ali);
    QCOMPARE(k.balances(ali), QStringList({"100,00", "150,00", "120,00"}));
    const QStringList shown = column(k.balanceColumn);
    QCOMPARE(shown.size(), 3);
    const QStringList expected{"100,00", "150,00", "120,00"};
    for (int row = 0; row < 3; ++row)
        QVERIFY2(shown[row].contains(expected[row]), qPrintable(shown[row]));
    QVERIFY(runningbalance::computed(db(), k.ledger(), ali));
    QCOMPARE(grid()->currentIndex().row(), 2);
    QVERIFY(box(k.balanceBox).contains(QStringLiteral("120,00")));
    const QColor green(192, 220, 192);
    QCOMPARE(grid()->model()->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), green);
    QVERIFY(!grid()->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>().isValid());

    // A second load trusts the stored balances.
    db().execute(QStringLiteral("UPDATE %1 SET YuruyenBakiye=0").arg(k.ledger().lines));
    k.receive(ali);
    QCOMPARE(k.balances(ali), QStringList({"0,00", "0,00", "0,00"}));

    // The filter narrows the list, never the totals; collections and payments stay green.
    filter(2);
    QCOMPARE(grid()->model()->rowCount(), 1);
    QCOMPARE(grid()->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), green);
    QVERIFY(box(QStringLiteral("edt_toplamborc")).contains(QStringLiteral("150,00")));
    QVERIFY(box(k.decreaseTotal).contains(QStringLiteral("30,00")));
    QVERIFY(box(k.balanceBox).contains(QStringLiteral("120,00")));
}

void TstPartyBook::closedBookGivesItsLinesBack() {
    BookKind& k = kind();
    const qint64 ali = k.addParty(QStringLiteral("ALİ"));
    for (int i = 0; i < 300; ++i)
        k.insertUncomputed(ali, "2024-03-01", "1,00", "0");
    k.receive(ali);
    k.screen().show();
    QCOMPARE(grid()->model()->rowCount(), 300);
    k.screen().reject();
    QCOMPARE(grid()->model()->rowCount(), 0);
    QCOMPARE(box(k.nameBox).isEmpty(), k.closingEmptiesHeader);
    // A closed book needs a party loaded again.
    prompts_->answer(Prompts::Ok);
    k.screen().findChild<QPushButton*>(k.addIncreaseButton)->click();
    QCOMPARE(prompts_->last().text, k.notLoaded);
    // The party received again is read afresh.
    k.receive(ali);
    QCOMPARE(grid()->model()->rowCount(), 300);
}

void TstPartyBook::commandsNeedTheGateAndALoadedParty_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("command"); // "F2" and "F3" press the book's add buttons
    QTest::addColumn<QString>("message"); // "gate", "not loaded", a text, or empty: none
    QTest::addColumn<QString>("opens");   // empty: nothing
    for (const char* kind : {"customer", "supplier"}) {
        const auto row = [kind](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(
                       QStringLiteral("%1: %2").arg(QLatin1String(kind), QString::fromUtf8(name))))
                   << QString::fromLatin1(kind);
        };
        row("F2 before a party") << "" << false << "F2"
                                 << "not loaded"
                                 << "";
        row("F3 before a party") << "" << false << "F3"
                                 << "not loaded"
                                 << "";
        row("F2 limited") << "Yetkisiz" << true << "F2"
                          << "gate"
                          << "";
        row("F3 limited") << "Yetkisiz" << true << "F3"
                          << "gate"
                          << "";
        row("Borç Ekle limited") << "Yetkisiz" << true << "mnu_borcekle"
                                 << "gate"
                                 << "";
        row("Sil limited") << "Yetkisiz" << true << "mnu_sil"
                           << "gate"
                           << "";
        row("Düzelt limited") << "Yetkisiz" << true << "mnu_duzelt"
                              << "gate"
                              << "";
        row("Tümünü Sil limited") << "Yetkisiz" << true << "mnu_tumunusil"
                                  << "gate"
                                  << "";
        row("Sil before a party") << "" << false << "mnu_sil"
                                  << ""
                                  << "";
        row("Tümünü Sil before a party") << "" << false << "mnu_tumunusil"
                                         << "Silinecek Kayıt Yok !"
                                         << "";
        row("F2") << "Yetkili" << true << "F2"
                  << ""
                  << "new debt";
        row("F3") << "" << true << "F3"
                  << ""
                  << "new decrease";
    }
    // Which of the two checks comes first is the kind's own.
    QTest::newRow("customer: F2 limited before a party") << "customer"
                                                         << "Yetkisiz" << false << "F2"
                                                         << "gate"
                                                         << "";
    QTest::newRow("supplier: F2 limited before a party") << "supplier"
                                                         << "Yetkisiz" << false << "F2"
                                                         << "not loaded"
                                                         << "";
}

void TstPartyBook::commandsNeedTheGateAndALoadedParty() {
    QFETCH(QString, role);
    QFETCH(bool, loaded);
    QFETCH(QString, command);
    QFETCH(QString, message);
    QFETCH(QString, opens);
    BookKind& k = kind();
    const qint64 ali = k.addParty(QStringLiteral("ALİ"));
    k.addDebt(ali, QStringLiteral("ÇAY"), QDate(2024, 3, 1), "10,00");
    if (loaded)
        k.receive(ali);
    setRunRole(role);
    if (message == QLatin1String("gate"))
        message = gateText;
    else if (message == QLatin1String("not loaded"))
        message = k.notLoaded;
    if (!message.isEmpty())
        prompts_->answer(Prompts::Ok);

    if (command.startsWith(QLatin1Char('F')))
        k.screen()
            .findChild<QPushButton*>(command == QLatin1String("F2") ? k.addIncreaseButton
                                                                    : k.addDecreaseButton)
            ->click();
    else
        trigger(command.toUtf8().constData());

    QCOMPARE(prompts_->shown().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(prompts_->last().text, message);
    QCOMPARE(k.opened, opens.isEmpty() ? QStringList() : QStringList{opens});
    QCOMPARE(k.lineCount(ali), 1);
}

void TstPartyBook::deletingADecreaseTakesOnlyItsOwnPosting() {
    BookKind& k = kind();
    const qint64 ali = k.addParty(QStringLiteral("ALİ"));
    k.addDebt(ali, QStringLiteral("ÇAY"), QDate(2024, 3, 1), "100,00");
    // Two posted on the same second: only the line's own posting goes with it.
    for (const char* amount : {"30,00", "20,00"})
        k.addDecrease(ali, QDate(2024, 3, 5), amount, QTime(11, 0));
    k.receive(ali);
    QCOMPARE(k.balances(ali), QStringList({"100,00", "70,00", "50,00"}));

    grid()->selectRow(1);
    prompts_->answer(Prompts::No);
    trigger("mnu_sil");
    QCOMPARE(k.lineCount(ali), 3);

    grid()->selectRow(1);
    prompts_->answer(Prompts::Yes);
    trigger("mnu_sil");
    QCOMPARE(prompts_->last().text, QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"));
    QCOMPARE(prompts_->last().caption, QStringLiteral("Silme Onay İşlemi"));
    QCOMPARE(prompts_->last().icon, Prompts::Icon::Information);
    QCOMPARE(k.balances(ali), QStringList({"100,00", "80,00"}));
    const RowSet cash = db().query(QStringLiteral("SELECT Giren, Cikan FROM tblkasa"));
    QCOMPARE(cash.recordCount(), 1);
    QCOMPARE(cash.row(0).money(QStringLiteral("Giren")) +
                 cash.row(0).money(QStringLiteral("Cikan")),
             tl("20,00"));
    QVERIFY(box(k.balanceBox).contains(QStringLiteral("80,00")));
}

void TstPartyBook::deletingUnderAFilterRecomputesALaterDecrease() {
    BookKind& k = kind();
    const qint64 ali = k.addParty(QStringLiteral("ALİ"));
    k.addDebt(ali, QStringLiteral("ÇAY"), QDate(2024, 3, 1), "100,00");
    k.addDecrease(ali, QDate(2024, 3, 5), "30,00");
    k.addDebt(ali, QStringLiteral("ŞEKER"), QDate(2024, 3, 2), "50,00");
    QCOMPARE(k.balances(ali), QStringList({"100,00", "150,00", "120,00"}));
    k.receive(ali);
    // "Borçlar": the debt of 2 March stands at the end of the list shown, but a collection or
    // payment follows it in the party's own order.
    filter(1);
    grid()->selectRow(grid()->model()->rowCount() - 1);
    prompts_->answer(Prompts::Yes);
    trigger("mnu_sil");
    QCOMPARE(k.balances(ali), QStringList({"100,00", "70,00"}));
    QCOMPARE(grid()->model()->rowCount(), 1);
}

void TstPartyBook::deleteAllOfAKindKeepsTheOtherLinesWithTheirBalances() {
    BookKind& k = kind();
    const qint64 ali = k.addParty(QStringLiteral("ALİ"));
    const qint64 veli = k.addParty(QStringLiteral("VELİ"));
    k.addDebt(ali, QStringLiteral("ÇAY"), QDate(2024, 3, 1), "100,00");
    k.addDecrease(ali, QDate(2024, 3, 5), "30,00");
    k.addDebt(ali, QStringLiteral("ŞEKER"), QDate(2024, 3, 6), "50,00");
    k.addDebt(veli, QStringLiteral("UN"), QDate(2024, 3, 1), "7,00");
    k.receive(ali);
    filter(1);

    // Called off at the capital question: nothing goes.
    prompts_->answer(Prompts::Yes);
    prompts_->answer(Prompts::Yes);
    prompts_->answer(Prompts::Ok);
    prompts_->answerText(QStringLiteral("İSTANBUL"));
    prompts_->answer(Prompts::Ok);
    trigger("mnu_tumunusil");
    QCOMPARE(k.lineCount(ali), 3);

    prompts_->answer(Prompts::Yes);
    prompts_->answer(Prompts::Yes);
    prompts_->answer(Prompts::Ok);
    prompts_->answerText(QStringLiteral("ANKARA"));
    trigger("mnu_tumunusil");
    QCOMPARE(k.balances(ali), QStringList({"-30,00"}));
    QCOMPARE(k.balances(veli), QStringList({"7,00"}));
    QCOMPARE(grid()->model()->rowCount(), 0);
    QVERIFY(box(k.balanceBox).contains(QStringLiteral("30,00")));
}

void TstPartyBook::noteIsSavedUpTo255Characters() {
    BookKind& k = kind();
    const qint64 ali = k.addParty(QStringLiteral("ALİ"));
    k.receive(ali);
    auto* note = k.screen().findChild<QPlainTextEdit*>(QStringLiteral("mm_aciklama"));
    auto* left = k.screen().findChild<QLabel*>(QStringLiteral("Label9"));
    QCOMPARE(left != nullptr, k.countsNoteCharacters);

    note->setPlainText(QString(256, QChar(u'Ş')));
    if (left)
        QCOMPARE(left->text(), QStringLiteral("Kalan Karakter : -1"));
    prompts_->answer(Prompts::Ok);
    trigger("mnu_aciklamakaydet");
    QCOMPARE(prompts_->last().caption, QStringLiteral("Fazla Karakter"));
    QCOMPARE(k.storedNote(ali), QString());

    note->setPlainText(QString(255, QChar(u'Ş')));
    if (left)
        QCOMPARE(left->text(), QStringLiteral("Kalan Karakter : 0"));
    trigger("mnu_aciklamakaydet");
    QCOMPARE(k.storedNote(ali), QString(255, QChar(u'Ş')));
}

void TstPartyBook::correctionOpensTheEntryOfTheLinesKind() {
    BookKind& k = kind();
    const qint64 ali = k.addParty(QStringLiteral("ALİ"));
    const qint64 sale = k.addDebt(ali, QStringLiteral("ÇAY"), QDate(2024, 3, 1), "50,00");
    const qint64 paid = k.addDecrease(ali, QDate(2024, 3, 5), "20,00");
    k.receive(ali);
    grid()->selectRow(1);
    trigger("mnu_duzelt");
    grid()->selectRow(0);
    trigger("mnu_duzelt");
    QCOMPARE(k.opened, QStringList({QStringLiteral("correct decrease %1").arg(paid),
                                    QStringLiteral("correct debt %1").arg(sale)}));
}

void TstPartyBook::navigatorStepsThroughTheSearchList() {
    BookKind& k = kind();
    for (const char* name : {"CEM", "ALİ", "BORA"})
        k.addDebt(k.addParty(QString::fromUtf8(name)), QString::fromUtf8(name), QDate(2024, 3, 1),
                  "1,00");
    // The search lists by name; ALİ is chosen.
    k.chooseInSearch();
    QCOMPARE(box(k.nameBox), QStringLiteral("ALİ"));

    const std::pair<const char*, const char*> steps[] = {{"nav_next", "BORA"}, {"nav_next", "CEM"},
                                                         {"nav_next", "CEM"},  {"nav_first", "ALİ"},
                                                         {"nav_prior", "ALİ"}, {"nav_last", "CEM"}};
    for (const auto& [button, name] : steps) {
        k.screen().findChild<QToolButton*>(QString::fromUtf8(button))->click();
        QCOMPARE(box(k.nameBox), QString::fromUtf8(name));
        QCOMPARE(column(0), QStringList({QString::fromUtf8(name)}));
    }
}

void TstPartyBook::aPartyDeletedMeanwhileEmptiesTheBook() {
    BookKind& k = kind();
    const qint64 ali = k.addParty(QStringLiteral("ALİ"));
    k.addDebt(ali, QStringLiteral("ÇAY"), QDate(2024, 3, 1), "10,00");
    k.receive(ali);
    k.removeParty(ali);
    grid()->selectRow(0);
    prompts_->answer(Prompts::Ok);
    trigger("mnu_sil");

    QCOMPARE(prompts_->last().text, k.partyGone);
    QCOMPARE(box(k.nameBox), QString());
    QCOMPARE(grid()->model()->rowCount(), 0);
}

TELLAVO_TEST_CLASS(TstPartyBook)
#include "tst_partybook.moc"
