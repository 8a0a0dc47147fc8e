#pragma once

#include "app/shellrows.h"
#include "reports/receiptprinter.h"

#include <QDialog>
#include <QHash>
#include <memory>

class QCheckBox;
class QWidget;
namespace Ui {
class frmayarlar;
}

// The settings screen: the settings row and the user row, on seven tabs. A save of any tab
// stores every box the user changed, on every tab, and of the check boxes only those the
// user changed, so that a setting never set stays empty; the tab whose button was pressed
// also stores its own values as that button always does.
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
    // "Test Fişi Yazdır": on the receipt printer as the boxes set it now, saved or not.
    void printTestReceipt();

public Q_SLOTS:
    // Every way of closing passes here.
    void done(int result) override;

private:
    // The tab whose button asks for the save.
    enum class Tab { Security, Currency, Cash, Backup, Reminders, Printers, ReceiptWidth };
    struct Changes;

    void load();
    // What the boxes show now becomes what the next save compares against.
    void rememberShown();
    // Checks every box that is to be stored, asks the questions, then writes both rows in one
    // transaction; false when a check or an answer stopped it, with nothing written.
    bool save(Tab pressed);
    std::optional<Changes> collectChanges(Tab pressed);
    bool confirmChanges(const Changes& changes);
    void afterSaving(const Changes& changes);
    Params changedFlags(std::initializer_list<std::pair<QCheckBox*, const char*>> boxes) const;
    bool securityTouched() const;
    bool backupTouched() const;
    // Shows the message on the tab that holds the box and puts the focus there.
    void refuse(QWidget* box, const QString& text, const QString& caption);
    void updateBackupFolderVisibility();
    void updatePasswordGroup();
    // The receipt printer's columns of the settings row as the boxes show them.
    SettingsRow receiptPrinterRow() const;
    Params receiptPrinterValues() const;
    QStringList receiptPrinterTexts() const;
    void updateReceiptPrinterBoxes();
    // The receipt printer the boxes describe; no value, with the message shown, when an
    // ESC/POS printer has no address.
    std::optional<receiptprinter::Setup> receiptPrinterFromBoxes();
    // Closing is refused while a daily backup has no folder.
    bool mayClose();

    std::unique_ptr<Ui::frmayarlar> ui;
    SettingsRow settings_;
    UserRow user_;
    QHash<QCheckBox*, bool> shownTick_;
    bool shownSecurity_ = false;
    int shownCurrency_ = 0;
    QString shownReceiptWidth_;
    QStringList shownReceiptPrinter_;
    // The printer boxes are filled when their tab is first shown; until then they hold no
    // choice of the user's.
    bool printersFilled_ = false;
    QString shownDefaultPrinter_;
};
