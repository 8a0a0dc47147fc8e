#pragma once

#include "app/reminders.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmhatirlatma;
}
class QLineEdit;
class frmmusteri_listesi;

// The reminders at start: how many customer promises, supplier debts, notes and cheques
// fall due, each with the report that lists them.
class frmhatirlatma final : public QDialog {
    Q_OBJECT
public:
    explicit frmhatirlatma(frmmusteri_listesi& reports);
    ~frmhatirlatma() override;

    // Counts the due items by the settings as they are now and, when any count is above
    // zero, shows them modally. Answers whether the window was shown.
    bool showIfDue();
    // The counts of the last showIfDue, kept for the run.
    const reminders::Counts& counts() const { return counts_; }
    // What "Hatırlatma Listesi" opens.
    void setWorklist(std::function<void()> open) { openWorklist_ = std::move(open); }

private:
    enum class Kind { Customers, Suppliers, Notes, Cheques };
    // Previews the report behind a count, under the rule the settings hold now; nothing for
    // a count of zero.
    void showReport(Kind kind);
    void showCounts();

    std::unique_ptr<Ui::frmhatirlatma> ui;
    frmmusteri_listesi& reports_;
    reminders::Counts counts_;
    std::function<void()> openWorklist_;
};
