#pragma once

#include <QDialog>

class QFileSystemModel;
namespace Ui {
class frmhedef;
}

// The target-folder window: a tree of the computer's folders from which the copy of the
// whole program folder is made.
class frmhedef final : public QDialog {
public:
    explicit frmhedef(QWidget* parent = nullptr);
    ~frmhedef() override;

    // Shows the window modally; "Tamam" copies the working directory into the chosen folder.
    void openModal();
    // The folder selected in the tree; empty when none is.
    QString selectedFolder() const;
    // Selects a folder in the tree, as a click on it would.
    void selectFolder(const QString& path);

private:
    void copyIntoSelected();
    void createBackupFolder();
    void selectUnderCursor(const QPoint& position);

    Ui::frmhedef* ui;
    QFileSystemModel* folders_;
};
