#include "support/scriptedprompts.h"

#include "data/database.h"

#include <QPrinter>
#include <QTest>

ScriptedPrompts::Answer ScriptedPrompts::nextAnswer(const Shown& shown) {
    shown_.append(shown);
    // Questions come before a command's transaction and messages after it: a prompt that
    // waits for the user while the write lock is held keeps every other program out.
    if (hasSharedConnection() && !db().inAutocommit())
        QTest::qFail(qPrintable(QStringLiteral("%1 shown while a transaction is open: %2")
                                    .arg(shown.kind, shown.text)),
                     __FILE__, __LINE__);
    if (answers_.empty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected %1: %2 / %3")
                                    .arg(shown.kind, shown.caption, shown.text)),
                     __FILE__, __LINE__);
        return {};
    }
    Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

Prompts::Button ScriptedPrompts::message(const QString& text, const QString& caption, Icon icon,
                                         Buttons buttons) {
    const Answer answer = nextAnswer({QStringLiteral("message"), text, caption, icon, buttons});
    if (answer.button)
        return *answer.button;
    return buttons.testFlag(No) ? No : (buttons.testFlag(Cancel) ? Cancel : Ok);
}

std::optional<QString> ScriptedPrompts::input(const QString& caption, const QString& prompt,
                                              const QString&) {
    const Answer answer = nextAnswer({QStringLiteral("input"), prompt, caption, Icon::None, {}});
    return answer.hasText ? std::optional<QString>(answer.text) : std::nullopt;
}

QString ScriptedPrompts::nextPath(const QString& kind, const QString& caption,
                                  const QString& offered) {
    return nextAnswer({kind, offered, caption, Icon::None, {}}).text;
}

QString ScriptedPrompts::openFile(const QString& caption, const QString& folder, const QString&) {
    return nextPath(QStringLiteral("openFile"), caption, folder);
}

QString ScriptedPrompts::saveFile(const QString& caption, const QString& folder, const QString&) {
    return nextPath(QStringLiteral("saveFile"), caption, folder);
}

QString ScriptedPrompts::chooseFolder(const QString& caption, const QString& folder) {
    return nextPath(QStringLiteral("folder"), caption, folder);
}

bool ScriptedPrompts::choosePrintSettings(QPrinter&, int, int) {
    return nextAnswer({QStringLiteral("print"), QString(), QString(), Icon::None, {}}).button == Ok;
}

bool ScriptedPrompts::choosePageSetup(QPrinter&) {
    return nextAnswer({QStringLiteral("pageSetup"), QString(), QString(), Icon::None, {}}).button ==
           Ok;
}
