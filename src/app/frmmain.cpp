#include "app/frmmain.h"

#include "app/dailybackup.h"
#include "app/frmayarlar.h"
#include "app/frmfirmabilgileri.h"
#include "app/frmguncelle.h"
#include "app/frmgununozeti.h"
#include "app/frmhakkinda.h"
#include "app/frmhatirlatma.h"
#include "app/frmhatirlatmalistesi.h"
#include "app/frmilk.h"
#include "app/frmlogin.h"
#include "app/frmsplash.h"
#include "app/screenregistry.h"
#include "app/shellrows.h"
#include "cash/frmgunsonu.h"
#include "cash/frmkasa.h"
#include "cheques/frmcekdefteri.h"
#include "common/errorreport.h"
#include "common/numberformat.h"
#include "common/progresswindow.h"
#include "common/prompts.h"
#include "common/role.h"
#include "common/supporttools.h"
#include "customers/frmdefter.h"
#include "customers/frmduzelt.h"
#include "customers/frmmusteriekle.h"
#include "data/clock.h"
#include "data/upgrade.h"
#include "notes/frmsenetdefteri.h"
#include "platform/configuration.h"
#include "products/frmsonkullanma.h"
#include "products/frmurunduzelt.h"
#include "products/frmurunekle.h"
#include "products/frmurunzamuygulama.h"
#include "products/productrecords.h"
#include "reports/frmOdemeListesi.h"
#include "reports/frmdetaysecim.h"
#include "reports/frmgelenodemeler.h"
#include "reports/frmgunlukraporsec.h"
#include "reports/frmmusteri_listesi.h"
#include "reports/frmmusterirapor.h"
#include "reports/frmozelliste.h"
#include "reports/frmsatisraporu.h"
#include "reports/frmtariharasi.h"
#include "sales/frmpesinsatis.h"
#include "suppliers/frmtddetaysecim.h"
#include "suppliers/frmtedarikcidefteri.h"
#include "suppliers/frmtedarikciekle.h"
#include "suppliers/frmtedarikciguncelle.h"
#include "service/frmislemgunlugu.h"
#include "service/frmveriaktar.h"
#include "service/frmverikontrol.h"
#include "service/transfercommand.h"
#include "slips/frmtumveresiyefisi.h"
#include "ui_frmmain.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>

// The command pictures are linked in from a static library; their registration must be
// asked for before the buttons are made.
static void registerCommandIcons() {
    // The macro declares a function of the global namespace, so this wrapper must stay outside the
    // unnamed namespace below.
    Q_INIT_RESOURCE(icons);
}

namespace {

// A relative name, so it is looked up in the current directory, where the configuration and the
// note on a failed backup are kept too.
const QString defaultBackground = QStringLiteral("back.jpg");

} // namespace

frmmain::frmmain(ScreenRegistry& screens)
    : QWidget(nullptr), ui(std::make_unique<Ui::frmmain>()), screens_(screens),
      programPath_(QCoreApplication::applicationFilePath()) {
    registerCommandIcons();
    ui->setupUi(this);
    applyRunNumberFormat();
    connectCommands();
    buildBackgroundMenu();
}

frmmain::~frmmain() = default;

void frmmain::connectCommands() {
    for (QToolButton* add : {ui->btnHizliMusteriEkle, ui->btnMusteriEkle})
        connectCommand(add, &QToolButton::clicked, this, [this] {
            if (roleGateAllows())
                screens_.musteriekle().openModal();
        });
    connectCommand(ui->btnMusteriDuzelt, &QToolButton::clicked, this, [this] {
        if (roleGateAllows())
            screens_.duzelt().openModal();
    });
    for (QToolButton* creditSale : {ui->btnHizliVadeliSatis, ui->btnVadeliSatis})
        connectCommand(creditSale, &QToolButton::clicked, this,
                       [this] { screens_.defter().showFromMainWindow(); });
    for (QToolButton* cashSale : {ui->btnHizliPesinSatis, ui->btnPesinSatis})
        connectCommand(cashSale, &QToolButton::clicked, this,
                       [this] { screens_.pesinsatis().openModal(); });
    for (QToolButton* summary : {ui->btnHizliGununOzeti, ui->btnGununOzeti})
        connectCommand(summary, &QToolButton::clicked, this,
                       [this] { screens_.gununozeti().openModal(); });
    connectCommand(ui->btnHatirlatmaListesi, &QToolButton::clicked, this,
                   [this] { screens_.hatirlatmalistesi().openModal(); });
    for (QToolButton* cashBook : {ui->btnHizliKasaDefteri, ui->btnKasaDefteri})
        connectCommand(cashBook, &QToolButton::clicked, this,
                       [this] { screens_.kasa().openModal(); });
    // The day close saves and replaces records of the cash drawer: gated as the cash book's
    // deletes are.
    connectCommand(ui->btnGunSonu, &QToolButton::clicked, this, [this] {
        if (roleGateAllows())
            screens_.gunsonu().openModal();
    });
    connectProductCommands();
    connectSupplierCommands();
    connectReportCommands();
    for (QToolButton* book : {ui->btnHizliCekDefteri, ui->btnCekDefteri})
        connectCommand(book, &QToolButton::clicked, this,
                       [this] { screens_.cekdefteri().openModal(); });
    connectCommand(ui->btnSenetDefteri, &QToolButton::clicked, this,
                   [this] { screens_.senetdefteri().openModal(); });
    connect(ui->btnHizliKapat, &QToolButton::clicked, this, &QWidget::close);
    connect(ui->btnKapat, &QToolButton::clicked, this, &QWidget::close);
    for (QToolButton* about : {ui->btnHizliHakkinda, ui->btnServisHakkinda})
        connect(about, &QToolButton::clicked, this, [this] { screens_.hakkinda().exec(); });
    connectCommand(ui->btnAyarlar, &QToolButton::clicked, this, [this] {
        if (roleGateAllows())
            screens_.ayarlar().openModal();
    });
    connectCommand(ui->btnFirmaBilgileri, &QToolButton::clicked, this,
                   [this] { screens_.firmabilgileri().openModal(); });
    connectCommand(ui->btnMusteriListesi, &QToolButton::clicked, this, [this] {
        screens_.musteri_listesi().loadCustomerList();
        screens_.musteri_listesi().show(QStringLiteral("frx_muslistesi"), this);
    });
    connectCommand(ui->btnAlacakliListesi, &QToolButton::clicked, this, [this] {
        screens_.musteri_listesi().loadCreditors();
        screens_.musteri_listesi().show(QStringLiteral("frx_alacakli"), this);
    });
    connectCommand(ui->btnIslemBazindaRapor, &QToolButton::clicked, this,
                   [this] { screens_.tariharasi().openModal(); });
    connectCommand(ui->btnGenelRapor, &QToolButton::clicked, this,
                   [this] { screens_.tumveresiyefisi().showGeneralReport(this); });
    connect(ui->btnYardim, &QToolButton::clicked, this,
            [this] { screens_.ilk().showFirstSteps(false); });
    connectCommand(ui->btnYedekle, &QToolButton::clicked, this, [this] {
        if (!roleGateAllows())
            return;
        // The close query must not start the utility a second time on the same file.
        utilityStarted_ = openSupportProgram(SupportProgram::Sakrotu);
        // The utility works on the database while this program is no longer running.
        close();
    });
    connectCommand(ui->btnGuncelle, &QToolButton::clicked, this, [this] {
        const VerifiedDownload download =
            updateSource_ ? updateSource_()
                          : VerifiedDownload(Configuration::load(QDir::currentPath()));
        if (!programupdate::run(this, download))
            return;
        // The new program starts once this one has closed as it always does.
        restartAfterClose_ = true;
        close();
    });
    connectCommand(ui->btnVeriAktar, &QToolButton::clicked, this, [this] {
        if (roleGateAllows())
            screens_.veriaktar().openModal();
    });
    connectCommand(ui->btnVeriKontrol, &QToolButton::clicked, this, [this] {
        if (roleGateAllows())
            screens_.verikontrol().openModal();
    });
    connectCommand(ui->btnIslemGunlugu, &QToolButton::clicked, this, [this] {
        if (roleGateAllows())
            screens_.islemgunlugu().openModal();
    });
    connectCommand(ui->btnSunucuyaAktar, &QToolButton::clicked, this, [this] {
        if (roleGateAllows())
            transfercommand::moveOntoServer(this);
    });
    connectCommand(ui->btnDosyayaAktar, &QToolButton::clicked, this, [this] {
        if (roleGateAllows())
            transfercommand::moveIntoFile(this);
    });
    connectCommand(ui->btnAnyDesk, &QToolButton::clicked, this,
                   [] { openSupportProgram(SupportProgram::AnyDesk); });
    connectCommand(ui->btnAlpemix, &QToolButton::clicked, this,
                   [] { openSupportProgram(SupportProgram::Alpemix); });
}

void frmmain::connectProductCommands() {
    for (QToolButton* add : {ui->btnHizliUrunEkle, ui->btnUrunEkle})
        connectCommand(add, &QToolButton::clicked, this, [this] {
            if (!roleGateAllows())
                return;
            // The expiry column is ensured before the product window opens on the table, and after
            // the role gate, so that a refused click leaves the schema alone. The command for
            // editing products keeps the same order.
            upgrade::ensureExpiryColumn(db());
            screens_.urunekle().openModal();
        });
    connectCommand(ui->btnUrunDuzelt, &QToolButton::clicked, this, [this] {
        if (!roleGateAllows())
            return;
        upgrade::ensureExpiryColumn(db());
        screens_.urunduzelt().openModal();
    });
    connectCommand(ui->btnUrunListesi, &QToolButton::clicked, this, [this] { showProductList(); });
    connectCommand(ui->btnSorguluListe, &QToolButton::clicked, this,
                   [this] { screens_.sonkullanma().openModal(); });
    connectCommand(ui->btnZamUygula, &QToolButton::clicked, this,
                   [this] { screens_.urunzamuygulama().openModal(); });
}

void frmmain::connectSupplierCommands() {
    connectCommand(ui->btnTedarikciEkle, &QToolButton::clicked, this, [this] {
        if (roleGateAllows())
            screens_.tedarikciekle().openModal();
    });
    connectCommand(ui->btnTedarikciDuzelt, &QToolButton::clicked, this, [this] {
        if (roleGateAllows())
            screens_.tedarikciguncelle().openModal();
    });
    for (QToolButton* book : {ui->btnHizliTedarikciDefteri, ui->btnTedarikciDefteri})
        connectCommand(book, &QToolButton::clicked, this,
                       [this] { screens_.tedarikcidefteri().showFromMainWindow(); });
    connectCommand(ui->btnAlacakliTedarikciler, &QToolButton::clicked, this,
                   [this] { screens_.tddetaysecim().openModal(); });
    // The suppliers the shop has paid more than it owes them.
    connectCommand(ui->btnBorcluTedarikciler, &QToolButton::clicked, this, [this] {
        // Only the balance side is set; the other fields of the filter keep their defaults.
        SupplierBalanceFilter owing;
        owing.balance = SupplierBalanceFilter::Balance::Owing;
        screens_.musteri_listesi().showSupplierBalances(
            owing, QStringLiteral("Borçlu Tedarikçiler"), this);
    });
}

void frmmain::connectReportCommands() {
    connectCommand(ui->btnGunlukRapor, &QToolButton::clicked, this,
                   [this] { screens_.gunlukraporsec().openModal(); });
    connectCommand(ui->btnMusteriBazindaRapor, &QToolButton::clicked, this,
                   [this] { screens_.musterirapor().openModal(); });
    connectCommand(ui->btnBorcluListesi, &QToolButton::clicked, this,
                   [this] { screens_.detaysecim().openModal(); });
    connectCommand(ui->btnOdemesiGelenler, &QToolButton::clicked, this,
                   [this] { screens_.odemeListesi().openModal(); });
    connectCommand(ui->btnOzelListe, &QToolButton::clicked, this,
                   [this] { screens_.ozelliste().openModal(); });
    connectCommand(ui->btnSatisRaporu, &QToolButton::clicked, this,
                   [this] { screens_.satisraporu().openModal(); });
    connectCommand(ui->btnVadeliBorclarListesi, &QToolButton::clicked, this,
                   [this] { screens_.gelenodemeler().openModal(); });
}

void frmmain::showProductList() {
    const std::optional<SettingsRow> settings = shellrows::loadSettings(db());
    // Without a settings row the order passed on is empty text.
    const QString order = settings ? settings->urunSiralama : QString();
    const bool hidePurchasePrices =
        askYesNo(QStringLiteral("Alış Fiyatı Gizlensin mi?"), QStringLiteral("Alış Fiyatı Gizleme"),
                 Prompts::Icon::Question);
    // The answer does not change the rows: both layouts get the same products in the same order,
    // and "yes" only picks frx_urunlistesi2 in place of frx_urunlistesi. The question comes first,
    // so nothing is loaded while it waits for an answer.
    screens_.musteri_listesi().loadProducts(products::all(db(), order));
    screens_.musteri_listesi().show(hidePurchasePrices ? QStringLiteral("frx_urunlistesi2")
                                                       : QStringLiteral("frx_urunlistesi"),
                                    this);
}

// Each entry pairs a menu text with the member function it runs, so a new background command needs
// one more line in the table. The handler copies the function pointer, because the table is gone
// when this method returns.
void frmmain::buildBackgroundMenu() {
    const std::pair<QString, void (frmmain::*)()> commands[] = {
        {QStringLiteral("Arka Plan Resmini Değiştir"), &frmmain::changeBackground},
        {QStringLiteral("Resim Koyma"), &frmmain::removeBackground},
        {QStringLiteral("Varsayılan Resmi Koy"), &frmmain::restoreDefaultBackground},
    };
    for (const auto& [text, command] : commands) {
        auto* action = new QAction(text, this);
        connectCommand(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
        // The same action is added to the window and to the picture. With this menu policy a
        // widget shows its own actions, so a right click on the picture would not offer the
        // commands if only the window had them.
        addAction(action);
        ui->backgroundPicture->addAction(action);
    }
    setContextMenuPolicy(Qt::ActionsContextMenu);
    ui->backgroundPicture->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void frmmain::showForRun() {
    ui->commandPages->setCurrentIndex(0);
    // The window fills the screen even where no window manager maximises it.
    if (const QScreen* screen = this->screen())
        setGeometry(screen->availableGeometry());
    showMaximized();
    activateWindow();
    runCommand([this] { loadBackground(); });
    showLastBackupFailure();
    // The reminders come before the first-use window; a failed count skips them alone.
    runCommand([this] { screens_.hatirlatma().showIfDue(); });
    runCommand([this] {
        if (shellrows::loadSettings(db()).value_or(SettingsRow()).ozetAcilista)
            screens_.gununozeti().openModal();
    });
    std::optional<UserRow> user;
    runCommand([&user] { user = shellrows::loadUser(db()); });
    if (user && user->kullanim == QLatin1String("false"))
        screens_.ilk().showFirstSteps(true);
}

void frmmain::showBackground(const QString& path) {
    ui->backgroundPicture->setPixmap(QPixmap(path));
    // removeBackground() hides the picture area, so setting a new picture alone would leave it
    // unseen.
    ui->backgroundPicture->setVisible(true);
}

void frmmain::loadBackground() {
    const std::optional<SettingsRow> settings = shellrows::loadSettings(db());
    QPixmap picture;
    // The order of the tests matters: the settings are read only when a row exists, and a load is
    // tried only for a path that is not empty. A saved picture that has since been moved or
    // damaged fails in load() and so leads to the default as well.
    if (!settings || settings->arkaplan.isEmpty() || !picture.load(settings->arkaplan)) {
        // The default picture beside the program stands in; without it the area stays empty.
        if (QFileInfo::exists(defaultBackground))
            picture.load(defaultBackground);
    }
    ui->backgroundPicture->setPixmap(picture);
}

void frmmain::changeBackground() {
    const QString path =
        prompts().openFile(QStringLiteral("Arka Plan Resmi"), QString(),
                           QStringLiteral("Resimler (*.jpg *.jpeg *.png *.bmp *.gif *.ico)"));
    // A cancelled file dialog gives an empty path; the saved and the shown picture both stay as
    // they are.
    if (path.isEmpty())
        return;
    // The full path is stored, so the picture is still found when the program later runs from
    // another current directory. Saving comes before showing: if the save throws, the old picture
    // remains on the screen.
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    shellrows::saveBackground(db(), fullPath);
    showBackground(fullPath);
}

void frmmain::removeBackground() {
    shellrows::saveBackground(db(), QString());
    ui->backgroundPicture->clear();
    // Hiding the area as well as clearing it lasts until showBackground() makes it visible again.
    ui->backgroundPicture->setVisible(false);
}

void frmmain::restoreDefaultBackground() {
    // The bare file name is saved, not a full path, so the setting still holds after the program
    // folder is moved.
    shellrows::saveBackground(db(), defaultBackground);
    showBackground(defaultBackground);
}

bool frmmain::event(QEvent* event) {
    // The number format follows again when the system's regional settings change.
    if (event->type() == QEvent::LocaleChange)
        applyRunNumberFormat();
    // The event is passed on in every case, so the base class still handles the language change
    // and all other events.
    return QWidget::event(event);
}

void frmmain::runCloseQuery() {
    if (!hasSharedConnection())
        return;
    const std::optional<SettingsRow> settings = shellrows::loadSettings(db());
    if (!settings)
        return;
    // The query planner keeps statistics of the tables this run read through their indexes,
    // so that the next run plans a long book's reports well; bounded so that closing stays
    // quick on a large file.
    db().execute(QStringLiteral("PRAGMA analysis_limit=1000"));
    db().execute(QStringLiteral("PRAGMA optimize"));
    // A failed copy does not stop the closing; the next start says so once. A large file's
    // copy shows its progress instead of a window that does not answer.
    const QString folder = settings->otoYedekYolu;
    if (settings->otoYedek && !folder.trimmed().isEmpty()) {
        ProgressWindow progress(this);
        const QString failure =
            dailybackup::make(db(), folder, currentClock().today(), progress.reporter());
        if (!failure.isEmpty())
            recordBackupFailure(QDir::currentPath(), {folder, failure});
    }
    if (settings->yedeklemeSor && !utilityStarted_)
        startIfPresent(SupportProgram::Sakrotu);
}

void frmmain::showLastBackupFailure() {
    const std::optional<BackupFailureNote> note = takeBackupFailure(QDir::currentPath());
    if (!note)
        return;
    // Both values go into one arg() call, which fills the places in a single pass. With two calls
    // in a row, a folder name containing "%2" would be taken for the place of the reason.
    showMessage(QStringLiteral("Son otomatik yedek alınamadı.\rKlasör: %1\rNeden: %2")
                    .arg(note->folder, note->reason),
                QStringLiteral("Yedekleme Uyarısı"), Prompts::Icon::Warning);
}

void frmmain::closeEvent(QCloseEvent* event) {
    // The close query comes first, while the database is still in use by this program alone as far
    // as the restart goes: the new program starts only after the copy has been made.
    runCommand([this] { runCloseQuery(); });
    event->accept();
    // The flag is cleared as it is read, so a second close event cannot start the program twice.
    // The path is the one noted in the constructor.
    if (std::exchange(restartAfterClose_, false))
        programStarter().start(programPath_);
    screens_.login().close();
    // This comes last because it makes main() leave the event loop.
    screens_.splash().endProgram();
}
