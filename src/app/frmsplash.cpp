#include "app/frmsplash.h"

#include "app/accounts.h"
#include "app/frmlogin.h"
#include "app/frmmain.h"
#include "app/screenregistry.h"
#include "app/startup.h"
#include "common/numberformat.h"
#include "common/prompts.h"
#include "data/database.h"
#include "ui_frmsplash.h"

#include <QCloseEvent>
#include <QDir>
#include <QScreen>

namespace {
// Opacity counts from 0 to 255. Steps of 50 give 50, 100, 150, 200 and 250, so the fifth tick
// reaches the end at 250 / 255, about 98 percent, and the hand-over follows 400 ms later.
constexpr int fadeStepSize = 50;
constexpr int fadeEnd = 250;
constexpr int waitAfterFadeMs = 400;
} // namespace

frmsplash::frmsplash(ScreenRegistry& screens)
    : QWidget(nullptr, Qt::FramelessWindowHint), ui(std::make_unique<Ui::frmsplash>()),
      screens_(screens) {
    ui->setupUi(this);
    setFixedSize(533, 296);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowOpacity(0.0);
    fadeTimer_.setInterval(1);
    connect(&fadeTimer_, &QTimer::timeout, this, &frmsplash::fadeStep);
}

frmsplash::~frmsplash() = default;

void frmsplash::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window can be shown more than once; the flag keeps a later show from opening and upgrading
    // the database again.
    if (prepared_)
        return;
    prepared_ = true;
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // Whatever stops the start, the program must not stay behind as an invisible window.
    bool prepared = false;
    try {
        prepared = prepareRun();
    } catch (const std::exception& error) {
        showStartFailure(QString::fromUtf8(error.what()));
    }
    if (prepared)
        fadeTimer_.start();
}

bool frmsplash::prepareRun() {
    // The folder's lock is held: no restore runs now, and one that stopped is ended first.
    startup::settleInterruptedRestore(QDir::currentPath());
    QString failure = startup::openSharedConnection();
    bool upgraded = false;
    if (failure.isEmpty()) {
        const startup::UpgradeResult upgrade = startup::upgradeSchema();
        upgraded = upgrade.completed;
        failure = upgrade.writeFailure;
    }
    // The shop keeper sees which book the till works on: the file or a server's database.
    ui->lbl_veritabani->setText(startup::openedDatabaseText());
    if (failure.isEmpty())
        failure = openUserView();
    if (!failure.isEmpty()) {
        showStartFailure(failure);
        return false;
    }
    // After a failed upgrade the currency choice waits for the next start.
    if (upgraded)
        setCurrencyChoice(screens_.login().userRow().hatirla);
    return true;
}

QString frmsplash::openUserView() {
    // Without the user row the hand-over cannot tell the login from the main window.
    try {
        screens_.login().openUserView();
    } catch (const DatabaseError& error) {
        return QStringLiteral("Kullanıcı tablosu okunamadı: %1").arg(error.text());
    }
    return {};
}

void frmsplash::showStartFailure(const QString& cause) {
    showMessage(QStringLiteral("Program çalışması için gerekli olan veritabanı bulunamadı\r"
                               "Program kapanacaktır.\r") +
                    cause,
                QStringLiteral("Önemli uyarı"), Prompts::Icon::Information);
    setSharedConnection(nullptr);
    endProgram();
}

void frmsplash::fadeStep() {
    opacity_ += fadeStepSize;
    setWindowOpacity(std::min(opacity_, 255) / 255.0);
    if (opacity_ >= fadeEnd) {
        // The timer repeats, so it must stop here; otherwise each further tick would schedule
        // another hand-over.
        fadeTimer_.stop();
        QTimer::singleShot(waitAfterFadeMs, this, &frmsplash::handOver);
    }
}

void frmsplash::handOver() {
    hide();
    if (screens_.login().userRow().user == accounts::securityOff) {
        screens_.main().showForRun();
        // The row is released only after it has been used for the choice above. On the way through
        // the login window it stays loaded.
        screens_.login().closeUserView();
    } else {
        screens_.login().showCentred();
    }
    Q_EMIT handedOver();
}

void frmsplash::endProgram() { close(); }

void frmsplash::closeEvent(QCloseEvent* event) {
    event->accept();
    Q_EMIT programEnded();
}
