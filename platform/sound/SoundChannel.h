#pragma once
// A handle to one playing sound. Copies share the channel; a default-constructed channel is the
// silent channel: never playing, and always safe to stop.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace pintalo {

class SoundSystem;

namespace detail {
// What a channel handle and its sound system share. Only the app thread touches it.
struct ChannelState {
    std::string file;
    bool playing = false;
    // Cleared by stop() and stopAll(), so a stopped channel never reports its end, even when
    // the end had already happened and its notice was still on the way.
    std::function<void()> onComplete;
    SoundSystem* owner = nullptr;  // nulled when the system goes away
    uint64_t serial = 0;           // unique per play within the owner
};
}  // namespace detail

class SoundChannel {
public:
    SoundChannel() = default;
    explicit SoundChannel(std::shared_ptr<detail::ChannelState> state) : state_(std::move(state)) {}

    // Stops the sound; its completion will not be called. No effect on a channel that has
    // ended or was never started.
    void stop();
    bool isPlaying() const { return state_ && state_->playing; }
    // The sound's path as given to play(); empty for the silent channel.
    const std::string& file() const;

private:
    std::shared_ptr<detail::ChannelState> state_;
};

}  // namespace pintalo
