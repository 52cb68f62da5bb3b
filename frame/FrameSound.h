#pragma once
// An activity's sound: the music and sound-effect switches and the tutorial flag as stored,
// the music (one file drawn at set-up, looped from its end while music is on) and the effects
// (played only while sound effects are on, and only when ready: an effect is never waited for).

#include <cstddef>
#include <random>
#include <string>

#include "platform/scope/Scope.h"
#include "platform/sound/SoundChannel.h"

namespace pintalo {

class KeyValueStore;
class SoundSystem;
struct FrameSettings;

class FrameSound {
public:
    FrameSound(SoundSystem& sound, const FrameSettings& settings, Scope& scope);

    // Reads the switches, storing them as on at first start, draws the music file and has it
    // and the effects readied.
    void setUp(KeyValueStore& store, std::mt19937_64& random);

    // Starts the music when music is on.
    void startMusicNow();
    // The music ended: it starts again when music is on.
    void loop();
    // The music from its beginning when music is on; otherwise stopped.
    void restartMusic();
    void toggleMusic();
    void toggleSfx();
    void playEffect(const std::string& file);
    void playEffect(std::size_t index);
    void setTutorialDone();

    // The switches, the drawn music file and its channel (never empty: silent until music
    // plays). The frame shows them under their product names (`isMusic`, `bgSoundChannel`...).
    bool music = true;
    bool sfx = true;
    bool tutorial = false;
    std::string musicFile;
    SoundChannel channel;

private:
    bool readFlag(const std::string& key);
    void storeFlag(const std::string& key, bool value);
    void startMusic();

    SoundSystem& sound_;
    const FrameSettings& settings_;
    Scope& scope_;  // the activity's life: its handlers end at teardown
    // Null until set-up: switches flipped before it are not stored.
    KeyValueStore* store_ = nullptr;
};

}  // namespace pintalo
