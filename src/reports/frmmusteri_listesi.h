#pragma once

#include "cash/cashbook.h"
#include "data/rowset.h"
#include "platform/report/document.h"

#include <QHash>
#include <QObject>
#include <QVariant>
#include <functional>

class QWidget;

// The report holder: never shown itself. It keeps the firm record open for the whole run,
// owns the data sets its templates print from and the run-wide values callers set, and lays
// out a named template with them.
class frmmusteri_listesi : public QObject {
    Q_OBJECT
public:
    frmmusteri_listesi();

    // The firm record of every report header; read again for each report, so that what the
    // company screen saved shows at once.
    void reloadFirm();
    void loadCustomerList();
    void loadCreditors();
    // The cash book's list under the screen's filter, in time order, for "frx_kasa", with
    // its date range as the report's "tarih_araligi".
    void loadCashBook(const cashbook::Filter& filter);
    // Product rows (tblstok), chosen and ordered by the caller, for "frx_urunlistesi" and
    // "frx_urunlistesi2"; their totals are taken here, exactly, over every row.
    void loadProducts(RowSet products);

    // Run-wide values (toplamborc, baslik, yazi_ile, ...) that templates read as variables.
    void setValue(const QString& name, const QVariant& value) { values_.insert(name, value); }

    // Lays out a template by its name ("frx_muslistesi", "frx_alacakli"); an unknown name is
    // an error.
    report::Document prepare(const QString& templateName);
    // Lays out the template and shows it in the preview, from which the user prints or
    // exports; waits until the preview is closed. The preview prints to the printer of that
    // name (the receipt printer for slips), or to the default printer.
    void show(const QString& templateName, QWidget* parent, const QString& printerName = {});

private:
    QString logoPath() const;
    report::Template templateNamed(const QString& templateName) const;
    // Runs `use` with the holder's data sets and values as one template run's inputs.
    void withInputs(const std::function<void(const report::RunInputs&)>& use) const;

    RowSet firm_;
    RowSet customers_;
    RowSet creditors_;
    RowSet cashBook_;
    RowSet products_;
    QHash<QString, QVariant> values_;
};
