#pragma once

#include "platform/update.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// The update wizard: a check of the published version, the news and the licence when the
// update has them, the choice of files, their download and installation, and the restart.
class frmguncelle : public QDialog {
    Q_OBJECT
public:
    explicit frmguncelle(update::Updater& updater, QWidget* parent = nullptr);
    ~frmguncelle() override;

    // Whether the user asked for "Yeniden Başlat" after a finished update.
    bool restartRequested() const { return restartRequested_; }

protected:
    void reject() override;

private:
    QWidget* makeWelcomePage();
    QWidget* makeCheckPage();
    QWidget* makeTextPage(const QString& name, const QString& title, QPlainTextEdit*& text);
    QWidget* makeLicensePage();
    QWidget* makeComponentsPage();
    QWidget* makeDownloadPage();
    QWidget* makeFinishedPage();

    void start();
    void next();
    void showPage(QWidget* page);
    void updateButtons();
    QStringList chosenFiles() const;
    void download();
    void showFailure(const QString& text);
    void viewInTextEditor(const QString& text, const QString& name);

    update::Updater& updater_;
    QStackedWidget* pages_;
    QWidget* welcomePage_;
    QWidget* checkPage_;
    QWidget* whatsNewPage_;
    QWidget* licensePage_;
    QWidget* componentsPage_;
    QWidget* downloadPage_;
    QWidget* finishedPage_;
    QLabel* newVersion_ = nullptr;
    QLabel* currentVersion_ = nullptr;
    QLabel* checkResult_ = nullptr;
    QLabel* checkTitle_ = nullptr;
    QPlainTextEdit* whatsNew_ = nullptr;
    QPlainTextEdit* license_ = nullptr;
    QRadioButton* accept_ = nullptr;
    QListWidget* components_ = nullptr;
    QListWidget* toDownload_ = nullptr;
    QProgressBar* fileProgress_ = nullptr;
    QProgressBar* totalProgress_ = nullptr;
    QLabel* downloadStatus_ = nullptr;
    QPushButton* getUpdates_ = nullptr;
    QPushButton* next_;
    QPushButton* cancel_;
    QPushButton* exit_;
    DownloadCancel downloadCancel_;
    bool newerFound_ = false;
    bool busy_ = false;
    bool restartRequested_ = false;
};

// "Güncelle": checks the server for a newer version; when there is one the wizard walks the
// user through it, otherwise a message says why not. True when the user asked for the restart.
namespace programupdate {

QString controlPath();
// Checks for a newer version and runs the wizard; true when the program should restart. A
// program installed from the system's package is never replaced from the maker's server: the
// user is told that its updates come through the package manager.
bool run(QWidget* parent, const VerifiedDownload& download);
bool run(QWidget* parent, const VerifiedDownload& download, const QString& programFile);

} // namespace programupdate
