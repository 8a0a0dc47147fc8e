#include "service/frmveriaktar.h"

#include "common/errorreport.h"
#include "common/prompts.h"
#include "data/database.h"
#include "ui_frmveriaktar.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QTableWidgetItem>

namespace {

const QString caption = QStringLiteral("Veri Aktar");
// More columns than this are not offered: no book of a shop has them.
constexpr int mostColumns = 100;

QString recordsText(dataimport::Target target, int count) {
    return QStringLiteral("%1 %2").arg(count).arg(target == dataimport::Target::Customers
                                                      ? QStringLiteral("müşteri")
                                                      : QStringLiteral("ürün"));
}

} // namespace

frmveriaktar::frmveriaktar() : ui(std::make_unique<Ui::frmveriaktar>()) {
    ui->setupUi(this);
    ui->grd_onizleme->setAccessibleName(QStringLiteral("Önizleme"));
    connectCommand(ui->btn_dosyasec, &QPushButton::clicked, this, [this] { chooseFile(); });
    connectCommand(ui->btn_aktar, &QPushButton::clicked, this, [this] { importFile(); });
    connect(ui->btn_kapat, &QPushButton::clicked, this, &QDialog::reject);
    connectCommand(ui->cmb_tur, &QComboBox::currentIndexChanged, this, [this] {
        guessChoices();
        showPreview();
        analyse();
    });
    connectCommand(ui->chk_baslik, &QCheckBox::toggled, this, [this] {
        if (filling_)
            return;
        showPreview();
        analyse();
    });
    connectCommand(ui->cmb_sayi, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            analyse();
    });
}

frmveriaktar::~frmveriaktar() = default;

void frmveriaktar::openModal() {
    table_.clear();
    plan_ = {};
    ui->edt_dosya->clear();
    showPreview();
    analyse();
    exec();
}

void frmveriaktar::chooseFile() {
    const QString path =
        prompts().openFile(QStringLiteral("Aktarılacak Dosya"), QDir::homePath(),
                           QStringLiteral("Tablolar (*.csv *.txt *.xlsx);;Tüm Dosyalar (*)"));
    if (!path.isEmpty())
        load(path);
}

void frmveriaktar::load(const QString& path) {
    table_.clear();
    ui->edt_dosya->setText(path);
    try {
        table_ = tablefile::readFile(path);
    } catch (...) {
        showPreview();
        analyse();
        throw;
    }
    guessChoices();
    showPreview();
    analyse();
}

dataimport::Target frmveriaktar::target() const {
    return ui->cmb_tur->currentIndex() == 1 ? dataimport::Target::Products
                                            : dataimport::Target::Customers;
}

QComboBox* frmveriaktar::fieldBox(int column) const {
    return qobject_cast<QComboBox*>(ui->grd_onizleme->cellWidget(0, column));
}

dataimport::Options frmveriaktar::options() const {
    dataimport::Options o;
    o.target = target();
    o.header = ui->chk_baslik->isChecked();
    o.numbers = ui->cmb_sayi->currentIndex() == 1 ? dataimport::NumberStyle::DecimalDot
                                                  : dataimport::NumberStyle::DecimalComma;
    for (int c = 0; c < ui->grd_onizleme->columnCount(); ++c) {
        const QComboBox* box = fieldBox(c);
        o.mapping << (box ? static_cast<dataimport::Field>(box->currentData().toInt())
                          : dataimport::Field::None);
    }
    return o;
}

void frmveriaktar::guessChoices() {
    filling_ = true;
    const bool header = dataimport::guessHeader(table_, target());
    ui->chk_baslik->setChecked(header);
    filling_ = false;
}

void frmveriaktar::showPreview() {
    filling_ = true;
    QTableWidget* grid = ui->grd_onizleme;
    grid->clear();
    int columns = 0;
    for (const FileRow& row : std::as_const(table_))
        columns = std::max(columns, static_cast<int>(row.cells.size()));
    columns = std::min(columns, mostColumns);
    const bool header = ui->chk_baslik->isChecked();
    const qsizetype first = header ? 1 : 0;
    const int shown = static_cast<int>(
        std::min<qsizetype>(previewRows, std::max<qsizetype>(0, table_.size() - first)));
    grid->setColumnCount(columns);
    grid->setRowCount(columns > 0 ? shown + 1 : 0);
    QList<dataimport::Field> mapping;
    if (header && !table_.isEmpty())
        mapping = dataimport::guessMapping(table_.first(), target());
    QStringList titles;
    for (int c = 0; c < columns; ++c) {
        const QString title = header && c < table_.first().cells.size()
                                  ? table_.first().cells.at(c).text.trimmed()
                                  : QString();
        titles << (title.isEmpty() ? QStringLiteral("Sütun %1").arg(c + 1) : title);
        auto* box = new QComboBox(grid);
        box->setObjectName(QStringLiteral("cmb_alan_%1").arg(c + 1));
        box->setAccessibleName(QStringLiteral("%1. sütunun alanı").arg(c + 1));
        for (const dataimport::Field field : dataimport::fieldsOf(target()))
            box->addItem(dataimport::captionOf(field), static_cast<int>(field));
        const dataimport::Field guessed =
            c < mapping.size() ? mapping.at(c) : dataimport::Field::None;
        box->setCurrentIndex(std::max(0, box->findData(static_cast<int>(guessed))));
        connectCommand(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!filling_)
                analyse();
        });
        grid->setCellWidget(0, c, box);
    }
    grid->setHorizontalHeaderLabels(titles);
    QStringList lines{QStringLiteral("Alan")};
    for (int r = 0; r < shown; ++r) {
        const FileRow& row = table_.at(first + r);
        lines << QString::number(row.line);
        for (int c = 0; c < columns && c < row.cells.size(); ++c)
            grid->setItem(r + 1, c, new QTableWidgetItem(row.cells.at(c).text));
    }
    grid->setVerticalHeaderLabels(lines);
    grid->resizeColumnsToContents();
    if (header || !table_.isEmpty()) {
        const QList<dataimport::Field> chosen = options().mapping;
        ui->cmb_sayi->setCurrentIndex(dataimport::guessNumberStyle(table_, chosen, header) ==
                                              dataimport::NumberStyle::DecimalDot
                                          ? 1
                                          : 0);
    }
    filling_ = false;
}

void frmveriaktar::analyse() {
    ui->lst_sorunlar->clear();
    if (table_.isEmpty()) {
        plan_ = {};
        ui->lbl_ozet->setText(ui->edt_dosya->text().isEmpty()
                                  ? QStringLiteral("Aktarılacak dosyayı seçiniz.")
                                  : QStringLiteral("Dosyada aktarılacak satır yok."));
        return;
    }
    plan_ = {};
    plan_ = dataimport::prepare(db(), table_, options());
    ui->lst_sorunlar->addItems(plan_.unreadable);
    ui->lst_sorunlar->addItems(plan_.duplicates);
    QString summary =
        QStringLiteral("%1 aktarılacak").arg(recordsText(plan_.target, plan_.records()));
    if (!plan_.duplicates.isEmpty())
        summary += QStringLiteral(", %1 satır kayıtlı olduğu için aktarılmayacak")
                       .arg(plan_.duplicates.size());
    if (!plan_.unreadable.isEmpty())
        summary +=
            QStringLiteral(". %1 satır okunamadı: bunlar düzeltilmeden hiçbir kayıt aktarılmaz")
                .arg(plan_.unreadable.size());
    ui->lbl_ozet->setText(summary + u'.');
}

void frmveriaktar::importFile() {
    if (table_.isEmpty()) {
        showMessage(QStringLiteral("Önce aktarılacak dosyayı seçiniz."), caption,
                    Prompts::Icon::Warning);
        return;
    }
    // The plan is read afresh at every change of the file or a choice; nothing else writes
    // while this screen is open.
    if (!plan_.unreadable.isEmpty()) {
        showMessage(
            QStringLiteral("%1 satır okunamadı; hiçbir kayıt aktarılmadı. Okunamayan satırlar "
                           "listede; dosyayı düzeltip yeniden seçiniz.")
                .arg(plan_.unreadable.size()),
            caption, Prompts::Icon::Warning);
        return;
    }
    if (plan_.records() == 0) {
        showMessage(QStringLiteral("Aktarılacak kayıt yok."), caption, Prompts::Icon::Information);
        return;
    }
    QString question =
        QStringLiteral("%1 aktarılacak").arg(recordsText(plan_.target, plan_.records()));
    if (!plan_.duplicates.isEmpty())
        question += QStringLiteral(" (%1 satır kayıtlı olduğu için aktarılmayacak)")
                        .arg(plan_.duplicates.size());
    if (!askYesNo(question + QStringLiteral(". Devam edilsin mi?"), caption))
        return;
    const int written = dataimport::run(db(), plan_);
    showMessage(QStringLiteral("%1 aktarıldı.").arg(recordsText(plan_.target, written)), caption);
    analyse();
}
