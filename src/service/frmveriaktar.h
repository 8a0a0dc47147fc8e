#pragma once

#include "service/dataimport.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmveriaktar;
}
class QComboBox;

// "Veri Aktar": customers with their opening balances, or products, taken over from a text
// file of separated values or a workbook. The first rows are shown with a field chosen for
// each column; every row that cannot be read is listed with its line and reason, and so are
// the rows already in the book, which are left out. The file is imported whole or not at all.
class frmveriaktar final : public QDialog {
    Q_OBJECT
public:
    frmveriaktar();
    ~frmveriaktar() override;

    // Modal, with no file chosen.
    void openModal();
    // Reads the file and shows it with the guessed header row, fields and amount style.
    void load(const QString& path);
    // "Aktar": after the question, every record of the file in one transaction.
    void importFile();

    // The rows the preview shows below its row of field boxes.
    static constexpr int previewRows = 20;

private:
    void chooseFile();
    void showPreview();
    void guessChoices();
    void analyse();
    dataimport::Options options() const;
    dataimport::Target target() const;
    QComboBox* fieldBox(int column) const;

    std::unique_ptr<Ui::frmveriaktar> ui;
    FileTable table_;
    dataimport::Plan plan_;
    bool filling_ = false;
};
