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

#include <QDir>

namespace {

const QString securityOn = QStringLiteral("GüvenlikAçık");
const QString passwordCaption = QStringLiteral("Parola Tanımlama İşlemi");
const QString dollarChoice = QStringLiteral("Dolar-$");

} // namespace

frmayarlar::frmayarlar() : ui(std::make_unique<Ui::frmayarlar>()) {
    ui->setupUi(this);
    for (QLineEdit* box : findChildren<QLineEdit*>())
        KeyFilter::turkishUpperCase(box);
    // F5 saves the security tab whichever tab is shown.
    EntryFormKeys::install(this).enterMovesOn().f5Presses(ui->Button1).escapePresses(
        ui->btn_iptal_guvenlik);

    const std::pair<QPushButton*, void (frmayarlar::*)()> commands[] = {
        {ui->Button1, &frmayarlar::saveSecurity},
        {ui->Button3, &frmayarlar::saveCurrency},
        {ui->btn_tamam_kasa, &frmayarlar::saveAndClose},
        {ui->btn_tamam_yedek, &frmayarlar::saveBackupTab},
        {ui->btn_tamam_hatirlatma, &frmayarlar::saveAndClose},
        {ui->btn_gozat, &frmayarlar::chooseBackupFolder},
        {ui->btn_ayarla, &frmayarlar::applyPrinters},
        {ui->btn_kaydet_termal, &frmayarlar::saveReceiptWidth},
    };
    for (const auto& [button, command] : commands)
        connectCommand(button, &QPushButton::clicked, this, [this, command] { (this->*command)(); });
    for (QPushButton* cancel : {ui->btn_iptal_guvenlik, ui->btn_iptal_para, ui->btn_iptal_kasa,
                                ui->btn_iptal_yedek, ui->btn_iptal_hatirlatma})
        connect(cancel, &QPushButton::clicked, this, &frmayarlar::reject);

    connect(ui->CheckBox1, &QCheckBox::clicked, this, [this] {
        updatePasswordGroup();
        if (ui->CheckBox1->isChecked())
            ui->edt_yetkili->setFocus();
    });
    connect(ui->chk_otoyedek, &QCheckBox::clicked, this, &frmayarlar::updateBackupFolderVisibility);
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
    settings_ = shellrows::loadSettings(db()).value_or(SettingsRow());
    user_ = shellrows::loadUser(db()).value_or(UserRow());
    ui->tabs->setCurrentIndex(0);

    ui->CheckBox1->setChecked(user_.user == securityOn);
    ui->edt_yetkili->clear();
    ui->edt_yetkisiz->clear();
    updatePasswordGroup();
    ui->cmbox_para->setCurrentText(user_.hatirla == QLatin1String("$")
                                       ? dollarChoice
                                       : QStringLiteral("Türk Lirası-TL"));

    ui->chk_otomatikgelir->setChecked(settings_.otomatikGelir);
    ui->chk_otomatikgider->setChecked(settings_.otomatikGider);
    ui->chk_otopesingelir->setChecked(settings_.otoPesinGelir);
    ui->chk_otoyedek->setChecked(settings_.otoYedek);
    ui->chk_yedeklemesor->setChecked(settings_.yedeklemeSor);
    ui->dbedt_yedekyolu->setText(settings_.otoYedekYolu);
    ui->chk_godeme->setChecked(settings_.godeme);
    ui->chk_tgodeme->setChecked(settings_.tgodeme);
    ui->chk_gsenet->setChecked(settings_.gsenet);
    ui->chk_gcek->setChecked(settings_.gcek);
    ui->edt_fisgenislik->setValue(settings_.fisgenislik);
    updateBackupFolderVisibility();
}

SettingsRow frmayarlar::settingsFromControls() const {
    SettingsRow row = settings_;
    row.otomatikGelir = ui->chk_otomatikgelir->isChecked();
    row.otomatikGider = ui->chk_otomatikgider->isChecked();
    row.otoPesinGelir = ui->chk_otopesingelir->isChecked();
    row.otoYedek = ui->chk_otoyedek->isChecked();
    row.yedeklemeSor = ui->chk_yedeklemesor->isChecked();
    row.otoYedekYolu = ui->dbedt_yedekyolu->text();
    row.godeme = ui->chk_godeme->isChecked();
    row.tgodeme = ui->chk_tgodeme->isChecked();
    row.gsenet = ui->chk_gsenet->isChecked();
    row.gcek = ui->chk_gcek->isChecked();
    // The width is checked by its own save button; elsewhere an unreadable one stays stored.
    row.fisgenislik = ui->edt_fisgenislik->value().value_or(settings_.fisgenislik);
    return row;
}

void frmayarlar::saveSettings() {
    const SettingsRow row = settingsFromControls();
    shellrows::saveSettings(db(), row);
    settings_ = row;
}

void frmayarlar::updatePasswordGroup() { ui->grp_parola->setVisible(ui->CheckBox1->isChecked()); }

void frmayarlar::updateBackupFolderVisibility() {
    const bool visible = ui->chk_otoyedek->isChecked();
    ui->lbl_yedekyolu->setVisible(visible);
    ui->dbedt_yedekyolu->setVisible(visible);
    ui->btn_gozat->setVisible(visible);
}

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
    UserRow row = user_;
    row.hatirla = ui->cmbox_para->currentText() == dollarChoice ? QStringLiteral("$")
                                                                : QStringLiteral("T");
    shellrows::saveUser(db(), row);
    user_ = row;
    setCurrencyChoice(row.hatirla);
    accept();
}

void frmayarlar::saveAndClose() {
    saveSettings();
    accept();
}

void frmayarlar::saveBackupTab() {
    if (ui->chk_otoyedek->isChecked() && ui->dbedt_yedekyolu->text().isEmpty()) {
        showMessage(QStringLiteral("Lütfen günlük yedek alınacak klasör yolunu belirleyiniz."),
                    QStringLiteral("Ayarlar"), Prompts::Icon::Warning);
        return;
    }
    saveAndClose();
}

void frmayarlar::chooseBackupFolder() {
    const QString folder = prompts().chooseFolder(QStringLiteral("Yedekleme Klasörü"),
                                                  ui->dbedt_yedekyolu->text());
    if (!folder.isEmpty())
        ui->dbedt_yedekyolu->setText(QDir::toNativeSeparators(QDir(folder).absolutePath()));
}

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
    settings_.termalYazici = ui->ComboBox2->currentText();
    saveSettings();
}

void frmayarlar::saveReceiptWidth() {
    if (numberBoxesRead({ui->edt_fisgenislik}))
        saveSettings();
}

bool frmayarlar::mayClose() {
    if (ui->chk_otoyedek->isChecked() && ui->dbedt_yedekyolu->text().isEmpty()) {
        showMessage(QStringLiteral("Lütfen otomatik yedek alınmasını istediğiniz klasör yolunu "
                                   "belirleyiniz."),
                    QStringLiteral("Ayarlar"), Prompts::Icon::Warning);
        return false;
    }
    ui->tabs->setCurrentIndex(0);
    return true;
}

void frmayarlar::done(int result) {
    if (mayClose())
        QDialog::done(result);
}
