#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QSslCertificate>
#include <QSslServer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// An HTTPS server on 127.0.0.1 standing in for the maker's server: it answers GET requests
// with the bodies it was given and 404 for any other path. Its self-signed certificate and
// key are made by the openssl command when it starts, valid for 127.0.0.1 for one day, so
// nothing secret or expiring is kept in the repository.
class LocalHttpsServer : public QObject {
public:
    // False, with the reason in lastError(), when openssl or listening failed.
    bool start();
    QString lastError() const { return lastError_; }

    // "https://127.0.0.1:<port>"
    QString address() const;
    QSslCertificate certificate() const { return certificate_; }

    void serve(const QString& path, const QByteArray& body) { files_.insert(path, body); }
    // Answers the path with a body that never ends, as a broken server would.
    void serveEndless(const QString& path) { endless_.insert(path); }
    // Answers the path with the body one byte at a time, a byte every intervalMs.
    void serveSlowly(const QString& path, const QByteArray& body, int intervalMs) {
        slow_.insert(path, {body, intervalMs});
    }
    // Forgets the bodies and the requests seen.
    void reset();
    const QStringList& requestedPaths() const { return requested_; }
    // Connections begun, including those whose TLS handshake or request never completed.
    int connections() const { return server_.connections; }

private:
    bool makeCertificate(const QString& certificatePath, const QString& keyPath);
    void accept();
    void answer(QSslSocket* socket, const QByteArray& request);
    void sendEndlessly(QSslSocket* socket);
    void sendSlowly(QSslSocket* socket, const QByteArray& body, int intervalMs);

    // Counts every connection as it arrives, before any TLS handshake.
    class CountingServer : public QSslServer {
    public:
        int connections = 0;

    protected:
        void incomingConnection(qintptr socket) override {
            ++connections;
            QSslServer::incomingConnection(socket);
        }
    };

    QTemporaryDir dir_;
    CountingServer server_;
    QSslCertificate certificate_;
    QHash<QString, QByteArray> files_;
    QSet<QString> endless_;
    QHash<QString, std::pair<QByteArray, int>> slow_;
    QStringList requested_;
    QString lastError_;
};

// An Ed25519 key pair made fresh for the run, standing in for the maker's signing key.
class SigningKey {
public:
    SigningKey();
    // The public key as the configuration file holds it.
    QString publicKeyHex() const;
    // The detached signature of body, as served beside the file.
    QByteArray sign(const QByteArray& body) const;

private:
    QByteArray publicKey_;
    QByteArray secretKey_;
};

// Writes the configuration file of folder with the given [Sunucu] values; an empty address
// leaves the section out altogether.
void writeServerConfiguration(const QString& folder, const QString& address,
                              const QString& signingKey);

// One file of an update published on the local server.
struct PublishedFile {
    QString path;
    QByteArray body;
    bool executable = false;
};

// The text of an update's control file listing the files with their true sizes and digests;
// extra is appended as it is (more sections, or lines that should be refused).
QByteArray controlFileText(const QString& version, const QList<PublishedFile>& files,
                           const QByteArray& extra = {});

// Serves the control file at controlPath with its signature by key, and each file beside it.
void publishUpdate(LocalHttpsServer& server, const SigningKey& key, const QString& controlPath,
                   const QByteArray& controlText, const QList<PublishedFile>& files);
