/*
 * Shows and stores the program's settings. load copies the settings row and the user row into
 * settings_ and user_ and fills the tabs; the save commands compare the boxes with those copies,
 * write the differences or a changed user row, and refresh the copies. Commands that finish the
 * screen call accept(), which like reject() ends in done(), where mayClose can still refuse. load
 * must run before any save command, since the comparisons rest on what it recorded.
 */
#include "app/frmayarlar.h"

#include "app/accounts.h"
#include "common/entrykeys.h"
#include "common/errorreport.h"
#include "common/keyfilters.h"
#include "common/numbercheck.h"
#include "common/numberformat.h"
#include "common/prompts.h"
#include "platform/printers.h"
#include "ui_frmayarlar.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>

namespace {

// Stored in the user row as the state of the login switch; load shows any other value as switched
// off.
const QString securityOn = QStringLiteral("GüvenlikAçık");
const QString passwordCaption = QStringLiteral("Parola Tanımlama İşlemi");
const QString dollarChoice = QStringLiteral("Dolar-$");

} // namespace

frmayarlar::frmayarlar() : ui(std::make_unique<Ui::frmayarlar>()) {
    ui->setupUi(this);
    // A folder path is not a name: its letters stay as typed.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (box != ui->dbedt_yedekyolu)
            KeyFilter::turkishUpperCase(box);
    // F5 saves the security tab whichever tab is shown.
    EntryFormKeys::install(this).enterMovesOn().f5Presses(ui->Button1).escapePresses(
        ui->btn_iptal_guvenlik);

    const std::pair<QPushButton*, void (frmayarlar::*)()> commands[] = {
        {ui->Button1, &frmayarlar::saveSecurity},
        {ui->Button3, &frmayarlar::saveCurrency},
        {ui->btn_tamam_kasa, &frmayarlar::saveCashTab},
        {ui->btn_tamam_yedek, &frmayarlar::saveBackupTab},
        {ui->btn_tamam_hatirlatma, &frmayarlar::saveReminderTab},
        {ui->btn_gozat, &frmayarlar::chooseBackupFolder},
        {ui->btn_ayarla, &frmayarlar::applyPrinters},
        {ui->btn_kaydet_termal, &frmayarlar::saveReceiptWidth},
    };
    // Save commands go through connectCommand; the cancel buttons below connect straight to
    // reject, which writes nothing.
    for (const auto& [button, command] : commands)
        connectCommand(button, &QPushButton::clicked, this, [this, command] { (this->*command)(); });
    for (QPushButton* cancel : {ui->btn_iptal_guvenlik, ui->btn_iptal_para, ui->btn_iptal_kasa,
                                ui->btn_iptal_yedek, ui->btn_iptal_hatirlatma})
        connect(cancel, &QPushButton::clicked, this, &frmayarlar::reject);

    // clicked is sent for the user's clicks and not for setChecked, so load has to call
    // updatePasswordGroup itself.
    connect(ui->CheckBox1, &QCheckBox::clicked, this, [this] {
        updatePasswordGroup();
        if (ui->CheckBox1->isChecked())
            ui->edt_yetkili->setFocus();
    });
    connect(ui->chk_otoyedek, &QCheckBox::clicked, this, &frmayarlar::updateBackupFolderVisibility);
    // The printers are read on each visit to their tab, not in load. Coming back to the tab
    // therefore drops a choice that was not saved.
    connect(ui->tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (ui->tabs->widget(index) == ui->tab_yedek)
            updateBackupFolderVisibility();
        else if (ui->tabs->widget(index) == ui->tab_yazici)
            runCommand([this] { fillPrinters(); });
    });
}

frmayarlar::~frmayarlar() = default;

void frmayarlar::openModal() {
    load();
    exec();
}

void frmayarlar::load() {
    // A missing row gives a default one, so the screen also opens on a database without settings.
    settings_ = shellrows::loadSettings(db()).value_or(SettingsRow());
    user_ = shellrows::loadUser(db()).value_or(UserRow());
    ui->tabs->setCurrentIndex(0);

    ui->CheckBox1->setChecked(user_.user == securityOn);
    // The password boxes start empty because a stored password may be a hash, which cannot be
    // shown. Saving with the switch on therefore needs the authorised password typed again.
    ui->edt_yetkili->clear();
    ui->edt_yetkisiz->clear();
    updatePasswordGroup();
    // Anything other than "$", an empty value included, shows as lira.
    ui->cmbox_para->setCurrentText(user_.hatirla == QLatin1String("$")
                                       ? dollarChoice
                                       : QStringLiteral("Türk Lirası-TL"));

    shownTick_.clear();
    showFlag(ui->chk_otomatikgelir, settings_.otomatikGelir);
    showFlag(ui->chk_otomatikgider, settings_.otomatikGider);
    showFlag(ui->chk_otopesingelir, settings_.otoPesinGelir);
    showFlag(ui->chk_otoyedek, settings_.otoYedek);
    showFlag(ui->chk_yedeklemesor, settings_.yedeklemeSor);
    ui->dbedt_yedekyolu->setText(settings_.otoYedekYolu);
    // A reminder switch never set includes overdue items, so it shows ticked.
    showFlag(ui->chk_godeme, settings_.godeme.value_or(true));
    showFlag(ui->chk_tgodeme, settings_.tgodeme.value_or(true));
    showFlag(ui->chk_gsenet, settings_.gsenet.value_or(true));
    showFlag(ui->chk_gcek, settings_.gcek.value_or(true));
    ui->edt_fisgenislik->setValue(settings_.fisgenislik);
    updateBackupFolderVisibility();
}

// Records the tick as shown, not as stored: a reminder switch without a value is recorded as true
// here. changedFlags compares with this record.
void frmayarlar::showFlag(QCheckBox* box, bool ticked) {
    box->setChecked(ticked);
    shownTick_.insert(box, ticked);
}

// Compares the present tick with the recorded one, so a box ticked and unticked again yields
// nothing. A reminder shown ticked by default and left alone is not written either; unticking it
// writes false. A box that never went through showFlag would count as unticked before.
Params
frmayarlar::changedFlags(std::initializer_list<std::pair<QCheckBox*, const char*>> boxes) const {
    Params values;
    for (const auto& [box, column] : boxes)
        if (box->isChecked() != shownTick_.value(box))
            values.emplace_back(QString::fromLatin1(column), box->isChecked());
    return values;
}

void frmayarlar::saveValues(const Params& values) {
    shellrows::saveSettingValues(db(), values);
    // Reads the row back because the screen can stay open: saveBackupTab compares the folder with
    // settings_, and fillPrinters picks the receipt printer from it.
    settings_ = shellrows::loadSettings(db()).value_or(SettingsRow());
}

// A box without a value counts as 0.
double frmayarlar::typedReceiptWidth() const {
    return ui->edt_fisgenislik->value().value_or(0);
}

void frmayarlar::updatePasswordGroup() { ui->grp_parola->setVisible(ui->CheckBox1->isChecked()); }

// Only hides the folder controls; the path stays in its box and is there again when the tick
// returns.
void frmayarlar::updateBackupFolderVisibility() {
    const bool visible = ui->chk_otoyedek->isChecked();
    ui->lbl_yedekyolu->setVisible(visible);
    ui->dbedt_yedekyolu->setVisible(visible);
    ui->btn_gozat->setVisible(visible);
}

// With the switch off, it asks first and then changes only the state in the user row. With it on,
// it needs an authorised password and writes both passwords. In both cases user_ takes the new row
// after saveUser returns, so an error thrown there leaves the copy as loaded.
void frmayarlar::saveSecurity() {
    if (!ui->CheckBox1->isChecked()) {
        if (!askYesNo(QStringLiteral("Programa giriş şifresi iptal edilecek. Onaylıyor musunuz ?"),
                      QStringLiteral("Parola Kaldırma İşlemi"), Prompts::Icon::Warning))
            return;
        // The stored passwords stay, ready for when the switch is turned on again.
        UserRow row = user_;
        row.user = accounts::securityOff;
        shellrows::saveUser(db(), row);
        user_ = row;
        accept();
        return;
    }
    // Blanks around a password are dropped before hashing, so " ABC " is stored as the hash of
    // "ABC" and must be typed without the blanks at login.
    const QString authorised = ui->edt_yetkili->text().trimmed();
    const QString limited = ui->edt_yetkisiz->text().trimmed();
    if (authorised.isEmpty()) {
        showMessage(QStringLiteral("Yetkili kullanıcıya parola girmelisiniz"), passwordCaption,
                    Prompts::Icon::Error);
        ui->edt_yetkili->setFocus();
        return;
    }
    UserRow row = user_;
    row.user = securityOn;
    row.password = accounts::storedCredential(authorised);
    // An empty limited box stores an empty credential, which replaces any earlier limited
    // password.
    row.limitedPassword = accounts::storedCredential(limited);
    shellrows::saveUser(db(), row);
    user_ = row;
    showMessage(limited.isEmpty()
                    ? QStringLiteral("Yetkili Şifresi Başarıyla Tanımlandı")
                    : QStringLiteral("Hem Yetkili ve Hem de Yetkisiz Kullanıcı Şifresi Başarıyla "
                                     "Tanımlandı"),
                passwordCaption, Prompts::Icon::Information);
    accept();
}

void frmayarlar::saveCurrency() {
    // Starts from the loaded row so that the login switch and the passwords are written back
    // unchanged.
    UserRow row = user_;
    row.hatirla = ui->cmbox_para->currentText() == dollarChoice ? QStringLiteral("$")
                                                                : QStringLiteral("T");
    shellrows::saveUser(db(), row);
    user_ = row;
    // Comes after the save, so an error thrown by saveUser leaves the currency in use as it was.
    setCurrencyChoice(row.hatirla);
    accept();
}

void frmayarlar::saveCashTab() {
    saveValues(changedFlags({{ui->chk_otomatikgelir, "OtomatikGelir"},
                             {ui->chk_otomatikgider, "OtomatikGider"},
                             {ui->chk_otopesingelir, "OtoPesinGelir"}}));
    accept();
}

void frmayarlar::saveReminderTab() {
    saveValues(changedFlags({{ui->chk_godeme, "Godeme"},
                             {ui->chk_tgodeme, "Tgodeme"},
                             {ui->chk_gsenet, "Gsenet"},
                             {ui->chk_gcek, "Gcek"}}));
    accept();
}

// Stricter than mayClose, which only asks for some text: a folder that has since disappeared stops
// this tab from saving but does not keep the screen from closing. With the backup unticked any
// path is accepted.
bool frmayarlar::backupFolderAcceptable() {
    if (!ui->chk_otoyedek->isChecked())
        return true;
    const QString folder = ui->dbedt_yedekyolu->text();
    // Tested first so that an empty box gets its own message; the existence test below would fail
    // for it too. Trimming serves this test alone, and the path is checked and stored as typed.
    if (folder.trimmed().isEmpty()) {
        showMessage(QStringLiteral("Lütfen günlük yedek alınacak klasör yolunu belirleyiniz."),
                    QStringLiteral("Ayarlar"), Prompts::Icon::Warning);
        return false;
    }
    if (!QFileInfo(folder).isDir()) {
        showMessage(QStringLiteral("Yedekleme klasörü bulunamadı. Lütfen var olan bir klasör "
                                   "seçiniz.\r") +
                        folder,
                    QStringLiteral("Ayarlar"), Prompts::Icon::Warning);
        ui->dbedt_yedekyolu->setFocus();
        return false;
    }
    return true;
}

void frmayarlar::saveBackupTab() {
    if (!backupFolderAcceptable())
        return;
    Params values =
        changedFlags({{ui->chk_otoyedek, "OtoYedek"}, {ui->chk_yedeklemesor, "YedeklemeSor"}});
    // The path is compared with the stored one and written only when it differs, even if the
    // backup itself is unticked.
    if (ui->dbedt_yedekyolu->text() != settings_.otoYedekYolu)
        values.emplace_back(QStringLiteral("OtoYedekYolu"), ui->dbedt_yedekyolu->text());
    saveValues(values);
    accept();
}

// Changes only the text in the box; saveBackupTab stores it. An empty answer leaves the box alone.
// Otherwise the path is made absolute with the platform's separators, so on Windows C:/Yedek
// becomes C:\Yedek.
void frmayarlar::chooseBackupFolder() {
    const QString folder = prompts().chooseFolder(QStringLiteral("Yedekleme Klasörü"),
                                                  ui->dbedt_yedekyolu->text());
    if (!folder.isEmpty())
        ui->dbedt_yedekyolu->setText(QDir::toNativeSeparators(QDir(folder).absolutePath()));
}

// ComboBox1 shows the default printer and ComboBox2 the receipt printer from settings_. A name
// that is not found gives index -1, which leaves the box without a choice; applyPrinters then sees
// empty text.
void frmayarlar::fillPrinters() {
    const QStringList names = printers::installedNames();
    ui->ComboBox1->clear();
    ui->ComboBox2->clear();
    ui->ComboBox1->addItems(names);
    ui->ComboBox2->addItems(names);
    ui->ComboBox1->setCurrentIndex(ui->ComboBox1->findText(printers::defaultName()));
    // A receipt printer that is not installed right now still shows as chosen.
    if (ui->ComboBox2->findText(settings_.termalYazici) < 0 && !settings_.termalYazici.isEmpty())
        ui->ComboBox2->addItem(settings_.termalYazici);
    ui->ComboBox2->setCurrentIndex(ui->ComboBox2->findText(settings_.termalYazici));
}

// Handles two separate choices: the default printer is set through printers::setDefault, the
// receipt printer is kept in the settings row. The screen stays open afterwards.
void frmayarlar::applyPrinters() {
    const QString printer = ui->ComboBox1->currentText();
    if (printer.isEmpty()) {
        showMessage(QStringLiteral("Lütfen Yazıcı Seçiniz"), QStringLiteral("Ayarlar"),
                    Prompts::Icon::Warning);
    } else if (printers::setDefault(printer)) {
        showMessage(QStringLiteral("Varsayılan Yazıcı \"%1\" olarak ayarlandı.").arg(printer),
                    QStringLiteral("Ayarlar"), Prompts::Icon::Information);
    } else {
        showMessage(QStringLiteral("Varsayılan yazıcı ayarlanırken bir sorun oluştu ve "
                                   "ayarlanamadı."),
                    QStringLiteral("Ayarlar"), Prompts::Icon::Error);
    }
    // Runs after all three outcomes above, so the receipt printer is stored even when the default
    // printer was not chosen or could not be set.
    saveValues({{QStringLiteral("TermalYazici"), ui->ComboBox2->currentText()}});
}

// Nothing is stored unless numberBoxesRead accepts the box; the screen stays open either way.
void frmayarlar::saveReceiptWidth() {
    if (numberBoxesRead({ui->edt_fisgenislik}))
        saveValues({{QStringLiteral("Fisgenislik"), typedReceiptWidth()}});
}

// Looks at the boxes as they stand, not at the stored row, and applies to cancelling as well: the
// user has to enter a folder or untick the backup to leave. A save command writes before it calls
// accept(), so a refusal here does not undo what was stored.
bool frmayarlar::mayClose() {
    if (ui->chk_otoyedek->isChecked() && ui->dbedt_yedekyolu->text().trimmed().isEmpty()) {
        showMessage(QStringLiteral("Lütfen otomatik yedek alınmasını istediğiniz klasör yolunu "
                                   "belirleyiniz."),
                    QStringLiteral("Ayarlar"), Prompts::Icon::Warning);
        return false;
    }
    ui->tabs->setCurrentIndex(0);
    return true;
}

// Leaving out the base call is what keeps the dialog open when closing is refused.
void frmayarlar::done(int result) {
    if (mayClose())
        QDialog::done(result);
}
