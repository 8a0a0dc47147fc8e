/*
 * Takes a typed supplier from the widgets grouped in form_ and hands it to suppliers::add. The
 * constructor fills form_ before supplierform::setUp works on it, and save() runs from Button1,
 * which F5 also presses.
 */
#include "suppliers/frmtedarikciekle.h"

#include "common/entrykeys.h"
#include "common/entrystatusbar.h"
#include "common/errorreport.h"
#include "common/prompts.h"
#include "ui_frmtedarikciekle.h"

frmtedarikciekle::frmtedarikciekle() : ui(std::make_unique<Ui::frmtedarikciekle>()) {
    ui->setupUi(this);
    setFixedSize(sizeHint().expandedTo(size()));
    // Filled by position, so the order must be that of SupplierFormWidgets; two swapped QLineEdits
    // would still compile.
    form_ = {ui->Edit1,     ui->Edit2, ui->Edit3, ui->Edit4, ui->MaskEdit1, ui->MaskEdit2,
             ui->MaskEdit3, ui->Edit5, ui->Edit6, ui->Edit7, ui->Memo1,     ui->Memo2};
    supplierform::setUp(form_);
    ui->layout->addWidget(new EntryStatusBar(this));
    // The arrows move between the controls also inside the two memos.
    EntryFormKeys::install(this).enterMovesOn().arrowsMove().f5Presses(ui->Button1).escapeCloses();
    connectCommand(ui->Button1, &QPushButton::clicked, this, [this] { save(); });
    connect(ui->Button2, &QPushButton::clicked, this, &QDialog::reject);
}

frmtedarikciekle::~frmtedarikciekle() = default;

void frmtedarikciekle::openModal() {
    ui->Edit1->setFocus();
    exec();
}

void frmtedarikciekle::save() {
    if (ui->Edit1->text().isEmpty()) {
        showMessage(QStringLiteral("Tedarikçi Adı Boş Geçilemez. Lütfen Doldurunuz...!"),
                    QStringLiteral("Uyarı"), Prompts::Icon::Error);
        ui->Edit1->setFocus();
        return;
    }
    // The boxes are cleared only after add() returns; if it throws, what the user typed stays in
    // them.
    suppliers::add(db(), supplierform::read(form_));
    supplierform::clear(form_);
    ui->Edit1->setFocus();
}
