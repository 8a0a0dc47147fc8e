/*
 * Works the boxes and buttons of the settings screen as a user would, then reads the rows of
 * tblayar and tbluser to see what was stored. Each test runs its steps through withScreen(), which
 * opens the modal screen on a database made for that test; a second call shows what a reopened
 * screen makes of the stored values. Answers to messages are queued before the click that raises
 * them, and cleanup() checks that none is left over. Steps have to end with the screen closed, by
 * a save that closes it, a cancel button or Escape.
 */
#include "app/frmayarlar.h"
#include "app/screenregistry.h"
#include "app/shellrows.h"
#include "common/moneyedit.h"
#include "common/numberformat.h"
#include "data/database.h"
#include "data/passwordhash.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// The settings screen driven through its controls while it is open.
class TstSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void authorisedPasswordIsRequiredAndStoredAsHash();
    void turningSecurityOffKeepsTheCredentials();
    void bothPasswordsAreStored();
    void dailyBackupWithoutFolderBlocksSavingAndClosing();
    void boxesAreStoredOnlyBySaving();
    void eachTabStoresOnlyItsOwnBoxes_data();
    void eachTabStoresOnlyItsOwnBoxes();
    void reminderBoxIsStoredWhenChanged();
    void backupFolderIsKeptAsTypedAndMustExist();
    void currencyTakesEffectAtOnce();
    void printerTabKeepsTheReceiptPrinter();
    void receiptWidthIsSaved();
    void f5SavesTheSecurityTabFromAnyTab();

private:
    // Opens the screen and runs the steps on it; the steps must leave it closed.
    void withScreen(const std::function<void(frmayarlar&)>& steps);
    // Looks a child up by object name and type. T may be a base class, such as QWidget for the
    // tabs. No match gives null, which callers don't test, so the names must be those of the
    // screen.
    template <typename T> T* find(frmayarlar& screen, const char* name) {
        return screen.findChild<T*>(QString::fromLatin1(name));
    }
    // click() works on an enabled button even when its tab is not in front, which lets steps on
    // another tab close the screen with btn_iptal_kasa.
    void click(frmayarlar& screen, const char* name) { find<QPushButton>(screen, name)->click(); }

    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScreenRegistry> screens_;
    std::unique_ptr<ScriptedPrompts> prompts_;
};

void TstSettings::init() {
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    screens_ = std::make_unique<ScreenRegistry>();
    prompts_ = std::make_unique<ScriptedPrompts>();
}

// An answer left over means that an expected message never came. The currency choice lives outside
// the test's database and would carry over into the next test, so it is put back as well.
void TstSettings::cleanup() {
    QVERIFY(prompts_->allAnswersUsed());
    prompts_.reset();
    screens_.reset();
    folder_.reset();
    setCurrencyChoice(QString());
}

// openModal() returns only when the screen closes, so whileShown() gets both the opening and the
// steps to run meanwhile. The screen must open on its first tab; steps that need another one in
// front switch to it themselves.
void TstSettings::withScreen(const std::function<void(frmayarlar&)>& steps) {
    frmayarlar& screen = screens_->ayarlar();
    whileShown(screen, [&screen] { screen.openModal(); }, [&] {
        QCOMPARE(find<QTabWidget>(screen, "tabs")->currentIndex(), 0);
        steps(screen);
    });
}

// Saving with security on but no authorised password is refused and keeps the screen open; the
// second save, with a password, stores it and closes.
void TstSettings::authorisedPasswordIsRequiredAndStoredAsHash() {
    withScreen([this](frmayarlar& screen) {
        find<QCheckBox>(screen, "CheckBox1")->click();
        QVERIFY(find<QWidget>(screen, "grp_parola")->isVisible());
        prompts_->answer(Prompts::Ok);
        click(screen, "Button1");
        QCOMPARE(prompts_->last().text, QStringLiteral("Yetkili kullanıcıya parola girmelisiniz"));
        QCOMPARE(prompts_->last().caption, QStringLiteral("Parola Tanımlama İşlemi"));
        QVERIFY(screen.isVisible());

        typeKeys(find<QLineEdit>(screen, "edt_yetkili"), QStringLiteral("patron"));
        prompts_->answer(Prompts::Ok);
        click(screen, "Button1");
        QCOMPARE(prompts_->last().text, QStringLiteral("Yetkili Şifresi Başarıyla Tanımlandı"));
    });
    const UserRow user = *shellrows::loadUser(db());
    QCOMPARE(user.user, QStringLiteral("GüvenlikAçık"));
    // Typed as patron, verified as PATRON: the text is put into capitals before it is hashed.
    QVERIFY(passwordhash::verify(user.password, QStringLiteral("PATRON")));
    QCOMPARE(user.limitedPassword, QString());
}

void TstSettings::bothPasswordsAreStored() {
    withScreen([this](frmayarlar& screen) {
        find<QCheckBox>(screen, "CheckBox1")->click();
        typeKeys(find<QLineEdit>(screen, "edt_yetkili"), QStringLiteral("patron"));
        typeKeys(find<QLineEdit>(screen, "edt_yetkisiz"), QStringLiteral("kasa"));
        prompts_->answer(Prompts::Ok);
        click(screen, "Button1");
        QCOMPARE(prompts_->last().text, QStringLiteral("Hem Yetkili ve Hem de Yetkisiz Kullanıcı "
                                                       "Şifresi Başarıyla Tanımlandı"));
    });
    QVERIFY(passwordhash::verify(shellrows::loadUser(db())->limitedPassword, QStringLiteral("KASA")));
}

void TstSettings::turningSecurityOffKeepsTheCredentials() {
    const QString hash = passwordhash::hash(QStringLiteral("PATRON"));
    // The limited password is seeded as plain text and the other as a hash, so the comparison
    // afterwards shows that neither was cleared or hashed again.
    db().execute(QStringLiteral("UPDATE tbluser SET User='GüvenlikAçık', Password=:p, "
                                "YetkisizSifresi='KASA'"),
                 {{QStringLiteral("p"), hash}});
    withScreen([this](frmayarlar& screen) {
        QVERIFY(find<QCheckBox>(screen, "CheckBox1")->isChecked());
        find<QCheckBox>(screen, "CheckBox1")->click();
        // No leaves the screen open with the box still off, so the same save can be repeated and
        // confirmed with Yes.
        prompts_->answer(Prompts::No);
        click(screen, "Button1");
        QCOMPARE(prompts_->last().caption, QStringLiteral("Parola Kaldırma İşlemi"));
        QVERIFY(screen.isVisible());
        prompts_->answer(Prompts::Yes);
        click(screen, "Button1");
    });
    UserRow user = *shellrows::loadUser(db());
    QCOMPARE(user.user, QStringLiteral("GüvenlikKapalı"));
    QCOMPARE(user.password, hash);
    QCOMPARE(user.limitedPassword, QStringLiteral("KASA"));

    // Turning it on again asks for the authorised password again.
    withScreen([this](frmayarlar& screen) {
        QVERIFY(!find<QCheckBox>(screen, "CheckBox1")->isChecked());
        find<QCheckBox>(screen, "CheckBox1")->click();
        // The hash is still in the database, but the box starts empty and the stored password does
        // not count as an entered one.
        QCOMPARE(find<QLineEdit>(screen, "edt_yetkili")->text(), QString());
        prompts_->answer(Prompts::Ok);
        click(screen, "Button1");
        QCOMPARE(prompts_->last().text, QStringLiteral("Yetkili kullanıcıya parola girmelisiniz"));
        click(screen, "btn_iptal_guvenlik");
    });
}

// Saving and closing each refuse a missing folder with a message of their own, hence two answers
// for two refusals. A folder from the chooser then lets the save through.
void TstSettings::dailyBackupWithoutFolderBlocksSavingAndClosing() {
    withScreen([this](frmayarlar& screen) {
        find<QTabWidget>(screen, "tabs")->setCurrentWidget(find<QWidget>(screen, "tab_yedek"));
        QVERIFY(!find<QLineEdit>(screen, "dbedt_yedekyolu")->isVisible());
        find<QCheckBox>(screen, "chk_otoyedek")->click();
        QVERIFY(find<QLineEdit>(screen, "dbedt_yedekyolu")->isVisible());

        prompts_->answer(Prompts::Ok);
        click(screen, "btn_tamam_yedek");
        QCOMPARE(prompts_->last().text,
                 QStringLiteral("Lütfen günlük yedek alınacak klasör yolunu belirleyiniz."));
        prompts_->answer(Prompts::Ok);
        screen.close();
        QCOMPARE(prompts_->last().text, QStringLiteral("Lütfen otomatik yedek alınmasını "
                                                       "istediğiniz klasör yolunu belirleyiniz."));
        QVERIFY(screen.isVisible());

        prompts_->answerFile(QString()); // a cancelled chooser changes nothing
        click(screen, "btn_gozat");
        QCOMPARE(find<QLineEdit>(screen, "dbedt_yedekyolu")->text(), QString());
        prompts_->answerFile(folder_->path());
        click(screen, "btn_gozat");
        click(screen, "btn_tamam_yedek");
    });
    const SettingsRow settings = *shellrows::loadSettings(db());
    QVERIFY(settings.otoYedek);
    // A folder from the chooser is stored with the platform's own separators; a typed one is
    // stored unchanged.
    QCOMPARE(settings.otoYedekYolu, QDir::toNativeSeparators(folder_->path()));
}

// The folder is two levels deep and absent, so the first save is refused. mkpath() creates both
// levels, and the same typed text then passes without a message.
void TstSettings::backupFolderIsKeptAsTypedAndMustExist() {
    const QString missing = folder_->file(QStringLiteral("yedek/gunluk"));
    withScreen([&](frmayarlar& screen) {
        find<QTabWidget>(screen, "tabs")->setCurrentWidget(find<QWidget>(screen, "tab_yedek"));
        find<QCheckBox>(screen, "chk_otoyedek")->click();
        QLineEdit* path = find<QLineEdit>(screen, "dbedt_yedekyolu");
        typeKeys(path, missing);
        // Unlike the passwords, a path must keep its case: on a case-sensitive file system
        // capitals would name another folder.
        QCOMPARE(path->text(), missing);

        prompts_->answer(Prompts::Ok);
        click(screen, "btn_tamam_yedek");
        QCOMPARE(prompts_->last().text, QString(QStringLiteral("Yedekleme klasörü bulunamadı. "
                                                               "Lütfen var olan bir klasör "
                                                               "seçiniz.\r") +
                                                missing));
        QVERIFY(screen.isVisible());
        QCOMPARE(shellrows::loadSettings(db())->otoYedek, false);

        QVERIFY(QDir().mkpath(missing));
        click(screen, "btn_tamam_yedek");
    });
    const SettingsRow settings = *shellrows::loadSettings(db());
    QVERIFY(settings.otoYedek);
    QCOMPARE(settings.otoYedekYolu, missing);
}

// The box is clicked twice, once cancelled and once saved. If the cancelled change survived in the
// screen, the second click would turn it back and the saved value would equal the one from before.
void TstSettings::boxesAreStoredOnlyBySaving() {
    const bool before = shellrows::loadSettings(db())->otoPesinGelir;
    withScreen([this](frmayarlar& screen) {
        find<QCheckBox>(screen, "chk_otopesingelir")->click();
        click(screen, "btn_iptal_kasa");
    });
    QCOMPARE(shellrows::loadSettings(db())->otoPesinGelir, before);
    withScreen([this](frmayarlar& screen) {
        find<QCheckBox>(screen, "chk_otopesingelir")->click();
        click(screen, "btn_tamam_kasa");
    });
    QCOMPARE(shellrows::loadSettings(db())->otoPesinGelir, !before);
}

void TstSettings::eachTabStoresOnlyItsOwnBoxes_data() {
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("save");
    QTest::newRow("cash tab") << "tab_kasa"
                              << "btn_tamam_kasa";
    QTest::newRow("backup tab") << "tab_yedek"
                                << "btn_tamam_yedek";
    QTest::newRow("receipt width") << "tab_termal"
                                   << "btn_kaydet_termal";
    // Saves the reminder tab unchanged: boxes that show NULL as checked must not turn it into a
    // stored true.
    QTest::newRow("reminder tab left as it was") << "tab_hatirlatma"
                                                 << "btn_tamam_hatirlatma";
}

void TstSettings::eachTabStoresOnlyItsOwnBoxes() {
    QFETCH(QString, tab);
    QFETCH(QString, save);
    // The four switches start as NULL and OtomatikGelir as 1. Except in the cash row, that box is
    // then clicked off, and the 1 must still be stored at the end.
    db().execute(QStringLiteral("UPDATE tblayar SET Godeme=NULL, Tgodeme=NULL, Gsenet=NULL, "
                                "Gcek=NULL, OtomatikGelir=1"));
    withScreen([&](frmayarlar& screen) {
        // An empty reminder switch includes overdue items, and shows so.
        QVERIFY(find<QCheckBox>(screen, "chk_godeme")->isChecked());
        // A box of another tab changed and not saved by its own tab is not stored.
        if (tab != QLatin1String("tab_kasa"))
            find<QCheckBox>(screen, "chk_otomatikgelir")->click();
        find<QTabWidget>(screen, "tabs")->setCurrentWidget(find<QWidget>(screen, qPrintable(tab)));
        click(screen, qPrintable(save));
        // A save may close the screen or leave it open; withScreen() needs it closed in either
        // case.
        if (screen.isVisible())
            click(screen, "btn_iptal_kasa");
    });
    const RowSet row = db().query(
        QStringLiteral("SELECT Godeme, Tgodeme, Gsenet, Gcek, OtomatikGelir FROM tblayar"));
    for (const char* column : {"Godeme", "Tgodeme", "Gsenet", "Gcek"})
        QVERIFY2(row.row(0).isNull(QString::fromLatin1(column)), column);
    QVERIFY(shellrows::loadSettings(db())->otomatikGelir);
}

// NULL shows as checked, so the first click stores false, and only for the changed box: Godeme
// stays NULL. Checking the box again stores true and does not return to NULL.
void TstSettings::reminderBoxIsStoredWhenChanged() {
    db().execute(QStringLiteral("UPDATE tblayar SET Godeme=NULL, Tgodeme=NULL, Gsenet=NULL, "
                                "Gcek=NULL"));
    withScreen([this](frmayarlar& screen) {
        find<QCheckBox>(screen, "chk_gcek")->click();
        click(screen, "btn_tamam_hatirlatma");
    });
    const SettingsRow settings = *shellrows::loadSettings(db());
    QCOMPARE(settings.gcek, std::optional<bool>(false));
    QCOMPARE(settings.godeme, std::optional<bool>());
    withScreen([this](frmayarlar& screen) {
        QVERIFY(!find<QCheckBox>(screen, "chk_gcek")->isChecked());
        find<QCheckBox>(screen, "chk_gcek")->click();
        click(screen, "btn_tamam_hatirlatma");
    });
    QCOMPARE(shellrows::loadSettings(db())->gcek, std::optional<bool>(true));
}

// currencySymbol() follows the save without a restart. For Dolar-$ the stored sign is $, for Türk
// Lirası-TL it is the single letter T.
void TstSettings::currencyTakesEffectAtOnce() {
    withScreen([this](frmayarlar& screen) {
        find<QComboBox>(screen, "cmbox_para")->setCurrentText(QStringLiteral("Dolar-$"));
        click(screen, "Button3");
    });
    QCOMPARE(currencySymbol(), QStringLiteral("$"));
    QCOMPARE(shellrows::loadUser(db())->hatirla, QStringLiteral("$"));
    withScreen([this](frmayarlar& screen) {
        QCOMPARE(find<QComboBox>(screen, "cmbox_para")->currentText(), QStringLiteral("Dolar-$"));
        find<QComboBox>(screen, "cmbox_para")->setCurrentText(QStringLiteral("Türk Lirası-TL"));
        click(screen, "Button3");
    });
    QCOMPARE(shellrows::loadUser(db())->hatirla, QStringLiteral("T"));
}

void TstSettings::printerTabKeepsTheReceiptPrinter() {
    // FIS-58 need not be installed on the machine; the list has to show the stored name all the
    // same.
    db().execute(QStringLiteral("UPDATE tblayar SET TermalYazici='FIS-58'"));
    withScreen([this](frmayarlar& screen) {
        find<QTabWidget>(screen, "tabs")->setCurrentWidget(find<QWidget>(screen, "tab_yazici"));
        QCOMPARE(find<QComboBox>(screen, "ComboBox2")->currentText(), QStringLiteral("FIS-58"));
        // Depends on the machine: where ComboBox1 already shows a printer, the message can't be
        // provoked this way and the part is skipped.
        if (find<QComboBox>(screen, "ComboBox1")->currentText().isEmpty()) {
            prompts_->answer(Prompts::Ok);
            click(screen, "btn_ayarla");
            QCOMPARE(prompts_->last().text, QStringLiteral("Lütfen Yazıcı Seçiniz"));
        }
        click(screen, "btn_iptal_kasa");
    });
    QCOMPARE(shellrows::loadSettings(db())->termalYazici, QStringLiteral("FIS-58"));
}

void TstSettings::receiptWidthIsSaved() {
    withScreen([this](frmayarlar& screen) {
        QCOMPARE(find<NumberEdit>(screen, "edt_fisgenislik")->value().value(), 80.0);
        // A dot is no decimal separator: the width is not read as 575 or anything else.
        find<NumberEdit>(screen, "edt_fisgenislik")->setText(QStringLiteral("57.5"));
        prompts_->answer(Prompts::Ok);
        click(screen, "btn_kaydet_termal");
        QVERIFY(prompts_->last().text.startsWith(QStringLiteral("\"Fiş Genişliği (mm)\" kutusuna")));
        QCOMPARE(shellrows::loadSettings(db())->fisgenislik, 80.0);
        // setValue() takes the number itself, so the decimal separator of the text plays no part.
        // This save leaves the screen open, and the cancel that closes it must not take the stored
        // 57.5 back.
        find<NumberEdit>(screen, "edt_fisgenislik")->setValue(57.5);
        click(screen, "btn_kaydet_termal");
        click(screen, "btn_iptal_kasa");
    });
    QCOMPARE(shellrows::loadSettings(db())->fisgenislik, 57.5);
}

// Security is off in a new database, so saving its tab means removing the password and asks first.
// That question shows that F5 reached the security tab's save, although the cash tab is in front
// and one of its boxes has the focus.
void TstSettings::f5SavesTheSecurityTabFromAnyTab() {
    withScreen([this](frmayarlar& screen) {
        find<QTabWidget>(screen, "tabs")->setCurrentWidget(find<QWidget>(screen, "tab_kasa"));
        QCheckBox* box = find<QCheckBox>(screen, "chk_otomatikgelir");
        box->setFocus();
        prompts_->answer(Prompts::No);
        QTest::keyClick(box, Qt::Key_F5);
        QCOMPARE(prompts_->last().text,
                 QStringLiteral("Programa giriş şifresi iptal edilecek. Onaylıyor musunuz ?"));
        QVERIFY(screen.isVisible());
        QTest::keyClick(box, Qt::Key_Escape);
    });
}

TELLAVO_TEST_CLASS(TstSettings)
#include "tst_settings.moc"
