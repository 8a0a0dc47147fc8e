#pragma once

#include "platform/verifieddownload.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class frmmain;
}
class ScreenRegistry;

// The main window: ten pages of commands over a background picture. Closing it runs the
// automatic backup and ends the program.
class frmmain : public QWidget {
    Q_OBJECT
public:
    explicit frmmain(ScreenRegistry& screens);
    ~frmmain() override;

    // Shown once per run, after the hand-over or the login; then the first-use window
    // while the user has not asked to stop seeing it.
    void showForRun();
    void loadBackground();

    // The background commands of the pop-up menu.
    void changeBackground();
    void removeBackground();
    void restoreDefaultBackground();

    // Where "Güncelle" fetches updates from: the configured server unless set (tests trust
    // their local server through it).
    void setUpdateSource(std::function<VerifiedDownload()> source) {
        updateSource_ = std::move(source);
    }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void connectCommands();
    void connectProductCommands();
    void connectSupplierCommands();
    void connectReportCommands();
    // "Ürün Listesi": every product in the list order, purchase prices shown or hidden.
    void showProductList();
    void buildBackgroundMenu();
    void runCloseQuery();
    // Says once that the last close-time backup could not be made.
    void showLastBackupFailure();
    void showBackground(const QString& path);

    std::unique_ptr<Ui::frmmain> ui;
    ScreenRegistry& screens_;
    bool utilityStarted_ = false;
    // Set by a finished update's "Yeniden Başlat": the program starts again once closed.
    bool restartAfterClose_ = false;
    // The program file as it was at start: an update moves the running file away.
    QString programPath_;
    std::function<VerifiedDownload()> updateSource_;
};
