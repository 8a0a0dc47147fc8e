#include "downloadfixture.h"

#include "platform/configuration.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>
#include <sodium.h>
#include <stdexcept>

// Every false return leaves the reason in lastError_, whether it is set here or in
// makeCertificate().
bool LocalHttpsServer::start() {
    const QString certificatePath = dir_.filePath(QStringLiteral("server.crt"));
    const QString keyPath = dir_.filePath(QStringLiteral("server.key"));
    if (!makeCertificate(certificatePath, keyPath))
        return false;

    QFile keyFile(keyPath);
    keyFile.open(QIODevice::ReadOnly);
    const QSslKey key(&keyFile, QSsl::Ec);
    const auto certificates = QSslCertificate::fromPath(certificatePath);
    if (key.isNull() || certificates.size() != 1) {
        lastError_ = QStringLiteral("cannot read the certificate or key made by openssl");
        return false;
    }
    certificate_ = certificates.first();

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(certificate_);
    tls.setPrivateKey(key);
    // This concerns only the server's side: it asks the client for no certificate. Whether the
    // client accepts this server's certificate is up to the client.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    server_.setSslConfiguration(tls);
    connect(&server_, &QSslServer::pendingConnectionAvailable, this, &LocalHttpsServer::accept);
    // No port is given, so the system picks a free one, and address() reads it back.
    if (!server_.listen(QHostAddress::LocalHost)) {
        lastError_ = server_.errorString();
        return false;
    }
    return true;
}

bool LocalHttpsServer::makeCertificate(const QString& certificatePath, const QString& keyPath) {
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
                   keyPath, QStringLiteral("-out"), certificatePath});
    // The wait also fails when openssl cannot be started or takes over a minute. errorString()
    // explains those cases, while the standard error text explains a bad exit code.
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0) {
        lastError_ = QStringLiteral("openssl failed: ") + openssl.errorString() +
                     QString::fromLocal8Bit(openssl.readAllStandardError());
        return false;
    }
    return true;
}

QString LocalHttpsServer::address() const {
    return QStringLiteral("https://127.0.0.1:%1").arg(server_.serverPort());
}

// Drops the content, the request log and the connection count but keeps listening, so the address
// stays the same.
void LocalHttpsServer::reset() {
    files_.clear();
    endless_.clear();
    slow_.clear();
    requested_.clear();
    server_.connections = 0;
}

// One signal may stand for several waiting connections, so the loop runs until none is left.
void LocalHttpsServer::accept() {
    while (QSslSocket* socket = qobject_cast<QSslSocket*>(server_.nextPendingConnection())) {
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        // A request can arrive in pieces. Each connection has its own buffer, kept alive by the
        // lambda, and is answered once the blank line that ends the headers is in it.
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QSslSocket::readyRead, this, [this, socket, request] {
            request->append(socket->readAll());
            if (request->contains("\r\n\r\n"))
                answer(socket, *request);
        });
    }
}

void LocalHttpsServer::answer(QSslSocket* socket, const QByteArray& request) {
    // "GET /destek/Sakrotu HTTP/1.1"
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    // A path with other than plain letters arrives percent-encoded, as to any server.
    const QString path = QUrl::fromPercentEncoding(requestLine.value(1));
    // Logged before any lookup, so requests that end in 404 are listed too.
    requested_.append(path);
    // Endless and slow paths are tried before ordinary files, so they win if a path is registered
    // in both ways.
    if (endless_.contains(path)) {
        sendEndlessly(socket);
        return;
    }
    if (const auto slow = slow_.constFind(path); slow != slow_.constEnd()) {
        sendSlowly(socket, slow->first, slow->second);
        return;
    }
    const auto found = files_.constFind(path);
    const bool known = found != files_.constEnd();
    const QByteArray body = known ? *found : QByteArray("not here");
    socket->write(QByteArray("HTTP/1.1 ") + (known ? "200 OK" : "404 Not Found") +
                  "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    // Data still waiting is written out before the connection closes, so the body is not cut
    // short.
    socket->disconnectFromHost();
}

void LocalHttpsServer::sendEndlessly(QSslSocket* socket) {
    // No length: the body ends only when the connection does.
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                  "Connection: close\r\n\r\n");
    // The timer belongs to the socket, so it ends when the socket is deleted after the disconnect.
    auto* pump = new QTimer(socket);
    connect(pump, &QTimer::timeout, socket, [socket] {
        // Adds 64 KiB only while less than 1 MiB is waiting, before and after encryption together,
        // so a client that reads slowly does not make the buffer grow without limit.
        if (socket->encryptedBytesToWrite() + socket->bytesToWrite() < 1024 * 1024)
            socket->write(QByteArray(64 * 1024, 'x'));
    });
    pump->start(1);
}

void LocalHttpsServer::sendSlowly(QSslSocket* socket, const QByteArray& body, int intervalMs) {
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n");
    auto* drip = new QTimer(socket);
    // Shared between ticks. Each tick sends one byte, so 100 bytes at 20 ms take about two
    // seconds. The tick that sends the last byte also closes the connection, and an empty body
    // closes on the first tick.
    auto sent = std::make_shared<qsizetype>(0);
    connect(drip, &QTimer::timeout, socket, [socket, drip, body, sent] {
        if (*sent < body.size())
            socket->write(body.mid((*sent)++, 1));
        if (*sent == body.size()) {
            drip->stop();
            socket->disconnectFromHost();
        }
    });
    drip->start(intervalMs);
}

SigningKey::SigningKey()
    : publicKey_(crypto_sign_PUBLICKEYBYTES, Qt::Uninitialized),
      secretKey_(crypto_sign_SECRETKEYBYTES, Qt::Uninitialized) {
    // sodium_init() returns 1 when the library is already initialised, so only a negative result
    // is a failure and several keys can be made in one run.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey_.data()),
                        reinterpret_cast<unsigned char*>(secretKey_.data()));
}

QString SigningKey::publicKeyHex() const {
    return QString::fromLatin1(publicKey_.toHex());
}

// Returns a detached signature: only the signature bytes, without the body. Its length is fixed,
// so the length output is not asked for.
QByteArray SigningKey::sign(const QByteArray& body) const {
    QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(body.constData()),
                         static_cast<unsigned long long>(body.size()),
                         reinterpret_cast<const unsigned char*>(secretKey_.constData()));
    return signature;
}

void writeServerConfiguration(const QString& folder, const QString& address,
                              const QString& signingKey) {
    QFile file(QDir(folder).filePath(Configuration::fileName()));
    // The database server the folder's configuration names, if any, stays named.
    QByteArray database;
    if (file.open(QIODevice::ReadOnly)) {
        const QRegularExpressionMatch named =
            QRegularExpression(QStringLiteral("^Sunucu=.+$"), QRegularExpression::MultilineOption)
                .match(QString::fromUtf8(file.readAll()));
        if (named.hasMatch())
            database = named.captured(0).toUtf8() + '\n';
        file.close();
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the configuration file");
    QByteArray text = "[Veritabani]\nParola=3917062\n" + database;
    if (!address.isEmpty())
        text +=
            "[Sunucu]\nAdres=" + address.toUtf8() + "\nImzaAnahtari=" + signingKey.toUtf8() + "\n";
    file.write(text);
}

// Writes one line per file with path, size in bytes, SHA-256 in hex and, for executables, a final
// x. A file a.txt holding abc gives "Dosya=a.txt;3;", then the hash. The extra text is added
// unchanged at the end, so it falls in the file section unless it opens one of its own.
QByteArray controlFileText(const QString& version, const QList<PublishedFile>& files,
                           const QByteArray& extra) {
    QByteArray text = "[Surum]\nSurum=" + version.toUtf8() + "\n[Dosyalar]\n";
    for (const PublishedFile& file : files)
        text += "Dosya=" + file.path.toUtf8() + ";" + QByteArray::number(file.body.size()) + ";" +
                QCryptographicHash::hash(file.body, QCryptographicHash::Sha256).toHex() +
                (file.executable ? ";x" : "") + "\n";
    return text + extra;
}

void publishUpdate(LocalHttpsServer& server, const SigningKey& key, const QString& controlPath,
                   const QByteArray& controlText, const QList<PublishedFile>& files) {
    server.serve(controlPath, controlText);
    // The signature covers exactly the bytes served as the control file, so any later change to
    // that text needs a new one.
    server.serve(controlPath + QStringLiteral(".sig"), key.sign(controlText));
    // Keeps everything up to and including the last slash, so files sit beside the control file:
    // /destek/liste gives /destek/.
    const QString folder = controlPath.left(controlPath.lastIndexOf(QLatin1Char('/')) + 1);
    for (const PublishedFile& file : files)
        server.serve(folder + file.path, file.body);
}
