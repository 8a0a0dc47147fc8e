#include "app/startup.h"

#include "common/errorreport.h"
#include "data/schema.h"
#include "data/upgrade.h"
#include "platform/configuration.h"

#include <QDir>

namespace startup {

bool openSharedConnection() {
    const auto configuration = Configuration::load(QDir::currentPath());
    if (!configuration || !configuration->hasDatabasePassword())
        return false;
    try {
        setSharedConnection(schema::openChecked(QString::fromLatin1(databaseFileName),
                                                configuration->databasePassword()));
    } catch (const DatabaseError&) {
        return false;
    }
    return true;
}

bool upgradeSchema() {
    bool completed = false;
    runCommand([&] {
        upgrade::run(db());
        schema::prepareForRun(db());
        completed = true;
    });
    return completed;
}

} // namespace startup
