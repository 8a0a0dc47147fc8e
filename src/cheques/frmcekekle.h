#pragma once

#include "cheques/cheques.h"
#include "papers/entry.h"

#include <memory>

namespace Ui {
class frmcekekle;
}

// Why the cheque entry was opened: a new cheque, the correction of the selected one, or a
// copy of it recorded as a new cheque.
enum class ChequeEntryMode { Yeni, Edit, Copy };

// The cheque entry ("Çek Ekle"). A new cheque can be posted into the cash book at the same
// time when it was received; the screen stays open for the next cheque. A correction or a
// copy closes after its one save.
class frmcekekle final : public papers::Entry {
    Q_OBJECT
public:
    frmcekekle();
    ~frmcekekle() override;

    // Each shows the screen modally; true when at least one cheque was saved.
    bool openNew();
    bool openEdit(qint64 key, const cheques::Cheque& cheque);
    bool openCopy(const cheques::Cheque& cheque);

    void save() override;
    cheques::Cheque typed() const;
    ChequeEntryMode mode() const { return mode_; }

private:
    void applyKindDefaults(cheques::Kind kind) override;
    void prepare() override;
    void fill(const cheques::Cheque& cheque);
    void reset();

    std::unique_ptr<Ui::frmcekekle> ui;
    ChequeEntryMode mode_ = ChequeEntryMode::Yeni;
};
