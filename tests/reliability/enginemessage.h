#pragma once

#include "support/scriptedprompts.h"

#include <QString>

// What a user sees when the disk or the database lets a command down: one error box through
// the prompts, captioned "Tellavo", with a text of its own. The one place that decides what
// counts as that message, should it later be tied to the exact Turkish text of each failure.
inline QString engineFailureShownFault(const ScriptedPrompts& prompts) {
    if (prompts.shown().size() != 1)
        return QStringLiteral("%1 prompts instead of one error message")
            .arg(prompts.shown().size());
    const ScriptedPrompts::Shown& shown = prompts.last();
    if (shown.kind != QLatin1String("message") || shown.icon != Prompts::Icon::Error ||
        shown.caption != QLatin1String("Tellavo") || shown.text.trimmed().isEmpty())
        return QStringLiteral("not an error message: ") + shown.text;
    return {};
}
