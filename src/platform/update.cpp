/*
 * Looks for a newer version in a signed control file and replaces files of the program folder with
 * those it lists. Control runs from check(), which parses the fetched text into manifest_ and sets
 * checkedNewer_, to install(), which refuses to start without that flag. The chosen files are
 * first all staged and verified, then swapped in one after another, and a record of the swaps lets
 * a failure undo them in reverse. Steps that fail return fail(), which keeps the reason for
 * failure(), logs it and yields false.
 */
#include "platform/update.h"

#include "data/clock.h"
#include "platform/files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>
#include <QUrl>

namespace update {

namespace {

// The control file is small; a large one is no control file. Its check must answer within a
// few seconds, so that an unreachable server is reported while the user still waits.
constexpr DownloadLimits checkLimits{1024 * 1024, 20000, 5000};

// Entries must be lower case: isAllowedPath() compares them with the lower-cased last part of a
// path, so they hold in subfolders too.
const QString forbiddenNames[] = {
    QStringLiteral("veri.mdb"),
    QStringLiteral("tellavo.ini"),
    QStringLiteral("tellavo.lock"),
    QStringLiteral("wupdate.log"),
};
// The database under any name (backups, the day's safety copy, automatic copies) and the
// files the database engine keeps beside it.
const QString forbiddenEndings[] = {
    QStringLiteral(".mdb"),     QStringLiteral(".ydk"), QStringLiteral(".ldb"),
    QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm"),
};

QByteArray sha256Of(const QByteArray& body) {
    return QCryptographicHash::hash(body, QCryptographicHash::Sha256);
}

// Hashes straight from the file instead of loading it whole. No value compares unequal to a
// digest, so stage() treats an unreadable file as a mismatch.
std::optional<QByteArray> sha256OfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return std::nullopt;
    return hash.result();
}

std::optional<File> parseFileLine(const QString& value, QString* failure) {
    // There is no escape for ";", so a path cannot contain one: "a;b.txt;5;<sha256>" would give
    // the path "a" and fail on the size "b.txt".
    const QStringList fields = value.split(QLatin1Char(';'));
    const auto refuse = [&](const QString& why) -> std::optional<File> {
        if (failure)
            *failure = QStringLiteral("file line \"%1\": %2").arg(value, why);
        return std::nullopt;
    };
    if (fields.size() < 3 || fields.size() > 4)
        return refuse(QStringLiteral("expected path;size;sha256[;x]"));
    File file;
    file.path = fields[0].trimmed();
    QString why;
    if (!isAllowedPath(file.path, &why))
        return refuse(why);
    bool isNumber = false;
    // An empty, non-numeric or overflowing field clears isNumber. Zero is accepted, so an empty
    // file can be listed.
    file.size = fields[1].trimmed().toLongLong(&isNumber);
    if (!isNumber || file.size < 0)
        return refuse(QStringLiteral("the size is not a number of bytes"));
    // fromHex() silently skips characters that are not hexadecimal, so the form has to be checked
    // first. The 64 digits become the 32 raw bytes that sha256Of() also returns.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{64}$"));
    const QString digest = fields[2].trimmed();
    if (!hex.match(digest).hasMatch())
        return refuse(QStringLiteral("the SHA-256 is not 64 hexadecimal digits"));
    file.sha256 = QByteArray::fromHex(digest.toLatin1());
    if (fields.size() == 4) {
        if (fields[3].trimmed() != QLatin1String("x"))
            return refuse(QStringLiteral("the only flag is \"x\""));
        file.executable = true;
    }
    return file;
}

// Whether the folder, once its symbolic links are followed, still lies inside root.
bool liesInside(const QString& folder, const QString& root) {
    // canonicalFilePath() is empty for a path that does not exist, so the answer can be yes only
    // when both folders are there.
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // The added slash keeps out a sibling whose name merely begins alike: "/opt/app2" is not
    // inside "/opt/app".
    return !canonicalRoot.isEmpty() && !canonical.isEmpty() &&
           (canonical == canonicalRoot || canonical.startsWith(canonicalRoot + QLatin1Char('/')));
}

// The folder itself or the closest of its parents that exists.
QString nearestExisting(QString folder) {
    // swapIn() needs this because liesInside() cannot judge a folder that is still to be created.
    // At the top, path() returns the folder itself, which ends the loop.
    while (!QFileInfo::exists(folder) && folder != QFileInfo(folder).path())
        folder = QFileInfo(folder).path();
    return folder;
}

bool isExecutable(const QString& path) {
    return QFileInfo(path).permissions().testFlag(QFile::ExeOwner);
}

} // namespace

std::optional<QVersionNumber> parseVersion(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9}){0,3}$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    return QVersionNumber::fromString(text);
}

bool isAllowedPath(const QString& path, QString* failure) {
    const auto refuse = [&](const QString& why) {
        if (failure)
            *failure = QStringLiteral("path \"%1\": %2").arg(path, why);
        return false;
    };
    if (path.isEmpty())
        return refuse(QStringLiteral("empty"));
    // The colon rules out drive letters such as "C:/x" as well as anything written like a URL.
    if (path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char(':')))
        return refuse(QStringLiteral("not relative to the program folder"));
    if (path.contains(QLatin1Char('\\')) || path.contains(QChar(0)))
        return refuse(QStringLiteral("only \"/\" separates folders"));
    const QStringList segments = path.split(QLatin1Char('/'));
    // A doubled, leading or trailing slash yields an empty part, so "a//b" and "a/" are refused
    // here along with "../a".
    for (const QString& segment : segments) {
        // Hidden names are refused as well: the staging folder is one.
        if (segment.isEmpty() || segment.startsWith(QLatin1Char('.')))
            return refuse(QStringLiteral("an empty, \".\", \"..\" or hidden part"));
    }
    // Only the top folder counts here: "Yedek/a.txt" is refused, while "docs/yedek/a.txt" passes
    // this test. A path of a single part is compared with the same names further down, after the
    // data files.
    const QString first = segments.first().toLower();
    if (segments.size() > 1 &&
        (first == QLatin1String("yedek") || first.startsWith(QLatin1String("onceki_"))))
        return refuse(QStringLiteral("inside the backup or previous-version folder"));
    const QString name = segments.last().toLower();
    for (const QString& forbidden : forbiddenNames)
        if (name == forbidden)
            return refuse(QStringLiteral("the program's own data"));
    for (const QString& ending : forbiddenEndings)
        if (name.endsWith(ending))
            return refuse(QStringLiteral("a database or its companion file"));
    if (segments.size() == 1 &&
        (name == QLatin1String("yedek") || name.startsWith(QLatin1String("onceki_"))))
        return refuse(QStringLiteral("the backup or previous-version folder"));
    return true;
}

std::optional<Manifest> parseManifest(const QByteArray& text, QString* failure) {
    const auto refuse = [&](const QString& why) -> std::optional<Manifest> {
        if (failure)
            *failure = why;
        return std::nullopt;
    };
    Manifest manifest;
    QString section;
    QStringList whatsNew;
    QStringList license;
    // Holds lower-cased paths, so "Back.jpg" and "back.jpg" count as one file. On a file system
    // that ignores case the second would otherwise replace the first.
    QSet<QString> paths;
    const QString decoded = QString::fromUtf8(text);
    for (QString line : decoded.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        // Tested before the free texts are collected, because this is what ends them. A line
        // wholly in brackets can therefore not be part of the news or the licence.
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            section = trimmed.mid(1, trimmed.size() - 2);
            continue;
        }
        // The free texts keep their lines as written.
        if (section == QLatin1String("NelerYeni")) {
            whatsNew.append(line);
            continue;
        }
        if (section == QLatin1String("Lisans")) {
            license.append(line);
            continue;
        }
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) ||
            trimmed.startsWith(QLatin1Char('#')))
            continue;
        // The first "=" divides the line and later ones belong to the value:
        // "Dosya=a=b.txt;5;<sha256>" names the path "a=b.txt".
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        if (equals < 0)
            return refuse(QStringLiteral("a line without \"=\": ") + trimmed);
        const QString key = trimmed.left(equals).trimmed();
        const QString value = trimmed.mid(equals + 1).trimmed();
        if (section == QLatin1String("Surum") && key == QLatin1String("Surum")) {
            const auto version = parseVersion(value);
            if (!version)
                return refuse(QStringLiteral("not a version: ") + value);
            manifest.version = *version;
        } else if (section == QLatin1String("Dosyalar") && key == QLatin1String("Dosya")) {
            // parseFileLine() has already written the reason, so the failure is passed on without
            // refuse(), which would replace it.
            auto file = parseFileLine(value, failure);
            if (!file)
                return std::nullopt;
            if (paths.contains(file->path.toLower()))
                return refuse(QStringLiteral("a file listed twice: ") + file->path);
            paths.insert(file->path.toLower());
            manifest.files.append(*file);
        } else {
            return refuse(QStringLiteral("an unknown entry: [%1] %2").arg(section, key));
        }
    }
    // A version is null when it has no numbers at all, which here means that no version line was
    // read; "0" is not null.
    if (manifest.version.isNull())
        return refuse(QStringLiteral("no version"));
    if (manifest.files.isEmpty())
        return refuse(QStringLiteral("no files"));
    // Trimming the joined text drops blank lines at its start and end, while those in between
    // stay.
    manifest.whatsNew = whatsNew.join(QLatin1Char('\n')).trimmed();
    manifest.license = license.join(QLatin1Char('\n')).trimmed();
    return manifest;
}

// Its lower-case form has to remain in forbiddenNames, or a control file could list the log as a
// file to replace.
QString logFileName() {
    return QStringLiteral("WUPDATE.LOG");
}

QString stagingFolderName() {
    return QStringLiteral(".guncelleme");
}

QString previousVersionFolderName(const QVersionNumber& running) {
    return QStringLiteral("Onceki_") + running.toString();
}

// One file put in place: where it went and where the file it replaced was kept (empty when
// the file is new).
struct Updater::Swap {
    QString target;
    QString kept;
};

Updater::Updater(QString programFolder, QString controlPath, QVersionNumber running,
                 VerifiedDownload download)
    : folder_(std::move(programFolder)), controlPath_(std::move(controlPath)),
      running_(std::move(running)), download_(std::move(download)) {}

Updater::Check Updater::check() {
    // Cleared first, so that each early return below leaves install() blocked, even if an earlier
    // check found a newer version.
    checkedNewer_ = false;
    log(QStringLiteral("Checking %1 (running version %2)")
            .arg(download_.addressOf(controlPath_), running_.toString()));
    QByteArray body;
    DownloadCancel cancel;
    // Passing a watch, even one without a progress function, keeps the download from opening its
    // own progress window. Nothing here triggers the cancel.
    const DownloadWatch quiet{{}, &cancel};
    const DownloadResult result =
        download_.withLimits(checkLimits).fetchSigned(controlPath_, body, &quiet);
    if (!result.ok) {
        log(QStringLiteral("Check failed: ") + result.failure);
        // The download marks its own stops, the size cap and the deadline, as Refused, so these
        // end there too. Connection errors take the default.
        switch (result.kind) {
        case DownloadFailure::NotFound:
            return Check::NotFound;
        case DownloadFailure::Refused:
            return Check::Refused;
        default:
            return Check::Unreachable;
        }
    }
    QString why;
    const std::optional<Manifest> manifest = parseManifest(body, &why);
    if (!manifest) {
        log(QStringLiteral("Control file refused: ") + why);
        return Check::Refused;
    }
    // Replaced only once the text has parsed, so a failed check leaves the previous manifest in
    // place. It is also filled when the version turns out not to be newer.
    manifest_ = *manifest;
    // Numbers are compared from the left, and a longer version ranks above its own beginning:
    // 2.1.0 is greater than 2.1.
    checkedNewer_ = manifest_.version > running_;
    log(QStringLiteral("Published version %1: %2")
            .arg(manifest_.version.toString(),
                 checkedNewer_ ? QStringLiteral("newer") : QStringLiteral("not newer")));
    return checkedNewer_ ? Check::Newer : Check::Current;
}

bool Updater::install(const QStringList& chosen, const DownloadWatch* watch,
                      const FileStarted& fileStarted) {
    failure_.clear();
    fileNotFound_ = false;
    if (!checkedNewer_)
        return fail(QStringLiteral("no newer version has been found"));
    QList<File> files;
    // Paths in chosen must match the manifest exactly, including case. A name that is not listed
    // is passed over, and the install fails only if nothing matches. The order is the manifest's.
    for (const File& file : manifest_.files)
        if (chosen.isEmpty() || chosen.contains(file.path))
            files.append(file);
    if (files.isEmpty())
        return fail(QStringLiteral("no file was chosen"));
    log(QStringLiteral("Installing version %1 over %2: %3 file(s)")
            .arg(manifest_.version.toString(), running_.toString())
            .arg(files.size()));

    QDir staging(QDir(folder_).filePath(stagingFolderName()));
    // A staging folder left by an interrupted update holds nothing verified.
    staging.removeRecursively();
    if (!QDir().mkpath(staging.path()))
        return fail(QStringLiteral("cannot create the staging folder ") + staging.path());
    // The order matters: swapIn() starts only when stage() has verified all the files, so a failed
    // download leaves the installed files untouched.
    const bool ok = stage(files, watch, fileStarted) && swapIn(files);
    staging.removeRecursively();
    if (ok) {
        // Another install needs a new check(), whereas after a failure the flag stays set and
        // install() may be tried again. running_ is not changed, so that check can still answer
        // Newer.
        checkedNewer_ = false;
        log(QStringLiteral("Version %1 installed").arg(manifest_.version.toString()));
    }
    return ok;
}

bool Updater::stage(const QList<File>& files, const DownloadWatch* watch,
                    const FileStarted& fileStarted) {
    const QDir staging(QDir(folder_).filePath(stagingFolderName()));
    for (int i = 0; i < files.size(); ++i) {
        const File& file = files[i];
        if (fileStarted)
            fileStarted(i, static_cast<int>(files.size()), file.path);
        QByteArray body;
        // No signature is fetched for the file, because its digest comes from the signed control
        // file. The listed size serves as the cap, so a longer answer is cut off during the
        // transfer.
        const DownloadResult result =
            download_.fetchUnsigned(serverPathOf(file.path), file.size, body, watch);
        // Set before the failure return so that fileNotFound() can tell this case apart. A
        // successful download has another kind and resets it.
        fileNotFound_ = result.kind == DownloadFailure::NotFound;
        if (!result.ok)
            return fail(QStringLiteral("download of %1 failed: %2").arg(file.path, result.failure));
        if (body.size() != file.size || sha256Of(body) != file.sha256)
            return fail(QStringLiteral("%1 does not match the size and SHA-256 of the control "
                                       "file; discarded")
                            .arg(file.path));
        const QString staged = staging.filePath(file.path);
        // The staged copy keeps its subfolders, which may not exist yet. If they cannot be
        // created, opening the file below fails and reports it.
        QDir().mkpath(QFileInfo(staged).path());
        QSaveFile out(staged);
        if (!out.open(QIODevice::WriteOnly) || out.write(body) != body.size() || !out.commit())
            return fail(QStringLiteral("cannot write %1: %2").arg(staged, out.errorString()));
        // An empty text means success here; anything else is the reason. The flush comes before
        // the second hash and before any installed file is moved.
        if (const QString flushed = files::flushToDisk(staged); !flushed.isEmpty())
            return fail(flushed);
        // Checked again as it lies on the disk, which is what will be put in place.
        if (sha256OfFile(staged) != file.sha256)
            return fail(QStringLiteral("the staged copy of %1 does not match").arg(file.path));
        log(QStringLiteral("Downloaded and verified %1 (%2 bytes)").arg(file.path).arg(file.size));
    }
    return true;
}

bool Updater::swapIn(const QList<File>& files) {
    const QDir root(folder_);
    const QDir staging(root.filePath(stagingFolderName()));
    // An earlier update in this same run keeps its folder; the files of the version really
    // replaced there must not be overwritten.
    QString previousName = previousVersionFolderName(running_);
    for (int n = 2; root.exists(previousName); ++n)
        previousName = previousVersionFolderName(running_) + QStringLiteral("_%1").arg(n);
    const QDir previous(root.filePath(previousName));

    QList<Swap> done;
    // Undoes the swaps made so far. If one file could not be put back, the folder is left alone,
    // because it holds the only copy of that file. rollBack() only logs, so the reason stored by
    // fail() survives.
    const auto abort = [&](const QString& why) {
        fail(why);
        // The folder of the previous version holds nothing more once every file is back.
        if (rollBack(done))
            QDir(previous).removeRecursively();
        return false;
    };
    for (const File& file : files) {
        const QString target = root.filePath(file.path);
        const QString parent = QFileInfo(target).path();
        // Checked before mkpath(), so that no folder is created through a link leading outside,
        // and again once the real parent exists.
        if (!liesInside(nearestExisting(parent), folder_) || !QDir().mkpath(parent) ||
            !liesInside(parent, folder_))
            return abort(QStringLiteral("%1 leads outside the program folder").arg(file.path));
        const QFileInfo existing(target);
        Swap swap{target, {}};
        // Read now, because the rename below moves the old file and its permissions away.
        const bool wasExecutable = existing.exists() && isExecutable(target);
        // exists() follows links and is false for a broken one. Without isSymLink() such a link
        // would be taken for a free place.
        if (existing.exists() || existing.isSymLink()) {
            if (!existing.isFile() || existing.isSymLink())
                return abort(QStringLiteral("%1 exists and is not a plain file").arg(file.path));
            swap.kept = previous.filePath(file.path);
            QDir().mkpath(QFileInfo(swap.kept).path());
            // QFile::rename() does not overwrite, so the old file must be out of the way before
            // the staged one can take its name. If this fails, the target has not moved and needs
            // no entry in done.
            if (!QFile::rename(target, swap.kept))
                return abort(QStringLiteral("cannot keep %1 in %2").arg(file.path, previousName));
            log(QStringLiteral("Kept %1 in %2").arg(file.path, previousName));
        }
        // Recorded before the new file moves in: if that rename fails, the old file already lies
        // in the previous folder and rollBack() has to know of it.
        done.append(swap);
        if (!QFile::rename(staging.filePath(file.path), target))
            return abort(QStringLiteral("cannot put %1 in place").arg(file.path));
        const auto readable =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        const auto runnable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        // A file that was executable before stays so even when its line lacks the "x" flag.
        QFile::setPermissions(target,
                              (file.executable || wasExecutable) ? readable | runnable : readable);
        log(QStringLiteral("Replaced %1").arg(file.path));
    }
    return true;
}

bool Updater::rollBack(const QList<Swap>& done) {
    bool complete = true;
    // A file that cannot be put back does not stop the loop, so the remaining ones are still
    // restored.
    for (auto swap = done.crbegin(); swap != done.crend(); ++swap) {
        // The name must be free for the rename to succeed. For a file that was new, kept is empty
        // and this removal is the whole undo.
        QFile::remove(swap->target);
        if (!swap->kept.isEmpty() && !QFile::rename(swap->kept, swap->target)) {
            log(QStringLiteral("ROLLBACK FAILED: %1 stays at %2").arg(swap->target, swap->kept));
            complete = false;
            continue;
        }
        log(QStringLiteral("Rolled back %1").arg(swap->target));
    }
    return complete;
}

bool Updater::fail(const QString& reason) {
    failure_ = reason;
    log(QStringLiteral("Update failed: ") + reason);
    return false;
}

// Opens and closes the file for each line, so earlier lines are already written if a later step
// ends the program. When it cannot be opened the line is dropped and the update goes on.
void Updater::log(const QString& line) const {
    QFile file(QDir(folder_).filePath(logFileName()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&file);
    out << currentClock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << "  " << line
        << '\n';
}

QString Updater::serverPathOf(const QString& path) const {
    // Keeps the control path up to its last slash: "/update/x/VerKontrol.INF" and "img/my pic.jpg"
    // give "/update/x/img/my%20pic.jpg". The parts are encoded one by one, since encoding the
    // whole path would turn its slashes into "%2F".
    QString base = controlPath_.left(controlPath_.lastIndexOf(QLatin1Char('/')) + 1);
    QStringList encoded;
    for (const QString& segment : path.split(QLatin1Char('/')))
        encoded.append(QString::fromLatin1(QUrl::toPercentEncoding(segment)));
    return base + encoded.join(QLatin1Char('/'));
}

} // namespace update
