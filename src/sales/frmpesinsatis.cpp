#include "sales/frmpesinsatis.h"

#include "common/errorreport.h"
#include "common/grid.h"
#include "common/keyfilters.h"
#include "common/moneyedit.h"
#include "common/numberformat.h"
#include "common/prompts.h"
#include "common/role.h"
#include "data/clock.h"
#include "data/dates.h"
#include "platform/sound.h"
#include "products/productrecords.h"
#include "sales/basketmodel.h"
#include "sales/basketrules.h"
#include "sales/cashsale.h"
#include "ui_frmpesinsatis.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <map>

namespace {

const QString emptyTotal = QStringLiteral("0,00");
const QString warningCaption = QStringLiteral("Uyarı");
const QString deleteQuestion = QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?");
const QString deleteCaption = QStringLiteral("Silme Onay İşlemi");

// The first text is the column in the query result, the second the heading. The constructor sizes
// columns by position, here 0 for the barcode and 1 for the stretched name, so moving an entry
// means changing those numbers as well; the same holds for the two lists below.
QList<GridColumn> productColumns() {
    return {{QStringLiteral("Barkodu"), QStringLiteral("Barkodu")},
            {QStringLiteral("Adi"), QStringLiteral("Ürün Adı")},
            {QStringLiteral("Birim"), QStringLiteral("Birim")},
            {QStringLiteral("Adet"), QStringLiteral("Miktar"), CellFormat::Number},
            {QStringLiteral("SatisFiyati"), QStringLiteral("Fiyatı"), CellFormat::Price},
            {QStringLiteral("AlinanYer"), QStringLiteral("Alınan Firma")},
            {QStringLiteral("Aciklama"), QStringLiteral("Açıklama")}};
}

QList<GridColumn> saleColumns() {
    return {{QStringLiteral("Sn"), QStringLiteral("Sn")},
            {QStringLiteral("MusAdiSoyadi"), QStringLiteral("Müşteri Adı Soyadı")},
            {QStringLiteral("Tarih"), QStringLiteral("Tarih"), CellFormat::Date},
            {QStringLiteral("Saat"), QStringLiteral("Saat"), CellFormat::Time},
            {QStringLiteral("Tutar"), QStringLiteral("Tutar"), CellFormat::Price}};
}

QList<GridColumn> lineColumns() {
    return {{QStringLiteral("Sn"), QStringLiteral("Sn")},
            {QStringLiteral("Barkodu"), QStringLiteral("Barkodu")},
            {QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")},
            {QStringLiteral("Birim"), QStringLiteral("Birim")},
            {QStringLiteral("Miktar"), QStringLiteral("Miktar"), CellFormat::Number},
            {QStringLiteral("Fiyat"), QStringLiteral("Fiyat"), CellFormat::Price},
            {QStringLiteral("Tutar"), QStringLiteral("Tutar"), CellFormat::Price}};
}

// Qt reports the main key as Key_Return and the keypad's as Key_Enter; the till accepts both.
bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Answers none when no row is current or the index lies past the model's rows, so callers can
// treat an empty list and a missing selection alike.
std::optional<RowRef> selectedRow(const QTableView* view, const GridModel* model) {
    const QModelIndex current = view->currentIndex();
    if (!current.isValid() || current.row() >= model->rowCount())
        return std::nullopt;
    return model->rowAt(current.row());
}

void refuse(const QString& text) {
    showMessage(text, warningCaption, Prompts::Icon::Error);
}

// A scanner sends its keys within a few milliseconds; a person's come a tenth of a second apart
// and more.
constexpr int TypingPauseMs = 60;

} // namespace

frmpesinsatis::frmpesinsatis(CashSaleServices services)
    : ui(std::make_unique<Ui::frmpesinsatis>()), services_(std::move(services)),
      products_(new GridModel(productColumns(), this)),
      basket_(new BasketModel(
          [this](const cashsale::BasketLine& line, BasketModel::Column column,
                 const QString& text) { return editBasketLine(line, column, text); },
          this)),
      sales_(new GridModel(saleColumns(), this)), lines_(new GridModel(lineColumns(), this)),
      clock_(new QTimer(this)), typingPause_(new QTimer(this)) {
    ui->setupUi(this);
    setUpGrid(ui->DBGrid1, products_);
    setUpGrid(ui->DBGrid3, sales_);
    setUpGrid(ui->DBGrid4, lines_);
    // Names take the room that is left; the row numbers and barcodes keep a fixed width.
    const std::pair<QTableView*, int> stretched[] = {
        {ui->DBGrid1, 1}, {ui->DBGrid3, 1}, {ui->DBGrid4, 2}};
    for (const auto& [view, nameColumn] : stretched) {
        view->horizontalHeader()->setStretchLastSection(false);
        view->horizontalHeader()->setSectionResizeMode(nameColumn, QHeaderView::Stretch);
    }
    ui->DBGrid1->setColumnWidth(0, 120);
    ui->DBGrid3->setColumnWidth(0, 40);
    ui->DBGrid4->setColumnWidth(0, 40);
    ui->DBGrid4->setColumnWidth(1, 120);

    basket_->showIn(ui->DBGrid2);

    for (QLineEdit* box : {ui->edt_barkodu, ui->edt_urunadi, ui->edt_adsoyad})
        KeyFilter::turkishUpperCase(box);
    KeyFilter::turkishUpperCase(ui->edt_musteriara);
    ui->mnyedt_kdeger->setDecimals(2);
    for (QObject* watched :
         {static_cast<QObject*>(ui->edt_barkodu), static_cast<QObject*>(ui->edt_urunadi),
          static_cast<QObject*>(ui->edt_adsoyad), static_cast<QObject*>(ui->DBGrid1),
          static_cast<QObject*>(ui->DBGrid2)})
        watched->installEventFilter(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &frmpesinsatis::followClock);
    // Longer than a scanner takes between two keys, shorter than a person does.
    typingPause_->setObjectName(QStringLiteral("typingPause"));
    typingPause_->setSingleShot(true);
    typingPause_->setInterval(TypingPauseMs);
    connect(typingPause_, &QTimer::timeout, this,
            [this] { runCommand([this] { searchPending(); }); });
    connectCommands();
    connectSalesPage();
}

frmpesinsatis::~frmpesinsatis() = default;

void frmpesinsatis::connectCommands() {
    connectCommand(ui->edt_barkodu, &QLineEdit::textChanged, this, [this](const QString& typed) {
        searchWhenTypingPauses(products::SearchColumn::Barcode, typed);
    });
    connectCommand(ui->edt_urunadi, &QLineEdit::textChanged, this, [this](const QString& typed) {
        searchWhenTypingPauses(products::SearchColumn::Name, typed);
    });
    connectCommand(ui->Button1, &QPushButton::clicked, this, [this] { addSelectedProduct(); });
    connectCommand(ui->DBGrid1, &QTableView::doubleClicked, this, [this] { addSelectedProduct(); });
    connect(ui->DBGrid1, &QTableView::clicked, this, [this] { selectionChosen_ = true; });
    connectCommand(ui->spdbtn_iptal, &QPushButton::clicked, this,
                   [this] { removeSelectedBasketLine(); });
    connectCommand(ui->spdbtn_satisonay, &QPushButton::clicked, this, [this] { confirmSale(); });
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, ui->spdbtn_satisonay, &QPushButton::click);
    connect(basket_, &QAbstractItemModel::dataChanged, this, &frmpesinsatis::showTotal);
    connectCommand(ui->mnyedt_kdeger, &QLineEdit::textChanged, this,
                   [this] { showTenderedChange(); });
    connect(ui->rdbtn_pesin, &QRadioButton::clicked, this, &frmpesinsatis::walkInChosen);
    connectCommand(ui->rdbtn_kayitli, &QRadioButton::clicked, this, [this] {
        if (services_.chooseCustomer)
            services_.chooseCustomer();
    });
}

void frmpesinsatis::connectSalesPage() {
    connectCommand(ui->PageControl1, &QTabWidget::currentChanged, this,
                   [this](int index) { pageChanged(index); });
    auto reload = [this] { reloadSales(); };
    connectCommand(ui->dtpilktarih, &QDateEdit::dateChanged, this, reload);
    connectCommand(ui->dtpsontarih, &QDateEdit::dateChanged, this, reload);
    connectCommand(ui->edt_musteriara, &QLineEdit::textChanged, this, reload);
    // The selection model exists once setUpGrid has put the model on the view, so this must run
    // after it. Setting another model on DBGrid3 would bring a new selection model and leave this
    // connection on the old one.
    connectCommand(ui->DBGrid3->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this] { showLinesOfSelectedSale(); });

    const std::pair<QString, void (frmpesinsatis::*)()> saleMenu[] = {
        {QStringLiteral("Sil"), &frmpesinsatis::deleteSale},
        {QStringLiteral("Satış Fişi Yazdır"), &frmpesinsatis::printSelectedReceipt}};
    const std::pair<QString, void (frmpesinsatis::*)()> lineMenu[] = {
        {QStringLiteral("Sil"), &frmpesinsatis::deleteLine},
        {QStringLiteral("İade Al"), &frmpesinsatis::returnLine}};
    const auto addMenu = [this](QTableView* view, const auto& menu) {
        for (const auto& [text, command] : menu) {
            auto* action = new QAction(text, view);
            // The init-capture copies the member pointer. The menu arrays are locals of
            // connectSalesPage and are gone by the time an action is triggered, so a reference to
            // them would dangle.
            connectCommand(action, &QAction::triggered, this,
                           [this, command = command] { (this->*command)(); });
            view->addAction(action);
        }
        view->setContextMenuPolicy(Qt::ActionsContextMenu);
    };
    addMenu(ui->DBGrid3, saleMenu);
    addMenu(ui->DBGrid4, lineMenu);
}

// exec blocks until the dialog closes, so the pages are filled and the clock is started before it.
void frmpesinsatis::openModal() {
    runCommand([this] { prepare(); });
    clock_->start();
    exec();
}

void frmpesinsatis::prepare() {
    {
        const QSignalBlocker quietPages(ui->PageControl1);
        ui->PageControl1->setCurrentIndex(0);
    }
    {
        const QSignalBlocker quietBarcode(ui->edt_barkodu), quietName(ui->edt_urunadi);
        ui->edt_barkodu->clear();
        ui->edt_urunadi->clear();
    }
    ui->lbl_sktuyari->clear();
    searchProducts(products::SearchColumn::Barcode, QString());
    reloadBasket();
    offerToRemoveUnsellableRows();
    followClock();
    ui->dtp_tarih->setDate(currentClock().today());
    {
        const QSignalBlocker first(ui->dtpilktarih), last(ui->dtpsontarih);
        ui->dtpilktarih->setDate(currentClock().today());
        ui->dtpsontarih->setDate(currentClock().today());
    }
    sales_->clear();
    lines_->clear();
    clearChangeFigures();
    ui->lbl_kdeger->clear();
    showTotal();
    ui->edt_barkodu->setFocus();
}

// Rewrites the time box at every tick. confirmSale takes the sale's time from that box, so the
// clock has to run for as long as the dialog sells.
void frmpesinsatis::followClock() {
    ui->dtp_saat->setTime(dates::wholeSeconds(currentClock().timeOfDay()));
}

// QDialog also sends Escape and the window's close button through reject, so a filled basket is
// asked about on those ways out too. Answering no keeps both the dialog and the basket; answering
// yes empties the stored basket first and then closes.
void frmpesinsatis::reject() {
    // The returns in the lambda leave only the lambda, so this carries the answer out. It starts
    // as true because an empty basket closes without a question.
    bool close = true;
    runCommand([&] {
        if (cashsale::basketIsEmpty(db()))
            return;
        close = askYesNo(QStringLiteral("Sepette ürünler görünüyor. Satış iptal edilsin mi ?"),
                         QStringLiteral("Satış İptal Onayı"), Prompts::Icon::Question);
        if (!close)
            return;
        cashsale::emptyBasket(db());
        basket_->setLines({});
        ui->lbl_toplam->setText(emptyTotal);
        ui->mnyedt_kdeger->setText(QStringLiteral("0"));
    });
    if (!close)
        return;
    clock_->stop();
    QDialog::reject();
}

// Returning true consumes the key. An Enter passed on from these widgets could reach QDialog,
// which answers it by pressing its default button.
bool frmpesinsatis::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == ui->edt_adsoyad && isEnter(key)) {
        ui->edt_barkodu->setFocus();
        return true;
    }
    if ((watched == ui->edt_barkodu || watched == ui->edt_urunadi) && isEnter(key)) {
        // This runs straight from event handling and not from a connectCommand connection, so the
        // command is wrapped here.
        runCommand([&] { enterInSearch(watched == ui->edt_barkodu); });
        return true;
    }
    // The arrows move the product list while the focus stays in the name box, so the user can
    // type, step to a row and press Enter without leaving it.
    if (watched == ui->edt_urunadi && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
        moveProductSelection(key->key() == Qt::Key_Down ? 1 : -1);
        return true;
    }
    if (watched == ui->DBGrid1 && isEnter(key)) {
        runCommand([this] { addSelectedProduct(); });
        return true;
    }
    // While a cell is being edited its editor has the keys.
    if (watched == ui->DBGrid2 && !ui->DBGrid2->indexWidget(ui->DBGrid2->currentIndex())) {
        // Enter on a closed cell refreshes the figures and goes no further; with an editor open
        // this branch is skipped and the editor handles the key.
        if (isEnter(key)) {
            showTotal();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            runCommand([this] { removeSelectedBasketLine(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmpesinsatis::searchProducts(products::SearchColumn column, const QString& typed) {
    typingPause_->stop();
    products_->setRows(products::search(db(), column, typed));
    listed_ = std::make_pair(column, typed);
    selectionChosen_ = false;
}

void frmpesinsatis::searchWhenTypingPauses(products::SearchColumn column, const QString& typed) {
    // The box emptied after a scan that never narrowed the list: the list shows it already.
    if (listed_ && listed_->first == column && listed_->second == typed) {
        typingPause_->stop();
        return;
    }
    pendingColumn_ = column;
    typingPause_->start();
}

void frmpesinsatis::searchPendingNow() {
    if (typingPause_->isActive())
        searchPending();
}

void frmpesinsatis::searchPending() {
    const QLineEdit* box =
        pendingColumn_ == products::SearchColumn::Barcode ? ui->edt_barkodu : ui->edt_urunadi;
    searchProducts(pendingColumn_, box->text());
}

void frmpesinsatis::enterInSearch(bool byBarcode) {
    QLineEdit* box = byBarcode ? ui->edt_barkodu : ui->edt_urunadi;
    if (box->text().isEmpty())
        return;
    // Without a product of exactly that text, the first product listed, the list searched
    // first when the keys came too fast for it.
    const std::optional<qint64> exact =
        cashsale::productEntered(db(), byBarcode, box->text(), selectionChosen_);
    if (exact) {
        typingPause_->stop();
        addProduct(*exact);
    } else {
        searchPendingNow();
        if (products_->rowCount() == 0)
            showMessage(byBarcode
                            ? QStringLiteral("Ürün bulanamadı. Ürün barkodunu kontrol ediniz.")
                            : QStringLiteral("Ürün bulanamadı. Ürün adını kontrol ediniz."),
                        warningCaption, Prompts::Icon::Information);
        else
            addSelectedProduct();
    }
    box->clear();
    box->setFocus();
}

void frmpesinsatis::moveProductSelection(int step) {
    searchPendingNow();
    const int rows = products_->rowCount();
    if (rows == 0)
        return;
    const int current =
        ui->DBGrid1->currentIndex().isValid() ? ui->DBGrid1->currentIndex().row() : 0;
    ui->DBGrid1->selectRow(std::clamp(current + step, 0, rows - 1));
    selectionChosen_ = true;
}

void frmpesinsatis::addSelectedProduct() {
    const std::optional<RowRef> product = selectedRow(ui->DBGrid1, products_);
    if (product)
        addProduct(product->integer(QStringLiteral("Kimlik")));
}

void frmpesinsatis::addProduct(qint64 productKey) {
    const std::optional<products::ExpiryNotice> notice = cashsale::expiryNotice(db(), productKey);
    if (notice && notice->expired &&
        !askYesNo(products::expiredQuestion(*notice), QStringLiteral("Son Kullanma Tarihi"),
                  Prompts::Icon::Warning))
        return;
    ui->lbl_sktuyari->setText(notice ? products::expiryWarning(*notice) : QString());
    std::optional<qint64> added;
    try {
        added = cashsale::addToBasket(db(), productKey);
    } catch (const cashsale::BasketRefusal& refused) {
        return refuse(QString::fromStdString(refused.what()));
    }
    if (!added) {
        showMessage(QStringLiteral("Ürün bulunamadı; başka bir ekranda silinmiş olabilir."),
                    warningCaption, Prompts::Icon::Information);
        return;
    }
    reloadBasket();
    ui->DBGrid2->selectRow(basket_->rowCount() - 1);
}

void frmpesinsatis::reloadBasket() {
    basket_->setLines(cashsale::basket(db()));
    showTotal();
}

void frmpesinsatis::offerToRemoveUnsellableRows() {
    // A basket kept from before may hold a row that cannot be sold (written before the rows
    // were checked): it is named once, and the cashier may take it out or correct it.
    const auto agrees = [](const QString& why) {
        return askYesNo(why + QStringLiteral("\n\nBu satır sepetten çıkarılsın mı ?"),
                        QStringLiteral("Sepet Uyarısı"), Prompts::Icon::Question);
    };
    if (cashsale::removeUnsellableRows(db(), basket_->lines(), agrees))
        reloadBasket();
}

std::optional<cashsale::BasketLine> frmpesinsatis::editBasketLine(const cashsale::BasketLine& line,
                                                                  BasketModel::Column column,
                                                                  const QString& text) {
    std::optional<cashsale::BasketLine> written;
    runCommand([&] {
        try {
            written =
                cashsale::writeTyped(db(), line,
                                     column == BasketModel::Miktar ? cashsale::TypedField::Quantity
                                                                   : cashsale::TypedField::Price,
                                     text);
        } catch (const cashsale::BasketRefusal& refused) {
            refuse(QString::fromStdString(refused.what()));
        }
    });
    if (!written)
        editRefused_ = true;
    return written;
}

void frmpesinsatis::showTotal() {
    const std::optional<Money> held = cashsale::totalIfHeld(basket_->lines());
    if (!held) {
        ui->lbl_toplam->setText(QStringLiteral("Hesaplanamıyor"));
        clearChangeFigures();
        ui->lbl_kdeger->clear();
        return;
    }
    const Money total = *held;
    ui->lbl_toplam->setText(currencyText(cashsale::payable(total)));
    if (total.isZero()) {
        clearChangeFigures();
        ui->mnyedt_kdeger->setText(QStringLiteral("0"));
        ui->lbl_kdeger->clear();
        return;
    }
    const std::map<int, QLabel*> figures{{5, ui->lbl_5},   {10, ui->lbl_10},   {20, ui->lbl_20},
                                         {50, ui->lbl_50}, {100, ui->lbl_100}, {200, ui->lbl_200}};
    for (const auto& [note, change] : cashsale::banknoteChange(total))
        figures.at(note)->setText(currencyText(change));
    showTenderedChange();
}

void frmpesinsatis::clearChangeFigures() {
    for (QLabel* figure : {ui->lbl_5, ui->lbl_10, ui->lbl_20, ui->lbl_50, ui->lbl_100, ui->lbl_200})
        figure->clear();
}

void frmpesinsatis::showTenderedChange() {
    const std::optional<Money> change = cashsale::tenderedChange(
        ui->mnyedt_kdeger->money(), cashsale::totalIfHeld(basket_->lines()));
    ui->lbl_kdeger->setText(change ? currencyText(*change) : QString());
}

void frmpesinsatis::removeSelectedBasketLine() {
    const QModelIndex current = ui->DBGrid2->currentIndex();
    if (!current.isValid() || current.row() >= basket_->rowCount())
        return;
    cashsale::removeFromBasket(db(), basket_->lines()[static_cast<size_t>(current.row())].key);
    reloadBasket();
    // After the reset the old index serves just for its row number. Removing row 0 of 3 selects
    // row 0 again, now the next line; removing row 2 selects min(2, 1), the new last line.
    // Repeated deletes thus keep a row selected until the basket is empty.
    if (basket_->rowCount() > 0)
        ui->DBGrid2->selectRow(std::min(current.row(), basket_->rowCount() - 1));
}

void frmpesinsatis::walkInChosen() {
    chosen_.reset();
    ui->edt_adsoyad->setText(cashsale::walkInBuyer);
}

void frmpesinsatis::receiveCustomer(const RowRef& customer) {
    chosen_ = cashsale::chosenBuyer(customer);
    ui->rdbtn_kayitli->setChecked(true);
    ui->edt_adsoyad->setText(chosen_->name);
    ui->edt_barkodu->setFocus();
}

bool frmpesinsatis::commitOpenBasketEdit() {
    // Cleared first, since a cell refused earlier would otherwise block this sale. With no editor
    // open it stays false and the sale goes on.
    editRefused_ = false;
    // The view answers the editor open on a cell as that cell's widget.
    QWidget* editor = ui->DBGrid2->indexWidget(ui->DBGrid2->currentIndex());
    if (editor) {
        // F5 does not move the focus, so a value still being typed has not reached the model yet.
        // The view answers this signal by calling the model's setData, which runs editBasketLine
        // before the emit returns, so editRefused_ is settled when it is read below.
        Q_EMIT ui->DBGrid2->itemDelegate()->commitData(editor);
        Q_EMIT ui->DBGrid2->itemDelegate()->closeEditor(editor);
    }
    return !editRefused_;
}

void frmpesinsatis::confirmSale() {
    if (!commitOpenBasketEdit())
        return;
    const auto nothingToSell = [] {
        showMessage(QStringLiteral("Satış işlemi için \"Ürün Bilgileri\" alanında yer alan ürün "
                                   "listesinden sepete ürün eklemeniz gerekmektedir"),
                    QStringLiteral("Satış Onay Uyarı"), Prompts::Icon::Information);
    };
    if (cashsale::basketIsEmpty(db()))
        return nothingToSell();
    if (const std::optional<QString> why = cashsale::basketRefusal(cashsale::basket(db())))
        return refuse(*why);
    cashsale::Sale sale;
    sale.date = ui->dtp_tarih->date();
    sale.time = dates::wholeSeconds(ui->dtp_saat->time());
    sale.buyer = ui->edt_adsoyad->text();
    sale.customer = cashsale::buyerNumber(chosen_, sale.buyer);
    sale.paymentType =
        ui->rdbtn_nakit->isChecked() ? QStringLiteral("Nakit") : QStringLiteral("Kart");
    const std::optional<cashsale::Confirmed> confirmed = cashsale::confirmAsSet(db(), sale);
    if (!confirmed)
        return nothingToSell();

    playCashSound();
    basket_->setLines({});
    ui->lbl_toplam->setText(emptyTotal);
    clearChangeFigures();
    ui->lbl_kdeger->clear();
    // The stock just lowered shows in the list.
    searchProducts(products::SearchColumn::Barcode, ui->edt_barkodu->text());
    ui->edt_barkodu->setFocus();
    if (ui->chkbx_fisyazdir->isChecked() && services_.printReceipt)
        services_.printReceipt(confirmed->key);
}

void frmpesinsatis::pageChanged(int index) {
    if (index == 0) {
        sales_->clear();
        lines_->clear();
        listedLines_ = RowSet();
        // Returns made on the sales page raise the stock, so the product list is read again on the
        // way back.
        searchProducts(products::SearchColumn::Barcode, ui->edt_barkodu->text());
        return;
    }
    reloadSales();
}

void frmpesinsatis::reloadSales() {
    // Date and search changes made while the first page is showing load nothing; pageChanged loads
    // the list when the sales page opens.
    if (ui->PageControl1->currentIndex() != 1)
        return;
    // The key is remembered, not the row, because a new range or a deletion can move the sale to
    // another row. It has to be read before setRows replaces the rows.
    const std::optional<RowRef> before = selectedSale();
    const qint64 keptSale = before ? before->integer(QStringLiteral("Kimlik")) : 0;
    const QDate from = ui->dtpilktarih->date(), to = ui->dtpsontarih->date();
    const QString buyer = ui->edt_musteriara->text();
    // Read with the same range and buyer as the sales, so each listed sale finds its lines. It
    // comes first because a change of the current sale makes showLinesOfSelectedSale filter
    // listedLines_ at once.
    listedLines_ = cashsale::linesOfSales(db(), from, to, buyer);
    sales_->setRows(cashsale::sales(db(), from, to, buyer));
    ui->edt_tutartoplam->setText(currencyText(cashsale::sumOfAmounts(sales_->rows())));
    // The sale worked on stays selected when it is still listed.
    for (int row = 0; row < sales_->rowCount(); ++row) {
        if (sales_->rowAt(row).integer(QStringLiteral("Kimlik")) == keptSale) {
            ui->DBGrid3->selectRow(row);
            break;
        }
    }
    // currentRowChanged cannot be relied on here: selecting the row that is already current, or
    // finding no sale to keep, need not fire it, and the lines and their sum would stay those of
    // the old list.
    showLinesOfSelectedSale();
}

void frmpesinsatis::showLinesOfSelectedSale() {
    const std::optional<RowRef> sale = selectedSale();
    if (!sale) {
        lines_->clear();
    } else {
        lines_->setRows(
            cashsale::linesOfListedSale(listedLines_, sale->integer(QStringLiteral("Kimlik"))));
    }
    ui->edt_detaytoplam->setText(currencyText(cashsale::sumOfAmounts(lines_->rows())));
}

std::optional<RowRef> frmpesinsatis::selectedSale() const {
    return selectedRow(ui->DBGrid3, sales_);
}

std::optional<RowRef> frmpesinsatis::selectedLine() const {
    return selectedRow(ui->DBGrid4, lines_);
}

void frmpesinsatis::deleteSale() {
    deleteSelected(selectedSale(), &cashsale::deleteSale);
}

void frmpesinsatis::deleteLine() {
    deleteSelected(selectedLine(), &cashsale::deleteLine);
}

void frmpesinsatis::deleteSelected(const std::optional<RowRef>& row,
                                   void (*remove)(Database&, qint64)) {
    if (!roleGateAllows() || !row ||
        !askYesNo(deleteQuestion, deleteCaption, Prompts::Icon::Information))
        return;
    remove(db(), row->integer(QStringLiteral("Kimlik")));
    reloadSales();
}

void frmpesinsatis::returnLine() {
    if (!roleGateAllows())
        return;
    const std::optional<RowRef> line = selectedLine();
    if (!line)
        return;
    const qint64 key = line->integer(QStringLiteral("Kimlik"));
    // The question speaks of putting the quantity back into stock, so it is asked only when that
    // will happen. For other lines the first test is false, the question is skipped and the return
    // goes ahead at once.
    if (cashsale::returnRestocks(db(), key) &&
        !askYesNo(QStringLiteral("İade alma işlemi gerçekleştirilecek. Ürün peşin satış detay "
                                 "tablosundan silinip, Kasa Defteri Giren Tutarından düşülecek, "
                                 "Ürünün miktarı, Mevcut ürünün miktarına eklenecek. İşleme devam "
                                 "edilsin mi ?"),
                  QStringLiteral("Güncelleme Onay"), Prompts::Icon::Question))
        return;
    cashsale::returnLine(db(), key);
    reloadSales();
}

void frmpesinsatis::printSelectedReceipt() {
    const std::optional<RowRef> sale = selectedSale();
    // Without a selected sale, or without a preview service, the menu entry does nothing.
    if (sale && services_.previewReceipt)
        services_.previewReceipt(sale->integer(QStringLiteral("Kimlik")), this);
}
