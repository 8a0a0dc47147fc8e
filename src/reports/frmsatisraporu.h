#pragma once

#include "reports/reportfilters.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmsatisraporu;
}

// The sales report: cash or credit sales between two dates, every product or one, per
// product and price with cost and profit, printed as "frx_satisraporu"; it stays open for
// another print.
class frmsatisraporu final : public QDialog {
    Q_OBJECT
public:
    using ShowReport = std::function<void(const SalesFilter& filter, QWidget* parent)>;
    explicit frmsatisraporu(ShowReport showReport);
    ~frmsatisraporu() override;

    // Modal, from the last month's cash sales with the products read afresh.
    void openModal();
    SalesFilter filter() const;
    // "Raporla"; the cash sales report of a book without the saved query it reads says that
    // the book needs a manual update and shows nothing.
    void print();

private:
    void fillProducts();

    std::unique_ptr<Ui::frmsatisraporu> ui;
    ShowReport showReport_;
};
