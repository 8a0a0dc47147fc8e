#include "customers/frmislemdetay.h"

#include "common/entrykeys.h"
#include "common/entrystatusbar.h"
#include "common/errorreport.h"
#include "common/keyfilters.h"
#include "common/moneyedit.h"
#include "common/numbercheck.h"
#include "common/numberformat.h"
#include "common/prompts.h"
#include "common/role.h"
#include "customers/productnamebox.h"
#include "products/productline.h"
#include "products/productrecords.h"
#include "products/stock.h"
#include "ui_frmislemdetay.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <vector>

namespace {

const QStringList units = {
    QStringLiteral("ADET"),  QStringLiteral("KUTU"),  QStringLiteral("GR"),
    QStringLiteral("KG"),    QStringLiteral("TON"),   QStringLiteral("METRE"),
    QStringLiteral("LİTRE"), QStringLiteral("ÇUVAL"), QStringLiteral("TAKIM")};
// The declared sizes of the text columns of a product line.
constexpr int barkoduLength = 100;
// Limits both the name box and the name cells of the list, so the two ways of entering a name
// accept the same length.
constexpr int adiLength = 100;
constexpr int birimLength = 15;

// The order on screen. The titles in headerData must follow it, since the section number picks the
// title, and ColumnCount must stay last to be the count.
enum Column { Barkodu, Adi, Birim, Fiyat, Miktar, Tutar, ColumnCount };

const QString warningCaption = QStringLiteral("Uyarı");

// Cells typed in the list pass through the same upper-case rule as the boxes above it.
class UpperCaseDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The delegate serves the whole list, so the filter is put on the editors of the number
    // columns too.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor)
            KeyFilter::turkishUpperCase(editor);
        return editor;
    }
};

} // namespace

// The product lines of the credit line, editable in place; an edit goes to the screen, which
// stores it or refuses it.
class ProductLinesModel final : public QAbstractTableModel {
public:
    // The key is the line's Kimlik, under which edits and deletions are stored; the line is the
    // copy the list shows.
    struct Row {
        qint64 key;
        ledger::ProductLine line;
    };
    using Edit = std::function<bool(int row, int column, const QString& text)>;

    ProductLinesModel(Edit edit, QObject* parent)
        : QAbstractTableModel(parent), edit_(std::move(edit)) {}

    void setRows(const RowSet& rows) {
        beginResetModel();
        rows_.clear();
        for (int i = 0; i < rows.recordCount(); ++i) {
            const RowRef r = rows.row(i);
            rows_.push_back({r.integer(QStringLiteral("Kimlik")),
                             {r.text(QStringLiteral("Barkodu")), r.text(QStringLiteral("Adi")),
                              r.text(QStringLiteral("Birim")), r.real(QStringLiteral("Miktar")),
                              r.money(QStringLiteral("Fiyat")), r.money(QStringLiteral("Tutar")),
                              std::nullopt}});
        }
        endResetModel();
    }
    void clear() { setRows(RowSet()); }
    const Row& at(int row) const { return rows_.at(row); }
    void replace(int row, const ledger::ProductLine& line) {
        rows_.at(row).line = line;
        Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : ColumnCount;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        // The editor opens with the same formatted text the cell shows, and setData relies on this
        // to recognise an unchanged cell.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return text(rows_.at(index.row()).line, index.column());
        if (role == Qt::TextAlignmentRole) {
            switch (index.column()) {
            case Birim:
            case Miktar:
                return int(Qt::AlignCenter);
            case Fiyat:
            case Tutar:
                return int(Qt::AlignRight | Qt::AlignVCenter);
            default:
                return int(Qt::AlignLeft | Qt::AlignVCenter);
            }
        }
        return {};
    }
    // Text equal to what the cell showed counts as accepted without calling edit_, so opening a
    // cell and leaving it writes nothing and does not replace the value by its formatted form.
    // Otherwise the answer is whether the screen stored the edit.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        const QString typed = value.toString();
        if (typed == text(rows_.at(index.row()).line, index.column()))
            return true;
        return edit_(index.row(), index.column(), typed);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        static const QStringList titles = {QStringLiteral("Barkodu"), QStringLiteral("Adı"),
                                           QStringLiteral("Birim"),   QStringLiteral("Fiyat"),
                                           QStringLiteral("Miktar"),  QStringLiteral("Tutar")};
        return titles.value(section);
    }

    // The one place where a line becomes cell text, used both for showing and for the comparison
    // in setData.
    static QString text(const ledger::ProductLine& line, int column) {
        switch (column) {
        case Barkodu:
            return line.barkodu;
        case Adi:
            return line.adi;
        case Birim:
            return line.birim;
        case Fiyat:
            return priceText(line.fiyat);
        case Miktar:
            return quantityText(line.miktar);
        case Tutar:
            return amountText(line.tutar);
        default:
            return {};
        }
    }

private:
    Edit edit_;
    std::vector<Row> rows_;
};

frmislemdetay::frmislemdetay(AccountBook& book, PrintSlip print)
    : ui(std::make_unique<Ui::frmislemdetay>()), book_(book), printSlip_(std::move(print)) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // The box's name holds a Turkish letter, which a generated member name cannot.
    ui->spnedt_yuzde->setObjectName(QStringLiteral("spnedt_yüzde"));
    ui->layout->addWidget(new EntryStatusBar(this));
    ui->cmbox_birim->addItems(units);
    ui->cbbox_kdv->addItems({QStringLiteral("Dahildir"), QStringLiteral("Hariçtir")});
    productnamebox::setUp(ui->cbbox_adi);
    ui->cbbox_adi->lineEdit()->setMaxLength(adiLength);
    KeyFilter::turkishUpperCase(ui->edt_barkodu);
    KeyFilter::turkishUpperCase(ui->cbbox_adi->lineEdit());
    ui->Moneyedt_miktar->setDecimals(2);
    ui->moneyedt_fiyat->setDecimals(2);
    ui->moneyedt_tutar->setDecimals(2);
    // The check box reports only changes, so the VAT controls have to be hidden once by hand to
    // match its starting state.
    vatTicked(false);

    lines_ = new ProductLinesModel(
        [this](int row, int column, const QString& text) { return cellEdited(row, column, text); },
        this);
    ui->DBGrid1->setModel(lines_);
    ui->DBGrid1->setItemDelegate(new UpperCaseDelegate(ui->DBGrid1));
    ui->DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    ui->DBGrid1->verticalHeader()->hide();
    ui->DBGrid1->horizontalHeader()->setSectionResizeMode(Adi, QHeaderView::Stretch);

    EntryFormKeys::install(this)
        .enterMovesOn()
        .f5Presses(ui->btn_kaydet)
        .escapePresses(ui->bnt_iptal)
        // A cell being edited keeps Enter for ending its edit.
        .keepKeys(ui->DBGrid1, EntryFormKeys::Enter);

    connectCommand(ui->btn_kaydet, &QPushButton::clicked, this, [this] { addLine(); });
    connectCommand(ui->btn_sil, &QPushButton::clicked, this, [this] { deleteLine(); });
    connectCommand(ui->btn_yazdir, &QPushButton::clicked, this, [this] { printSlip(); });
    connect(ui->bnt_iptal, &QPushButton::clicked, this, &QDialog::reject);
    connectCommand(ui->edt_barkodu, &QLineEdit::textChanged, this,
                   [this](const QString& barcode) { barcodeChanged(barcode); });
    connectCommand(ui->cbbox_adi, &QComboBox::editTextChanged, this,
                   [this](const QString& name) { nameChanged(name); });
    // Price, name and barcode listen to every change, also those made by code: a price set by
    // barcodeChanged or nameChanged thereby reaches priceChanged and renews the amount.
    connectCommand(ui->moneyedt_fiyat, &QLineEdit::textChanged, this, [this] { priceChanged(); });
    // Quantity and amount listen to typing only. Each handler sets the other box, so with
    // textChanged they would keep answering one another.
    connectCommand(ui->Moneyedt_miktar, &QLineEdit::textEdited, this, [this] { quantityEdited(); });
    connectCommand(ui->moneyedt_tutar, &QLineEdit::textEdited, this, [this] { amountEdited(); });
    connect(ui->chkbox_kdv, &QCheckBox::toggled, this, &frmislemdetay::vatTicked);
    resetEntry();
}

frmislemdetay::~frmislemdetay() = default;

// creditLine_ is set before reloadLines, which reads the lines and the total by it.
void frmislemdetay::openFor(qint64 creditLine) {
    creditLine_ = creditLine;
    ui->edt_detayno->setText(QString::number(creditLine));
    reloadLines();
    productnamebox::offer(ui->cbbox_adi, products::names(db()));
    resetEntry();
    if (auto* bar = findChild<EntryStatusBar*>())
        bar->refreshDate();
    ui->edt_barkodu->setFocus();
    exec();
}

// Decides whether the dialog may close. The flag starts false, so the screen stays open unless
// mayClose runs to its end and agrees. The entry boxes are reset in either case, but the list is
// cleared only after the decision, since mayClose takes an empty list as leave to close.
void frmislemdetay::done(int result) {
    bool close = false;
    runCommand([&] { close = mayClose(); });
    resetEntry();
    if (!close)
        return;
    lines_->clear();
    productnamebox::offer(ui->cbbox_adi, {});
    QDialog::done(result);
}

void frmislemdetay::resetEntry() {
    const QSignalBlocker quietBarcode(ui->edt_barkodu);
    const QSignalBlocker quietName(ui->cbbox_adi);
    const QSignalBlocker quietPrice(ui->moneyedt_fiyat);
    ui->edt_barkodu->clear();
    ui->cbbox_adi->setEditText(QString());
    chosen_.clear();
    ui->moneyedt_fiyat->setMoney(Money::fromWhole(1));
    ui->cmbox_birim->setCurrentText(QStringLiteral("ADET"));
    ui->Moneyedt_miktar->setValue(1);
    ui->moneyedt_tutar->setMoney(Money());
}

void frmislemdetay::reloadLines() {
    lines_->setRows(ledger::productLines(db(), creditLine_));
    if (lines_->rowCount() > 0)
        ui->DBGrid1->selectRow(0);
    refreshTotal();
}

// The total is asked of the ledger, not summed from the rows in the list, so call this after a
// change has been stored.
void frmislemdetay::refreshTotal() {
    ui->edt_tutartoplam->setText(amountText(ledger::productLinesTotal(db(), creditLine_)));
}

void frmislemdetay::barcodeChanged(const QString& barcode) {
    if (barcode.isEmpty())
        return;
    const std::optional<products::Found> found = productline::chooseByBarcode(chosen_, barcode);
    {
        // The barcode names its own product, even when another one has the same name.
        const QSignalBlocker quiet(ui->cbbox_adi);
        ui->cbbox_adi->setEditText(found ? found->fields.name : QString());
    }
    ui->moneyedt_fiyat->setMoney(found ? found->fields.salePrice : Money());
}

void frmislemdetay::nameChanged(const QString& name) {
    const std::optional<stock::Product> product =
        stock::productFor(db(), chosen_.keyFor(name), name);
    if (product)
        ui->moneyedt_fiyat->setMoney(product->salePrice);
    else
        ui->moneyedt_fiyat->clear();
}

void frmislemdetay::priceChanged() {
    if (ui->Moneyedt_miktar->text().trimmed().isEmpty()) {
        showMessage(QStringLiteral("Satılan Ürün veya Yapılan işin Miktar değerini girmelisiniz."),
                    QString(), Prompts::Icon::None);
        return;
    }
    // A box that does not read is pointed at by "Ekle".
    productline::setAmount(ui->moneyedt_fiyat, ui->Moneyedt_miktar, ui->moneyedt_tutar);
}

void frmislemdetay::quantityEdited() {
    const std::optional<double> quantity = ui->Moneyedt_miktar->value();
    if (quantity && *quantity != 0)
        productline::setAmount(ui->moneyedt_fiyat, ui->Moneyedt_miktar, ui->moneyedt_tutar);
}

void frmislemdetay::amountEdited() {
    productline::setQuantity(ui->moneyedt_fiyat, ui->moneyedt_tutar, ui->Moneyedt_miktar);
}

// These controls only feed the note on the printed slip; no amount on this screen depends on them.
void frmislemdetay::vatTicked(bool ticked) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{ui->cbbox_kdv, ui->lbl_spnedt_yuzde, ui->spnedt_yuzde})
        control->setVisible(ticked);
}

void frmislemdetay::addLine() {
    const QString name = ui->cbbox_adi->currentText();
    if (name.trimmed().isEmpty()) {
        showMessage(QStringLiteral("Ürün Adı Boş Geçilemez. Lütfen Doldurunuz...!"), warningCaption,
                    Prompts::Icon::Error);
        ui->cbbox_adi->setFocus();
        return;
    }
    if (!numberBoxesRead({ui->Moneyedt_miktar, ui->moneyedt_fiyat, ui->moneyedt_tutar}))
        return;
    const ledger::ProductLine line{ui->edt_barkodu->text(),
                                   name,
                                   ui->cmbox_birim->currentText(),
                                   *ui->Moneyedt_miktar->value(),
                                   *ui->moneyedt_fiyat->money(),
                                   *ui->moneyedt_tutar->money(),
                                   chosen_.keyFor(name)};
    const std::optional<stock::Product> product = stock::productFor(db(), line.product, name);
    if (product && !product->unlimited && product->quantity - line.miktar < 0 &&
        !askYesNo(QStringLiteral(
                      "Satılan ürünün stok durumu bitmiş durumdadır. Yine de satış yapılsın mı?"),
                  QStringLiteral("Satış Onay İşlemi"), Prompts::Icon::Information))
        return;
    ledger::addProductLine(db(), creditLine_, line);
    reloadLines();
    ui->DBGrid1->selectRow(lines_->rowCount() - 1);
    resetEntry();
    ui->edt_barkodu->setFocus();
}

void frmislemdetay::deleteLine() {
    if (!roleGateAllows())
        return;
    const QModelIndex current = ui->DBGrid1->currentIndex();
    if (lines_->rowCount() == 0 || !current.isValid())
        return;
    const ProductLinesModel::Row row = lines_->at(current.row());
    if (ledger::productOfProductLine(db(), row.key)) {
        if (!askYesNo(QStringLiteral("İade alma işlemi gerçekleştirilecek. Ürün borç detayından "
                                     "silinip, Ürünün miktarı, Mevcut ürünün miktarına "
                                     "eklenecek. İşleme devam edilsin mi ?"),
                      QStringLiteral("Güncelleme Onay"), Prompts::Icon::Question))
            return;
        ledger::removeProductLine(db(), row.key, true);
    } else {
        ledger::removeProductLine(db(), row.key, false);
    }
    reloadLines();
}

void frmislemdetay::printSlip() {
    const std::optional<LoadedCustomer> customer = customerToWriteFor(book_);
    if (!customer || !printSlip_)
        return;
    DetailSlipRequest request;
    request.customer = *customer;
    // The lines are read from the ledger again, while the balance is the text the book currently
    // shows.
    request.lines = ledger::productLines(db(), creditLine_);
    request.balanceText = book_.totalsTexts().bakiye;
    request.vatNote = ui->chkbox_kdv->isChecked();
    request.vatPercent = ui->spnedt_yuzde->value();
    // Index 0 is "Dahildir", the first item added in the constructor; changing the order there
    // would reverse this flag.
    request.vatIncluded = ui->cbbox_kdv->currentIndex() == 0;
    printSlip_(request, this);
}

// Answers whether the screen may close. Without product lines the debt stands unquestioned.
// Otherwise the debt is compared with the total: for a debt of 100.00 and lines of 80.00 and
// 35.00, Yes stores 115.00, No closes and keeps 100.00, and Cancel keeps the screen open.
bool frmislemdetay::mayClose() {
    if (lines_->rowCount() == 0)
        return true;
    // The credit line as stored now, not as some list happens to show it.
    const std::optional<ledger::Stored> stored = ledger::find(db(), creditLine_);
    if (!stored)
        return true;
    const Money total = ledger::productLinesTotal(db(), creditLine_);
    if (stored->line.borc == total)
        return true;
    const Prompts::Button answer = prompts().message(
        QStringLiteral("Borç detayı ekranındaki toplam tutar ile Vadeli Hesap ekranında girilen "
                       "işleme ait borç toplamı farklı. Vadeli satış ekranındaki işlemin borç "
                       "tutarı güncellensin mi ?"),
        warningCaption, Prompts::Icon::Warning, Prompts::Yes | Prompts::No | Prompts::Cancel);
    if (answer == Prompts::Cancel)
        return false;
    if (answer == Prompts::Yes) {
        ledger::setCreditLineAmount(db(), creditLine_, total);
        // Called after the new amount is stored, so that the book is told of a line that already
        // holds it.
        book_.showSaved(creditLine_);
    }
    return true;
}

// Checks and stores one edited cell. The change is made on a copy of the line, so a refusal, which
// leaves the lambda early, touches neither the ledger nor the list. The result stays false until
// everything has been done, and setData passes it on to the view.
bool frmislemdetay::cellEdited(int row, int column, const QString& text) {
    bool stored = false;
    runCommand([&] {
        ledger::ProductLine line = lines_->at(row).line;
        // The column's heading names the cell in the refusal messages.
        const QString title =
            lines_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        const auto refuse = [&](const QString& why) {
            showMessage(why, warningCaption, Prompts::Icon::Error);
        };
        const auto notANumber = [&] {
            refuse(QStringLiteral("%1 için yazılan \"%2\" bir sayı değildir; eski değer korundu.")
                       .arg(title, text));
        };
        const auto tooLong = [&](int length) {
            refuse(QStringLiteral("%1 en fazla %2 karakter olabilir; eski değer korundu.")
                       .arg(title)
                       .arg(length));
        };
        switch (column) {
        case Barkodu:
            if (text.size() > barkoduLength)
                return tooLong(barkoduLength);
            line.barkodu = text;
            break;
        case Adi:
            if (text.size() > adiLength)
                return tooLong(adiLength);
            line.adi = text;
            break;
        case Birim:
            if (text.size() > birimLength)
                return tooLong(birimLength);
            line.birim = text;
            break;
        case Miktar: {
            const std::optional<double> quantity = quantityFromText(text);
            if (!quantity)
                return notANumber();
            line.miktar = *quantity;
            break;
        }
        // Price and amount are stored as typed, and the other cells are not recomputed as the
        // entry boxes are: changing the quantity of a line from 2 to 3 leaves its amount of 20.00.
        case Fiyat:
        case Tutar: {
            const std::optional<Money> amount = Money::parse(text);
            if (!amount)
                return notANumber();
            (column == Fiyat ? line.fiyat : line.tutar) = *amount;
            break;
        }
        default:
            return;
        }
        // The ledger comes first: if storing fails, the list keeps the old value. The total is
        // read last because it comes from the stored lines.
        ledger::updateProductLine(db(), lines_->at(row).key, line);
        lines_->replace(row, line);
        refreshTotal();
        stored = true;
    });
    return stored;
}
