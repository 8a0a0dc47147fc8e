#pragma once

#include "platform/sound.h"

#include <QStringList>

// Records the sounds the code under test plays, instead of playing them.
class RecordingSounds final : public SoundPlayer {
public:
    RecordingSounds() { installSoundPlayer(this); }
    ~RecordingSounds() override { installSoundPlayer(nullptr); }
    void play(const QString& file) override { played.append(file); }
    QStringList played;
};
