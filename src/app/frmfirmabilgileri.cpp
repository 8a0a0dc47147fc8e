#include "app/frmfirmabilgileri.h"

#include "app/shellrows.h"
#include "common/entrykeys.h"
#include "common/entrystatusbar.h"
#include "common/errorreport.h"
#include "common/keyfilters.h"
#include "common/maskedit.h"
#include "common/prompts.h"
#include "common/textlimit.h"
#include "platform/files.h"
#include "ui_frmfirmabilgileri.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTemporaryFile>

namespace {

// The extension carries its dot, so ".png" gives Logo.png. The path is built on the working
// directory at the moment of the call, so a changed working directory gives another file.
QString logoFileFor(const QString& extension) {
    return QDir::current().filePath(QStringLiteral("Logo") + extension);
}

// Holds the whole picture in memory. A short write or a failed flush counts as failure, so a full
// disk is reported here and not discovered later in a truncated logo.
bool copyInto(const QString& source, QFile& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    return target.write(bytes) == bytes.size() && target.flush();
}

} // namespace

frmfirmabilgileri::frmfirmabilgileri() : ui(std::make_unique<Ui::frmfirmabilgileri>()) {
    ui->setupUi(this);
    // The brackets and the dash are stored with the number.
    ui->edt_telefon->setInputMask(masks::phoneBrackets);
    for (QWidget* box : std::initializer_list<QWidget*>{ui->edt_firmaadi, ui->edt_yetkili,
                                                        ui->edt_vergidairesi, ui->DBMemo1})
        KeyFilter::turkishUpperCase(box);
    KeyFilter::email(ui->edt_email);
    textlimit::limit(ui->DBMemo1, 255);
    ui->layout->addWidget(new EntryStatusBar(this));
    EntryFormKeys::install(this).enterMovesOn().arrowsMove().f5Presses(ui->btn_kaydet).escapeCloses();

    connectCommand(ui->btn_gozat, &QPushButton::clicked, this, [this] { chooseLogo(); });
    connectCommand(ui->btn_kaydet, &QPushButton::clicked, this, [this] { save(); });
    connect(ui->bnt_iptal, &QPushButton::clicked, this, &QDialog::reject);

    auto* deleteAction = new QAction(QStringLiteral("Logo Sil"), ui->Image1);
    connectCommand(deleteAction, &QAction::triggered, this, [this] { deleteLogo(); });
    ui->Image1->addAction(deleteAction);
    ui->Image1->setContextMenuPolicy(Qt::ActionsContextMenu);
    ui->Image1->installEventFilter(this);
}

frmfirmabilgileri::~frmfirmabilgileri() = default;

void frmfirmabilgileri::openModal() {
    load();
    exec();
}

void frmfirmabilgileri::load() {
    // With no row stored yet, a default one fills the form, so a first use starts with its empty
    // values.
    const CompanyRow row = shellrows::loadCompany(db()).value_or(CompanyRow());
    ui->edt_firmaadi->setText(row.adi);
    ui->edt_yetkili->setText(row.yetkili);
    ui->edt_email->setText(row.email);
    ui->edt_telefon->setText(row.telefon);
    ui->edt_web->setText(row.web);
    ui->edt_vergidairesi->setText(row.vergiDairesi);
    ui->edt_vergino->setText(row.vergiNo);
    ui->DBMemo1->setPlainText(row.adres);
    logoPath_ = row.logoYolu;
    showLogo(logoPath_);
    ui->edt_firmaadi->setFocus();
}

void frmfirmabilgileri::showLogo(const QString& path) {
    QPixmap picture;
    if (!path.isEmpty() && QFileInfo::exists(path))
        picture.load(path);
    // An empty path, a missing file or an unreadable picture leaves the pixmap null, which empties
    // the label. eventFilter() relies on that to tell whether a logo is shown.
    ui->Image1->setPixmap(picture);
}

void frmfirmabilgileri::chooseLogo() {
    const QString chosen = prompts().openFile(
        QStringLiteral("Logo Seç"), QString(),
        QStringLiteral("Resimler (*.bmp *.ico *.emf *.wmf *.jpg *.jpeg *.png *.gif)"));
    if (chosen.isEmpty())
        return;
    if (!QFileInfo::exists(chosen))
        throw std::runtime_error("Dosya bulunamadı.");
    // suffix() is the part after the last dot: "shop.logo.png" gives ".png", and the copy becomes
    // Logo.png.
    const QString extension = QLatin1Char('.') + QFileInfo(chosen).suffix();
    const QString copy = logoFileFor(extension);
    // Choosing the logo that is already in place changes nothing.
    if (QFileInfo(chosen).canonicalFilePath() != QFileInfo(copy).canonicalFilePath())
        placeLogo(chosen, copy);
    // Set even when the chosen file was already the logo, so that save() writes its path to the
    // row.
    pendingExtension_ = extension;
    showLogo(copy);
}

void frmfirmabilgileri::placeLogo(const QString& chosen, const QString& copy) {
    // The copy is complete under another name before it takes the logo's place, so a failed
    // copy leaves the old logo as it was.
    QTemporaryFile partial(QDir::current().filePath(QStringLiteral("Logo.XXXXXX.part")));
    if (!partial.open() || !copyInto(chosen, partial))
        throw std::runtime_error("Logo dosyası kopyalanamadı.");
    partial.close();
    // An empty answer means success; any other text is the reason and becomes the exception's
    // message.
    const QString failure = files::replace(partial.fileName(), copy);
    if (!failure.isEmpty())
        throw std::runtime_error(failure.toStdString());
    // Auto-removal stays on until the replacement has succeeded, so both throws above leave no
    // partial file behind.
    partial.setAutoRemove(false);
    // The program manages one logo file: one of another extension gives way to the new one.
    for (const QString& old :
         {logoPath_, pendingExtension_.isEmpty() ? QString() : logoFileFor(pendingExtension_)})
        if (!old.isEmpty() &&
            QFileInfo(old).absoluteFilePath() != QFileInfo(copy).absoluteFilePath())
            QFile::remove(old);
}

void frmfirmabilgileri::save() {
    if (ui->edt_firmaadi->text().isEmpty()) {
        showMessage(QStringLiteral("Firma Adı Boş Geçilemez. Lütfen Doldurunuz...!"),
                    QStringLiteral("Uyarı"), Prompts::Icon::Error);
        ui->edt_firmaadi->setFocus();
        return;
    }
    if (askYesNo(QStringLiteral("Bu Bilgileri Kaydetmek İstediğinize Emin misiniz ?"),
                 QStringLiteral("Kayıt Onay İşlemi"))) {
        // The row is loaded again and then overwritten field by field, so values this form doesn't
        // edit, such as the logo path when no picture was chosen, keep what is stored.
        CompanyRow row = shellrows::loadCompany(db()).value_or(CompanyRow());
        row.adi = ui->edt_firmaadi->text();
        // A phone box left empty stores no mask characters.
        row.telefon = digitsOnly(ui->edt_telefon->text()).isEmpty() ? QString()
                                                                     : ui->edt_telefon->text();
        row.adres = ui->DBMemo1->toPlainText();
        row.email = ui->edt_email->text();
        row.yetkili = ui->edt_yetkili->text();
        row.web = ui->edt_web->text();
        row.vergiNo = ui->edt_vergino->text();
        row.vergiDairesi = ui->edt_vergidairesi->text();
        if (!pendingExtension_.isEmpty())
            row.logoYolu = logoFileFor(pendingExtension_);
        shellrows::saveCompany(db(), row);
    }
    // Reached after either answer: a No closes the window without storing the fields.
    accept();
}

void frmfirmabilgileri::deleteLogo() {
    if (!askYesNo(QStringLiteral("Logo Silinecek onaylıyor musunuz ?"), QStringLiteral("Silme Onay")))
        return;
    // The stored logo and one chosen since loading can be two names or the same one; in the latter
    // case the second removal finds nothing and does no harm.
    if (!logoPath_.isEmpty())
        QFile::remove(logoPath_);
    if (!pendingExtension_.isEmpty())
        QFile::remove(logoFileFor(pendingExtension_));
    shellrows::saveLogoPath(db(), QString());
    logoPath_.clear();
    pendingExtension_.clear();
    // Emptying the label also stops left clicks from opening the file choice, as eventFilter()
    // asks for a picture.
    ui->Image1->clear();
}

bool frmfirmabilgileri::eventFilter(QObject* watched, QEvent* event) {
    // Clicking a shown logo chooses another one.
    if (watched == ui->Image1 && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        !ui->Image1->pixmap().isNull()) {
        runCommand([this] { chooseLogo(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
