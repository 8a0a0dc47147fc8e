#include "common/errorreport.h"

#include "common/prompts.h"

void reportError(const QString& text) {
    prompts().message(text, QStringLiteral("Tellavo"), Prompts::Icon::Error, Prompts::Ok);
}

void runCommand(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) {
        reportError(QString::fromUtf8(error.what()));
    }
}
