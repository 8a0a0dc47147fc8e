#pragma once

#include "restore.h"

#include <QWidget>

class frmhedef;
namespace Ui {
class SakrotuWindow;
}

// The backup utility's main window: a backup of the database to a chosen file, to the day's
// file in "Yedek" or of the whole folder, and the restore of a backup.
class SakrotuWindow final : public QWidget {
public:
    explicit SakrotuWindow(frmhedef& hedef, QWidget* parent = nullptr);
    ~SakrotuWindow() override;

    // The program folder, captured when the window is first shown; the restore works on it.
    QString konum() const { return konum_; }
    // How the restore puts files in place; tests make a chosen step fail through it.
    void setFileReplacer(sakrotu::FileReplacer replacer) { replace_ = std::move(replacer); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void backUp();
    void backUpToChosenFile();
    void backUpDatedToday();
    void browse();
    void restore();

    Ui::SakrotuWindow* ui;
    frmhedef& hedef_;
    QString konum_;
    sakrotu::FileReplacer replace_;
};
