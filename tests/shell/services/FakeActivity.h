/*
 * Keeps the names of the received calls in a list, in order, and leaves the analytics texts open
 * for a test to set. The two classes differ in one way that matters: just one of them also
 * implements RewardedUnlock, so a reward can be tried on both kinds of activity.
 */
#pragma once
// A stand-in for a running activity: records what the shell calls on it.

#include <string>
#include <vector>

#include "frame/Activity.h"

namespace pintalo::test {

class FakeActivity : public Activity, public RewardedUnlock {
public:
    void setHome(Clip&, DisplayObject&) override { calls.push_back("setHome"); }
    void bt_back() override { calls.push_back("bt_back"); }
    void checkInter(bool loaded) override { calls.push_back(loaded ? "checkInter(true)" : "checkInter(false)"); }
    void play_bg_sound() override { calls.push_back("play_bg_sound"); }
    void removeAllStuff() override { calls.push_back("removeAllStuff"); }
    SoundChannel& bgSoundChannel() override { return channel; }
    const std::string& flurryParent() const override { return parent; }
    const std::string& flurryAction() const override { return action; }
    void fn_RewardAdCompleted() override { calls.push_back("fn_RewardAdCompleted"); }

    // Public so that a test can empty it between steps and compare just what came after.
    std::vector<std::string> calls;
    std::string parent;
    std::string action;
    SoundChannel channel;
};

// An activity without locked models: it does not offer fn_RewardAdCompleted.
class PlainFakeActivity : public Activity {
public:
    void setHome(Clip&, DisplayObject&) override {}
    void bt_back() override {}
    // Recorded without its argument. Going home, going back and cleaning up leave no trace in this
    // class.
    void checkInter(bool) override { calls.push_back("checkInter"); }
    void play_bg_sound() override { calls.push_back("play_bg_sound"); }
    void removeAllStuff() override {}
    SoundChannel& bgSoundChannel() override { return channel; }
    const std::string& flurryParent() const override { return text; }
    const std::string& flurryAction() const override { return text; }

    std::vector<std::string> calls;
    // Serves as both analytics texts, so the two are the same here.
    std::string text;
    SoundChannel channel;
};

}  // namespace pintalo::test
