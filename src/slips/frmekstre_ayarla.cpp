#include "slips/frmekstre_ayarla.h"

#include "common/errorreport.h"
#include "common/grid.h"
#include "common/prompts.h"
#include "common/spreadsheet.h"
#include "data/database.h"
#include "data/dates.h"
#include "reports/statementchoices.h"
#include "slips/statementqueries.h"
#include "ui_frmekstre_ayarla.h"

namespace {

// The columns of the workbook: the line, its price, quantity and unit, when, the amounts
// and the description.
QList<SheetRow> statementSheet(const RowSet& lines) {
    using namespace statementchoices;
    QList<SheetRow> rows{textRow(
        {QStringLiteral("Satılan Ürün/Yapılan İş"), QStringLiteral("Fiyat"), QStringLiteral("Adet"),
         QString(), QStringLiteral("Tarih"), QStringLiteral("Saat"), QStringLiteral("Tahsilat"),
         QStringLiteral("Borç"), QStringLiteral("Bakiye"), QStringLiteral("Açıklama")},
        true)};
    for (int i = 0; i < lines.recordCount(); ++i) {
        const RowRef line = lines.row(i);
        rows << SheetRow{SheetCell{line.text(QStringLiteral("Yapilan"))},
                         moneyCellOf(line, QStringLiteral("Fiyat")),
                         quantityCellOf(line, QStringLiteral("Adet")),
                         SheetCell{line.text(QStringLiteral("Birim"))},
                         dateCell(line.date(QStringLiteral("Tarih"))),
                         SheetCell{line.text(QStringLiteral("Saat"))},
                         moneyCellOf(line, QStringLiteral("Tahsilat")),
                         moneyCellOf(line, QStringLiteral("Borc")),
                         moneyCellOf(line, QStringLiteral("YuruyenBakiye")),
                         SheetCell{line.text(QStringLiteral("Aciklama"))}};
    }
    return rows;
}

} // namespace

frmekstre_ayarla::frmekstre_ayarla(StatementPrinting printing)
    : ui(std::make_unique<Ui::frmekstre_ayarla>()), printing_(std::move(printing)) {
    ui->setupUi(this);
    // The box's name holds a Turkish letter, which a generated member name cannot.
    ui->spnedt_yuzde->setObjectName(QStringLiteral("spnedt_yüzde"));
    ui->cbbox_kdv->addItems({QStringLiteral("Dahildir"), QStringLiteral("Hariçtir")});
    connect(ui->chkboxtarih, &QCheckBox::toggled, this, &frmekstre_ayarla::updateEnabled);
    connect(ui->cb_aciklama, &QCheckBox::toggled, this, &frmekstre_ayarla::updateEnabled);
    connect(ui->chkbox_kdv, &QCheckBox::toggled, this, &frmekstre_ayarla::showVatChoices);
    connect(ui->chkbox_fullekstre, &QCheckBox::toggled, this, &frmekstre_ayarla::detailedToggled);
    connectCommand(ui->Button1, &QPushButton::clicked, this, [this] { print(); });
    connectCommand(ui->Button2, &QPushButton::clicked, this, [this] { exportToExcel(); });
    showVatChoices(false);
    updateEnabled();
}

frmekstre_ayarla::~frmekstre_ayarla() = default;

void frmekstre_ayarla::openFor(const SlipCustomer& customer, const StatementTotals& bookTotals) {
    customer_ = customer;
    bookTotals_ = bookTotals;
    statementchoices::proposeLastMonth(ui->dtilktarih, ui->dtsontarih);
    ui->chkbox_kdv->setChecked(false);
    ui->chkbox_fullekstre->setChecked(false);
    exec();
}

AccountFilter frmekstre_ayarla::filter() const {
    AccountFilter f;
    f.key = customer_.sirano;
    f.kind = statementchoices::kindOf(ui->rdbtn_borclar, ui->rdbtn_tahsilatlar);
    f.range = statementchoices::rangeOf(ui->chkboxtarih, ui->dtilktarih, ui->dtsontarih);
    return f;
}

VatNote frmekstre_ayarla::vatNote() const {
    VatNote vat;
    vat.add = ui->chkbox_kdv->isChecked();
    vat.percent = ui->spnedt_yuzde->value();
    vat.included = ui->cbbox_kdv->currentIndex() != 1;
    return vat;
}

void frmekstre_ayarla::print() {
    const VatNote vat = vatNote();
    // The detailed statement always covers the whole account; the dialog stays open for
    // another form.
    if (ui->chkbox_fullekstre->isChecked()) {
        printing_.detailed(customer_.sirano, vat, this);
        return;
    }
    const AccountFilter chosen = filter();
    const RowSet lines = statementqueries::statementLines(db(), chosen);
    if (ui->cb_fisyazdir->isChecked()) {
        printing_.receipt(customer_, lines, vat, this);
    } else {
        StatementTotals totals = bookTotals_;
        totals.tarihAraligi = chosen.range
                                  ? dates::toShortText(chosen.range->from) + QLatin1Char('-') +
                                        dates::toShortText(chosen.range->to)
                                  : QString();
        printing_.a4(customer_, lines, totals, vat, ui->cb_aciklama->isChecked(), this);
    }
    ui->cb_fisyazdir->setChecked(false);
    accept();
}

void frmekstre_ayarla::exportToExcel() {
    const RowSet lines = statementqueries::statementLines(db(), filter());
    const QString chosen =
        prompts().saveFile(QStringLiteral("Excele Gönder"), QString(), excelFilter);
    if (!chosen.isEmpty())
        writeSpreadsheet(xlsxFileName(chosen), statementSheet(lines));
    accept();
}

void frmekstre_ayarla::detailedToggled(bool detailed) {
    // The detailed statement has no range, no descriptions line and no receipt form.
    if (detailed) {
        ui->chkboxtarih->setChecked(false);
        ui->cb_aciklama->setChecked(false);
        ui->cb_fisyazdir->setChecked(false);
    }
    updateEnabled();
}

void frmekstre_ayarla::updateEnabled() {
    const bool detailed = ui->chkbox_fullekstre->isChecked();
    ui->chkboxtarih->setEnabled(!detailed);
    ui->cb_aciklama->setEnabled(!detailed);
    ui->dtilktarih->setEnabled(ui->chkboxtarih->isChecked());
    ui->dtsontarih->setEnabled(ui->chkboxtarih->isChecked());
    const bool receiptPossible = !detailed && !ui->cb_aciklama->isChecked();
    // A ticked receipt box that can no longer be changed would still decide the form: it is
    // unticked with the choice that rules the receipt out.
    if (!receiptPossible)
        ui->cb_fisyazdir->setChecked(false);
    ui->cb_fisyazdir->setEnabled(receiptPossible);
}

void frmekstre_ayarla::showVatChoices(bool shown) {
    ui->lbl_spnedt_yuzde->setVisible(shown);
    ui->spnedt_yuzde->setVisible(shown);
    ui->cbbox_kdv->setVisible(shown);
}
