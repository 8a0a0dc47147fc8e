#include "sales/basketmodel.h"

#include "common/numberformat.h"

#include <QHeaderView>

namespace {

const char* const titles[] = {"Sn", "Ürün Adı", "Birim", "Miktar", "Fiyat", "Tutar"};

// flags and setData share this test, so a cell the view opens for editing is one setData accepts.
bool editable(int column) {
    return column == BasketModel::Miktar || column == BasketModel::Fiyat;
}

} // namespace

BasketModel::BasketModel(Edit edit, QObject* parent)
    : QAbstractTableModel(parent), edit_(std::move(edit)) {}

void BasketModel::showIn(QTableView* view) {
    view->setModel(this);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setSectionResizeMode(UrunAdi, QHeaderView::Stretch);
    view->setColumnWidth(Sn, 36);
}

// The reset makes attached views drop their selection and any open editor, so a row to be selected
// is picked after this call.
void BasketModel::setLines(std::vector<cashsale::BasketLine> lines) {
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

int BasketModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int BasketModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString BasketModel::text(const cashsale::BasketLine& line, int row, int column) const {
    switch (column) {
    case Sn:
        return QString::number(row + 1);
    case UrunAdi:
        return line.name;
    case Birim:
        return line.unit;
    case Miktar:
        return quantityText(line.quantity);
    case Fiyat:
        return priceText(line.price);
    case Tutar: {
        // A row whose amount cannot be held is shown as such, never thrown at every repaint.
        const std::optional<Money> amount = cashsale::amountIfHeld(line);
        return amount ? priceText(*amount) : QStringLiteral("Hesaplanamıyor");
    }
    }
    return {};
}

QVariant BasketModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const cashsale::BasketLine& line = lines_[static_cast<size_t>(index.row())];
    // EditRole gives the editor the formatted text of the cell, so edit_ has to read that same
    // format back.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text(line, index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        const bool number = index.column() != UrunAdi && index.column() != Birim;
        return int(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    return {};
}

QVariant BasketModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < ColumnCount)
        return QString::fromUtf8(titles[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags BasketModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && editable(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool BasketModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !editable(index.column()) ||
        index.row() >= rowCount())
        return false;
    const size_t row = static_cast<size_t>(index.row());
    const std::optional<cashsale::BasketLine> written =
        edit_(lines_[row], static_cast<Column>(index.column()), value.toString());
    if (!written)
        return false;
    // The open editor still points at this row: it is changed in place, not reloaded.
    lines_[row] = *written;
    // The whole row is announced because Tutar follows the edited cell: a quantity going from 1 to
    // 3 at 2,50 moves it from 2,50 to 7,50.
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    return true;
}
