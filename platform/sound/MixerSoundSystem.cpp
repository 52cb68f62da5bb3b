/*
 * Plays sounds through SDL_mixer, giving each audible play one mixer channel. start() plays a
 * decoded file at once, parks the play in waiting_ or lets it pass as silence, and decoded() later
 * starts what was parked. The end of a chunk travels from onChannelFinished() through the main
 * queue to finished(), which checks the play's serial against slots_ before delivering the end.
 * slots_, waiting_ and sounds_ have no lock and belong to the app thread; the mixer's callback
 * reads only the Bridge.
 */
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
    // Atomic because playChunk() writes a serial on the app thread while the audio thread may be
    // reading it.
    std::array<std::atomic<uint64_t>, kChannels> serials{};
};

std::atomic<MixerSoundSystem::Bridge*> MixerSoundSystem::activeBridge_{nullptr};

MixerSoundSystem::MixerSoundSystem(MainQueue& queue, std::filesystem::path installDir)
    : SoundSystem(queue, std::move(installDir)) {
    if (activeBridge_.load()) {
        log::debug("sound: another mixer sound system is active; this one plays silence");
        // Each early return leaves open_ false, which sends every later start() to playSilently()
        // and keeps the destructor from closing a mixer this object did not open.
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
    // The bridge is filled in before it is published, and published before the callback is hooked,
    // so the first notice already finds its queue.
    activeBridge_.store(bridge_.get());
    Mix_ChannelFinished(&MixerSoundSystem::onChannelFinished);
    decoder_ = std::make_unique<SoundDecoder>(queue_, [this](const std::string& path) { decoded(path); });
    open_ = true;
}

MixerSoundSystem::~MixerSoundSystem() {
    alive_.reset();  // notices already queued find no system and do nothing
    if (open_) {
        // Unhooked under the mixer's lock: once this returns no callback is running.
        Mix_ChannelFinished(nullptr);
        // Playback ends before the chunks are freed; with the callback gone, this halt posts no
        // end notices.
        Mix_HaltChannel(-1);
        activeBridge_.store(nullptr);
        decoder_.reset();  // the file being decoded is finished first
        for (auto& [path, sound] : sounds_) {
            if (sound.chunk) Mix_FreeChunk(sound.chunk);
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
    // Read now rather than in the posted task, because the channel may have changed hands by then.
    // Say play 7 on channel 3 is stopped and play 8 takes the channel before the notice runs: the
    // notice still carries 7, so finished() drops it instead of ending play 8.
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
    // The slot is emptied before the end is delivered, so a sound started in the course of that
    // can take this channel; the local pointer keeps the state alive meanwhile.
    State channel = std::move(slot);
    slot.reset();
    deliverEnd(*channel);
}

bool MixerSoundSystem::ready(const std::string& relativePath) const {
    auto it = sounds_.find(relativePath);
    return it != sounds_.end() && it->second.readiness == Readiness::Ready;
}

void MixerSoundSystem::prepareFile(const std::string& relativePath, const std::filesystem::path& file) {
    // An entry in any state counts, including Unplayable, so a file that failed is not decoded
    // again.
    if (!open_ || sounds_.count(relativePath)) return;
    sounds_[relativePath] = Sound{};
    decoder_->request(relativePath, file);
}

void MixerSoundSystem::decoded(const std::string& relativePath) {
    auto result = decoder_->take(relativePath);
    if (!result) return;
    Sound& sound = sounds_[relativePath];
    sound.chunk = result->chunk;
    sound.readiness = sound.chunk ? Readiness::Ready : Readiness::Unplayable;
    if (!sound.chunk) reportUnplayable(relativePath, result->error);

    // Collected first and started after the erase, so waiting_ is not being rewritten while plays
    // start. Entries no longer playing are dropped.
    std::vector<State> starting;
    std::erase_if(waiting_, [&](const State& channel) {
        if (channel->file != relativePath) return false;
        if (channel->playing) starting.push_back(channel);
        return true;
    });
    for (const State& channel : starting) {
        if (sound.chunk) playChunk(channel, sound.chunk);
        else playSilently(channel);
    }
}

// Chooses by the state of the file. One first asked for here is requested by prepareFile() and
// lands in the Decoding case: with Wait the play joins waiting_, otherwise this play is silent
// while the decode goes on for later ones.
void MixerSoundSystem::start(const State& channel, const std::filesystem::path& file, IfNotReady late) {
    if (!open_ || file.empty()) {
        playSilently(channel);
        return;
    }
    prepareFile(channel->file, file);
    const Sound& sound = sounds_[channel->file];
    switch (sound.readiness) {
        case Readiness::Ready:
            playChunk(channel, sound.chunk);
            return;
        case Readiness::Unplayable:
            playSilently(channel);
            return;
        case Readiness::Decoding:
            if (late == IfNotReady::Wait) {
                waiting_.push_back(channel);
            } else {
                log::debug("sound: \"" + channel->file + "\" is not decoded yet; this play of it is skipped");
                playSilently(channel);
            }
            return;
    }
}

void MixerSoundSystem::playChunk(const State& channel, Mix_Chunk* chunk) {
    // The index of a slot is also its mixer channel number, and kChannels stands for none free. A
    // slot stays taken until finished() has run on the app thread, so a channel that has just gone
    // quiet can still count as busy.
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
    // Stored before playback begins, since a very short chunk could finish and have its serial
    // read by the callback straight away.
    bridge_->serials[free].store(channel->serial);
    if (Mix_PlayChannel(static_cast<int>(free), chunk, 0) < 0) {
        log::debug("sound: cannot play \"" + channel->file + "\" (" + Mix_GetError() + ")");
        playSilently(channel);
        return;
    }
    slots_[free] = channel;
}

// A play is waiting, in a slot, or silent; for a silent one both searches find nothing.
void MixerSoundSystem::stopped(detail::ChannelState& channel) {
    std::erase_if(waiting_, [&](const State& waiting) { return waiting.get() == &channel; });
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].get() == &channel) {
            slots_[i].reset();  // first, so the halt's own notice is stale
            Mix_HaltChannel(static_cast<int>(i));
            return;
        }
    }
}

void MixerSoundSystem::stoppedAll() {
    waiting_.clear();
    // Emptied before the halt, as in stopped(), so the notices it causes match no play.
    for (auto& slot : slots_) slot.reset();
    if (open_) Mix_HaltChannel(-1);
}

}  // namespace pintalo
