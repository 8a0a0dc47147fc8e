/*
 * Collects the choices for one supplier's statement, the kind of line and an optional date range,
 * and either hands them to the display callback or writes the matching lines to a workbook.
 * openFor() must set the supplier first, because filter() puts that key into each query. Both
 * commands build the filter from the boxes at the moment they run and close the screen when done.
 */
#include "suppliers/frmtdtariharasi.h"

#include "common/errorreport.h"
#include "common/grid.h"
#include "common/prompts.h"
#include "common/spreadsheet.h"
#include "data/database.h"
#include "reports/reportqueries.h"
#include "reports/statementchoices.h"
#include "ui_frmtdtariharasi.h"

frmtdtariharasi::frmtdtariharasi(ShowStatement showStatement)
    : ui(std::make_unique<Ui::frmtdtariharasi>()), showStatement_(std::move(showStatement)) {
    ui->setupUi(this);
    for (QWidget* date :
         {static_cast<QWidget*>(ui->dtilktarih), static_cast<QWidget*>(ui->dtsontarih)})
        connect(ui->chkboxtarih, &QCheckBox::toggled, date, &QWidget::setEnabled);
    connectCommand(ui->Button1, &QPushButton::clicked, this, [this] { print(); });
    connectCommand(ui->Button2, &QPushButton::clicked, this, [this] { exportToExcel(); });
}

frmtdtariharasi::~frmtdtariharasi() = default;

void frmtdtariharasi::openFor(qint64 supplier) {
    supplier_ = supplier;
    statementchoices::proposeLastMonth(ui->dtilktarih, ui->dtsontarih);
    exec();
}

AccountFilter frmtdtariharasi::filter() const {
    AccountFilter f;
    f.key = supplier_;
    f.kind = statementchoices::kindOf(ui->rdbtn_borclar, ui->rdbtn_tahsilatlar);
    f.range = statementchoices::rangeOf(ui->chkboxtarih, ui->dtilktarih, ui->dtsontarih);
    return f;
}

void frmtdtariharasi::print() {
    showStatement_(filter(), this);
    accept();
}

void frmtdtariharasi::exportToExcel() {
    // The lines are read before the file name is asked for, so the workbook holds the account as
    // it stood when the command began.
    const RowSet lines = reportqueries::supplierTransactions(db(), filter());
    const QString chosen =
        prompts().saveFile(QStringLiteral("Excele Gönder"), QString(), excelFilter);
    // An empty name means the file dialog was cancelled: nothing is written, yet the screen closes
    // all the same.
    if (!chosen.isEmpty()) {
        // The first cell is left empty here and in each line below; headings and values match by
        // position alone, so a column added to one must be added to the other. With no matching
        // lines the workbook holds just this heading row.
        QList<SheetRow> rows{
            textRow({QString(), QStringLiteral("Fatura No"), QStringLiteral("Açıklama"),
                     QStringLiteral("Tarih"), QStringLiteral("Saat"), QStringLiteral("Borç"),
                     QStringLiteral("Ödeme"), QStringLiteral("Bakiye")},
                    true)};
        using statementchoices::moneyCell;
        for (int i = 0; i < lines.recordCount(); ++i) {
            const RowRef line = lines.row(i);
            rows << SheetRow{
                SheetCell{},
                SheetCell{line.text(QStringLiteral("FaturaNo"))},
                SheetCell{line.text(QStringLiteral("Aciklama"))},
                statementchoices::dateCell(line.date(QStringLiteral("Tarih"))),
                SheetCell{line.time(QStringLiteral("Saat")).toString(QStringLiteral("HH:mm"))},
                moneyCell(line.money(QStringLiteral("Borc"))),
                moneyCell(line.money(QStringLiteral("Odeme"))),
                moneyCell(line.money(QStringLiteral("YuruyenBakiye")))};
        }
        writeSpreadsheet(xlsxFileName(chosen), rows);
    }
    accept();
}
