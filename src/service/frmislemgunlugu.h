#pragma once

#include "data/rowset.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmislemgunlugu;
}
class GridModel;

// "İşlem Günlüğü": the trail of corrections and deletions between two dates, of one table or
// of all, narrowed by a text; printed and exported. Nothing in it can be changed; a deleted
// line, cash-book row, cheque or note can be put back from it.
class frmislemgunlugu final : public QDialog {
    Q_OBJECT
public:
    using ShowReport = std::function<void(RowSet rows, QWidget* parent)>;
    explicit frmislemgunlugu(ShowReport showReport);
    ~frmislemgunlugu() override;

    // Modal, listing the last thirty days of every table.
    void openModal();
    // "Listele".
    void list();
    // "Geri Al": the deletion of the selected row put back, after the question.
    void putBack();
    void print();
    void exportToExcel();

private:
    std::unique_ptr<Ui::frmislemgunlugu> ui;
    GridModel* model_;
    ShowReport showReport_;
};
