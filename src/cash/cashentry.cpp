#include "cash/cashentry.h"

#include "common/entrykeys.h"
#include "common/errorreport.h"
#include "common/keyfilters.h"
#include "common/moneyedit.h"
#include "common/numbercheck.h"
#include "common/prompts.h"
#include "data/clock.h"
#include "data/dates.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

void CashEntryDialog::useControls(CashEntryWidgets widgets, QPushButton* cancel) {
    ui_ = widgets;
    // Freezes the size the form has at this moment, so setupUi must already have run.
    setFixedSize(size());
    ui_.type->addItems(cashbook::moneyTypes);
    KeyFilter::turkishUpperCase(ui_.description);
    EntryFormKeys::install(this).enterMovesOn();
    connectCommand(ui_.save, &QPushButton::clicked, this, [this] { save(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool CashEntryDialog::openNew() {
    mode_ = CashEntryMode::Yeni;
    followUp_ = {};
    source_.reset();
    ui_.save->setText(QStringLiteral("Ekle"));
    ui_.description->clear();
    ui_.amount->setMoney(Money());
    setNow();
    ui_.description->setFocus();
    return exec() == QDialog::Accepted;
}

bool CashEntryDialog::openEdit(qint64 key, const cashbook::Entry& entry) {
    mode_ = CashEntryMode::Edit;
    followUp_ = {};
    source_.reset();
    editedKey_ = key;
    ui_.save->setText(QStringLiteral("Kaydet"));
    fillControls(entry);
    ui_.save->setFocus();
    return exec() == QDialog::Accepted;
}

bool CashEntryDialog::openForCheque(CashEntryMode mode, const cashbook::Entry& prefilled,
                                    std::function<void(Database&)> followUp,
                                    std::optional<cashbook::Source> source) {
    mode_ = mode;
    followUp_ = std::move(followUp);
    source_ = source;
    fillControls(prefilled);
    setNow();
    ui_.save->setFocus();
    return exec() == QDialog::Accepted;
}

void CashEntryDialog::setNow() {
    // One reading of the clock, to the whole second, for the date and the time alike.
    const QDateTime now = currentClock().now();
    ui_.date->setDate(now.date());
    ui_.time->setTime(dates::wholeSeconds(now.time()));
}

void CashEntryDialog::fillControls(const cashbook::Entry& entry) {
    ui_.date->setDate(entry.date);
    ui_.time->setTime(entry.time);
    ui_.description->setText(entry.description);
    ui_.amount->setMoney(entry.amount);
    ui_.type->setCurrentText(entry.type);
}

// The direction comes from the dialog, not from a box. An amount without a value becomes zero,
// which save() refuses.
cashbook::Entry CashEntryDialog::typed() const {
    return {ui_.date->date(),
            ui_.time->time(),
            direction_,
            ui_.type->currentText(),
            ui_.description->text(),
            ui_.amount->money().value_or(Money())};
}

void CashEntryDialog::save() {
    if (!numberBoxesRead({ui_.amount}))
        return;
    const cashbook::Entry entry = typed();
    if (entry.description.trimmed().isEmpty() || entry.amount <= Money()) {
        showMessage(direction_ == cashbook::Direction::In
                        ? QStringLiteral("Açıklama veya Giren Miktar Kısmı Boş Geçilemez  !")
                        : QStringLiteral("Açıklama veya Çıkan Miktar Kısmı Boş Geçilemez  !"),
                    QStringLiteral("Lütfen Boş Bırakmayınız"), Prompts::Icon::Error);
        ui_.description->setFocus();
        return;
    }
    if (mode_ == CashEntryMode::Edit) {
        cashbook::update(db(), editedKey_, entry);
    } else {
        Transaction transaction(db());
        cashbook::post(db(), entry, source_);
        if (followUp_)
            followUp_(db());
        transaction.commit();
    }
    accept();
}
