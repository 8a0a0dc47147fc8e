#include "support/programfolder.h"

#include "data/database.h"
#include "data/schema.h"
#include "data/serverengine.h"
#include "data/upgrade.h"
#include "platform/configuration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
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

void writeOrThrow(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// The connection words of the test server with another database named in them.
QString withDatabase(const QString& server, const QString& name) {
    QString words = server;
    words.remove(QRegularExpression(QStringLiteral("\\bdbname=\\S+")));
    return words.simplified() + QStringLiteral(" dbname=") + name;
}

// A database name no other test process or fixture of this run uses.
QString freshDatabaseName() {
    static int made = 0;
    return QStringLiteral("tellavo_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
}

void createServerDatabase(const QString& name) {
    Database::connect(ProgramFolder::testServer(), {})
        ->execute(QStringLiteral("CREATE DATABASE %1").arg(name));
}

void dropServerDatabase(const QString& name) {
    try {
        Database::connect(ProgramFolder::testServer(), {})
            ->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    } catch (const DatabaseError& error) {
        qWarning("cannot drop the test database %s: %s", qPrintable(name), error.what());
    }
}

} // namespace

QString ProgramFolder::testServer() {
    return qEnvironmentVariable("TELLAVO_TEST_SERVER");
}

ProgramFolder::ProgramFolder() : previous_(QDir::currentPath()) {
    if (!dir_.isValid())
        throw std::runtime_error("cannot make a temporary folder");
    if (testServer().isEmpty()) {
        copyOrThrow(deliveredFile(QStringLiteral("Veri.mdb")), databasePath());
        copyOrThrow(deliveredFile(Configuration::fileName()), file(Configuration::fileName()));
    } else {
        // The run names a database server: each folder gets a database of its own there,
        // made empty as the delivered file is, and the configuration that names it.
        serverDatabase_ = freshDatabaseName();
        createServerDatabase(serverDatabase_);
        writeConfiguration(QStringLiteral("3917062"));
    }
    QDir::setCurrent(path());
    // The first-use window stands in the way of most tests; those about it turn it back on.
    openDatabase()->execute(QStringLiteral("UPDATE tbluser SET Kullanim='True'"));
}

ProgramFolder::~ProgramFolder() {
    setSharedConnection(nullptr);
    QDir::setCurrent(previous_);
    if (!serverDatabase_.isEmpty())
        dropServerDatabase(serverDatabase_);
}

QString ProgramFolder::server() const {
    return serverDatabase_.isEmpty() ? QString() : withDatabase(testServer(), serverDatabase_);
}

std::unique_ptr<Database> ProgramFolder::openDatabase() const {
    return serverDatabase_.isEmpty() ? Database::open(databasePath())
                                     : schema::openServer(server(), {});
}

void ProgramFolder::openShared() {
    const auto configuration = Configuration::load(path());
    setSharedConnection(schema::openConfigured(databasePath(), configuration->databaseServer(),
                                               configuration->databasePassword()));
    upgrade::run(db());
    schema::prepareForRun(db());
}

void ProgramFolder::writeConfiguration(const QString& password) {
    if (serverDatabase_.isEmpty()) {
        writeOrThrow(file(Configuration::fileName()),
                     "[Veritabani]\nParola=" + password.toUtf8() + "\n");
        return;
    }
    // The delivered file with the folder's server database named in it.
    QFile delivered(deliveredFile(Configuration::fileName()));
    if (!delivered.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the delivered configuration file");
    QString text = QString::fromUtf8(delivered.readAll());
    text.replace(QRegularExpression(QStringLiteral("^Parola=.*$"),
                                    QRegularExpression::MultilineOption),
                 QStringLiteral("Parola=") + password);
    text.replace(QRegularExpression(QStringLiteral("^Sunucu=$"), QRegularExpression::MultilineOption),
                 QStringLiteral("Sunucu=") + server());
    writeOrThrow(file(Configuration::fileName()), text.toUtf8());
}

void ProgramFolder::writeDatabasePassword(const QString& password) {
    writeConfiguration(password);
}

ScratchDatabase::ScratchDatabase(const QString& folder) {
    if (ProgramFolder::testServer().isEmpty()) {
        db_ = Database::create(QDir(folder).filePath(QStringLiteral("t.db")));
        return;
    }
    serverDatabase_ = freshDatabaseName();
    createServerDatabase(serverDatabase_);
    db_ = Database::connect(withDatabase(ProgramFolder::testServer(), serverDatabase_), {});
    // The functions and types the program's SQL relies on, as on every server database.
    engine::ensureServerDefinitions(db_->engine());
}

ScratchDatabase::~ScratchDatabase() {
    close();
    if (!serverDatabase_.isEmpty())
        dropServerDatabase(serverDatabase_);
}

void ScratchDatabase::close() {
    db_.reset();
}
