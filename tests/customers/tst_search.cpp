#include "customers/customerrecords.h"
#include "customers/frmmusteribul.h"
#include "data/database.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// The customer search driven through its controls while it is open.
class TstSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void showingListsEveryoneByFirstName();
    void firstNameSearchIsOrderedAndNamesTheScreen();
    void secondBoxNarrowsTheFirst();
    void emptyingTheBoxesEndsWithTheFullListOnlyAfterTheNicknameBox();
    void arrowsInABoxMoveTheListNotTheCursor();
    void enterWithoutMatchWarnsAndEmptiesTheBoxes();
    void turkishLettersMatchWhateverTheirCase_data();
    void turkishLettersMatchWhateverTheirCase();
    void wildcardsAndQuotesAreSearchedAsTyped_data();
    void wildcardsAndQuotesAreSearchedAsTyped();
    void phoneNumbersAreFoundInAnyBox_data();
    void phoneNumbersAreFoundInAnyBox();
    void choosingHandsTheRowToTheModesReceiver_data();
    void choosingHandsTheRowToTheModesReceiver();
    void addModeChoosesTheNewestNamesakeAtOnce();

private:
    qint64 addCustomer(const QString& adi, const QVariant& soyadi, const QString& lakabi = {});
    // Opens the screen in the mode and runs the steps on it; the steps must leave it closed.
    void withScreen(CustomerSearchMode mode, const std::function<void()>& steps);
    QLineEdit* box(const char* name) { return screen_->findChild<QLineEdit*>(QLatin1String(name)); }
    QTableView* grid() { return screen_->findChild<QTableView*>(QStringLiteral("DBGrid1")); }
    QStringList column(int field);
    QStringList firstNames() { return column(1); }
    int currentRow() { return grid()->currentIndex().row(); }
    void empty(QLineEdit* edit);

    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<frmmusteribul> screen_;
    // Customer numbers by first name.
    QHash<QString, qint64> number_;
};

void TstSearch::init() {
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    prompts_ = std::make_unique<ScriptedPrompts>();
    screen_ = std::make_unique<frmmusteribul>();
    number_.clear();
    addCustomer(QStringLiteral("HALİL"), QStringLiteral("KAYA"), QStringLiteral("KOD 150"));
    addCustomer(QStringLiteral("MEHMET"), QVariant(), QStringLiteral("%50 İNDİRİM"));
    addCustomer(QStringLiteral("ALİ"), QStringLiteral("YILMAZ"), QStringLiteral("BAKKAL"));
    addCustomer(QStringLiteral("O'NEİL"), QStringLiteral("DEMİR"));
    addCustomer(QStringLiteral("ALKAN"), QStringLiteral("KOÇ"));
}

void TstSearch::cleanup() {
    QVERIFY(prompts_->allAnswersUsed());
    screen_.reset();
    prompts_.reset();
    folder_.reset();
}

// A NULL surname is a missing value, which an empty-text test does not pass.
qint64 TstSearch::addCustomer(const QString& adi, const QVariant& soyadi, const QString& lakabi) {
    db().execute(QStringLiteral("INSERT INTO tblmusteri (Adi, Soyadi, Lakabi, Cep) "
                                "VALUES (:adi, :soyadi, :lakabi, '5320000000')"),
                 {{QStringLiteral("adi"), adi},
                  {QStringLiteral("soyadi"),
                   soyadi.isNull() ? SqlValue() : SqlValue(soyadi.toString())},
                  {QStringLiteral("lakabi"), lakabi}});
    number_.insert(adi, db().lastInsertId());
    return db().lastInsertId();
}

void TstSearch::withScreen(CustomerSearchMode mode, const std::function<void()>& steps) {
    screen_->setDisplay(mode);
    whileShown(*screen_, [this] { screen_->openModal(); }, steps);
}

QStringList TstSearch::column(int field) {
    QStringList texts;
    const QAbstractItemModel* model = grid()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, field).data().toString();
    return texts;
}

void TstSearch::empty(QLineEdit* edit) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
}

void TstSearch::showingListsEveryoneByFirstName() {
    withScreen(CustomerSearchMode::Defter, [this] {
        typeKeys(box("Edit2"), QStringLiteral("k"));
        QTest::keyClick(box("Edit2"), Qt::Key_Escape);
    });
    // A new showing starts from empty boxes and the whole list, whatever was searched before.
    withScreen(CustomerSearchMode::Defter, [this] {
        QCOMPARE(screen_->windowTitle(), QStringLiteral("Müşteri Bul"));
        QCOMPARE(box("Edit2")->text(), QString());
        QCOMPARE(firstNames(), QStringList({"ALİ", "ALKAN", "HALİL", "MEHMET", "O'NEİL"}));
        QCOMPARE(currentRow(), 0);
        QCOMPARE(screen_->focusWidget(), box("Edit1"));
        QCOMPARE(grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Kodu"));
        QCOMPARE(grid()->model()->index(0, 0).data().toString(),
                 QString::number(number_.value(QStringLiteral("ALİ"))));
        QTest::keyClick(box("Edit1"), Qt::Key_Escape);
    });
}

void TstSearch::firstNameSearchIsOrderedAndNamesTheScreen() {
    withScreen(CustomerSearchMode::Defter, [this] {
        typeKeys(box("Edit1"), QStringLiteral("al"));
        QCOMPARE(box("Edit1")->text(), QStringLiteral("AL"));
        QCOMPARE(firstNames(), QStringList({"ALİ", "ALKAN", "HALİL"}));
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
        const auto fillThenEmpty = [this](const QList<const char*>& order) {
            for (const char* name : order)
                typeKeys(box(name), QStringLiteral("X"));
            QCOMPARE(firstNames(), QStringList());
            for (const char* name : order)
                empty(box(name));
        };
        // Emptied last, the surname box still tests its column: the missing surname fails.
        fillThenEmpty({"Edit1", "Edit3", "Edit2"});
        QCOMPARE(firstNames(), QStringList({"HALİL", "ALİ", "O'NEİL", "ALKAN"}));

        fillThenEmpty({"Edit1", "Edit2", "Edit3"});
        QCOMPARE(firstNames().size(), 5);
        QTest::keyClick(box("Edit3"), Qt::Key_Escape);
    });
}

void TstSearch::arrowsInABoxMoveTheListNotTheCursor() {
    withScreen(CustomerSearchMode::Defter, [this] {
        QLineEdit* edit = box("Edit1");
        typeKeys(edit, QStringLiteral("AL"));
        edit->setCursorPosition(1);
        QTest::keyClick(edit, Qt::Key_Down);
        QTest::keyClick(edit, Qt::Key_Down);
        QCOMPARE(currentRow(), 2);
        QTest::keyClick(edit, Qt::Key_Down);
        QCOMPARE(currentRow(), 2);
        QTest::keyClick(edit, Qt::Key_Up);
        QCOMPARE(currentRow(), 1);
        QCOMPARE(grid()->selectionModel()->selectedRows().value(0).row(), 1);
        QCOMPARE(edit->cursorPosition(), 1);
        QCOMPARE(edit->text(), QStringLiteral("AL"));
        QCOMPARE(screen_->currentCustomer()->text(QStringLiteral("Adi")), QStringLiteral("ALKAN"));
        QTest::keyClick(edit, Qt::Key_Escape);
    });
}

void TstSearch::enterWithoutMatchWarnsAndEmptiesTheBoxes() {
    bool handed = false;
    screen_->registerReceiver(CustomerSearchMode::Defter, [&](const RowRef&) { handed = true; });
    withScreen(CustomerSearchMode::Defter, [this] {
        typeKeys(box("Edit2"), QStringLiteral("K"));
        typeKeys(box("Edit1"), QStringLiteral("ZZ"));
        QCOMPARE(firstNames(), QStringList());
        prompts_->answer(Prompts::Ok);
        QTest::keyClick(box("Edit2"), Qt::Key_Return);
        QCOMPARE(prompts_->shown().size(), 1);
        QCOMPARE(prompts_->last().text, QStringLiteral("Arama sonucu müşteri bulunamadı."));
        QCOMPARE(prompts_->last().buttons, Prompts::Buttons(Prompts::Ok));
        QVERIFY(screen_->isVisible());
        for (const char* name : {"Edit1", "Edit2", "Edit3"})
            QCOMPARE(box(name)->text(), QString());
        QCOMPARE(screen_->focusWidget(), box("Edit1"));
        QVERIFY(!firstNames().isEmpty());
        QTest::keyClick(box("Edit1"), Qt::Key_Escape);
    });
    QVERIFY(!handed);
}

// Names that came in pasted or imported keep their own case; the search folds both sides
// by the Turkish rule and lists the first names in Turkish alphabetical order.
void TstSearch::turkishLettersMatchWhateverTheirCase_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("ali finds ALİ and Ali") << "ali" << QStringList{"ALİ", "Ali", "HALİL"};
    QTest::newRow("ı finds the dotless i only") << "ı" << QStringList{"ılgaz", "IŞIK"};
    QTest::newRow("ş finds ŞULE and şule") << "şu" << QStringList{"ŞULE", "şule"};
    QTest::newRow("ç before d") << "a" << QStringList{"ALİ", "Ali", "ALKAN", "ÇAĞLA", "HALİL",
                                                       "ılgaz"};
}

void TstSearch::turkishLettersMatchWhateverTheirCase() {
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    for (const char* pasted : {"Ali", "ılgaz", "IŞIK", "ŞULE", "şule", "ÇAĞLA"})
        addCustomer(QString::fromUtf8(pasted), QStringLiteral("X"));
    withScreen(CustomerSearchMode::Defter, [&] {
        // Typed text is put as it stands, as pasting would, past the upper-case filter.
        box("Edit1")->setText(typed);
        QCOMPARE(firstNames(), found);
        QTest::keyClick(box("Edit1"), Qt::Key_Escape);
    });
}

void TstSearch::wildcardsAndQuotesAreSearchedAsTyped_data() {
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("percent in the nickname") << "Edit3" << "%5" << QStringList{"MEHMET"};
    QTest::newRow("quote in the first name") << "Edit1" << "O'N" << QStringList{"O'NEİL"};
    QTest::newRow("underscore matches no letter") << "Edit2" << "_" << QStringList{};
}

void TstSearch::wildcardsAndQuotesAreSearchedAsTyped() {
    QFETCH(QString, boxName);
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    withScreen(CustomerSearchMode::Defter, [&] {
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

void TstSearch::choosingHandsTheRowToTheModesReceiver_data() {
    QTest::addColumn<CustomerSearchMode>("mode");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("handed");
    QTest::newRow("enter in a box") << CustomerSearchMode::Duzelt << "enter" << true;
    QTest::newRow("choose button") << CustomerSearchMode::Senet << "button" << true;
    QTest::newRow("double click") << CustomerSearchMode::PesinSatis << "double" << true;
    QTest::newRow("mode without receiver") << CustomerSearchMode::None << "button" << false;
}

void TstSearch::choosingHandsTheRowToTheModesReceiver() {
    QFETCH(CustomerSearchMode, mode);
    QFETCH(QString, how);
    QFETCH(bool, handed);
    std::optional<qint64> received;
    for (const CustomerSearchMode known :
         {CustomerSearchMode::Duzelt, CustomerSearchMode::Senet, CustomerSearchMode::PesinSatis})
        screen_->registerReceiver(known, [&, known](const RowRef& row) {
            QCOMPARE(known, mode);
            received = row.integer(QStringLiteral("Sirano"));
        });
    withScreen(mode, [&] {
        typeKeys(box("Edit1"), QStringLiteral("AL"));
        QTest::keyClick(box("Edit1"), Qt::Key_Down);
        if (how == QLatin1String("enter")) {
            QTest::keyClick(box("Edit1"), Qt::Key_Return);
        } else if (how == QLatin1String("button")) {
            screen_->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        } else {
            const QRect cell = grid()->visualRect(grid()->model()->index(1, 1));
            // As a mouse sends it: a click, then the double click.
            QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
        }
    });
    const qint64 alkan = number_.value(QStringLiteral("ALKAN"));
    QCOMPARE(received, handed ? std::optional<qint64>(alkan) : std::nullopt);
    // The chosen row stays the current customer after the screen has closed.
    QVERIFY(screen_->currentCustomer());
    QCOMPARE(screen_->currentCustomer()->integer(QStringLiteral("Sirano")), alkan);
}

void TstSearch::addModeChoosesTheNewestNamesakeAtOnce() {
    CustomerFields namesake;
    namesake.adi = QStringLiteral("ALİ");
    namesake.soyadi = QStringLiteral("YILMAZ");
    const qint64 newest = customers::add(db(), namesake, Money());
    QVERIFY(newest > number_.value(QStringLiteral("ALİ")));
    std::optional<qint64> received;
    screen_->registerReceiver(CustomerSearchMode::Ekle, [&](const RowRef& row) {
        QVERIFY(!screen_->isVisible());
        received = row.integer(QStringLiteral("Sirano"));
    });
    screen_->setDisplay(CustomerSearchMode::Ekle);
    screen_->openModal();
    QVERIFY(!screen_->isVisible());
    QCOMPARE(received, std::optional<qint64>(newest));
    QCOMPARE(screen_->currentCustomer()->integer(QStringLiteral("Sirano")), newest);
}

TELLAVO_TEST_CLASS(TstSearch)
#include "tst_search.moc"
