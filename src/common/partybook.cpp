#include "common/partybook.h"

#include "common/confirmations.h"
#include "common/entrykeys.h"
#include "common/errorreport.h"
#include "common/progresswindow.h"
#include "common/prompts.h"
#include "common/role.h"
#include "common/textlimit.h"
#include "platform/memory.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>

namespace {

const QString deleteCaption = QStringLiteral("Silme Onay İşlemi");
const QColor decreaseBackground(192, 220, 192);

QString chooseCaption(const PartyBookKind& kind) {
    return kind.party.name + QStringLiteral(" Seç");
}

// The loaded party was deleted by another screen since the book loaded it.
void sayPartyGone(const PartyBookKind& kind) {
    showMessage(kind.party.name +
                    QStringLiteral(" kaydı bulunamadı; başka bir ekranda silinmiş olabilir."),
                chooseCaption(kind), Prompts::Icon::Information);
}

} // namespace

PartyBook::PartyBook(QDialog* screen, PartyBookKind kind, PartyBookControls controls,
                     PartyBookScreen own)
    : QObject(screen), screen_(screen), kind_(std::move(kind)), controls_(controls),
      own_(std::move(own)) {
    screen_->setWindowFlag(Qt::WindowMaximizeButtonHint);
    model_ = new GridModel(kind_.columns, this);
    // Collections and payments stand out in green, whatever the list is filtered to.
    model_->setRowColouring([decrease = kind_.ledger.decrease](const RowRef& line) -> RowColours {
        if (line.money(decrease) != Money())
            return {{}, decreaseBackground};
        return {};
    });
    setUpGrid(controls_.grid, model_);
    // The description takes the room it needs to be read whole; the narrow columns give it.
    QHeaderView* header = controls_.grid->horizontalHeader();
    for (const auto& [column, width] : kind_.columnWidths)
        header->resizeSection(column, width);
    header->setStretchLastSection(true);
    textlimit::limit(controls_.note, kind_.noteLength);
    controls_.addDecrease->setVisible(bool(own_.addDecrease));
    connectCommands();
    buildMenu();
    clear();
}

void PartyBook::connectCommands() {
    connectCommand(controls_.find, &QAbstractButton::clicked, screen_, [this] { own_.find(); });
    connectCommand(controls_.addIncrease, &QAbstractButton::clicked, screen_,
                   [this] { addIncrease(); });
    connectCommand(controls_.addDecrease, &QAbstractButton::clicked, screen_,
                   [this] { addDecrease(); });
    keysPressButtons(screen_, {{Qt::Key_F1, controls_.find},
                               {Qt::Key_F2, controls_.addIncrease},
                               {Qt::Key_F3, controls_.addDecrease},
                               {Qt::Key_F8, controls_.print}});
    for (int move = 0; move < int(controls_.navigator.size()); ++move)
        connectCommand(controls_.navigator[move], &QToolButton::clicked, screen_,
                       [this, move] { moveTo(move); });
    connectCommand(controls_.filter, &QComboBox::currentIndexChanged, screen_, [this] {
        if (loaded_)
            reload();
    });

    if (controls_.noteLeft) {
        controls_.note->installEventFilter(this);
        connect(controls_.note, &QPlainTextEdit::textChanged, this, &PartyBook::noteChanged);
    }
    auto* saveNoteAction = new QAction(QStringLiteral("Açıklama Kaydet"), controls_.note);
    saveNoteAction->setObjectName(QStringLiteral("mnu_aciklamakaydet"));
    connectCommand(saveNoteAction, &QAction::triggered, screen_, [this] { saveNote(); });
    controls_.note->addAction(saveNoteAction);
    controls_.note->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void PartyBook::buildMenu() {
    menu_ = new QMenu(controls_.grid);
    menu_->setObjectName(QStringLiteral("mnu_defter"));
    QMenu* add = menu_->addMenu(QStringLiteral("Ekle"));
    const auto addItem = [this](QMenu* to, const QString& text, const QString& name,
                                void (PartyBook::*command)()) {
        QAction* action = to->addAction(text);
        action->setObjectName(name);
        connectCommand(action, &QAction::triggered, screen_,
                       [this, command] { (this->*command)(); });
    };
    addItem(add, QStringLiteral("Borç Ekle"), QStringLiteral("mnu_borcekle"),
            &PartyBook::addIncrease);
    if (own_.addDecrease)
        addItem(add, kind_.addDecrease.text, kind_.addDecrease.name, &PartyBook::addDecrease);
    addItem(menu_, QStringLiteral("Sil"), QStringLiteral("mnu_sil"), &PartyBook::deleteSelected);
    addItem(menu_, QStringLiteral("Düzelt"), QStringLiteral("mnu_duzelt"),
            &PartyBook::correctSelected);
    addItem(menu_, QStringLiteral("Tümünü Sil"), QStringLiteral("mnu_tumunusil"),
            &PartyBook::deleteAll);
    QTableView* grid = controls_.grid;
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(
        grid, &QWidget::customContextMenuRequested, menu_,
        [grid, menu = menu_](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
}

void PartyBook::addMenuItem(const QString& text, const QString& name,
                            std::function<void()> command) {
    QAction* action = menu_->addAction(text);
    action->setObjectName(name);
    connectCommand(action, &QAction::triggered, screen_, std::move(command));
}

void PartyBook::showFromMainWindow() {
    if (kind_.startsEmpty)
        clear();
    screen_->show();
    screen_->raise();
    screen_->activateWindow();
    own_.find();
}

void PartyBook::receive(const RowRef& party) {
    resetFilter();
    load(party);
}

void PartyBook::resetFilter() {
    const QSignalBlocker quiet(controls_.filter);
    controls_.filter->setCurrentIndex(0);
}

void PartyBook::load(const RowRef& chosen) {
    const qint64 key = chosen.integer(kind_.ledger.ownerKey);
    const RowSet record = kind_.record(db(), key);
    if (record.isEmpty()) {
        clear();
        sayPartyGone(kind_);
        return;
    }
    own_.fillHeader(record.row(0));
    loaded_ = key;
    {
        // The first load of a party computes its balances once; later loads trust them.
        ProgressWindow progress(screen_);
        kind_.ensureBalances(db(), key, progress.reporter());
    }
    reload();
    if (model_->rowCount() > 0)
        controls_.grid->selectRow(model_->rowCount() - 1);
}

void PartyBook::closed() {
    if (kind_.startsEmpty) {
        resetFilter();
        clear();
    } else {
        loaded_.reset();
        model_->clear();
    }
    // A closed book gives its lines back, and the engine its cached pages: a large book holds
    // hundreds of megabytes. The next party received is read afresh.
    db().execute(QStringLiteral("PRAGMA shrink_memory"));
    giveFreedMemoryBack();
}

void PartyBook::clear() {
    loaded_.reset();
    model_->clear();
    own_.clearHeader();
}

BookFilter PartyBook::filter() const {
    switch (controls_.filter->currentIndex()) {
    case 1:
        return BookFilter::Increases;
    case 2:
        return BookFilter::Decreases;
    default:
        return BookFilter::All;
    }
}

void PartyBook::reload(std::optional<qint64> select) {
    if (!loaded_)
        return;
    model_->setRows(kind_.lines(db(), *loaded_, filter()));
    own_.showTotals(*loaded_);
    if (!select)
        return;
    const RowSet& rows = model_->rows();
    for (int row = 0; row < rows.recordCount(); ++row) {
        if (rows.row(row).integer(kind_.ledger.key) == *select) {
            controls_.grid->selectRow(row);
            return;
        }
    }
}

std::optional<RowRef> PartyBook::selectedLine() const {
    const QModelIndex current = controls_.grid->currentIndex();
    if (!loaded_ || !current.isValid() || current.row() >= model_->rowCount())
        return std::nullopt;
    return model_->rowAt(current.row());
}

bool PartyBook::requireLoaded() {
    if (loaded_)
        return true;
    showMessage(QStringLiteral("Önce \"%1 Bul\" butonuna tıklayarak bir %2 seçiniz.")
                    .arg(kind_.party.name, kind_.party.inText),
                chooseCaption(kind_), Prompts::Icon::Information);
    return false;
}

bool PartyBook::partyStillThere() {
    if (loaded_ && !kind_.record(db(), *loaded_).isEmpty())
        return true;
    clear();
    sayPartyGone(kind_);
    return false;
}

bool PartyBook::allowsEntry() {
    const bool allowed =
        kind_.gateFirst ? roleGateAllows() && requireLoaded() : requireLoaded() && roleGateAllows();
    return allowed && partyStillThere();
}

std::optional<RowRef> PartyBook::lineToChange() {
    if (!roleGateAllows())
        return std::nullopt;
    const std::optional<RowRef> line = selectedLine();
    if (!line || !partyStillThere())
        return std::nullopt;
    return line;
}

void PartyBook::addIncrease() {
    if (allowsEntry())
        own_.addIncrease();
}

void PartyBook::addDecrease() {
    if (own_.addDecrease && allowsEntry())
        own_.addDecrease();
}

void PartyBook::deleteSelected() {
    const std::optional<RowRef> line = lineToChange();
    if (!line)
        return;
    const qint64 key = line->integer(kind_.ledger.key);
    if (!askYesNo(QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"), deleteCaption,
                  Prompts::Icon::Information))
        return;
    {
        ProgressWindow progress(screen_);
        kind_.removeLine(db(), key, progress.reporter());
    }
    reload();
}

void PartyBook::correctSelected() {
    const std::optional<RowRef> line = lineToChange();
    if (!line)
        return;
    const qint64 key = line->integer(kind_.ledger.key);
    const bool increase = line->money(kind_.ledger.increase) != Money();
    const bool decrease = line->money(kind_.ledger.decrease) != Money();
    // A line with both amounts was written by no screen and is opened by none.
    if (decrease && !increase) {
        if (own_.correctDecrease)
            own_.correctDecrease(key);
    } else if (!decrease) {
        own_.correctIncrease(key);
    }
}

void PartyBook::deleteAll() {
    if (!roleGateAllows())
        return;
    if (!loaded_ || model_->rowCount() == 0) {
        showMessage(QStringLiteral("Silinecek Kayıt Yok !"), QStringLiteral("Uyarı"),
                    Prompts::Icon::Information);
        return;
    }
    if (!partyStillThere())
        return;
    if (!askYesNo(QStringLiteral("Bütün İşlemleri Silmek İstediğinize Emin misiniz ?"),
                  deleteCaption, Prompts::Icon::Information) ||
        !askYesNo(QStringLiteral("Bu İşlemin Geri Dönüşü Yoktur. Devam Etmek İstiyor musunuz ?"),
                  deleteCaption, Prompts::Icon::Information) ||
        !confirmBulkDelete())
        return;
    {
        ProgressWindow progress(screen_);
        kind_.removeAll(db(), *loaded_, filter(), progress.reporter());
    }
    reload();
}

void PartyBook::saveNote() {
    if (!loaded_)
        return;
    const QString note = controls_.note->toPlainText();
    if (note.size() > kind_.noteLength) {
        showMessage(
            QStringLiteral("Açıklama için karakter sayısını aştınız. Lütfen açıklamanızı daha kısa "
                           "yazınız. "),
            QStringLiteral("Fazla Karakter"), Prompts::Icon::Information);
        return;
    }
    if (partyStillThere())
        kind_.saveNote(db(), *loaded_, note);
}

void PartyBook::noteChanged() {
    const int left = kind_.noteLength - int(controls_.note->toPlainText().size());
    controls_.noteLeft->setText(QStringLiteral("Kalan Karakter : %1").arg(left));
}

bool PartyBook::eventFilter(QObject* watched, QEvent* event) {
    if (watched == controls_.note && event->type() == QEvent::FocusIn)
        controls_.noteLeft->setVisible(true);
    return QObject::eventFilter(watched, event);
}

void PartyBook::moveTo(int move) {
    const std::optional<RowRef> party = own_.move(move);
    if (party)
        receive(*party);
}
