#include "reports/receiptprinter.h"

#include "platform/report/document.h"
#include "platform/report/print.h"
#include "reports/receipttext.h"
#include "reports/reportholder.h"
#include "reports/reportqueries.h"
#include "reports/templates.h"

namespace receiptprinter {

namespace {

int indexOf(const QStringList& words, const QString& word) {
    return std::max(0, static_cast<int>(words.indexOf(word)));
}

} // namespace

const QStringList& connectionWords() {
    static const QStringList words = {QStringLiteral("Surucu"), QStringLiteral("Kuyruk"),
                                      QStringLiteral("Aygit"), QStringLiteral("Ag")};
    return words;
}

const QStringList& tableWords() {
    static const QStringList words = {QStringLiteral("PC857"), QStringLiteral("1254")};
    return words;
}

const QStringList& cutWords() {
    static const QStringList words = {QStringLiteral("Tam"), QStringLiteral("Yarim"),
                                      QStringLiteral("Yok")};
    return words;
}

int Setup::columns() const {
    return receipttext::columnsFor(paperWidth, columnsSetting);
}

Setup fromSettings(const SettingsRow& settings) {
    Setup setup;
    setup.target.connection =
        static_cast<escpos::Connection>(indexOf(connectionWords(), settings.fisBaglanti));
    setup.target.address = settings.fisAdresi.trimmed();
    if (setup.target.connection == escpos::Connection::Queue && setup.target.address.isEmpty())
        setup.target.address = settings.termalYazici;
    setup.target.port =
        settings.fisPortu > 0 && settings.fisPortu < 65536 ? settings.fisPortu : 9100;
    setup.options.table =
        static_cast<escpos::CharacterTable>(indexOf(tableWords(), settings.fisKarakterTablosu));
    setup.options.tableNumber = settings.fisTabloNo >= 0 && settings.fisTabloNo <= 255
                                    ? settings.fisTabloNo
                                    : escpos::usualTableNumber(setup.options.table);
    setup.options.cut = static_cast<escpos::Cut>(indexOf(cutWords(), settings.fisKesim));
    setup.options.drawer = settings.fisCekmece == 2   ? escpos::Drawer::Pin2
                           : settings.fisCekmece == 5 ? escpos::Drawer::Pin5
                                                      : escpos::Drawer::None;
    setup.paperWidth = settings.fisgenislik > 0 ? settings.fisgenislik : 80;
    setup.columnsSetting = settings.fisSutun;
    return setup;
}

Setup current(Database& db) {
    return fromSettings(settings::loadSettings(db).value_or(SettingsRow()));
}

QString print(const Setup& setup, const escpos::Receipt& receipt, bool cashSale) {
    const QString failure =
        escpos::send(setup.target, escpos::bytes(receipt, setup.options, cashSale));
    return failure.isEmpty() ? QString() : unreachable(failure);
}

QString print(const Setup& setup, const report::Document& receipt, const QString& barcode,
              bool cashSale) {
    escpos::Receipt lines =
        receipttext::fromDocument(receipt, setup.columns(), setup.options.table);
    lines.barcode = barcode;
    return print(setup, lines, cashSale);
}

namespace {

QStringList firmLines(Database& db) {
    const RowSet firm = reportqueries::firm(db);
    if (firm.isEmpty())
        return {};
    QStringList lines;
    for (const char* column : {"Adi", "Yetkili", "Adres", "Telefon"})
        if (firm.columnIndex(QString::fromLatin1(column)) >= 0)
            lines << firm.row(0).text(QString::fromLatin1(column));
    return lines;
}

QStringList settingLines(const Setup& setup) {
    static const QStringList connections = {
        QStringLiteral("Yazıcı sürücüsü"), QStringLiteral("Yazıcı kuyruğu (ham)"),
        QStringLiteral("Aygıt dosyası"), QStringLiteral("Ağ adresi")};
    QStringList lines;
    lines << QStringLiteral("Bağlantı: ") +
                 connections.value(static_cast<int>(setup.target.connection));
    if (setup.speaksEscPos())
        lines << QStringLiteral("Adres: ") + setup.target.description();
    lines << QStringLiteral("Karakter tablosu: %1 (%2)")
                 .arg(setup.options.table == escpos::CharacterTable::Pc857
                          ? QStringLiteral("PC857")
                          : QStringLiteral("Windows-1254"))
                 .arg(setup.options.tableNumber);
    return lines;
}

// The test receipt's lines as a receipt template, for a printer printed through its driver.
report::Template linesTemplate(const escpos::Receipt& receipt, double paperWidth) {
    report::Template t = templates::receiptTemplate(paperWidth);
    report::Band& band = t.title(10);
    double y = 0;
    for (const escpos::Line& line : receipt.lines) {
        const bool bold = !line.spans.empty() && line.spans.front().bold;
        report::Item text = report::Item::fixed(line.text()).at(0, y, 0, 4).size(8).wordWrap();
        band.add(bold ? text.makeBold() : text);
        y += 4;
    }
    band.height = y + 4;
    return t;
}

} // namespace

QString printTest(Database& db, const Setup& setup, const QString& driverPrinter) {
    const escpos::Receipt receipt = receipttext::testReceipt(
        firmLines(db), setup.columns(), settingLines(setup), setup.options.table);
    if (setup.speaksEscPos())
        return print(setup, receipt, false);
    const QString missing = printing::missingPrinter(driverPrinter);
    if (!missing.isEmpty())
        return printing::message(QStringLiteral("Test fişi yazdırılamadı: "), missing);
    report::RunInputs inputs;
    inputs.variables = [](const QString&) { return QVariant(); };
    if (!report::printReport(linesTemplate(receipt, setup.paperWidth), inputs, driverPrinter))
        return printing::message(
            QStringLiteral("Test fişi yazdırılamadı: "),
            printing::failureReason(driverPrinter,
                                    report::printerNamed(driverPrinter).printerName()));
    return {};
}

QString unreachable(const QString& reason) {
    return QStringLiteral("Fiş yazıcısına ulaşılamadı: ") + reason;
}

} // namespace receiptprinter
