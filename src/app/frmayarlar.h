#pragma once

#include "app/shellrows.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmayarlar;
}

// The settings screen: the settings row and the user row, on seven tabs. Ticked boxes
// are stored by a "Tamam" or "Kaydet" of any tab and thrown away otherwise.
class frmayarlar : public QDialog {
    Q_OBJECT
public:
    frmayarlar();
    ~frmayarlar() override;

    void openModal();

    // "Tamam" of each tab, "Ayarla" and "Kaydet"; public so that keys and tests reach them.
    void saveSecurity();
    void saveCurrency();
    void saveAndClose();
    void saveBackupTab();
    void chooseBackupFolder();
    void fillPrinters();
    void applyPrinters();
    void saveReceiptWidth();

public Q_SLOTS:
    // Every way of closing passes here.
    void done(int result) override;

private:
    void load();
    SettingsRow settingsFromControls() const;
    void saveSettings();
    void updateBackupFolderVisibility();
    void updatePasswordGroup();
    // Closing is refused while a daily backup has no folder.
    bool mayClose();

    std::unique_ptr<Ui::frmayarlar> ui;
    SettingsRow settings_;
    UserRow user_;
};
