#pragma once

#include "service/datacheck.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmverikontrol;
}
class GridModel;

// "Veri Kontrolü": runs the check of every stored figure and lists what it found (what,
// where, the stored value and the right one); prints and exports the list, and repairs the
// balances and flags after a question.
class frmverikontrol final : public QDialog {
    Q_OBJECT
public:
    using ShowReport = std::function<void(RowSet findings, QWidget* parent)>;
    explicit frmverikontrol(ShowReport showReport);
    ~frmverikontrol() override;

    // Modal; the check runs as it opens.
    void openModal();
    // "Kontrol Et".
    void check();
    // "Onar": after the question, the balances and flags the check found wrong, in one
    // transaction; the check runs again after.
    void repair();
    void print();
    void exportToExcel();

private:
    std::unique_ptr<Ui::frmverikontrol> ui;
    GridModel* model_;
    ShowReport showReport_;
    datacheck::Report report_;
};
