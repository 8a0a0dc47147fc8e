/*
 * Lets the user pick a target folder in a tree and copies the working directory into it through
 * copyProgramFolder(). The tree's current item is the state the handlers share: a right click, a
 * newly created folder and selectFolder() set it, and copyIntoSelected() reads it when a copy
 * starts. The copy runs inside that handler, and its progress callback both moves the progress
 * dialog and carries a cancel back.
 */
#include "frmhedef.h"

#include "common/prompts.h"
#include "foldercopy.h"
#include "ui_frmhedef.h"

#include <QDir>
#include <QFileSystemModel>
#include <QProgressDialog>

namespace {

const QString failureText =
    QStringLiteral("Yedekleme İşlemi Sırasında Bilinmeyen Bir Hata İle Karşılaşıldı.");
const QString failureCaption = QStringLiteral("Yedekleme İşlemi Hatası");

} // namespace

frmhedef::frmhedef(QWidget* parent)
    : QDialog(parent), ui(new Ui::frmhedef), folders_(new QFileSystemModel(this)) {
    ui->setupUi(this);
    // Folders only, from the computer's top level.
    folders_->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    folders_->setRootPath(QString());
    ui->ShellTreeView1->setModel(folders_);
    // Column 0 holds the folder's name; the size, type and date columns are hidden.
    for (int column = 1; column < folders_->columnCount(); ++column)
        ui->ShellTreeView1->hideColumn(column);
    // The signal is emitted only while the tree's context menu policy is Qt::CustomContextMenu.
    connect(ui->ShellTreeView1, &QWidget::customContextMenuRequested, this,
            &frmhedef::selectUnderCursor);
    connect(ui->Button1, &QPushButton::clicked, this, &frmhedef::copyIntoSelected);
    connect(ui->Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->Button3, &QPushButton::clicked, this, &frmhedef::createBackupFolder);
}

frmhedef::~frmhedef() {
    // The form object has no Qt parent and must be deleted here; folders_ is a child of the window
    // and goes with it.
    delete ui;
}

void frmhedef::openModal() {
    exec();
}

QString frmhedef::selectedFolder() const {
    const QModelIndex current = ui->ShellTreeView1->currentIndex();
    return current.isValid() ? folders_->filePath(current) : QString();
}

void frmhedef::selectFolder(const QString& path) {
    const QModelIndex index = folders_->index(path);
    ui->ShellTreeView1->setCurrentIndex(index);
    ui->ShellTreeView1->scrollTo(index);
}

void frmhedef::selectUnderCursor(const QPoint& position) {
    // A click on the empty area gives an invalid index, and the earlier selection stays.
    const QModelIndex index = ui->ShellTreeView1->indexAt(position);
    if (index.isValid())
        ui->ShellTreeView1->setCurrentIndex(index);
}

void frmhedef::copyIntoSelected() {
    const QString target = selectedFolder();
    // The backup commands work on the working directory as it is when they run.
    const QString folder = QDir::currentPath();
    if (target.isEmpty())
        return;
    // copyProgramFolder() makes the same test, but its reason would reach only the log. Here the
    // user gets a clear warning and the window stays open for another choice.
    if (sakrotu::isUnfitTarget(target, folder)) {
        showMessage(QStringLiteral("Programın klasörü kendi içine ya da kendi üzerine "
                                   "kopyalanamaz. Başka bir hedef klasör seçin."),
                    failureCaption, Prompts::Icon::Warning);
        return;
    }
    const QString destination = sakrotu::folderCopyPath(folder, target);
    // An existing folder is merged into, so the user has to agree first.
    if (QFileInfo::exists(destination) &&
        !askYesNo(QStringLiteral("\"%1\" klasörü hedefte zaten var. İçindeki aynı adlı dosyaların "
                                 "üzerine yazılsın mı?")
                      .arg(QDir::toNativeSeparators(destination)),
                  QStringLiteral("Yedekleme İşlemi Uyarısı")))
        return;

    QProgressDialog progress(QStringLiteral("Dosyalar kopyalanıyor..."), QStringLiteral("İptal"), 0,
                             1, this);
    progress.setWindowTitle(QStringLiteral("Yedekleme İşlemi"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // With auto reset the dialog would hide itself at (total, total), which is reported before the
    // copy is put in place.
    progress.setAutoReset(false);
    const QString failure =
        sakrotu::copyProgramFolder(folder, target, [&progress](int done, int total) {
            // The number of files is known only from the first callback on, so the range starts as
            // 0 to 1.
            progress.setMaximum(total);
            // In a modal progress dialog setValue() also processes events; that is how a click on
            // "İptal" reaches wasCanceled().
            progress.setValue(done);
            return !progress.wasCanceled();
        });
    progress.close();
    if (failure.isEmpty()) {
        showMessage(QStringLiteral("Yedekleme İşlemi Başarıyla Tamamlanmıştır."),
                    QStringLiteral("Yedekleme İşlemi Uyarısı"), Prompts::Icon::Information);
    } else {
        qWarning("Folder copy failed: %s", qUtf8Printable(failure));
        showMessage(failureText, failureCaption, Prompts::Icon::Error);
    }
    // Reached after a failure or a cancel too: the window closes on each outcome of a copy that
    // was started.
    accept();
}

void frmhedef::createBackupFolder() {
    const QString parent = selectedFolder();
    // mkdir() also fails when "Yedek" already exists, which is why the message mentions that case.
    if (parent.isEmpty() || !QDir(parent).mkdir(QStringLiteral("Yedek"))) {
        showMessage(QStringLiteral("Bilinmeyen bir hatadan dolayı klasör oluşturulamadı aynı "
                                   "klasörün bulunduğunu veya diskin yazmaya karşı korumalı "
                                   "olduğunu kontrol ederek tekrar deneyin"),
                    QStringLiteral("Klasör Oluşturma Hatası"), Prompts::Icon::Error);
        return;
    }
    // The new folder becomes the target of the next copy.
    selectFolder(QDir(parent).filePath(QStringLiteral("Yedek")));
}
