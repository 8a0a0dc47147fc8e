/*
 * Shows the notes that match the filter boxes in a grid, with the totals of the received and the
 * given ones, and runs the commands on them. A change in a filter box leads to refreshList, which
 * builds a notes::Filter, reads the rows and passes them to showRows, so grid and totals come from
 * the same read. Commands that add, change or delete notes pass the role gate first, and the list
 * is read again after the write. When another screen opened the book through openModal, a
 * double-click gives the note to that screen's receiver and closes the book.
 */
#include "notes/frmsenetdefteri.h"

#include "common/confirmations.h"
#include "common/errorreport.h"
#include "common/grid.h"
#include "common/keyfilters.h"
#include "common/numberformat.h"
#include "common/prompts.h"
#include "common/role.h"
#include "data/clock.h"
#include "notes/frmsenetekle.h"
#include "ui_frmsenetdefteri.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QSet>

using notes::Kind;
using notes::Note;

namespace {

const QString deleteCaption = QStringLiteral("Silme Onay İşlemi");

// Pairs of field name and heading, in display order. The key field Kimlik has no column here, yet
// selected() and relistShown() read it from the rows, so the list query must keep supplying it.
QList<GridColumn> listColumns() {
    const Qt::Alignment centred = Qt::AlignCenter;
    return {{QStringLiteral("SenetTuru"), QStringLiteral("Senet Türü")},
            {QStringLiteral("Alacakli"), QStringLiteral("Alacaklı")},
            {QStringLiteral("BorcluAdi"), QStringLiteral("Borçlu Adı")},
            {QStringLiteral("OdemeTarihi"), QStringLiteral("Ödeme Tarihi"), CellFormat::Date},
            {QStringLiteral("Tutar"), QStringLiteral("Tutar"), CellFormat::Amount},
            {QStringLiteral("Durumu"), QStringLiteral("Durumu"), CellFormat::Text, centred},
            {QStringLiteral("DuzenlemeTarihi"), QStringLiteral("Düz. Tarihi"), CellFormat::Date,
             centred},
            {QStringLiteral("SenetNo"), QStringLiteral("Senet No")},
            {QStringLiteral("Mahkeme"), QStringLiteral("Mahkeme")},
            {QStringLiteral("BorcluAdresi"), QStringLiteral("Borçlu Adresi")},
            {QStringLiteral("BorcluTc"), QStringLiteral("Borçlu T.C."), CellFormat::Text, centred},
            {QStringLiteral("BorcluVergiD"), QStringLiteral("Borçlu VD.")},
            {QStringLiteral("BorcluVergiN"), QStringLiteral("Borçlu VN.")},
            {QStringLiteral("KefilAdi"), QStringLiteral("Kefil Adı")},
            {QStringLiteral("KefilTc"), QStringLiteral("Kefil T.C."), CellFormat::Text, centred}};
}

} // namespace

frmsenetdefteri::frmsenetdefteri(Screens screens)
    : ui(std::make_unique<Ui::frmsenetdefteri>()), screens_(std::move(screens)) {
    ui->setupUi(this);
    model_ = new GridModel(listColumns(), this);
    setUpGrid(ui->DBAdvGrid1, model_);
    ui->DBAdvGrid1->horizontalHeader()->setSectionsMovable(true);
    KeyFilter::turkishUpperCase(ui->edt_arama);
    // Connected last, so that values set while the widgets are built do not start a list query.
    connectCommands();
    // The hand-back lasts for one opening, however the book is closed.
    connect(this, &QDialog::finished, this, [this] {
        // Emptying the receiver also releases whatever it captured from the screen that opened the
        // book.
        mode_ = NoteBookMode::None;
        receiver_ = {};
    });
}

frmsenetdefteri::~frmsenetdefteri() = default;

void frmsenetdefteri::connectCommands() {
    const std::pair<QPushButton*, void (frmsenetdefteri::*)()> buttons[] = {
        {ui->btn_giren, &frmsenetdefteri::addNote},
        {ui->btn_sil, &frmsenetdefteri::deleteSelected},
        {ui->btn_yazdir, &frmsenetdefteri::printList},
        {ui->btn_senetyazdir, &frmsenetdefteri::printSelected}};
    for (const auto& [button, command] : buttons)
        connectCommand(button, &QPushButton::clicked, this,
                       [this, command] { (this->*command)(); });

    // The order here is the order in the popup and in menuActions().
    const std::pair<QString, std::function<void()>> menu[] = {
        {QStringLiteral("Düzelt"), [this] { editSelected(); }},
        {QStringLiteral("Seçili Senedi Sil"), [this] { deleteSelected(); }},
        {QStringLiteral("Tüm Senetleri Sil"), [this] { deleteAll(); }},
        {QStringLiteral("Ödendi Olarak Güncelle"), [this] { setSelectedState(notes::paid); }},
        {QStringLiteral("Ödenmedi Olarak Güncelle"), [this] { setSelectedState(notes::notPaid); }},
        {QStringLiteral("Avukata Verildi Olarak Güncelle"),
         [this] { setSelectedState(notes::withLawyer); }}};
    for (const auto& [text, command] : menu) {
        // The dialog owns the actions; menu_ and each popup only refer to them, so a popup can be
        // destroyed after use without losing them.
        auto* action = new QAction(text, this);
        connectCommand(action, &QAction::triggered, this, command);
        menu_ << action;
    }
    ui->DBAdvGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->DBAdvGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu popup(this);
        popup.addActions(menu_);
        // A scroll area reports this position relative to its viewport, not to the whole grid with
        // its headers, hence the mapping through the viewport.
        popup.exec(ui->DBAdvGrid1->viewport()->mapToGlobal(at));
    });
    connectCommand(ui->DBAdvGrid1, &QAbstractItemView::doubleClicked, this, [this] { handBack(); });

    connect(ui->chkbox_tariharaligi, &QCheckBox::toggled, ui->dtpilktarih, &QWidget::setEnabled);
    connect(ui->chkbox_tariharaligi, &QCheckBox::toggled, ui->dtpsontarih, &QWidget::setEnabled);
    // Shared by all the filter boxes. The search box calls it on each change of its text, so the
    // list follows the typing.
    auto refresh = [this] { refreshList(); };
    connectCommand(ui->chkbox_tariharaligi, &QCheckBox::toggled, this, refresh);
    connectCommand(ui->dtpilktarih, &QDateEdit::dateChanged, this, refresh);
    connectCommand(ui->dtpsontarih, &QDateEdit::dateChanged, this, refresh);
    connectCommand(ui->cmbox_senetturu, &QComboBox::currentIndexChanged, this, refresh);
    connectCommand(ui->cmbox_senetdurumu, &QComboBox::currentIndexChanged, this, refresh);
    connectCommand(ui->cmbox_aramaturu, &QComboBox::currentIndexChanged, this, refresh);
    connectCommand(ui->edt_arama, &QLineEdit::textChanged, this, refresh);
}

void frmsenetdefteri::openModal(NoteBookMode mode, Receiver receiver,
                                std::optional<Kind> kindFilter) {
    mode_ = mode;
    receiver_ = std::move(receiver);
    {
        // Setting the dates or the kind would fire the refresh connections one by one. With the
        // signals blocked until the closing brace, the list is read just once, below. The range
        // runs three months either way: opened on 15 May, it is 15 February to 15 August. It
        // narrows the list only while the date box is ticked.
        const QSignalBlocker first(ui->dtpilktarih), last(ui->dtpsontarih),
            kinds(ui->cmbox_senetturu);
        const QDate today = currentClock().today();
        ui->dtpilktarih->setDate(today.addMonths(-3));
        ui->dtpsontarih->setDate(today.addMonths(3));
        if (kindFilter)
            ui->cmbox_senetturu->setCurrentIndex(*kindFilter == Kind::Received ? 1 : 2);
    }
    runCommand([this] { refreshList(); });
    exec();
}

notes::Filter frmsenetdefteri::filter() const {
    notes::Filter f;
    if (ui->chkbox_tariharaligi->isChecked()) {
        f.from = ui->dtpilktarih->date();
        f.to = ui->dtpsontarih->date();
    }
    // Index 1 is received and 2 is given, the same numbers openModal sets. Another index, also -1
    // for no choice, leaves the kind unset.
    if (ui->cmbox_senetturu->currentIndex() == 1)
        f.kind = Kind::Received;
    else if (ui->cmbox_senetturu->currentIndex() == 2)
        f.kind = Kind::Given;
    // The state is matched by the text on display, so the entries after the first must be spelled
    // as the states are stored.
    if (ui->cmbox_senetdurumu->currentIndex() > 0)
        f.state = ui->cmbox_senetdurumu->currentText();
    f.searchBy = ui->cmbox_aramaturu->currentIndex() == 1 ? notes::Filter::SearchBy::Creditor
                                                          : notes::Filter::SearchBy::Debtor;
    f.prefix = ui->edt_arama->text();
    return f;
}

void frmsenetdefteri::showRows(RowSet rows) {
    // Totalled before the next line moves the rows into the model.
    const notes::Totals totals = notes::totals(rows);
    model_->setRows(std::move(rows));
    ui->edt_toplamalinan->setText(currencyText(totals.received));
    ui->edt_toplamverilen->setText(currencyText(totals.given));
}

void frmsenetdefteri::refreshList() {
    showRows(notes::list(db(), filter()));
}

// After a state change the listed notes stay listed, with their new state and totals, until
// the filter is next changed: the notes are read again without the state condition and kept
// when they were shown.
void frmsenetdefteri::relistShown() {
    // Say the filter asks for one state and shows keys 4, 7 and 9, and 7 is given another state.
    // Read without the state condition, the list may return 4, 5, 7 and 9; 5 was not on display
    // and is dropped, while 7 stays. A second change starts from the rows then shown, so 7 is kept
    // again.
    QSet<qint64> shown;
    const RowSet& current = model_->rows();
    for (int i = 0; i < current.recordCount(); ++i)
        shown.insert(current.row(i).integer(QStringLiteral("Kimlik")));
    notes::Filter f = filter();
    f.state.reset();
    RowSet rows = notes::list(db(), f);
    rows.setFilter([shown = std::move(shown)](const RowRef& r) {
        return shown.contains(r.integer(QStringLiteral("Kimlik")));
    });
    // Taken before showRows replaces the rows; it is -1 when nothing is current, and then no row
    // is selected afterwards.
    const int row = ui->DBAdvGrid1->currentIndex().row();
    showRows(std::move(rows));
    if (row >= 0 && row < model_->rowCount())
        ui->DBAdvGrid1->selectRow(row);
}

// Returns the key and the note as values, so callers can go on using them after the list has been
// read again. Empty when no row is current or the index lies past the last row.
std::optional<std::pair<qint64, Note>> frmsenetdefteri::selected() const {
    const QModelIndex current = ui->DBAdvGrid1->currentIndex();
    if (!current.isValid() || current.row() >= model_->rowCount())
        return std::nullopt;
    const RowRef row = model_->rowAt(current.row());
    return std::pair{row.integer(QStringLiteral("Kimlik")), notes::fromRow(row)};
}

void frmsenetdefteri::addNote() {
    if (!roleGateAllows())
        return;
    frmsenetekle& entry = screens_.entry();
    // Set before opening, because openNew returns only when the entry closes and several notes may
    // be saved by then; the list is rebuilt after each save.
    entry.setOnSaved([this] { refreshList(); });
    entry.openNew();
}

// A correction rewrites the state and the amount: it passes the role gate like the state
// commands.
void frmsenetdefteri::editSelected() {
    if (!roleGateAllows())
        return;
    const auto chosen = selected();
    if (!chosen)
        return;
    frmsenetekle& entry = screens_.entry();
    entry.setOnSaved([this] { refreshList(); });
    entry.openEdit(chosen->first, chosen->second);
}

void frmsenetdefteri::deleteSelected() {
    if (!roleGateAllows())
        return;
    const auto chosen = selected();
    if (!chosen)
        return;
    if (!askYesNo(QStringLiteral("Bu Senedi Silmek İstediğinize Emin misiniz ?"), deleteCaption,
                  Prompts::Icon::Information))
        return;
    notes::remove(db(), chosen->first);
    refreshList();
}

void frmsenetdefteri::deleteAll() {
    if (!roleGateAllows())
        return;
    // The questions are asked in turn, and the first refusal ends the command before anything is
    // deleted.
    if (!askYesNo(QStringLiteral("Dikkat Senet Defterindeki tüm kayıtlar silinecek onaylıyor "
                                 "musunuz ?"),
                  deleteCaption, Prompts::Icon::Warning) ||
        !askYesNo(QStringLiteral("Bütün kayıtlar silinecek bu işlemin geri dönüşü yoktur. Emin "
                                 "misiniz ?"),
                  deleteCaption, Prompts::Icon::Warning) ||
        !confirmBulkDelete())
        return;
    // Takes no filter: notes hidden by the current filter go too.
    notes::removeAll(db());
    refreshList();
}

void frmsenetdefteri::setSelectedState(const QString& state) {
    if (!roleGateAllows())
        return;
    const auto chosen = selected();
    if (!chosen)
        return;
    notes::setState(db(), chosen->first, state);
    // refreshList would apply the state filter again, and the note just changed could vanish from
    // under the user.
    relistShown();
}

void frmsenetdefteri::printList() {
    // Prints the rows as last read, with the filter that was then in force, without a new query.
    if (screens_.printList)
        screens_.printList(model_->rows(), this);
}

void frmsenetdefteri::printSelected() {
    const auto chosen = selected();
    if (chosen && screens_.printNote)
        screens_.printNote(chosen->first, this);
}

void frmsenetdefteri::handBack() {
    // Opened without a receiver, the book ignores double-clicks.
    if (mode_ == NoteBookMode::None || !receiver_)
        return;
    const auto chosen = selected();
    if (!chosen)
        return;
    // Mode and receiver are cleared before the call, so a double-click that arrives while the
    // receiver is still running finds nothing to hand back, and the note is delivered once. The
    // explicit reset is needed because a moved-from std::function is not guaranteed to be empty.
    const Receiver receiver = std::move(receiver_);
    mode_ = NoteBookMode::None;
    receiver_ = {};
    receiver(chosen->first, chosen->second);
    accept();
}
