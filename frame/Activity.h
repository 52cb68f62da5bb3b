#pragma once
// The members of a running activity that the shell calls. Every activity offers these;
// the ones that ask for rewarded adverts also offer RewardedUnlock.

#include <string>

#include "platform/sound/SoundSystem.h"

namespace pintalo {

class Clip;
class DisplayObject;

class Activity {
public:
    virtual ~Activity() = default;

    // Takes over the package's root clip (already on the stage) and the home button.
    virtual void setHome(Clip& clip, DisplayObject& homeButton) = 0;
    // The device back key in the play view (no button tap is passed).
    virtual void bt_back() = 0;
    // Inside the "checkForInterstitial" dispatch: runs the pending continuation.
    virtual void checkInter(bool interstitialLoaded) = 0;
    // Restarts the music from its beginning when music is on; otherwise stops it.
    virtual void play_bg_sound() = 0;
    // Cancels timers, removes what the activity put on the stage, stops all sound.
    virtual void removeAllStuff() = 0;
    // Never empty: a silent channel until music plays.
    virtual SoundChannel& bgSoundChannel() = 0;
    // The analytics report being sent, read during "FlurryEvent".
    virtual const std::string& flurryParent() const = 0;
    virtual const std::string& flurryAction() const = 0;
};

// Activities with locked models: called inside the "RewardAdCompleted" dispatch.
class RewardedUnlock {
public:
    virtual ~RewardedUnlock() = default;
    virtual void fn_RewardAdCompleted() = 0;
};

}  // namespace pintalo
