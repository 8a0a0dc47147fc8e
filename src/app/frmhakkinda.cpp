/*
 * Shows the about window, whose buttons close it or open the web site, and writes the running
 * application's version into its label each time the window is shown.
 */
#include "app/frmhakkinda.h"

#include "platform/links.h"
#include "ui_frmhakkinda.h"

#include <QCoreApplication>

frmhakkinda::frmhakkinda() : ui(std::make_unique<Ui::frmhakkinda>()) {
    ui->setupUi(this);
    connect(ui->btn_tamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btn_web, &QPushButton::clicked, this, [] { openWebPage(WebPage::Site); });
}

frmhakkinda::~frmhakkinda() = default;

void frmhakkinda::showEvent(QShowEvent* event) {
    // The four-part version the program was built with.
    ui->Label2->setText(QStringLiteral(" Versiyon ") + QCoreApplication::applicationVersion());
    QDialog::showEvent(event);
}
