#include "customers/frmtahsilat.h"

#include "cash/cashbook.h"
#include "common/entryclock.h"
#include "common/entrykeys.h"
#include "common/errorreport.h"
#include "common/keyfilters.h"
#include "common/moneyedit.h"
#include "common/numbercheck.h"
#include "common/paperhandback.h"
#include "common/progresswindow.h"
#include "common/prompts.h"
#include "customers/lineentry.h"
#include "data/clock.h"
#include "data/dates.h"
#include "data/settings.h"
#include "platform/sound.h"
#include "ui_frmtahsilat.h"

namespace {

const QString errorCaption = QStringLiteral("Hata");
// Yapilan holds 100 characters; the description leaves room for the mark.
const int descriptionLength = 100 - int(ledger::collectionMark.size());

} // namespace

frmtahsilat::frmtahsilat(AccountBook& book, CollectionEntryServices services)
    : CustomerLineEntry(book), ui(std::make_unique<Ui::frmtahsilat>()),
      services_(std::move(services)) {
    ui->setupUi(this);
    clock_ = new EntryClock(ui->dtp_saat);
    ui->edt_aciklama->setMaxLength(descriptionLength);
    ui->cmbox_paratipi->addItems(cashbook::moneyTypes);
    ui->cmbox_paratipi->setCurrentText(QStringLiteral("Nakit"));
    // The cash book's Tip holds ten characters.
    ui->cmbox_paratipi->lineEdit()->setMaxLength(10);
    // Every character typed on this screen is put in Turkish upper case.
    KeyFilter::turkishUpperCase(ui->edt_aciklama);
    KeyFilter::turkishUpperCase(ui->cmbox_paratipi->lineEdit());
    ui->btn_cekekle->setVisible(bool(services_.openChequeBook));
    ui->btn_senetdefterindeekle->setVisible(bool(services_.openNoteBook));

    EntryFormKeys::install(this)
        .enterMovesOn()
        .arrowsMove()
        .f5Presses(ui->SpeedButton2)
        .escapePresses(ui->SpeedButton3);
    bindSaveButtons(ui->SpeedButton1, ui->SpeedButton2, ui->SpeedButton3);
    connectCommand(ui->btn_cekekle, &QPushButton::clicked, this,
                   [this] { services_.openChequeBook(this); });
    connectCommand(ui->btn_senetdefterindeekle, &QPushButton::clicked, this,
                   [this] { services_.openNoteBook(this); });
    connect(ui->chkbx_dekont, &QCheckBox::toggled, ui->chkbox_termaldekont, &QWidget::setEnabled);

    const QDateTime now = currentClock().now();
    ui->dtp_tarih->setDate(now.date());
    clock_->hold(now.time());
}

frmtahsilat::~frmtahsilat() = default;

void frmtahsilat::openNew() {
    corrected_.reset();
    paper_.reset();
    ui->edt_aciklama->clear();
    ui->Edit2->setMoney(Money());
    ui->dtp_tarih->setDate(currentClock().today());
    clock_->follow();
    ui->SpeedButton1->setEnabled(true);
    ui->edt_aciklama->setFocus();
    exec();
}

void frmtahsilat::openCorrection(qint64 lineKey) {
    const std::optional<ledger::Stored> stored = correctedLine(lineKey);
    if (!stored)
        return;
    corrected_ = lineKey;
    paper_.reset();
    ui->edt_aciklama->setText(ledger::collectionDescription(stored->line.yapilan));
    ui->Edit2->setMoney(stored->line.tahsilat);
    ui->dtp_tarih->setDate(stored->line.tarih);
    clock_->hold(stored->line.saat);
    ui->SpeedButton1->setEnabled(false);
    ui->edt_aciklama->setFocus();
    exec();
}

void frmtahsilat::fillFromCheque(qint64 chequeKey, QDate keside, Money amount) {
    fillFromPaper(chequeHandBack(keside), amount, {cashbook::SourceKind::Cheque, chequeKey});
}

void frmtahsilat::fillFromNote(qint64 noteKey, QDate odeme, Money amount) {
    fillFromPaper(noteHandBack(odeme), amount, {cashbook::SourceKind::Note, noteKey});
}

void frmtahsilat::fillFromPaper(const PaperHandBack& paper, Money amount, cashbook::Source source) {
    ui->edt_aciklama->setText(paper.description);
    ui->Edit2->setMoney(amount);
    ui->cmbox_paratipi->setCurrentText(paper.type);
    paper_ = source;
    paperType_ = paper.type;
}

std::optional<cashbook::Source> frmtahsilat::chosenPaper() const {
    if (paper_ && ui->cmbox_paratipi->currentText() == paperType_)
        return paper_;
    return std::nullopt;
}

void frmtahsilat::done(int result) {
    clock_->stop();
    ui->SpeedButton1->setEnabled(true);
    paper_.reset();
    CustomerLineEntry::done(result);
}

std::optional<ledger::Line> frmtahsilat::typedLine() {
    if (!numberBoxesRead({ui->Edit2}))
        return std::nullopt;
    const QString description = ui->edt_aciklama->text();
    // numberBoxesRead has just accepted the box, which is what allows the dereference.
    const Money amount = *ui->Edit2->money();
    // Trimming serves the test only: a description of blanks is refused, but other text is stored
    // with its blanks as typed.
    if (description.trimmed().isEmpty() || amount.isZero()) {
        showMessage(QStringLiteral("Açıklama veya Tahsilat Kısmı Boş Geçilemez  !"), errorCaption,
                    Prompts::Icon::Error);
        return std::nullopt;
    }
    if (amount < Money()) {
        showMessage(QStringLiteral("Tahsilat tutarı eksi olamaz."), errorCaption,
                    Prompts::Icon::Error);
        ui->Edit2->setFocus();
        return std::nullopt;
    }
    // The mark is appended below, so this limit is what keeps the whole text within the column's
    // 100 characters.
    if (description.size() > descriptionLength) {
        showMessage(
            QStringLiteral("Açıklama en fazla %1 karakter olabilir.").arg(descriptionLength),
            errorCaption, Prompts::Icon::Error);
        ui->edt_aciklama->setFocus();
        return std::nullopt;
    }
    // Only four fields are filled; the others keep their defaults, and saveCorrection therefore
    // copies just these four.
    ledger::Line line;
    line.yapilan = description + ledger::collectionMark;
    line.tahsilat = amount;
    line.tarih = ui->dtp_tarih->date();
    line.saat = dates::wholeSeconds(ui->dtp_saat->time());
    return line;
}

void frmtahsilat::saveNew(const LoadedCustomer& customer, const ledger::Line& line,
                          bool closeAfter) {
    std::optional<cashbook::Entry> posting;
    const std::optional<SettingsRow> stored = settings::loadSettings(db());
    if (stored && stored->otomatikGelir)
        posting = cashbook::Entry{line.tarih,
                                  line.saat,
                                  cashbook::Direction::In,
                                  ui->cmbox_paratipi->currentText(),
                                  customer.fullName() + QLatin1Char(' ') + ui->edt_aciklama->text(),
                                  line.tahsilat};
    qint64 key = 0;
    {
        ProgressWindow progress(this);
        key = ledger::addCollection(db(), customer.sirano, line, posting, chosenPaper(),
                                    progress.reporter());
    }
    book_.showSaved(key);
    playCashSound();
    if (ui->chkbx_dekont->isChecked())
        printReceiptOf(customer, key);
    if (closeAfter) {
        accept();
        return;
    }
    // The next collection keeps the date, the time, the money type and the boxes, not the
    // paper.
    paper_.reset();
    ui->edt_aciklama->clear();
    ui->Edit2->setMoney(Money());
    ui->edt_aciklama->setFocus();
}

void frmtahsilat::saveCorrection(const LoadedCustomer& customer, const ledger::Stored& stored,
                                 ledger::Line typed) {
    const qint64 key = *corrected_;
    // Only a collection posted into the cash book has a posting to correct with it.
    const bool correctPosting =
        ledger::hasPosting(db(), key) &&
        askYesNo(QStringLiteral("Düzeltilen tutar Kasa Defterinden de güncellensin mi ?"),
                 QStringLiteral("Güncelleme Onay İşlemi"), Prompts::Icon::Information);
    ledger::Line line = stored.line;
    line.yapilan = typed.yapilan;
    line.tahsilat = typed.tahsilat;
    line.tarih = typed.tarih;
    line.saat = typed.saat;
    ledger::correct(db(), key, line, correctPosting);
    book_.showSaved(key);
    if (ui->chkbx_dekont->isChecked())
        printReceiptOf(customer, key);
    accept();
}

void frmtahsilat::printReceiptOf(const LoadedCustomer& customer, qint64 key) {
    if (!services_.printReceipt)
        return;
    // Read back from the database, so the receipt shows the line as stored. If the line is gone,
    // nothing is printed.
    if (const std::optional<ledger::Stored> saved = ledger::find(db(), key))
        services_.printReceipt(customer, *saved, book_.totalsTexts(),
                               ui->chkbox_termaldekont->isChecked(), this);
}
