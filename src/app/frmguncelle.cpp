#include "app/frmguncelle.h"

#include "common/prompts.h"
#include "platform/installation.h"

#include <algorithm>

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString caption = QStringLiteral("Güncelleme");
const QString installFailed = QStringLiteral("Güncelleme yüklemesi yapılamadı");
const QString fileNotFound = QStringLiteral("Güncelleştirme için dosya bulunamadı.");
const QString noUpdateOnServer = QStringLiteral("Sunucu da hiç bir güncelleme bulunamadı...");
const QString noConnection = QStringLiteral("Sunucu veya güncelleme bağlantısı kurulamadı");
const QString updatesThroughPackageManager =
    QStringLiteral("Tellavo bu bilgisayara sistemin paket yöneticisiyle kurulmuştur. Yeni "
                   "sürümler de paket yöneticisinden gelir: sistem güncellemelerini yapın "
                   "(örneğin \"sudo apt update\" ve \"sudo apt upgrade\").");

// The text that says why a check found nothing to install; empty for a newer version.
QString checkFailureText(update::Updater::Check check) {
    using Check = update::Updater::Check;
    // Newer and Current both fall to the empty default, so callers deal with those two answers
    // before asking for a text.
    switch (check) {
    case Check::Unreachable:
        return noConnection;
    case Check::NotFound:
        return noUpdateOnServer;
    case Check::Refused:
        return installFailed;
    default:
        return {};
    }
}

QLabel* titleLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    // Scales the font the label already has: 10 points become 12.
    font.setPointSizeF(font.pointSizeF() * 1.2);
    label->setFont(font);
    return label;
}

QProgressBar* perMilleBar(const QString& name, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    // Thousandths are used since the bar holds int values, while file sizes are 64-bit and could
    // exceed them.
    bar->setRange(0, 1000);
    bar->setValue(0);
    return bar;
}

// Integer division rounds down: 512 of 2048 bytes gives 250. The clamp keeps the bar in range when
// more arrives than the manifest announced, and a size of zero counts as complete, which also
// avoids dividing by zero.
int perMille(qint64 part, qint64 whole) {
    return whole > 0 ? static_cast<int>(std::clamp<qint64>(part * 1000 / whole, 0, 1000)) : 1000;
}

} // namespace

// The updater is held by reference, so the caller must keep it alive as long as the dialog.
frmguncelle::frmguncelle(update::Updater& updater, QWidget* parent)
    : QDialog(parent), updater_(updater), pages_(new QStackedWidget(this)),
      next_(new QPushButton(QStringLiteral("Sonraki"), this)),
      cancel_(new QPushButton(QStringLiteral("Vazgeç"), this)),
      exit_(new QPushButton(QStringLiteral("Çıkış"), this)) {
    setObjectName(QStringLiteral("frmguncelle"));
    setWindowTitle(QStringLiteral("Program Güncelleme"));
    setModal(true);
    resize(560, 400);
    next_->setObjectName(QStringLiteral("btnSonraki"));
    cancel_->setObjectName(QStringLiteral("btnVazgec"));
    exit_->setObjectName(QStringLiteral("btnCikis"));

    // Each builder also fills the member pointers of its page's controls. All pages must exist
    // before the first showPage(), because updateButtons() compares against them and later reads
    // their controls.
    welcomePage_ = makeWelcomePage();
    checkPage_ = makeCheckPage();
    whatsNewPage_ =
        makeTextPage(QStringLiteral("sayfaNelerYeni"), QStringLiteral("Neler Yeni"), whatsNew_);
    licensePage_ = makeLicensePage();
    componentsPage_ = makeComponentsPage();
    downloadPage_ = makeDownloadPage();
    finishedPage_ = makeFinishedPage();
    // The order in the stack has no meaning for navigation; next() and updateButtons() compare
    // page pointers, not indexes.
    for (QWidget* page : {welcomePage_, checkPage_, whatsNewPage_, licensePage_, componentsPage_,
                          downloadPage_, finishedPage_})
        pages_->addWidget(page);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(next_);
    buttons->addWidget(cancel_);
    buttons->addWidget(exit_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);

    connect(next_, &QPushButton::clicked, this, &frmguncelle::next);
    // Both buttons go through the overridden reject(), so neither can close the window in the
    // middle of an installation.
    connect(cancel_, &QPushButton::clicked, this, &frmguncelle::reject);
    connect(exit_, &QPushButton::clicked, this, &frmguncelle::reject);
    showPage(welcomePage_);
}

frmguncelle::~frmguncelle() = default;

QWidget* frmguncelle::makeWelcomePage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("sayfaHosgeldin"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(titleLabel(QStringLiteral("Program Güncelleme"), page));
    auto* text = new QLabel(
        QStringLiteral("Mevcut uygulama güncelleştirmelerini kontrol etmek için Başlat'a basın"),
        page);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* start = new QPushButton(QStringLiteral("Başlat"), page);
    start->setObjectName(QStringLiteral("btnBaslat"));
    // This page has its own button to move on; updateButtons() hides the shared Next button here.
    connect(start, &QPushButton::clicked, this, &frmguncelle::start);
    layout->addWidget(start, 0, Qt::AlignLeft);
    layout->addStretch();
    return page;
}

QWidget* frmguncelle::makeCheckPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("sayfaKontrol"));
    auto* layout = new QVBoxLayout(page);
    checkTitle_ = titleLabel(QString(), page);
    checkTitle_->setObjectName(QStringLiteral("lblKontrolBaslik"));
    layout->addWidget(checkTitle_);
    auto* versions = new QGridLayout;
    versions->addWidget(new QLabel(QStringLiteral("Yeni sürüm"), page), 0, 0);
    newVersion_ = new QLabel(page);
    newVersion_->setObjectName(QStringLiteral("lblYeniSurum"));
    versions->addWidget(newVersion_, 0, 1);
    versions->addWidget(new QLabel(QStringLiteral("Geçerli sürüm"), page), 1, 0);
    currentVersion_ = new QLabel(page);
    currentVersion_->setObjectName(QStringLiteral("lblGecerliSurum"));
    versions->addWidget(currentVersion_, 1, 1);
    versions->setColumnStretch(1, 1);
    layout->addLayout(versions);
    checkResult_ = new QLabel(page);
    checkResult_->setObjectName(QStringLiteral("lblKontrolSonucu"));
    checkResult_->setWordWrap(true);
    layout->addWidget(checkResult_);
    layout->addStretch();
    return page;
}

// Builds a read-only text page and hands the new text box back through the reference parameter,
// which lets the news and licence pages share this code while filling different members.
QWidget* frmguncelle::makeTextPage(const QString& name, const QString& title,
                                   QPlainTextEdit*& text) {
    auto* page = new QWidget(this);
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(titleLabel(title, page));
    text = new QPlainTextEdit(page);
    text->setReadOnly(true);
    layout->addWidget(text, 1);
    auto* view = new QPushButton(QStringLiteral("Not defterinde görüntüle"), page);
    // The capture copies the pointer, not the reference, and the text is read at the click, so the
    // button shows what start() has filled in since the page was built.
    connect(view, &QPushButton::clicked, this,
            [this, text, title] { viewInTextEditor(text->toPlainText(), title); });
    layout->addWidget(view, 0, Qt::AlignLeft);
    return page;
}

QWidget* frmguncelle::makeLicensePage() {
    QWidget* page =
        makeTextPage(QStringLiteral("sayfaLisans"), QStringLiteral("Lisans Anlaşması"), license_);
    // Radio buttons with the same parent exclude each other, so choosing one clears the other.
    accept_ = new QRadioButton(QStringLiteral("Kabul Ediyorum"), page);
    accept_->setObjectName(QStringLiteral("rbKabul"));
    auto* refuse = new QRadioButton(QStringLiteral("Kabul Etmiyorum"), page);
    refuse->setObjectName(QStringLiteral("rbKabulEtmiyorum"));
    // Refusal is the starting state, which keeps Next disabled until the user actively accepts.
    refuse->setChecked(true);
    page->layout()->addWidget(accept_);
    page->layout()->addWidget(refuse);
    // Watching one button is enough: choosing the refusal switches this one off and fires the same
    // signal.
    connect(accept_, &QRadioButton::toggled, this, &frmguncelle::updateButtons);
    return page;
}

QWidget* frmguncelle::makeComponentsPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("sayfaBilesenler"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(titleLabel(QStringLiteral("Mevcut uygulama bileşenleri"), page));
    components_ = new QListWidget(page);
    components_->setObjectName(QStringLiteral("lstBilesenler"));
    layout->addWidget(components_, 1);
    // Ticking or clearing a box changes the item, so Next follows at once whether anything is
    // still chosen.
    connect(components_, &QListWidget::itemChanged, this, &frmguncelle::updateButtons);
    return page;
}

QWidget* frmguncelle::makeDownloadPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("sayfaIndirme"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(titleLabel(QStringLiteral("Güncellemeleri Al"), page));
    layout->addWidget(new QLabel(QStringLiteral("Yüklenecek dosyalar"), page));
    toDownload_ = new QListWidget(page);
    toDownload_->setObjectName(QStringLiteral("lstYuklenecek"));
    layout->addWidget(toDownload_, 1);
    layout->addWidget(new QLabel(QStringLiteral("Geçerli dosya ilerlemesi"), page));
    fileProgress_ = perMilleBar(QStringLiteral("pbDosya"), page);
    layout->addWidget(fileProgress_);
    layout->addWidget(new QLabel(QStringLiteral("Toplam dosya ilerlemesi"), page));
    totalProgress_ = perMilleBar(QStringLiteral("pbToplam"), page);
    layout->addWidget(totalProgress_);
    downloadStatus_ = new QLabel(page);
    downloadStatus_->setObjectName(QStringLiteral("lblIndirmeDurumu"));
    downloadStatus_->setWordWrap(true);
    layout->addWidget(downloadStatus_);
    getUpdates_ = new QPushButton(QStringLiteral("Güncellemeleri Al"), page);
    getUpdates_->setObjectName(QStringLiteral("btnGuncellemeleriAl"));
    connect(getUpdates_, &QPushButton::clicked, this, &frmguncelle::download);
    layout->addWidget(getUpdates_, 0, Qt::AlignLeft);
    return page;
}

QWidget* frmguncelle::makeFinishedPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("sayfaTamam"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(titleLabel(QStringLiteral("Güncelleme tamamlandı ..."), page));
    auto* text = new QLabel(
        QStringLiteral(
            "Güncelleştirilmiş uygulamayı yeniden başlatmak için Yeniden Başlat'a basın"),
        page);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* restart = new QPushButton(QStringLiteral("Yeniden Başlat"), page);
    restart->setObjectName(QStringLiteral("btnYenidenBaslat"));
    // The flag is set before the dialog closes because run() reads it as soon as exec() returns.
    connect(restart, &QPushButton::clicked, this, [this] {
        restartRequested_ = true;
        accept();
    });
    layout->addWidget(restart, 0, Qt::AlignLeft);
    layout->addStretch();
    return page;
}

// Runs the check, shows its result and, for a newer version, prepares the later pages from the
// manifest. The check page appears for failures too; there Next stays disabled.
void frmguncelle::start() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const update::Updater::Check check = updater_.check();
    QApplication::restoreOverrideCursor();
    newerFound_ = check == update::Updater::Check::Newer;
    // The published version is read from the manifest just for these two answers; after a failed
    // check the label stays empty.
    const bool answered = newerFound_ || check == update::Updater::Check::Current;
    checkTitle_->setText(newerFound_ ? QStringLiteral("Yeni sürümü bulundu")
                                     : QStringLiteral("Sürüm Kontrolü"));
    newVersion_->setText(answered ? updater_.manifest().version.toString() : QString());
    currentVersion_->setText(updater_.running().toString());
    if (answered)
        checkResult_->setText(newerFound_ ? QStringLiteral("Yeni sürüm mevcut.")
                                          : QStringLiteral("Yeni sürüm mevcut değil."));
    else
        checkResult_->setText(checkFailureText(check));
    if (newerFound_) {
        const update::Manifest& manifest = updater_.manifest();
        whatsNew_->setPlainText(manifest.whatsNew);
        license_->setPlainText(manifest.license);
        components_->clear();
        for (const update::File& file : manifest.files) {
            // Passing the list as parent adds the item. Its text is the manifest path itself,
            // which chosenFiles() reads back and download() matches against the manifest, so it
            // can't be shortened or translated for display.
            auto* item = new QListWidgetItem(file.path, components_);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Everything is chosen at first; the user clears what should be left out.
            item->setCheckState(Qt::Checked);
        }
    }
    showPage(checkPage_);
}

// Picks the following page from the current one and from what the manifest contains. An update
// with a licence but no news goes from the check to the licence, then to the components and the
// download.
void frmguncelle::next() {
    const update::Manifest& manifest = updater_.manifest();
    QWidget* current = pages_->currentWidget();
    // The news and the licence pages are shown only when the update brings them.
    QWidget* following = nullptr;
    if (current == checkPage_)
        following = !manifest.whatsNew.isEmpty()  ? whatsNewPage_
                    : !manifest.license.isEmpty() ? licensePage_
                                                  : componentsPage_;
    else if (current == whatsNewPage_)
        following = !manifest.license.isEmpty() ? licensePage_ : componentsPage_;
    else if (current == licensePage_)
        following = componentsPage_;
    else if (current == componentsPage_) {
        // Refilled from the ticks, so the rows match the list that download() will install and its
        // row index points at the right file.
        toDownload_->clear();
        toDownload_->addItems(chosenFiles());
        following = downloadPage_;
    }
    // Pages with no successor here, such as the welcome and download pages, leave the pointer null
    // and nothing moves.
    if (following)
        showPage(following);
}

void frmguncelle::showPage(QWidget* page) {
    pages_->setCurrentWidget(page);
    updateButtons();
}

// Derives the state of the buttons from the current page, the licence answer, the ticks and busy_.
// It must run after a change to any of them; showPage() does so for page changes.
void frmguncelle::updateButtons() {
    QWidget* page = pages_->currentWidget();
    const bool last = page == finishedPage_;
    bool canGoOn = false;
    if (page == checkPage_)
        canGoOn = newerFound_;
    else if (page == whatsNewPage_)
        canGoOn = true;
    else if (page == licensePage_)
        canGoOn = accept_->isChecked();
    else if (page == componentsPage_)
        canGoOn = !chosenFiles().isEmpty();
    // The welcome and download pages have action buttons of their own, and nothing follows the
    // last page.
    next_->setVisible(page != welcomePage_ && page != downloadPage_ && !last);
    next_->setEnabled(canGoOn && !busy_);
    cancel_->setVisible(!last);
    exit_->setVisible(last);
    if (getUpdates_)
        getUpdates_->setEnabled(!busy_);
}

// Returns the paths in list order, which is the manifest's order, as start() adds them one by one.
QStringList frmguncelle::chosenFiles() const {
    QStringList chosen;
    for (int i = 0; i < components_->count(); ++i)
        if (components_->item(i)->checkState() == Qt::Checked)
            chosen.append(components_->item(i)->text());
    return chosen;
}

// Installs the chosen files while feeding both bars, then shows the last page or the failure. The
// sizes come from the manifest, so the total is known before the first byte arrives.
void frmguncelle::download() {
    const QStringList chosen = chosenFiles();
    if (chosen.isEmpty()) {
        showFailure(fileNotFound);
        return;
    }
    QHash<QString, qint64> sizes;
    qint64 totalBytes = 0;
    for (const update::File& file : updater_.manifest().files)
        if (chosen.contains(file.path)) {
            sizes.insert(file.path, file.size);
            totalBytes += file.size;
        }
    // Bytes of the files before the current one. With files of 300 and 700 bytes and 350 received
    // of the second, the file bar stands at 500 and the total bar at (300 + 350) of 1000, so 650.
    qint64 doneBytes = 0;
    qint64 currentSize = 0;
    DownloadWatch watch;
    watch.cancel = &downloadCancel_;
    // Both callbacks capture local variables by reference, so they may be called just while this
    // method runs, that is, during install().
    watch.progress = [&](qint64 received, qint64) {
        fileProgress_->setValue(perMille(received, currentSize));
        totalProgress_->setValue(perMille(doneBytes + received, totalBytes));
    };
    const auto fileStarted = [&](int index, int, const QString& path) {
        // The previous file is added when the next one starts. The first has no predecessor, so
        // nothing is added for index 0.
        if (index > 0)
            doneBytes += currentSize;
        currentSize = sizes.value(path);
        toDownload_->setCurrentRow(index);
        downloadStatus_->setText(path);
        fileProgress_->setValue(0);
        totalProgress_->setValue(perMille(doneBytes, totalBytes));
    };
    // Must be set before install(): it disables the download button against a second start and
    // makes reject() ask for a cancel instead of closing.
    busy_ = true;
    updateButtons();
    const bool installed = updater_.install(chosen, &watch, fileStarted);
    // Cleared before the result is handled, as the window could otherwise not be closed after a
    // failure.
    busy_ = false;
    if (!installed) {
        showFailure(updater_.fileNotFound() ? fileNotFound : installFailed);
        return;
    }
    // Fills both bars even if the last progress report stopped short of the announced size.
    fileProgress_->setValue(1000);
    totalProgress_->setValue(1000);
    showPage(finishedPage_);
}

// Ends the wizard on the download page. With the download button hidden, another attempt means
// opening the wizard again.
void frmguncelle::showFailure(const QString& text) {
    downloadStatus_->setText(text);
    // Nothing was changed; the wizard can only be left.
    getUpdates_->setVisible(false);
    cancel_->setVisible(false);
    exit_->setVisible(true);
    showMessage(text, caption, Prompts::Icon::Error);
}

void frmguncelle::reject() {
    // Files are being fetched or put in place: the download stops first, and the update rolls
    // back before the window may close.
    if (busy_) {
        // The window stays open after this. The signal belongs to the cancel object handed to
        // install() in the watch; once install() returns, busy_ is cleared and a further reject()
        // closes the dialog.
        Q_EMIT downloadCancel_.requested();
        return;
    }
    QDialog::reject();
}

void frmguncelle::viewInTextEditor(const QString& text, const QString& name) {
    // The page title becomes the file name, for example "Neler Yeni.txt" in the temporary folder,
    // and each viewing overwrites the previous copy.
    const QString path = QDir::temp().filePath(name + QStringLiteral(".txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    file.write(text.toUtf8());
    file.close();
    // Opens whichever program the system has assigned to text files.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

namespace programupdate {

QString controlPath() {
    return QStringLiteral("/update/tellavo2.1/VerKontrol.INF");
}

bool run(QWidget* parent, const VerifiedDownload& download) {
    return run(parent, download, QCoreApplication::applicationFilePath());
}

bool run(QWidget* parent, const VerifiedDownload& download, const QString& programFile) {
    // The packaged files belong to the package manager; a copy fetched into the program folder
    // would never be started.
    if (installation::installedFromPackage(programFile)) {
        showMessage(updatesThroughPackageManager, QStringLiteral("Sürüm Uyarısı"),
                    Prompts::Icon::Information);
        return false;
    }
    update::Updater updater(QDir::currentPath(), controlPath(),
                            QVersionNumber::fromString(QCoreApplication::applicationVersion()),
                            download);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const update::Updater::Check check = updater.check();
    QApplication::restoreOverrideCursor();
    if (check == update::Updater::Check::Current) {
        showMessage(QStringLiteral("Yeni sürümü yok. Uygulama güncel."),
                    QStringLiteral("Sürüm Uyarısı"), Prompts::Icon::Information);
        return false;
    }
    if (check != update::Updater::Check::Newer) {
        showMessage(checkFailureText(check), caption, Prompts::Icon::Error);
        return false;
    }
    frmguncelle wizard(updater, parent);
    wizard.exec();
    return wizard.restartRequested();
}

} // namespace programupdate
