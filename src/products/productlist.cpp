/*
 * Fills a table view with products and gives it a context menu. Rows reach the model either
 * through reload, which reads the stored order and queries every product, or through showRows,
 * which takes a finished result. Selection is expressed as a row index into whatever the model
 * holds at the time, so an index loses its meaning once the rows are replaced.
 */
#include "products/productlist.h"

#include "common/errorreport.h"
#include "common/grid.h"
#include "products/productrecords.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTableView>

namespace {

// Each entry pairs the database field with its caption; the field names must match the columns of
// the queries on tblstok. The last column shows its boolean as a word through yesNo.
QList<GridColumn> listColumns() {
    const auto yesNo = [](const RowRef& row) {
        return row.boolean(QStringLiteral("Sinirsiz")) ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    };
    return {{QStringLiteral("Barkodu"), QStringLiteral("Barkodu")},
            {QStringLiteral("Adi"), QStringLiteral("Adı")},
            {QStringLiteral("Adet"), QStringLiteral("Miktar"), CellFormat::Number},
            {QStringLiteral("Birim"), QStringLiteral("Birim")},
            {QStringLiteral("AlisFiyati"), QStringLiteral("Alış Fiyatı"), CellFormat::Price},
            {QStringLiteral("SatisFiyati"), QStringLiteral("Satış Fiyatı"), CellFormat::Price},
            {QStringLiteral("AlisTarihi"), QStringLiteral("Alış Tarihi"), CellFormat::Date},
            {QStringLiteral("SonKullanmaTarihi"), QStringLiteral("Son Kullanma"), CellFormat::Date},
            {QStringLiteral("AlinanYer"), QStringLiteral("Alındığı Yer")},
            {QStringLiteral("Sinirsiz"), QStringLiteral("Sınırsız"), CellFormat::Text, Qt::AlignCenter, yesNo}};
}

} // namespace

// The view is the parent of this object, and this object the parent of the model, so both go when
// the view is destroyed.
ProductList::ProductList(QTableView* view, const SortCaptions& captions)
    : QObject(view), view_(view), model_(new GridModel(listColumns(), this)) {
    setUpGrid(view_, model_);
    const std::pair<QString, std::function<void()>> menu[] = {
        {QStringLiteral("Barkodu Kopyala"), [this] { copyBarcode(); }},
        {captions.byName, [this] { sortBy(QStringLiteral("Adi")); }},
        {captions.byBarcode, [this] { sortBy(QStringLiteral("Barkodu")); }}};
    for (const auto& [text, command] : menu) {
        auto* action = new QAction(text, view_);
        connectCommand(action, &QAction::triggered, this, command);
        view_->addAction(action);
    }
    // With this policy Qt builds the context menu from the actions added to the view, in the order
    // they were added.
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void ProductList::reload() { model_->setRows(products::all(db(), products::listOrder(db()))); }

void ProductList::showRows(RowSet rows) { model_->setRows(std::move(rows)); }

// Gives -1 when there is no current row or when it lies beyond the model's rows; selected() turns
// that into an empty optional.
int ProductList::selectedIndex() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() && current.row() < model_->rowCount() ? current.row() : -1;
}

std::optional<RowRef> ProductList::selected() const {
    const int index = selectedIndex();
    if (index < 0)
        return std::nullopt;
    return model_->rowAt(index);
}

// An index out of range is ignored, so a caller may pass back a remembered index even if the list
// has become shorter or empty.
void ProductList::select(int index) {
    if (index >= 0 && index < model_->rowCount())
        view_->selectRow(index);
}

void ProductList::copyBarcode() {
    if (const std::optional<RowRef> product = selected())
        QGuiApplication::clipboard()->setText(product->text(QStringLiteral("Barkodu")));
}

// The order must be stored before the reload, which reads it back from the settings. A search
// result on show is replaced by the full list.
void ProductList::sortBy(const QString& order) {
    products::setListOrder(db(), order);
    reload();
}
