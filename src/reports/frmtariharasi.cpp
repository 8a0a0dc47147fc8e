/*
 * Gathers the dates, kind, customer group, debtor choice and order into a TransactionFilter, which
 * goes to the report callback or drives a query whose rows are written to a workbook. filter() is
 * the single source for both ways out, so the printed report and the workbook answer to the same
 * choices. The debtor choice has a second effect on export: it adds the balance column.
 */
#include "reports/frmtariharasi.h"

#include "common/errorreport.h"
#include "common/grid.h"
#include "common/prompts.h"
#include "common/spreadsheet.h"
#include "data/database.h"
#include "reports/reportqueries.h"
#include "reports/statementchoices.h"
#include "ui_frmtariharasi.h"

namespace {

const QString everyCustomer = QStringLiteral("TÜM KİŞİLER");

// The sheet's titles are the column names; the balance follows the amounts when there is one.
QList<SheetRow> transactionSheet(const RowSet& lines, bool withBalance) {
    using namespace statementchoices;
    // These ten titles, the optional Bakiye and the closing Aciklama give 12 columns with the
    // balance and 11 without. The cells built in the loop below must keep the same order.
    QStringList titles{QStringLiteral("Adi"),     QStringLiteral("Soyadi"),
                       QStringLiteral("Yapilan"), QStringLiteral("Fiyat"),
                       QStringLiteral("Adet"),    QStringLiteral("Birim"),
                       QStringLiteral("Tarih"),   QStringLiteral("Saat"),
                       QStringLiteral("Borc"),    QStringLiteral("Tahsilat")};
    if (withBalance)
        titles << QStringLiteral("Bakiye");
    titles << QStringLiteral("Aciklama");
    QList<SheetRow> rows{textRow(titles, true)};
    for (int i = 0; i < lines.recordCount(); ++i) {
        const RowRef line = lines.row(i);
        SheetRow row{SheetCell{line.text(QStringLiteral("Adi"))},
                     SheetCell{line.text(QStringLiteral("Soyadi"))},
                     SheetCell{line.text(QStringLiteral("Yapilan"))},
                     moneyCellOf(line, QStringLiteral("Fiyat")),
                     quantityCellOf(line, QStringLiteral("Adet")),
                     SheetCell{line.text(QStringLiteral("Birim"))},
                     dateCell(line.date(QStringLiteral("Tarih"))),
                     SheetCell{line.text(QStringLiteral("Saat"))},
                     moneyCellOf(line, QStringLiteral("Borc")),
                     moneyCellOf(line, QStringLiteral("Tahsilat"))};
        // Has to hang on the same flag as the Bakiye title. If only one of them were added, the
        // description would stand one column away from its title.
        if (withBalance)
            row << moneyCellOf(line, QStringLiteral("Bakiye"));
        row << SheetCell{line.text(QStringLiteral("Aciklama"))};
        rows << row;
    }
    return rows;
}

} // namespace

frmtariharasi::frmtariharasi(ShowReport showReport)
    : ui(std::make_unique<Ui::frmtariharasi>()), showReport_(std::move(showReport)) {
    ui->setupUi(this);
    connectCommand(ui->Button1, &QPushButton::clicked, this, [this] { print(); });
    connectCommand(ui->Button2, &QPushButton::clicked, this, [this] { exportToExcel(); });
}

frmtariharasi::~frmtariharasi() = default;

void frmtariharasi::openModal() {
    statementchoices::proposeLastMonth(ui->dtilktarih, ui->dtsontarih);
    ui->cmbox_grup->clear();
    // Goes in before the groups are queried, because filter() takes entry 0 to mean no group
    // limit.
    ui->cmbox_grup->addItem(everyCustomer);
    runCommand([this] { ui->cmbox_grup->addItems(reportqueries::customerGroups(db())); });
    ui->cmbox_grup->setCurrentIndex(0);
    exec();
}

TransactionFilter frmtariharasi::filter() const {
    TransactionFilter f;
    f.range = DateRange{ui->dtilktarih->date(), ui->dtsontarih->date()};
    f.kind = statementchoices::kindOf(ui->rdbtn_borclar, ui->rdbtn_tahsilatlar);
    // The first entry stands for every customer, not for a group of that name.
    if (ui->cmbox_grup->currentIndex() > 0)
        f.group = ui->cmbox_grup->currentText();
    f.onlyDebtors = ui->chk_borcuolmayanlar->isChecked();
    // Entry 1 sorts by name. Any other index, including -1 for no selection, sorts by date, so
    // changing the order of the entries in the form changes the meaning here.
    f.order = ui->cmbox_siralama->currentIndex() == 1 ? TransactionFilter::Order::ByName
                                                      : TransactionFilter::Order::ByDate;
    return f;
}

void frmtariharasi::print() {
    showReport_(filter(), this);
}

void frmtariharasi::exportToExcel() {
    // The filter is read once and kept: the query and the balance column both use this copy, so
    // the columns always fit the rows that were fetched.
    const TransactionFilter chosen = filter();
    const RowSet lines = reportqueries::transactions(db(), chosen);
    const QString file =
        prompts().saveFile(QStringLiteral("Excele Gönder"), QString(), excelFilter);
    // Cancelling the prompt leaves the name empty, and the fetched rows are dropped without a
    // file.
    if (!file.isEmpty())
        writeSpreadsheet(xlsxFileName(file), transactionSheet(lines, chosen.onlyDebtors));
}
