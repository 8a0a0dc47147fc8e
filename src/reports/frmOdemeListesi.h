#pragma once

#include "reports/reportfilters.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmOdemeListesi;
}

// The customers' promised debts due between two dates, printed as "frx_odemesozu"; the
// range starts as today to a month later at every showing, and the screen closes once the
// report has been shown.
class frmOdemeListesi final : public QDialog {
    Q_OBJECT
public:
    using ShowList = std::function<void(const DateRange& due, QWidget* parent)>;
    explicit frmOdemeListesi(ShowList showList);
    ~frmOdemeListesi() override;

    void openModal();
    DateRange range() const;
    void print();

private:
    std::unique_ptr<Ui::frmOdemeListesi> ui;
    ShowList showList_;
};
