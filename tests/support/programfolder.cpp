/*
 * Gives a test its own program folder on disk and the shared database connection that goes with
 * it. The constructor copies the files, switches the working directory and updates tbluser through
 * a connection of its own. openShared is a separate step, so a test can change the files first,
 * and the destructor undoes the shared state.
 */
#include "support/programfolder.h"

#include "data/database.h"
#include "data/schema.h"
#include "data/upgrade.h"
#include "platform/configuration.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace {

QString deliveredFile(const QString& name) {
    return QDir(qEnvironmentVariable("TELLAVO_DELIVERED")).filePath(name);
}

void copyOrThrow(const QString& from, const QString& to) {
    if (!QFile::copy(from, to))
        throw std::runtime_error(QString("cannot copy " + from + " to " + to).toStdString());
    // QFile::copy carries permissions over, so a read-only source would otherwise leave a copy
    // that cannot be written.
    QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

ProgramFolder::ProgramFolder() : previous_(QDir::currentPath()) {
    if (!dir_.isValid())
        throw std::runtime_error("cannot make a temporary folder");
    copyOrThrow(deliveredFile(QStringLiteral("Veri.mdb")), databasePath());
    copyOrThrow(deliveredFile(Configuration::fileName()), file(Configuration::fileName()));
    QDir::setCurrent(path());
    // The first-use window stands in the way of most tests; those about it turn it back on.
    Database::open(databasePath())->execute(QStringLiteral("UPDATE tbluser SET Kullanim='True'"));
}

ProgramFolder::~ProgramFolder() {
    // The connection and working directory are released before dir_, destroyed after this body,
    // removes the folder.
    setSharedConnection(nullptr);
    QDir::setCurrent(previous_);
}

void ProgramFolder::openShared() {
    const auto configuration = Configuration::load(path());
    // The password is read from the configuration file, so writeDatabasePassword must come before
    // openShared to take effect.
    setSharedConnection(schema::openChecked(databasePath(), configuration->databasePassword()));
    upgrade::run(db());
    schema::prepareForRun(db());
}

void ProgramFolder::writeDatabasePassword(const QString& password) {
    QFile config(file(Configuration::fileName()));
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the configuration file");
    config.write(("[Veritabani]\nParola=" + password + "\n").toUtf8());
}
