#pragma once

#include "support/scriptedprompts.h"

#include <QString>

// What a user sees when the disk or the database lets a command down: one error box through
// the prompts, captioned "Tellavo", that opens with the Turkish sentence of the failure and
// goes on with what to do about it. The engine's own text may follow, never stand alone.
enum class EngineFailure { DiskFull, DiskError, HeldByAnother };

inline QString engineFailureOpening(EngineFailure failure) {
    switch (failure) {
    case EngineFailure::DiskFull:
        return QStringLiteral("Diskte yer kalmadı: işlem kaydedilmedi ve geri alındı.");
    case EngineFailure::DiskError:
        return QStringLiteral("Veritabanı diske yazılırken ya da okunurken bir disk hatası oldu: "
                              "işlem kaydedilmedi.");
    case EngineFailure::HeldByAnother:
        return QStringLiteral("Veritabanı (Veri.mdb) şu anda başka bir program tarafından "
                              "kullanılıyor: işlem kaydedilmedi.");
    }
    return {};
}

inline QString engineFailureShownFault(const ScriptedPrompts& prompts, EngineFailure failure) {
    if (prompts.shown().size() != 1)
        return QStringLiteral("%1 prompts instead of one error message")
            .arg(prompts.shown().size());
    const ScriptedPrompts::Shown& shown = prompts.last();
    if (shown.kind != QLatin1String("message") || shown.icon != Prompts::Icon::Error ||
        shown.caption != QLatin1String("Tellavo"))
        return QStringLiteral("not an error message: ") + shown.text;
    const QString opening = engineFailureOpening(failure);
    // The sentence, then on a line of its own what the shop keeper can do.
    if (!shown.text.startsWith(opening + QLatin1Char('\r')) ||
        shown.text.mid(opening.size() + 1).trimmed().isEmpty())
        return QStringLiteral("not the Turkish explanation '%1': %2").arg(opening, shown.text);
    return {};
}
