#include "selfupdate.h"

#include "platform/installation.h"
#include "platform/update.h"

namespace sakrotu {

QVersionNumber version() {
    return QVersionNumber(1, 15);
}

QString selfUpdateControlPath() {
    return QStringLiteral("/update/Sakrotu/YedekleKontrol.INF");
}

bool updateSilently(const QString& folder, const VerifiedDownload& download,
                    const QString& programFile) {
    if (installation::installedFromPackage(programFile))
        return false;
    update::Updater updater(folder, selfUpdateControlPath(), version(), download);
    if (updater.check() != update::Updater::Check::Newer)
        return false;
    // No window follows the download: a quiet watch stands in for the progress window.
    DownloadCancel never;
    const DownloadWatch quiet{{}, &never};
    return updater.install({}, &quiet);
}

} // namespace sakrotu
