/*
 * Downloads files over HTTPS into memory and, for signed ones, checks a detached Ed25519 signature
 * before handing out the bytes. The fetch functions each build an Attempt, let tryFetch() fill it
 * and turn it into a DownloadResult. tryFetch() validates the address and key, sets up progress
 * and cancelling, and calls get() for the file and, where needed, for its ".sig"; both requests
 * share one deadline. An empty failure text stands for success throughout, so a failing path has
 * to give a reason.
 */
#include "platform/verifieddownload.h"

#include "platform/downloadprogress.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <sodium.h>

namespace {

struct Reply {
    QByteArray body;
    QString failure;
    DownloadFailure kind = DownloadFailure::None;
};

bool sodiumReady() {
    // sodium_init() returns 0 the first time, 1 when already initialised and -1 on failure. The
    // static keeps the first answer for the run.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::optional<QByteArray> publicKeyFromHex(const QString& hex) {
    const QByteArray text = hex.toLatin1();
    QByteArray key(crypto_sign_PUBLICKEYBYTES, Qt::Uninitialized);
    size_t length = 0;
    const char* end = nullptr;
    // sodium_hex2bin() stops at the first character that is not hexadecimal without necessarily
    // failing, so the count of bytes and the end position are checked as well. A key of 32 bytes
    // takes exactly 64 digits.
    if (text.size() != 2 * key.size() ||
        sodium_hex2bin(reinterpret_cast<unsigned char*>(key.data()), key.size(), text.constData(),
                       text.size(), nullptr, &length, &end) != 0 ||
        length != static_cast<size_t>(key.size()) || end != text.constData() + text.size())
        return std::nullopt;
    return key;
}

bool signatureHolds(const QByteArray& body, const QByteArray& signature, const QByteArray& key) {
    // The length comes first because the verification takes no length for the signature and reads
    // crypto_sign_BYTES from it. The key must likewise have its full size, which
    // publicKeyFromHex() ensures.
    return signature.size() == crypto_sign_BYTES &&
           crypto_sign_verify_detached(
               reinterpret_cast<const unsigned char*>(signature.constData()),
               reinterpret_cast<const unsigned char*>(body.constData()),
               static_cast<unsigned long long>(body.size()),
               reinterpret_cast<const unsigned char*>(key.constData())) == 0;
}

bool isHttps(const QUrl& url) {
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

// What one request may use of the download's budget.
struct Budget {
    // The references lead to objects that tryFetch() keeps alive through both requests; a Budget
    // must not outlive them.
    const QDeadlineTimer& deadline;
    qint64 maxBytes;
    int inactivityMs;
    const std::function<void(qint64, qint64)>& progress;
    DownloadCancel& cancel;
};

// Errors of the connection itself (refused, no host, timeouts, TLS, proxy) mean the server
// could not be reached; errors of the content mean it answered without the file.
DownloadFailure kindOf(QNetworkReply::NetworkError error) {
    // Qt numbers content errors from 201 to 299 and server errors from 401 to 499.
    // ContentNotFoundError (203) thus gives NotFound, and ConnectionRefusedError (1) gives
    // Unreachable.
    const int code = static_cast<int>(error);
    if ((code > 200 && code < 300) || (code > 400 && code < 500))
        return DownloadFailure::NotFound;
    return DownloadFailure::Unreachable;
}

// The program runs on one thread: a local event loop keeps the network and the windows going
// while the download runs. The progress window (or the wizard following it) is modal, so no
// other command starts meanwhile, and its cancel, the size cap and the deadline each stop the
// request.
Reply get(QNetworkAccessManager& manager, const QUrl& url,
          const QList<QSslCertificate>& extraCaCertificates, const Budget& budget) {
    QNetworkRequest request(url);
    // Redirects may move to another HTTPS host but never down to plain HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    // This limits silence, not total time. Running into it ends the reply with an error of its
    // own, so it is reported through kindOf() and not through stop().
    request.setTransferTimeout(budget.inactivityMs);
    if (!extraCaCertificates.isEmpty()) {
        QSslConfiguration tls = request.sslConfiguration();
        // setCaCertificates() replaces the list, so the system's certificates have to be put in
        // again beside the extra ones.
        tls.setCaCertificates(QSslConfiguration::systemCaCertificates() + extraCaCertificates);
        request.setSslConfiguration(tls);
    }
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QString stopped;
    const auto stop = [&stopped, &reply](const QString& reason) {
        // The first reason wins. It is stored before abort(), because aborting emits signals at
        // once and may lead back here. The finished signal then ends the wait below.
        if (stopped.isEmpty()) {
            stopped = reason;
            reply->abort();
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                     [&](qint64 received, qint64 total) {
                         if (budget.progress)
                             budget.progress(received, total);
                         // The total is -1 while the server has not told the length, and then only
                         // the received bytes count. A known length that is too large stops the
                         // request early.
                         if (received > budget.maxBytes || total > budget.maxBytes)
                             stop(QStringLiteral("larger than %1 bytes").arg(budget.maxBytes));
                     });
    QObject::connect(&budget.cancel, &DownloadCancel::requested, reply.get(),
                     [&stop] { stop(QStringLiteral("cancelled by the user")); });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply.get(),
                     [&stop] { stop(QStringLiteral("the deadline passed")); });
    // The timer gets what is left of the common deadline: with 20000 ms in all and 3000 ms spent
    // on the file, the signature has 17000 ms. A deadline already passed gives 0 and fires as soon
    // as the loop runs.
    deadline.start(static_cast<int>(std::max<qint64>(0, budget.deadline.remainingTime())));
    // If the reply has finished already, its signal will not come again and the loop would never
    // end.
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Tested before the reply's own error, because abort() sets one too and a cancelled or
    // oversized download would then count as Unreachable.
    if (!stopped.isEmpty())
        return {{}, url.toString() + QStringLiteral(": ") + stopped, DownloadFailure::Refused};
    if (reply->error() != QNetworkReply::NoError)
        return {{},
                url.toString() + QStringLiteral(": ") + reply->errorString(),
                kindOf(reply->error())};
    return {reply->readAll(), {}, DownloadFailure::None};
}

QString writeExecutable(const QString& destination, const QByteArray& body) {
    // QSaveFile writes to a temporary file and renames it in commit(), so a failed write leaves
    // the destination as it was. If only the permissions fail, the new file is already there and
    // fetch() removes it.
    QSaveFile file(destination);
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit())
        return QStringLiteral("cannot write %1: %2").arg(destination, file.errorString());
    const auto readAndRun = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    if (!QFile::setPermissions(destination, readAndRun | QFile::WriteOwner))
        return QStringLiteral("cannot make %1 executable").arg(destination);
    return {};
}

} // namespace

VerifiedDownload::VerifiedDownload(const std::optional<Configuration>& configuration,
                                   QList<QSslCertificate> extraCaCertificates,
                                   DownloadLimits limits)
    : extraCaCertificates_(std::move(extraCaCertificates)), limits_(limits) {
    // Without a configuration the address stays empty, which tryFetch() reports as Unreachable
    // before any request is made.
    if (configuration) {
        serverAddress_ = configuration->serverAddress();
        signingKey_ = configuration->signingKey();
    }
}

QString VerifiedDownload::addressOf(const QString& path) const {
    if (serverAddress_.isEmpty())
        return {};
    QString base = serverAddress_;
    // Trailing slashes go because the path is expected to begin with its own; nothing is inserted
    // between the two.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + path;
}

struct VerifiedDownload::Attempt {
    Attempt(QString from, bool signedFile, qint64 cap, const DownloadWatch* follower = nullptr)
        : address(std::move(from)), isSigned(signedFile), maxBytes(cap), watch(follower) {}

    QString address;
    bool isSigned = true;
    qint64 maxBytes = 0;
    const DownloadWatch* watch = nullptr;
    QByteArray body;
    QString failure;
    DownloadFailure kind = DownloadFailure::None;

    // Dropping the body here means that a failed attempt has no bytes to hand out.
    void fail(DownloadFailure why, const QString& reason) {
        kind = why;
        failure = reason;
        body.clear();
    }
    DownloadResult result() const {
        return {failure.isEmpty(), failure.isEmpty() ? DownloadFailure::None : kind, address,
                failure};
    }
};

DownloadResult VerifiedDownload::fetch(const QString& path, const QString& destination) const {
    Attempt attempt(addressOf(path), true, limits_.maxBytes);
    tryFetch(attempt);
    if (attempt.failure.isEmpty()) {
        const QString written = writeExecutable(destination, attempt.body);
        if (!written.isEmpty())
            attempt.fail(DownloadFailure::Refused, written);
    }
    // Whatever lies at the destination after a failure is unverified: it must not stay
    // behind where a later command would find it and start it.
    if (!attempt.failure.isEmpty())
        QFile::remove(destination);
    return attempt.result();
}

DownloadResult VerifiedDownload::fetchSigned(const QString& path, QByteArray& body,
                                             const DownloadWatch* watch) const {
    Attempt attempt(addressOf(path), true, limits_.maxBytes, watch);
    tryFetch(attempt);
    // Assigned on failure too, so the caller's earlier content is replaced by an empty array.
    body = attempt.body;
    return attempt.result();
}

DownloadResult VerifiedDownload::fetchUnsigned(const QString& path, qint64 maxBytes,
                                               QByteArray& body, const DownloadWatch* watch) const {
    // The caller can lower the configured cap but not raise it.
    Attempt attempt(addressOf(path), false, std::min(maxBytes, limits_.maxBytes), watch);
    tryFetch(attempt);
    body = attempt.body;
    return attempt.result();
}

void VerifiedDownload::tryFetch(Attempt& attempt) const {
    if (attempt.address.isEmpty())
        return attempt.fail(DownloadFailure::Unreachable,
                            QStringLiteral("no server address is configured"));
    // Strict mode rejects a malformed address instead of repairing it, so paths must arrive
    // percent-encoded.
    const QUrl url(attempt.address, QUrl::StrictMode);
    if (!isHttps(url))
        return attempt.fail(DownloadFailure::Unreachable,
                            QStringLiteral("not an HTTPS address: ") + attempt.address);
    const auto key = publicKeyFromHex(signingKey_);
    // An unsigned download goes ahead without a usable key. For a signed one this test is what
    // allows *key to be read further down.
    if (attempt.isSigned && !key)
        return attempt.fail(DownloadFailure::Refused,
                            QStringLiteral("the signing key is not 64 hexadecimal digits"));
    if (!sodiumReady())
        return attempt.fail(DownloadFailure::Refused,
                            QStringLiteral("libsodium could not be initialised"));

    // Without a watch the progress window follows the download and its "İptal" stops it.
    DownloadCancel ownCancel;
    std::unique_ptr<DownloadProgress> window;
    std::function<void(qint64, qint64)> progress;
    // A watch may come without a cancel object. ownCancel then takes its place, with nothing
    // connected to trigger it.
    DownloadCancel* cancel = attempt.watch ? attempt.watch->cancel : nullptr;
    if (attempt.watch) {
        progress = attempt.watch->progress;
    } else {
        window = std::make_unique<DownloadProgress>(attempt.address);
        QObject::connect(window.get(), &DownloadProgress::cancelled, &ownCancel,
                         &DownloadCancel::requested);
        // The plain pointer stays valid because window lives until this function returns, after
        // both requests have ended.
        progress = [shown = window.get()](qint64 received, qint64 total) {
            shown->setProgress(received, total);
        };
        window->show();
    }
    if (!cancel)
        cancel = &ownCancel;

    QNetworkAccessManager manager;
    // The clock starts here, once for both requests; the signature does not get a fresh allowance.
    const QDeadlineTimer deadline(limits_.deadlineMs);
    const Budget budget{deadline, attempt.maxBytes, limits_.inactivityMs, progress, *cancel};
    Reply file = get(manager, url, extraCaCertificates_, budget);
    if (!file.failure.isEmpty())
        return attempt.fail(file.kind, file.failure);
    if (attempt.isSigned) {
        const Reply signature =
            get(manager, QUrl(attempt.address + QStringLiteral(".sig"), QUrl::StrictMode),
                extraCaCertificates_, budget);
        // A file without its signature is refused, not missing.
        if (!signature.failure.isEmpty())
            return attempt.fail(signature.kind == DownloadFailure::NotFound
                                    ? DownloadFailure::Refused
                                    : signature.kind,
                                signature.failure);
        // Checked in memory, so an unverified file never reaches the disk.
        if (!signatureHolds(file.body, signature.body, *key))
            return attempt.fail(DownloadFailure::Refused,
                                QStringLiteral("the signature does not match the file"));
    }
    // The body is set as the very last step, so it is filled only when all checks have passed.
    attempt.body = std::move(file.body);
}
