#include "cash/frmgunsonu.h"

#include "common/entrykeys.h"
#include "common/errorreport.h"
#include "common/grid.h"
#include "common/numbercheck.h"
#include "common/numberformat.h"
#include "common/prompts.h"
#include "data/clock.h"
#include "data/dates.h"
#include "ui_frmgunsonu.h"

namespace {

const QString caption = QStringLiteral("Gün Sonu");

QString countAndAmount(qint64 count, Money amount) {
    return QStringLiteral("%1 adet   %2").arg(count).arg(currencyText(amount));
}

} // namespace

frmgunsonu::frmgunsonu(Printing printing)
    : ui(std::make_unique<Ui::frmgunsonu>()), printing_(std::move(printing)) {
    ui->setupUi(this);
    history_ = new GridModel(
        {{QStringLiteral("Tarih"), QStringLiteral("Tarih"), CellFormat::Date},
         {QStringLiteral("Saat"), QStringLiteral("Saat"), CellFormat::Text},
         {QStringLiteral("PesinSatis"), QStringLiteral("Peşin Satış"), CellFormat::Amount},
         {QStringLiteral("VadeliSatis"), QStringLiteral("Vadeli Satış"), CellFormat::Amount},
         {QStringLiteral("NakitTahsilat"), QStringLiteral("Nakit Tahsilat"), CellFormat::Amount},
         {QStringLiteral("DigerTahsilat"), QStringLiteral("Diğer Tahsilat"), CellFormat::Amount},
         {QStringLiteral("ElleGiren"), QStringLiteral("Giren"), CellFormat::Amount},
         {QStringLiteral("ElleCikan"), QStringLiteral("Çıkan"), CellFormat::Amount},
         {QStringLiteral("BeklenenNakit"), QStringLiteral("Olması Gereken"), CellFormat::Amount},
         {QStringLiteral("SayilanNakit"), QStringLiteral("Sayılan"), CellFormat::Amount},
         {QStringLiteral("Fark"), QStringLiteral("Fark"), CellFormat::Amount}},
        this);
    setUpGrid(ui->grid_gecmis, history_);
    // As on every entry form, Enter moves on and F5 saves: a close is never saved by the Enter
    // that ends the counted cash.
    EntryFormKeys::install(this).enterMovesOn().f5Presses(ui->btn_kaydet).escapeCloses();
    connectCommand(ui->btn_kaydet, &QPushButton::clicked, this, [this] { saveClose(); });
    connectCommand(ui->btn_fisyazdir, &QPushButton::clicked, this, [this] { printReceipt(); });
    connectCommand(ui->btn_a4yazdir, &QPushButton::clicked, this, [this] { printA4(); });
    connect(ui->btn_kapat, &QPushButton::clicked, this, &frmgunsonu::reject);
    connectCommand(ui->dt_tarih, &QDateEdit::dateChanged, this,
                   [this](const QDate& day) { showDay(day); });
    connect(ui->mnyedt_sayilan, &QLineEdit::textChanged, this, &frmgunsonu::updateDifference);
}

frmgunsonu::~frmgunsonu() = default;

void frmgunsonu::openModal() {
    runCommand([this] {
        const QDate today = currentClock().today();
        if (ui->dt_tarih->date() == today)
            showDay(today);
        else
            ui->dt_tarih->setDate(today);
    });
    ui->mnyedt_sayilan->setFocus();
    exec();
}

void frmgunsonu::showDay(const QDate& day) {
    if (ui->dt_tarih->date() != day) {
        const QSignalBlocker quiet(ui->dt_tarih);
        ui->dt_tarih->setDate(day);
    }
    // A day already closed shows what was saved; a new close may replace it.
    if (const std::optional<dayclose::Record> saved = dayclose::find(db(), day)) {
        showFigures(saved->figures);
        ui->mnyedt_sayilan->setMoney(saved->counted);
        ui->lbl_durum->setText(
            QStringLiteral("Bu gün %1 saatinde kapatılmış; kaydedilen rakamlar gösteriliyor.")
                .arg(dates::timeToText(saved->closedAt)));
    } else {
        showFigures(dayclose::compute(db(), day));
        ui->mnyedt_sayilan->setMoney(Money());
        ui->lbl_durum->clear();
    }
    updateDifference();
    refreshHistory();
}

void frmgunsonu::showFigures(const dayclose::Figures& f) {
    shown_ = f;
    ui->lbl_pesinsatis->setText(countAndAmount(f.cashSaleCount, f.cashSales));
    QStringList types;
    for (const dayclose::PaymentGroup& group : f.cashSalesByType)
        types << group.type + QStringLiteral(": ") + countAndAmount(group.count, group.total);
    ui->lbl_odemeturleri->setText(types.join(u'\n'));
    ui->lbl_vadelisatis->setText(countAndAmount(f.creditSaleCount, f.creditSales));
    ui->lbl_nakittahsilat->setText(currencyText(f.cashCollections));
    ui->lbl_digertahsilat->setText(currencyText(f.otherCollections));
    ui->lbl_ellegiren->setText(currencyText(f.handIn));
    ui->lbl_ellecikan->setText(currencyText(f.handOut));
    ui->lbl_nakitgiren->setText(currencyText(f.cashIn));
    ui->lbl_nakitcikan->setText(currencyText(f.cashOut));
    ui->lbl_oncekisayilan->setText(
        f.previousDay ? QStringLiteral("%1 (%2)").arg(currencyText(f.previousCounted),
                                                      dates::toShortText(*f.previousDay))
                      : currencyText(f.previousCounted));
    ui->lbl_beklenen->setText(currencyText(f.expectedCash()));
}

void frmgunsonu::updateDifference() {
    const std::optional<Money> counted = ui->mnyedt_sayilan->money();
    ui->lbl_fark->setText(counted ? currencyText(*counted - shown_.expectedCash()) : QString());
}

void frmgunsonu::refreshHistory() {
    history_->setRows(dayclose::history(db()));
}

void frmgunsonu::saveClose() {
    if (!numberBoxesRead({ui->mnyedt_sayilan}))
        return;
    const Money counted = ui->mnyedt_sayilan->money().value_or(Money());
    const QDate day = ui->dt_tarih->date();
    if (const std::optional<dayclose::Record> saved = dayclose::find(db(), day)) {
        if (!askYesNo(QStringLiteral("%1 günü saat %2'de kapatılmış (sayılan nakit %3).\rYeni "
                                     "kapanış öncekinin yerine kaydedilsin mi?")
                          .arg(dates::toShortText(day), dates::timeToText(saved->closedAt),
                               currencyText(saved->counted)),
                      caption, Prompts::Icon::Question))
            return;
    }
    // The figures as they stand now, not as the screen showed an earlier close.
    const dayclose::Figures figures = dayclose::compute(db(), day);
    dayclose::save(db(), figures, counted, currentClock().now().time());
    showDay(day);
    showMessage(QStringLiteral("Gün sonu kaydedildi."), caption, Prompts::Icon::Information);
}

std::optional<dayclose::Record> frmgunsonu::savedCloseToPrint() {
    std::optional<dayclose::Record> saved = dayclose::find(db(), ui->dt_tarih->date());
    if (!saved)
        showMessage(QStringLiteral("Bu günün kapanışı yapılmamış. Önce \"Gün Sonunu Kaydet\" ile "
                                   "kaydediniz."),
                    caption, Prompts::Icon::Warning);
    return saved;
}

void frmgunsonu::printReceipt() {
    if (const std::optional<dayclose::Record> saved = savedCloseToPrint();
        saved && printing_.receipt)
        printing_.receipt(*saved);
}

void frmgunsonu::printA4() {
    if (const std::optional<dayclose::Record> saved = savedCloseToPrint(); saved && printing_.a4)
        printing_.a4(*saved, this);
}
