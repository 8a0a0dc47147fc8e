#include "suppliers/frmtedarikcidefteri.h"

#include "common/errorreport.h"
#include "common/grid.h"
#include "common/numberformat.h"
#include "common/prompts.h"
#include "suppliers/frmtedarikcibul.h"
#include "ui_frmtedarikcidefteri.h"

namespace {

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

constexpr FilterKinds<suppliers::Kind> supplierKind{suppliers::Kind::All, suppliers::Kind::Debts,
                                                    suppliers::Kind::Payments};

// The supplier book: tbltedarikciislem's debts and payments of a tbltedarikci row.
PartyBookKind supplierBook() {
    PartyBookKind kind;
    kind.ledger = suppliers::book();
    kind.record = &suppliers::byKey;
    useLineModule(kind, supplierKind, &suppliers::lines, &suppliers::removeLine,
                  &suppliers::removeAll);
    kind.ensureBalances = &suppliers::ensureBalances;
    kind.saveNote = &suppliers::saveNote;
    kind.noteLength = suppliers::noteLength;
    // It asks for a supplier before the role gate, and keeps the last supplier's header when
    // it is closed.
    kind.gateFirst = false;
    kind.startsEmpty = false;
    kind.columns = lineColumns();
    kind.columnWidths = {{1, 300}};
    kind.party = {QStringLiteral("Tedarikçi"), QStringLiteral("tedarikçi")};
    kind.addDecrease = {QStringLiteral("Ödeme Ekle"), QStringLiteral("mnu_odemeekle")};
    return kind;
}

} // namespace

frmtedarikcidefteri::frmtedarikcidefteri(Screens screens)
    : ui(std::make_unique<Ui::frmtedarikcidefteri>()), screens_(std::move(screens)) {
    ui->setupUi(this);
    PartyBookScreen own;
    own.fillHeader = [this](const RowRef& supplier) { fillHeader(supplier); };
    own.clearHeader = [this] { clearHeader(); };
    own.showTotals = [this](qint64 supplier) { showTotals(supplier); };
    useSearch(own, screens_.search, SupplierSearchMode::Defter);
    own.addIncrease = [this] { screens_.newDebt(); };
    own.addDecrease = screens_.newPayment;
    own.correctIncrease = [this](qint64 line) { screens_.correctDebt(line); };
    own.correctDecrease = screens_.correctPayment;
    book_ = new PartyBook(this, supplierBook(),
                          {ui->DBGrid1,
                           ui->cmbox_kayitlar,
                           ui->mm_aciklama,
                           nullptr,
                           {ui->nav_first, ui->nav_prior, ui->nav_next, ui->nav_last},
                           ui->btn_tedarikcibul,
                           ui->btn_giren,
                           ui->btn_cikan,
                           ui->btn_yazdir},
                          std::move(own));

    connectCommand(ui->btn_yazdir, &QPushButton::clicked, this, [this] { print(); });
    // The button deletes as the menu does, once a supplier is loaded.
    connectCommand(ui->btn_sil, &QPushButton::clicked, this, [this] {
        if (book_->requireLoaded())
            book_->deleteSelected();
    });
    connectCommand(ui->SpeedButton1, &QPushButton::clicked, this, [this] { openInvoice(); });
    connect(ui->SpeedButton4, &QPushButton::clicked, this, &QDialog::reject);
    book_->addMenuItem(QStringLiteral("Fatura Detayı"), QStringLiteral("mnu_faturadetay"),
                       [this] { openInvoice(); });
}

frmtedarikcidefteri::~frmtedarikcidefteri() = default;

void frmtedarikcidefteri::done(int result) {
    QDialog::done(result);
    book_->closed();
}

void frmtedarikcidefteri::clearHeader() {
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->clear();
    ui->mm_adres->clear();
    ui->mm_aciklama->clear();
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

void frmtedarikcidefteri::showTotals(qint64 supplier) {
    const suppliers::Totals totals = suppliers::totals(db(), supplier);
    ui->edt_toplamborc->setText(currencyText(totals.debts));
    ui->edt_toplamodeme->setText(currencyText(totals.payments));
    ui->edt_bakiye->setText(currencyText(totals.balance()));
}

std::optional<qint64> frmtedarikcidefteri::loadedSupplier() const {
    return book_->loaded();
}

QString frmtedarikcidefteri::loadedName() const {
    return book_->loaded() ? ui->edt_tedarikcifirma->text() : QString();
}

void frmtedarikcidefteri::showSaved(qint64 lineKey) {
    book_->reload(lineKey);
}

void frmtedarikcidefteri::print() {
    if (!book_->requireLoaded())
        return;
    if (screens_.hasPrinter && !screens_.hasPrinter()) {
        showMessage(QStringLiteral("Bilgisayarınızda yüklü veya varsayılan yazıcı yok.\r"
                                   "Raporu görüntüleyebilmek için Aygıtlar ve Yazıcılar ekranından "
                                   "gerekli ayarları yapınız."),
                    QStringLiteral("Yazıcı Uyarısı"), Prompts::Icon::Information);
        return;
    }
    if (book_->partyStillThere())
        screens_.printStatement(*book_->loaded());
}

void frmtedarikcidefteri::openInvoice() {
    const std::optional<RowRef> line = book_->selectedLine();
    if (!line || !(line->money(QStringLiteral("Borc")) > Money()))
        return;
    const qint64 key = line->integer(QStringLiteral("Kimlik"));
    screens_.invoiceDetail(key, line->text(QStringLiteral("FaturaNo")), loadedName());
    book_->reload(key);
}
