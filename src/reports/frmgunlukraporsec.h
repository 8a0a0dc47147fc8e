#pragma once

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmgunlukraporsec;
}

// The daily report: today's cash sales with their lines, or today's customer lines, shown
// in the preview; the screen closes once the report has been shown.
class frmgunlukraporsec final : public QDialog {
    Q_OBJECT
public:
    struct Reports {
        std::function<void(QWidget* parent)> cashSales;
        std::function<void(QWidget* parent)> creditSales;
    };
    explicit frmgunlukraporsec(Reports reports);
    ~frmgunlukraporsec() override;

    void openModal();
    // "Tamam": the chosen report, then the screen closes.
    void showChosen();

private:
    std::unique_ptr<Ui::frmgunlukraporsec> ui;
    Reports reports_;
};
