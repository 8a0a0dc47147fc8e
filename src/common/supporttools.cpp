/*
 * Finds the support programs in the working directory, offers to download a missing one, and
 * starts them as detached processes. openSupportProgram chooses between startIfPresent and
 * downloadAndStart; both build the path with pathInWorkingDirectory and launch through
 * programStarter(), so an installed starter sees every launch. The current directory is read again
 * on each call and is not remembered.
 */
#include "common/supporttools.h"

#include "common/prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

struct ProgramFile {
    QString fileName;   // in the working directory
    QString serverPath; // on the maker's server
};

// The one place that names the programs. Executables carry ".exe" only where the platform
// asks for it; the remote-support tool is saved under a lower-case name, as it always was.
ProgramFile programFile(SupportProgram program) {
#ifdef Q_OS_WIN
    const QString suffix = QStringLiteral(".exe");
#else
    const QString suffix;
#endif
    switch (program) {
    case SupportProgram::Sakrotu:
        return {QStringLiteral("Sakrotu") + suffix, QStringLiteral("/destek/Sakrotu") + suffix};
    case SupportProgram::AnyDesk:
        return {QStringLiteral("anydesk") + suffix, QStringLiteral("/destek/AnyDesk") + suffix};
    case SupportProgram::Alpemix:
        return {QStringLiteral("alpemix") + suffix, QStringLiteral("/destek/alpemix") + suffix};
    }
    // Each enum value returns above, so a new SupportProgram needs its own case before it may be
    // passed in.
    Q_UNREACHABLE();
}

QString pathInWorkingDirectory(SupportProgram program) {
    return QDir::current().absoluteFilePath(programFile(program).fileName);
}

class DetachedProcessStarter final : public ProgramStarter {
public:
    bool start(const QString& programPath) override {
        return QProcess::startDetached(programPath, {}, QDir::currentPath());
    }
};

// Null stands for the detached processes that programStarter() supplies.
ProgramStarter* installedStarter = nullptr;

bool downloadAndStart(SupportProgram program, const VerifiedDownload& download) {
    const QString path = pathInWorkingDirectory(program);
    // The download shows its own progress window, with "İptal".
    const DownloadResult result = download.fetch(programFile(program).serverPath, path);
    // The technical reason goes to the log only; the user sees the general message with the
    // address appended. Nothing is started after a failed download.
    if (!result.ok) {
        qWarning("Download failed: %s", qUtf8Printable(result.failure));
        showMessage(QStringLiteral("İndirme işlemi sırasında hata oluştu.") + result.address,
                    QStringLiteral("Tellavo"), Prompts::Icon::None);
        return false;
    }
    return programStarter().start(path);
}

} // namespace

ProgramStarter& programStarter() {
    // Created on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static DetachedProcessStarter processes;
    return installedStarter ? *installedStarter : processes;
}

void installProgramStarter(ProgramStarter* replacement) {
    installedStarter = replacement;
}

bool startIfPresent(SupportProgram program) {
    const QString path = pathInWorkingDirectory(program);
    // A directory of that name does not count as present, and the starter is not called unless the
    // file exists.
    return QFileInfo(path).isFile() && programStarter().start(path);
}

bool openSupportProgram(SupportProgram program) {
    // The configuration is loaded from the working directory on each call, even when the program
    // is already there.
    return openSupportProgram(program, VerifiedDownload(Configuration::load(QDir::currentPath())));
}

bool openSupportProgram(SupportProgram program, const VerifiedDownload& download) {
    if (QFileInfo(pathInWorkingDirectory(program)).isFile())
        return startIfPresent(program);
    // Declining gives false, the same answer as a failed download or start.
    if (!askYesNo(QStringLiteral("Uygulama bulunamadı. Sunucudan İndirilsin mi?"),
                  QStringLiteral("İndirme Uyarısı")))
        return false;
    return downloadAndStart(program, download);
}
