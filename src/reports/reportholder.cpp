#include "reports/reportholder.h"

#include "common/errorreport.h"
#include "common/numberformat.h"
#include "data/clock.h"
#include "platform/report/export.h"
#include "platform/report/preview.h"
#include "platform/report/print.h"
#include "reports/reportqueries.h"

#include <QFileInfo>

void ReportHolder::reloadFirm() {
    firm_ = reportqueries::firm(db());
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

void ReportHolder::show(const QString& templateName, QWidget* parent, const QString& printerName) {
    reloadFirm();
    const report::Template chosen = templateNamed(templateName);
    withInputs([&](const report::RunInputs& inputs) {
        report::PreviewOptions options{report::relayoutOf(chosen, inputs),
                                       report::tableOf(chosen, inputs), printerName};
        report::PreviewWindow preview(report::layout(chosen, inputs), QStringLiteral("Rapor"),
                                      parent, std::move(options));
        preview.exec();
    });
}

void ReportHolder::print(const QString& templateName, const QString& printerName) {
    reloadFirm();
    const report::Template chosen = templateNamed(templateName);
    bool printed = false;
    withInputs([&](const report::RunInputs& inputs) {
        printed = report::printReport(chosen, inputs, printerName);
    });
    if (!printed)
        reportError(QStringLiteral("Rapor yazdırılamadı."));
}
