#include "cash/frmcikan.h"
#include "cheques/frmcekdefteri.h"
#include "cheques/frmcekekle.h"
#include "common/role.h"
#include "notes/frmsenetdefteri.h"
#include "notes/frmsenetekle.h"
#include "paperkinds.h"
#include "paperscreens.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using papers::BookMode;
using papers::Kind;

namespace {

// Hands a paper back as its description and amount ("02.04.2026 Vade Tarihli Çek|7,00").
using HandedBack = std::function<void(const QString&)>;

// What the shared screen tests need of each kind's book and entry.
struct PaperScreens {
    papers::Book* book;
    papers::Entry* entry;
    const char* kindBox;
    const char* stateBox;
    const char* nameBox;    // in the entry
    const char* amountBox;  // in the entry
    QString kindChoices[2]; // the kind filter's received and given choices
    QString doneCommand;    // moves a received paper to the kind's done state
    QString deleteAllCommand;
    QString deleteOneQuestion;
    QString deleteAllQuestion;
    bool keepsChangedListed;
    std::function<void()> openNew;
    std::function<void(BookMode, HandedBack)> openBook;
};

// A received paper naming the shop as its creditor, or a given one to a supplier.
qint64 addPaper(const PaperKind& k, Kind kind, const char* name, QDate due, const char* amount) {
    return k.add({kind,
                  kind == Kind::Received ? company : QStringLiteral("TOPTANCI"),
                  QString::fromUtf8(name),
                  due,
                  tl(amount),
                  {}});
}

} // namespace

// The book and the entry both kinds share, as a user works them: the refused amount, the state
// commands under the filter, the name search, deleting one and all, the role gate and the
// hand-back, a table row per kind.
class TstPaperScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void entryRefusesAZeroOrUnreadableAmount_data();
    void entryRefusesAZeroOrUnreadableAmount();
    void stateChangeUnderTheStateFilter_data();
    void stateChangeUnderTheStateFilter();
    void deleteAllEmptiesTheWholeTable_data();
    void deleteAllEmptiesTheWholeTable();
    void restrictedUserChangesNothing_data();
    void restrictedUserChangesNothing();
    void handBackLastsOneOpening_data();
    void handBackLastsOneOpening();

private:
    PaperScreens screens(int kind);
    QTableView* grid(papers::Book& book) { return in<QTableView>(book, "DBAdvGrid1"); }
    QStringList names(int kind);

    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<frmcekekle> chequeEntry_;
    std::unique_ptr<frmcikan> cikan_;
    std::unique_ptr<frmcekdefteri> chequeBook_;
    std::unique_ptr<frmsenetekle> noteEntry_;
    std::unique_ptr<frmsenetdefteri> noteBook_;
    QList<int> printed_;
};

void TstPaperScreens::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2026, 3, 15), QTime(12, 0, 5)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    storeCompany();
    prompts_ = std::make_unique<ScriptedPrompts>();
    printed_.clear();
    const auto printList = [this](RowSet rows, QWidget*) { printed_ << rows.recordCount(); };
    chequeEntry_ = std::make_unique<frmcekekle>();
    cikan_ = std::make_unique<frmcikan>();
    chequeBook_ = std::make_unique<frmcekdefteri>(
        frmcekdefteri::Screens{[this]() -> frmcekekle& { return *chequeEntry_; },
                               [this]() -> frmcikan& { return *cikan_; }, printList});
    noteEntry_ = std::make_unique<frmsenetekle>();
    noteBook_ = std::make_unique<frmsenetdefteri>(
        frmsenetdefteri::Screens{[this]() -> frmsenetekle& { return *noteEntry_; }, printList, {}});
}

void TstPaperScreens::cleanup() {
    QVERIFY(prompts_->allAnswersUsed());
    setRunRole(QString());
    noteBook_.reset();
    noteEntry_.reset();
    chequeBook_.reset();
    cikan_.reset();
    chequeEntry_.reset();
    prompts_.reset();
    folder_.reset();
    clock_.reset();
}

PaperScreens TstPaperScreens::screens(int kind) {
    if (kind == 0)
        return {
            chequeBook_.get(),
            chequeEntry_.get(),
            "cmbox_cekturu",
            "cmbox_cekdurumu",
            "edt_hesapsahibi",
            "edt_tutar",
            {QStringLiteral("Alınan Çekler"), QStringLiteral("Verilen Çekler")},
            QStringLiteral("Tahsil Edildi Olarak Güncelle"),
            QStringLiteral("Tüm Çekleri Sil"),
            QStringLiteral("Bu Çeki Silmek İstediğinize Emin misiniz ?"),
            QStringLiteral("Dikkat Çek Defterindeki tüm kayıtlar silinecek onaylıyor musunuz ?"),
            false,
            [this] { chequeEntry_->openNew(); },
            [this](BookMode mode, HandedBack out) {
                chequeBook_->openModal(mode, [out](qint64, const cheques::Cheque& c) {
                    out(cheques::handBackDescription(c) + QLatin1Char('|') + c.amount.toText());
                });
            }};
    return {noteBook_.get(),
            noteEntry_.get(),
            "cmbox_senetturu",
            "cmbox_senetdurumu",
            "edt_borcluadi",
            "advmnyedt_tutar",
            {QStringLiteral("Alınan Senetler"), QStringLiteral("Verilen Senetler")},
            QStringLiteral("Ödendi Olarak Güncelle"),
            QStringLiteral("Tüm Senetleri Sil"),
            QStringLiteral("Bu Senedi Silmek İstediğinize Emin misiniz ?"),
            QStringLiteral("Dikkat Senet Defterindeki tüm kayıtlar silinecek onaylıyor musunuz ?"),
            true,
            [this] { noteEntry_->openNew(); },
            [this](BookMode mode, HandedBack out) {
                // As the collection and the supplier payment open it: with the kind they take.
                std::optional<Kind> kind;
                if (mode != BookMode::None)
                    kind = mode == BookMode::Tahsilat ? Kind::Received : Kind::Given;
                noteBook_->openModal(
                    mode,
                    [out](qint64, const notes::Note& n) {
                        out(notes::handBackDescription(n) + QLatin1Char('|') + n.amount.toText());
                    },
                    kind);
            }};
}

// The kind's own names of the listed papers, as the grid shows them.
QStringList TstPaperScreens::names(int kind) {
    const auto* model = static_cast<const GridModel*>(grid(*screens(kind).book)->model());
    QStringList out;
    for (int i = 0; i < model->rowCount(); ++i)
        out << model->rowAt(i).text(paperKind(kind).nameColumn);
    return out;
}

void TstPaperScreens::entryRefusesAZeroOrUnreadableAmount_data() {
    rowPerKind("tutar 0 ve okunmayan tutar");
}

void TstPaperScreens::entryRefusesAZeroOrUnreadableAmount() {
    QFETCH(int, kind);
    const PaperScreens s = screens(kind);
    QLineEdit* amount = in<QLineEdit>(*s.entry, s.amountBox);
    whileShown(*s.entry, s.openNew, [&] {
        typeKeys(in<QLineEdit>(*s.entry, s.nameBox), QStringLiteral("AYŞE"));
        amount->setText(QStringLiteral("0"));
        prompts_->answer(Prompts::Ok);
        in<QPushButton>(*s.entry, "btn_kaydet")->click();
        QCOMPARE(prompts_->last().text,
                 QStringLiteral("Tutar bölümü boş geçilemez. Lütfen doldurunuz."));
        QCOMPARE(prompts_->last().caption, QStringLiteral("Uyarı"));
        QCOMPARE(QApplication::focusWidget(), amount);
        // An unreadable amount is named, not taken as zero.
        amount->setText(QStringLiteral("12.50"));
        prompts_->answer(Prompts::Ok);
        in<QPushButton>(*s.entry, "btn_kaydet")->click();
        QVERIFY(prompts_->last().text.contains(QStringLiteral("12.50")));
        s.entry->reject();
    });
    QCOMPARE(count(paperKind(kind).table->table), 0);
}

void TstPaperScreens::stateChangeUnderTheStateFilter_data() {
    rowPerKind("durum süzgeci");
}

// A changed cheque leaves the state filter at once; a changed note stays listed, with its new
// state, until the filter next changes. The totals follow the list either way.
void TstPaperScreens::stateChangeUnderTheStateFilter() {
    QFETCH(int, kind);
    const PaperKind& k = paperKind(kind);
    const PaperScreens s = screens(kind);
    addPaper(k, Kind::Received, "AHMET", QDate(2026, 4, 1), "100");
    addPaper(k, Kind::Received, "AYŞE", QDate(2026, 5, 1), "40");
    auto* state = in<QComboBox>(*s.book, s.stateBox);
    QLineEdit* received = in<QLineEdit>(*s.book, "edt_toplamalinan");
    whileShown(
        *s.book, [&] { s.openBook(BookMode::None, {}); },
        [&] {
            state->setCurrentText(k.open);
            QCOMPARE(names(kind), (QStringList{"AHMET", "AYŞE"}));
            QVERIFY(received->text().contains(QStringLiteral("140,00")));
            grid(*s.book)->selectRow(0);
            menuEntry(*s.book, s.doneCommand)->trigger();
            if (s.keepsChangedListed) {
                QCOMPARE(names(kind), (QStringList{"AHMET", "AYŞE"}));
                const auto* model = static_cast<const GridModel*>(grid(*s.book)->model());
                QCOMPARE(model->rowAt(0).text(QStringLiteral("Durumu")), k.done);
                QVERIFY(received->text().contains(QStringLiteral("140,00")));
                // The next filter change lets it go.
                state->setCurrentIndex(0);
                state->setCurrentText(k.open);
            }
            QCOMPARE(names(kind), (QStringList{"AYŞE"}));
            QVERIFY(received->text().contains(QStringLiteral("40,00")));
            // The search is a prefix of the kind's own name, typed keys upper-cased.
            state->setCurrentIndex(0);
            typeKeys(in<QLineEdit>(*s.book, "edt_arama"), QStringLiteral("ay"));
            QCOMPARE(names(kind), (QStringList{"AYŞE"}));
            in<QPushButton>(*s.book, "btn_yazdir")->click();
            QCOMPARE(printed_, QList<int>{1});
            s.book->reject();
        });
}

void TstPaperScreens::deleteAllEmptiesTheWholeTable_data() {
    rowPerKind("tümünü ve birini sil");
}

void TstPaperScreens::deleteAllEmptiesTheWholeTable() {
    QFETCH(int, kind);
    const PaperKind& k = paperKind(kind);
    const PaperScreens s = screens(kind);
    const QString table = k.table->table;
    addPaper(k, Kind::Received, "AHMET", QDate(2026, 2, 1), "100");
    addPaper(k, Kind::Given, "DÜKKAN", QDate(2026, 3, 1), "40");
    s.book->refreshList();
    in<QComboBox>(*s.book, s.kindBox)->setCurrentIndex(1);
    QCOMPARE(grid(*s.book)->model()->rowCount(), 1);
    // A wrong answer to the capital question deletes nothing.
    for (auto b : {Prompts::Yes, Prompts::Yes, Prompts::Ok})
        prompts_->answer(b);
    prompts_->answerText(QStringLiteral("izmir"));
    prompts_->answer(Prompts::Ok);
    menuEntry(*s.book, s.deleteAllCommand)->trigger();
    QCOMPARE(count(table), 2);
    // With a filter in force the whole table is emptied.
    for (auto b : {Prompts::Yes, Prompts::Yes, Prompts::Ok})
        prompts_->answer(b);
    prompts_->answerText(QStringLiteral("ankara"));
    menuEntry(*s.book, s.deleteAllCommand)->trigger();
    QCOMPARE(prompts_->shown().at(5).text, s.deleteAllQuestion);
    QCOMPARE(prompts_->shown().at(5).caption, QStringLiteral("Silme Onay İşlemi"));
    QCOMPARE(count(table), 0);
    QCOMPARE(grid(*s.book)->model()->rowCount(), 0);
    // One paper: its own question.
    addPaper(k, Kind::Received, "AHMET", QDate(2026, 2, 1), "100");
    s.book->refreshList();
    grid(*s.book)->selectRow(0);
    prompts_->answer(Prompts::No);
    in<QPushButton>(*s.book, "btn_sil")->click();
    QCOMPARE(count(table), 1);
    prompts_->answer(Prompts::Yes);
    in<QPushButton>(*s.book, "btn_sil")->click();
    QCOMPARE(prompts_->last().text, s.deleteOneQuestion);
    QCOMPARE(count(table), 0);
    QCOMPARE(grid(*s.book)->model()->rowCount(), 0);
}

void TstPaperScreens::restrictedUserChangesNothing_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("command"); // a menu text or a button's name
    const QList<const char*> commands[] = {
        {"Düzelt", "Seçili Çeki Sil", "Tüm Çekleri Sil", "Ödendi Olarak Güncelle",
         "Ödenmedi Olarak Güncelle", "Ciro Edildi Olarak Güncelle", "Çeki Çoğalt", "Çeki Kullan",
         "btn_giren", "btn_sil"},
        {"Düzelt", "Seçili Senedi Sil", "Tüm Senetleri Sil", "Ödendi Olarak Güncelle",
         "Ödenmedi Olarak Güncelle", "Avukata Verildi Olarak Güncelle", "btn_giren", "btn_sil"}};
    for (int k = 0; k < paperKinds; ++k)
        for (const char* command : commands[k])
            paperRow(k, command) << QString::fromUtf8(command);
}

void TstPaperScreens::restrictedUserChangesNothing() {
    QFETCH(int, kind);
    QFETCH(QString, command);
    const PaperKind& k = paperKind(kind);
    const PaperScreens s = screens(kind);
    // A given paper: every state command of the menu is offered for it.
    const qint64 key = addPaper(k, Kind::Given, "DÜKKAN", QDate(2026, 4, 1), "80");
    const QString before =
        papers::stored(db(), *k.table, key).row(0).text(QStringLiteral("Durumu"));
    s.book->refreshList();
    grid(*s.book)->selectRow(0);
    setRunRole(QStringLiteral("Yetkisiz"));
    prompts_->answer(Prompts::Ok);
    if (command.startsWith(QLatin1String("btn_")))
        in<QPushButton>(*s.book, command.toUtf8().constData())->click();
    else
        menuEntry(*s.book, command)->trigger();
    QCOMPARE(prompts_->shown().size(), 1);
    QCOMPARE(
        prompts_->last().text,
        QStringLiteral("Yetkisiz Kullanıcının bu ekranı görüntüleme yetkisi bulunmamaktadır."));
    QCOMPARE(prompts_->last().caption, QStringLiteral("Yetki Uyarısı"));
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    QCOMPARE(count(k.table->table), 1);
    QCOMPARE(papers::stored(db(), *k.table, key).row(0).text(QStringLiteral("Durumu")), before);
    QCOMPARE(count(QStringLiteral("tblkasa")), 0);
}

void TstPaperScreens::handBackLastsOneOpening_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("handedBack");
    paperRow(0, "geri verme") << QStringLiteral("02.04.2026 Vade Tarihli Çek|7,00");
    paperRow(1, "geri verme") << QStringLiteral("02.04.2026 Ödeme Tarihli Senet|7,00");
}

void TstPaperScreens::handBackLastsOneOpening() {
    QFETCH(int, kind);
    QFETCH(QString, handedBack);
    const PaperKind& k = paperKind(kind);
    const PaperScreens s = screens(kind);
    addPaper(k, Kind::Received, "AHMET", QDate(2026, 4, 1), "100");
    addPaper(k, Kind::Given, "DÜKKAN", QDate(2026, 4, 2), "7");
    QStringList received;
    const HandedBack receiver = [&](const QString& text) { received << text; };
    auto* kinds = in<QComboBox>(*s.book, s.kindBox);
    // Closed without a double-click: nothing is handed back. A collection takes a received
    // paper.
    whileShown(
        *s.book, [&] { s.openBook(BookMode::Tahsilat, receiver); },
        [&] {
            QCOMPARE(kinds->currentText(), s.kindChoices[0]);
            QCOMPARE(names(kind), QStringList{"AHMET"});
            s.book->reject();
        });
    QCOMPARE(s.book->mode(), BookMode::None);
    // A supplier payment takes a given one.
    whileShown(
        *s.book, [&] { s.openBook(BookMode::Odeme, receiver); },
        [&] {
            QCOMPARE(kinds->currentText(), s.kindChoices[1]);
            grid(*s.book)->selectRow(0);
            Q_EMIT grid(*s.book)->doubleClicked(grid(*s.book)->currentIndex());
        });
    QCOMPARE(received, QStringList{handedBack});
    QCOMPARE(s.book->mode(), BookMode::None);
    // Opened from the main window afterwards, a double-click hands nothing back and the kind
    // filter stays as it was left.
    whileShown(
        *s.book, [&] { s.openBook(BookMode::None, receiver); },
        [&] {
            QCOMPARE(kinds->currentText(), s.kindChoices[1]);
            grid(*s.book)->selectRow(0);
            Q_EMIT grid(*s.book)->doubleClicked(grid(*s.book)->currentIndex());
            QVERIFY(s.book->isVisible());
            s.book->reject();
        });
    QCOMPARE(received.size(), 1);
}

TELLAVO_TEST_CLASS(TstPaperScreens)
#include "tst_paperscreens.moc"
