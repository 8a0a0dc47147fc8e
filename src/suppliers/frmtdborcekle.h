#pragma once

#include <QDialog>
#include <memory>
#include <optional>

namespace Ui {
class frmtdborcekle;
}
class EntryClock;
class frmtedarikcidefteri;

// The supplier debt entry ("Borç Ekle"): writes a debt for the supplier the book has
// loaded, or corrects a debt line.
class frmtdborcekle final : public QDialog {
    Q_OBJECT
public:
    explicit frmtdborcekle(frmtedarikcidefteri& book);
    ~frmtdborcekle() override;

    // Modal, for a new debt: the boxes reset, the time following the clock.
    void openNew();
    // Modal, the boxes filled from the stored debt; "Ekle" reads "Kaydet".
    void openCorrection(qint64 lineKey);
    void save();

private:
    std::unique_ptr<Ui::frmtdborcekle> ui;
    frmtedarikcidefteri& book_;
    EntryClock* clock_ = nullptr;
    std::optional<qint64> corrected_;
};
