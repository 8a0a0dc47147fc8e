// Writes the delivered empty database from the schema code, with the database password of
// the delivered configuration file. Run by the build; no binary database is kept in sources.
#include "data/schema.h"
#include "platform/configuration.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_empty_database OUTPUT CONFIG_FOLDER\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    const auto configuration = Configuration::load(QString::fromLocal8Bit(argv[2]));
    if (!configuration || !configuration->hasDatabasePassword()) {
        std::fprintf(stderr, "no database password in the configuration file\n");
        return 1;
    }
    const QString temporary = output + QStringLiteral(".new");
    QFile::remove(temporary);
    try {
        schema::createEmptyDatabase(temporary, configuration->databasePassword());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        QFile::remove(temporary);
        return 1;
    }
    QFile::remove(output);
    return QFile::rename(temporary, output) ? 0 : 1;
}
