#include "reports/reportholder.h"

#include "common/errorreport.h"
#include "common/numberformat.h"
#include "data/clock.h"
#include "platform/memory.h"
#include "platform/printers.h"
#include "platform/report/export.h"
#include "platform/report/preview.h"
#include "platform/report/print.h"
#include "reports/receiptprinter.h"
#include "reports/reportqueries.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

namespace printing {

QString missingPrinter(const QString& wanted) {
    if (!wanted.isEmpty() && !printers::installedNames().contains(wanted))
        return QStringLiteral("\"%1\" adlı yazıcı bulunamadı.").arg(wanted);
    if (wanted.isEmpty() && printers::defaultName().isEmpty())
        return QStringLiteral("yazıcı seçilmemiş ve bilgisayarda varsayılan yazıcı yok.");
    return {};
}

QString failureReason(const QString& wanted, const QString& used) {
    if (used.isEmpty()) {
        const QString missing = missingPrinter(wanted);
        return missing.isEmpty() ? QStringLiteral("bilgisayarda yazıcı bulunamadı.") : missing;
    }
    const QString tried = QStringLiteral("\"%1\" yazıcısı yazdırmaya başlayamadı.").arg(used);
    if (!wanted.isEmpty() && wanted != used)
        return QStringLiteral("\"%1\" adlı yazıcı bulunamadı; ").arg(wanted) + tried;
    return tried;
}

QString message(const QString& opening, const QString& reason) {
    return QStringLiteral("%1%2\rYazıcıyı \"Ayarlar\" penceresinin \"Yazıcı\" sekmesinden "
                          "seçiniz (fişler için \"Termal Fiş Yazıcısı\").")
        .arg(opening, reason);
}

} // namespace printing

void ReportHolder::reloadFirm() {
    firm_ = reportqueries::firm(db());
}

QString ReportHolder::receiptBarcode(const QString&) const {
    return {};
}

QString ReportHolder::logoPath() const {
    if (firm_.isEmpty() || firm_.columnIndex(QStringLiteral("LogoYolu")) < 0)
        return {};
    const QString path = firm_.row(0).text(QStringLiteral("LogoYolu"));
    return !path.isEmpty() && QFileInfo::exists(path) ? path : QString();
}

void ReportHolder::withInputs(const std::function<void(const report::RunInputs&)>& use) const {
    DataSets sets = dataSets();
    sets.emplace_back(QStringLiteral("db_firma"), std::make_unique<report::RowSetDataSet>(firm_));
    report::RunInputs inputs;
    for (const auto& [name, set] : sets)
        inputs.dataSets.emplace(name, set.get());
    inputs.variables = [this](const QString& name) { return values_.value(name); };
    inputs.currencySymbol = currencySymbol();
    inputs.printedAt = currentClock().now();
    use(inputs);
}

report::Document ReportHolder::prepare(const QString& templateName) {
    reloadFirm();
    const report::Template chosen = templateNamed(templateName);
    report::Document document;
    withInputs([&](const report::RunInputs& inputs) { document = report::layout(chosen, inputs); });
    return document;
}

int ReportHolder::layoutPages(const QString& templateName, const report::PageSink& sink) {
    reloadFirm();
    const report::Template chosen = templateNamed(templateName);
    int pages = 0;
    withInputs(
        [&](const report::RunInputs& inputs) { pages = report::layout(chosen, inputs, sink); });
    return pages;
}

namespace {

// Thrown out of a layout whose preview the user closed before the last page came.
struct PreviewClosed {};

// Shows the pages of a sheet report as they are laid out, so that the first page of a long
// report is on screen at once; the window answers the user between pages (it is modal, so
// only its own commands run) and is waited on once the last page has come.
void showWhileLayingOut(const report::Template& chosen, const report::RunInputs& inputs,
                        report::PreviewWindow& preview) {
    preview.setLayingOut(true);
    preview.setWindowModality(Qt::ApplicationModal);
    preview.show();
    // A report laid out within a moment simply opens whole.
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    try {
        report::layout(chosen, inputs, [&](const report::Page& page) {
            preview.addPage(page);
            if (sinceEvents.elapsed() < 50)
                return;
            QCoreApplication::processEvents();
            sinceEvents.restart();
            if (!preview.isVisible())
                throw PreviewClosed{};
        });
    } catch (const PreviewClosed&) {
        return;
    }
    preview.setLayingOut(false);
    preview.exec();
}

} // namespace

void ReportHolder::show(const QString& templateName, QWidget* parent, const QString& printerName) {
    reloadFirm();
    const report::Template chosen = templateNamed(templateName);
    withInputs([&](const report::RunInputs& inputs) {
        report::PreviewOptions options{
            report::relayoutOf(chosen, inputs), report::tableOf(chosen, inputs), printerName,
            [printerName](const QString& used) {
                return printing::message(QStringLiteral("Rapor yazdırılamadı: "),
                                         printing::failureReason(printerName, used));
            }};
        // A receipt's roll grows with its content: its height is known only at the end.
        if (chosen.rollPaper()) {
            const receiptprinter::Setup receiptPrinter = receiptprinter::current(db());
            if (receiptPrinter.speaksEscPos())
                options.printInstead = [receiptPrinter, barcode = receiptBarcode(templateName)](
                                           const report::Document& receipt) {
                    const QString failure =
                        receiptprinter::print(receiptPrinter, receipt, barcode, false);
                    if (!failure.isEmpty())
                        reportError(failure);
                };
            report::PreviewWindow preview(report::layout(chosen, inputs), QStringLiteral("Rapor"),
                                          parent, std::move(options));
            preview.exec();
            return;
        }
        report::Document sheet;
        sheet.width = chosen.page().width;
        sheet.height = chosen.page().height;
        sheet.dotsPerInch = inputs.dotsPerInch;
        report::PreviewWindow preview(std::move(sheet), QStringLiteral("Rapor"), parent,
                                      std::move(options));
        showWhileLayingOut(chosen, inputs, preview);
    });
    releaseRows();
    giveFreedMemoryBack();
}

QString ReportHolder::print(const QString& templateName, const QString& printerName) {
    reloadFirm();
    const report::Template chosen = templateNamed(templateName);
    bool printed = false;
    withInputs([&](const report::RunInputs& inputs) {
        printed = report::printReport(chosen, inputs, printerName);
    });
    return printed ? QString()
                   : printing::failureReason(printerName,
                                             report::printerNamed(printerName).printerName());
}
