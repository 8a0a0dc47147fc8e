#include "backupfixture.h"
#include "foldercopy.h"
#include "frmhedef.h"
#include "platform/folderlock.h"
#include "sakrotuwindow.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString copied = QStringLiteral("Yedekleme İşlemi Başarıyla Tamamlanmıştır.");
const QString copyFailed =
    QStringLiteral("Yedekleme İşlemi Sırasında Bilinmeyen Bir Hata İle Karşılaşıldı.");

// Hidden files are listed too, so that leftovers show up. QDirIterator promises no order, hence
// the sort; it goes by character code, which puts capitals first, so back.jpg comes after
// Yedek/13.12.2026.mdb.
QStringList filesUnder(const QString& folder) {
    QStringList found;
    const QDir base(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << base.relativeFilePath(it.next());
    found.sort();
    return found;
}

} // namespace

// The copy of the whole program folder through the target-folder window.
class TstFolderCopy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void copiesTheWholeFolder();
    void anExistingCopyGetsTheNewFiles();
    void targetsInsideTheFolderAreRefused();
    void cancelOrFailureLeavesTheTargetAsItWas();
    void newFolderMakesYedekInTheSelectedFolder();

private:
    // An unknown name gives a null pointer, and the callers click without a check, so the names
    // must match those in the window.
    QPushButton* hedefButton(const char* name) const {
        return hedef_->findChild<QPushButton*>(QLatin1String(name));
    }
    // Opens the target-folder window from the main window and runs steps while it is shown.
    void inTargetWindow(const std::function<void()>& steps);
    QString copyPath() const { return sakrotu::folderCopyPath(folder_->path(), target_.path()); }

    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<frmhedef> hedef_;
    std::unique_ptr<SakrotuWindow> window_;
    // Unlike the members above, which init makes anew, this directory serves all tests of the
    // class. Folders left in it are removed by cleanup.
    QTemporaryDir target_;
};

void TstFolderCopy::init() {
    // The folder's copy carries its database file, which a server's folder does not hold.
    if (!ProgramFolder::testServer().isEmpty())
        QSKIP(
            "The folder's copy carries the database file; a server database's backup is its dump");
    folder_ = std::make_unique<ProgramFolder>();
    prompts_ = std::make_unique<ScriptedPrompts>();
    hedef_ = std::make_unique<frmhedef>();
    window_ = std::make_unique<SakrotuWindow>(*hedef_);
    window_->show();
    setMark(folder_->databasePath(), QStringLiteral("dükkân"));
    QDir(folder_->path()).mkpath(QStringLiteral("Yedek"));
    writeFile(folder_->file(QStringLiteral("Yedek/13.12.2026.mdb")), "dünün yedeği");
    writeFile(folder_->file(QStringLiteral("back.jpg")), "resim");
}

void TstFolderCopy::cleanup() {
    // Taken down in the reverse order of init, since window_ refers to hedef_.
    window_.reset();
    hedef_.reset();
    QVERIFY2(prompts_->allAnswersUsed(), "a prompt that was expected was not shown");
    prompts_.reset();
    folder_.reset();
    for (const QString& name :
         QDir(target_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        QDir(target_.filePath(name)).removeRecursively();
}

void TstFolderCopy::inTargetWindow(const std::function<void()>& steps) {
    window_->findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->setChecked(true);
    // The steps are passed as a function because they must run while the window is open, not after
    // the click that opens it.
    whileShown(
        *hedef_,
        [this] { window_->findChild<QPushButton*>(QStringLiteral("SpeedButton1"))->click(); },
        steps);
}

void TstFolderCopy::copiesTheWholeFolder() {
    // Tellavo runs meanwhile: its lock stays its own and is not copied.
    const FolderLock tellavo(folder_->path(), FolderLock::Kind::Shared);
    inTargetWindow([this] {
        hedef_->selectFolder(target_.path());
        prompts_->answer(Prompts::Ok);
        hedefButton("Button1")->click();
    });
    QCOMPARE(prompts_->last().text, copied);
    QCOMPARE(prompts_->last().caption, QStringLiteral("Yedekleme İşlemi Uyarısı"));
    QCOMPARE(prompts_->last().icon, Prompts::Icon::Information);
    // The list has to match exactly, so a lock file or journal file copied along would fail the
    // test.
    QCOMPARE(filesUnder(copyPath()),
             (QStringList{"Tellavo.ini", "Veri.mdb", "Yedek/13.12.2026.mdb", "back.jpg"}));
    QCOMPARE(integrityOf(QDir(copyPath()).filePath("Veri.mdb")), QStringLiteral("ok"));
    QCOMPARE(markOf(QDir(copyPath()).filePath("Veri.mdb")), QStringLiteral("dükkân"));
    QCOMPARE(contentsOf(QDir(copyPath()).filePath("Yedek/13.12.2026.mdb")),
             QByteArray("dünün yedeği"));
    // Nothing of the copy's own is left in the target.
    QCOMPARE(QDir(target_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(folder_->path()).fileName()});
}

void TstFolderCopy::anExistingCopyGetsTheNewFiles() {
    QDir().mkpath(copyPath());
    writeFile(QDir(copyPath()).filePath("back.jpg"), "eski resim");
    writeFile(QDir(copyPath()).filePath("kendi.txt"), "kullanıcının dosyası");
    inTargetWindow([this] {
        hedef_->selectFolder(target_.path());
        // The first answer agrees to use the copy that is already there, the second closes the
        // message about the result.
        prompts_->answer(Prompts::Yes);
        prompts_->answer(Prompts::Ok);
        hedefButton("Button1")->click();
    });
    QCOMPARE(prompts_->shown().at(0).icon, Prompts::Icon::Question);
    QCOMPARE(prompts_->last().text, copied);
    QCOMPARE(contentsOf(QDir(copyPath()).filePath("back.jpg")), QByteArray("resim"));
    // A file that exists only in the target is kept: the new files are laid over the old copy and
    // do not replace the folder as a whole.
    QCOMPARE(contentsOf(QDir(copyPath()).filePath("kendi.txt")),
             QByteArray("kullanıcının dosyası"));
    QCOMPARE(markOf(QDir(copyPath()).filePath("Veri.mdb")), QStringLiteral("dükkân"));
}

void TstFolderCopy::targetsInsideTheFolderAreRefused() {
    // The parent is unfit as well, because the copy takes the folder's own name: for a folder /a/b
    // and the target /a the copy would be /a/b, the folder itself.
    const QStringList unfit = {folder_->path(), folder_->file(QStringLiteral("Yedek")),
                               QFileInfo(folder_->path()).absolutePath()};
    inTargetWindow([&] {
        for (const QString& target : unfit) {
            hedef_->selectFolder(target);
            prompts_->answer(Prompts::Ok);
            hedefButton("Button1")->click();
            QCOMPARE(prompts_->last().caption, QStringLiteral("Yedekleme İşlemi Hatası"));
            QVERIFY(prompts_->last().text.contains(QStringLiteral("kopyalanamaz")));
        }
        // The window stays open for another choice; "İptal" closes it.
        QVERIFY(hedef_->isVisible());
        hedefButton("Button2")->click();
    });
    // The refusals came before any file was written: the subfolder still holds only its own
    // backup.
    QCOMPARE(filesUnder(folder_->file(QStringLiteral("Yedek"))), QStringList{"13.12.2026.mdb"});
}

void TstFolderCopy::cancelOrFailureLeavesTheTargetAsItWas() {
    int reports = 0;
    // The callback returns true for the first and second report and false for the third, which
    // cancels a copy already under way.
    const QString cancelled = sakrotu::copyProgramFolder(
        folder_->path(), target_.path(), [&reports](int, int) { return ++reports < 3; });
    QCOMPARE(cancelled, QStringLiteral("İşlem iptal edildi."));
    // What had been copied up to then must be gone again, hidden files included.
    QVERIFY(QDir(target_.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    // A database that cannot be copied fails the whole copy, through the window's message.
    writeFile(folder_->databasePath(), "bozuk");
    inTargetWindow([this] {
        hedef_->selectFolder(target_.path());
        prompts_->answer(Prompts::Ok);
        hedefButton("Button1")->click();
    });
    // The window shows its general failure message here, not the cause.
    QCOMPARE(prompts_->last().text, copyFailed);
    QCOMPARE(prompts_->last().icon, Prompts::Icon::Error);
    QVERIFY(QDir(target_.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TstFolderCopy::newFolderMakesYedekInTheSelectedFolder() {
    inTargetWindow([this] {
        hedef_->selectFolder(target_.path());
        // No answer is queued for this click, since making the folder succeeds without a prompt.
        hedefButton("Button3")->click();
        QVERIFY(QFileInfo(target_.filePath(QStringLiteral("Yedek"))).isDir());
        // A second folder of the same name cannot be made.
        hedef_->selectFolder(target_.path());
        prompts_->answer(Prompts::Ok);
        hedefButton("Button3")->click();
        QCOMPARE(prompts_->last().caption, QStringLiteral("Klasör Oluşturma Hatası"));
        // The window has to be closed within the steps, as nothing else here closes it.
        hedefButton("Button2")->click();
    });
}

TELLAVO_TEST_CLASS(TstFolderCopy)
#include "tst_foldercopy.moc"
