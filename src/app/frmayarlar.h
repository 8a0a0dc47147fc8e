#pragma once

#include "app/shellrows.h"

#include <QDialog>
#include <QHash>
#include <memory>

class QCheckBox;
namespace Ui {
class frmayarlar;
}

// The settings screen: the settings row and the user row, on seven tabs. The command of a
// tab stores the settings of that tab's boxes only, and of its check boxes only those the
// user changed, so that a setting never set stays empty.
class frmayarlar : public QDialog {
    Q_OBJECT
public:
    frmayarlar();
    ~frmayarlar() override;

    void openModal();

    // "Tamam" of each tab, "Ayarla" and "Kaydet"; public so that keys and tests reach them.
    void saveSecurity();
    void saveCurrency();
    void saveCashTab();
    void saveReminderTab();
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
    void showFlag(QCheckBox* box, bool ticked);
    // The boxes whose tick the user changed since the screen opened, as settings to write.
    Params changedFlags(std::initializer_list<std::pair<QCheckBox*, const char*>> boxes) const;
    void saveValues(const Params& values);
    // The receipt width as the box reads it.
    double typedReceiptWidth() const;
    // The folder rule of the daily backup: shows why the folder cannot be stored, if so.
    bool backupFolderAcceptable();
    void updateBackupFolderVisibility();
    void updatePasswordGroup();
    // Closing is refused while a daily backup has no folder.
    bool mayClose();

    std::unique_ptr<Ui::frmayarlar> ui;
    SettingsRow settings_;
    QHash<QCheckBox*, bool> shownTick_;
    UserRow user_;
};
