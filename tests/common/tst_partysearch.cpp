#include "customers/frmmusteribul.h"
#include "data/database.h"
#include "suppliers/frmtedarikcibul.h"
#include "suppliers/suppliers.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// One kind of party search as a test drives it: its screen, its parties, its modes.
struct SearchKind {
    std::function<std::unique_ptr<PartySearch>()> make;
    // Adds a party of that name and answers its key.
    std::function<qint64(const QString& name)> add;
    // Sets the mode of the account book and registers its receiver.
    std::function<void(PartySearch&, PartySearch::Receiver)> forTheBook;
    // Registers a receiver for another mode, which the book's mode must not reach.
    std::function<void(PartySearch&, PartySearch::Receiver)> forAnother;
    // Sets the mode that hands nothing over.
    std::function<void(PartySearch&)> forNobody;
    std::function<void(PartySearch&)> open;
    QString key;    // the key column of a party row
    int nameColumn; // the list's column of the name the first box searches
    QString firstTitle;
    QStringList boxes;
};

SearchKind customerKind() {
    SearchKind kind;
    kind.make = [] { return std::make_unique<frmmusteribul>(); };
    kind.add = [](const QString& name) {
        db().execute(
            QStringLiteral("INSERT INTO tblmusteri (Adi, Soyadi, Lakabi) VALUES (:adi, 'X', 'Y')"),
            {{QStringLiteral("adi"), name}});
        return db().lastInsertId();
    };
    kind.forTheBook = [](PartySearch& search, PartySearch::Receiver receiver) {
        auto& customers = static_cast<frmmusteribul&>(search);
        customers.registerReceiver(CustomerSearchMode::Defter, std::move(receiver));
        customers.setDisplay(CustomerSearchMode::Defter);
    };
    kind.forAnother = [](PartySearch& search, PartySearch::Receiver receiver) {
        static_cast<frmmusteribul&>(search).registerReceiver(CustomerSearchMode::Duzelt,
                                                             std::move(receiver));
    };
    kind.forNobody = [](PartySearch& search) {
        static_cast<frmmusteribul&>(search).setDisplay(CustomerSearchMode::None);
    };
    kind.open = [](PartySearch& search) { static_cast<frmmusteribul&>(search).openModal(); };
    kind.key = QStringLiteral("Sirano");
    kind.nameColumn = 1;
    kind.firstTitle = QStringLiteral("Kodu");
    kind.boxes = {QStringLiteral("Edit1"), QStringLiteral("Edit2"), QStringLiteral("Edit3")};
    return kind;
}

SearchKind supplierKind() {
    SearchKind kind;
    kind.make = [] { return std::make_unique<frmtedarikcibul>(); };
    kind.add = [](const QString& name) {
        SupplierFields fields;
        fields.adi = name;
        return suppliers::add(db(), fields);
    };
    kind.forTheBook = [](PartySearch& search, PartySearch::Receiver receiver) {
        auto& suppliers = static_cast<frmtedarikcibul&>(search);
        suppliers.registerReceiver(SupplierSearchMode::Defter, std::move(receiver));
        suppliers.setDisplay(SupplierSearchMode::Defter);
    };
    kind.forAnother = [](PartySearch& search, PartySearch::Receiver receiver) {
        static_cast<frmtedarikcibul&>(search).registerReceiver(SupplierSearchMode::Senet,
                                                               std::move(receiver));
    };
    kind.forNobody = [](PartySearch& search) {
        static_cast<frmtedarikcibul&>(search).setDisplay(SupplierSearchMode::None);
    };
    kind.open = [](PartySearch& search) { static_cast<frmtedarikcibul&>(search).openModal(); };
    kind.key = QStringLiteral("Kimlik");
    kind.nameColumn = 0;
    kind.firstTitle = QStringLiteral("Tedarikçi Firma");
    kind.boxes = {QStringLiteral("Edit1"), QStringLiteral("Edit2"), QStringLiteral("Edit3"),
                  QStringLiteral("Edit4")};
    return kind;
}

SearchKind kindNamed(const QString& name) {
    return name == QLatin1String("customer") ? customerKind() : supplierKind();
}

} // namespace

// The party search of customers and suppliers, driven through each kind's screen: what the
// two share. What each kind does of its own is tested with its screen.
class TstPartySearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void showingListsEveryoneByNameFromEmptyBoxes_data() { kinds(); }
    void showingListsEveryoneByNameFromEmptyBoxes();
    void arrowsInABoxMoveTheListNotTheCursor_data() { kinds(); }
    void arrowsInABoxMoveTheListNotTheCursor();
    void choosingHandsTheRowToTheModesReceiver_data();
    void choosingHandsTheRowToTheModesReceiver();
    void escapeChoosesNothing_data() { kinds(); }
    void escapeChoosesNothing();
    void theNavigatorMovesTheCursorOfAnOpenList_data() { kinds(); }
    void theNavigatorMovesTheCursorOfAnOpenList();
    void namesAreFoundFoldedAndAsTyped_data();
    void namesAreFoundFoldedAndAsTyped();

private:
    static void kinds();
    // Makes the kind's screen with its parties, by name.
    void start();
    // Opens the screen and runs the steps on it; the steps must leave it closed.
    void withScreen(const std::function<void()>& steps);
    QLineEdit* box(int index) { return screen_->findChild<QLineEdit*>(kind_.boxes.value(index)); }
    QTableView* grid() { return screen_->findChild<QTableView*>(QStringLiteral("DBGrid1")); }
    QStringList names();
    int currentRow() { return grid()->currentIndex().row(); }

    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    SearchKind kind_;
    std::unique_ptr<PartySearch> screen_;
    QHash<QString, qint64> key_;
};

void TstPartySearch::kinds() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("customer") << "customer";
    QTest::newRow("supplier") << "supplier";
}

void TstPartySearch::init() {
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    prompts_ = std::make_unique<ScriptedPrompts>();
    key_.clear();
}

void TstPartySearch::cleanup() {
    QVERIFY(prompts_->allAnswersUsed());
    screen_.reset();
    prompts_.reset();
    folder_.reset();
}

void TstPartySearch::start() {
    QFETCH(QString, kind);
    kind_ = kindNamed(kind);
    screen_ = kind_.make();
    for (const char* name : {"HALİL", "MEHMET", "ALİ", "O'NEİL", "ALKAN"})
        key_.insert(QString::fromUtf8(name), kind_.add(QString::fromUtf8(name)));
}

void TstPartySearch::withScreen(const std::function<void()>& steps) {
    whileShown(
        *screen_, [this] { kind_.open(*screen_); }, steps);
}

QStringList TstPartySearch::names() {
    QStringList texts;
    const QAbstractItemModel* model = grid()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, kind_.nameColumn).data().toString();
    return texts;
}

void TstPartySearch::showingListsEveryoneByNameFromEmptyBoxes() {
    start();
    kind_.forNobody(*screen_);
    withScreen([this] {
        typeKeys(box(1), QStringLiteral("k"));
        typeKeys(box(0), QStringLiteral("z"));
        QCOMPARE(names(), QStringList());
        QTest::keyClick(box(0), Qt::Key_Escape);
    });
    // A new showing starts from empty boxes and the whole list, whatever was searched before.
    withScreen([this] {
        for (int index = 0; index < kind_.boxes.size(); ++index)
            QCOMPARE(box(index)->text(), QString());
        QCOMPARE(names(), QStringList({"ALİ", "ALKAN", "HALİL", "MEHMET", "O'NEİL"}));
        QCOMPARE(currentRow(), 0);
        QCOMPARE(screen_->focusWidget(), box(0));
        QCOMPARE(grid()->model()->headerData(0, Qt::Horizontal).toString(), kind_.firstTitle);
        QTest::keyClick(box(0), Qt::Key_Escape);
    });
}

void TstPartySearch::arrowsInABoxMoveTheListNotTheCursor() {
    start();
    kind_.forNobody(*screen_);
    withScreen([this] {
        QLineEdit* first = box(0);
        typeKeys(first, QStringLiteral("al"));
        QCOMPARE(first->text(), QStringLiteral("AL"));
        QCOMPARE(names(), QStringList({"ALİ", "ALKAN", "HALİL"}));
        first->setCursorPosition(1);
        QTest::keyClick(first, Qt::Key_Down);
        QTest::keyClick(first, Qt::Key_Down);
        QCOMPARE(currentRow(), 2);
        QTest::keyClick(first, Qt::Key_Down);
        QCOMPARE(currentRow(), 2);
        QTest::keyClick(first, Qt::Key_Up);
        QCOMPARE(currentRow(), 1);
        QCOMPARE(grid()->selectionModel()->selectedRows().value(0).row(), 1);
        QCOMPARE(first->cursorPosition(), 1);
        QCOMPARE(first->text(), QStringLiteral("AL"));
        QCOMPARE(screen_->currentParty()->text(QStringLiteral("Adi")), QStringLiteral("ALKAN"));
        // The last box moves the same list.
        QLineEdit* last = box(int(kind_.boxes.size()) - 1);
        last->setFocus();
        QTest::keyClick(last, Qt::Key_Up);
        QCOMPARE(currentRow(), 0);
        QCOMPARE(last->text(), QString());
        QTest::keyClick(last, Qt::Key_Escape);
    });
}

void TstPartySearch::choosingHandsTheRowToTheModesReceiver_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("handed");
    for (const char* kind : {"customer", "supplier"}) {
        const auto row = [kind](const char* how, bool handed) {
            QTest::addRow("%s, %s", kind, how) << kind << how << handed;
        };
        row("enter in the first box", true);
        row("choose button", true);
        row("double click", true);
        row("mode without receiver", false);
    }
}

void TstPartySearch::choosingHandsTheRowToTheModesReceiver() {
    QFETCH(QString, how);
    QFETCH(bool, handed);
    start();
    std::optional<qint64> received;
    kind_.forTheBook(*screen_, [&](const RowRef& row) {
        QVERIFY(!screen_->isVisible());
        received = row.integer(kind_.key);
    });
    bool elsewhere = false;
    kind_.forAnother(*screen_, [&](const RowRef&) { elsewhere = true; });
    if (!handed)
        kind_.forNobody(*screen_);
    withScreen([&] {
        typeKeys(box(0), QStringLiteral("AL"));
        QTest::keyClick(box(0), Qt::Key_Down);
        if (how == QLatin1String("enter in the first box")) {
            QTest::keyClick(box(0), Qt::Key_Return);
        } else if (how == QLatin1String("double click")) {
            const QRect cell = grid()->visualRect(grid()->model()->index(1, kind_.nameColumn));
            // As a mouse sends it: a click, then the double click.
            QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            screen_->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        }
    });
    const qint64 alkan = key_.value(QStringLiteral("ALKAN"));
    QCOMPARE(received, handed ? std::optional<qint64>(alkan) : std::nullopt);
    QVERIFY(!elsewhere);
    // The chosen row stays the current party after the screen has closed.
    QVERIFY(screen_->currentParty());
    QCOMPARE(screen_->currentParty()->integer(kind_.key), alkan);
}

void TstPartySearch::escapeChoosesNothing() {
    start();
    bool handed = false;
    kind_.forTheBook(*screen_, [&](const RowRef&) { handed = true; });
    withScreen([this] {
        QTest::keyClick(box(0), Qt::Key_Down);
        QTest::keyClick(box(0), Qt::Key_Escape);
    });
    QVERIFY(!handed);
    QVERIFY(!screen_->isVisible());
}

void TstPartySearch::theNavigatorMovesTheCursorOfAnOpenList() {
    start();
    // Never shown: no list, nothing current.
    QVERIFY(!screen_->moveCursor(PartySearch::CursorMove::First));
    kind_.forNobody(*screen_);
    withScreen([this] { QTest::keyClick(box(0), Qt::Key_Escape); });
    const auto nameAfter = [this](PartySearch::CursorMove move) {
        const std::optional<RowRef> party = screen_->moveCursor(move);
        return party ? party->text(QStringLiteral("Adi")) : QString();
    };
    QCOMPARE(nameAfter(PartySearch::CursorMove::Last), QStringLiteral("O'NEİL"));
    QCOMPARE(nameAfter(PartySearch::CursorMove::Next), QStringLiteral("O'NEİL"));
    QCOMPARE(nameAfter(PartySearch::CursorMove::Previous), QStringLiteral("MEHMET"));
    QCOMPARE(nameAfter(PartySearch::CursorMove::First), QStringLiteral("ALİ"));
    QCOMPARE(nameAfter(PartySearch::CursorMove::Previous), QStringLiteral("ALİ"));
    QCOMPARE(screen_->currentParty()->integer(kind_.key), key_.value(QStringLiteral("ALİ")));
    screen_->closeResults();
    QVERIFY(!screen_->currentParty());
    QVERIFY(!screen_->moveCursor(PartySearch::CursorMove::Next));
}

// Names that came in pasted or imported keep their own case; the search folds both sides by
// the Turkish rule, takes % and _ and quotes as themselves and lists the names in Turkish
// alphabetical order.
void TstPartySearch::namesAreFoundFoldedAndAsTyped_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    for (const char* kind : {"customer", "supplier"}) {
        const auto row = [kind](const char* name, const char* typed, const QStringList& found) {
            QTest::addRow("%s, %s", kind, name) << kind << QString::fromUtf8(typed) << found;
        };
        row("ali finds ALİ and Ali", "ali", {"ALİ", "Ali", "HALİL"});
        row("ı finds the dotless i only", "ı", {"ılgaz", "IŞIK"});
        row("ş finds ŞULE and şule", "şu", {"ŞULE", "şule"});
        row("ç before d", "a", {"ALİ", "Ali", "ALKAN", "ÇAĞLA", "HALİL", "ılgaz"});
        row("quote as itself", "O'N", {"O'NEİL"});
        row("percent as itself", "%5", {"%50 İNDİRİM"});
        row("underscore matches no letter", "_", {});
    }
}

void TstPartySearch::namesAreFoundFoldedAndAsTyped() {
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    start();
    for (const char* pasted : {"Ali", "ılgaz", "IŞIK", "ŞULE", "şule", "ÇAĞLA", "%50 İNDİRİM"})
        kind_.add(QString::fromUtf8(pasted));
    kind_.forNobody(*screen_);
    withScreen([&] {
        // Typed text is put as it stands, as pasting would, past the upper-case filter.
        box(0)->setText(typed);
        QCOMPARE(names(), found);
        QTest::keyClick(box(0), Qt::Key_Escape);
    });
}

TELLAVO_TEST_CLASS(TstPartySearch)
#include "tst_partysearch.moc"
