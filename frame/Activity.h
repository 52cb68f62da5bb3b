#pragma once
// The members of a running activity that the shell calls. Every activity offers these;
// the ones that ask for rewarded adverts also offer RewardedUnlock.

#include <string>
#include <vector>

#include "platform/backend/ScriptCommands.h"
#include "platform/sound/SoundSystem.h"

namespace pintalo {

class ActivityProbe;
class Clip;
class DisplayObject;

class Activity {
public:
    virtual ~Activity();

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

    // The app is about to exit or lost the foreground: the open model's work is stored as
    // Back would store it, and nothing else happens.
    virtual void keepWork() {}

    // The driver's `solve`: plays the open model to its end (or part of it) as a child would,
    // with real input through `host`. The host wires the command to the running activity.
    virtual ScriptResult solve(const std::vector<std::string>& args, ScriptHost& host) {
        return ScriptResult::fail("not available");
    }
    // What checks from outside may read of the activity (null: nothing).
    virtual const ActivityProbe* probe() const { return nullptr; }

    // How many activity objects are alive now, and the most there were at once (checks that
    // one runs at a time).
    struct Census {
        int alive = 0;
        int most = 0;
    };
    static Census& census();

protected:
    Activity();

public:
    Activity(const Activity&) = delete;
    Activity& operator=(const Activity&) = delete;
};

// Activities with locked models: called inside the "RewardAdCompleted" dispatch.
class RewardedUnlock {
public:
    virtual ~RewardedUnlock() = default;
    virtual void fn_RewardAdCompleted() = 0;
};

}  // namespace pintalo
