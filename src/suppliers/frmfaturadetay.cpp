#include "suppliers/frmfaturadetay.h"

#include "common/entrykeys.h"
#include "common/entrystatusbar.h"
#include "common/errorreport.h"
#include "common/keyfilters.h"
#include "common/numbercheck.h"
#include "common/numberformat.h"
#include "common/prompts.h"
#include "data/clock.h"
#include "products/productline.h"
#include "products/productrecords.h"
#include "products/stock.h"
#include "ui_frmfaturadetay.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QStandardItemModel>

namespace {

// showLine writes dates in this format and editedLine reads them back with it, so an untouched
// date cell yields the date it was filled from.
const QString dateFormat = QStringLiteral("dd.MM.yyyy");
const QString gridCaption = QStringLiteral("Fatura Detay");

// The list's columns; the amount is shown only.
enum Column {
    // titles and the texts array in showLine follow this order, and reloadLines picks alignments
    // by ranges of it, so a new or moved column has to be fitted into all three.
    Barkodu,
    Adi,
    Adet,
    Birim,
    AlisFiyati,
    Tutar,
    SatisFiyati,
    AlisTarihi,
    SonKullanma,
    Sinirsiz,
    ColumnCount
};
const char* const titles[] = {"Barkodu",      "Adı",     "Miktar",       "Birim",
                              "Alış Fiyatı",  "Tutar",   "Satış Fiyatı", "Alış Tarihi",
                              "Son Kullanma", "Sınırsız"};

// The new item has no owner until appendRow hands it to the model.
QStandardItem* cell(const QString& text, Qt::Alignment alignment) {
    auto* item = new QStandardItem(text);
    item->setTextAlignment(alignment);
    return item;
}

} // namespace

frmfaturadetay::frmfaturadetay()
    : ui(std::make_unique<Ui::frmfaturadetay>()), model_(new QStandardItemModel(this)) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    ui->cmbox_birim->addItems(productline::units());
    // The line's and the product's name hold 100 characters.
    ui->edt_adi->lineEdit()->setMaxLength(100);
    ui->moneyedt_alis->setDecimals(4);
    ui->moneyedt_satis->setDecimals(4);
    ui->edt_adet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui->layout->addWidget(new EntryStatusBar(this));
    // Every key typed here is a Turkish upper-case key.
    for (QWidget* box : findChildren<QLineEdit*>())
        KeyFilter::turkishUpperCase(box);
    EntryFormKeys::install(this).enterMovesOn().f5Presses(ui->btn_kaydet).escapeCloses();

    QStringList headers;
    for (const char* title : titles)
        headers << QString::fromUtf8(title);
    model_->setHorizontalHeaderLabels(headers);
    ui->DBGrid1->setModel(model_);
    ui->DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->DBGrid1->verticalHeader()->hide();

    connectCommand(ui->btn_kaydet, &QPushButton::clicked, this, [this] { addLine(); });
    connectCommand(ui->btn_sil, &QPushButton::clicked, this, [this] { deleteLine(); });
    connect(ui->bnt_iptal, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->CheckBox1, &QCheckBox::toggled, ui->edt_adet, &QWidget::setDisabled);
    connect(ui->dt_alistarihi, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        ui->dt_sonkullanmatarihi->setDate(suppliers::defaultExpiry(date));
    });
    connectCommand(ui->edt_barkodu, &QLineEdit::textChanged, this,
                   [this](const QString& barcode) { barcodeChanged(barcode); });
    connectCommand(model_, &QStandardItemModel::itemChanged, this,
                   [this](QStandardItem* item) { cellEdited(item); });
    resetInputs();
}

frmfaturadetay::~frmfaturadetay() = default;

// All filling has to come before exec, which returns only once the dialog is closed.
void frmfaturadetay::openFor(qint64 debtKey, const QString& faturaNo, const QString& supplierName) {
    debt_ = debtKey;
    ui->edt_faturano->setText(faturaNo);
    ui->edt_alinanyer->setText(supplierName);
    reloadLines();
    ui->edt_adi->clear();
    ui->edt_adi->addItems(products::names(db()));
    // Adding items to an empty combo box selects the first one, so its name is taken out of the
    // edit field again.
    ui->edt_adi->setEditText(QString());
    // resetInputs sets the purchase date with its signal blocked, so the matching expiry date has
    // to be worked out here.
    ui->dt_sonkullanmatarihi->setDate(suppliers::defaultExpiry(ui->dt_alistarihi->date()));
    ui->edt_barkodu->setFocus();
    exec();
}

// Accepting, cancelling and closing all end here, so the next openFor starts with an empty list
// and fresh boxes whichever way the dialog was left.
void frmfaturadetay::done(int result) {
    model_->removeRows(0, model_->rowCount());
    resetInputs();
    QDialog::done(result);
}

void frmfaturadetay::resetInputs() {
    {
        const QSignalBlocker quiet(ui->edt_barkodu);
        ui->edt_barkodu->clear();
    }
    chosen_.clear();
    ui->edt_adi->setEditText(QString());
    ui->edt_adet->setText(QStringLiteral("1"));
    ui->cmbox_birim->setCurrentIndex(0);
    ui->moneyedt_alis->setMoney(Money());
    ui->moneyedt_satis->setMoney(Money());
    const QSignalBlocker quiet(ui->dt_alistarihi);
    ui->dt_alistarihi->setDate(currentClock().today());
}

// Rebuilds the rows and the total from the database, so whatever the cells held before is dropped.
void frmfaturadetay::reloadLines() {
    const RowSet lines = suppliers::invoiceLines(db(), debt_);
    const QScopedValueRollback quiet(filling_, true);
    model_->removeRows(0, model_->rowCount());
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    for (int i = 0; i < lines.recordCount(); ++i) {
        QList<QStandardItem*> cells;
        // The unit, both dates and the check box are centred; quantity, prices and amount are
        // aligned right so that their digits line up; barcode and name fall through to the left.
        for (int column = 0; column < ColumnCount; ++column)
            cells << cell(QString(),
                          column == Birim || column >= AlisTarihi ? Qt::AlignCenter
                          : column == Adet || (column >= AlisFiyati && column <= SatisFiyati)
                              ? right
                              : Qt::AlignLeft | Qt::AlignVCenter);
        // The amount is derived from price and quantity, so an edit of it would have nothing to be
        // stored in.
        cells[Tutar]->setEditable(false);
        cells[Sinirsiz]->setCheckable(true);
        model_->appendRow(cells);
        showLine(i, lines.row(i));
    }
    ui->edt_tutartoplam->setText(currencyText(suppliers::invoiceTotal(lines)));
    // Every column of a line is read at a glance, the prices included.
    ui->DBGrid1->resizeColumnsToContents();
}

// Fills a row that already has its cells. The amount is worked out here from the stored values: a
// price of 2.50 and a quantity of 3 show 7.50.
void frmfaturadetay::showLine(int row, const RowRef& line) {
    // Each setText below makes the model emit itemChanged, which would send cellEdited back into
    // this method. The rollback restores the earlier value, so filling_ stays true when
    // reloadLines is the caller.
    const QScopedValueRollback quiet(filling_, true);
    const Money price = line.money(QStringLiteral("AlisFiyati"));
    const double quantity = line.real(QStringLiteral("Adet"));
    const QString texts[] = {line.text(QStringLiteral("Barkodu")),
                             line.text(QStringLiteral("Adi")),
                             quantityText(quantity),
                             line.text(QStringLiteral("Birim")),
                             priceText(price),
                             amountText(price.times(quantity)),
                             priceText(line.money(QStringLiteral("SatisFiyati"))),
                             line.date(QStringLiteral("AlisTarihi")).toString(dateFormat),
                             line.date(QStringLiteral("SonKullanmaTarihi")).toString(dateFormat),
                             QString()};
    for (int column = 0; column < ColumnCount; ++column)
        model_->item(row, column)->setText(texts[column]);
    model_->item(row, Sinirsiz)
        ->setCheckState(line.boolean(QStringLiteral("Sinirsiz")) ? Qt::Checked : Qt::Unchecked);
    // deleteLine and cellEdited find the stored line by this key, as the row number means nothing
    // to the database.
    model_->item(row, Barkodu)->setData(line.integer(QStringLiteral("Kimlik")), Qt::UserRole);
}

void frmfaturadetay::barcodeChanged(const QString& barcode) {
    if (barcode.isEmpty())
        return;
    const std::optional<products::Found> found = productline::chooseByBarcode(chosen_, barcode);
    const ProductFields fields = found ? found->fields : ProductFields{};
    ui->edt_adi->setEditText(found ? fields.name : QString());
    showUnit(found ? fields.unit : QString());
    ui->moneyedt_alis->setMoney(found ? fields.purchasePrice : Money());
    ui->moneyedt_satis->setMoney(found ? fields.salePrice : Money());
}

void frmfaturadetay::showUnit(const QString& unit) {
    // The unit list is not editable: an empty unit shows no item, and a product's unit that is
    // not among the items joins them, so that the box never keeps the previous product's unit.
    if (unit.isEmpty())
        return ui->cmbox_birim->setCurrentIndex(-1);
    if (ui->cmbox_birim->findText(unit) < 0)
        ui->cmbox_birim->addItem(unit);
    ui->cmbox_birim->setCurrentIndex(ui->cmbox_birim->findText(unit));
}

void frmfaturadetay::addLine() {
    const QString name = ui->edt_adi->currentText();
    if (name.isEmpty()) {
        showMessage(QStringLiteral("Ürün Adı Boş Geçilemez. Lütfen Doldurunuz...!"),
                    QStringLiteral("Uyarı"), Prompts::Icon::Error);
        ui->edt_adi->setFocus();
        return;
    }
    const bool unlimited = ui->CheckBox1->isChecked();
    if ((!unlimited && !quantityBoxRead(ui->edt_adet)) ||
        !numberBoxesRead({ui->moneyedt_alis, ui->moneyedt_satis}))
        return;
    suppliers::InvoiceLine line;
    line.barkodu = ui->edt_barkodu->text();
    line.adi = name;
    line.birim = ui->cmbox_birim->currentText();
    line.sinirsiz = unlimited;
    line.adet = unlimited ? 1 : *quantityFromText(ui->edt_adet->text());
    line.alisFiyati = *ui->moneyedt_alis->money();
    line.satisFiyati = *ui->moneyedt_satis->money();
    line.alisTarihi = ui->dt_alistarihi->date();
    line.sonKullanmaTarihi = ui->dt_sonkullanmatarihi->date();
    line.alinanYer = ui->edt_alinanyer->text();
    line.product = chosen_.keyFor(name);

    suppliers::StockEffect effect = suppliers::StockEffect::None;
    if (ui->chkbox_stokekleonay->isChecked()) {
        const bool known = stock::productFor(db(), line.product, name).has_value();
        effect = known && askYesNo(QStringLiteral("Girilen Ürün daha önce ürünler tablosuna "
                                                  "eklenmiş. Mevcut ürünün miktarı güncellensin "
                                                  "mi ?"),
                                   QStringLiteral("Güncelleme Onay"))
                     ? suppliers::StockEffect::RaiseExisting
                     : suppliers::StockEffect::NewProduct;
    }
    suppliers::addInvoiceLine(db(), debt_, line, effect);
    reloadLines();
    if (effect == suppliers::StockEffect::NewProduct)
        ui->edt_adi->addItem(name);
    resetInputs();
    ui->edt_barkodu->setFocus();
}

void frmfaturadetay::deleteLine() {
    const QModelIndex current = ui->DBGrid1->currentIndex();
    if (!current.isValid())
        return;
    const qint64 key = model_->item(current.row(), Barkodu)->data(Qt::UserRole).toLongLong();
    if (!askYesNo(QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"),
                  QStringLiteral("Silme Onay İşlemi")))
        return;
    const bool lowerStock =
        suppliers::productOfInvoiceLine(db(), key).has_value() &&
        askYesNo(QStringLiteral("Silmek istediğiniz ürünün, ürünler tablosundaki miktarı "
                                "güncellensin mi ?"),
                 QStringLiteral("Güncelleme Onay"), Prompts::Icon::Information);
    suppliers::removeInvoiceLine(db(), key, lowerStock);
    reloadLines();
}

// Builds a whole line from the row, not just the changed cell, because updateInvoiceLine takes a
// complete one. The first value that does not read ends it, so one edit brings up at most one
// message.
std::optional<suppliers::InvoiceLine> frmfaturadetay::editedLine(int row) {
    const auto text = [this, row](int column) {
        return model_->item(row, column)->text().trimmed();
    };
    const auto refuse = [](const QString& title, const QString& typed) {
        showMessage(QStringLiteral("%1 olarak girilen \"%2\" okunabilir bir değer değil.")
                        .arg(title, typed),
                    gridCaption, Prompts::Icon::Error);
        return std::nullopt;
    };
    suppliers::InvoiceLine line;
    line.barkodu = text(Barkodu);
    line.adi = text(Adi);
    line.birim = text(Birim);
    line.sinirsiz = model_->item(row, Sinirsiz)->checkState() == Qt::Checked;
    // The quantity has to read even when the line is ticked as unlimited.
    const std::optional<double> quantity = quantityFromText(text(Adet));
    if (!quantity)
        return refuse(QStringLiteral("Miktar"), text(Adet));
    line.adet = *quantity;
    const std::optional<Money> purchase = Money::parse(text(AlisFiyati));
    if (!purchase)
        return refuse(QStringLiteral("Alış Fiyatı"), text(AlisFiyati));
    const std::optional<Money> sale = Money::parse(text(SatisFiyati));
    if (!sale)
        return refuse(QStringLiteral("Satış Fiyatı"), text(SatisFiyati));
    line.alisFiyati = *purchase;
    line.satisFiyati = *sale;
    line.alisTarihi = QDate::fromString(text(AlisTarihi), dateFormat);
    line.sonKullanmaTarihi = QDate::fromString(text(SonKullanma), dateFormat);
    // An empty date cell is accepted and leaves the date invalid, meaning none. Text that gives no
    // date is refused: 31.02.2024 fits the format, but there is no such day.
    if (!text(AlisTarihi).isEmpty() && !line.alisTarihi.isValid())
        return refuse(QStringLiteral("Alış Tarihi"), text(AlisTarihi));
    if (!text(SonKullanma).isEmpty() && !line.sonKullanmaTarihi.isValid())
        return refuse(QStringLiteral("Son Kullanma"), text(SonKullanma));
    if (line.adi.isEmpty()) {
        showMessage(QStringLiteral("Ürün Adı Boş Geçilemez. Lütfen Doldurunuz...!"),
                    QStringLiteral("Uyarı"), Prompts::Icon::Error);
        return std::nullopt;
    }
    line.alinanYer = ui->edt_alinanyer->text();
    return line;
}

// Ticking the unlimited box arrives here as well as typed text, and either one stores the whole
// row.
void frmfaturadetay::cellEdited(QStandardItem* item) {
    if (filling_)
        return;
    const int row = item->row();
    const qint64 key = model_->item(row, Barkodu)->data(Qt::UserRole).toLongLong();
    // A value that does not read leaves the stored line as it was, shown again.
    if (const std::optional<suppliers::InvoiceLine> line = editedLine(row))
        suppliers::updateInvoiceLine(db(), key, *line);
    // The row is read back whether or not the edit was stored, which renews the amount after a
    // good edit and restores the old text after a refused one. Only this row is rewritten, since
    // reloadLines would delete the very item whose change is being handled.
    const RowSet lines = suppliers::invoiceLines(db(), debt_);
    for (int i = 0; i < lines.recordCount(); ++i) {
        if (lines.row(i).integer(QStringLiteral("Kimlik")) == key)
            showLine(row, lines.row(i));
    }
    ui->edt_tutartoplam->setText(currencyText(suppliers::invoiceTotal(lines)));
}
