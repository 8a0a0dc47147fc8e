#include "app/frmmain.h"

#include "app/frmlogin.h"
#include "app/frmsplash.h"
#include "app/screenregistry.h"
#include "common/numberformat.h"
#include "ui_frmmain.h"

#include <QCloseEvent>
#include <QScreen>

frmmain::frmmain(ScreenRegistry& screens)
    : QWidget(nullptr), ui(std::make_unique<Ui::frmmain>()), screens_(screens) {
    ui->setupUi(this);
    applyRunNumberFormat();
    connect(ui->btnHizliKapat, &QToolButton::clicked, this, &QWidget::close);
    connect(ui->btnKapat, &QToolButton::clicked, this, &QWidget::close);
}

frmmain::~frmmain() = default;

void frmmain::showForRun() {
    ui->commandPages->setCurrentIndex(0);
    // The window fills the screen even where no window manager maximises it.
    if (const QScreen* screen = this->screen())
        setGeometry(screen->availableGeometry());
    showMaximized();
    activateWindow();
}

bool frmmain::event(QEvent* event) {
    // The number format follows the system again when its regional settings change.
    if (event->type() == QEvent::LocaleChange)
        applyRunNumberFormat();
    return QWidget::event(event);
}

void frmmain::closeEvent(QCloseEvent* event) {
    event->accept();
    screens_.login().close();
    screens_.splash().endProgram();
}
