#include "suppliers/frmtdtariharasi.h"

#include "common/errorreport.h"
#include "common/grid.h"
#include "common/numberformat.h"
#include "common/prompts.h"
#include "common/spreadsheet.h"
#include "data/clock.h"
#include "data/database.h"
#include "reports/reportqueries.h"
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
    const QDate today = currentClock().today();
    ui->dtilktarih->setDate(today.addMonths(-1));
    ui->dtsontarih->setDate(today);
    exec();
}

AccountFilter frmtdtariharasi::filter() const {
    AccountFilter f;
    f.key = supplier_;
    f.kind = ui->rdbtn_borclar->isChecked()       ? LineKind::Debts
             : ui->rdbtn_tahsilatlar->isChecked() ? LineKind::Collections
                                                  : LineKind::All;
    if (ui->chkboxtarih->isChecked())
        f.range = DateRange{ui->dtilktarih->date(), ui->dtsontarih->date()};
    return f;
}

void frmtdtariharasi::print() {
    showStatement_(filter(), this);
    accept();
}

void frmtdtariharasi::exportToExcel() {
    const RowSet lines = reportqueries::supplierTransactions(db(), filter());
    const QString chosen =
        prompts().saveFile(QStringLiteral("Excele Gönder"), QString(), excelFilter);
    if (!chosen.isEmpty()) {
        QList<SheetRow> rows{
            textRow({QString(), QStringLiteral("Fatura No"), QStringLiteral("Açıklama"),
                     QStringLiteral("Tarih"), QStringLiteral("Saat"), QStringLiteral("Borç"),
                     QStringLiteral("Ödeme"), QStringLiteral("Bakiye")},
                    true)};
        const auto money = [](Money amount) {
            return SheetCell{amountText(amount), QVariant::fromValue(amount)};
        };
        for (int i = 0; i < lines.recordCount(); ++i) {
            const RowRef line = lines.row(i);
            const QDate date = line.date(QStringLiteral("Tarih"));
            rows << SheetRow{
                SheetCell{},
                SheetCell{line.text(QStringLiteral("FaturaNo"))},
                SheetCell{line.text(QStringLiteral("Aciklama"))},
                SheetCell{date.toString(QStringLiteral("dd.MM.yyyy")), date},
                SheetCell{line.time(QStringLiteral("Saat")).toString(QStringLiteral("HH:mm"))},
                money(line.money(QStringLiteral("Borc"))),
                money(line.money(QStringLiteral("Odeme"))),
                money(line.money(QStringLiteral("YuruyenBakiye")))};
        }
        writeSpreadsheet(xlsxFileName(chosen), rows);
    }
    accept();
}
