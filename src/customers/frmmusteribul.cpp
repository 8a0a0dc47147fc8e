/*
 * Reads customers from the database into a grid and hands the chosen one to the receiver
 * registered for the current mode. The mode has to be set before openModal, which reads it to
 * decide between a modal search and an immediate choice. Typing in a box goes through
 * searchChanged to showResults, which replaces the rows and marks the list open; Enter, the button
 * or a double click ends in chooseCurrent. The rows, the current index and resultsOpen_ outlive
 * the dialog's closing, so currentCustomer and moveCursor still answer for other screens
 * afterwards.
 */
#include "customers/frmmusteribul.h"

#include "common/errorreport.h"
#include "common/grid.h"
#include "common/keyfilters.h"
#include "common/prompts.h"
#include "customers/customerrecords.h"
#include "data/database.h"
#include "ui_frmmusteribul.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>

namespace {

QList<GridColumn> resultColumns() {
    return {{QStringLiteral("Sirano"), QStringLiteral("Kodu"), CellFormat::Text, Qt::AlignCenter},
            {QStringLiteral("Adi"), QStringLiteral("Adı")},
            {QStringLiteral("Soyadi"), QStringLiteral("Soyadı")},
            {QStringLiteral("Lakabi"), QStringLiteral("Ünvanı/Lakabı")},
            {QStringLiteral("Cep"), QStringLiteral("Cep")}};
}

// Qt reports the main key as Key_Return and the keypad's as Key_Enter; both have to choose.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

frmmusteribul::frmmusteribul()
    : ui(std::make_unique<Ui::frmmusteribul>()) {
    ui->setupUi(this);
    model_ = new GridModel(resultColumns(), this);
    setUpGrid(ui->DBGrid1, model_);

    // The position in this array is cast to customers::SearchBox in searchChanged, so the order
    // has to match that enum.
    QLineEdit* const boxes[] = {ui->Edit1, ui->Edit2, ui->Edit3};
    for (int box = 0; box < 3; ++box) {
        KeyFilter::turkishUpperCase(boxes[box]);
        // Installed after the upper-case filter, so it sees Enter and the arrows first.
        boxes[box]->installEventFilter(this);
        connectCommand(boxes[box], &QLineEdit::textChanged, this, [this, box] { searchChanged(box); });
    }
    // Enter chooses from anywhere on the screen, never as a default-button press.
    ui->DBGrid1->installEventFilter(this);
    ui->Button1->installEventFilter(this);
    // The dialog filters its own events too, which catches an Enter that a child widget passes up
    // to it.
    installEventFilter(this);

    connectCommand(ui->Button1, &QPushButton::clicked, this, [this] { chooseCurrent(); });
    connectCommand(ui->DBGrid1, &QTableView::doubleClicked, this, [this] { chooseCurrent(); });
}

frmmusteribul::~frmmusteribul() = default;

// A second registration for the same mode replaces the first.
void frmmusteribul::registerReceiver(CustomerSearchMode mode, Receiver receiver) {
    receivers_[mode] = std::move(receiver);
}

void frmmusteribul::openModal() {
    setWindowTitle(QStringLiteral("Müşteri Bul"));
    const bool adding = display_ == CustomerSearchMode::Ekle;
    showResults(customers::all(db(), adding));
    // The last row is taken for the newest customer, which relies on the order customers::all
    // gives when adding is true. With 5 rows, row 4 is selected.
    if (adding && model_->rowCount() > 0)
        ui->DBGrid1->selectRow(model_->rowCount() - 1);

    // Emptying the boxes must not search again: the list just read is the one to show.
    for (QLineEdit* box : {ui->Edit1, ui->Edit2, ui->Edit3}) {
        // The blocker lasts for one pass of the loop, just long enough to cover the clear() below
        // it.
        const QSignalBlocker quiet(box);
        box->clear();
    }
    ui->Edit1->setFocus();

    if (adding) {
        // The customer just added is handed over without the user seeing the list.
        chooseCurrent();
        return;
    }
    // Has to come before exec(), which blocks. An 800x600 dialog on a 1920x1040 area lands at
    // (959-399, 519-299) = (560, 220).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    exec();
}

// The flag is tested besides the index because closeResults leaves the rows and the current index
// in the grid.
std::optional<RowRef> frmmusteribul::currentCustomer() const {
    const QModelIndex current = ui->DBGrid1->currentIndex();
    if (!resultsOpen_ || !current.isValid() || current.row() >= model_->rowCount())
        return std::nullopt;
    return model_->rowAt(current.row());
}

void frmmusteribul::closeResults() { resultsOpen_ = false; }

void frmmusteribul::chooseCurrent() {
    const std::optional<RowRef> customer = currentCustomer();
    if (!customer)
        return;
    // Closed first, so that a receiver may open its own screen modally (mode "Ekle" opens
    // the account book); the list and its current row outlive the closing.
    accept();
    // find() is used because operator[] would insert an empty receiver for an unregistered mode.
    // With no receiver the dialog has still closed.
    const auto receiver = receivers_.find(display_);
    if (receiver != receivers_.end() && receiver->second)
        receiver->second(*customer);
}

bool frmmusteribul::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (isEnter(key)) {
        runCommand([this] { enterPressed(); });
        return true;
    }
    const bool inBox = watched == ui->Edit1 || watched == ui->Edit2 || watched == ui->Edit3;
    // The arrows move the grid's row while the focus stays in the box, so typing can go on.
    if (inBox && (key == Qt::Key_Down || key == Qt::Key_Up)) {
        moveCurrent(key == Qt::Key_Down ? 1 : -1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmmusteribul::showResults(RowSet rows) {
    model_->setRows(std::move(rows));
    resultsOpen_ = true;
}

void frmmusteribul::searchChanged(int box) {
    const auto changed = static_cast<customers::SearchBox>(box);
    showResults(customers::search(db(), changed,
                                  {ui->Edit1->text(), ui->Edit2->text(), ui->Edit3->text()}));
    // Only the name box changes the title: it shows the current row's Adi, or nothing when there
    // is no current row.
    if (changed == customers::SearchBox::Adi) {
        const std::optional<RowRef> current = currentCustomer();
        setWindowTitle(current ? current->text(QStringLiteral("Adi")) : QString());
    }
}

void frmmusteribul::moveCurrent(int step) {
    const int rows = model_->rowCount();
    if (rows == 0)
        return;
    const QModelIndex current = ui->DBGrid1->currentIndex();
    const int from = current.isValid() ? current.row() : 0;
    // The clamp stops at both ends: from row 0 a step of -1 gives -1, which becomes 0 again.
    ui->DBGrid1->selectRow(std::clamp(from + step, 0, rows - 1));
}

std::optional<RowRef> frmmusteribul::moveCursor(CursorMove move) {
    const int rows = model_->rowCount();
    if (!resultsOpen_ || rows == 0)
        return std::nullopt;
    switch (move) {
    case CursorMove::First:
        ui->DBGrid1->selectRow(0);
        break;
    case CursorMove::Previous:
        moveCurrent(-1);
        break;
    case CursorMove::Next:
        moveCurrent(1);
        break;
    case CursorMove::Last:
        ui->DBGrid1->selectRow(rows - 1);
        break;
    }
    // Read back from the grid, since selectRow also makes the row the current one.
    return currentCustomer();
}

void frmmusteribul::enterPressed() {
    if (model_->rowCount() > 0) {
        chooseCurrent();
        return;
    }
    showMessage(QStringLiteral("Arama sonucu müşteri bulunamadı."), QStringLiteral("Tellavo"),
                Prompts::Icon::None);
    // Signals are not blocked here, unlike in openModal: emptying a box that held text searches
    // again, so the list fills up for the next try.
    for (QLineEdit* box : {ui->Edit1, ui->Edit2, ui->Edit3})
        box->clear();
    ui->Edit1->setFocus();
}
