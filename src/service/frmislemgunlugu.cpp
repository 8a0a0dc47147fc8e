#include "service/frmislemgunlugu.h"

#include "common/errorreport.h"
#include "common/grid.h"
#include "common/prompts.h"
#include "common/trail.h"
#include "data/clock.h"
#include "data/database.h"
#include "service/putback.h"
#include "ui_frmislemgunlugu.h"

namespace {

const QString everyTable = QStringLiteral("TÜM TABLOLAR");

} // namespace

frmislemgunlugu::frmislemgunlugu(ShowReport showReport)
    : ui(std::make_unique<Ui::frmislemgunlugu>()),
      model_(new GridModel({{QStringLiteral("Tarih"), QStringLiteral("Tarih"), CellFormat::Date},
                            {QStringLiteral("Saat"), QStringLiteral("Saat")},
                            {QStringLiteral("Yetki"), QStringLiteral("Yetki")},
                            {QStringLiteral("Komut"), QStringLiteral("Komut")},
                            {QStringLiteral("Islem"), QStringLiteral("İşlem")},
                            {QStringLiteral("Tablo"), QStringLiteral("Tablo")},
                            {QStringLiteral("Kayit"), QStringLiteral("Kayıt")},
                            {QStringLiteral("Onceki"), QStringLiteral("Önceki Değerler")},
                            {QStringLiteral("Sonraki"), QStringLiteral("Sonraki Değerler")}},
                           this)),
      showReport_(std::move(showReport)) {
    ui->setupUi(this);
    setUpGrid(ui->grd_gunluk, model_);
    connectCommand(ui->btn_listele, &QPushButton::clicked, this, [this] { list(); });
    connectCommand(ui->edt_ara, &QLineEdit::returnPressed, this, [this] { list(); });
    connectCommand(ui->btn_gerial, &QPushButton::clicked, this, [this] { putBack(); });
    connectCommand(ui->btn_yazdir, &QPushButton::clicked, this, [this] { print(); });
    connectCommand(ui->btn_excel, &QPushButton::clicked, this, [this] { exportToExcel(); });
    connect(ui->btn_kapat, &QPushButton::clicked, this, &QDialog::reject);
}

frmislemgunlugu::~frmislemgunlugu() = default;

void frmislemgunlugu::openModal() {
    const QDate today = currentClock().today();
    ui->dt_ilk->setDate(today.addDays(-30));
    ui->dt_son->setDate(today);
    ui->edt_ara->clear();
    ui->cmb_tablo->clear();
    ui->cmb_tablo->addItem(everyTable);
    runCommand([this] {
        ui->cmb_tablo->addItems(trail::tables(db()));
        list();
    });
    exec();
}

void frmislemgunlugu::list() {
    trail::Filter filter;
    filter.from = ui->dt_ilk->date();
    filter.to = ui->dt_son->date();
    // The first entry stands for every table.
    if (ui->cmb_tablo->currentIndex() > 0)
        filter.table = ui->cmb_tablo->currentText();
    filter.text = ui->edt_ara->text();
    model_->setRows(trail::list(db(), filter));
    ui->grd_gunluk->resizeRowsToContents();
}

void frmislemgunlugu::putBack() {
    const QString caption = QStringLiteral("Geri Al");
    const int selected = ui->grd_gunluk->currentIndex().row();
    if (selected < 0 || selected >= model_->rowCount()) {
        showMessage(QStringLiteral("Geri alınacak silme kaydını listeden seçiniz."), caption,
                    Prompts::Icon::Warning);
        return;
    }
    const RowRef row = model_->rowAt(selected);
    if (!putback::canPutBack(row.text(QStringLiteral("Islem")),
                             row.text(QStringLiteral("Tablo")))) {
        showMessage(QStringLiteral("Yalnızca silinen bir müşteri satırı, tedarikçi satırı, kasa "
                                   "kaydı, çek veya senet geri alınabilir."),
                    caption, Prompts::Icon::Warning);
        return;
    }
    if (!askYesNo(QStringLiteral("%1 tablosundan silinen %2 numaralı kayıt geri alınacak. Devam "
                                 "edilsin mi?")
                      .arg(row.text(QStringLiteral("Tablo")), row.text(QStringLiteral("Kayit"))),
                  caption))
        return;
    putback::run(db(), row.integer(QStringLiteral("Kimlik")));
    list();
    showMessage(QStringLiteral("Kayıt geri alındı."), caption);
}

void frmislemgunlugu::print() {
    showReport_(model_->rows(), this);
}

void frmislemgunlugu::exportToExcel() {
    exportGrid(ui->grd_gunluk, excelFilter);
}
