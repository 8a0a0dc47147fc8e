#pragma once

#include "data/rowset.h"
#include "platform/report/dataset.h"
#include "platform/report/document.h"

#include <QHash>
#include <QObject>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

// What the user is told when a report or a receipt is not printed: which printer was looked
// for, and where the printers are chosen.
namespace printing {

// Why nothing can be printed on the printer of that name right now (no printer has the name,
// or no name is set and there is no default printer); empty text when it can be tried.
QString missingPrinter(const QString& wanted);
// Why printing stopped: `wanted` is the printer asked for (empty: the default printer),
// `used` the one printing was tried on (empty: there was none).
QString failureReason(const QString& wanted, const QString& used);
// The message: its opening ("Rapor yazdırılamadı: "), the reason, and on a line of its own
// where the user chooses the printers.
QString message(const QString& opening, const QString& reason);

} // namespace printing

// What every report holder shares: never shown itself, it keeps the firm record for the
// report headers, the run-wide values callers set, and lays out one of its templates by
// name with its data sets for a preview or a document.
class ReportHolder : public QObject {
    Q_OBJECT
public:
    // The firm record reaches every template as the data set "db_firma".
    ReportHolder() = default;

    // The firm record of every report header; read again for each report, so that what the
    // company screen saved shows at once.
    void reloadFirm();

    // Run-wide values that templates read as variables.
    void setValue(const QString& name, const QVariant& value) { values_.insert(name, value); }

    // Lays out a template by its name; an unknown name is an error.
    report::Document prepare(const QString& templateName);
    // The same, handing each page to `sink` as soon as it is laid out and keeping none: for
    // reports too large to hold. Answers the number of pages.
    int layoutPages(const QString& templateName, const report::PageSink& sink);
    // Lays out the template and shows it in the preview, from which the user prints or
    // exports; waits until the preview is closed, then gives back the memory of its pages and
    // rows (releaseRows). The preview prints to the printer of that
    // name (the receipt printer for slips), or to the default printer.
    void show(const QString& templateName, QWidget* parent, const QString& printerName = {});
    // Lays the template out for the printer of that name (or the default printer) and prints
    // it without a preview. Answers why it was not printed (printing::failureReason), or
    // empty text.
    QString print(const QString& templateName, const QString& printerName);

protected:
    using DataSets = std::vector<std::pair<QString, std::unique_ptr<report::DataSet>>>;
    // The holder's own data sets, made for one run of a template.
    virtual DataSets dataSets() const = 0;
    virtual report::Template templateNamed(const QString& templateName) const = 0;
    // The barcode printed under a receipt on a receipt printer that takes text lines; none
    // when empty.
    virtual QString receiptBarcode(const QString& templateName) const;
    // Forgets the rows loaded for the reports once a preview has closed: they are loaded again
    // for each report shown, and those of a long report are large.
    virtual void releaseRows() {}
    // The company logo's file, empty when the path names no file.
    QString logoPath() const;

private:
    // Runs `use` with the holder's data sets and values as one template run's inputs.
    void withInputs(const std::function<void(const report::RunInputs&)>& use) const;

    RowSet firm_;
    QHash<QString, QVariant> values_;
};
