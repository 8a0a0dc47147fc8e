#include "products/frmstoklistesi.h"

#include "common/errorreport.h"
#include "common/grid.h"
#include "common/keyfilters.h"
#include "common/prompts.h"
#include "products/productrecords.h"
#include "ui_frmstoklistesi.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

namespace {

QList<GridColumn> pickerColumns() {
    return {{QStringLiteral("Kimlik"), QStringLiteral("Kimlik"), CellFormat::Text, Qt::AlignCenter},
            {QStringLiteral("Barkodu"), QStringLiteral("Barkodu")},
            {QStringLiteral("Adi"), QStringLiteral("Ürün Adı")},
            {QStringLiteral("Birim"), QStringLiteral("Birim"), CellFormat::Text, Qt::AlignCenter},
            {QStringLiteral("Adet"), QStringLiteral("Miktar"), CellFormat::Number, Qt::AlignCenter},
            {QStringLiteral("SatisFiyati"), QStringLiteral("Fiyatı"), CellFormat::Amount},
            {QStringLiteral("AlinanYer"), QStringLiteral("Alınan yer")},
            {QStringLiteral("Aciklama"), QStringLiteral("Açıklama")}};
}

// Less than one in stock, none or an empty quantity: red; enough to sell: green.
RowColours stockColours(const RowRef& row) {
    // The null test comes first, so real() is not asked for an empty cell. A quantity of 0.5 is
    // low, 1 is not.
    const bool low = row.isNull(QStringLiteral("Adet")) || row.real(QStringLiteral("Adet")) < 1;
    return {low ? QColor(Qt::red) : QColor(Qt::darkGreen), {}};
}

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

frmstoklistesi::frmstoklistesi()
    : ui(std::make_unique<Ui::frmstoklistesi>()), model_(new GridModel(pickerColumns(), this)) {
    ui->setupUi(this);
    setFixedSize(size());
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    model_->setRowColouring(stockColours);
    setUpGrid(ui->DBAdvGrid1, model_);
    ui->DBAdvGrid1->horizontalHeader()->resizeSection(0, 50);
    for (QLineEdit* box : {ui->edt_barkodara, ui->edt_adiara}) {
        KeyFilter::turkishUpperCase(box);
        // Installed after the upper-case filter, so it sees Enter and the arrows first.
        box->installEventFilter(this);
    }
    connectCommand(ui->edt_barkodara, &QLineEdit::textChanged, this,
                   [this](const QString& typed) { showRows(typed, true); });
    connectCommand(ui->edt_adiara, &QLineEdit::textChanged, this,
                   [this](const QString& typed) { showRows(typed, false); });
    connectCommand(ui->Button1, &QPushButton::clicked, this, [this] { choose(); });
    connectCommand(ui->DBAdvGrid1, &QTableView::doubleClicked, this, [this] { choose(); });
}

frmstoklistesi::~frmstoklistesi() = default;

std::optional<PickedProduct> frmstoklistesi::pick() {
    // Reset first, so that closing without a choice answers none and not the product of the
    // previous opening.
    picked_.reset();
    runCommand([this] {
        // With signals on, each clear() of a filled box would run its own search; blocked, the
        // grid is filled once, by the call below.
        const QSignalBlocker barcode(ui->edt_barkodara), name(ui->edt_adiara);
        ui->edt_barkodara->clear();
        ui->edt_adiara->clear();
        model_->setRows(products::search(db(), products::SearchColumn::Barcode, QString()));
    });
    ui->edt_barkodara->setFocus();
    exec();
    return picked_;
}

void frmstoklistesi::showRows(const QString& typed, bool byBarcode) {
    model_->setRows(products::search(
        db(), byBarcode ? products::SearchColumn::Barcode : products::SearchColumn::Name, typed));
    selectionMoved_ = false;
}

void frmstoklistesi::choose() {
    const QModelIndex current = ui->DBAdvGrid1->currentIndex();
    if (model_->rowCount() == 0)
        return;
    const RowRef row = model_->rowAt(current.isValid() ? current.row() : 0);
    picked_ =
        PickedProduct{row.integer(QStringLiteral("Kimlik")), row.text(QStringLiteral("Barkodu")),
                      row.text(QStringLiteral("Adi")), row.money(QStringLiteral("SatisFiyati"))};
    accept();
}

bool frmstoklistesi::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        moveSelection(key == Qt::Key_Down ? 1 : -1);
        return true;
    }
    if (isEnter(key)) {
        runCommand([this, box] { enterPressed(box); });
        // The key stops here. Passed on, Enter would travel from the line edit to QDialog, which
        // could press its default button as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmstoklistesi::moveSelection(int step) {
    const int rows = model_->rowCount();
    if (rows == 0)
        return;
    const QModelIndex current = ui->DBAdvGrid1->currentIndex();
    const int from = current.isValid() ? current.row() : 0;
    ui->DBAdvGrid1->selectRow(std::clamp(from + step, 0, rows - 1));
    selectionMoved_ = true;
}

void frmstoklistesi::selectExactMatch(const QString& typed, bool byBarcode) {
    if (selectionMoved_)
        return;
    const std::optional<qint64> exact = products::exactMatch(
        db(), byBarcode ? products::SearchColumn::Barcode : products::SearchColumn::Name, typed);
    const RowSet& rows = model_->rows();
    for (int i = 0; exact && i < rows.recordCount(); ++i) {
        if (rows.row(i).integer(QStringLiteral("Kimlik")) == *exact) {
            ui->DBAdvGrid1->selectRow(i);
            return;
        }
    }
}

void frmstoklistesi::enterPressed(QLineEdit* box) {
    if (box->text().isEmpty())
        return;
    const bool barcodeBox = box == ui->edt_barkodara;
    if (model_->rowCount() == 0) {
        showMessage(barcodeBox ? QStringLiteral("Ürün bulanamadı. Ürün Barkodunu kontrol ediniz.")
                               : QStringLiteral("Ürün bulanamadı. Ürün adını kontrol ediniz."),
                    QStringLiteral("Uyarı"), Prompts::Icon::Information);
        box->clear(); // which lists every product again
        box->setFocus();
        return;
    }
    selectExactMatch(box->text(), barcodeBox);
    choose();
    // The next opening lists every product again.
    const QSignalBlocker quiet(box);
    box->clear();
}
