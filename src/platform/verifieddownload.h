#pragma once

#include "platform/configuration.h"

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <functional>
#include <optional>

// Why a download failed, as far as the caller must tell the cases apart.
enum class DownloadFailure {
    None,
    // No answer from the server: no address, no connection, no trusted TLS, no reply in time.
    Unreachable,
    // The server answered but does not have the file.
    NotFound,
    // The file came but was refused, or the transfer was stopped (limits, "İptal"), or it
    // could not be written.
    Refused,
};

// What became of one download.
struct DownloadResult {
    bool ok = false;
    DownloadFailure kind = DownloadFailure::None;
    // The address the file was fetched from; empty when no server address is configured.
    QString address;
    // Why the download failed, for diagnostics (never shown to the user); empty on success.
    QString failure;
};

// Bounds of one download, its signature included: a larger file or a slower transfer fails.
struct DownloadLimits {
    qint64 maxBytes = 512LL * 1024 * 1024;
    int deadlineMs = 15 * 60 * 1000;
    // A server that sends nothing for this long is given up; the clock restarts with every
    // byte, so a slow server may still finish within the deadline.
    int inactivityMs = 30000;
};

// Stops a download from outside: the progress window's "İptal" or a wizard's "Vazgeç".
class DownloadCancel : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void requested();
};

// Follows a download in place of the progress window: bytes received of total (below 0:
// unknown), and a cancel the caller may trigger. Either may be missing.
struct DownloadWatch {
    std::function<void(qint64 received, qint64 total)> progress;
    DownloadCancel* cancel = nullptr;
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

    // Downloads the file and its signature into body, which is set only when the signature
    // holds. With a watch no window is shown: the watch follows the download.
    DownloadResult fetchSigned(const QString& path, QByteArray& body,
                               const DownloadWatch* watch = nullptr) const;
    // Downloads the file into body without a signature of its own, at most maxBytes (and the
    // limits): the caller checks it against a digest from a signed file before using it.
    DownloadResult fetchUnsigned(const QString& path, qint64 maxBytes, QByteArray& body,
                                 const DownloadWatch* watch = nullptr) const;

    const DownloadLimits& limits() const { return limits_; }
    // The same server and trust within other limits.
    VerifiedDownload withLimits(DownloadLimits limits) const {
        VerifiedDownload copy = *this;
        copy.limits_ = limits;
        return copy;
    }

private:
    struct Attempt;
    // Fetches the address (and its signature when signed) into body; body stays empty unless
    // every check passed.
    void tryFetch(Attempt& attempt) const;

    QString serverAddress_;
    QString signingKey_;
    QList<QSslCertificate> extraCaCertificates_;
    DownloadLimits limits_;
};
