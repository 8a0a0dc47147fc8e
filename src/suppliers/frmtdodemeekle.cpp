#include "suppliers/frmtdodemeekle.h"

#include "cash/cashbook.h"
#include "common/entryclock.h"
#include "common/entrykeys.h"
#include "common/entrysave.h"
#include "common/errorreport.h"
#include "common/keyfilters.h"
#include "common/numbercheck.h"
#include "common/paperhandback.h"
#include "common/progresswindow.h"
#include "common/prompts.h"
#include "data/clock.h"
#include "data/dates.h"
#include "data/settings.h"
#include "suppliers/frmtedarikcidefteri.h"
#include "ui_frmtdodemeekle.h"

namespace {

const QString emptyText = QStringLiteral("Açıklama veya Ödeme Miktarı Kısmı Boş Geçilemez  !");
const QString emptyCaption = QStringLiteral("Lütfen Boş Bırakmayınız");

} // namespace

frmtdodemeekle::frmtdodemeekle(frmtedarikcidefteri& book, SupplierPaymentServices services)
    : ui(std::make_unique<Ui::frmtdodemeekle>()), book_(book), services_(std::move(services)) {
    ui->setupUi(this);
    clock_ = new EntryClock(ui->dtpsaat);
    // The limit also cuts text set from code, so a description filled in from a cheque or note
    // cannot exceed it either.
    ui->edt_aciklama->setMaxLength(suppliers::descriptionLength);
    ui->cmbox_paratipi->addItems(cashbook::moneyTypes);
    // This is just the starting type: openNew() leaves the box alone, so the type last used
    // carries over to the next payment.
    ui->cmbox_paratipi->setCurrentText(QStringLiteral("Nakit"));
    // The cash book's Tip holds ten characters.
    ui->cmbox_paratipi->lineEdit()->setMaxLength(10);
    KeyFilter::turkishUpperCase(ui->edt_aciklama);
    // Both visibilities must be settled before the size is fixed below, because a layout leaves
    // hidden widgets out of its size hint.
    ui->btn_cekekle->setVisible(bool(services_.openChequeBook));
    ui->btn_senetdefterindeekle->setVisible(bool(services_.openNoteBook));
    // As tall as the boxes and the buttons shown need, no taller.
    setFixedSize(qMax(width(), sizeHint().width()), sizeHint().height());

    EntryFormKeys::install(this).enterMovesOn().escapeCloses();
    connectCommand(ui->btn_ekle, &QPushButton::clicked, this, [this] { save(); });
    connect(ui->btn_vazgec, &QPushButton::clicked, this, &QDialog::reject);
    // The service is called without a test because its button is hidden when the service is empty;
    // calling an empty std::function would throw.
    connectCommand(ui->btn_cekekle, &QPushButton::clicked, this,
                   [this] { services_.openChequeBook(this); });
    connectCommand(ui->btn_senetdefterindeekle, &QPushButton::clicked, this,
                   [this] { services_.openNoteBook(this); });
}

frmtdodemeekle::~frmtdodemeekle() = default;

void frmtdodemeekle::openNew() {
    corrected_.reset();
    chosenCheque_.reset();
    paper_.reset();
    ui->btn_ekle->setText(QStringLiteral("Ekle"));
    ui->edt_aciklama->clear();
    ui->edt_odeme->setMoney(Money());
    ui->dtptarih->setDate(currentClock().today());
    clock_->follow();
    ui->edt_aciklama->setFocus();
    exec();
}

void frmtdodemeekle::openCorrection(qint64 lineKey) {
    const std::optional<suppliers::Payment> stored = suppliers::findPayment(db(), lineKey);
    if (!stored) {
        showMessage(entrysave::correctedLineGoneText(), QStringLiteral("Düzelt"),
                    Prompts::Icon::Information);
        return;
    }
    corrected_ = lineKey;
    chosenCheque_.reset();
    paper_.reset();
    ui->btn_ekle->setText(QStringLiteral("Kaydet"));
    ui->edt_aciklama->setText(stored->aciklama);
    ui->edt_odeme->setMoney(stored->odeme);
    ui->dtptarih->setDate(stored->tarih);
    clock_->hold(stored->saat);
    ui->edt_aciklama->setFocus();
    exec();
}

void frmtdodemeekle::fillFromCheque(qint64 chequeKey, QDate keside, Money amount) {
    fillFromPaper(chequeHandBack(keside), amount, {cashbook::SourceKind::ChequeOut, chequeKey});
    chosenCheque_ = chequeKey;
}

void frmtdodemeekle::fillFromNote(qint64 noteKey, QDate due, Money amount) {
    fillFromPaper(noteHandBack(due), amount, {cashbook::SourceKind::NoteOut, noteKey});
}

void frmtdodemeekle::fillFromPaper(const PaperHandBack& paper, Money amount,
                                   cashbook::Source source) {
    ui->edt_aciklama->setText(paper.description);
    ui->edt_odeme->setMoney(amount);
    ui->cmbox_paratipi->setCurrentText(paper.type);
    paper_ = source;
    paperType_ = paper.type;
}

std::optional<cashbook::Source>
frmtdodemeekle::chosenPaper(const suppliers::Payment& payment) const {
    if (paper_ && payment.paraTipi == paperType_)
        return paper_;
    return std::nullopt;
}

// Closing, by any way, abandons a correction and forgets the chosen cheque.
void frmtdodemeekle::done(int result) {
    clock_->stop();
    corrected_.reset();
    chosenCheque_.reset();
    paper_.reset();
    QDialog::done(result);
}

// The checks run from cheap to specific: blank boxes, unreadable number, zero, then negative. The
// first that fails shows its message and ends the call, so save() writes nothing and the screen
// stays open for another try.
std::optional<suppliers::Payment> frmtdodemeekle::typedPayment() {
    const QString description = ui->edt_aciklama->text();
    if (description.trimmed().isEmpty() || ui->edt_odeme->text().trimmed().isEmpty()) {
        showMessage(emptyText, emptyCaption, Prompts::Icon::Error);
        return std::nullopt;
    }
    // This has to pass before money() is dereferenced below, since text that is not a number
    // yields no amount.
    if (!numberBoxesRead({ui->edt_odeme}))
        return std::nullopt;
    const Money amount = *ui->edt_odeme->money();
    // A payment of nothing would stand in the book as neither a debt nor a payment.
    if (amount.isZero()) {
        showMessage(emptyText, emptyCaption, Prompts::Icon::Error);
        ui->edt_odeme->setFocus();
        return std::nullopt;
    }
    if (amount < Money()) {
        showMessage(QStringLiteral("Ödeme miktarı eksi olamaz."), emptyCaption,
                    Prompts::Icon::Error);
        ui->edt_odeme->setFocus();
        return std::nullopt;
    }
    suppliers::Payment payment;
    // Trimming served the blank test alone; the description is passed on as typed, outer spaces
    // included.
    payment.aciklama = description;
    payment.odeme = amount;
    payment.tarih = ui->dtptarih->date();
    payment.saat = dates::wholeSeconds(ui->dtpsaat->time());
    payment.paraTipi = ui->cmbox_paratipi->currentText();
    return payment;
}

// A loaded supplier is required for a correction too, although saveCorrection() then works from
// the line's key alone.
void frmtdodemeekle::save() {
    const std::optional<qint64> supplier = book_.loadedSupplier();
    if (!supplier) {
        showMessage(QStringLiteral("Ödeme ekleyebilmek için Tedarikçi Bul butonuna tıklayarak "
                                   "bir tedarikçi seçiniz."),
                    QStringLiteral("Tedarikçi Seç"), Prompts::Icon::Information);
        return;
    }
    const std::optional<suppliers::Payment> payment = typedPayment();
    if (!payment)
        return;
    if (corrected_)
        saveCorrection(*corrected_, *payment);
    else
        saveNew(*supplier, *payment);
}

void frmtdodemeekle::saveNew(qint64 supplier, const suppliers::Payment& payment) {
    suppliers::PaymentEffects effects;
    const std::optional<SettingsRow> stored = settings::loadSettings(db());
    effects.postToCash = stored && stored->otomatikGider;
    effects.paper = chosenPaper(payment);
    // Only a cheque taken from the cheque book, still paid as a cheque, can be endorsed; the
    // question comes before anything is written.
    if (chosenCheque_ && payment.paraTipi == QStringLiteral("Çek") &&
        askYesNo(QStringLiteral("Seçilen çek ") + book_.loadedName() +
                     QStringLiteral(" adlı tedarikçiye Ciro Edilsin mi ?"),
                 QStringLiteral("Ciro Onayı"), Prompts::Icon::Question))
        effects.endorsedCheque = chosenCheque_;
    qint64 key = 0;
    {
        ProgressWindow progress(this);
        key = suppliers::addPayment(db(), supplier, payment, effects, progress.reporter());
    }
    book_.showSaved(key);
    accept();
}

void frmtdodemeekle::saveCorrection(qint64 key, const suppliers::Payment& payment) {
    if (!suppliers::findPayment(db(), key)) {
        showMessage(entrysave::correctedLineGoneText(), QStringLiteral("Düzelt"),
                    Prompts::Icon::Information);
        return;
    }
    // Only a payment posted into the cash book has a posting to correct with it.
    const bool correctPosting =
        suppliers::hasPosting(db(), key) &&
        askYesNo(QStringLiteral("Düzeltilen tutar Kasa Defterinden de güncellensin mi ?"),
                 QStringLiteral("Güncelleme Onay İşlemi"), Prompts::Icon::Information);
    {
        ProgressWindow progress(this);
        suppliers::correctPayment(db(), key, payment, correctPosting, progress.reporter());
    }
    book_.showSaved(key);
    accept();
}
