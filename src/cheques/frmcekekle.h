#pragma once

#include "cheques/cheques.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class frmcekekle;
}
class EntryStatusBar;

// Why the cheque entry was opened: a new cheque, the correction of the selected one, or a
// copy of it recorded as a new cheque.
enum class ChequeEntryMode { Yeni, Edit, Copy };

// The cheque entry ("Çek Ekle"). A new cheque can be posted into the cash book at the same
// time when it was received; the screen stays open for the next cheque. A correction or a
// copy closes after its one save.
class frmcekekle final : public QDialog {
    Q_OBJECT
public:
    frmcekekle();
    ~frmcekekle() override;

    // Called after every saved cheque (the cheque book rebuilds its list).
    void setOnSaved(std::function<void()> onSaved) { onSaved_ = std::move(onSaved); }

    // Each shows the screen modally; true when at least one cheque was saved.
    bool openNew();
    bool openEdit(qint64 key, const cheques::Cheque& cheque);
    bool openCopy(const cheques::Cheque& cheque);

    // "Kaydet": checks the boxes and writes by the mode.
    void save();
    // Chooses a kind and applies its defaults (creditor, holder, state list).
    void chooseKind(cheques::Kind kind);
    cheques::Cheque typed() const;
    ChequeEntryMode mode() const { return mode_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyKindDefaults(cheques::Kind kind);
    void fill(const cheques::Cheque& cheque);
    void reset();
    bool run(ChequeEntryMode mode);
    void updateCashBox();

    std::unique_ptr<Ui::frmcekekle> ui;
    EntryStatusBar* statusBar_;
    ChequeEntryMode mode_ = ChequeEntryMode::Yeni;
    std::optional<qint64> edited_;
    std::function<void()> onSaved_;
    bool saved_ = false;
};
