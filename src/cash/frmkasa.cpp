#include "cash/frmkasa.h"

#include "cash/frmcikan.h"
#include "cash/frmgiren.h"
#include "cash/frmtopla.h"
#include "common/confirmations.h"
#include "common/errorreport.h"
#include "common/grid.h"
#include "common/keyfilters.h"
#include "common/numberformat.h"
#include "common/prompts.h"
#include "common/role.h"
#include "data/clock.h"
#include "ui_frmkasa.h"

#include <QAction>
#include <QHeaderView>
#include <QShortcut>

namespace {

const QString deleteCaption = QStringLiteral("Silme Onay İşlemi");

// The order matters: the constructor stretches section 5, which is Aciklama when counted from
// zero. A column inserted before it means changing that number too.
QList<GridColumn> listColumns() {
    return {{QStringLiteral("Kimlik"), QStringLiteral("Kimlik"), CellFormat::Text, Qt::AlignCenter},
            {QStringLiteral("Tarih"), QStringLiteral("Tarih"), CellFormat::Date},
            {QStringLiteral("Saat"), QStringLiteral("Saat"), CellFormat::Time},
            {QStringLiteral("Tur"), QStringLiteral("Tür")},
            {QStringLiteral("Tip"), QStringLiteral("Tip")},
            {QStringLiteral("Aciklama"), QStringLiteral("Açıklama")},
            {QStringLiteral("Giren"), QStringLiteral("Giren"), CellFormat::Amount},
            {QStringLiteral("Cikan"), QStringLiteral("Çıkan"), CellFormat::Amount}};
}

// Money in shows green, money out red, a row of neither in the default colour.
RowColours rowColours(const RowRef& row) {
    // Giren is tested first, so it decides the colour if both amounts are above zero.
    if (row.money(QStringLiteral("Giren")) > Money())
        return {QColor(Qt::darkGreen), {}};
    if (row.money(QStringLiteral("Cikan")) > Money())
        return {QColor(Qt::red), {}};
    return {};
}

// The amount is read from the column of the given direction, so the caller must pass the one that
// matches the row's Tur; the other column holds zero under the posting rule.
cashbook::Entry entryOf(const RowRef& row, cashbook::Direction direction) {
    return {row.date(QStringLiteral("Tarih")),
            row.time(QStringLiteral("Saat")),
            direction,
            row.text(QStringLiteral("Tip")),
            row.text(QStringLiteral("Aciklama")),
            row.money(direction == cashbook::Direction::In ? QStringLiteral("Giren")
                                                           : QStringLiteral("Cikan"))};
}

} // namespace

frmkasa::frmkasa(Dialogs dialogs) : ui(std::make_unique<Ui::frmkasa>()), dialogs_(std::move(dialogs)) {
    ui->setupUi(this);
    // The object name the rest of the program knows this combo by.
    ui->cmbox_kayitturu->setObjectName(QStringLiteral("cmbox_kayittürü"));
    model_ = new GridModel(listColumns(), this);
    model_->setRowColouring(rowColours);
    setUpGrid(ui->DBAdvGrid1, model_);
    // The description takes the room that is left, not the last amount column.
    ui->DBAdvGrid1->horizontalHeader()->setStretchLastSection(false);
    ui->DBAdvGrid1->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    KeyFilter::turkishUpperCase(ui->edt_aciklama);
    // Comes last, so that signals sent while the form is being built do not start queries.
    connectCommands();
}

frmkasa::~frmkasa() = default;

void frmkasa::connectCommands() {
    // Pairs each button with its method. The lambdas copy the method pointer, because this local
    // table is gone by the time a button is clicked.
    const std::pair<QPushButton*, void (frmkasa::*)()> buttons[] = {
        {ui->btn_giren, &frmkasa::addIn},        {ui->btn_cikan, &frmkasa::addOut},
        {ui->btn_excel, &frmkasa::exportList},   {ui->btn_sil, &frmkasa::deleteSelected},
        {ui->btn_yazdir, &frmkasa::printList}};
    for (const auto& [button, command] : buttons)
        connectCommand(button, &QPushButton::clicked, this, [this, command] { (this->*command)(); });

    const std::pair<QString, void (frmkasa::*)()> listMenu[] = {
        {QStringLiteral("Seçili Kaydı Sil"), &frmkasa::deleteSelected},
        {QStringLiteral("Tüm Kayıtları Sil-CTRL+Delete"), &frmkasa::deleteAll},
        {QStringLiteral("Düzelt"), &frmkasa::editSelected}};
    for (const auto& [text, command] : listMenu) {
        // The grid owns these actions and, through ActionsContextMenu, shows them as its
        // right-click menu.
        auto* action = new QAction(text, ui->DBAdvGrid1);
        connectCommand(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
        ui->DBAdvGrid1->addAction(action);
    }
    ui->DBAdvGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);

    // Adds one menu entry for each offered type. The lambda holds its own copy of type, since the
    // loop value does not outlive the loop.
    for (const QString& type : {QStringLiteral("Nakit"), QStringLiteral("Kart")}) {
        auto* action = new QAction(
            QStringLiteral("Para Tipi boş olan kayıtların hepsini %1 olarak ayarla").arg(type),
            ui->cmbox_paratipi);
        connectCommand(action, &QAction::triggered, this, [this, type] { setMissingTypes(type); });
        ui->cmbox_paratipi->addAction(action);
    }
    ui->cmbox_paratipi->setContextMenuPolicy(Qt::ActionsContextMenu);

    // The menu entry only mentions CTRL+Delete in its text; this shortcut is what makes the keys
    // work.
    auto* deleteAllKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), this);
    connectCommand(deleteAllKey, &QShortcut::activated, this, [this] { deleteAll(); });

    // All five filter controls share this refresh, so each letter typed into the description
    // queries the list and the balances again.
    auto refresh = [this] { refreshList(); };
    connectCommand(ui->dtpilktarih, &QDateEdit::dateChanged, this, refresh);
    connectCommand(ui->dtpsontarih, &QDateEdit::dateChanged, this, refresh);
    connectCommand(ui->cmbox_kayitturu, &QComboBox::currentIndexChanged, this, refresh);
    connectCommand(ui->cmbox_paratipi, &QComboBox::currentIndexChanged, this, refresh);
    connectCommand(ui->edt_aciklama, &QLineEdit::textChanged, this, refresh);
}

void frmkasa::openModal() {
    {
        const QSignalBlocker first(ui->dtpilktarih), last(ui->dtpsontarih);
        ui->dtpilktarih->setDate(currentClock().today());
        ui->dtpsontarih->setDate(currentClock().today());
    }
    runCommand([this] {
        cashbook::ensureTables(db());
        cashbook::setMissingTypes(db(), QStringLiteral("Nakit"));
        refreshList();
    });
    exec();
}

cashbook::Filter frmkasa::filter() const {
    cashbook::Filter filter{ui->dtpilktarih->date(), ui->dtpsontarih->date(), std::nullopt,
                            std::nullopt, ui->edt_aciklama->text()};
    // The item order of the combo carries the meaning: 1 is money in, 2 is money out, and any
    // other index leaves the direction open.
    if (ui->cmbox_kayitturu->currentIndex() == 1)
        filter.direction = cashbook::Direction::In;
    else if (ui->cmbox_kayitturu->currentIndex() == 2)
        filter.direction = cashbook::Direction::Out;
    // Index 0, or no selection at all (-1), means every type; from 1 on, the item's text has to
    // equal the stored Tip.
    if (ui->cmbox_paratipi->currentIndex() > 0)
        filter.type = ui->cmbox_paratipi->currentText();
    return filter;
}

// The balances are reloaded along with the rows, as a saved or deleted posting changes both.
void frmkasa::refreshList() {
    model_->setRows(cashbook::list(db(), filter()));
    refreshBalance();
}

void frmkasa::refreshBalance() {
    // Of the whole filter only the money type counts here: with "Kart" chosen the box shows the
    // all-time card balance, whatever the dates say. The three boxes below ignore the filter
    // entirely.
    ui->edt_kasa->setText(currencyText(cashbook::balance(db(), filter().type)));
    const cashbook::Totals today = cashbook::todaysCash(db());
    ui->edt_girennakit->setText(currencyText(today.in));
    ui->edt_cikannakit->setText(currencyText(today.out));
    ui->edt_kalannakit->setText(currencyText(today.remaining()));
}

// Answers nothing when no cell is current, as in an empty list, or when the index lies past the
// model's rows.
std::optional<RowRef> frmkasa::selectedRow() const {
    const QModelIndex current = ui->DBAdvGrid1->currentIndex();
    if (!current.isValid() || current.row() >= model_->rowCount())
        return std::nullopt;
    return model_->rowAt(current.row());
}

void frmkasa::addIn() {
    // The role is asked before the dialog opens, and a cancelled dialog causes no reload.
    if (roleGateAllows() && dialogs_.giren().openNew())
        refreshList();
}

void frmkasa::addOut() {
    if (roleGateAllows() && dialogs_.cikan().openNew())
        refreshList();
}

void frmkasa::editSelected() {
    if (!roleGateAllows())
        return;
    const std::optional<RowRef> row = selectedRow();
    if (!row)
        return;
    const qint64 key = row->integer(QStringLiteral("Kimlik"));
    const QString kind = row->text(QStringLiteral("Tur"));
    bool saved = false;
    // The stored Tur text picks the dialog. A row with neither text opens none, and saved stays
    // false.
    if (kind == cashbook::moneyIn)
        saved = dialogs_.giren().openEdit(key, entryOf(*row, cashbook::Direction::In));
    else if (kind == cashbook::moneyOut)
        saved = dialogs_.cikan().openEdit(key, entryOf(*row, cashbook::Direction::Out));
    if (saved)
        refreshList();
}

void frmkasa::deleteSelected() {
    if (!roleGateAllows())
        return;
    const std::optional<RowRef> row = selectedRow();
    if (!row)
        return;
    // The key is taken before the question, so the answer applies to the row that was selected
    // when the command began.
    const qint64 key = row->integer(QStringLiteral("Kimlik"));
    if (!confirmSingleDelete())
        return;
    // The link goes too, so if the posting belonged to a source record, later corrections from
    // that source find nothing and answer false.
    cashbook::removeRow(db(), key);
    refreshList();
}

void frmkasa::deleteAll() {
    if (!roleGateAllows())
        return;
    // All three questions must be answered with yes; the first refusal ends the chain without
    // asking the rest. The deletion covers the whole table, not just the rows the filter shows.
    if (!askYesNo(QStringLiteral("Dikkat Kasa tablosundaki tüm kayıtlar silinecek onaylıyor musunuz ?"),
                  deleteCaption, Prompts::Icon::Warning) ||
        !askYesNo(QStringLiteral("Bütün kayıtlar silinecek bu işlemin geri dönüşü yoktur. Emin "
                                 "misiniz ?"),
                  deleteCaption, Prompts::Icon::Warning) ||
        !confirmBulkDelete())
        return;
    cashbook::removeAll(db());
    refreshList();
}

void frmkasa::setMissingTypes(const QString& type) {
    if (!roleGateAllows())
        return;
    cashbook::setMissingTypes(db(), type);
    // Rows that had no type may now match the chosen type filter and enter its balance.
    refreshList();
}

void frmkasa::exportList() { exportGrid(ui->DBAdvGrid1, excelFilter); }

// Passes on the filter instead of the loaded rows, so the dialog receives the same choice of
// dates, direction, type and description as the list.
void frmkasa::printList() { dialogs_.topla().openWith(filter()); }
