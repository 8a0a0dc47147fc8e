#pragma once

#include "reports/reportfilters.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmgelenodemeler;
}

// The suppliers' promised debts due between two dates, printed as "frx_gelenodemeler"; the
// range starts as today to a month later at every showing, and the screen closes once the
// report has been shown.
class frmgelenodemeler final : public QDialog {
    Q_OBJECT
public:
    using ShowList = std::function<void(const DateRange& due, QWidget* parent)>;
    explicit frmgelenodemeler(ShowList showList);
    ~frmgelenodemeler() override;

    void openModal();
    DateRange range() const;
    void print();

private:
    std::unique_ptr<Ui::frmgelenodemeler> ui;
    ShowList showList_;
};
