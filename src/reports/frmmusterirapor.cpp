/*
 * Turns the choices on a customer dialog into an AccountFilter and sends it either to the report
 * callback or to a workbook. Typing in a name box replaces the rows of the grid model, and the
 * grid's current row then decides the customer. Printing and exporting both start from filter(),
 * which reads the widgets at that moment, so nothing chosen is stored in between. Opening fills
 * the list and the dates; closing empties the list and puts the other choices back.
 */
#include "reports/frmmusterirapor.h"

#include "common/errorreport.h"
#include "common/grid.h"
#include "common/keyfilters.h"
#include "common/numberformat.h"
#include "common/prompts.h"
#include "common/spreadsheet.h"
#include "data/clock.h"
#include "data/database.h"
#include "reports/reportqueries.h"
#include "ui_frmmusterirapor.h"

#include <QKeyEvent>

namespace {

QList<GridColumn> customerColumns() {
    return {{QStringLiteral("Adi"), QStringLiteral("Adı")},
            {QStringLiteral("Soyadi"), QStringLiteral("Soyadı")},
            {QStringLiteral("Cep"), QStringLiteral("Cep")}};
}

// The cell carries both the formatted text and the Money itself, so the sheet writer gets a value
// and not only a string.
SheetCell moneyCell(Money amount) {
    return {amountText(amount), QVariant::fromValue(amount)};
}

// Builds one title row and then one row per line, so an empty result still gives a sheet with its
// titles. The cells follow the order of the titles above them; a column added to one must be added
// to the other at the same place.
QList<SheetRow> sheetOf(const RowSet& lines) {
    QList<SheetRow> rows{
        textRow({QStringLiteral("Satılan Ürün/Yapılan İş"), QStringLiteral("Fiyat"),
                 QStringLiteral("Adet"), QStringLiteral("Tarih"), QStringLiteral("Borç"),
                 QStringLiteral("Tahsilat"), QStringLiteral("Bakiye")},
                true)};
    for (int i = 0; i < lines.recordCount(); ++i) {
        const RowRef line = lines.row(i);
        const QDate date = line.date(QStringLiteral("Tarih"));
        const QVariant quantity = line.value(QStringLiteral("Adet"));
        const Money price = line.money(QStringLiteral("Fiyat"));
        // A null price or quantity becomes an empty cell, so it can't be mistaken for a real 0.
        // The three amounts after the date have no such test and always get a money cell.
        rows << SheetRow{SheetCell{line.text(QStringLiteral("Yapilan"))},
                         line.isNull(QStringLiteral("Fiyat"))
                             ? SheetCell{}
                             : SheetCell{priceText(price), QVariant::fromValue(price)},
                         quantity.isNull()
                             ? SheetCell{}
                             : SheetCell{quantityText(quantity.toDouble()), quantity.toDouble()},
                         SheetCell{date.toString(QStringLiteral("dd.MM.yyyy")), date},
                         moneyCell(line.money(QStringLiteral("Borc"))),
                         moneyCell(line.money(QStringLiteral("Tahsilat"))),
                         moneyCell(line.money(QStringLiteral("YuruyenBakiye")))};
    }
    return rows;
}

// The type test has to come first: the cast to QKeyEvent holds only for key events. Key_Return is
// the main key and Key_Enter the one on the keypad.
bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

frmmusterirapor::frmmusterirapor(ShowReport showReport)
    : ui(std::make_unique<Ui::frmmusterirapor>()), showReport_(std::move(showReport)) {
    ui->setupUi(this);
    model_ = new GridModel(customerColumns(), this);
    setUpGrid(ui->DBGrid1, model_);
    for (QLineEdit* box : {ui->Edit1, ui->Edit2}) {
        KeyFilter::turkishUpperCase(box);
        box->installEventFilter(this);
    }
    // textEdited is emitted for the user's typing only, so the clear() calls in closeScreen()
    // start no search.
    connectCommand(ui->Edit1, &QLineEdit::textEdited, this, [this] { search(true); });
    connectCommand(ui->Edit2, &QLineEdit::textEdited, this, [this] { search(false); });
    for (QWidget* date :
         {static_cast<QWidget*>(ui->dtilktarih), static_cast<QWidget*>(ui->dtsontarih)})
        connect(ui->chkboxtarih, &QCheckBox::toggled, date, &QWidget::setEnabled);
    connectCommand(ui->Button1, &QPushButton::clicked, this, [this] { print(); });
    connectCommand(ui->Button2, &QPushButton::clicked, this, [this] { exportToExcel(); });
    // finished comes however the dialog is closed, by a button, Escape or the window frame, so the
    // reset needs no other hook.
    connect(this, &QDialog::finished, this, &frmmusterirapor::closeScreen);
}

frmmusterirapor::~frmmusterirapor() = default;

void frmmusterirapor::openModal() {
    model_->setRows(
        reportqueries::customersStartingWith(db(), reportqueries::NameBox::FirstName, QString()));
    // addMonths keeps to the end of a shorter month: opened on 31 March, the range starts on 28
    // February, or on 29 February in a leap year.
    const QDate today = currentClock().today();
    ui->dtilktarih->setDate(today.addMonths(-1));
    ui->dtsontarih->setDate(today);
    ui->Edit1->setFocus();
    exec();
}

// The constructor installs this filter on the two name boxes alone, so Enter keeps its usual
// meaning elsewhere. Returning true consumes the key press before the box sees it, and so it never
// travels on to QDialog, which would press the default button.
bool frmmusterirapor::eventFilter(QObject* watched, QEvent* event) {
    // Enter in a search box neither reports nor closes the screen.
    if (isEnter(event))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmmusterirapor::search(bool byFirstName) {
    // Only the box being typed in counts. With "A" in Edit1, typing "B" in Edit2 lists the
    // surnames starting with "B", whatever the first name.
    const QString typed = (byFirstName ? ui->Edit1 : ui->Edit2)->text();
    model_->setRows(reportqueries::customersStartingWith(
        db(), byFirstName ? reportqueries::NameBox::FirstName : reportqueries::NameBox::Surname,
        typed));
}

std::optional<qint64> frmmusterirapor::chosenCustomer() const {
    const QModelIndex current = ui->DBGrid1->currentIndex();
    // The row is also checked against the model's present count, so an index past the last row
    // gives no customer instead of a read outside the rows.
    if (!current.isValid() || current.row() >= model_->rowCount())
        return std::nullopt;
    return model_->rowAt(current.row()).value(QStringLiteral("Sirano")).toLongLong();
}

AccountFilter frmmusterirapor::filter() const {
    AccountFilter f;
    // Customer keys start at 1: key 0 finds no lines, and the report shows totals of 0.
    f.key = chosenCustomer().value_or(0);
    f.kind = ui->rdbtn_borclar->isChecked()       ? LineKind::Debts
             : ui->rdbtn_tahsilatlar->isChecked() ? LineKind::Collections
                                                  : LineKind::All;
    // While the box is not ticked the dates are ignored and the range keeps its default.
    if (ui->chkboxtarih->isChecked())
        f.range = DateRange{ui->dtilktarih->date(), ui->dtsontarih->date()};
    return f;
}

void frmmusterirapor::print() {
    showReport_(filter(), this);
}

void frmmusterirapor::exportToExcel() {
    // The lines are read before the file prompt, so they match the choices at the moment of the
    // click. A cancelled prompt returns an empty name, and then nothing is written.
    const RowSet lines = reportqueries::customerTransactions(db(), filter());
    const QString chosen =
        prompts().saveFile(QStringLiteral("Excele Gönder"), QString(), excelFilter);
    if (!chosen.isEmpty())
        writeSpreadsheet(xlsxFileName(chosen), sheetOf(lines));
}

void frmmusterirapor::closeScreen() {
    model_->clear();
    for (QLineEdit* box : {ui->Edit1, ui->Edit2})
        box->clear();
    // Unticking also disables the two date boxes through the toggled connection. Their dates are
    // left alone because openModal() sets them each time.
    ui->chkboxtarih->setChecked(false);
    ui->rdbtn_tumislemler->setChecked(true);
}
