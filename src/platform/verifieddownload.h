#pragma once

#include "platform/configuration.h"

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <optional>

// What became of one download.
struct DownloadResult {
    bool ok = false;
    // The address the file was fetched from; empty when no server address is configured.
    QString address;
    // Why the download failed, for diagnostics (never shown to the user); empty on success.
    QString failure;
};

// Bounds of one download, its signature included: a larger file or a slower transfer fails.
struct DownloadLimits {
    qint64 maxBytes = 512LL * 1024 * 1024;
    int deadlineMs = 15 * 60 * 1000;
};

// Fetches files from the maker's server and accepts only those that carry the maker's
// signature. The server address and the public key come from the configuration file, so a
// shop can move to another server or key without a new build.
//
// A file at "<address>" is signed by the file at "<address>.sig": the 64 raw bytes of its
// detached Ed25519 signature. Only HTTPS is spoken; the server must present a certificate
// that the system (or the extra certificates given here) trusts.
class VerifiedDownload {
public:
    // Extra certificate authorities are trusted on top of the system's; the program passes
    // none, tests pass the certificate of their local server.
    explicit VerifiedDownload(const std::optional<Configuration>& configuration,
                              QList<QSslCertificate> extraCaCertificates = {},
                              DownloadLimits limits = {});

    // The full address of a path on the server ("/destek/Sakrotu"); empty without a server.
    QString addressOf(const QString& path) const;

    // Downloads the file and its signature and writes the file to destination, executable,
    // only when the signature holds. Returns when done; meanwhile a progress window with
    // "İptal" is shown and the program keeps answering. A cancelled download, one beyond the
    // limits and one that fails otherwise all fail alike; the destination is then removed.
    DownloadResult fetch(const QString& path, const QString& destination) const;

private:
    // The reason of the failure, or empty text when the file was written.
    QString tryFetch(const QString& address, const QString& destination) const;

    QString serverAddress_;
    QString signingKey_;
    QList<QSslCertificate> extraCaCertificates_;
    DownloadLimits limits_;
};
