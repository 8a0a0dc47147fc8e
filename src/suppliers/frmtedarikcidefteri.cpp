#include "suppliers/frmtedarikcidefteri.h"

#include "common/confirmations.h"
#include "common/entrykeys.h"
#include "common/errorreport.h"
#include "common/grid.h"
#include "common/numberformat.h"
#include "common/progresswindow.h"
#include "common/prompts.h"
#include "common/role.h"
#include "common/textlimit.h"
#include "suppliers/frmtedarikcibul.h"
#include "ui_frmtedarikcidefteri.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>

namespace {

const QString deleteCaption = QStringLiteral("Silme Onay İşlemi");
const QColor paymentBackground(192, 220, 192);

QList<GridColumn> lineColumns() {
    const auto centred = Qt::AlignCenter;
    return {{QStringLiteral("FaturaNo"), QStringLiteral("Fatura No")},
            {QStringLiteral("Aciklama"), QStringLiteral("Açıklama")},
            {QStringLiteral("Tarih"), QStringLiteral("Tarih"), CellFormat::Date, centred},
            {QStringLiteral("Saat"), QStringLiteral("Saat"), CellFormat::Time, centred},
            {QStringLiteral("Borc"), QStringLiteral("Borç"), CellFormat::Currency},
            {QStringLiteral("Odeme"), QStringLiteral("Ödeme"), CellFormat::Currency},
            {QStringLiteral("YuruyenBakiye"), QStringLiteral("Bakiye"), CellFormat::Currency},
            {QStringLiteral("OdemeSozuTarihi"), QStringLiteral("Vade Tarihi"), CellFormat::Date,
             centred}};
}

// Payments stand out in green, whatever the list is filtered to.
RowColours lineColours(const RowRef& line) {
    if (line.money(QStringLiteral("Odeme")) != Money())
        return {{}, paymentBackground};
    return {};
}

} // namespace

frmtedarikcidefteri::frmtedarikcidefteri(Screens screens)
    : ui(std::make_unique<Ui::frmtedarikcidefteri>()), screens_(std::move(screens)) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    model_ = new GridModel(lineColumns(), this);
    model_->setRowColouring(lineColours);
    setUpGrid(ui->DBGrid1, model_);
    QHeaderView* header = ui->DBGrid1->horizontalHeader();
    header->resizeSection(1, 300);
    header->setStretchLastSection(true);
    ui->btn_cikan->setVisible(bool(screens_.newPayment));
    connectCommands();
    buildListMenu();
    clearBook();
}

frmtedarikcidefteri::~frmtedarikcidefteri() = default;

void frmtedarikcidefteri::connectCommands() {
    const std::pair<QPushButton*, void (frmtedarikcidefteri::*)()> buttons[] = {
        {ui->btn_tedarikcibul, &frmtedarikcidefteri::findSupplier},
        {ui->btn_giren, &frmtedarikcidefteri::addDebt},
        {ui->btn_cikan, &frmtedarikcidefteri::addPayment},
        {ui->btn_yazdir, &frmtedarikcidefteri::print},
        {ui->btn_sil, &frmtedarikcidefteri::deleteButton},
        {ui->SpeedButton1, &frmtedarikcidefteri::openInvoice}};
    for (const auto& [button, command] : buttons)
        connectCommand(button, &QPushButton::clicked, this,
                       [this, command] { (this->*command)(); });
    connect(ui->SpeedButton4, &QPushButton::clicked, this, &QDialog::reject);

    keysPressButtons(this, {{Qt::Key_F1, ui->btn_tedarikcibul},
                            {Qt::Key_F2, ui->btn_giren},
                            {Qt::Key_F3, ui->btn_cikan},
                            {Qt::Key_F8, ui->btn_yazdir}});

    const std::pair<QToolButton*, int> moves[] = {
        {ui->nav_first, int(frmtedarikcibul::CursorMove::First)},
        {ui->nav_prior, int(frmtedarikcibul::CursorMove::Previous)},
        {ui->nav_next, int(frmtedarikcibul::CursorMove::Next)},
        {ui->nav_last, int(frmtedarikcibul::CursorMove::Last)}};
    for (const auto& [button, move] : moves)
        connectCommand(button, &QToolButton::clicked, this, [this, move] { moveTo(move); });

    connectCommand(ui->cmbox_kayitlar, &QComboBox::currentIndexChanged, this, [this] {
        if (loaded_)
            reloadLines();
    });
    auto* saveNoteAction = new QAction(QStringLiteral("Açıklama Kaydet"), ui->mm_aciklama);
    saveNoteAction->setObjectName(QStringLiteral("mnu_aciklamakaydet"));
    connectCommand(saveNoteAction, &QAction::triggered, this, [this] { saveNote(); });
    ui->mm_aciklama->addAction(saveNoteAction);
    ui->mm_aciklama->setContextMenuPolicy(Qt::ActionsContextMenu);
    textlimit::limit(ui->mm_aciklama, suppliers::noteLength);
}

void frmtedarikcidefteri::buildListMenu() {
    auto* menu = new QMenu(ui->DBGrid1);
    menu->setObjectName(QStringLiteral("mnu_defter"));
    const auto addItem = [this](QMenu* to, const QString& text, const QString& name,
                                void (frmtedarikcidefteri::*command)()) {
        QAction* action = to->addAction(text);
        action->setObjectName(name);
        connectCommand(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
        return action;
    };
    QMenu* add = menu->addMenu(QStringLiteral("Ekle"));
    addItem(add, QStringLiteral("Borç Ekle"), QStringLiteral("mnu_borcekle"),
            &frmtedarikcidefteri::addDebt);
    if (screens_.newPayment)
        addItem(add, QStringLiteral("Ödeme Ekle"), QStringLiteral("mnu_odemeekle"),
                &frmtedarikcidefteri::addPayment);
    addItem(menu, QStringLiteral("Sil"), QStringLiteral("mnu_sil"),
            &frmtedarikcidefteri::deleteSelected);
    addItem(menu, QStringLiteral("Düzelt"), QStringLiteral("mnu_duzelt"),
            &frmtedarikcidefteri::correctSelected);
    addItem(menu, QStringLiteral("Tümünü Sil"), QStringLiteral("mnu_tumunusil"),
            &frmtedarikcidefteri::deleteAll);
    addItem(menu, QStringLiteral("Fatura Detayı"), QStringLiteral("mnu_faturadetay"),
            &frmtedarikcidefteri::openInvoice);
    ui->DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(
        ui->DBGrid1, &QWidget::customContextMenuRequested, menu,
        [this, menu](const QPoint& at) { menu->popup(ui->DBGrid1->viewport()->mapToGlobal(at)); });
}

void frmtedarikcidefteri::showFromMainWindow() {
    show();
    raise();
    activateWindow();
    findSupplier();
}

void frmtedarikcidefteri::receiveSupplier(const RowRef& supplier) {
    {
        const QSignalBlocker quiet(ui->cmbox_kayitlar);
        ui->cmbox_kayitlar->setCurrentIndex(0);
    }
    load(supplier);
}

void frmtedarikcidefteri::done(int result) {
    // Closing closes the list: every command needs a supplier loaded again.
    loaded_.reset();
    model_->clear();
    QDialog::done(result);
}

void frmtedarikcidefteri::clearBook() {
    loaded_.reset();
    model_->clear();
    for (QLineEdit* box : ui->headerGrid->parentWidget()->findChildren<QLineEdit*>())
        box->clear();
    ui->mm_adres->clear();
    ui->mm_aciklama->clear();
}

void frmtedarikcidefteri::load(const RowRef& chosen) {
    const qint64 kimlik = chosen.integer(QStringLiteral("Kimlik"));
    const RowSet record = suppliers::byKey(db(), kimlik);
    if (record.isEmpty()) {
        clearBook();
        showMessage(
            QStringLiteral("Tedarikçi kaydı bulunamadı; başka bir ekranda silinmiş olabilir."),
            QStringLiteral("Tedarikçi Seç"), Prompts::Icon::Information);
        return;
    }
    fillHeader(record.row(0));
    loaded_ = kimlik;
    {
        // The first load of a supplier computes its balances once; later loads trust them.
        ProgressWindow progress(this);
        suppliers::ensureBalances(db(), kimlik, progress.reporter());
    }
    reloadLines();
    if (model_->rowCount() > 0)
        ui->DBGrid1->selectRow(model_->rowCount() - 1);
}

void frmtedarikcidefteri::fillHeader(const RowRef& s) {
    ui->edt_kodu->setText(QString::number(s.integer(QStringLiteral("Kimlik"))));
    const std::pair<QLineEdit*, const char*> boxes[] = {{ui->edt_tedarikcifirma, "Adi"},
                                                        {ui->edt_sektoru, "Sektoru"},
                                                        {ui->edt_yetkili_adi, "KisiAdi"},
                                                        {ui->edt_yetkili_soyadi, "KisiSoyadi"},
                                                        {ui->edt_telefonu, "Telefon"},
                                                        {ui->edt_cep, "Cep"},
                                                        {ui->edt_fax, "Fax"},
                                                        {ui->edt_email, "Email"},
                                                        {ui->edt_vergid, "VergiDairesi"},
                                                        {ui->edt_vergin, "VergiNumarasi"}};
    for (const auto& [box, column] : boxes)
        box->setText(s.text(QString::fromLatin1(column)));
    ui->mm_adres->setPlainText(s.text(QStringLiteral("Adres")));
    ui->mm_aciklama->setPlainText(s.text(QStringLiteral("Aciklama")));
}

QString frmtedarikcidefteri::loadedName() const {
    return loaded_ ? ui->edt_tedarikcifirma->text() : QString();
}

suppliers::Kind frmtedarikcidefteri::kind() const {
    switch (ui->cmbox_kayitlar->currentIndex()) {
    case 1:
        return suppliers::Kind::Debts;
    case 2:
        return suppliers::Kind::Payments;
    default:
        return suppliers::Kind::All;
    }
}

void frmtedarikcidefteri::reloadLines(std::optional<qint64> select) {
    if (!loaded_)
        return;
    model_->setRows(suppliers::lines(db(), *loaded_, kind()));
    refreshTotals();
    if (!select)
        return;
    const RowSet& rows = model_->rows();
    for (int row = 0; row < rows.recordCount(); ++row) {
        if (rows.row(row).integer(QStringLiteral("Kimlik")) == *select) {
            ui->DBGrid1->selectRow(row);
            return;
        }
    }
}

void frmtedarikcidefteri::refreshTotals() {
    const suppliers::Totals totals = suppliers::totals(db(), *loaded_);
    ui->edt_toplamborc->setText(currencyText(totals.debts));
    ui->edt_toplamodeme->setText(currencyText(totals.payments));
    ui->edt_bakiye->setText(currencyText(totals.balance()));
}

void frmtedarikcidefteri::showSaved(qint64 lineKey) {
    reloadLines(lineKey);
}

std::optional<RowRef> frmtedarikcidefteri::selectedLine() const {
    const QModelIndex current = ui->DBGrid1->currentIndex();
    if (!loaded_ || !current.isValid() || current.row() >= model_->rowCount())
        return std::nullopt;
    return model_->rowAt(current.row());
}

bool frmtedarikcidefteri::requireLoaded() {
    if (loaded_)
        return true;
    showMessage(QStringLiteral("Önce \"Tedarikçi Bul\" butonuna tıklayarak bir tedarikçi seçiniz."),
                QStringLiteral("Tedarikçi Seç"), Prompts::Icon::Information);
    return false;
}

bool frmtedarikcidefteri::supplierStillThere() {
    if (loaded_ && !suppliers::byKey(db(), *loaded_).isEmpty())
        return true;
    clearBook();
    showMessage(QStringLiteral("Tedarikçi kaydı bulunamadı; başka bir ekranda silinmiş olabilir."),
                QStringLiteral("Tedarikçi Seç"), Prompts::Icon::Information);
    return false;
}

void frmtedarikcidefteri::findSupplier() {
    frmtedarikcibul& search = screens_.search();
    search.setDisplay(SupplierSearchMode::Defter);
    search.openModal();
}

void frmtedarikcidefteri::addDebt() {
    if (requireLoaded() && roleGateAllows() && supplierStillThere())
        screens_.newDebt();
}

void frmtedarikcidefteri::addPayment() {
    if (screens_.newPayment && requireLoaded() && roleGateAllows() && supplierStillThere())
        screens_.newPayment();
}

void frmtedarikcidefteri::print() {
    if (!requireLoaded())
        return;
    if (screens_.hasPrinter && !screens_.hasPrinter()) {
        showMessage(QStringLiteral("Bilgisayarınızda yüklü veya varsayılan yazıcı yok.\r"
                                   "Raporu görüntüleyebilmek için Aygıtlar ve Yazıcılar ekranından "
                                   "gerekli ayarları yapınız."),
                    QStringLiteral("Yazıcı Uyarısı"), Prompts::Icon::Information);
        return;
    }
    if (supplierStillThere())
        screens_.printStatement(*loaded_);
}

void frmtedarikcidefteri::deleteButton() {
    if (requireLoaded())
        deleteSelected();
}

void frmtedarikcidefteri::deleteSelected() {
    if (!roleGateAllows())
        return;
    const std::optional<RowRef> line = selectedLine();
    if (!line || !supplierStillThere())
        return;
    const qint64 key = line->integer(QStringLiteral("Kimlik"));
    if (!askYesNo(QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"), deleteCaption,
                  Prompts::Icon::Information))
        return;
    {
        ProgressWindow progress(this);
        suppliers::removeLine(db(), key, progress.reporter());
    }
    reloadLines();
}

void frmtedarikcidefteri::correctSelected() {
    if (!roleGateAllows())
        return;
    const std::optional<RowRef> line = selectedLine();
    if (!line || !supplierStillThere())
        return;
    const qint64 key = line->integer(QStringLiteral("Kimlik"));
    const bool debt = line->money(QStringLiteral("Borc")) != Money();
    const bool payment = line->money(QStringLiteral("Odeme")) != Money();
    if (payment && !debt) {
        if (screens_.correctPayment)
            screens_.correctPayment(key);
    } else if (!payment) {
        screens_.correctDebt(key);
    }
}

void frmtedarikcidefteri::deleteAll() {
    if (!roleGateAllows())
        return;
    if (!loaded_ || model_->rowCount() == 0) {
        showMessage(QStringLiteral("Silinecek Kayıt Yok !"), QStringLiteral("Uyarı"),
                    Prompts::Icon::Information);
        return;
    }
    if (!supplierStillThere())
        return;
    if (!askYesNo(QStringLiteral("Bütün İşlemleri Silmek İstediğinize Emin misiniz ?"),
                  deleteCaption, Prompts::Icon::Information) ||
        !askYesNo(QStringLiteral("Bu İşlemin Geri Dönüşü Yoktur. Devam Etmek İstiyor musunuz ?"),
                  deleteCaption, Prompts::Icon::Information) ||
        !confirmBulkDelete())
        return;
    {
        ProgressWindow progress(this);
        suppliers::removeAll(db(), *loaded_, kind(), progress.reporter());
    }
    reloadLines();
}

void frmtedarikcidefteri::openInvoice() {
    const std::optional<RowRef> line = selectedLine();
    if (!line || !(line->money(QStringLiteral("Borc")) > Money()))
        return;
    const qint64 key = line->integer(QStringLiteral("Kimlik"));
    screens_.invoiceDetail(key, line->text(QStringLiteral("FaturaNo")), loadedName());
    reloadLines(key);
}

void frmtedarikcidefteri::saveNote() {
    if (!loaded_)
        return;
    const QString note = ui->mm_aciklama->toPlainText();
    if (note.size() > suppliers::noteLength) {
        showMessage(
            QStringLiteral("Açıklama için karakter sayısını aştınız. Lütfen açıklamanızı daha kısa "
                           "yazınız. "),
            QStringLiteral("Fazla Karakter"), Prompts::Icon::Information);
        return;
    }
    if (supplierStillThere())
        suppliers::saveNote(db(), *loaded_, note);
}

void frmtedarikcidefteri::moveTo(int move) {
    const std::optional<RowRef> supplier =
        screens_.search().moveCursor(static_cast<frmtedarikcibul::CursorMove>(move));
    if (supplier)
        receiveSupplier(*supplier);
}
