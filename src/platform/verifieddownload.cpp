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

// A stalled server must not freeze the program for good; a slow one may still finish, as
// the clock restarts with every byte received.
constexpr int inactivityTimeoutMs = 30000;

struct Reply {
    QByteArray body;
    QString failure;
};

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::optional<QByteArray> publicKeyFromHex(const QString& hex) {
    const QByteArray text = hex.toLatin1();
    QByteArray key(crypto_sign_PUBLICKEYBYTES, Qt::Uninitialized);
    size_t length = 0;
    const char* end = nullptr;
    if (text.size() != 2 * key.size() ||
        sodium_hex2bin(reinterpret_cast<unsigned char*>(key.data()), key.size(), text.constData(),
                       text.size(), nullptr, &length, &end) != 0 ||
        length != static_cast<size_t>(key.size()) || end != text.constData() + text.size())
        return std::nullopt;
    return key;
}

bool signatureHolds(const QByteArray& body, const QByteArray& signature, const QByteArray& key) {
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
    const QDeadlineTimer& deadline;
    qint64 maxBytes;
    DownloadProgress& progress;
};

// The program runs on one thread: a local event loop keeps the network and the windows going
// while the download runs. The progress window is modal, so no other command starts
// meanwhile, and its "İptal", the size cap and the deadline each stop the request.
Reply get(QNetworkAccessManager& manager, const QUrl& url,
          const QList<QSslCertificate>& extraCaCertificates, const Budget& budget) {
    QNetworkRequest request(url);
    // Redirects may move to another HTTPS host but never down to plain HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(inactivityTimeoutMs);
    if (!extraCaCertificates.isEmpty()) {
        QSslConfiguration tls = request.sslConfiguration();
        tls.setCaCertificates(QSslConfiguration::systemCaCertificates() + extraCaCertificates);
        request.setSslConfiguration(tls);
    }
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QString stopped;
    const auto stop = [&stopped, &reply](const QString& reason) {
        if (stopped.isEmpty()) {
            stopped = reason;
            reply->abort();
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                     [&](qint64 received, qint64 total) {
                         budget.progress.setProgress(received, total);
                         if (received > budget.maxBytes || total > budget.maxBytes)
                             stop(QStringLiteral("larger than %1 bytes").arg(budget.maxBytes));
                     });
    QObject::connect(&budget.progress, &DownloadProgress::cancelled, reply.get(),
                     [&stop] { stop(QStringLiteral("cancelled by the user")); });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply.get(),
                     [&stop] { stop(QStringLiteral("the deadline passed")); });
    deadline.start(static_cast<int>(std::max<qint64>(0, budget.deadline.remainingTime())));
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!stopped.isEmpty())
        return {{}, url.toString() + QStringLiteral(": ") + stopped};
    if (reply->error() != QNetworkReply::NoError)
        return {{}, url.toString() + QStringLiteral(": ") + reply->errorString()};
    return {reply->readAll(), {}};
}

QString writeExecutable(const QString& destination, const QByteArray& body) {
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
    if (configuration) {
        serverAddress_ = configuration->serverAddress();
        signingKey_ = configuration->signingKey();
    }
}

QString VerifiedDownload::addressOf(const QString& path) const {
    if (serverAddress_.isEmpty())
        return {};
    QString base = serverAddress_;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + path;
}

DownloadResult VerifiedDownload::fetch(const QString& path, const QString& destination) const {
    DownloadResult result;
    result.address = addressOf(path);
    result.failure = tryFetch(result.address, destination);
    result.ok = result.failure.isEmpty();
    // Whatever lies at the destination after a failure is unverified: it must not stay
    // behind where a later command would find it and start it.
    if (!result.ok)
        QFile::remove(destination);
    return result;
}

QString VerifiedDownload::tryFetch(const QString& address, const QString& destination) const {
    if (address.isEmpty())
        return QStringLiteral("no server address is configured");
    const QUrl url(address, QUrl::StrictMode);
    if (!isHttps(url))
        return QStringLiteral("not an HTTPS address: ") + address;
    const auto key = publicKeyFromHex(signingKey_);
    if (!key)
        return QStringLiteral("the signing key is not 64 hexadecimal digits");
    if (!sodiumReady())
        return QStringLiteral("libsodium could not be initialised");

    QNetworkAccessManager manager;
    const QDeadlineTimer deadline(limits_.deadlineMs);
    DownloadProgress progress(address);
    progress.show();
    const Budget budget{deadline, limits_.maxBytes, progress};
    const Reply file = get(manager, url, extraCaCertificates_, budget);
    if (!file.failure.isEmpty())
        return file.failure;
    const Reply signature = get(manager, QUrl(address + QStringLiteral(".sig"), QUrl::StrictMode),
                                extraCaCertificates_, budget);
    if (!signature.failure.isEmpty())
        return signature.failure;
    // Checked in memory, so an unverified file never reaches the disk.
    if (!signatureHolds(file.body, signature.body, *key))
        return QStringLiteral("the signature does not match the file");
    return writeExecutable(destination, file.body);
}
