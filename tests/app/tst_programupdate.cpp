#include "../platform/downloadfixture.h"
#include "app/frmguncelle.h"
#include "app/frmmain.h"
#include "app/screenregistry.h"
#include "app/shellrows.h"
#include "data/database.h"
#include "platform/configuration.h"
#include "platform/installation.h"
#include "platform/update.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/recordingstarter.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

// "Güncelle" of the main window and its wizard, against a local HTTPS server: the messages
// when there is nothing to install, the wizard's pages from the check to "Yeniden Başlat",
// which restarts the program through the normal close, and a refused download.
class TstProgramUpdate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void noServerSaysTheConnectionFailed();
    void sameVersionSaysTheProgramIsCurrent();
    void wizardInstallsAndRestartsThroughTheClose();
    void refusedFileIsReportedAndNothingReplaced();
    void packagedProgramIsLeftToThePackageManager();

private:
    // Loads the configuration on each call, so the server address and public key must already be
    // in the folder, where publish() or writeServerConfiguration() puts them.
    VerifiedDownload trusted() const {
        return VerifiedDownload(Configuration::load(folder_->path()), {server_.certificate()});
    }
    // Gives an empty array for a file that can't be opened. That equals neither script, so a lost
    // program fails the comparison too.
    QByteArray read(const QString& name) const {
        QFile file(folder_->file(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void publish(const QByteArray& servedProgram);

    LocalHttpsServer server_;
    SigningKey key_;
    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScreenRegistry> screens_;
};

namespace {

const QByteArray oldProgram = QByteArrayLiteral("#!/bin/sh\necho 2.1.6.12\n");
const QByteArray newProgram = QByteArrayLiteral("#!/bin/sh\necho 2.1.7.0\n");

QString currentPage(QWidget* wizard) {
    return wizard->findChild<QStackedWidget*>()->currentWidget()->objectName();
}

// findChild() returns null for an unknown name and the callers use the result at once, so the name
// must be the button's object name in the wizard.
QAbstractButton* buttonOf(QWidget* wizard, const QString& name) {
    return wizard->findChild<QAbstractButton*>(name);
}

QString labelOf(QWidget* wizard, const QString& name) {
    return wizard->findChild<QLabel*>(name)->text();
}

} // namespace

void TstProgramUpdate::initTestCase() {
    QVERIFY2(server_.start(), qPrintable(server_.lastError()));
}

// The clock is fixed before anything else is created. Its day, 15 December 2026, returns in the
// name of the backup file that the restart test looks for.
void TstProgramUpdate::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2026, 12, 15), QTime(18, 30)));
    folder_ = std::make_unique<ProgramFolder>();
    server_.reset();
    QFile program(folder_->file(QStringLiteral("tellavo")));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write(oldProgram);
    program.close();
    program.setPermissions(program.permissions() | QFile::ExeOwner);
}

// The screens go before the folder they work on. Tests that call programupdate::run() directly
// leave screens_ null, which reset() accepts.
void TstProgramUpdate::cleanup() {
    screens_.reset();
    folder_.reset();
    clock_.reset();
}

// The control file describes newProgram whatever is served, so another argument makes a download
// that doesn't match its description. The configuration is written here as well, so this has to
// come before trusted().
void TstProgramUpdate::publish(const QByteArray& servedProgram) {
    writeServerConfiguration(folder_->path(), server_.address(), key_.publicKeyHex());
    const QList<PublishedFile> files{{QStringLiteral("tellavo"), newProgram, true},
                                     {QStringLiteral("back.jpg"), "new picture"}};
    publishUpdate(
        server_, key_, programupdate::controlPath(),
        controlFileText(QStringLiteral("2.1.7.0"), files,
                        "[NelerYeni]\nTedarikçi ekstresi eklendi.\n"
                        "[Lisans]\nBu program dükkânınızda kullanılmak içindir.\n"),
        {{QStringLiteral("tellavo"), servedProgram}, {QStringLiteral("back.jpg"), "new picture"}});
}

void TstProgramUpdate::noServerSaysTheConnectionFailed() {
    // The delivered configuration names no server.
    folder_->openShared();
    screens_ = std::make_unique<ScreenRegistry>();
    RecordingStarter starter;
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Ok);
    screens_->main().showForRun();
    screens_->main().findChild<QAbstractButton*>(QStringLiteral("btnGuncelle"))->click();
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.last().text, QStringLiteral("Sunucu veya güncelleme bağlantısı kurulamadı"));
    QCOMPARE(prompts.last().icon, Prompts::Icon::Error);
    QVERIFY(screens_->main().isVisible());
    QVERIFY(starter.started.isEmpty());
    QCOMPARE(read(QStringLiteral("tellavo")), oldProgram);
}

void TstProgramUpdate::sameVersionSaysTheProgramIsCurrent() {
    writeServerConfiguration(folder_->path(), server_.address(), key_.publicKeyHex());
    const QList<PublishedFile> files{{QStringLiteral("tellavo"), newProgram, true}};
    publishUpdate(server_, key_, programupdate::controlPath(),
                  controlFileText(QStringLiteral("2.1.6.12"), files), files);
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Ok);
    QVERIFY(!programupdate::run(nullptr, trusted()));
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.last().text, QStringLiteral("Yeni sürümü yok. Uygulama güncel."));
    QCOMPARE(prompts.last().caption, QStringLiteral("Sürüm Uyarısı"));
    QCOMPARE(prompts.last().icon, Prompts::Icon::Information);
    QCOMPARE(read(QStringLiteral("tellavo")), oldProgram);
}

void TstProgramUpdate::wizardInstallsAndRestartsThroughTheClose() {
    publish(newProgram);
    folder_->openShared();
    // The close query's daily copy shows that the restart closed the program as usual.
    QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("oto")));
    shellrows::saveSettingValues(
        db(), {{QStringLiteral("OtoYedek"), true},
               {QStringLiteral("OtoYedekYolu"), folder_->file(QStringLiteral("oto"))},
               {QStringLiteral("YedeklemeSor"), false}});
    screens_ = std::make_unique<ScreenRegistry>();
    screens_->main().setUpdateSource([this] { return trusted(); });
    RecordingStarter starter;
    ScriptedPrompts prompts;
    screens_->main().showForRun();

    QStringList pages;
    whenModalShown([&pages](QWidget* wizard) {
        pages.append(currentPage(wizard));
        QVERIFY(!buttonOf(wizard, QStringLiteral("btnSonraki"))->isVisible());
        buttonOf(wizard, QStringLiteral("btnBaslat"))->click();
        pages.append(currentPage(wizard));
        QCOMPARE(labelOf(wizard, QStringLiteral("lblKontrolBaslik")),
                 QStringLiteral("Yeni sürümü bulundu"));
        QCOMPARE(labelOf(wizard, QStringLiteral("lblYeniSurum")), QStringLiteral("2.1.7.0"));
        QCOMPARE(labelOf(wizard, QStringLiteral("lblGecerliSurum")), QStringLiteral("2.1.6.12"));
        QCOMPARE(labelOf(wizard, QStringLiteral("lblKontrolSonucu")),
                 QStringLiteral("Yeni sürüm mevcut."));
        QAbstractButton* next = buttonOf(wizard, QStringLiteral("btnSonraki"));
        next->click();
        pages.append(currentPage(wizard));
        next->click();
        pages.append(currentPage(wizard));
        // The licence must be accepted before the update goes on.
        QVERIFY(!next->isEnabled());
        wizard->findChild<QRadioButton*>(QStringLiteral("rbKabul"))->setChecked(true);
        QVERIFY(next->isEnabled());
        next->click();
        pages.append(currentPage(wizard));
        const auto* components = wizard->findChild<QListWidget*>(QStringLiteral("lstBilesenler"));
        QCOMPARE(components->count(), 2);
        next->click();
        pages.append(currentPage(wizard));
        QCOMPARE(wizard->findChild<QListWidget*>(QStringLiteral("lstYuklenecek"))->count(), 2);
        buttonOf(wizard, QStringLiteral("btnGuncellemeleriAl"))->click();
        pages.append(currentPage(wizard));
        QVERIFY(buttonOf(wizard, QStringLiteral("btnCikis"))->isVisible());
        buttonOf(wizard, QStringLiteral("btnYenidenBaslat"))->click();
    });
    screens_->main().findChild<QAbstractButton*>(QStringLiteral("btnGuncelle"))->click();

    QCOMPARE(pages, QStringList({"sayfaHosgeldin", "sayfaKontrol", "sayfaNelerYeni", "sayfaLisans",
                                 "sayfaBilesenler", "sayfaIndirme", "sayfaTamam"}));
    QVERIFY(prompts.shown().isEmpty());
    QCOMPARE(read(QStringLiteral("tellavo")), newProgram);
    QCOMPARE(read(QStringLiteral("Onceki_2.1.6.12/tellavo")), oldProgram);
    QVERIFY(!screens_->main().isVisible());
    QCOMPARE(starter.started, QStringList{QCoreApplication::applicationFilePath()});
    // A server's database has no daily copy of a file to show it.
    if (folder_->server().isEmpty())
        QVERIFY(QFileInfo::exists(folder_->file(QStringLiteral("oto/15.12.2026.ydk"))));
}

void TstProgramUpdate::refusedFileIsReportedAndNothingReplaced() {
    // The copy is changed and newProgram is not. With rm -rf in place of echo the served script is
    // 25 bytes long, while the control file describes the 23 bytes of newProgram.
    publish(QByteArray(newProgram).replace("echo", "rm -rf"));
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Ok);
    // Starts as true, so the later check fails unless the steps get as far as reading the button.
    bool cancelVisible = true;
    whenModalShown([&cancelVisible](QWidget* wizard) {
        buttonOf(wizard, QStringLiteral("btnBaslat"))->click();
        QAbstractButton* next = buttonOf(wizard, QStringLiteral("btnSonraki"));
        // From the check page two clicks lead to the licence; once it is accepted, two more lead
        // past the components to the download page.
        next->click();
        next->click();
        wizard->findChild<QRadioButton*>(QStringLiteral("rbKabul"))->setChecked(true);
        next->click();
        next->click();
        buttonOf(wizard, QStringLiteral("btnGuncellemeleriAl"))->click();
        // A refused download stays on this page instead of going on to sayfaTamam, and the steps
        // leave through the exit button.
        QCOMPARE(currentPage(wizard), QStringLiteral("sayfaIndirme"));
        cancelVisible = buttonOf(wizard, QStringLiteral("btnVazgec"))->isVisible();
        buttonOf(wizard, QStringLiteral("btnCikis"))->click();
    });
    QVERIFY(!programupdate::run(nullptr, trusted()));
    QVERIFY(!cancelVisible);
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.last().text, QStringLiteral("Güncelleme yüklemesi yapılamadı"));
    QCOMPARE(prompts.last().icon, Prompts::Icon::Error);
    QCOMPARE(read(QStringLiteral("tellavo")), oldProgram);
    // Without a replacement there is no folder for the previous version either; the failure is
    // noted in the log in the program folder.
    QVERIFY(!QFileInfo::exists(folder_->file(QStringLiteral("Onceki_2.1.6.12"))));
    QVERIFY(read(update::logFileName()).contains("Update failed"));
}

void TstProgramUpdate::packagedProgramIsLeftToThePackageManager() {
    // A newer version is published, but the running program is the package's.
    publish(newProgram);
    QTemporaryDir package;
    QVERIFY(package.isValid());
    const QString packaged = package.filePath(QStringLiteral("tellavo"));
    for (const QString& file : {packaged, package.filePath(installation::packageMarkerName())}) {
        QFile written(file);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write("tellavo\n");
    }
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Ok);
    QVERIFY(!programupdate::run(nullptr, trusted(), packaged));
    QCOMPARE(prompts.shown().size(), 1);
    QVERIFY2(prompts.last().text.contains(QStringLiteral("paket yöneticisi")),
             qPrintable(prompts.last().text));
    QCOMPARE(prompts.last().caption, QStringLiteral("Sürüm Uyarısı"));
    QCOMPARE(prompts.last().icon, Prompts::Icon::Information);
    QCOMPARE(server_.connections(), 0);
    QCOMPARE(read(QStringLiteral("tellavo")), oldProgram);
}

TELLAVO_TEST_CLASS(TstProgramUpdate)
#include "tst_programupdate.moc"
