#include "platform/sound/MixerSoundSystem.h"

#include <SDL.h>

#include "platform/log/Log.h"
#include "platform/queue/MainQueue.h"

namespace pintalo {

// What the audio thread may touch: the queue to post to, a weak reference to the system, and
// the serial of the play that owns each mixer channel.
struct MixerSoundSystem::Bridge {
    MainQueue* queue = nullptr;
    std::weak_ptr<MixerSoundSystem*> alive;
    std::array<std::atomic<uint64_t>, kChannels> serials{};
};

std::atomic<MixerSoundSystem::Bridge*> MixerSoundSystem::activeBridge_{nullptr};

MixerSoundSystem::MixerSoundSystem(MainQueue& queue, std::filesystem::path installDir)
    : SoundSystem(queue, std::move(installDir)) {
    if (activeBridge_.load()) {
        log::debug("sound: another mixer sound system is active; this one plays silence");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warning(std::string("sound: no audio (") + SDL_GetError() + "); every sound plays as silence");
        return;
    }
    audioSubsystem_ = true;
    const int decoders = Mix_Init(MIX_INIT_MP3);
    mixerInit_ = decoders != 0;
    if (!(decoders & MIX_INIT_MP3)) {
        log::debug(std::string("sound: no MP3 decoder (") + Mix_GetError() + ")");
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        log::warning(std::string("sound: cannot open the audio device (") + Mix_GetError() +
                   "); every sound plays as silence");
        return;
    }
    Mix_AllocateChannels(kChannels);
    bridge_ = std::make_unique<Bridge>();
    bridge_->queue = &queue_;
    alive_ = std::make_shared<MixerSoundSystem*>(this);
    bridge_->alive = alive_;
    activeBridge_.store(bridge_.get());
    Mix_ChannelFinished(&MixerSoundSystem::onChannelFinished);
    open_ = true;
}

MixerSoundSystem::~MixerSoundSystem() {
    alive_.reset();  // notices already queued find no system and do nothing
    if (open_) {
        // Unhooked under the mixer's lock: once this returns no callback is running.
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        activeBridge_.store(nullptr);
        for (auto& [path, chunk] : chunks_) {
            if (chunk) Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
    }
    if (mixerInit_) Mix_Quit();
    if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// On the audio thread (or inside Mix_HaltChannel on the app thread), under the mixer's lock.
void MixerSoundSystem::onChannelFinished(int mixerChannel) {
    Bridge* bridge = activeBridge_.load();
    if (!bridge || mixerChannel < 0 || mixerChannel >= kChannels) return;
    const uint64_t serial = bridge->serials[static_cast<size_t>(mixerChannel)].load();
    std::weak_ptr<MixerSoundSystem*> alive = bridge->alive;
    bridge->queue->post([alive, mixerChannel, serial] {
        if (auto self = alive.lock()) (*self)->finished(mixerChannel, serial);
    });
}

void MixerSoundSystem::finished(int mixerChannel, uint64_t serial) {
    State& slot = slots_[static_cast<size_t>(mixerChannel)];
    // A notice for a play that was stopped, or whose channel has since been reused, is stale.
    if (!slot || slot->serial != serial) return;
    State channel = std::move(slot);
    slot.reset();
    deliverEnd(*channel);
}

Mix_Chunk* MixerSoundSystem::chunkFor(const std::string& relativePath, const std::filesystem::path& file) {
    if (auto it = chunks_.find(relativePath); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) reportUnplayable(relativePath, Mix_GetError());
    chunks_[relativePath] = chunk;
    return chunk;
}

void MixerSoundSystem::start(const State& channel, const std::filesystem::path& file) {
    if (!open_ || file.empty()) {
        playSilently(channel);
        return;
    }
    Mix_Chunk* chunk = chunkFor(channel->file, file);
    if (!chunk) {
        playSilently(channel);
        return;
    }
    size_t free = kChannels;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i]) {
            free = i;
            break;
        }
    }
    if (free == kChannels) {
        log::debug("sound: all " + std::to_string(kChannels) + " channels busy; \"" + channel->file +
                   "\" plays as silence");
        playSilently(channel);
        return;
    }
    bridge_->serials[free].store(channel->serial);
    if (Mix_PlayChannel(static_cast<int>(free), chunk, 0) < 0) {
        log::debug("sound: cannot play \"" + channel->file + "\" (" + Mix_GetError() + ")");
        playSilently(channel);
        return;
    }
    slots_[free] = channel;
}

void MixerSoundSystem::stopped(detail::ChannelState& channel) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].get() == &channel) {
            slots_[i].reset();  // first, so the halt's own notice is stale
            Mix_HaltChannel(static_cast<int>(i));
            return;
        }
    }
}

void MixerSoundSystem::stoppedAll() {
    for (auto& slot : slots_) slot.reset();
    if (open_) Mix_HaltChannel(-1);
}

}  // namespace pintalo
