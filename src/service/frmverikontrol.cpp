#include "service/frmverikontrol.h"

#include "common/errorreport.h"
#include "common/grid.h"
#include "common/prompts.h"
#include "data/database.h"
#include "ui_frmverikontrol.h"

namespace {

const QString caption = QStringLiteral("Veri Kontrolü");

RowSet findingRows(const datacheck::Report& report) {
    RowSet rows({QStringLiteral("Ne"), QStringLiteral("Nerede"), QStringLiteral("Kayitli"),
                 QStringLiteral("Dogru")},
                {QStringLiteral("TEXT"), QStringLiteral("TEXT"), QStringLiteral("TEXT"),
                 QStringLiteral("TEXT")});
    for (const datacheck::Finding& f : report.findings) {
        for (const QString& text : {f.what, f.where, f.stored, f.right})
            rows.pushCell(text.toStdString());
        rows.endRow();
    }
    return rows;
}

} // namespace

frmverikontrol::frmverikontrol(ShowReport showReport)
    : ui(std::make_unique<Ui::frmverikontrol>()),
      model_(new GridModel({{QStringLiteral("Ne"), QStringLiteral("Ne")},
                            {QStringLiteral("Nerede"), QStringLiteral("Nerede")},
                            {QStringLiteral("Kayitli"), QStringLiteral("Kayıtlı")},
                            {QStringLiteral("Dogru"), QStringLiteral("Doğru")}},
                           this)),
      showReport_(std::move(showReport)) {
    ui->setupUi(this);
    setUpGrid(ui->grd_sonuc, model_);
    connectCommand(ui->btn_kontrol, &QPushButton::clicked, this, [this] { check(); });
    connectCommand(ui->btn_onar, &QPushButton::clicked, this, [this] { repair(); });
    connectCommand(ui->btn_yazdir, &QPushButton::clicked, this, [this] { print(); });
    connectCommand(ui->btn_excel, &QPushButton::clicked, this, [this] { exportToExcel(); });
    connect(ui->btn_kapat, &QPushButton::clicked, this, &QDialog::reject);
}

frmverikontrol::~frmverikontrol() = default;

void frmverikontrol::openModal() {
    report_ = {};
    model_->setRows(findingRows(report_));
    ui->lbl_ozet->clear();
    runCommand([this] { check(); });
    exec();
}

void frmverikontrol::check() {
    report_ = {};
    model_->setRows(findingRows(report_));
    report_ = datacheck::run(db());
    model_->setRows(findingRows(report_));
    const int found = static_cast<int>(report_.findings.size());
    QString summary = QStringLiteral("%1 satır kontrol edildi: ").arg(report_.linesWalked);
    if (found == 0)
        summary += QStringLiteral("her şey doğru.");
    else
        summary += QStringLiteral("%1 sorun bulundu, %2 tanesi satırlardan onarılabilir.")
                       .arg(found)
                       .arg(report_.repairable());
    ui->lbl_ozet->setText(summary);
    ui->btn_onar->setEnabled(report_.repairable() > 0);
}

void frmverikontrol::repair() {
    if (report_.repairable() == 0) {
        showMessage(QStringLiteral("Onarılacak bakiye yok."), caption);
        return;
    }
    if (!askYesNo(
            QStringLiteral("%1 hesabın yürüyen bakiyeleri satırlarından yeniden hesaplanacak. "
                           "Devam edilsin mi?")
                .arg(report_.repairable()),
            caption))
        return;
    const int repaired = datacheck::repair(db(), report_);
    check();
    showMessage(QStringLiteral("%1 hesabın bakiyeleri onarıldı.").arg(repaired), caption);
}

void frmverikontrol::print() {
    showReport_(findingRows(report_), this);
}

void frmverikontrol::exportToExcel() {
    exportGrid(ui->grd_sonuc, excelFilter);
}
