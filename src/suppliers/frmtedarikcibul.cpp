/*
 * Searches suppliers by four text boxes and keeps the current row of the result grid as the
 * supplier in use. Typing in a box replaces the list, and choosing a row passes it to the receiver
 * stored for the present mode. Closing the dialog keeps the list, so currentSupplier(),
 * moveCursor() and reloadAfterDelete() go on working from it. Until a list has been shown once,
 * those three answer none.
 */
#include "suppliers/frmtedarikcibul.h"

#include "common/errorreport.h"
#include "common/grid.h"
#include "common/keyfilters.h"
#include "data/database.h"
#include "suppliers/suppliers.h"
#include "ui_frmtedarikcibul.h"

#include <QKeyEvent>
#include <algorithm>

namespace {

QList<GridColumn> resultColumns() {
    return {{QStringLiteral("Adi"), QStringLiteral("Tedarikçi Firma")},
            {QStringLiteral("Sektoru"), QStringLiteral("Sektörü")},
            {QStringLiteral("KisiAdi"), QStringLiteral("Yetkili Adı")},
            {QStringLiteral("KisiSoyadi"), QStringLiteral("Yetkili Soyadı")}};
}

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

frmtedarikcibul::frmtedarikcibul() : ui(std::make_unique<Ui::frmtedarikcibul>()) {
    ui->setupUi(this);
    model_ = new GridModel(resultColumns(), this);
    setUpGrid(ui->DBGrid1, model_);
    KeyFilter::turkishUpperCase(ui->Edit1);
    // A box's place in this array is also the number cast to suppliers::SearchBox. The arrays in
    // reloadAfterDelete() and searchChanged() repeat the order, so all three must change together.
    QLineEdit* const boxes[] = {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4};
    for (int box = 0; box < 4; ++box) {
        // Installed after the upper-case filter, so it sees Enter and the arrows first.
        boxes[box]->installEventFilter(this);
        connectCommand(boxes[box], &QLineEdit::textChanged, this,
                       [this, box] { searchChanged(box); });
    }
    // The dialog filters its own events as well, so an Enter that a child leaves unhandled is
    // stopped before QDialog can press a default button.
    installEventFilter(this);
    connectCommand(ui->Button1, &QPushButton::clicked, this, [this] { chooseCurrent(); });
    connectCommand(ui->DBGrid1, &QTableView::doubleClicked, this, [this] { chooseCurrent(); });
}

frmtedarikcibul::~frmtedarikcibul() = default;

void frmtedarikcibul::registerReceiver(SupplierSearchMode mode, Receiver receiver) {
    // A second registration for the same mode replaces the first.
    receivers_[mode] = std::move(receiver);
}

void frmtedarikcibul::openModal() {
    showResults(suppliers::all(db()));
    // The boxes are about to be emptied, so a later reloadAfterDelete() repeats the search of box
    // 0 without text.
    lastBox_ = 0;
    // Emptying the boxes must not search again: the list just read is the one to show.
    for (QLineEdit* box : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4}) {
        const QSignalBlocker quiet(box);
        box->clear();
    }
    ui->Edit1->setFocus();
    exec();
}

std::optional<RowRef> frmtedarikcibul::currentSupplier() const {
    const QModelIndex current = ui->DBGrid1->currentIndex();
    // The row is checked against the model as well, so that an index beyond the present list is
    // never used to read a row.
    if (!resultsOpen_ || !current.isValid() || current.row() >= model_->rowCount())
        return std::nullopt;
    return model_->rowAt(current.row());
}

std::optional<RowRef> frmtedarikcibul::reloadAfterDelete(qint64 deleted) {
    if (!resultsOpen_)
        return std::nullopt;
    const QModelIndex current = ui->DBGrid1->currentIndex();
    // The place is worked out before the list is read again, as the deleted row can no longer be
    // found afterwards. If the deleted supplier is not in the list, the current row's place serves
    // instead.
    int at = current.isValid() ? current.row() : 0;
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (model_->rowAt(row).integer(QStringLiteral("Kimlik")) == deleted)
            at = row;
    }
    QLineEdit* const boxes[] = {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4};
    showResults(suppliers::search(db(), static_cast<suppliers::SearchBox>(lastBox_),
                                  boxes[lastBox_]->text()));
    if (model_->rowCount() == 0)
        return std::nullopt;
    // The row that followed the deleted one moves up into its place. Deleting the last of 5 rows
    // gives at = 4 with 4 rows left, so min(4, 3) selects row 3, the new last one.
    ui->DBGrid1->selectRow(std::min(at, model_->rowCount() - 1));
    return currentSupplier();
}

void frmtedarikcibul::chooseCurrent() {
    const std::optional<RowRef> supplier = currentSupplier();
    if (!supplier)
        return;
    // Closed first, so that a receiver may open its own screen; the list outlives the closing.
    accept();
    const auto receiver = receivers_.find(display_);
    // A mode without a receiver, such as None, just closes the dialog.
    if (receiver != receivers_.end() && receiver->second)
        receiver->second(*supplier);
}

bool frmtedarikcibul::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (isEnter(key)) {
        // Enter chooses from the firm box; elsewhere it is only swallowed, never a default
        // button's press.
        if (watched == ui->Edit1)
            runCommand([this] { chooseCurrent(); });
        return true;
    }
    const bool inBox = watched == ui->Edit1 || watched == ui->Edit2 || watched == ui->Edit3 ||
                       watched == ui->Edit4;
    if (inBox && (key == Qt::Key_Down || key == Qt::Key_Up)) {
        moveCurrent(key == Qt::Key_Down ? 1 : -1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmtedarikcibul::showResults(RowSet rows) {
    model_->setRows(std::move(rows));
    resultsOpen_ = true;
}

void frmtedarikcibul::searchChanged(int box) {
    lastBox_ = box;
    QLineEdit* const boxes[] = {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4};
    showResults(
        suppliers::search(db(), static_cast<suppliers::SearchBox>(box), boxes[box]->text()));
}

void frmtedarikcibul::moveCurrent(int step) {
    const int rows = model_->rowCount();
    // An empty list must stop here, because std::clamp needs its upper bound, rows - 1, to be no
    // less than 0.
    if (rows == 0)
        return;
    const QModelIndex current = ui->DBGrid1->currentIndex();
    const int from = current.isValid() ? current.row() : 0;
    // The ends hold the cursor: from row 0, a step of -1 gives -1 and is clamped back to 0.
    ui->DBGrid1->selectRow(std::clamp(from + step, 0, rows - 1));
}

std::optional<RowRef> frmtedarikcibul::moveCursor(CursorMove move) {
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
    return currentSupplier();
}
