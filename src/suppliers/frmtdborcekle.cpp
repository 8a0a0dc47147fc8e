#include "suppliers/frmtdborcekle.h"

#include "common/entryclock.h"
#include "common/entrykeys.h"
#include "common/entrysave.h"
#include "common/errorreport.h"
#include "common/keyfilters.h"
#include "common/numbercheck.h"
#include "common/progresswindow.h"
#include "common/prompts.h"
#include "data/clock.h"
#include "data/dates.h"
#include "suppliers/frmtedarikcidefteri.h"
#include "suppliers/suppliers.h"
#include "ui_frmtdborcekle.h"

namespace {

const QString emptyCaption = QStringLiteral("Lütfen Boş Bırakmayınız");

} // namespace

frmtdborcekle::frmtdborcekle(frmtedarikcidefteri& book)
    : ui(std::make_unique<Ui::frmtdborcekle>()), book_(book) {
    ui->setupUi(this);
    clock_ = new EntryClock(ui->dtpsaat);
    // Takes the larger of both sizes in each direction: a hint of 400 x 300 and a size of 380 x
    // 320 give 400 x 320.
    setFixedSize(sizeHint().expandedTo(size()));
    KeyFilter::turkishUpperCase(ui->edt_faturano);
    KeyFilter::turkishUpperCase(ui->edt_aciklama);
    EntryFormKeys::install(this).enterMovesOn().escapeCloses();
    connectCommand(ui->btnekle, &QPushButton::clicked, this, [this] { save(); });
    connect(ui->btnvazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cb_vadetarihi, &QCheckBox::toggled, ui->dtp_vadetarihi, &QWidget::setEnabled);
    // Closing, by any way, abandons a correction and stops the clock.
    connect(this, &QDialog::finished, this, [this] {
        clock_->stop();
        corrected_.reset();
    });
}

frmtdborcekle::~frmtdborcekle() = default;

void frmtdborcekle::openNew() {
    corrected_.reset();
    ui->btnekle->setText(QStringLiteral("Ekle"));
    ui->edt_faturano->clear();
    ui->edt_aciklama->clear();
    ui->edt_borc->setMoney(Money());
    const QDate today = currentClock().today();
    ui->dtptarih->setDate(today);
    // A new debt's time box is left to the running clock, while a correction holds the stored
    // time.
    clock_->follow();
    ui->dtp_vadetarihi->setDate(today);
    ui->cb_vadetarihi->setChecked(false);
    ui->edt_faturano->setFocus();
    exec();
}

void frmtdborcekle::openCorrection(qint64 lineKey) {
    const std::optional<suppliers::StoredLine> stored = suppliers::findLine(db(), lineKey);
    if (!stored) {
        showMessage(entrysave::correctedLineGoneText(), QStringLiteral("Düzelt"),
                    Prompts::Icon::Information);
        return;
    }
    const suppliers::Debt& debt = stored->debt;
    ui->btnekle->setText(QStringLiteral("Kaydet"));
    ui->edt_faturano->setText(debt.faturaNo);
    ui->edt_aciklama->setText(debt.aciklama);
    ui->edt_borc->setMoney(debt.borc);
    ui->dtptarih->setDate(debt.tarih);
    clock_->hold(debt.saat);
    ui->cb_vadetarihi->setChecked(debt.vade.isValid());
    ui->dtp_vadetarihi->setDate(debt.vade.isValid() ? debt.vade : currentClock().today());
    ui->edt_faturano->setFocus();
    corrected_ = lineKey;
    exec();
}

void frmtdborcekle::save() {
    const std::optional<qint64> supplier = book_.loadedSupplier();
    if (!supplier) {
        showMessage(QStringLiteral("Borç ekleyebilmek için Tedarikçi Bul butonuna tıklayarak bir "
                                   "tedarikçi seçiniz."),
                    QStringLiteral("Tedarikçi Seç"), Prompts::Icon::Information);
        return;
    }
    if (ui->edt_aciklama->text().isEmpty() || ui->edt_borc->text().isEmpty()) {
        showMessage(QStringLiteral("Açıklama veya Borç Miktarı Kısmı Boş Geçilemez  !"),
                    emptyCaption, Prompts::Icon::Error);
        return;
    }
    if (!numberBoxesRead({ui->edt_borc}))
        return;
    const Money amount = *ui->edt_borc->money();
    if (amount < Money()) {
        showMessage(QStringLiteral("Borç miktarı eksi olamaz."), QStringLiteral("Hata"),
                    Prompts::Icon::Error);
        ui->edt_borc->setFocus();
        return;
    }
    if (amount.isZero()) {
        showMessage(QStringLiteral("Borç Miktarı Kısmı Boş Geçilemez  !"), emptyCaption,
                    Prompts::Icon::Error);
        ui->edt_borc->setFocus();
        return;
    }
    const QString faturaNo = ui->edt_faturano->text();
    if (suppliers::invoiceNumberTaken(db(), faturaNo, corrected_)) {
        prompts().message(QStringLiteral("Girilen fatura numarası daha önce işlemler tablosuna "
                                         "eklenmiş. Yeni kayıt yerine güncelleme işlemi "
                                         "yapabilirsiniz."),
                          QStringLiteral("Kayıt Onay"), Prompts::Icon::Question, Prompts::Ok);
        ui->edt_faturano->setFocus();
        return;
    }
    const suppliers::Debt debt{faturaNo,
                               ui->edt_aciklama->text(),
                               amount,
                               ui->dtptarih->date(),
                               dates::wholeSeconds(ui->dtpsaat->time()),
                               ui->cb_vadetarihi->isChecked() ? ui->dtp_vadetarihi->date()
                                                              : QDate()};
    qint64 key = 0;
    {
        ProgressWindow progress(this);
        if (corrected_) {
            key = *corrected_;
            suppliers::correctDebt(db(), key, debt, progress.reporter());
        } else {
            key = suppliers::addDebt(db(), *supplier, debt, progress.reporter());
        }
    }
    book_.showSaved(key);
    accept();
}
