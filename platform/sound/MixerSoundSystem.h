#pragma once
// Sound playback through SDL_mixer (MP3 and the other formats it decodes). Decoded sounds are
// cached by path for the life of the system. Without an audio device (or when SDL_mixer cannot
// start) every sound plays as silence, with one log line.
//
// SDL_mixer reports a finished channel on its audio thread; the notice is posted to the
// MainQueue and the completion runs there. SDL_mixer is process-wide, so only one
// MixerSoundSystem may exist at a time; a second one plays silence.

#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <map>
#include <memory>

#include "platform/sound/SoundSystem.h"

namespace pintalo {

class MixerSoundSystem : public SoundSystem {
public:
    static constexpr int kChannels = 32;

    MixerSoundSystem(MainQueue& queue, std::filesystem::path installDir);
    ~MixerSoundSystem() override;

    // False when there is no audio device and everything plays as silence.
    bool hasDevice() const { return open_; }

protected:
    void start(const State& channel, const std::filesystem::path& file) override;
    void stopped(detail::ChannelState& channel) override;
    void stoppedAll() override;

private:
    struct Bridge;
    static std::atomic<Bridge*> activeBridge_;
    static void onChannelFinished(int mixerChannel);
    void finished(int mixerChannel, uint64_t serial);
    Mix_Chunk* chunkFor(const std::string& relativePath, const std::filesystem::path& file);

    bool audioSubsystem_ = false;
    bool mixerInit_ = false;
    bool open_ = false;
    std::unique_ptr<Bridge> bridge_;
    std::shared_ptr<MixerSoundSystem*> alive_;
    std::array<State, kChannels> slots_{};
    std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: the file could not be decoded
};

}  // namespace pintalo
