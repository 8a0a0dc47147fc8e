/*
 * Asks for a role and its password and opens the main window once they match. Button clicks and
 * the Enter and Escape keys meet in the same two paths, tryLogIn() and cancel(): a match sets the
 * role of the run and hands over, a mismatch leaves the window open for another try. It also holds
 * the user row, which the start-up window has loaded before it decides whether a login is needed.
 */
#include "app/frmlogin.h"

#include "app/accounts.h"
#include "app/frmmain.h"
#include "app/frmsplash.h"
#include "app/screenregistry.h"
#include "common/errorreport.h"
#include "common/keyfilters.h"
#include "common/prompts.h"
#include "common/role.h"
#include "data/database.h"
#include "ui_frmlogin.h"

#include <QKeyEvent>
#include <QPainterPath>
#include <QScreen>

frmlogin::frmlogin(ScreenRegistry& screens)
    : QWidget(nullptr, Qt::FramelessWindowHint), ui(std::make_unique<Ui::frmlogin>()),
      screens_(screens) {
    ui->setupUi(this);
    setFixedSize(size());
    // Every key reaches the window first: Enter, Escape and the upper-case rule.
    for (QWidget* child : {static_cast<QWidget*>(ui->edt_sifre), static_cast<QWidget*>(ui->ComboBox1),
                           static_cast<QWidget*>(ui->Button1), static_cast<QWidget*>(ui->Button2)})
        child->installEventFilter(this);
    KeyFilter::turkishUpperCase(ui->edt_sifre);
    connectCommand(ui->Button1, &QPushButton::clicked, this, [this] { tryLogIn(); });
    connectCommand(ui->Button2, &QPushButton::clicked, this, [this] { cancel(); });
}

frmlogin::~frmlogin() = default;

void frmlogin::openUserView() { user_ = shellrows::loadUser(db()); }

void frmlogin::closeUserView() { user_.reset(); }

void frmlogin::showCentred() {
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    activateWindow();
    ui->edt_sifre->setFocus();
}

void frmlogin::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A window with rounded corners: 2 pixels in from the edge, corners of 35 pixels.
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 35, 35);
    // The mask cuts away all outside the outline, for painting and for mouse clicks alike. It
    // depends on the size, so it is rebuilt here and not once in the constructor.
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

void frmlogin::tryLogIn() {
    const std::optional<QString> role =
        accounts::logIn(db(), ui->ComboBox1->currentText(), ui->edt_sifre->text());
    if (!role) {
        refuse();
        return;
    }
    hide();
    // The role is set before the main window appears, so that no command there can run ahead of
    // it.
    setRunRole(*role);
    screens_.main().showForRun();
}

void frmlogin::refuse() {
    showMessage(QStringLiteral("Üzgünüm Parola bu değil. Tekrar Denemelisin"),
                QStringLiteral("Hatalı Giriş"), Prompts::Icon::Error);
    ui->edt_sifre->clear();
    ui->edt_sifre->setFocus();
}

void frmlogin::cancel() {
    close();
    // The run ends through the start-up window: its close emits programEnded, on which main()
    // quits the application.
    screens_.splash().endProgram();
}

bool frmlogin::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // A click on the button, not a direct call, gives the key the same path as the mouse.
            // Returning true then keeps the key from the child that has the focus.
            ui->Button1->click();
            return true;
        }
        if (key == Qt::Key_Escape) {
            ui->Button2->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
