#include "customers/frmdefter.h"

#include "common/confirmations.h"
#include "common/entrykeys.h"
#include "common/errorreport.h"
#include "common/grid.h"
#include "common/maskedit.h"
#include "common/numbercheck.h"
#include "common/numberformat.h"
#include "common/progresswindow.h"
#include "common/prompts.h"
#include "common/role.h"
#include "common/textlimit.h"
#include "customers/customerrecords.h"
#include "customers/frmmusteribul.h"
#include "platform/memory.h"
#include "products/stock.h"
#include "ui_frmdefter.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QShortcut>
#include <stdexcept>

namespace {

const QString deleteCaption = QStringLiteral("Silme Onay İşlemi");
const QColor collectionBackground(192, 220, 192);

QList<GridColumn> lineColumns() {
    const auto centred = Qt::AlignCenter;
    return {{QStringLiteral("Yapilan"), QStringLiteral("Satılan Ürün / Yapılan İş")},
            {QStringLiteral("Fiyat"), QStringLiteral("Fiyat"), CellFormat::Price},
            {QStringLiteral("Adet"), QStringLiteral("Miktar"), CellFormat::Number, centred},
            {QStringLiteral("Birim"), QStringLiteral("Birim"), CellFormat::Text, centred},
            {QStringLiteral("Tarih"), QStringLiteral("Tarih"), CellFormat::Date, centred},
            {QStringLiteral("Saat"), QStringLiteral("Saat"), CellFormat::Time, centred},
            {QStringLiteral("Borc"), QStringLiteral("Borç"), CellFormat::Currency},
            {QStringLiteral("Tahsilat"), QStringLiteral("Tahsilat"), CellFormat::Currency},
            {QStringLiteral("YuruyenBakiye"), QStringLiteral("Bakiye"), CellFormat::Currency},
            {QStringLiteral("OdemeSozuTarihi"), QStringLiteral("Vade Tarihi"), CellFormat::Date,
             centred},
            {QStringLiteral("Aciklama"), QStringLiteral("Açıklama")},
            {QStringLiteral("BrmFytGnclTarihi"), QStringLiteral("Brm Fyt Günc. Tar."),
             CellFormat::Date, centred}};
}

// Collections stand out in green, whatever the list is filtered to.
RowColours lineColours(const RowRef& line) {
    if (line.money(QStringLiteral("Tahsilat")) != Money())
        return {{}, collectionBackground};
    return {};
}

LoadedCustomer customerOf(const RowRef& row) {
    return {row.integer(QStringLiteral("Sirano")),  row.text(QStringLiteral("Adi")),
            row.text(QStringLiteral("Soyadi")),     row.text(QStringLiteral("Telefon")),
            row.text(QStringLiteral("Cep")),        row.text(QStringLiteral("Fax")),
            row.text(QStringLiteral("Email")),      row.text(QStringLiteral("Adres")),
            row.text(QStringLiteral("Aciklama")),   row.text(QStringLiteral("TcNo")),
            row.date(QStringLiteral("KayitTarihi"))};
}

} // namespace

frmdefter::frmdefter(Screens screens)
    : ui(std::make_unique<Ui::frmdefter>()), screens_(std::move(screens)) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    model_ = new GridModel(lineColumns(), this);
    model_->setRowColouring(lineColours);
    ui->dt_kayittarihi->setSpecialValueText(QStringLiteral(" "));
    setUpGrid(ui->DBGrid1, model_);
    // The description takes the room it needs to be read whole; the narrow columns give it.
    QHeaderView* header = ui->DBGrid1->horizontalHeader();
    const std::pair<int, int> widths[] = {{0, 210}, {2, 70}, {3, 60}, {5, 70}};
    for (const auto& [column, width] : widths)
        header->resizeSection(column, width);
    header->setStretchLastSection(true);
    for (QLineEdit* phone : {ui->Edit3, ui->Edit4, ui->Edit5})
        phone->setInputMask(masks::phoneGroups);
    ui->mm_aciklama->installEventFilter(this);
    textlimit::limit(ui->mm_aciklama, customers::noteLength);
    // Later screens bring their commands with them.
    ui->SpeedButton5->setVisible(bool(screens_.printStatement));
    ui->btn_borcdetay->setVisible(bool(screens_.debtDetail));
    ui->SpeedButton6->setVisible(bool(screens_.updatePrices));
    connectCommands();
    buildListMenu();
    clearBook();
}

frmdefter::~frmdefter() = default;

void frmdefter::connectCommands() {
    const std::pair<QPushButton*, void (frmdefter::*)()> buttons[] = {
        {ui->SpeedButton1, &frmdefter::findCustomer},
        {ui->SpeedButton2, &frmdefter::addCreditLine},
        {ui->SpeedButton3, &frmdefter::addCollection},
        {ui->SpeedButton6, &frmdefter::updatePrices},
        {ui->btn_borcdetay, &frmdefter::openDebtDetail},
        {ui->SpeedButton5, &frmdefter::printStatement}};
    for (const auto& [button, command] : buttons)
        connectCommand(button, &QPushButton::clicked, this,
                       [this, command] { (this->*command)(); });
    connect(ui->SpeedButton4, &QPushButton::clicked, this, &QDialog::reject);

    keysPressButtons(this, {{Qt::Key_F1, ui->SpeedButton1},
                            {Qt::Key_F2, ui->SpeedButton2},
                            {Qt::Key_F3, ui->SpeedButton3},
                            {Qt::Key_F8, ui->SpeedButton5}});
    auto* deleteKey = new QShortcut(QKeySequence(Qt::Key_Delete), ui->DBGrid1, nullptr, nullptr,
                                    Qt::WidgetShortcut);
    connectCommand(deleteKey, &QShortcut::activated, this, [this] { deleteSelected(); });

    const std::pair<QToolButton*, int> moves[] = {
        {ui->nav_first, int(frmmusteribul::CursorMove::First)},
        {ui->nav_prior, int(frmmusteribul::CursorMove::Previous)},
        {ui->nav_next, int(frmmusteribul::CursorMove::Next)},
        {ui->nav_last, int(frmmusteribul::CursorMove::Last)}};
    for (const auto& [button, move] : moves)
        connectCommand(button, &QToolButton::clicked, this, [this, move] { moveTo(move); });

    connectCommand(ui->cmbox_kayitlar, &QComboBox::currentIndexChanged, this, [this] {
        if (loaded_)
            reloadLines();
    });
    connect(ui->mm_aciklama, &QPlainTextEdit::textChanged, this, &frmdefter::noteChanged);
    auto* saveNoteAction = new QAction(QStringLiteral("Açıklama Kaydet"), ui->mm_aciklama);
    saveNoteAction->setObjectName(QStringLiteral("mnu_aciklamakaydet"));
    connectCommand(saveNoteAction, &QAction::triggered, this, [this] { saveNote(); });
    ui->mm_aciklama->addAction(saveNoteAction);
    ui->mm_aciklama->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void frmdefter::buildListMenu() {
    auto* menu = new QMenu(ui->DBGrid1);
    menu->setObjectName(QStringLiteral("mnu_defter"));
    const auto addItem = [this](QMenu* to, const QString& text, const QString& name,
                                void (frmdefter::*command)()) {
        QAction* action = to->addAction(text);
        action->setObjectName(name);
        connectCommand(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
        return action;
    };
    QMenu* add = menu->addMenu(QStringLiteral("Ekle"));
    addItem(add, QStringLiteral("Borç Ekle"), QStringLiteral("mnu_borcekle"),
            &frmdefter::addCreditLine);
    addItem(add, QStringLiteral("Tahsilat Ekle"), QStringLiteral("mnu_tahsilatekle"),
            &frmdefter::addCollection);
    addItem(menu, QStringLiteral("Sil"), QStringLiteral("mnu_sil"), &frmdefter::deleteSelected);
    addItem(menu, QStringLiteral("Düzelt"), QStringLiteral("mnu_duzelt"),
            &frmdefter::correctSelected);
    addItem(menu, QStringLiteral("Tümünü Sil"), QStringLiteral("mnu_tumunusil"),
            &frmdefter::deleteAll);
    addItem(menu, QStringLiteral("İade Al"), QStringLiteral("mnu_iadeal"), &frmdefter::takeBack);
    if (screens_.debtDetail)
        addItem(menu, QStringLiteral("Borç Detayı"), QStringLiteral("mnu_borcdetay"),
                &frmdefter::openDebtDetail);
    ui->DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(
        ui->DBGrid1, &QWidget::customContextMenuRequested, menu,
        [this, menu](const QPoint& at) { menu->popup(ui->DBGrid1->viewport()->mapToGlobal(at)); });
}

void frmdefter::showFromMainWindow() {
    clearBook();
    show();
    raise();
    activateWindow();
    findCustomer();
}

void frmdefter::receiveCustomer(const RowRef& customer) {
    {
        const QSignalBlocker quiet(ui->cmbox_kayitlar);
        ui->cmbox_kayitlar->setCurrentIndex(0);
    }
    load(customer);
}

void frmdefter::openAccountOf(const RowRef& customer) {
    load(customer);
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    exec();
}

void frmdefter::showEvent(QShowEvent* event) {
    applyRunNumberFormat();
    QDialog::showEvent(event);
}

void frmdefter::done(int result) {
    // Closing returns the kind filter to all lines.
    const QSignalBlocker quiet(ui->cmbox_kayitlar);
    ui->cmbox_kayitlar->setCurrentIndex(0);
    QDialog::done(result);
    // A closed book gives its lines back, and the engine its cached pages: a large book holds
    // hundreds of megabytes. The next customer received is read afresh.
    clearBook();
    db().execute(QStringLiteral("PRAGMA shrink_memory"));
    giveFreedMemoryBack();
}

bool frmdefter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->mm_aciklama && event->type() == QEvent::FocusIn)
        ui->Label9->setVisible(true);
    return QDialog::eventFilter(watched, event);
}

void frmdefter::clearBook() {
    loaded_.reset();
    model_->clear();
    for (QLineEdit* box : std::initializer_list<QLineEdit*>{
             ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6, ui->Edit7,
             ui->edt_bakiye, ui->edt_kredilimiti, ui->edt_toplammiktar, ui->edt_toplamborc,
             ui->edt_toplamtahsilat, ui->edt_toplambakiye})
        box->clear();
    ui->mm_adres->clear();
    ui->mm_aciklama->clear();
    // No customer, no registration date: the box shows blank rather than some date.
    ui->dt_kayittarihi->setDate(ui->dt_kayittarihi->minimumDate());
    totals_ = {};
}

void frmdefter::load(const RowRef& chosen) {
    const qint64 sirano = chosen.integer(QStringLiteral("Sirano"));
    const RowSet record = customers::byNumber(db(), sirano);
    if (record.isEmpty()) {
        clearBook();
        showMessage(
            QStringLiteral("Müşteri kaydı bulunamadı; başka bir ekranda silinmiş olabilir."),
            QStringLiteral("Müşteri Seç"), Prompts::Icon::Information);
        return;
    }
    fillHeader(record.row(0));
    loaded_ = sirano;
    // The first load of a customer computes its balances once; later loads trust them.
    ledger::ensureBalances(db(), sirano);
    reloadLines();
    if (model_->rowCount() > 0)
        ui->DBGrid1->selectRow(model_->rowCount() - 1);
}

void frmdefter::fillHeader(const RowRef& customer) {
    const LoadedCustomer c = customerOf(customer);
    ui->Edit1->setText(c.adi);
    ui->Edit2->setText(c.soyadi);
    ui->Edit3->setText(digitsOnly(c.telefon));
    ui->Edit4->setText(digitsOnly(c.cep));
    ui->Edit5->setText(digitsOnly(c.fax));
    ui->Edit6->setText(c.email);
    ui->Edit7->setText(c.tcNo);
    ui->dt_kayittarihi->setDate(c.kayitTarihi.isValid()
                                    ? c.kayitTarihi
                                    : customers::backFillRegistrationDate(db(), c.sirano));
    ui->mm_adres->setPlainText(c.adres);
    ui->mm_aciklama->setPlainText(c.aciklama);
    ui->edt_kredilimiti->setText(customer.isNull(QStringLiteral("KrediLimiti"))
                                     ? QStringLiteral("Yok")
                                     : currencyText(customer.money(QStringLiteral("KrediLimiti"))));
}

ledger::Kind frmdefter::kind() const {
    switch (ui->cmbox_kayitlar->currentIndex()) {
    case 1:
        return ledger::Kind::Debts;
    case 2:
        return ledger::Kind::Collections;
    default:
        return ledger::Kind::All;
    }
}

void frmdefter::reloadLines(std::optional<qint64> select) {
    if (!loaded_)
        return;
    model_->setRows(ledger::lines(db(), *loaded_, kind()));
    refreshTotals();
    if (!select)
        return;
    const RowSet& rows = model_->rows();
    for (int row = 0; row < rows.recordCount(); ++row) {
        if (rows.row(row).integer(QStringLiteral("Sirano")) == *select) {
            ui->DBGrid1->selectRow(row);
            return;
        }
    }
}

void frmdefter::refreshTotals() {
    const ledger::Totals totals = ledger::totals(db(), *loaded_);
    ui->edt_toplammiktar->setText(quantityText(totals.quantity));
    totals_ = {currencyText(totals.debts), currencyText(totals.collections),
               currencyText(totals.balance()), currencyText(totals.balance())};
    ui->edt_toplamborc->setText(totals_.toplamBorc);
    ui->edt_toplamtahsilat->setText(totals_.toplamTahsilat);
    ui->edt_toplambakiye->setText(totals_.toplamBakiye);
    ui->edt_bakiye->setText(totals_.bakiye);
}

std::optional<RowRef> frmdefter::selectedLine() const {
    const QModelIndex current = ui->DBGrid1->currentIndex();
    if (!loaded_ || !current.isValid() || current.row() >= model_->rowCount())
        return std::nullopt;
    return model_->rowAt(current.row());
}

std::optional<LoadedCustomer> frmdefter::loadedCustomer() {
    if (!loaded_)
        return std::nullopt;
    const RowSet record = customers::byNumber(db(), *loaded_);
    if (record.isEmpty())
        return std::nullopt;
    return customerOf(record.row(0));
}

void frmdefter::showSaved(qint64 lineKey) {
    reloadLines(lineKey);
}

BookTotalsTexts frmdefter::totalsTexts() const {
    return totals_;
}

std::optional<RowRef> frmdefter::lineToChange() {
    if (!roleGateAllows())
        return std::nullopt;
    const std::optional<RowRef> line = selectedLine();
    if (!line || !customerStillThere())
        return std::nullopt;
    return line;
}

bool frmdefter::requireLoaded() {
    if (loaded_)
        return true;
    showMessage(QStringLiteral("Önce \"Müşteri Bul\" butonuna tıklayarak bir müşteri seçiniz."),
                QStringLiteral("Müşteri Seç"), Prompts::Icon::Information);
    return false;
}

bool frmdefter::customerStillThere() {
    if (loadedCustomer())
        return true;
    clearBook();
    showMessage(QStringLiteral("Müşteri kaydı bulunamadı; başka bir ekranda silinmiş olabilir."),
                QStringLiteral("Müşteri Seç"), Prompts::Icon::Information);
    return false;
}

void frmdefter::findCustomer() {
    frmmusteribul& search = screens_.search();
    search.setDisplay(CustomerSearchMode::Defter);
    search.openModal();
}

void frmdefter::addCreditLine() {
    if (roleGateAllows() && requireLoaded() && customerStillThere())
        screens_.newCreditLine();
}

void frmdefter::addCollection() {
    if (roleGateAllows() && requireLoaded() && customerStillThere())
        screens_.newCollection();
}

void frmdefter::updatePrices() {
    if (!roleGateAllows() || !requireLoaded() || !customerStillThere())
        return;
    screens_.updatePrices(kind(), this);
    reloadLines();
}

void frmdefter::printStatement() {
    if (requireLoaded() && customerStillThere())
        screens_.printStatement(*loadedCustomer(), this);
}

void frmdefter::openDebtDetail() {
    const std::optional<RowRef> line = selectedLine();
    if (!line || !(line->money(QStringLiteral("Borc")) > Money()))
        return;
    const qint64 key = line->integer(QStringLiteral("Sirano"));
    screens_.debtDetail(key, this);
    reloadLines(key);
}

void frmdefter::deleteSelected() {
    const std::optional<RowRef> line = lineToChange();
    if (!line)
        return;
    const qint64 key = line->integer(QStringLiteral("Sirano"));
    if (!confirmSingleDelete())
        return;
    {
        ProgressWindow progress(this);
        ledger::remove(db(), key, progress.reporter());
    }
    reloadLines();
}

void frmdefter::correctSelected() {
    const std::optional<RowRef> line = lineToChange();
    if (!line)
        return;
    const qint64 key = line->integer(QStringLiteral("Sirano"));
    const bool debt = line->money(QStringLiteral("Borc")) != Money();
    const bool collection = line->money(QStringLiteral("Tahsilat")) != Money();
    if (collection && !debt)
        screens_.correctCollection(key);
    else if (!collection)
        screens_.correctCreditLine(key);
}

void frmdefter::deleteAll() {
    if (!roleGateAllows())
        return;
    if (!loaded_ || model_->rowCount() == 0) {
        showMessage(QStringLiteral("Silinecek Kayıt Yok !"), QStringLiteral("Uyarı"),
                    Prompts::Icon::Information);
        return;
    }
    if (!customerStillThere())
        return;
    if (!askYesNo(QStringLiteral("Bütün İşlemleri Silmek İstediğinize Emin misiniz ?"),
                  deleteCaption, Prompts::Icon::Information) ||
        !askYesNo(QStringLiteral("Bu İşlemin Geri Dönüşü Yoktur. Devam Etmek İstiyor musunuz ?"),
                  deleteCaption, Prompts::Icon::Information) ||
        !confirmBulkDelete())
        return;
    {
        ProgressWindow progress(this);
        ledger::removeAll(db(), *loaded_, kind(), progress.reporter());
    }
    reloadLines();
}

void frmdefter::takeBack() {
    const std::optional<RowRef> line = lineToChange();
    if (!line)
        return;
    const qint64 key = line->integer(QStringLiteral("Sirano"));
    const double sold = line->real(QStringLiteral("Adet"));
    if (ledger::productOfLine(db(), key) &&
        askYesNo(
            QStringLiteral(
                "İade alma işlemi gerçekleştirilecek. Ürün hesap defterinden silinip, İade alınan "
                "ürünün miktarı, Mevcut ürünün miktarına eklenecek. İşleme devam edilsin mi ?"),
            QStringLiteral("Güncelleme Onay"), Prompts::Icon::Question)) {
        double returned = sold;
        if (sold > 1) {
            const QString typed =
                prompts()
                    .input(QStringLiteral("İade Miktarı"),
                           QStringLiteral("İade alınacak ürünün miktarını giriniz"),
                           quantityText(sold))
                    .value_or(quantityText(sold));
            const std::optional<double> quantity = quantityFromText(typed);
            if (!quantity || !(*quantity > 0) || *quantity > sold) {
                showMessage(
                    QStringLiteral(
                        "İade miktarı sıfırdan büyük ve satılan miktardan (%1) fazla olmayan "
                        "bir sayı olmalıdır.")
                        .arg(quantityText(sold)),
                    QStringLiteral("İade Miktarı"), Prompts::Icon::Error);
                return;
            }
            returned = *quantity;
        }
        ProgressWindow progress(this);
        ledger::returnToStock(db(), key, returned, progress.reporter());
    }
    reloadLines();
}

void frmdefter::saveNote() {
    if (!loaded_)
        return;
    const QString note = ui->mm_aciklama->toPlainText();
    if (note.size() > customers::noteLength) {
        showMessage(
            QStringLiteral("Açıklama için karakter sayısını aştınız. Lütfen açıklamanızı daha kısa "
                           "yazınız. "),
            QStringLiteral("Fazla Karakter"), Prompts::Icon::Information);
        return;
    }
    if (customerStillThere())
        customers::saveNote(db(), *loaded_, note);
}

void frmdefter::noteChanged() {
    const int left = customers::noteLength - int(ui->mm_aciklama->toPlainText().size());
    ui->Label9->setText(QStringLiteral("Kalan Karakter : %1").arg(left));
}

void frmdefter::moveTo(int move) {
    const std::optional<RowRef> customer =
        screens_.search().moveCursor(static_cast<frmmusteribul::CursorMove>(move));
    if (customer)
        receiveCustomer(*customer);
}
