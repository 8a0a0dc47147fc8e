#include "papers/book.h"

#include "common/confirmations.h"
#include "common/errorreport.h"
#include "common/keyfilters.h"
#include "common/numberformat.h"
#include "common/prompts.h"
#include "common/role.h"
#include "data/clock.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTableView>

namespace papers {

namespace {
const QString deleteCaption = QStringLiteral("Silme Onay İşlemi");
}

Book::Book(BookKind kind, ListPrinter printList)
    : kind_(std::move(kind)), printList_(std::move(printList)) {
    // The hand-back lasts for one opening, however the book is closed.
    connect(this, &QDialog::finished, this, [this] {
        mode_ = BookMode::None;
        receiver_ = {};
    });
}

Book::~Book() = default;

void Book::setUp(const BookControls& controls,
                 const QList<std::pair<QPushButton*, Command>>& buttons,
                 const QList<std::pair<QString, Command>>& menu) {
    controls_ = controls;
    model_ = new GridModel(kind_.columns, this);
    setUpGrid(controls_.grid, model_);
    controls_.grid->horizontalHeader()->setSectionsMovable(true);
    KeyFilter::turkishUpperCase(controls_.search);

    for (const auto& [button, command] : buttons)
        connectCommand(button, &QPushButton::clicked, this, command);
    for (const auto& [text, command] : menu) {
        auto* action = new QAction(text, this);
        connectCommand(action, &QAction::triggered, this, command);
        menu_ << action;
    }
    QTableView* const list = controls_.grid;
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
        updateMenu();
        QMenu popup(this);
        popup.addActions(menu_);
        popup.exec(list->viewport()->mapToGlobal(at));
    });
    connectCommand(list, &QAbstractItemView::doubleClicked, this, [this] { handBack(); });

    connect(controls_.dateRange, &QCheckBox::toggled, controls_.first, &QWidget::setEnabled);
    connect(controls_.dateRange, &QCheckBox::toggled, controls_.last, &QWidget::setEnabled);
    auto refresh = [this] { refreshList(); };
    connectCommand(controls_.dateRange, &QCheckBox::toggled, this, refresh);
    connectCommand(controls_.first, &QDateEdit::dateChanged, this, refresh);
    connectCommand(controls_.last, &QDateEdit::dateChanged, this, refresh);
    for (QComboBox* box : {controls_.kind, controls_.state, controls_.searchBy})
        connectCommand(box, &QComboBox::currentIndexChanged, this, refresh);
    connectCommand(controls_.search, &QLineEdit::textChanged, this, refresh);
}

QList<QAction*> Book::menuActions() const {
    const_cast<Book*>(this)->updateMenu();
    return menu_;
}

void Book::open(BookMode mode, RowReceiver receiver, std::optional<Kind> kindChoice) {
    mode_ = mode;
    receiver_ = std::move(receiver);
    {
        const QSignalBlocker first(controls_.first), last(controls_.last), kinds(controls_.kind);
        const QDate today = currentClock().today();
        controls_.first->setDate(today.addMonths(-3));
        controls_.last->setDate(today.addMonths(3));
        if (kindChoice)
            controls_.kind->setCurrentIndex(*kindChoice == Kind::Received ? 1 : 2);
    }
    runCommand([this] { refreshList(); });
    exec();
}

Query Book::query() const {
    Query q;
    if (controls_.dateRange->isChecked()) {
        q.from = controls_.first->date();
        q.to = controls_.last->date();
    }
    if (controls_.kind->currentIndex() == 1)
        q.kind = Kind::Received;
    else if (controls_.kind->currentIndex() == 2)
        q.kind = Kind::Given;
    if (controls_.state->currentIndex() > 0)
        q.state = controls_.state->currentText();
    q.searchBy = controls_.searchBy->currentIndex() == 1 ? 1 : 0;
    q.prefix = controls_.search->text();
    return q;
}

void Book::showRows(RowSet rows) {
    const Totals sums = totals(rows, *kind_.table);
    model_->setRows(std::move(rows));
    controls_.totalReceived->setText(currencyText(sums.received));
    controls_.totalGiven->setText(currencyText(sums.given));
}

void Book::refreshList() {
    showRows(list(db(), *kind_.table, query()));
}

// The papers are read again without the state condition and kept when they were shown.
void Book::relistShown() {
    QSet<qint64> shown;
    const RowSet& current = model_->rows();
    for (int i = 0; i < current.recordCount(); ++i)
        shown.insert(current.row(i).integer(QStringLiteral("Kimlik")));
    Query q = query();
    q.state.reset();
    RowSet rows = list(db(), *kind_.table, q);
    rows.setFilter([shown = std::move(shown)](const RowRef& r) {
        return shown.contains(r.integer(QStringLiteral("Kimlik")));
    });
    const int row = controls_.grid->currentIndex().row();
    showRows(std::move(rows));
    if (row >= 0 && row < model_->rowCount())
        controls_.grid->selectRow(row);
}

std::optional<std::pair<qint64, RowRef>> Book::selected() const {
    const QModelIndex current = controls_.grid->currentIndex();
    if (!current.isValid() || current.row() >= model_->rowCount())
        return std::nullopt;
    const RowRef row = model_->rowAt(current.row());
    return std::pair{row.integer(QStringLiteral("Kimlik")), row};
}

std::optional<std::pair<qint64, RowRef>> Book::gatedSelection() const {
    if (!roleGateAllows())
        return std::nullopt;
    return selected();
}

void Book::deleteSelected() {
    const auto chosen = gatedSelection();
    if (!chosen || !askYesNo(kind_.deleteOneQuestion, deleteCaption, Prompts::Icon::Information))
        return;
    remove(db(), *kind_.table, chosen->first);
    refreshList();
}

void Book::deleteAll() {
    if (!roleGateAllows())
        return;
    if (!askYesNo(kind_.deleteAllQuestion, deleteCaption, Prompts::Icon::Warning) ||
        !askYesNo(QStringLiteral("Bütün kayıtlar silinecek bu işlemin geri dönüşü yoktur. Emin "
                                 "misiniz ?"),
                  deleteCaption, Prompts::Icon::Warning) ||
        !confirmBulkDelete())
        return;
    removeAll(db(), *kind_.table);
    refreshList();
}

void Book::setSelectedState(const QString& state) {
    const auto chosen = gatedSelection();
    if (!chosen)
        return;
    setState(db(), *kind_.table, chosen->first, state);
    if (kind_.stateChangeKeepsListed)
        relistShown();
    else
        refreshList();
}

void Book::printList() {
    if (printList_)
        printList_(model_->rows(), this);
}

void Book::handBack() {
    if (mode_ == BookMode::None || !receiver_)
        return;
    const auto chosen = selected();
    if (!chosen)
        return;
    const RowReceiver receiver = std::move(receiver_);
    mode_ = BookMode::None;
    receiver_ = {};
    receiver(chosen->first, chosen->second);
    accept();
}

} // namespace papers
