#include "app/startup.h"

#include "common/errorreport.h"
#include "common/prompts.h"
#include "data/restorestate.h"
#include "data/schema.h"
#include "data/upgrade.h"
#include "platform/configuration.h"

#include <QDir>
#include <QFileInfo>

namespace startup {

void settleInterruptedRestore(const QString& folder) {
    const QString what = restorestate::settleInterruptedRestore(folder);
    if (!what.isEmpty())
        showMessage(what, QStringLiteral("Yedekten Geri Yükleme"), Prompts::Icon::Warning);
}

namespace {

std::optional<Configuration> configurationOf(const QString& folder, QString* failure) {
    if (!Configuration::exists(folder))
        return std::nullopt;
    return Configuration::load(folder, failure);
}

} // namespace

QString openSharedConnection() {
    const QString folder = QDir::currentPath();
    const QString database = QDir(folder).filePath(QString::fromLatin1(databaseFileName));
    QString failure;
    std::optional<Configuration> configuration = configurationOf(folder, &failure);
    if (!failure.isEmpty())
        return failure;
    const QString server = configuration ? configuration->databaseServer() : QString();
    // A folder without the database is not the program's folder: nothing is written there.
    // A shop on a server keeps only its configuration in the folder.
    if (server.isEmpty()) {
        if (!QFileInfo::exists(database))
            return QStringLiteral("Veritabanı dosyası yok: %1").arg(database);
        if (!configuration) {
            if (!Configuration::writeDefaults(folder, &failure))
                return failure;
            configuration = Configuration::load(folder, &failure);
            if (!configuration)
                return failure;
        }
        if (!configuration->hasDatabasePassword())
            return QStringLiteral("Yapılandırma dosyasında veritabanı parolası yok: %1")
                .arg(QDir(folder).filePath(Configuration::fileName()));
    }
    try {
        setSharedConnection(schema::openConfigured(QString::fromLatin1(databaseFileName), server,
                                                   configuration->databasePassword()));
    } catch (const DatabaseError& error) {
        return error.text();
    }
    return {};
}

QString openedDatabaseText() {
    if (!hasSharedConnection())
        return {};
    const QString where = db().path();
    return QStringLiteral("Veritabanı: %1")
        .arg(QFileInfo(where).isAbsolute() ? QFileInfo(where).fileName() : where);
}

UpgradeResult upgradeSchema() {
    UpgradeResult result;
    runCommand([&result] {
        try {
            upgrade::run(db());
            schema::prepareForRun(db());
            result.completed = true;
        } catch (const DatabaseError& error) {
            // Other database errors go on to runCommand, and completed stays false in both cases.
            if (!schema::isWriteFailure(error))
                throw;
            result.writeFailure = QStringLiteral("Veritabanına yazılamıyor: %1").arg(error.text());
        }
    });
    return result;
}

bool isProgramFolder(const QString& folder) {
    const QDir dir(folder);
    // While a restore puts a backup in place the database may be gone for a moment, but the
    // lock file is there.
    if (QFileInfo::exists(dir.filePath(QString::fromLatin1(databaseFileName))) ||
        QFileInfo::exists(dir.filePath(FolderLock::fileName())))
        return true;
    // A shop on a server: the folder holds the configuration that names it.
    const auto configuration = configurationOf(folder, nullptr);
    return configuration && !configuration->databaseServer().isEmpty();
}

std::unique_ptr<FolderLock> lockProgramFolder(const QString& folder) {
    auto lock = std::make_unique<FolderLock>(folder, FolderLock::Kind::Shared);
    // The caller has to keep the returned object for as long as the folder should stay locked.
    if (lock->outcome() != FolderLock::Outcome::Busy)
        return lock;
    showMessage(QStringLiteral("Veritabanı şu anda yedekten geri yükleniyor.\rProgram "
                               "kapanacaktır. Geri yükleme bitince tekrar açın."),
                QStringLiteral("Önemli uyarı"), Prompts::Icon::Information);
    return nullptr;
}

} // namespace startup
