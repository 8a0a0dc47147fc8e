#include "common/partysearch.h"

#include "common/errorreport.h"
#include "common/keyfilters.h"
#include "common/prompts.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

namespace {

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

PartySearch::PartySearch() = default;

PartySearch::~PartySearch() = default;

void PartySearch::setUp(const Controls& controls, Kind kind) {
    controls_ = controls;
    kind_ = std::move(kind);
    model_ = new GridModel(kind_.columns, this);
    setUpGrid(controls_.list, model_);

    for (int box = 0; box < controls_.boxes.size(); ++box) {
        QLineEdit* edit = controls_.boxes[box];
        if (kind_.upperCaseBoxes.contains(box))
            KeyFilter::turkishUpperCase(edit);
        // Installed after the upper-case filter, so it sees Enter and the arrows first.
        edit->installEventFilter(this);
        connectCommand(edit, &QLineEdit::textChanged, this, [this, box] { searchChanged(box); });
    }
    // Enter is the search's own wherever it is pressed, never a default button's press.
    controls_.list->installEventFilter(this);
    controls_.choose->installEventFilter(this);
    installEventFilter(this);

    connectCommand(controls_.choose, &QPushButton::clicked, this, [this] { chooseCurrent(); });
    connectCommand(controls_.list, &QTableView::doubleClicked, this, [this] { chooseCurrent(); });
}

void PartySearch::showAll(RowSet rows) {
    showResults(std::move(rows));
    lastBox_ = 0;
    // Emptying the boxes must not search again: the list just read is the one to show.
    for (QLineEdit* box : controls_.boxes) {
        const QSignalBlocker quiet(box);
        box->clear();
    }
    controls_.boxes.first()->setFocus();
}

void PartySearch::searchAgain() {
    showResults(kind_.search(lastBox_, texts()));
}

std::optional<RowRef> PartySearch::currentParty() const {
    const QModelIndex current = controls_.list->currentIndex();
    if (!resultsOpen_ || !current.isValid() || current.row() >= model_->rowCount())
        return std::nullopt;
    return model_->rowAt(current.row());
}

void PartySearch::closeResults() {
    resultsOpen_ = false;
}

void PartySearch::chooseCurrent() {
    const std::optional<RowRef> party = currentParty();
    if (!party)
        return;
    // Closed first, so that a receiver may open its own screen modally; the list and its
    // current row outlive the closing.
    accept();
    handOver(*party);
}

std::optional<RowRef> PartySearch::moveCursor(CursorMove move) {
    const int rows = model_->rowCount();
    if (!resultsOpen_ || rows == 0)
        return std::nullopt;
    switch (move) {
    case CursorMove::First:
        controls_.list->selectRow(0);
        break;
    case CursorMove::Previous:
        moveCurrent(-1);
        break;
    case CursorMove::Next:
        moveCurrent(1);
        break;
    case CursorMove::Last:
        controls_.list->selectRow(rows - 1);
        break;
    }
    return currentParty();
}

bool PartySearch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool inBox =
        std::find(controls_.boxes.begin(), controls_.boxes.end(), watched) != controls_.boxes.end();
    if (isEnter(key)) {
        if (kind_.enterAnywhere || watched == controls_.boxes.first())
            runCommand([this] { enterPressed(); });
        return true;
    }
    if (inBox && (key == Qt::Key_Down || key == Qt::Key_Up)) {
        moveCurrent(key == Qt::Key_Down ? 1 : -1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PartySearch::showResults(RowSet rows) {
    model_->setRows(std::move(rows));
    resultsOpen_ = true;
}

void PartySearch::searchChanged(int box) {
    lastBox_ = box;
    searchAgain();
    if (box == 0 && !kind_.captionColumn.isEmpty()) {
        const std::optional<RowRef> current = currentParty();
        setWindowTitle(current ? current->text(kind_.captionColumn) : QString());
    }
}

void PartySearch::moveCurrent(int step) {
    const int rows = model_->rowCount();
    if (rows == 0)
        return;
    const QModelIndex current = controls_.list->currentIndex();
    const int from = current.isValid() ? current.row() : 0;
    controls_.list->selectRow(std::clamp(from + step, 0, rows - 1));
}

void PartySearch::enterPressed() {
    if (model_->rowCount() > 0 || kind_.nothingFound.isEmpty()) {
        chooseCurrent();
        return;
    }
    showMessage(kind_.nothingFound, QStringLiteral("Tellavo"), Prompts::Icon::None);
    for (QLineEdit* box : controls_.boxes)
        box->clear();
    controls_.boxes.first()->setFocus();
}

QStringList PartySearch::texts() const {
    QStringList texts;
    for (const QLineEdit* box : controls_.boxes)
        texts << box->text();
    return texts;
}
