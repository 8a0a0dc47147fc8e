#include "customers/frmdefter.h"

#include "common/errorreport.h"
#include "common/grid.h"
#include "common/maskedit.h"
#include "common/numbercheck.h"
#include "common/numberformat.h"
#include "common/progresswindow.h"
#include "common/prompts.h"
#include "customers/customerrecords.h"
#include "customers/frmmusteribul.h"
#include "ui_frmdefter.h"

#include <QShortcut>

namespace {

// The first text of each entry is the field name read from the row, the second the heading. The
// constructor sets widths by position, so moving a column means adjusting those numbers too.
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

// The values are matched to LoadedCustomer by position. Two texts in the wrong order would still
// compile, so the order here has to follow that type.
LoadedCustomer customerOf(const RowRef& row) {
    return {row.integer(QStringLiteral("Sirano")),  row.text(QStringLiteral("Adi")),
            row.text(QStringLiteral("Soyadi")),     row.text(QStringLiteral("Telefon")),
            row.text(QStringLiteral("Cep")),        row.text(QStringLiteral("Fax")),
            row.text(QStringLiteral("Email")),      row.text(QStringLiteral("Adres")),
            row.text(QStringLiteral("Aciklama")),   row.text(QStringLiteral("TcNo")),
            row.date(QStringLiteral("KayitTarihi"))};
}

constexpr FilterKinds<ledger::Kind> ledgerKind{ledger::Kind::All, ledger::Kind::Debts,
                                               ledger::Kind::Collections};

// The customer book: tblislem's credit lines and collections of a tblmusteri row.
PartyBookKind customerBook() {
    PartyBookKind kind;
    kind.ledger = runningbalance::customerLedger();
    kind.record = &customers::byNumber;
    useLineModule(kind, ledgerKind, &ledger::lines, &ledger::remove, &ledger::removeAll);
    // The first load computes quietly, without a progress window.
    kind.ensureBalances = [](Database& db, qint64 customer, const PartyBookKind::Progress&) {
        ledger::ensureBalances(db, customer);
    };
    kind.saveNote = &customers::saveNote;
    kind.noteLength = customers::noteLength;
    kind.columns = lineColumns();
    kind.columnWidths = {{0, 210}, {2, 70}, {3, 60}, {5, 70}};
    kind.party = {QStringLiteral("Müşteri"), QStringLiteral("müşteri")};
    kind.addDecrease = {QStringLiteral("Tahsilat Ekle"), QStringLiteral("mnu_tahsilatekle")};
    return kind;
}

} // namespace

frmdefter::frmdefter(Screens screens)
    : ui(std::make_unique<Ui::frmdefter>()), screens_(std::move(screens)) {
    ui->setupUi(this);
    ui->dt_kayittarihi->setSpecialValueText(QStringLiteral(" "));
    for (QLineEdit* phone : {ui->Edit3, ui->Edit4, ui->Edit5})
        phone->setInputMask(masks::phoneGroups);
    // Later screens bring their commands with them.
    ui->SpeedButton5->setVisible(bool(screens_.printStatement));
    ui->btn_borcdetay->setVisible(bool(screens_.debtDetail));
    ui->SpeedButton6->setVisible(bool(screens_.updatePrices));

    PartyBookScreen own;
    own.fillHeader = [this](const RowRef& customer) { fillHeader(customer); };
    own.clearHeader = [this] { clearHeader(); };
    own.showTotals = [this](qint64 customer) { showTotals(customer); };
    useSearch(own, screens_.search, CustomerSearchMode::Defter);
    own.addIncrease = [this] { screens_.newCreditLine(); };
    own.addDecrease = [this] { screens_.newCollection(); };
    own.correctIncrease = [this](qint64 line) { screens_.correctCreditLine(line); };
    own.correctDecrease = [this](qint64 line) { screens_.correctCollection(line); };
    book_ = new PartyBook(this, customerBook(),
                          {ui->DBGrid1,
                           ui->cmbox_kayitlar,
                           ui->mm_aciklama,
                           ui->Label9,
                           {ui->nav_first, ui->nav_prior, ui->nav_next, ui->nav_last},
                           ui->SpeedButton1,
                           ui->SpeedButton2,
                           ui->SpeedButton3,
                           ui->SpeedButton5},
                          std::move(own));

    const std::pair<QPushButton*, void (frmdefter::*)()> buttons[] = {
        {ui->SpeedButton6, &frmdefter::updatePrices},
        {ui->btn_borcdetay, &frmdefter::openDebtDetail},
        {ui->SpeedButton5, &frmdefter::printStatement}};
    for (const auto& [button, command] : buttons)
        connectCommand(button, &QPushButton::clicked, this,
                       [this, command] { (this->*command)(); });
    connect(ui->SpeedButton4, &QPushButton::clicked, this, &QDialog::reject);
    auto* deleteKey = new QShortcut(QKeySequence(Qt::Key_Delete), ui->DBGrid1, nullptr, nullptr,
                                    Qt::WidgetShortcut);
    connectCommand(deleteKey, &QShortcut::activated, this, [this] { book_->deleteSelected(); });
    book_->addMenuItem(QStringLiteral("İade Al"), QStringLiteral("mnu_iadeal"),
                       [this] { takeBack(); });
    if (screens_.debtDetail)
        book_->addMenuItem(QStringLiteral("Borç Detayı"), QStringLiteral("mnu_borcdetay"),
                           [this] { openDebtDetail(); });
}

// Defined here, where the Ui class is complete and can be deleted.
frmdefter::~frmdefter() = default;

void frmdefter::openAccountOf(const RowRef& customer) {
    book_->load(customer);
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
    QDialog::done(result);
    book_->closed();
}

void frmdefter::clearHeader() {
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

void frmdefter::showTotals(qint64 customer) {
    const ledger::Totals totals = ledger::totals(db(), customer);
    ui->edt_toplammiktar->setText(quantityText(totals.quantity));
    totals_ = {currencyText(totals.debts), currencyText(totals.collections),
               currencyText(totals.balance()), currencyText(totals.balance())};
    ui->edt_toplamborc->setText(totals_.toplamBorc);
    ui->edt_toplamtahsilat->setText(totals_.toplamTahsilat);
    ui->edt_toplambakiye->setText(totals_.toplamBakiye);
    ui->edt_bakiye->setText(totals_.bakiye);
}

std::optional<LoadedCustomer> frmdefter::loadedCustomer() {
    const std::optional<qint64> loaded = book_->loaded();
    if (!loaded)
        return std::nullopt;
    const RowSet record = customers::byNumber(db(), *loaded);
    if (record.isEmpty())
        return std::nullopt;
    return customerOf(record.row(0));
}

void frmdefter::showSaved(qint64 lineKey) {
    book_->reload(lineKey);
}

BookTotalsTexts frmdefter::totalsTexts() const {
    return totals_;
}

void frmdefter::updatePrices() {
    if (!book_->allowsEntry())
        return;
    screens_.updatePrices(ledgerKind(book_->filter()), this);
    book_->reload();
}

void frmdefter::printStatement() {
    if (book_->requireLoaded() && book_->partyStillThere())
        screens_.printStatement(*loadedCustomer(), this);
}

void frmdefter::openDebtDetail() {
    const std::optional<RowRef> line = book_->selectedLine();
    if (!line || !(line->money(QStringLiteral("Borc")) > Money()))
        return;
    const qint64 key = line->integer(QStringLiteral("Sirano"));
    screens_.debtDetail(key, this);
    book_->reload(key);
}

void frmdefter::takeBack() {
    const std::optional<RowRef> line = book_->lineToChange();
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
    book_->reload();
}
