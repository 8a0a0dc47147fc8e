#include "data/restorestate.h"

#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace restorestate {

namespace {

const QString liveName = QStringLiteral("Veri.mdb");
const QString pendingSuffix = QStringLiteral(".yeni");
const QString markName = QStringLiteral("GeriYukleme.ini");

// The safety copies being written when the restore stopped; the day in their names is the
// restore's, which a later start does not know.
QStringList pendingSafetyCopies(const QString& folder) {
    QStringList found;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({QStringLiteral("*_veri.mdb") + pendingSuffix}, QDir::Files | QDir::Hidden))
        found << dir.filePath(name);
    return found;
}

QString withoutPendingSuffix(const QString& path) {
    return path.left(path.size() - pendingSuffix.size());
}

QString removeLeftStaged(const QString& folder, const QStringList& pending) {
    const QString staged = stagedPath(folder);
    QStringList kept;
    for (const QString& path : pending + QStringList{staged}) {
        if (!QFile::remove(path))
            kept << QDir::toNativeSeparators(path);
    }
    const bool hasLive = QFileInfo::exists(QDir(folder).filePath(liveName));
    QString text = hasLive
                       ? QStringLiteral("Yarıda kalmış bir yedekten geri yükleme bulundu: yedek "
                                        "yüklenmemiş, veritabanı (Veri.mdb) geri yüklemeden önceki "
                                        "hâliyle duruyor.")
                       : QStringLiteral("Yarıda kalmış bir yedekten geri yükleme bulundu: yedek "
                                        "yüklenmemiş ve klasörde veritabanı (Veri.mdb) yok.");
    text += QStringLiteral("\rYedeği yüklemek için Sakrotu ile geri yüklemeyi yeniden yapın.");
    if (!kept.isEmpty())
        text += QStringLiteral("\rYarım kalan şu dosyalar silinemedi, silebilirsiniz: %1")
                    .arg(kept.join(QStringLiteral(", ")));
    return text;
}

QString namePendingSafetyCopies(const QStringList& pending) {
    QString text = QStringLiteral("Yarıda kalmış bir yedekten geri yükleme bulundu: yedek "
                                  "yüklenmiş, veritabanı (Veri.mdb) geri yüklenen yedektir.");
    for (const QString& path : pending) {
        const QString safety = withoutPendingSuffix(path);
        const QString failure = files::replace(path, safety);
        text += failure.isEmpty()
                    ? QStringLiteral("\rÖnceki veritabanının güvenlik kopyası %1 adıyla yerine "
                                     "kondu.")
                          .arg(QFileInfo(safety).fileName())
                    : QStringLiteral("\rÖnceki veritabanının güvenlik kopyası %1 dosyasında "
                                     "duruyor; adını %2 olarak değiştirin.")
                          .arg(QDir::toNativeSeparators(path), QFileInfo(safety).fileName());
    }
    return text;
}

} // namespace

QString stagedPath(const QString& folder) {
    return QDir(folder).filePath(liveName + QStringLiteral(".geriyukle"));
}

QString pendingSafetyPath(const QString& safetyCopy) {
    return safetyCopy + pendingSuffix;
}

QString settleInterruptedRestore(const QString& folder) {
    const QStringList pending = pendingSafetyCopies(folder);
    if (QFileInfo::exists(stagedPath(folder)))
        return removeLeftStaged(folder, pending);
    if (!pending.isEmpty())
        return namePendingSafetyCopies(pending);
    return {};
}

QString markRestored(const QString& folder, const QString& backupFile) {
    const QString text = QStringLiteral("[GeriYukleme]\nYedek=%1\n")
                             .arg(QString(backupFile).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    return files::writeOwnerOnly(QDir(folder).filePath(markName), text.toUtf8());
}

bool isMarkedRestored(const QString& folder) {
    return QFileInfo::exists(QDir(folder).filePath(markName));
}

void clearRestoredMark(const QString& folder) {
    QFile::remove(QDir(folder).filePath(markName));
}

} // namespace restorestate
