/*
 * Shows the first-steps text in a modal window, with an optional box for not showing it again. The
 * caller decides whether the box is offered, and that choice is remembered until the window
 * closes, when a ticked box is stored in the database.
 */
#include "app/frmilk.h"

#include "app/shellrows.h"
#include "common/errorreport.h"
#include "platform/links.h"
#include "ui_frmilk.h"

namespace {

// Each entry becomes a paragraph. Adjacent literals with no comma between them join into one, as
// in step 5.
const char* const firstSteps[] = {
    "Programı kullanmaya başlamak  için aşağıdaki adımları takip edebilirsiniz.",
    "1-Hızlı Menü sekmesinden Müşteri Ekle butonuna tıklayarak müşterinizin bilgilerini girin.",
    "2-Açık Hesap için Vadeli Satış, Peşin Satış işlemi için Peşin Satış butonuna tıklayın.",
    "3-Açık Hesap için Vadeli Satış'ı tıklayın listeden müşteri seçimi yapın.",
    "4-Müşteri Bul sayfasından işlem yapmak istediğiniz müşteriye çift tıklayın.",
    "5-Vadeli Satış sayfasından seçmiş olduğunuz müşteriye işlem türüne göre Borç veya    "
    "Tahsilat Ekle butonunu kullanın",
    "6-Müşteri Ekstresini yazdırmak için aynı sayfadan Yazdır butonuna tıklayın.",
    "Daha fazlası için web sitemizdeki yardım videolarını izleyebilirsiniz.",
};

} // namespace

frmilk::frmilk() : ui(std::make_unique<Ui::frmilk>()) {
    ui->setupUi(this);
    QStringList lines;
    for (const char* line : firstSteps)
        lines << QString::fromUtf8(line);
    ui->lbl_adimlar->setText(lines.join(QStringLiteral("\n\n")));
    connect(ui->btn_tamam, &QPushButton::clicked, this, &QDialog::accept);
    connectCommand(ui->btn_videolar, &QPushButton::clicked, this,
                   [] { openWebPage(WebPage::Help); });
}

frmilk::~frmilk() = default;

void frmilk::showFirstSteps(bool offerDontShowAgain) {
    offeredDontShowAgain_ = offerDontShowAgain;
    // Cleared on each showing, so a tick left from an earlier one isn't stored again.
    ui->CheckBox1->setChecked(false);
    ui->CheckBox1->setVisible(offerDontShowAgain);
    exec();
}

// accept() and reject() both end here, so the OK button, Escape and the title bar's close button
// share this one path.
void frmilk::done(int result) {
    // Any way of closing the window counts; the box is read as it is left.
    if (offeredDontShowAgain_ && ui->CheckBox1->isChecked())
        runCommand([] { shellrows::setFirstUseDone(db()); });
    QDialog::done(result);
}
