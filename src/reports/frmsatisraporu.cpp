/*
 * Collects a date range, a kind of sale and a product into a SalesFilter and passes it to the
 * report callback. The product list depends on the kind of sale, so it is read again from the
 * database on opening and whenever the kind changes. Before a cash sales report, print() checks
 * that the database has the query it needs and otherwise shows a message.
 */
#include "reports/frmsatisraporu.h"

#include "common/errorreport.h"
#include "common/prompts.h"
#include "data/clock.h"
#include "data/database.h"
#include "platform/configuration.h"
#include "reports/reportqueries.h"
#include "ui_frmsatisraporu.h"

#include <QDir>

namespace {

// Always entry 0 of the product box; filter() recognises it by that position and not by its text.
const QString allProducts = QStringLiteral("TÜM ÜRÜNLER");

// The support telephone is the shop's setting, so that a new number needs no new program.
QString manualUpdateMessage() {
    // Loaded anew for each message from the current directory. If the load fails or the telephone
    // is empty, the text leaves the number out.
    const std::optional<Configuration> configuration = Configuration::load(QDir::currentPath());
    const QString telephone = configuration ? configuration->supportTelephone() : QString();
    QString text = QStringLiteral("Peşin satış raporu için veritabanının elle güncellenmesi "
                                  "gerekiyor; güncelleme yapılmadan bu rapor hazırlanamaz.\r");
    text +=
        telephone.isEmpty()
            ? QStringLiteral("Güncelleme için lütfen destek hattımızı arayınız.")
            : QStringLiteral("Güncelleme için lütfen destek hattımızı arayınız: %1").arg(telephone);
    return text;
}

} // namespace

frmsatisraporu::frmsatisraporu(ShowReport showReport)
    : ui(std::make_unique<Ui::frmsatisraporu>()), showReport_(std::move(showReport)) {
    ui->setupUi(this);
    // toggled is emitted both when the button is switched on and when it is switched off, so this
    // one connection covers a change in either direction.
    connectCommand(ui->rdbtn_vadeli, &QRadioButton::toggled, this, [this] { fillProducts(); });
    connectCommand(ui->Button1, &QPushButton::clicked, this, [this] { print(); });
}

frmsatisraporu::~frmsatisraporu() = default;

void frmsatisraporu::openModal() {
    const QDate today = currentClock().today();
    ui->dtilktarih->setDate(today.addMonths(-1));
    ui->dtsontarih->setDate(today);
    {
        // The list is filled once below, not once more by the change of kind.
        const QSignalBlocker quiet(ui->rdbtn_vadeli);
        ui->rdbtn_pesin->setChecked(true);
    }
    fillProducts();
    exec();
}

// Refilling puts the selection back on entry 0, so a product chosen for one kind of sale is not
// carried over to the other.
void frmsatisraporu::fillProducts() {
    ui->cmbox_urun->clear();
    ui->cmbox_urun->addItem(allProducts);
    ui->cmbox_urun->addItems(reportqueries::soldProducts(db(), ui->rdbtn_vadeli->isChecked()));
}

SalesFilter frmsatisraporu::filter() const {
    SalesFilter f;
    f.range = {ui->dtilktarih->date(), ui->dtsontarih->date()};
    f.creditSales = ui->rdbtn_vadeli->isChecked();
    // The product stays at its default for entry 0, and also for -1, when nothing is selected.
    if (ui->cmbox_urun->currentIndex() > 0)
        f.product = ui->cmbox_urun->currentText();
    return f;
}

void frmsatisraporu::print() {
    const SalesFilter chosen = filter();
    // The order of the test matters: for credit sales the database is not asked at all.
    if (!chosen.creditSales && !reportqueries::cashSalesQueryReady(db())) {
        showMessage(manualUpdateMessage(), QStringLiteral("Güncelleme Gerekli"),
                    Prompts::Icon::Warning);
        return;
    }
    showReport_(chosen, this);
}
