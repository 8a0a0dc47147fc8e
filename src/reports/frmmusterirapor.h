#pragma once

#include "reports/reportfilters.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class frmmusterirapor;
}
class GridModel;

// The customer-based report: the lines of the customer chosen in the list, all or debts or
// collections, optionally within a date range, printed as "frx_musterirapor" with the
// customer's totals or written to a workbook. The list is searched by the start of the
// first name or of the surname.
class frmmusterirapor final : public QDialog {
    Q_OBJECT
public:
    using ShowReport = std::function<void(const AccountFilter& filter, QWidget* parent)>;
    explicit frmmusterirapor(ShowReport showReport);
    ~frmmusterirapor() override;

    // Modal, with every customer listed by first name and the range set to the last month.
    void openModal();
    // The chosen customer's key; none while the list is empty.
    std::optional<qint64> chosenCustomer() const;
    // The chosen customer's lines as the choices stand; with no customer, no lines.
    AccountFilter filter() const;
    void print();
    void exportToExcel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search(bool byFirstName);
    void closeScreen();

    std::unique_ptr<Ui::frmmusterirapor> ui;
    GridModel* model_ = nullptr;
    ShowReport showReport_;
};
