#include "platform/installation.h"

#include <QDir>
#include <QFileInfo>

namespace installation {

QString packageMarkerName() {
    return QStringLiteral("package-installed");
}

bool installedFromPackage(const QString& programFile) {
    // The user's program folder reaches the packaged programs through links; the marker lies
    // beside the real files.
    const QString real = QFileInfo(programFile).canonicalFilePath();
    if (real.isEmpty())
        return false;
    return QFileInfo(QFileInfo(real).dir().filePath(packageMarkerName())).isFile();
}

} // namespace installation
