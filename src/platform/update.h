#pragma once

#include "platform/verifieddownload.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVersionNumber>
#include <functional>
#include <optional>

// Program updates from the maker's server, shared by Tellavo and the backup utility.
//
// An update is described by a control file on the server ("VerKontrol.INF" for Tellavo,
// "YedekleKontrol.INF" for the backup utility) signed like every download: the file at
// "<address>.sig" holds its detached Ed25519 signature by the key of the configuration. The
// control file is read only after the signature holds. It is text in sections:
//
//   [Surum]
//   Surum=2.1.7.0                      the published version, one to four numbers
//   [Dosyalar]
//   Dosya=tellavo;184320;<sha256>;x    path in the program folder; size in bytes; SHA-256
//   Dosya=back.jpg;5120;<sha256>       in hexadecimal; "x" makes the file executable
//   [NelerYeni]                        optional: the lines shown under "Neler Yeni"
//   [Lisans]                           optional: the licence to accept before downloading
//
// Each listed file lies on the server beside the control file, under its path. A path names
// a file inside the program folder ("/"-separated, relative, no "." or ".."), and never the
// database, its backups, the configuration, the folder lock, the log or the update's own
// folders. Files are downloaded into a staging folder, checked there against the size and
// SHA-256 of the signed control file, and only then put in place; each file they replace is
// kept in the folder of the previous version ("Onceki_<version>"). A failure at any step puts
// back what was replaced. Every step is written to "WUPDATE.LOG" in the program folder.
namespace update {

struct File {
    QString path;
    qint64 size = 0;
    QByteArray sha256; // 32 raw bytes
    bool executable = false;
};

struct Manifest {
    QVersionNumber version;
    QList<File> files;
    QString whatsNew;
    QString license;
};

// A version of one to four non-negative numbers joined by points ("2.1.10.0"); no value
// for anything else. Versions compare number by number: 2.1.10.0 is newer than 2.1.6.12.
std::optional<QVersionNumber> parseVersion(const QString& text);

// The control file's text, read after its signature held; no value, with the reason in
// failure, when it is malformed or names a file the update may not write.
std::optional<Manifest> parseManifest(const QByteArray& text, QString* failure = nullptr);

// Whether an update may write this path of the program folder; the reason in failure.
bool isAllowedPath(const QString& path, QString* failure = nullptr);

QString logFileName();
QString stagingFolderName();
// The folder, inside the program folder, where the files replaced by an update of the given
// version are kept.
QString previousVersionFolderName(const QVersionNumber& running);

class Updater {
public:
    enum class Check {
        Newer,       // the server publishes a newer version
        Current,     // the published version is the running one or older
        Unreachable, // the server could not be reached (or no server is configured)
        NotFound,    // the server has no control file
        Refused,     // the control file's signature or contents were refused
    };

    // controlPath: the control file's path on the server ("/update/tellavo2.1/VerKontrol.INF").
    Updater(QString programFolder, QString controlPath, QVersionNumber running,
            VerifiedDownload download);

    // Fetches and verifies the control file. The check is written to the log.
    Check check();
    // The control file of the last check that was not Unreachable, NotFound or Refused.
    const Manifest& manifest() const { return manifest_; }
    const QVersionNumber& running() const { return running_; }

    // Called before each file is downloaded: its index among the chosen ones and their count.
    using FileStarted = std::function<void(int index, int count, const QString& path)>;

    // Downloads, verifies and puts in place the chosen files of the control file (all of them
    // when chosen is empty). Only after a Newer check. On failure nothing of the program
    // folder is changed and the reason is in failure().
    bool install(const QStringList& chosen = {}, const DownloadWatch* watch = nullptr,
                 const FileStarted& fileStarted = {});
    QString failure() const { return failure_; }
    // Whether the last install failed because the server did not have one of the files.
    bool fileNotFound() const { return fileNotFound_; }

private:
    struct Swap;
    bool stage(const QList<File>& files, const DownloadWatch* watch,
               const FileStarted& fileStarted);
    bool swapIn(const QList<File>& files);
    // False when a replaced file could not be put back (the log says where it stays).
    bool rollBack(const QList<Swap>& done);
    bool fail(const QString& reason);
    void log(const QString& line) const;
    QString serverPathOf(const QString& path) const;

    QString folder_;
    QString controlPath_;
    QVersionNumber running_;
    VerifiedDownload download_;
    Manifest manifest_;
    bool checkedNewer_ = false;
    QString failure_;
    bool fileNotFound_ = false;
};

} // namespace update
