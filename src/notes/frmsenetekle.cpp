#include "notes/frmsenetekle.h"

#include "common/errorreport.h"
#include "common/keyfilters.h"
#include "common/numbercheck.h"
#include "data/clock.h"
#include "ui_frmsenetekle.h"

using notes::Kind;
using notes::Note;

frmsenetekle::frmsenetekle(Searches searches)
    : ui(std::make_unique<Ui::frmsenetekle>()), searches_(std::move(searches)) {
    ui->setupUi(this);
    setUp({ui->layout, ui->btn_kaydet, ui->bnt_iptal, ui->rdbtn_alinan, ui->rdbtn_verilen});
    // The note number and the mobile phone keep what is typed; every other box is written in
    // Turkish upper case.
    for (QLineEdit* box : {ui->edt_alacakliadi, ui->edt_borcluadi, ui->edt_borcluadres,
                           ui->edt_borclutc, ui->edt_borcluvergid, ui->edt_borcluvergin,
                           ui->edt_mahkeme, ui->edt_kefil, ui->edt_kefiltc})
        KeyFilter::turkishUpperCase(box);
    ui->cmbox_durumu->addItems(notes::states());
    ui->cmbox_durumu->lineEdit()->setMaxLength(20);
    KeyFilter::turkishUpperCase(ui->cmbox_durumu->lineEdit());
    ui->spnedt_coklusenet->setRange(notes::seriesMinimum, notes::seriesMaximum);
    connectCommand(ui->btn_listedenbul, &QPushButton::clicked, this, [this] { findFromList(); });
    connect(ui->rdbtn_firma, &QRadioButton::toggled, this, [this] { applyDebtorType(); });
    connect(ui->chkbox_coklusenet, &QCheckBox::toggled, ui->spnedt_coklusenet,
            &QWidget::setEnabled);
}

frmsenetekle::~frmsenetekle() = default;

// However the screen closes, also after a correction, it is blank when next opened.
void frmsenetekle::closing() {
    mode_ = NoteEntryMode::Yeni;
    reset();
}

// The shop is the creditor of the notes it receives from a person and the debtor, as a firm,
// of the notes it gives.
void frmsenetekle::applyKindDefaults(Kind kind) {
    (kind == Kind::Given ? ui->rdbtn_firma : ui->rdbtn_sahis)->setChecked(true);
    const QString shop = company();
    ui->edt_alacakliadi->setText(kind == Kind::Received ? shop : QString());
    ui->edt_borcluadi->setText(kind == Kind::Given ? shop : QString());
    (kind == Kind::Given ? ui->edt_alacakliadi : ui->edt_borcluadi)->setFocus();
}

// A person has an identity number, a firm a tax office and number; the other boxes are
// emptied so that nothing of the other type is stored.
void frmsenetekle::applyDebtorType() {
    const bool firm = ui->rdbtn_firma->isChecked();
    ui->edt_borclutc->setEnabled(!firm);
    ui->edt_borcluvergid->setEnabled(firm);
    ui->edt_borcluvergin->setEnabled(firm);
    if (firm) {
        ui->edt_borclutc->clear();
    } else {
        ui->edt_borcluvergid->clear();
        ui->edt_borcluvergin->clear();
    }
}

// The boxes of the next note, with the creditor and debtor of the kind that is selected: a
// given note keeps the shop as its debtor and leaves the creditor to be filled. The kind, the
// debtor type, the state and the series choice stay as they are.
void frmsenetekle::reset() {
    const QString shop = company();
    const bool given = kind() == Kind::Given;
    ui->edt_alacakliadi->setText(given ? QString() : shop);
    ui->edt_borcluadi->setText(given ? shop : QString());
    for (QLineEdit* box :
         {ui->edt_borcluadres, ui->edt_borclutc, ui->edt_borcluvergid, ui->edt_borcluvergin,
          ui->edt_cep, ui->edt_senetno, ui->edt_mahkeme, ui->edt_kefil, ui->edt_kefiltc})
        box->clear();
    ui->advmnyedt_tutar->setMoney(Money());
    const QDate today = currentClock().today();
    ui->dt_odemegunu->setDate(today);
    ui->dt_duzenlemetarihi->setDate(today);
    (given ? ui->edt_alacakliadi : ui->edt_borcluadi)->setFocus();
}

void frmsenetekle::fill(const Note& n) {
    // The kind first: its defaults are then overwritten by the note's own values.
    chooseKind(n.kind);
    ui->edt_alacakliadi->setText(n.creditor);
    ui->edt_borcluadi->setText(n.debtorName);
    ui->edt_borcluadres->setText(n.debtorAddress);
    // The debtor type is not stored: a note with a tax office or number was a firm's.
    (n.debtorTaxOffice.isEmpty() && n.debtorTaxNumber.isEmpty() ? ui->rdbtn_sahis : ui->rdbtn_firma)
        ->setChecked(true);
    ui->edt_borclutc->setText(n.debtorId);
    ui->edt_borcluvergid->setText(n.debtorTaxOffice);
    ui->edt_borcluvergin->setText(n.debtorTaxNumber);
    ui->advmnyedt_tutar->setMoney(n.amount);
    ui->cmbox_durumu->setCurrentText(n.state);
    ui->edt_cep->setText(n.mobile);
    const QDate today = currentClock().today();
    ui->dt_odemegunu->setDate(n.dueDate.isValid() ? n.dueDate : today);
    ui->dt_duzenlemetarihi->setDate(n.issueDate.isValid() ? n.issueDate : today);
    ui->edt_senetno->setText(n.number);
    ui->edt_mahkeme->setText(n.court);
    ui->edt_kefil->setText(n.guarantorName);
    ui->edt_kefiltc->setText(n.guarantorId);
    ui->edt_alacakliadi->setFocus();
}

// A correction rewrites one note; a series is only for new notes.
void frmsenetekle::prepare() {
    ui->chkbox_coklusenet->setEnabled(mode_ == NoteEntryMode::Yeni);
    ui->spnedt_coklusenet->setEnabled(mode_ == NoteEntryMode::Yeni &&
                                      ui->chkbox_coklusenet->isChecked());
}

bool frmsenetekle::openNew() {
    mode_ = NoteEntryMode::Yeni;
    reset();
    return open(std::nullopt);
}

bool frmsenetekle::openEdit(qint64 key, const Note& note) {
    mode_ = NoteEntryMode::Edit;
    fill(note);
    return open(key);
}

void frmsenetekle::findFromList() {
    const auto& search = kind() == Kind::Received ? searches_.findCustomer : searches_.findSupplier;
    if (search)
        search();
}

void frmsenetekle::receiveDebtor(const RowRef& customer) {
    ui->edt_borcluadi->setText(customer.text(QStringLiteral("Adi")) + QLatin1Char(' ') +
                               customer.text(QStringLiteral("Soyadi")));
    ui->edt_borcluadres->setText(customer.text(QStringLiteral("Adres")));
    ui->edt_borclutc->setText(customer.text(QStringLiteral("TcNo")));
    ui->edt_cep->setText(customer.text(QStringLiteral("Cep")));
    ui->advmnyedt_tutar->setFocus();
}

void frmsenetekle::receiveCreditor(const RowRef& supplier) {
    ui->edt_alacakliadi->setText(supplier.text(QStringLiteral("Adi")));
    ui->advmnyedt_tutar->setFocus();
}

Note frmsenetekle::typed() const {
    Note n;
    n.kind = kind();
    n.creditor = ui->edt_alacakliadi->text();
    n.debtorName = ui->edt_borcluadi->text();
    n.debtorAddress = ui->edt_borcluadres->text();
    n.debtorId = ui->edt_borclutc->text();
    n.debtorTaxOffice = ui->edt_borcluvergid->text();
    n.debtorTaxNumber = ui->edt_borcluvergin->text();
    n.amount = ui->advmnyedt_tutar->money().value_or(Money());
    n.state = ui->cmbox_durumu->currentText();
    n.mobile = ui->edt_cep->text();
    n.dueDate = ui->dt_odemegunu->date();
    n.issueDate = ui->dt_duzenlemetarihi->date();
    n.number = ui->edt_senetno->text();
    n.court = ui->edt_mahkeme->text();
    n.guarantorName = ui->edt_kefil->text();
    n.guarantorId = ui->edt_kefiltc->text();
    return n;
}

void frmsenetekle::save() {
    if (!numberBoxesRead({ui->advmnyedt_tutar}))
        return;
    const Note note = typed();
    if (refused(notes::check(note),
                {ui->edt_alacakliadi, ui->edt_borcluadi, ui->advmnyedt_tutar, ui->cmbox_durumu}))
        return;
    const bool series = mode_ == NoteEntryMode::Yeni && ui->chkbox_coklusenet->isChecked();
    if (mode_ == NoteEntryMode::Edit)
        notes::update(db(), *corrected(), note);
    else if (series)
        notes::addSeries(db(), note, ui->spnedt_coklusenet->value());
    else
        notes::add(db(), note);
    reportSaved();
    if (mode_ == NoteEntryMode::Edit)
        accept();
    else if (!series)
        reset();
}
