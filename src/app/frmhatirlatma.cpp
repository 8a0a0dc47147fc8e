#include "app/frmhatirlatma.h"

#include "common/errorreport.h"
#include "data/clock.h"
#include "reports/frmmusteri_listesi.h"
#include "ui_frmhatirlatma.h"

frmhatirlatma::frmhatirlatma(frmmusteri_listesi& reports)
    : ui(std::make_unique<Ui::frmhatirlatma>()), reports_(reports) {
    ui->setupUi(this);
    const std::pair<QPushButton*, Kind> buttons[] = {
        {ui->btn_hesapdefteri, Kind::Customers},
        {ui->btn_tedarikcidefteri, Kind::Suppliers},
        {ui->btn_senetdefteri, Kind::Notes},
        {ui->btn_cekdefteri, Kind::Cheques},
    };
    for (const auto& line : buttons) {
        const Kind kind = line.second;
        connectCommand(line.first, &QPushButton::clicked, this, [this, kind] { showReport(kind); });
    }
    connect(ui->btn_tamam, &QPushButton::clicked, this, &QDialog::accept);
    connectCommand(ui->btn_hatirlatmalistesi, &QPushButton::clicked, this, [this] {
        if (openWorklist_)
            openWorklist_();
    });
}

frmhatirlatma::~frmhatirlatma() = default;

bool frmhatirlatma::showIfDue() {
    counts_ = {}; // a count that fails leaves no figures of an earlier start behind
    counts_ = reminders::count(db(), reminders::rules(db()), currentClock().today());
    if (!counts_.any())
        return false;
    showCounts();
    exec();
    return true;
}

void frmhatirlatma::showCounts() {
    ui->edt_hesapdefteri->setText(QString::number(counts_.customers));
    ui->edt_tedarikcidefteri->setText(QString::number(counts_.suppliers));
    ui->edt_senetdefteri->setText(QString::number(counts_.notes));
    ui->edt_cekdefteri->setText(QString::number(counts_.cheques));
}

void frmhatirlatma::showReport(Kind kind) {
    // The enumerator serves as the index, so this order must match Kind: Notes is 2 and picks the
    // third count.
    const qint64 counted[] = {counts_.customers, counts_.suppliers, counts_.notes, counts_.cheques};
    if (counted[static_cast<int>(kind)] == 0)
        return;
    // Rules and date are read again, so a report can differ from the displayed count if either has
    // changed since.
    const reminders::Rules rules = reminders::rules(db());
    const QDate today = currentClock().today();
    switch (kind) {
    case Kind::Customers:
        reports_.showPaymentPromises(reminders::dueRange(rules.customers, today), this);
        break;
    case Kind::Suppliers:
        reports_.showSupplierDueDebts(reminders::dueRange(rules.suppliers, today), this);
        break;
    case Kind::Notes:
        reports_.showNoteList(reminders::dueNotes(db(), rules.notes, today), this);
        break;
    case Kind::Cheques:
        reports_.showChequeList(reminders::dueCheques(db(), rules.cheques, today), this);
        break;
    }
}
