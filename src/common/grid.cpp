#include "common/grid.h"

#include "common/numberformat.h"
#include "common/prompts.h"
#include "common/spreadsheet.h"
#include "data/dates.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>

namespace {

// Shift+F10 opens a list's menu as the Menu key does, beside the selected row.
class ListMenuKey final : public QObject {
public:
    explicit ListMenuKey(QTableView* view) : QObject(view), view_(view) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != view_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier)
            return false;
        const QRect cell = view_->visualRect(view_->currentIndex());
        const QPoint at = cell.isValid() ? cell.center() : view_->viewport()->rect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, view_->viewport()->mapToGlobal(at),
                               key->modifiers());
        QCoreApplication::sendEvent(view_, &menu);
        return true;
    }

private:
    QTableView* view_;
};

QString plainText(const Cell& cell) {
    if (const auto* real = std::get_if<double>(&cell))
        return quantityText(*real);
    return cellText(cell);
}

// A date, time or amount that does not read as one is shown as it is stored.
QString formatted(const RowRef& row, const GridColumn& column) {
    const Cell& cell = row.cell(column.field);
    // A cell without a value stays blank in every format, so the conversions below do not meet
    // one.
    if (std::holds_alternative<std::monostate>(cell))
        return {};
    switch (column.format) {
    case CellFormat::Text:
        return plainText(cell);
    case CellFormat::Amount:
    case CellFormat::Currency:
    case CellFormat::Price:
        // An amount stored as anything but whole ten-thousandths is shown as it is stored,
        // like a date that does not read; reading it as money is an error.
        if (!std::holds_alternative<qint64>(cell))
            return plainText(cell);
        if (column.format == CellFormat::Price)
            return priceText(row.money(column.field));
        return column.format == CellFormat::Amount ? amountText(row.money(column.field))
                                                   : currencyText(row.money(column.field));
    case CellFormat::Number:
        return quantityText(row.real(column.field));
    case CellFormat::Date: {
        const QDate date = row.date(column.field);
        return date.isValid() ? dates::toShortText(date) : plainText(cell);
    }
    case CellFormat::Time: {
        const QTime time = row.time(column.field);
        return time.isValid() ? clockText(time) : plainText(cell);
    }
    }
    return plainText(cell);
}

bool isNumeric(CellFormat format) {
    return format == CellFormat::Amount || format == CellFormat::Currency || format == CellFormat::Price ||
           format == CellFormat::Number;
}

// The view's visible columns, in the order the user sees them.
QList<int> shownColumns(const QTableView* view) {
    QList<int> columns;
    const QHeaderView* header = view->horizontalHeader();
    // The header counts hidden sections too, so they are dropped one by one. If the user dragged
    // model column 2 to the front, visual position 0 gives logical column 2, and it comes first in
    // the list.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!view->isColumnHidden(logical))
            columns.append(logical);
    }
    return columns;
}

} // namespace

GridModel::GridModel(QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

void GridModel::setRows(RowSet rows) {
    // The fields are checked before the reset begins, so an exception from here leaves the shown
    // rows as they were. Columns without a field take their text from a function or stay blank,
    // and have nothing to check.
    for (const GridColumn& column : std::as_const(columns_)) {
        if (!column.field.isEmpty())
            rows.requireColumn(column.field);
    }
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void GridModel::clear() {
    beginResetModel();
    rows_ = RowSet();
    endResetModel();
}

void GridModel::setRowColouring(RowColouring rule) {
    colouring_ = std::move(rule);
    // An empty grid has no cell to name as a corner of the changed range. Unlike a reset, this
    // signal keeps the selection.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QString GridModel::displayText(int row, int column) const {
    const GridColumn& shown = columns_.at(column);
    const RowRef ref = rows_.row(row);
    // The column's own text function wins over its field, which then still serves the sorting.
    if (shown.text)
        return shown.text(ref);
    if (shown.field.isEmpty())
        return {};
    return formatted(ref, shown);
}

int GridModel::rowCount(const QModelIndex& parent) const {
    // The rows of a table have no children, so a valid parent must give 0.
    return parent.isValid() ? 0 : rows_.recordCount();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

Qt::Alignment GridModel::alignmentOf(const GridColumn& column) const {
    // No flags at all means that the column leaves the choice to its format.
    if (column.alignment != Qt::Alignment())
        return column.alignment;
    return (isNumeric(column.format) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentOf(columns_.at(index.column())));
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
        if (!colouring_)
            return {};
        // The rule runs anew for each cell and for both colour roles, so it should be quick and
        // free of side effects.
        const RowColours colours = colouring_(rows_.row(index.row()));
        const QColor& colour = role == Qt::ForegroundRole ? colours.text : colours.background;
        // An empty variant leaves the view's own colour in place.
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return columns_.at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void GridModel::sort(int column, Qt::SortOrder order) {
    const QString& field = columns_.at(column).field;
    // A column filled only by a text function has no field to sort by, so a click on its header
    // leaves the order unchanged.
    if (field.isEmpty())
        return;
    beginResetModel();
    const QString direction =
        order == Qt::AscendingOrder ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    // The sort text is the field and the direction, for example "Tutar DESC".
    rows_.sort(field + direction);
    endResetModel();
}

void setUpGrid(QTableView* view, GridModel* model) {
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setSectionsClickable(true);
    view->horizontalHeader()->setStretchLastSection(true);
    view->installEventFilter(new ListMenuKey(view));

    QObject::connect(model, &QAbstractItemModel::modelReset, view, [view, model] {
        if (model->rowCount() > 0)
            view->selectRow(0);
    });
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionClicked, view,
                     [view, model](int column) {
                         const QModelIndex current = view->currentIndex();
                         const int stored =
                             current.isValid() ? model->rows().storedIndex(current.row()) : -1;
                         model->sort(column, Qt::AscendingOrder);
                         const int again = stored < 0 ? -1 : model->rows().visibleIndexOf(stored);
                         if (again >= 0)
                             view->selectRow(again);
                     });
}

// "liste" becomes "liste.xlsx" and "liste.XLSX" stays as it is, while "liste.xls" becomes
// "liste.xls.xlsx".
QString xlsxFileName(const QString& chosen) {
    if (chosen.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return chosen;
    return chosen + QStringLiteral(".xlsx");
}

QString exportGrid(QTableView* grid, const QString& filter) {
    const QString chosen = prompts().saveFile(QString(), QString(), filter);
    // An empty name ends the export before anything is written, and the caller recognises this by
    // the empty result.
    if (chosen.isEmpty())
        return {};

    const QAbstractItemModel* model = grid->model();
    const QList<int> columns = shownColumns(grid);
    QStringList titles;
    for (int column : columns)
        titles.append(model->headerData(column, Qt::Horizontal).toString());
    QList<SheetRow> rows{textRow(titles, true)};
    for (int row = 0; row < model->rowCount(); ++row) {
        // Hidden rows are left out like hidden columns, so the sheet follows the view.
        if (grid->isRowHidden(row))
            continue;
        // The cells hold the display text, so amounts and dates reach the sheet as formatted text
        // and not as raw values.
        QStringList cells;
        for (int column : columns)
            cells.append(model->index(row, column).data().toString());
        rows.append(textRow(cells));
    }

    // The ending may have been added, so the caller should use the returned path and not the name
    // the user chose.
    const QString path = xlsxFileName(chosen);
    writeSpreadsheet(path, rows);
    return path;
}
