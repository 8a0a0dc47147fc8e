#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// The small window shown while a file is downloaded: what is fetched, how far it is, and an
// "İptal" button that stops the download. It blocks input to the program's other windows
// while it is shown, but never the program itself: it keeps painting and answering.
class DownloadProgress : public QDialog {
    Q_OBJECT
public:
    explicit DownloadProgress(const QString& address);

    // Bytes received so far of total; a total below 0 is unknown.
    void setProgress(qint64 received, qint64 total);

Q_SIGNALS:
    void cancelled();

protected:
    void reject() override;

private:
    QLabel* address_;
    QProgressBar* bar_;
};
