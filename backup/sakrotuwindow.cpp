#include "sakrotuwindow.h"

#include "backups.h"
#include "common/prompts.h"
#include "data/clock.h"
#include "data/restorestate.h"
#include "frmhedef.h"
#include "platform/configuration.h"
#include "platform/files.h"
#include "platform/folderlock.h"
#include "ui_sakrotuwindow.h"

#include <QDir>

namespace {

const QString backupCaption = QStringLiteral("Yedekleme İşlemi");
const QString restoreCaption = QStringLiteral("Yedekten Geri Yükleme");

void reportBackup(const QString& failure) {
    if (failure.isEmpty()) {
        showMessage(QStringLiteral("Veritabanı başarıyla yedeklenmiştir."), backupCaption,
                    Prompts::Icon::Information);
        return;
    }
    qWarning("Backup failed: %s", qUtf8Printable(failure));
    showMessage(QStringLiteral("Yedekleme işlemi sırasında hata oluştu"), backupCaption,
                Prompts::Icon::Error);
}

// The general message, then why: the user must know whether to pick another file.
void reportRestoreFailure(const QString& failure) {
    qWarning("Restore failed: %s", qUtf8Printable(failure));
    showMessage(QStringLiteral("Yedekten geri yükleme işlemi esnasında hata oluştu\r") + failure,
                restoreCaption, Prompts::Icon::Error);
}

// The configuration's database password, which a restored file must carry; empty for none.
QString databasePasswordOf(const QString& folder) {
    // A configuration that could not be loaded counts as one without a password, and with an empty
    // password the restore leaves out the password check.
    const std::optional<Configuration> configuration = Configuration::load(folder);
    return configuration && configuration->hasDatabasePassword() ? configuration->databasePassword()
                                                                 : QString();
}

} // namespace

// hedef is held by reference and must outlive the window; main() declares it first, so it is
// destroyed after the window.
SakrotuWindow::SakrotuWindow(frmhedef& hedef, QWidget* parent)
    : QWidget(parent), ui(new Ui::SakrotuWindow), hedef_(hedef), replace_(&files::replace) {
    ui->setupUi(this);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &SakrotuWindow::backUp);
    connect(ui->Button1, &QPushButton::clicked, this, &SakrotuWindow::browse);
    connect(ui->SpeedButton2, &QPushButton::clicked, this, &SakrotuWindow::restore);
}

SakrotuWindow::~SakrotuWindow() {
    delete ui;
}

void SakrotuWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again whenever the window is shown anew. Keeping the first value means that
    // a later change of the working directory does not turn the restore to another folder.
    if (konum_.isEmpty())
        konum_ = QDir::currentPath();
}

void SakrotuWindow::backUp() {
    if (ui->RadioButton1->isChecked())
        backUpToChosenFile();
    else if (ui->RadioButton3->isChecked())
        backUpDatedToday();
    else if (ui->RadioButton2->isChecked())
        hedef_.openModal();
}

void SakrotuWindow::backUpToChosenFile() {
    const QString chosen =
        prompts().saveFile(QStringLiteral("Veritabanını Yedekle"), QDir::currentPath(),
                           QStringLiteral("Access Dosyaları (*.mdb *.MDB)"));
    if (chosen.isEmpty())
        return;
    // The extension comes before the comparison: a typed "Veri" becomes "Veri.mdb" and only then
    // can be recognised as the live database.
    const QString target = sakrotu::withDatabaseExtension(chosen);
    // The backup commands work on the working directory as it is when they run.
    if (sakrotu::isLiveDatabase(QDir::currentPath(), target)) {
        // backUpDatabase() refuses this target as well, but reportBackup() would show only its
        // general text.
        showMessage(QStringLiteral("Yedek, kullanılan veritabanının (Veri.mdb) üzerine alınamaz. "
                                   "Başka bir dosya adı seçin."),
                    backupCaption, Prompts::Icon::Warning);
        return;
    }
    reportBackup(sakrotu::backUpDatabase(QDir::currentPath(), target));
}

void SakrotuWindow::backUpDatedToday() {
    // The file is named by the day alone, so a second backup on one day has the same target as the
    // first.
    reportBackup(sakrotu::backUpDated(QDir::currentPath(), currentClock().today()));
}

void SakrotuWindow::browse() {
    const QString chosen =
        prompts().openFile(QStringLiteral("Geri Yüklenecek Yedeği Seçin"), konum_,
                           QStringLiteral("Access ve Yedek Dosyaları (*.mdb *.MDB *.ydk *.YDK)"));
    // A cancelled dialog leaves the path already in the field.
    if (!chosen.isEmpty())
        ui->Edit1->setText(QDir::toNativeSeparators(chosen));
}

void SakrotuWindow::restore() {
    const QString backupFile = ui->Edit1->text().trimmed();
    if (backupFile.isEmpty())
        return;
    // Held until the restore ends: no Tellavo starts on a database that is being replaced.
    const FolderLock lock(konum_, FolderLock::Kind::Exclusive);
    if (lock.outcome() == FolderLock::Outcome::Busy) {
        showMessage(QStringLiteral("Tellavo açıkken yedekten geri yükleme yapılamaz; açık "
                                   "programın kayıtları kaybolurdu.\rLütfen Tellavo'yu kapatıp "
                                   "tekrar deneyin."),
                    restoreCaption, Prompts::Icon::Warning);
        return;
    }
    if (lock.outcome() == FolderLock::Outcome::Unavailable) {
        reportRestoreFailure(lock.failure());
        return;
    }
    // What an interrupted restore left is ended first, and the user told how it ended.
    const QString leftover = restorestate::settleInterruptedRestore(konum_);
    if (!leftover.isEmpty())
        showMessage(leftover, restoreCaption, Prompts::Icon::Warning);
    if (!askYesNo(QStringLiteral("Dikkat bu işlem mevcut veritabanındaki bilgilerin değişmesine "
                                 "neden olacaktır. Onaylıyor musunuz ?"),
                  QStringLiteral("Yedekten Geri Yükleme İşlemi")))
        return;
    const sakrotu::RestoreOutcome outcome =
        sakrotu::restoreDatabase(konum_, QDir::fromNativeSeparators(backupFile),
                                 currentClock().today(), databasePasswordOf(konum_), replace_);
    if (!outcome.failure.isEmpty()) {
        reportRestoreFailure(outcome.failure);
        return;
    }
    QString done = QStringLiteral("Yedekten geri yükleme işlemi başarıyla tamamlanmıştır.");
    if (!outcome.note.isEmpty())
        done += QStringLiteral("\r") + outcome.note;
    showMessage(done, restoreCaption, Prompts::Icon::Information);
}
