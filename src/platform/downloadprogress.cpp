#include "platform/downloadprogress.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

DownloadProgress::DownloadProgress(const QString& address)
    : address_(new QLabel(address, this)), bar_(new QProgressBar(this)) {
    setObjectName(QStringLiteral("frmindirme"));
    setWindowTitle(QStringLiteral("İndiriliyor"));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Dosya sunucudan indiriliyor..."), this));
    layout->addWidget(address_);
    bar_->setRange(0, 0);
    layout->addWidget(bar_);
    auto* cancel = new QPushButton(QStringLiteral("İptal"), this);
    cancel->setObjectName(QStringLiteral("btn_iptal"));
    layout->addWidget(cancel, 0, Qt::AlignRight);
    connect(cancel, &QPushButton::clicked, this, &DownloadProgress::reject);
}

void DownloadProgress::setProgress(qint64 received, qint64 total) {
    // The bar counts in kibibytes so that large files stay within its int range.
    if (total > 0) {
        bar_->setRange(0, static_cast<int>(total / 1024));
        bar_->setValue(static_cast<int>(received / 1024));
    } else {
        bar_->setRange(0, 0);
    }
}

void DownloadProgress::reject() {
    // Escape and the close button cancel as "İptal" does; the window closes with the download.
    Q_EMIT cancelled();
}
