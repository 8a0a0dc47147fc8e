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
                              QList<QSslCertificate> extraCaCertificates = {});

    // The full address of a path on the server ("/destek/Sakrotu"); empty without a server.
    QString addressOf(const QString& path) const;

    // Downloads the file and its signature and writes the file to destination, executable,
    // only when the signature holds. Blocks the calling thread until done, but keeps its
    // event loop turning (user input excluded). On failure the destination is removed.
    DownloadResult fetch(const QString& path, const QString& destination) const;

private:
    // The reason of the failure, or empty text when the file was written.
    QString tryFetch(const QString& address, const QString& destination) const;

    QString serverAddress_;
    QString signingKey_;
    QList<QSslCertificate> extraCaCertificates_;
};
