#pragma once

#include <QString>

// The program's sounds. A sound is played without waiting for it; one that cannot be
// played (no file, no sound device) is simply not heard and nothing is reported.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString& file) = 0;
};

// The player of the run: the system's sound output unless another one was installed (tests
// install one that records instead of playing).
SoundPlayer& sounds();
void installSoundPlayer(SoundPlayer* replacement);

// The till's sound after money is taken: "ses_kasa.wav" of the program folder.
void playCashSound();
