#pragma once

#include "cash/cashbook.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmkasa;
}
class GridModel;
class frmgiren;
class frmcikan;
class frmtopla;

// The cash book screen ("Kasa Defteri"): the movements of a date range filtered by kind,
// money type and description, the all-time balance of a money type, today's cash, and the
// hand entries, corrections, deletions, export and printed list.
class frmkasa final : public QDialog {
    Q_OBJECT
public:
    struct Dialogs {
        std::function<frmgiren&()> giren;
        std::function<frmcikan&()> cikan;
        std::function<frmtopla&()> topla;
    };
    explicit frmkasa(Dialogs dialogs);
    ~frmkasa() override;

    // Shows the screen modally with both dates on today.
    void openModal();

    // The commands, public so that keys, menus and tests reach them alike.
    void addIn();
    void addOut();
    void editSelected();
    void deleteSelected();
    void deleteAll();
    void setMissingTypes(const QString& type);
    void exportList();
    void printList();

    cashbook::Filter filter() const;

private:
    void connectCommands();
    void refreshList();
    void refreshBalance();
    std::optional<RowRef> selectedRow() const;

    std::unique_ptr<Ui::frmkasa> ui;
    Dialogs dialogs_;
    GridModel* model_ = nullptr;
};
