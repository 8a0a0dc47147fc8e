#pragma once

#include "cash/cashbook.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmtopla;
}

// "Topla ve Yazdır": the totals of the cash book's list, and "Yazdır" for the list itself.
class frmtopla final : public QDialog {
    Q_OBJECT
public:
    // Printing goes through the report holder, which the registry hands in.
    explicit frmtopla(std::function<void(const cashbook::Filter&, QWidget*)> printList);
    ~frmtopla() override;

    // Shows the totals of the list under the filter, modally.
    void openWith(const cashbook::Filter& filter);

private:
    std::unique_ptr<Ui::frmtopla> ui;
    std::function<void(const cashbook::Filter&, QWidget*)> printList_;
    cashbook::Filter filter_;
};
