#pragma once
// Sound playback through SDL_mixer (MP3 and the other formats it decodes). Files are decoded
// on the decoder's thread (SoundDecoder), never on the app thread, and kept by path for the
// life of the system; music asked for meanwhile starts once its file is decoded. Without an
// audio device (or when SDL_mixer cannot start) every sound plays as silence, with one log
// line.
//
// SDL_mixer reports a finished channel on its audio thread; the notice is posted to the
// MainQueue and the completion runs there. SDL_mixer is process-wide, so only one
// MixerSoundSystem may exist at a time; a second one plays silence.

#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "platform/sound/SoundDecoder.h"
#include "platform/sound/SoundSystem.h"

namespace pintalo {

class MixerSoundSystem : public SoundSystem {
public:
    static constexpr int kChannels = 32;

    MixerSoundSystem(MainQueue& queue, std::filesystem::path installDir);
    ~MixerSoundSystem() override;

    // False when there is no audio device and everything plays as silence.
    bool hasDevice() const { return open_; }
    // Whether the file has been decoded and plays at once.
    bool ready(const std::string& relativePath) const;

protected:
    void start(const State& channel, const std::filesystem::path& file, IfNotReady late) override;
    void prepareFile(const std::string& relativePath, const std::filesystem::path& file) override;
    void stopped(detail::ChannelState& channel) override;
    void stoppedAll() override;

private:
    struct Bridge;
    static std::atomic<Bridge*> activeBridge_;
    static void onChannelFinished(int mixerChannel);
    void finished(int mixerChannel, uint64_t serial);
    // A file's decode finished: music waiting for it starts.
    void decoded(const std::string& relativePath);
    void playChunk(const State& channel, Mix_Chunk* chunk);

    enum class Readiness { Decoding, Ready, Unplayable };
    struct Sound {
        Readiness readiness = Readiness::Decoding;
        Mix_Chunk* chunk = nullptr;
    };

    bool audioSubsystem_ = false;
    bool mixerInit_ = false;
    bool open_ = false;
    std::unique_ptr<Bridge> bridge_;
    std::shared_ptr<MixerSoundSystem*> alive_;
    std::array<State, kChannels> slots_{};
    std::map<std::string, Sound> sounds_;  // every file asked for, by path
    std::vector<State> waiting_;            // music asked for before its file was decoded
    std::unique_ptr<SoundDecoder> decoder_;  // while the mixer is open
};

}  // namespace pintalo
