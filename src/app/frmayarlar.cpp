#include "app/frmayarlar.h"

#include "app/accounts.h"
#include "common/entrykeys.h"
#include "common/errorreport.h"
#include "common/keyfilters.h"
#include "common/numbercheck.h"
#include "common/numberformat.h"
#include "common/prompts.h"
#include "platform/printers.h"
#include "reports/receiptprinter.h"
#include "ui_frmayarlar.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>

namespace {

const QString securityOn = QStringLiteral("GüvenlikAçık");
const QString passwordCaption = QStringLiteral("Parola Tanımlama İşlemi");
const QString dollarChoice = QStringLiteral("Dolar-$");
const int columnChoices[] = {0, 32, 42, 48};
const int drawerChoices[] = {0, 2, 5};

int choiceOf(const int* choices, int count, int value) {
    for (int i = 0; i < count; ++i)
        if (choices[i] == value)
            return i;
    return 0;
}

// The narrowest and the widest receipt roll a receipt printer takes, in millimetres.
constexpr int minimumReceiptWidth = 30;
constexpr int maximumReceiptWidth = 120;

} // namespace

frmayarlar::frmayarlar() : ui(std::make_unique<Ui::frmayarlar>()) {
    ui->setupUi(this);
    // A folder path, a device path or a network address is not a name: its letters stay as
    // typed.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (box != ui->dbedt_yedekyolu && box != ui->edt_fisadresi)
            KeyFilter::turkishUpperCase(box);
    // F5 saves the security tab whichever tab is shown.
    EntryFormKeys::install(this)
        .enterMovesOn()
        .f5Presses(ui->Button1)
        .escapePresses(ui->btn_iptal_guvenlik);

    const std::pair<QPushButton*, void (frmayarlar::*)()> commands[] = {
        {ui->Button1, &frmayarlar::saveSecurity},
        {ui->Button3, &frmayarlar::saveCurrency},
        {ui->btn_tamam_kasa, &frmayarlar::saveCashTab},
        {ui->btn_tamam_yedek, &frmayarlar::saveBackupTab},
        {ui->btn_tamam_hatirlatma, &frmayarlar::saveReminderTab},
        {ui->btn_gozat, &frmayarlar::chooseBackupFolder},
        {ui->btn_ayarla, &frmayarlar::applyPrinters},
        {ui->btn_kaydet_termal, &frmayarlar::saveReceiptWidth},
        {ui->btn_testfisi, &frmayarlar::printTestReceipt},
    };
    for (const auto& [button, command] : commands)
        connectCommand(button, &QPushButton::clicked, this,
                       [this, command] { (this->*command)(); });
    for (QPushButton* cancel : {ui->btn_iptal_guvenlik, ui->btn_iptal_para, ui->btn_iptal_kasa,
                                ui->btn_iptal_yedek, ui->btn_iptal_hatirlatma})
        connect(cancel, &QPushButton::clicked, this, &frmayarlar::reject);

    connect(ui->CheckBox1, &QCheckBox::clicked, this, [this] {
        updatePasswordGroup();
        if (ui->CheckBox1->isChecked())
            ui->edt_yetkili->setFocus();
    });
    connect(ui->chk_otoyedek, &QCheckBox::clicked, this, &frmayarlar::updateBackupFolderVisibility);
    connect(ui->cmbox_fisbaglanti, &QComboBox::currentIndexChanged, this,
            &frmayarlar::updateReceiptPrinterBoxes);
    // Each table has the number most printers know it by; a printer that differs is set after.
    connect(ui->cmbox_fiskarakter, &QComboBox::activated, this, [this](int index) {
        ui->spn_fistablono->setValue(
            escpos::usualTableNumber(static_cast<escpos::CharacterTable>(index)));
    });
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
    printersFilled_ = false;

    ui->CheckBox1->setChecked(user_.user == securityOn);
    ui->edt_yetkili->clear();
    ui->edt_yetkisiz->clear();
    updatePasswordGroup();
    ui->cmbox_para->setCurrentText(
        user_.hatirla == QLatin1String("$") ? dollarChoice : QStringLiteral("Türk Lirası-TL"));

    ui->chk_otomatikgelir->setChecked(settings_.otomatikGelir);
    ui->chk_otomatikgider->setChecked(settings_.otomatikGider);
    ui->chk_otopesingelir->setChecked(settings_.otoPesinGelir);
    ui->chk_otoyedek->setChecked(settings_.otoYedek);
    ui->chk_yedeklemesor->setChecked(settings_.yedeklemeSor);
    ui->dbedt_yedekyolu->setText(settings_.otoYedekYolu);
    // A reminder switch never set includes overdue items, so it shows ticked.
    ui->chk_godeme->setChecked(settings_.godeme.value_or(true));
    ui->chk_tgodeme->setChecked(settings_.tgodeme.value_or(true));
    ui->chk_gsenet->setChecked(settings_.gsenet.value_or(true));
    ui->chk_gcek->setChecked(settings_.gcek.value_or(true));
    ui->chk_ozetacilista->setChecked(settings_.ozetAcilista);
    ui->spn_sktgun->setValue(settings_.sktUyariGun);
    ui->edt_fisgenislik->setValue(settings_.fisgenislik);
    const receiptprinter::Setup receipt = receiptprinter::fromSettings(settings_);
    ui->cmbox_fisbaglanti->setCurrentIndex(static_cast<int>(receipt.target.connection));
    ui->edt_fisadresi->setText(settings_.fisAdresi);
    ui->spn_fisportu->setValue(receipt.target.port);
    ui->cmbox_fiskarakter->setCurrentIndex(static_cast<int>(receipt.options.table));
    ui->spn_fistablono->setValue(receipt.options.tableNumber);
    ui->cmbox_fissutun->setCurrentIndex(choiceOf(columnChoices, 4, settings_.fisSutun));
    ui->cmbox_fiskesim->setCurrentIndex(static_cast<int>(receipt.options.cut));
    ui->cmbox_fiscekmece->setCurrentIndex(choiceOf(drawerChoices, 3, settings_.fisCekmece));
    updateReceiptPrinterBoxes();
    rememberShown();
    updateBackupFolderVisibility();
}

void frmayarlar::rememberShown() {
    shownTick_.clear();
    for (QCheckBox* box : {ui->chk_otomatikgelir, ui->chk_otomatikgider, ui->chk_otopesingelir,
                           ui->chk_otoyedek, ui->chk_yedeklemesor, ui->chk_godeme, ui->chk_tgodeme,
                           ui->chk_gsenet, ui->chk_gcek, ui->chk_ozetacilista})
        shownTick_.insert(box, box->isChecked());
    shownSecurity_ = ui->CheckBox1->isChecked();
    shownCurrency_ = ui->cmbox_para->currentIndex();
    shownReceiptWidth_ = ui->edt_fisgenislik->text();
    shownReceiptPrinter_ = receiptPrinterTexts();
    shownDefaultPrinter_ = ui->ComboBox1->currentText();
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

SettingsRow frmayarlar::receiptPrinterRow() const {
    SettingsRow row = settings_;
    row.termalYazici = printersFilled_ ? ui->ComboBox2->currentText() : settings_.termalYazici;
    row.fisgenislik = ui->edt_fisgenislik->value().value_or(settings_.fisgenislik);
    row.fisBaglanti =
        receiptprinter::connectionWords().value(ui->cmbox_fisbaglanti->currentIndex());
    row.fisAdresi = ui->edt_fisadresi->text().trimmed();
    row.fisPortu = ui->spn_fisportu->value();
    row.fisKarakterTablosu =
        receiptprinter::tableWords().value(ui->cmbox_fiskarakter->currentIndex());
    row.fisTabloNo = ui->spn_fistablono->value();
    row.fisSutun = columnChoices[std::max(0, ui->cmbox_fissutun->currentIndex())];
    row.fisKesim = receiptprinter::cutWords().value(ui->cmbox_fiskesim->currentIndex());
    row.fisCekmece = drawerChoices[std::max(0, ui->cmbox_fiscekmece->currentIndex())];
    return row;
}

Params frmayarlar::receiptPrinterValues() const {
    const SettingsRow row = receiptPrinterRow();
    return {{QStringLiteral("FisBaglanti"), row.fisBaglanti},
            {QStringLiteral("FisAdresi"), row.fisAdresi},
            {QStringLiteral("FisPortu"), row.fisPortu},
            {QStringLiteral("FisKarakterTablosu"), row.fisKarakterTablosu},
            {QStringLiteral("FisTabloNo"), row.fisTabloNo},
            {QStringLiteral("FisSutun"), row.fisSutun},
            {QStringLiteral("FisKesim"), row.fisKesim},
            {QStringLiteral("FisCekmece"), row.fisCekmece}};
}

QStringList frmayarlar::receiptPrinterTexts() const {
    const SettingsRow row = receiptPrinterRow();
    return {row.fisBaglanti,
            row.fisAdresi,
            QString::number(row.fisPortu),
            row.fisKarakterTablosu,
            QString::number(row.fisTabloNo),
            QString::number(row.fisSutun),
            row.fisKesim,
            QString::number(row.fisCekmece)};
}

void frmayarlar::updateReceiptPrinterBoxes() {
    const auto connection = static_cast<escpos::Connection>(ui->cmbox_fisbaglanti->currentIndex());
    const bool escposPrinter = connection != escpos::Connection::Driver;
    for (QWidget* box : std::initializer_list<QWidget*>{ui->edt_fisadresi, ui->cmbox_fiskarakter,
                                                        ui->spn_fistablono, ui->cmbox_fissutun,
                                                        ui->cmbox_fiskesim, ui->cmbox_fiscekmece})
        box->setEnabled(escposPrinter);
    ui->spn_fisportu->setEnabled(connection == escpos::Connection::Network);
}

std::optional<receiptprinter::Setup> frmayarlar::receiptPrinterFromBoxes() {
    const auto connection = static_cast<escpos::Connection>(ui->cmbox_fisbaglanti->currentIndex());
    const QString address = ui->edt_fisadresi->text().trimmed();
    const QString queue = printersFilled_ ? ui->ComboBox2->currentText() : settings_.termalYazici;
    QString missing;
    if (connection == escpos::Connection::Device && address.isEmpty())
        missing = QStringLiteral("Fiş yazıcısının aygıt dosyasını yazınız (örneğin /dev/usb/lp0).");
    else if (connection == escpos::Connection::Network && address.isEmpty())
        missing = QStringLiteral("Fiş yazıcısının ağ adresini yazınız (örneğin 192.168.1.50).");
    else if (connection == escpos::Connection::Queue && address.isEmpty() && queue.isEmpty())
        missing = QStringLiteral("Fiş yazıcısının kuyruk adını yazınız ya da \"Yazıcı\" "
                                 "sekmesinde termal fiş yazıcısını seçiniz.");
    if (!missing.isEmpty()) {
        refuse(ui->edt_fisadresi, missing, QStringLiteral("Ayarlar"));
        return std::nullopt;
    }
    const SettingsRow row = receiptPrinterRow();
    return receiptprinter::fromSettings(row);
}

void frmayarlar::printTestReceipt() {
    const std::optional<receiptprinter::Setup> setup = receiptPrinterFromBoxes();
    if (!setup)
        return;
    const QString queue = printersFilled_ ? ui->ComboBox2->currentText() : settings_.termalYazici;
    const QString failure = receiptprinter::printTest(db(), *setup, queue);
    if (failure.isEmpty())
        showMessage(QStringLiteral("Test fişi yazıcıya gönderildi."), QStringLiteral("Ayarlar"),
                    Prompts::Icon::Information);
    else
        showMessage(failure, QStringLiteral("Ayarlar"), Prompts::Icon::Error);
}

void frmayarlar::updatePasswordGroup() {
    ui->grp_parola->setVisible(ui->CheckBox1->isChecked());
}

// Only hides the folder controls; the path stays in its box and is there again when the tick
// returns.
void frmayarlar::updateBackupFolderVisibility() {
    const bool visible = ui->chk_otoyedek->isChecked();
    ui->lbl_yedekyolu->setVisible(visible);
    ui->dbedt_yedekyolu->setVisible(visible);
    ui->btn_gozat->setVisible(visible);
}

// What one save writes and what it asks and says around the writing.
struct frmayarlar::Changes {
    Params settings;
    std::optional<UserRow> user;
    bool askSecurityOff = false;
    QString passwordMessage;
    std::optional<QString> currency;
    bool askMissingFolder = false;
    // "Ayarla" sets the default printer (or asks for one); another tab's save sets it only
    // when the user chose another one.
    bool applyDefaultPrinter = false;
    QString defaultPrinter;
};

bool frmayarlar::securityTouched() const {
    return ui->CheckBox1->isChecked() != shownSecurity_ || !ui->edt_yetkili->text().isEmpty() ||
           !ui->edt_yetkisiz->text().isEmpty();
}

bool frmayarlar::backupTouched() const {
    return ui->chk_otoyedek->isChecked() != shownTick_.value(ui->chk_otoyedek) ||
           ui->dbedt_yedekyolu->text() != settings_.otoYedekYolu;
}

void frmayarlar::refuse(QWidget* box, const QString& text, const QString& caption) {
    for (int i = 0; i < ui->tabs->count(); ++i)
        if (ui->tabs->widget(i)->isAncestorOf(box))
            ui->tabs->setCurrentIndex(i);
    showMessage(text, caption, Prompts::Icon::Warning);
    box->setFocus();
}

std::optional<frmayarlar::Changes> frmayarlar::collectChanges(Tab pressed) {
    Changes changes;
    if (pressed == Tab::Security || securityTouched()) {
        UserRow row = user_;
        if (ui->CheckBox1->isChecked()) {
            const QString authorised = ui->edt_yetkili->text().trimmed();
            const QString limited = ui->edt_yetkisiz->text().trimmed();
            if (authorised.isEmpty()) {
                ui->tabs->setCurrentWidget(ui->tab_guvenlik);
                showMessage(QStringLiteral("Yetkili kullanıcıya parola girmelisiniz"),
                            passwordCaption, Prompts::Icon::Error);
                ui->edt_yetkili->setFocus();
                return std::nullopt;
            }
            row.user = securityOn;
            row.password = accounts::storedCredential(authorised);
            row.limitedPassword = accounts::storedCredential(limited);
            changes.passwordMessage =
                limited.isEmpty() ? QStringLiteral("Yetkili Şifresi Başarıyla Tanımlandı")
                                  : QStringLiteral("Hem Yetkili ve Hem de Yetkisiz Kullanıcı "
                                                   "Şifresi Başarıyla Tanımlandı");
        } else {
            // The stored passwords stay, ready for when the switch is turned on again.
            row.user = accounts::securityOff;
            changes.askSecurityOff = true;
        }
        changes.user = row;
    }
    if (pressed == Tab::Currency || ui->cmbox_para->currentIndex() != shownCurrency_) {
        UserRow row = changes.user.value_or(user_);
        row.hatirla = ui->cmbox_para->currentText() == dollarChoice ? QStringLiteral("$")
                                                                    : QStringLiteral("T");
        changes.currency = row.hatirla;
        changes.user = row;
    }

    changes.settings = changedFlags({{ui->chk_otomatikgelir, "OtomatikGelir"},
                                     {ui->chk_otomatikgider, "OtomatikGider"},
                                     {ui->chk_otopesingelir, "OtoPesinGelir"},
                                     {ui->chk_otoyedek, "OtoYedek"},
                                     {ui->chk_yedeklemesor, "YedeklemeSor"},
                                     {ui->chk_godeme, "Godeme"},
                                     {ui->chk_tgodeme, "Tgodeme"},
                                     {ui->chk_gsenet, "Gsenet"},
                                     {ui->chk_gcek, "Gcek"},
                                     {ui->chk_ozetacilista, "OzetAcilista"}});
    if (pressed == Tab::Reminders || ui->spn_sktgun->value() != settings_.sktUyariGun)
        changes.settings.emplace_back(QStringLiteral("SktUyariGun"), ui->spn_sktgun->value());

    const QString folder = ui->dbedt_yedekyolu->text();
    if (ui->chk_otoyedek->isChecked() && folder.trimmed().isEmpty()) {
        refuse(ui->dbedt_yedekyolu,
               QStringLiteral("Lütfen günlük yedek alınacak klasör yolunu belirleyiniz."),
               QStringLiteral("Ayarlar"));
        return std::nullopt;
    }
    if (folder != settings_.otoYedekYolu)
        changes.settings.emplace_back(QStringLiteral("OtoYedekYolu"), folder);
    // A folder on a disk that is not plugged in now may still be the right one.
    changes.askMissingFolder =
        ui->chk_otoyedek->isChecked() && backupTouched() && !QFileInfo(folder).isDir();

    if (pressed == Tab::ReceiptWidth || ui->edt_fisgenislik->text() != shownReceiptWidth_) {
        if (!ui->edt_fisgenislik->reads()) {
            ui->tabs->setCurrentWidget(ui->tab_termal);
            numberBoxesRead({ui->edt_fisgenislik});
            return std::nullopt;
        }
        const double width = ui->edt_fisgenislik->value().value_or(0);
        if (width < minimumReceiptWidth || width > maximumReceiptWidth) {
            refuse(ui->edt_fisgenislik,
                   QStringLiteral("Fiş genişliği %1 ile %2 mm arasında olmalıdır.")
                       .arg(minimumReceiptWidth)
                       .arg(maximumReceiptWidth),
                   QStringLiteral("Ayarlar"));
            return std::nullopt;
        }
        changes.settings.emplace_back(QStringLiteral("Fisgenislik"), width);
    }
    const QStringList receiptPrinter = receiptPrinterTexts();
    if (pressed == Tab::ReceiptWidth || receiptPrinter != shownReceiptPrinter_) {
        if (!receiptPrinterFromBoxes())
            return std::nullopt;
        const Params values = receiptPrinterValues();
        for (qsizetype i = 0; i < receiptPrinter.size(); ++i)
            if (pressed == Tab::ReceiptWidth || receiptPrinter[i] != shownReceiptPrinter_.value(i))
                changes.settings.push_back(values[static_cast<size_t>(i)]);
    }

    if (pressed == Tab::Printers) {
        changes.settings.emplace_back(QStringLiteral("TermalYazici"), ui->ComboBox2->currentText());
        changes.applyDefaultPrinter = true;
        changes.defaultPrinter = ui->ComboBox1->currentText();
    } else if (printersFilled_) {
        if (ui->ComboBox2->currentText() != settings_.termalYazici)
            changes.settings.emplace_back(QStringLiteral("TermalYazici"),
                                          ui->ComboBox2->currentText());
        changes.defaultPrinter = ui->ComboBox1->currentText();
        changes.applyDefaultPrinter =
            !changes.defaultPrinter.isEmpty() && changes.defaultPrinter != shownDefaultPrinter_;
    }
    return changes;
}

bool frmayarlar::confirmChanges(const Changes& changes) {
    if (changes.askSecurityOff &&
        !askYesNo(QStringLiteral("Programa giriş şifresi iptal edilecek. Onaylıyor musunuz ?"),
                  QStringLiteral("Parola Kaldırma İşlemi"), Prompts::Icon::Warning))
        return false;
    if (changes.askMissingFolder &&
        !askYesNo(QStringLiteral("Yedekleme klasörü şu anda bulunamadı:\r%1\rKlasör takılı "
                                 "olmayan bir diskte olabilir; disk takılı değilken program "
                                 "kapanırken yedek alınamaz ve bu, bir sonraki açılışta "
                                 "bildirilir.\rBu klasör yine de kaydedilsin mi?")
                      .arg(ui->dbedt_yedekyolu->text()),
                  QStringLiteral("Ayarlar"), Prompts::Icon::Warning)) {
        ui->tabs->setCurrentWidget(ui->tab_yedek);
        ui->dbedt_yedekyolu->setFocus();
        return false;
    }
    return true;
}

bool frmayarlar::save(Tab pressed) {
    const std::optional<Changes> changes = collectChanges(pressed);
    if (!changes || !confirmChanges(*changes))
        return false;
    Transaction transaction(db());
    if (!changes->settings.empty())
        shellrows::saveSettingValues(db(), changes->settings);
    if (changes->user)
        shellrows::saveUser(db(), *changes->user);
    transaction.commit();
    afterSaving(*changes);
    return true;
}

void frmayarlar::afterSaving(const Changes& changes) {
    settings_ = shellrows::loadSettings(db()).value_or(SettingsRow());
    user_ = shellrows::loadUser(db()).value_or(UserRow());
    if (changes.currency)
        setCurrencyChoice(*changes.currency);
    if (changes.applyDefaultPrinter) {
        const QString& printer = changes.defaultPrinter;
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
    }
    if (!changes.passwordMessage.isEmpty()) {
        showMessage(changes.passwordMessage, passwordCaption, Prompts::Icon::Information);
        ui->edt_yetkili->clear();
        ui->edt_yetkisiz->clear();
    }
    rememberShown();
}

void frmayarlar::saveSecurity() {
    if (save(Tab::Security))
        accept();
}

void frmayarlar::saveCurrency() {
    if (save(Tab::Currency))
        accept();
}

void frmayarlar::saveCashTab() {
    if (save(Tab::Cash))
        accept();
}

void frmayarlar::saveReminderTab() {
    if (save(Tab::Reminders))
        accept();
}

void frmayarlar::saveBackupTab() {
    if (save(Tab::Backup))
        accept();
}

void frmayarlar::chooseBackupFolder() {
    const QString folder =
        prompts().chooseFolder(QStringLiteral("Yedekleme Klasörü"), ui->dbedt_yedekyolu->text());
    if (!folder.isEmpty())
        ui->dbedt_yedekyolu->setText(QDir::toNativeSeparators(QDir(folder).absolutePath()));
}

void frmayarlar::fillPrinters() {
    // Filled again each time the tab is shown, for a printer plugged in meanwhile; a choice
    // the user made and has not saved yet stays chosen.
    const QString receiptPrinter =
        printersFilled_ ? ui->ComboBox2->currentText() : settings_.termalYazici;
    const QString defaultPrinter =
        printersFilled_ ? ui->ComboBox1->currentText() : printers::defaultName();
    const QStringList names = printers::installedNames();
    ui->ComboBox1->clear();
    ui->ComboBox2->clear();
    ui->ComboBox1->addItems(names);
    ui->ComboBox2->addItems(names);
    ui->ComboBox1->setCurrentIndex(ui->ComboBox1->findText(defaultPrinter));
    // A receipt printer that is not installed right now still shows as chosen.
    if (ui->ComboBox2->findText(receiptPrinter) < 0 && !receiptPrinter.isEmpty())
        ui->ComboBox2->addItem(receiptPrinter);
    ui->ComboBox2->setCurrentIndex(ui->ComboBox2->findText(receiptPrinter));
    if (!printersFilled_)
        shownDefaultPrinter_ = ui->ComboBox1->currentText();
    printersFilled_ = true;
}

void frmayarlar::applyPrinters() {
    save(Tab::Printers);
}

void frmayarlar::saveReceiptWidth() {
    save(Tab::ReceiptWidth);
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
