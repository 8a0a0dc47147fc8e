#pragma once

#include "suppliers/supplierform.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class frmtedarikciguncelle;
}
class frmtedarikcibul;

// The edit screen: corrects or deletes the supplier loaded into it through the search. It
// acts on that supplier by its key, whatever the search's current row has become since.
class frmtedarikciguncelle final : public QDialog {
    Q_OBJECT
public:
    // The search screen is created after this one; it is reached when needed.
    explicit frmtedarikciguncelle(std::function<frmtedarikcibul&()> search);
    ~frmtedarikciguncelle() override;

    // Modal; the fields keep the supplier last loaded.
    void openModal();
    // The search hands the chosen supplier over here (its mode "duzelt").
    void receiveSupplier(const RowRef& supplier);
    void findSupplier();
    void save();
    void deleteSupplier();
    std::optional<qint64> loadedSupplier() const { return loaded_; }

private:
    void load(const std::optional<RowRef>& supplier);
    bool requireLoaded();

    std::unique_ptr<Ui::frmtedarikciguncelle> ui;
    std::function<frmtedarikcibul&()> search_;
    SupplierFormWidgets form_;
    std::optional<qint64> loaded_;
};
