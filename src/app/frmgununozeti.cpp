#include "app/frmgununozeti.h"

#include "common/errorreport.h"
#include "common/numberformat.h"
#include "data/clock.h"
#include "reports/frmmusteri_listesi.h"
#include "ui_frmgununozeti.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLocale>
#include <QValueAxis>

namespace {

// Chart bars are drawn to the pixel, in thousands of lira; the figures beside them stay exact.
double forDrawing(Money amount) {
    return double(amount.tenThousandths()) / 10000000.0;
}

QString countAndSum(qint64 count, Money sum) {
    return QStringLiteral("%1 söz, %2").arg(count).arg(currencyText(sum));
}

QChart* chartIn(QWidget* holder, const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* view = new QChartView(chart, holder);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(420, 240);
    holder->layout()->addWidget(view);
    return chart;
}

void replaceAxes(QChart* chart, QBarSeries* series, const QStringList& categories, double top) {
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis);
    chart->removeAllSeries();
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(categories);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    y->setRange(0, top > 0 ? top * 1.1 : 1);
    y->setLabelFormat(top >= 10 ? QStringLiteral("%.0f") : QStringLiteral("%.1f"));
    y->setTitleText(QStringLiteral("bin ₺"));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
}

} // namespace

frmgununozeti::frmgununozeti(frmmusteri_listesi& reports, Screens screens)
    : ui(std::make_unique<Ui::frmgununozeti>()), reports_(reports), screens_(std::move(screens)) {
    ui->setupUi(this);
    months_ = chartIn(ui->chart_aylar, QStringLiteral("Son 12 ay: veresiye satış ve tahsilat"));
    ages_ = chartIn(ui->chart_yaslar, QStringLiteral("Alacakların yaşı (gün)"));

    const auto opens = [this](QPushButton* figure, std::function<void()> open) {
        connectCommand(figure, &QPushButton::clicked, this, std::move(open));
    };
    const auto cashBook = [this] {
        if (screens_.cashBook)
            screens_.cashBook();
    };
    opens(ui->btn_pesinsatis, [this] { reports_.showDailyCashSales(this); });
    opens(ui->btn_veresiyesatis, [this] { reports_.showDailyCreditReport(this); });
    opens(ui->btn_tahsilat, [this] { reports_.showDailyCreditReport(this); });
    for (QPushButton* cash : {ui->btn_nakittahsilat, ui->btn_digertahsilat, ui->btn_kasagiren,
                              ui->btn_kasacikan, ui->btn_kasabakiye})
        opens(cash, cashBook);
    for (QPushButton* debtors : {ui->btn_alacak, ui->btn_borclusayi})
        opens(debtors, [this] { reports_.showDebtors(DebtorFilter{}, this); });
    opens(ui->btn_bugunsoz, [this] {
        const QDate today = currentClock().today();
        reports_.showPaymentPromises({today, today}, this);
    });
    opens(ui->btn_gecensoz, [this] {
        reports_.showPaymentPromises({QDate(), currentClock().today().addDays(-1)}, this);
    });
    opens(ui->btn_tedarikciborc, [this] {
        reports_.showSupplierBalances(SupplierBalanceFilter{},
                                      QStringLiteral("Alacaklı Tedarikçiler"), this);
    });
    opens(ui->btn_tedarikcihafta, [this] {
        const QDate today = currentClock().today();
        reports_.showSupplierDueDebts({today, today.addDays(6)}, this);
    });
    opens(ui->btn_hatirlatmalistesi, [this] {
        if (screens_.worklist)
            screens_.worklist();
    });
    connect(ui->btn_kapat, &QPushButton::clicked, this, &QDialog::reject);
}

frmgununozeti::~frmgununozeti() = default;

void frmgununozeti::openModal() {
    refresh();
    exec();
}

void frmgununozeti::refresh() {
    const QDate today = currentClock().today();
    ui->lbl_tarih->setText(
        QLocale(QLocale::Turkish).toString(today, QStringLiteral("d MMMM yyyy, dddd")));
    const daysummary::Sales sales = daysummary::sales(db(), today);
    ui->btn_pesinsatis->setText(currencyText(sales.cashSales));
    ui->btn_veresiyesatis->setText(currencyText(sales.creditSales));
    ui->btn_tahsilat->setText(currencyText(sales.collections));
    ui->btn_nakittahsilat->setText(currencyText(sales.cashCollections));
    ui->btn_digertahsilat->setText(currencyText(sales.otherCollections()));
    const daysummary::CashBook cash = daysummary::cashBook(db(), today);
    ui->btn_kasagiren->setText(currencyText(cash.cashIn));
    ui->btn_kasacikan->setText(currencyText(cash.cashOut));
    ui->btn_kasabakiye->setText(currencyText(cash.balance));
    const daysummary::Customers customers = daysummary::customers(db(), today);
    ui->btn_alacak->setText(currencyText(customers.owed));
    ui->btn_borclusayi->setText(QString::number(customers.owing));
    ui->btn_bugunsoz->setText(countAndSum(customers.promisesToday, customers.promisedToday));
    ui->btn_gecensoz->setText(countAndSum(customers.promisesOverdue, customers.promisedOverdue));
    const daysummary::Suppliers suppliers = daysummary::suppliers(db(), today);
    ui->btn_tedarikciborc->setText(currencyText(suppliers.owed));
    ui->btn_tedarikcihafta->setText(currencyText(suppliers.dueWeek));
    fillMonthsChart(daysummary::lastTwelveMonths(db(), today));
    fillAgesChart(customers);
}

void frmgununozeti::fillMonthsChart(const QList<daysummary::Month>& months) {
    auto* sold = new QBarSet(QStringLiteral("Veresiye satış"));
    auto* collected = new QBarSet(QStringLiteral("Tahsilat"));
    QStringList names;
    double top = 0;
    const QLocale turkish(QLocale::Turkish);
    for (const daysummary::Month& month : months) {
        *sold << forDrawing(month.creditSales);
        *collected << forDrawing(month.collections);
        top = std::max({top, forDrawing(month.creditSales), forDrawing(month.collections)});
        names << turkish.toString(month.first, QStringLiteral("MMM"));
    }
    auto* series = new QBarSeries;
    series->append(sold);
    series->append(collected);
    replaceAxes(months_, series, names, top);
}

void frmgununozeti::fillAgesChart(const daysummary::Customers& customers) {
    auto* owed = new QBarSet(QStringLiteral("Alacak"));
    double top = 0;
    for (Money amount : customers.byAge) {
        *owed << forDrawing(amount);
        top = std::max(top, forDrawing(amount));
    }
    auto* series = new QBarSeries;
    series->append(owed);
    replaceAxes(ages_, series,
                {QStringLiteral("0-30"), QStringLiteral("31-60"), QStringLiteral("61-90"),
                 QStringLiteral("90+")},
                top);
    ui->lbl_yas0->setText(currencyText(customers.byAge[0]));
    ui->lbl_yas30->setText(currencyText(customers.byAge[1]));
    ui->lbl_yas60->setText(currencyText(customers.byAge[2]));
    ui->lbl_yas90->setText(currencyText(customers.byAge[3]));
}
