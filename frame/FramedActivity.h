#pragma once
// The activity contract answered by an activity's frame: an activity made of an
// ActivityFrame derives from one of these and hands over its frame, instead of writing the
// same forwarding members in every activity.

#include "frame/Activity.h"
#include "frame/ActivityFrame.h"

namespace pintalo {

class FramedActivity : public Activity {
public:
    void setHome(Clip& clip, DisplayObject& homeButton) override { frame().setHome(clip, homeButton); }
    void bt_back() override { frame().bt_back(); }
    void checkInter(bool interstitialLoaded) override { frame().checkInter(interstitialLoaded); }
    void play_bg_sound() override { frame().play_bg_sound(); }
    void removeAllStuff() override { frame().removeAllStuff(); }
    SoundChannel& bgSoundChannel() override { return frame().bgSoundChannel(); }
    const std::string& flurryParent() const override { return frame().flurryParent(); }
    const std::string& flurryAction() const override { return frame().flurryAction(); }
    void keepWork() override { frame().keepWork(); }

    // The activity's frame: the one way in for the activity's own code, tests and tools.
    virtual ActivityFrame& frame() = 0;
    virtual const ActivityFrame& frame() const = 0;
};

// For the activities that ask for rewarded adverts.
class FramedActivityWithRewards : public FramedActivity, public RewardedUnlock {
public:
    void fn_RewardAdCompleted() override { frame().fn_RewardAdCompleted(); }
};

}  // namespace pintalo
