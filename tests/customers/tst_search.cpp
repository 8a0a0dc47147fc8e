#include "customers/customerrecords.h"
#include "customers/frmmusteribul.h"
#include "data/database.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

// The customer search driven through its controls while it is open: what it does of its own
// (the boxes combine, the first-name box names the screen, Enter says when nothing is found,
// the newest customer handed over at once, numbers found in any box).
class TstSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void firstNameSearchIsOrderedAndNamesTheScreen();
    void secondBoxNarrowsTheFirst();
    void emptyingTheBoxesEndsWithTheFullListOnlyAfterTheNicknameBox();
    void enterWithoutMatchWarnsAndEmptiesTheBoxes();
    void enterChoosesFromAnywhere();
    void wildcardsAndQuotesAreSearchedAsTyped_data();
    void wildcardsAndQuotesAreSearchedAsTyped();
    void phoneNumbersAreFoundInAnyBox_data();
    void phoneNumbersAreFoundInAnyBox();
    void addModeChoosesTheNewestNamesakeAtOnce();

private:
    qint64 addCustomer(const QString& adi, const QVariant& soyadi, const QString& lakabi = {});
    // Opens the screen in the mode and runs the steps on it; the steps must leave it closed.
    void withScreen(CustomerSearchMode mode, const std::function<void()>& steps);
    QLineEdit* box(const char* name) { return screen_->findChild<QLineEdit*>(QLatin1String(name)); }
    QTableView* grid() { return screen_->findChild<QTableView*>(QStringLiteral("DBGrid1")); }
    QStringList column(int field);
    QStringList firstNames() { return column(1); }
    void empty(QLineEdit* edit);

    // Members are destroyed in reverse order, so the screen goes before the prompts and the folder
    // even when cleanup() did not get that far.
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<frmmusteribul> screen_;
    // Customer numbers by first name.
    QHash<QString, qint64> number_;
};

// Runs before every test function and every data row, so customers added by one row are not there
// for the next. The folder has to be opened first, because addCustomer() writes through db().
void TstSearch::init() {
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    prompts_ = std::make_unique<ScriptedPrompts>();
    screen_ = std::make_unique<frmmusteribul>();
    number_.clear();
    // The insertion order matters: HALİL, MEHMET, ALİ, O'NEİL, ALKAN is the order expected
    // wherever the list is not sorted by first name. It differs from the alphabetical order, so
    // the two cannot be confused.
    addCustomer(QStringLiteral("HALİL"), QStringLiteral("KAYA"), QStringLiteral("KOD 150"));
    // This customer serves two tests: the missing surname shows when a surname condition is still
    // applied, and the percent sign in the last value is searched for literally.
    addCustomer(QStringLiteral("MEHMET"), QVariant(), QStringLiteral("%50 İNDİRİM"));
    addCustomer(QStringLiteral("ALİ"), QStringLiteral("YILMAZ"), QStringLiteral("BAKKAL"));
    addCustomer(QStringLiteral("O'NEİL"), QStringLiteral("DEMİR"));
    addCustomer(QStringLiteral("ALKAN"), QStringLiteral("KOÇ"));
}

void TstSearch::cleanup() {
    // An answer queued but not used means that an expected prompt did not appear, and this fails
    // the test. QVERIFY then returns from here, and the next init() replaces the objects instead.
    QVERIFY(prompts_->allAnswersUsed());
    screen_.reset();
    prompts_.reset();
    folder_.reset();
}

// A NULL surname is a missing value, which an empty-text test does not pass.
qint64 TstSearch::addCustomer(const QString& adi, const QVariant& soyadi, const QString& lakabi) {
    db().execute(
        QStringLiteral("INSERT INTO tblmusteri (Adi, Soyadi, Lakabi, Cep) "
                       "VALUES (:adi, :soyadi, :lakabi, '5320000000')"),
        {{QStringLiteral("adi"), adi},
         {QStringLiteral("soyadi"), soyadi.isNull() ? SqlValue() : SqlValue(soyadi.toString())},
         {QStringLiteral("lakabi"), lakabi}});
    number_.insert(adi, db().lastInsertId());
    return db().lastInsertId();
}

void TstSearch::withScreen(CustomerSearchMode mode, const std::function<void()>& steps) {
    screen_->setDisplay(mode);
    whileShown(
        *screen_, [this] { screen_->openModal(); }, steps);
}

// Reads the model through its display role, row by row from the top, so the result reflects both
// the filter and the order of the list. An empty list gives an empty QStringList.
QStringList TstSearch::column(int field) {
    QStringList texts;
    const QAbstractItemModel* model = grid()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, field).data().toString();
    return texts;
}

void TstSearch::empty(QLineEdit* edit) {
    // With the whole text selected, one Backspace empties the box in a single change, so the list
    // is not searched again for each shorter text.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
}

void TstSearch::firstNameSearchIsOrderedAndNamesTheScreen() {
    withScreen(CustomerSearchMode::Defter, [this] {
        typeKeys(box("Edit1"), QStringLiteral("al"));
        // Lower-case keys arrive in the box as capitals. The search matches inside a name too: AL
        // finds HALİL as well as ALİ and ALKAN.
        QCOMPARE(box("Edit1")->text(), QStringLiteral("AL"));
        QCOMPARE(firstNames(), QStringList({"ALİ", "ALKAN", "HALİL"}));
        // The title takes the first name from the top row of the result, here ALİ, and becomes
        // empty once no row is left.
        QCOMPARE(screen_->windowTitle(), QStringLiteral("ALİ"));

        typeKeys(box("Edit1"), QStringLiteral("x"));
        QCOMPARE(firstNames(), QStringList());
        QCOMPARE(screen_->windowTitle(), QString());
        QTest::keyClick(box("Edit1"), Qt::Key_Escape);
    });
}

void TstSearch::secondBoxNarrowsTheFirst() {
    withScreen(CustomerSearchMode::Defter, [this] {
        typeKeys(box("Edit1"), QStringLiteral("AL"));
        // Both conditions must hold: of ALİ, ALKAN and HALİL, the surnames KOÇ and KAYA contain a
        // K but YILMAZ does not. Sorted by first name, ALKAN would come before HALİL, so the
        // expected order shows that the sort is gone.
        typeKeys(box("Edit2"), QStringLiteral("K"));
        // Any box but the first-name box leaves the rows in the order the database gives.
        QCOMPARE(firstNames(), QStringList({"HALİL", "ALKAN"}));
        QCOMPARE(column(2), QStringList({"KAYA", "KOÇ"}));
        // Only a first-name change renames the screen.
        QCOMPARE(screen_->windowTitle(), QStringLiteral("ALİ"));
        QTest::keyClick(box("Edit2"), Qt::Key_Escape);
    });
}

void TstSearch::emptyingTheBoxesEndsWithTheFullListOnlyAfterTheNicknameBox() {
    withScreen(CustomerSearchMode::Defter, [this] {
        // Puts an X, which no customer has, into the boxes and then empties them in the same
        // order. The last name in the list is therefore the box whose change produces the final
        // result.
        const auto fillThenEmpty = [this](const QList<const char*>& order) {
            for (const char* name : order)
                typeKeys(box(name), QStringLiteral("X"));
            QCOMPARE(firstNames(), QStringList());
            for (const char* name : order)
                empty(box(name));
        };
        // Emptied last, the surname box still tests its column: the missing surname fails.
        fillThenEmpty({"Edit1", "Edit3", "Edit2"});
        // MEHMET is the one left out. His surname is NULL, and in SQL a comparison with NULL is
        // not true, even for a pattern that matches every text. The other four appear in insertion
        // order.
        QCOMPARE(firstNames(), QStringList({"HALİL", "ALİ", "O'NEİL", "ALKAN"}));

        // With the nickname box emptied last, no surname condition remains, so all five rows
        // return.
        fillThenEmpty({"Edit1", "Edit2", "Edit3"});
        QCOMPARE(firstNames().size(), 5);
        QTest::keyClick(box("Edit3"), Qt::Key_Escape);
    });
}

void TstSearch::enterWithoutMatchWarnsAndEmptiesTheBoxes() {
    bool handed = false;
    // The receiver is registered for the very mode being shown, so a row handed over by mistake
    // would set the flag.
    screen_->registerReceiver(CustomerSearchMode::Defter, [&](const RowRef&) { handed = true; });
    withScreen(CustomerSearchMode::Defter, [this] {
        typeKeys(box("Edit2"), QStringLiteral("K"));
        typeKeys(box("Edit1"), QStringLiteral("ZZ"));
        QCOMPARE(firstNames(), QStringList());
        // The answer must be queued before the key press, because the prompt comes up while Return
        // is being handled.
        prompts_->answer(Prompts::Ok);
        QTest::keyClick(box("Edit2"), Qt::Key_Return);
        QCOMPARE(prompts_->shown().size(), 1);
        QCOMPARE(prompts_->last().text, QStringLiteral("Arama sonucu müşteri bulunamadı."));
        QCOMPARE(prompts_->last().buttons, Prompts::Buttons(Prompts::Ok));
        // The failed choice must not close the screen. Return was pressed in the surname box, yet
        // the focus ends in the first-name box, ready for a new search.
        QVERIFY(screen_->isVisible());
        for (const char* name : {"Edit1", "Edit2", "Edit3"})
            QCOMPARE(box(name)->text(), QString());
        QCOMPARE(screen_->focusWidget(), box("Edit1"));
        QVERIFY(!firstNames().isEmpty());
        QTest::keyClick(box("Edit1"), Qt::Key_Escape);
    });
    QVERIFY(!handed);
}

void TstSearch::enterChoosesFromAnywhere() {
    std::optional<qint64> received;
    screen_->registerReceiver(CustomerSearchMode::Senet, [&](const RowRef& row) {
        received = row.integer(QStringLiteral("Sirano"));
    });
    withScreen(CustomerSearchMode::Senet, [this] {
        typeKeys(box("Edit3"), QStringLiteral("BAK"));
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_Return);
    });
    QCOMPARE(received, std::optional<qint64>(number_.value(QStringLiteral("ALİ"))));
}

void TstSearch::wildcardsAndQuotesAreSearchedAsTyped_data() {
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("percent in the nickname") << "Edit3"
                                             << "%5" << QStringList{"MEHMET"};
    QTest::newRow("underscore matches no letter") << "Edit2"
                                                  << "_" << QStringList{};
}

void TstSearch::wildcardsAndQuotesAreSearchedAsTyped() {
    QFETCH(QString, boxName);
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    withScreen(CustomerSearchMode::Defter, [&] {
        // The byte array from toLatin1() lives until the end of this statement, long enough
        // because box() uses the pointer before it returns.
        QLineEdit* edit = box(boxName.toLatin1().constData());
        typeKeys(edit, typed);
        QCOMPARE(edit->text(), typed);
        QCOMPARE(firstNames(), found);
        QTest::keyClick(edit, Qt::Key_Escape);
    });
}

void TstSearch::phoneNumbersAreFoundInAnyBox_data() {
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("mobile with 0 and blanks") << "Edit1"
                                              << "0 532 111 22 33" << QStringList{"SELİM"};
    QTest::newRow("mobile digits only") << "Edit2"
                                        << "5321112233" << QStringList{"SELİM"};
    QTest::newRow("start of a mobile, dashed") << "Edit3"
                                               << "532-111" << QStringList{"SELİM"};
    QTest::newRow("stored with 0 and blanks") << "Edit1"
                                              << "212 222" << QStringList{"ZEKİ"};
    QTest::newRow("fax") << "Edit1"
                         << "0532-1999" << QStringList{"AYŞE"};
    QTest::newRow("start shared by several") << "Edit1"
                                             << "0532 1" << QStringList{"AYŞE", "SELİM"};
    QTest::newRow("digits inside a number only") << "Edit1"
                                                 << "1112233" << QStringList{};
}

void TstSearch::phoneNumbersAreFoundInAnyBox() {
    QFETCH(QString, boxName);
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    const auto phones = [this](const char* adi, const char* telefon, const char* cep,
                               const char* fax) {
        db().execute(QStringLiteral("INSERT INTO tblmusteri (Adi, Soyadi, Telefon, Cep, Fax) "
                                    "VALUES (:adi, 'X', :telefon, :cep, :fax)"),
                     {{QStringLiteral("adi"), QString::fromUtf8(adi)},
                      {QStringLiteral("telefon"), QString::fromUtf8(telefon)},
                      {QStringLiteral("cep"), QString::fromUtf8(cep)},
                      {QStringLiteral("fax"), QString::fromUtf8(fax)}});
    };
    phones("SELİM", "", "5321112233", "");
    // An older file's number, kept with its trunk 0 and blanks.
    phones("ZEKİ", "0212 222 33 44", "", "");
    phones("AYŞE", "", "5421112233", "5321999888");
    withScreen(CustomerSearchMode::Defter, [&] {
        QLineEdit* edit = box(boxName.toLatin1().constData());
        typeKeys(edit, typed);
        QCOMPARE(edit->text(), typed);
        QCOMPARE(firstNames(), found);
        QTest::keyClick(edit, Qt::Key_Escape);
    });
}

void TstSearch::addModeChoosesTheNewestNamesakeAtOnce() {
    CustomerFields namesake;
    namesake.adi = QStringLiteral("ALİ");
    namesake.soyadi = QStringLiteral("YILMAZ");
    // The second ALİ YILMAZ shares first name and surname with the one from init(), so only the
    // number tells them apart. The check below makes sure the new one is higher.
    const qint64 newest = customers::add(db(), namesake, Money());
    QVERIFY(newest > number_.value(QStringLiteral("ALİ")));
    std::optional<qint64> received;
    screen_->registerReceiver(CustomerSearchMode::Ekle, [&](const RowRef& row) {
        QVERIFY(!screen_->isVisible());
        received = row.integer(QStringLiteral("Sirano"));
    });
    // No steps are run here: in this mode openModal() must return by itself. The receiver checks
    // that the screen is not visible even at the moment the row is handed over.
    screen_->setDisplay(CustomerSearchMode::Ekle);
    screen_->openModal();
    QVERIFY(!screen_->isVisible());
    QCOMPARE(received, std::optional<qint64>(newest));
    QCOMPARE(screen_->currentCustomer()->integer(QStringLiteral("Sirano")), newest);
}

TELLAVO_TEST_CLASS(TstSearch)
#include "tst_search.moc"
