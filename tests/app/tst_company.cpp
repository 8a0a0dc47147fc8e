/*
 * Runs the company information screen against a new program folder for each test, then checks the
 * stored company row and the Logo.* files on disk. A test passes its clicks and typing to
 * withScreen, which runs them while the screen is shown. Answers to questions and file choices are
 * queued in prompts_ before the click that asks for them. What was saved is read back only after
 * the screen has been left.
 */
#include "app/frmfirmabilgileri.h"
#include "app/screenregistry.h"
#include "app/shellrows.h"
#include "data/database.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The company information screen and its logo file.
class TstCompany : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void emptyNameIsRefusedThenSaved();
    void answeringNoClosesWithoutSaving();
    void newLogoReplacesTheOldFile();
    void cancelLeavesTheCopyButKeepsThePath();
    void deletingTheLogoSavesAtOnce();
    void choosingTheCurrentLogoChangesNothing();

private:
    void withScreen(const std::function<void(frmfirmabilgileri&)>& steps);
    QString picture(const QString& name);
    // Looks only at the top of the program folder, so the pictures that picture() puts into secim
    // are not counted, even one called logo.png.
    QStringList logoFiles() {
        return QDir(folder_->path()).entryList({QStringLiteral("Logo.*")}, QDir::Files);
    }
    // The name must be that of an existing push button, since the found pointer is used unchecked.
    void click(frmfirmabilgileri& s, const char* name) {
        s.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }
    QLineEdit* box(frmfirmabilgileri& s, const char* name) {
        return s.findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScreenRegistry> screens_;
    std::unique_ptr<ScriptedPrompts> prompts_;
};

void TstCompany::init() {
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    screens_ = std::make_unique<ScreenRegistry>();
    prompts_ = std::make_unique<ScriptedPrompts>();
}

void TstCompany::cleanup() {
    // An answer left in the queue means that a question the test expected was never asked.
    QVERIFY(prompts_->allAnswersUsed());
    prompts_.reset();
    screens_.reset();
    folder_.reset();
}

// The steps have to leave the screen themselves; each caller ends them with btn_kaydet or
// bnt_iptal.
void TstCompany::withScreen(const std::function<void(frmfirmabilgileri&)>& steps) {
    frmfirmabilgileri& screen = screens_->firmabilgileri();
    whileShown(screen, [&screen] { screen.openModal(); }, [&] { steps(screen); });
}

// The suffix of the name decides the format written, so "eski.jpg" becomes a real JPEG and
// "yeni.png" a real PNG.
QString TstCompany::picture(const QString& name) {
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString path = folder_->file(QStringLiteral("secim/") + name);
    // QImage::save creates no folders, so secim has to exist before it.
    QDir(folder_->path()).mkpath(QStringLiteral("secim"));
    image.save(path);
    return path;
}

void TstCompany::emptyNameIsRefusedThenSaved() {
    withScreen([this](frmfirmabilgileri& s) {
        prompts_->answer(Prompts::Ok);
        click(s, "btn_kaydet");
        QCOMPARE(prompts_->last().text, QStringLiteral("Firma Adı Boş Geçilemez. Lütfen Doldurunuz...!"));
        QCOMPARE(prompts_->last().caption, QStringLiteral("Uyarı"));
        // A refused save keeps the screen open, so the same visit can go on and fill in the name.
        QVERIFY(s.isVisible());
        typeKeys(box(s, "edt_firmaadi"), QStringLiteral("çiçek market"));
        // Typing starts at the cursor; from position 0 the ten digits fill the mask from its first
        // place and give (212)555-0101.
        box(s, "edt_telefon")->setCursorPosition(0);
        typeKeys(box(s, "edt_telefon"), QStringLiteral("2125550101"));
        prompts_->answer(Prompts::Yes);
        click(s, "btn_kaydet");
        QCOMPARE(prompts_->last().caption, QStringLiteral("Kayıt Onay İşlemi"));
    });
    const CompanyRow row = *shellrows::loadCompany(db());
    // Typed in small letters, stored in capitals by Turkish rules: the i becomes İ.
    QCOMPARE(row.adi, QStringLiteral("ÇİÇEK MARKET"));
    QCOMPARE(row.telefon, QStringLiteral("(212)555-0101"));
}

void TstCompany::answeringNoClosesWithoutSaving() {
    withScreen([this](frmfirmabilgileri& s) {
        typeKeys(box(s, "edt_firmaadi"), QStringLiteral("bakkal"));
        prompts_->answer(Prompts::No);
        click(s, "btn_kaydet");
    });
    QCOMPARE(shellrows::loadCompany(db())->adi, QString());
}

void TstCompany::newLogoReplacesTheOldFile() {
    const QString jpeg = picture(QStringLiteral("eski.jpg"));
    const QString png = picture(QStringLiteral("yeni.png"));
    // The first round stores a JPEG, the second a PNG. Only Logo.png may remain, which shows that
    // the copy takes the suffix of the chosen file and that the earlier logo is removed although
    // its name differs.
    for (const QString& chosen : {jpeg, png}) {
        withScreen([&](frmfirmabilgileri& s) {
            box(s, "edt_firmaadi")->setText(QStringLiteral("BAKKAL"));
            prompts_->answerFile(chosen);
            click(s, "btn_gozat");
            prompts_->answer(Prompts::Yes);
            click(s, "btn_kaydet");
        });
    }
    QCOMPARE(logoFiles(), QStringList{QStringLiteral("Logo.png")});
    QCOMPARE(shellrows::loadCompany(db())->logoYolu, QDir::current().filePath(QStringLiteral("Logo.png")));
}

void TstCompany::cancelLeavesTheCopyButKeepsThePath() {
    const QString png = picture(QStringLiteral("logo.png"));
    withScreen([&](frmfirmabilgileri& s) {
        prompts_->answerFile(png);
        click(s, "btn_gozat");
        click(s, "bnt_iptal");
    });
    // The file is copied as soon as it is chosen, so cancelling leaves Logo.png behind while the
    // stored path stays empty.
    QCOMPARE(logoFiles(), QStringList{QStringLiteral("Logo.png")});
    QCOMPARE(shellrows::loadCompany(db())->logoYolu, QString());

    // No picture of this name was created, so choosing it must bring up the message that the Ok
    // answers.
    prompts_->answerFile(folder_->file(QStringLiteral("yok.png")));
    prompts_->answer(Prompts::Ok);
    withScreen([&](frmfirmabilgileri& s) {
        click(s, "btn_gozat");
        click(s, "bnt_iptal");
    });
    QCOMPARE(prompts_->last().text, QStringLiteral("Dosya bulunamadı."));
}

void TstCompany::deletingTheLogoSavesAtOnce() {
    const QString png = picture(QStringLiteral("logo.png"));
    withScreen([&](frmfirmabilgileri& s) {
        box(s, "edt_firmaadi")->setText(QStringLiteral("BAKKAL"));
        prompts_->answerFile(png);
        click(s, "btn_gozat");
        prompts_->answer(Prompts::Yes);
        click(s, "btn_kaydet");
    });
    withScreen([&](frmfirmabilgileri& s) {
        prompts_->answer(Prompts::Yes);
        s.deleteLogo();
        QCOMPARE(prompts_->last().caption, QStringLiteral("Silme Onay"));
        // Leaving by cancel matters here: the empty path found afterwards can only have been
        // stored by deleteLogo itself.
        click(s, "bnt_iptal");
    });
    QCOMPARE(shellrows::loadCompany(db())->logoYolu, QString());
    QVERIFY(logoFiles().isEmpty());
}

void TstCompany::choosingTheCurrentLogoChangesNothing() {
    const QString png = picture(QStringLiteral("logo.png"));
    const QString logo = QDir::current().filePath(QStringLiteral("Logo.png"));
    // The second round chooses the file that already is the logo, so source and target are the
    // same.
    for (const QString& chosen : {png, logo}) {
        withScreen([&](frmfirmabilgileri& s) {
            box(s, "edt_firmaadi")->setText(QStringLiteral("BAKKAL"));
            prompts_->answerFile(chosen);
            click(s, "btn_gozat");
            prompts_->answer(Prompts::Yes);
            click(s, "btn_kaydet");
        });
    }
    QFile original(png);
    QFile kept(logo);
    QVERIFY(original.open(QIODevice::ReadOnly) && kept.open(QIODevice::ReadOnly));
    // Comparing the bytes with the untouched picture in secim shows that the logo was neither
    // emptied nor damaged when it was chosen as its own replacement.
    QCOMPARE(kept.readAll(), original.readAll());
    QCOMPARE(logoFiles(), QStringList{QStringLiteral("Logo.png")});
    QCOMPARE(shellrows::loadCompany(db())->logoYolu, logo);
}

TELLAVO_TEST_CLASS(TstCompany)
#include "tst_company.moc"
