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
#include <QSpinBox>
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
    void anyTabsSaveStoresEveryChangedBox_data();
    void anyTabsSaveStoresEveryChangedBox();
    void boxesLeftAsTheyWereAreNotWritten();
    void refusedBoxOfAnotherTabStopsTheWholeSave();
    void passwordsTypedAreStoredByAnotherTabsSave();
    void reminderBoxIsStoredWhenChanged();
    void missingBackupFolderIsSavedAfterAQuestion();
    void passwordsWithoutAUserRowCreateTheRow();
    void saveThatFindsNoRowIsAFailure();
    void currencyTakesEffectAtOnce();
    void printerTabKeepsTheReceiptPrinter();
    void receiptWidthIsSaved();
    void receiptWidthMustFitAReceiptRoll_data();
    void receiptWidthMustFitAReceiptRoll();
    void f5SavesTheSecurityTabFromAnyTab();

private:
    // Opens the screen and runs the steps on it; the steps must leave it closed.
    void withScreen(const std::function<void(frmayarlar&)>& steps);
    template <typename T> T* find(frmayarlar& screen, const char* name) {
        return screen.findChild<T*>(QString::fromLatin1(name));
    }
    void click(frmayarlar& screen, const char* name) { find<QPushButton>(screen, name)->click(); }
    void showTab(frmayarlar& screen, const char* tab) {
        find<QTabWidget>(screen, "tabs")->setCurrentWidget(find<QWidget>(screen, tab));
    }
    // Replaces the text of a box by typing, as a user does after selecting it all.
    void retype(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        typeKeys(box, text);
    }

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

void TstSettings::withScreen(const std::function<void(frmayarlar&)>& steps) {
    frmayarlar& screen = screens_->ayarlar();
    whileShown(
        screen, [&screen] { screen.openModal(); },
        [&] {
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
    QVERIFY(
        passwordhash::verify(shellrows::loadUser(db())->limitedPassword, QStringLiteral("KASA")));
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

void TstSettings::missingBackupFolderIsSavedAfterAQuestion() {
    // A USB disk that is not plugged in right now.
    const QString missing = folder_->file(QStringLiteral("usb/yedek"));
    withScreen([&](frmayarlar& screen) {
        showTab(screen, "tab_yedek");
        find<QCheckBox>(screen, "chk_otoyedek")->click();
        QLineEdit* path = find<QLineEdit>(screen, "dbedt_yedekyolu");
        typeKeys(path, missing);
        QCOMPARE(path->text(), missing);

        prompts_->answer(Prompts::No);
        click(screen, "btn_tamam_yedek");
        QVERIFY(prompts_->last().text.startsWith(
            QString(QStringLiteral("Yedekleme klasörü şu anda bulunamadı:\r") + missing + '\r')));
        QVERIFY(
            prompts_->last().text.endsWith(QStringLiteral("Bu klasör yine de kaydedilsin mi?")));
        QCOMPARE(prompts_->last().buttons, Prompts::Yes | Prompts::No);
        QVERIFY(screen.isVisible());
        QVERIFY(path->hasFocus());
        QCOMPARE(shellrows::loadSettings(db())->otoYedek, false);

        prompts_->answer(Prompts::Yes);
        click(screen, "btn_tamam_yedek");
    });
    SettingsRow settings = *shellrows::loadSettings(db());
    QVERIFY(settings.otoYedek);
    QCOMPARE(settings.otoYedekYolu, missing);

    // Saved once, the folder is not asked about again when other settings are saved.
    withScreen([this](frmayarlar& screen) {
        find<QCheckBox>(screen, "chk_otomatikgider")->click();
        click(screen, "btn_tamam_kasa");
    });
    QCOMPARE(shellrows::loadSettings(db())->otoYedekYolu, missing);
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

void TstSettings::anyTabsSaveStoresEveryChangedBox_data() {
    QTest::addColumn<QString>("save");
    QTest::newRow("Tamam of Kasa") << "btn_tamam_kasa";
    QTest::newRow("Tamam of Yedek") << "btn_tamam_yedek";
    QTest::newRow("Tamam of Hatırlatma") << "btn_tamam_hatirlatma";
    QTest::newRow("Tamam of Para Birimi") << "Button3";
    QTest::newRow("Kaydet of Termal Yazıcı") << "btn_kaydet_termal";
}

void TstSettings::anyTabsSaveStoresEveryChangedBox() {
    QFETCH(QString, save);
    db().execute(QStringLiteral("UPDATE tblayar SET Godeme=NULL, Tgodeme=NULL, Gsenet=NULL, "
                                "Gcek=NULL, OtomatikGelir=0, OtoYedek=0, OtoYedekYolu=NULL"));
    withScreen([&](frmayarlar& screen) {
        find<QComboBox>(screen, "cmbox_para")->setCurrentText(QStringLiteral("Dolar-$"));
        showTab(screen, "tab_kasa");
        find<QCheckBox>(screen, "chk_otomatikgelir")->click();
        showTab(screen, "tab_yedek");
        find<QCheckBox>(screen, "chk_otoyedek")->click();
        typeKeys(find<QLineEdit>(screen, "dbedt_yedekyolu"), folder_->path());
        showTab(screen, "tab_hatirlatma");
        find<QCheckBox>(screen, "chk_gcek")->click();
        find<QCheckBox>(screen, "chk_ozetacilista")->click();
        auto* expiryDays = find<QSpinBox>(screen, "spn_sktgun");
        QCOMPARE(expiryDays->value(), 3);
        expiryDays->setFocus();
        expiryDays->selectAll();
        QTest::keyClicks(expiryDays, QStringLiteral("7"));
        showTab(screen, "tab_termal");
        retype(find<NumberEdit>(screen, "edt_fisgenislik"), QStringLiteral("58"));

        const QPushButton* button = find<QPushButton>(screen, qPrintable(save));
        for (int i = 0; i < find<QTabWidget>(screen, "tabs")->count(); ++i)
            if (find<QTabWidget>(screen, "tabs")->widget(i)->isAncestorOf(button))
                find<QTabWidget>(screen, "tabs")->setCurrentIndex(i);
        click(screen, qPrintable(save));
        if (screen.isVisible())
            click(screen, "btn_iptal_kasa");
    });
    const SettingsRow settings = *shellrows::loadSettings(db());
    QVERIFY(settings.otomatikGelir);
    QVERIFY(settings.otoYedek);
    QCOMPARE(settings.otoYedekYolu, folder_->path());
    QCOMPARE(settings.gcek, std::optional<bool>(false));
    QCOMPARE(settings.fisgenislik, 58.0);
    QVERIFY(settings.ozetAcilista);
    QCOMPARE(settings.sktUyariGun, 7);
    QCOMPARE(shellrows::loadUser(db())->hatirla, QStringLiteral("$"));
    QCOMPARE(currencySymbol(), QStringLiteral("$"));
    // The reminder switches the user left alone stay unset.
    QCOMPARE(settings.godeme, std::optional<bool>());
    QCOMPARE(settings.tgodeme, std::optional<bool>());
    QCOMPARE(settings.gsenet, std::optional<bool>());
}

void TstSettings::boxesLeftAsTheyWereAreNotWritten() {
    db().execute(QStringLiteral("UPDATE tblayar SET Godeme=NULL, Tgodeme=NULL, Gsenet=NULL, "
                                "Gcek=NULL, Fisgenislik=NULL"));
    db().execute(QStringLiteral("UPDATE tbluser SET Hatirla=NULL"));
    withScreen([this](frmayarlar& screen) {
        // An empty reminder switch includes overdue items, and shows so.
        QVERIFY(find<QCheckBox>(screen, "chk_godeme")->isChecked());
        // Changed and changed back is no change.
        find<QCheckBox>(screen, "chk_godeme")->click();
        find<QCheckBox>(screen, "chk_godeme")->click();
        click(screen, "btn_tamam_kasa");
    });
    const RowSet row = db().query(QStringLiteral("SELECT Godeme, Tgodeme, Gsenet, Gcek, "
                                                 "Fisgenislik FROM tblayar"));
    for (const char* column : {"Godeme", "Tgodeme", "Gsenet", "Gcek", "Fisgenislik"})
        QVERIFY2(row.row(0).isNull(QString::fromLatin1(column)), column);
    QVERIFY(db().query(QStringLiteral("SELECT Hatirla FROM tbluser"))
                .row(0)
                .isNull(QStringLiteral("Hatirla")));
}

void TstSettings::refusedBoxOfAnotherTabStopsTheWholeSave() {
    const bool before = shellrows::loadSettings(db())->otomatikGelir;
    withScreen([this](frmayarlar& screen) {
        QTabWidget* tabs = find<QTabWidget>(screen, "tabs");
        showTab(screen, "tab_yedek");
        find<QCheckBox>(screen, "chk_otoyedek")->click();
        showTab(screen, "tab_kasa");
        find<QCheckBox>(screen, "chk_otomatikgelir")->click();
        prompts_->answer(Prompts::Ok);
        click(screen, "btn_tamam_kasa");
        QCOMPARE(prompts_->last().text,
                 QStringLiteral("Lütfen günlük yedek alınacak klasör yolunu belirleyiniz."));
        QCOMPARE(tabs->currentWidget(), find<QWidget>(screen, "tab_yedek"));
        QVERIFY(find<QLineEdit>(screen, "dbedt_yedekyolu")->hasFocus());
        find<QCheckBox>(screen, "chk_otoyedek")->click();

        retype(find<NumberEdit>(screen, "edt_fisgenislik"), QStringLiteral("200"));
        showTab(screen, "tab_kasa");
        prompts_->answer(Prompts::Ok);
        click(screen, "btn_tamam_kasa");
        QCOMPARE(prompts_->last().text,
                 QStringLiteral("Fiş genişliği 30 ile 120 mm arasında olmalıdır."));
        QCOMPARE(tabs->currentWidget(), find<QWidget>(screen, "tab_termal"));
        QVERIFY(screen.isVisible());
        click(screen, "btn_iptal_kasa");
    });
    const SettingsRow settings = *shellrows::loadSettings(db());
    QCOMPARE(settings.otomatikGelir, before);
    QCOMPARE(settings.otoYedek, false);
    QCOMPARE(settings.fisgenislik, 80.0);
}

void TstSettings::passwordsTypedAreStoredByAnotherTabsSave() {
    withScreen([this](frmayarlar& screen) {
        find<QCheckBox>(screen, "CheckBox1")->click();
        showTab(screen, "tab_kasa");
        prompts_->answer(Prompts::Ok);
        click(screen, "btn_tamam_kasa");
        QCOMPARE(prompts_->last().text, QStringLiteral("Yetkili kullanıcıya parola girmelisiniz"));
        QCOMPARE(find<QTabWidget>(screen, "tabs")->currentWidget(),
                 find<QWidget>(screen, "tab_guvenlik"));
        QVERIFY(find<QLineEdit>(screen, "edt_yetkili")->hasFocus());

        typeKeys(find<QLineEdit>(screen, "edt_yetkili"), QStringLiteral("patron"));
        showTab(screen, "tab_kasa");
        prompts_->answer(Prompts::Ok);
        click(screen, "btn_tamam_kasa");
        QCOMPARE(prompts_->last().text, QStringLiteral("Yetkili Şifresi Başarıyla Tanımlandı"));
    });
    const UserRow user = *shellrows::loadUser(db());
    QCOMPARE(user.user, QStringLiteral("GüvenlikAçık"));
    QVERIFY(passwordhash::verify(user.password, QStringLiteral("PATRON")));
}

void TstSettings::passwordsWithoutAUserRowCreateTheRow() {
    db().execute(QStringLiteral("DELETE FROM tbluser"));
    withScreen([this](frmayarlar& screen) {
        find<QCheckBox>(screen, "CheckBox1")->click();
        typeKeys(find<QLineEdit>(screen, "edt_yetkili"), QStringLiteral("patron"));
        typeKeys(find<QLineEdit>(screen, "edt_yetkisiz"), QStringLiteral("kasa"));
        find<QComboBox>(screen, "cmbox_para")->setCurrentText(QStringLiteral("Dolar-$"));
        prompts_->answer(Prompts::Ok);
        click(screen, "Button1");
        QCOMPARE(prompts_->last().caption, QStringLiteral("Parola Tanımlama İşlemi"));
        QCOMPARE(prompts_->last().icon, Prompts::Icon::Information);
    });
    const RowSet rows = db().query(QStringLiteral("SELECT * FROM tbluser"));
    QCOMPARE(rows.recordCount(), 1);
    const UserRow user = *shellrows::loadUser(db());
    QCOMPARE(user.user, QStringLiteral("GüvenlikAçık"));
    QVERIFY(passwordhash::verify(user.password, QStringLiteral("PATRON")));
    QVERIFY(passwordhash::verify(user.limitedPassword, QStringLiteral("KASA")));
    QCOMPARE(user.hatirla, QStringLiteral("$"));
    // A file that is in use is no first use.
    QCOMPARE(user.kullanim, QStringLiteral("True"));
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

void TstSettings::saveThatFindsNoRowIsAFailure() {
    // The user row was replaced after the screen read it.
    UserRow read = *shellrows::loadUser(db());
    db().execute(QStringLiteral("UPDATE tbluser SET Sirano = Sirano + 100"));
    read.hatirla = QStringLiteral("$");
    QVERIFY_THROWS_EXCEPTION(DatabaseError, shellrows::saveUser(db(), read));
    QCOMPARE(shellrows::loadUser(db())->hatirla, QStringLiteral("T"));

    // The settings row is gone: the screen says the save failed, and stays open.
    db().execute(QStringLiteral("DELETE FROM tblayar"));
    withScreen([this](frmayarlar& screen) {
        find<QCheckBox>(screen, "chk_otomatikgider")->click();
        prompts_->answer(Prompts::Ok);
        click(screen, "btn_tamam_kasa");
        QCOMPARE(prompts_->last().caption, QStringLiteral("Tellavo"));
        QVERIFY(prompts_->last().text.startsWith(QStringLiteral("Ayarlar kaydedilemedi")));
        QVERIFY(screen.isVisible());
        click(screen, "btn_iptal_kasa");
    });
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
        QVERIFY(
            prompts_->last().text.startsWith(QStringLiteral("\"Fiş Genişliği (mm)\" kutusuna")));
        QCOMPARE(shellrows::loadSettings(db())->fisgenislik, 80.0);
        find<NumberEdit>(screen, "edt_fisgenislik")->setValue(57.5);
        click(screen, "btn_kaydet_termal");
        click(screen, "btn_iptal_kasa");
    });
    QCOMPARE(shellrows::loadSettings(db())->fisgenislik, 57.5);
}

void TstSettings::receiptWidthMustFitAReceiptRoll_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<double>("width");
    QTest::newRow("zero") << "0" << false << 80.0;
    QTest::newRow("just below the narrowest") << "29,99" << false << 80.0;
    QTest::newRow("narrowest") << "30" << true << 30.0;
    QTest::newRow("widest") << "120" << true << 120.0;
    QTest::newRow("just above the widest") << "120,01" << false << 80.0;
    QTest::newRow("an A4 page") << "210" << false << 80.0;
}

void TstSettings::receiptWidthMustFitAReceiptRoll() {
    QFETCH(QString, typed);
    QFETCH(bool, stored);
    QFETCH(double, width);
    withScreen([&](frmayarlar& screen) {
        showTab(screen, "tab_termal");
        NumberEdit* box = find<NumberEdit>(screen, "edt_fisgenislik");
        retype(box, typed);
        if (!stored)
            prompts_->answer(Prompts::Ok);
        click(screen, "btn_kaydet_termal");
        if (!stored) {
            QCOMPARE(prompts_->last().text,
                     QStringLiteral("Fiş genişliği 30 ile 120 mm arasında olmalıdır."));
            QVERIFY(box->hasFocus());
        }
        click(screen, "btn_iptal_kasa");
    });
    QCOMPARE(shellrows::loadSettings(db())->fisgenislik, width);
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
