#include "common/errorreport.h"

#include "common/prompts.h"
#include "data/database.h"
#include "data/enginefailures.h"

namespace {

// Every command starts and ends with the connection in autocommit: a transaction that a
// failure left open would swallow every later command and never be saved.
void closeUnfinishedTransaction() {
    if (hasSharedConnection() && db().rollBackUnfinishedTransaction())
        throw DatabaseError(QStringLiteral("Yarım kalan bir işlem geri alındı; son işlemi "
                                           "lütfen tekrar yapınız."));
}

} // namespace

void reportError(const QString& text) {
    prompts().message(text, QStringLiteral("Tellavo"), Prompts::Icon::Error, Prompts::Ok);
}

void runCommand(const std::function<void()>& command) {
    try {
        closeUnfinishedTransaction();
        command();
        closeUnfinishedTransaction();
    } catch (const DatabaseError& error) {
        reportError(enginefailures::userText(error));
    } catch (const std::exception& error) {
        reportError(QString::fromUtf8(error.what()));
    }
}
