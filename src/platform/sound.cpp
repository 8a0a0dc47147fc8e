/*
 * Starts short sound files and returns to the caller while they play. Callers get the player from
 * sounds(), which hands out the installed replacement while there is one and otherwise a player
 * built on first use.
 */
#include "platform/sound.h"

#include <QDir>
#include <QFileInfo>
#include <map>
#include <QSoundEffect>
#include <QUrl>
#include <memory>

namespace {

// Plays through Qt Multimedia; each file is loaded once and kept for the run.
class SystemSoundPlayer final : public SoundPlayer {
public:
    void play(const QString& file) override {
        const QString path = QFileInfo(file).absoluteFilePath();
        if (!QFileInfo::exists(path))
            return;
        // For a new path, operator[] inserts an empty pointer, so the effect below is created once
        // per absolute path.
        std::unique_ptr<QSoundEffect>& effect = effects_[path];
        if (!effect) {
            effect = std::make_unique<QSoundEffect>();
            effect->setSource(QUrl::fromLocalFile(path));
        }
        effect->play();
    }

private:
    std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
};

SoundPlayer* installed = nullptr;

} // namespace

SoundPlayer& sounds() {
    static SystemSoundPlayer system;
    return installed ? *installed : system;
}

void installSoundPlayer(SoundPlayer* replacement) { installed = replacement; }

void playCashSound() { sounds().play(QDir::current().filePath(QStringLiteral("ses_kasa.wav"))); }
