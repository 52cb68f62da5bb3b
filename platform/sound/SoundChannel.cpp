/*
 * Reads and stops a sound through the state that all copies of a handle share.
 */
#include "platform/sound/SoundChannel.h"

#include "platform/sound/SoundSystem.h"

namespace pintalo {

void SoundChannel::stop() {
    if (!state_) return;
    state_->onComplete = {};
    if (!state_->playing) return;
    state_->playing = false;
    if (state_->owner) state_->owner->channelStopped(*state_);
}

const std::string& SoundChannel::file() const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    return state_ ? state_->file : none;
}

}  // namespace pintalo
