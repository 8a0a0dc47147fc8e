#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmfirmabilgileri;
}

// The shop's own details and its logo, printed at the top of every report.
class frmfirmabilgileri : public QDialog {
    Q_OBJECT
public:
    frmfirmabilgileri();
    ~frmfirmabilgileri() override;

    void openModal();
    void chooseLogo();
    void save();
    void deleteLogo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void showLogo(const QString& path);
    // Copies the chosen picture to the logo file, replacing it whole, and removes a logo file
    // of another extension.
    void placeLogo(const QString& chosen, const QString& copy);

    std::unique_ptr<Ui::frmfirmabilgileri> ui;
    QString logoPath_;          // the stored logo path of the row
    QString pendingExtension_;  // set by a chosen picture until the logo is deleted
};
