/*
 * Keeps the bookkeeping shared by sound systems, while a derived class makes the actual sound
 * through virtual hooks. A play builds one shared channel state, notes it weakly in live_, hands
 * it to start() and returns a handle to it. Stopping and destruction reach the channels through
 * that list, and a channel ends through deliverEnd.
 */
#include "platform/sound/SoundSystem.h"

#include <algorithm>
#include <utility>

#include "platform/files/SafePath.h"
#include "platform/log/Log.h"
#include "platform/queue/MainQueue.h"

namespace pintalo {

SoundSystem::SoundSystem(MainQueue& queue, std::filesystem::path installDir)
    : queue_(queue), installDir_(std::move(installDir)) {}

SoundSystem::~SoundSystem() {
    // The derived part is already destroyed here, so stoppedAll() cannot be called; only states
    // still held elsewhere are updated.
    for (auto& weak : live_) {
        if (auto state = weak.lock()) {
            state->playing = false;
            state->onComplete = {};
            state->owner = nullptr;
        }
    }
}

SoundChannel SoundSystem::play(const std::string& relativePath, std::function<void()> onComplete) {
    return startChannel(relativePath, std::move(onComplete), IfNotReady::Wait);
}

SoundChannel SoundSystem::playEffect(const std::string& relativePath) {
    return startChannel(relativePath, {}, IfNotReady::Skip);
}

void SoundSystem::prepare(const std::vector<std::string>& relativePaths) {
    for (const std::string& path : relativePaths) {
        if (auto file = resolveInside(installDir_, path)) prepareFile(path, *file);
        else reportUnplayable(path, "path outside the installation directory");
    }
}

void SoundSystem::prepareFile(const std::string&, const std::filesystem::path&) {}

SoundChannel SoundSystem::startChannel(const std::string& relativePath, std::function<void()> onComplete,
                                       IfNotReady late) {
    auto state = std::make_shared<detail::ChannelState>();
    state->file = relativePath;
    state->playing = true;
    state->onComplete = std::move(onComplete);
    state->owner = this;
    state->serial = nextSerial_++;

    // Each play first drops the entries whose state is gone, so the list does not grow with every
    // sound ever played.
    std::erase_if(live_, [](const auto& weak) { return weak.expired(); });
    live_.push_back(state);

    if (auto file = resolveInside(installDir_, relativePath)) {
        start(state, *file, late);
    } else {
        reportUnplayable(relativePath, "path outside the installation directory");
        start(state, {}, late);
    }
    return SoundChannel(state);
}

void SoundSystem::stopAll() {
    for (auto& weak : live_) {
        if (auto state = weak.lock()) {
            state->playing = false;
            state->onComplete = {};
        }
    }
    // The hook runs after the marking, so an implementation finds no channel in live_ still
    // playing.
    stoppedAll();
}

void SoundSystem::deliverEnd(detail::ChannelState& channel) {
    channel.playing = false;
    // The completion is moved out before it runs, so a second call finds it empty, and it may
    // itself start or stop sounds.
    auto done = std::exchange(channel.onComplete, {});
    if (done) done();
}

void SoundSystem::playSilently(const State& channel) {
    // Holding the state keeps the completion alive even if the caller dropped its handle; a
    // stop or the system's end clears the completion first.
    queue_.post([channel] {
        if (channel->playing) deliverEnd(*channel);
    });
}

void SoundSystem::reportUnplayable(const std::string& relativePath, const std::string& why) {
    // Only the first reason for a path is logged: one refused in prepare() stays quiet when played
    // later.
    if (std::find(reported_.begin(), reported_.end(), relativePath) != reported_.end()) return;
    reported_.push_back(relativePath);
    log::debug("sound: cannot play \"" + relativePath + "\" (" + why + "); it plays as silence");
}

}  // namespace pintalo
