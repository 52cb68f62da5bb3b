/*
 * Puts three AdKit implementations through the same calls and checks the notifications they send,
 * the lines they print and what they place on the stage. The fixtures subscribe a NoticeLog before
 * they create placements, so a test can compare the whole sequence of notices from the beginning.
 * The script kit is driven by command lines, while the demo kit loads, counts down and closes as
 * the scheduler's clock advances. Tests of the demo kit therefore alternate between letting time
 * pass, calling the kit and tapping through the input dispatcher.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/anim/Scheduler.h"
#include "platform/display/Stage.h"
#include "platform/input/InputDispatcher.h"
#include "platform/log/Log.h"
#include "platform/script/OutputLines.h"
#include "platform/services/ads/AdKit.h"
#include "platform/services/ads/DemoAdKit.h"
#include "platform/services/ads/NoneAdKit.h"
#include "platform/services/ads/ScriptAdKit.h"

using namespace pintalo;

namespace {

// Records every notification a kit sends.
struct NoticeLog {
    // The subscriptions capture this, so the log must stay where it was built for as long as the
    // kit can notify. An entry is the notice's name, a space and the placement, such as "loaded
    // ban".
    explicit NoticeLog(AdKit& kit) {
        for (AdNotice n : allAdNotices())
            kit.subscribe(n, [this](const AdNotification& a) { seen.push_back(std::string(adNoticeName(a.notice)) + " " + a.placement); });
    }
    // Matches whole entries, so the placement has to be part of the text that is asked for.
    int count(const std::string& entry) const { return int(std::count(seen.begin(), seen.end(), entry)); }
    std::vector<std::string> seen;
};

// As a base class it is built before the members of a derived fixture and destroyed after them, so
// the log is quiet while kits are made and torn down as well.
class QuietLog : public ::testing::Test {
protected:
    QuietLog() { log::setQuiet(true); }
    ~QuietLog() override { log::setQuiet(false); }
};

using NoneAdKitTest = QuietLog;

TEST_F(NoneAdKitTest, AcceptsEveryCallAndNeverReportsAnAdvert) {
    Stage stage(540, 960);
    NoneAdKit kit;
    NoticeLog notices(kit);
    kit.initialise();
    kit.createPlacement("b", AdCodes::SizeAutoBanner);
    kit.createPlacement("i", AdCodes::SizeFullScreen);
    kit.startAutoReload("b");
    kit.setContentGravity("b", AdCodes::GravityCenter);
    kit.setAlignment("b", AdCodes::AlignBottomCenter);
    kit.addToView("b");
    kit.setPosition("b", -540, -960);
    EXPECT_FALSE(kit.show("i"));
    // LastNetwork is itself a valid code, so the loop includes it.
    for (int n = 0; n <= AdCodes::LastNetwork; ++n)
        EXPECT_FALSE(kit.isNetworkEnabled(n));
    EXPECT_TRUE(notices.seen.empty());
    EXPECT_EQ(stage.numChildren(), 0) << "nothing is drawn";
}

class ScriptAdKitTest : public QuietLog {
protected:
    ScriptAdKitTest() : lines(out), kit(lines), notices(kit) {
        // One placement of each size. The size is what ties a word in a script line to a
        // placement: "banner" reaches "ban", "interstitial" reaches "int" and "reward" reaches
        // "rew".
        kit.createPlacement("ban", AdCodes::SizeAutoBanner);
        kit.createPlacement("int", AdCodes::SizeFullScreen);
        kit.createPlacement("rew", AdCodes::SizeRewarded);
    }
    // The order of these members matters: lines writes to out, kit prints to lines and notices
    // subscribes to kit, so each must be built after the one it refers to.
    std::ostringstream out;
    OutputLines lines;
    ScriptAdKit kit;
    NoticeLog notices;
};

TEST_F(ScriptAdKitTest, ScriptLinesBecomeNotificationsOfTheRightPlacement) {
    EXPECT_FALSE(kit.command({"loaded", "banner"}).failed());
    EXPECT_FALSE(kit.command({"loaded", "interstitial"}).failed());
    EXPECT_FALSE(kit.command({"loaded", "reward"}).failed());
    // The next two commands name no placement. They apply to the advert that this call put up.
    EXPECT_TRUE(kit.show("rew"));
    EXPECT_FALSE(kit.command({"reward"}).failed());
    EXPECT_FALSE(kit.command({"dismissed"}).failed());
    // The full sequence is compared, so a surplus notice, for instance one sent by the show
    // itself, would fail the test.
    EXPECT_EQ(notices.seen, (std::vector<std::string>{"loaded ban", "loaded int", "loaded rew", "reward rew",
                                                      "dismissed rew"}));
}

TEST_F(ScriptAdKitTest, AShowNeedsAFreshLoad) {
    EXPECT_FALSE(kit.show("int"));
    // One load pays for one show: the call before it is refused, the first after it is accepted
    // and the second after it is refused again.
    kit.command({"loaded", "interstitial"});
    EXPECT_TRUE(kit.show("int"));
    EXPECT_FALSE(kit.show("int")) << "the advert was used up";
    // Every call was printed, the refused ones included.
    int shows = 0;
    // The comparison adds 1 for a matching line and 0 for the others.
    for (auto& l : lines.lines())
        shows += l == "ads\tshow\tint";
    EXPECT_EQ(shows, 3);
}

TEST_F(ScriptAdKitTest, MalformedLinesFailWithAReason) {
    // In turn: no words, a missing kind, an unknown kind, a word too many, an unknown command and
    // a command in the wrong case.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {}, {"loaded"}, {"loaded", "popup"}, {"reward", "now"}, {"dismiss"}, {"LOADED", "banner"}}) {
        ScriptResult r = kit.command(args);
        EXPECT_TRUE(r.failed());
        EXPECT_FALSE(r.why().empty());
    }
    EXPECT_TRUE(notices.seen.empty());

    // The line itself is well formed here. It fails because this kit has had no placement created.
    std::ostringstream o;
    OutputLines l(o);
    ScriptAdKit empty(l);
    EXPECT_TRUE(empty.command({"loaded", "reward"}).failed()) << "no rewarded placement exists";
}

class DemoAdKitTest : public QuietLog {
protected:
    DemoAdKitTest() : stage(540, 960), kit(stage, scheduler), notices(kit), input(stage) {
        // No time passes in this constructor, so a test starts with three placements created and
        // none loaded. Auto reload is what brings the next advert after one has been used; the
        // banner is put in view instead.
        kit.initialise();
        kit.createPlacement("ban", AdCodes::SizeAutoBanner);
        kit.createPlacement("int", AdCodes::SizeFullScreen);
        kit.createPlacement("rew", AdCodes::SizeRewarded);
        kit.startAutoReload("int");
        kit.startAutoReload("rew");
        kit.addToView("ban");
    }
    // Lets time pass frame by frame, as the app loop does.
    void pass(double ms) {
        // Steps are 1000/60, about 16.7 ms, and the last is cut short so that the clock lands
        // exactly on the end. pass(20) thus advances to about 16.7 and then to 20.
        double end = now + ms;
        while (now < end) {
            now = std::min(end, now + 1000.0 / 60);
            scheduler.advanceTo(now);
        }
    }
    void tapAt(Point p) {
        input.pointerDown(0, p);
        input.pointerUp(0, p);
    }
    // The centre of a named object of the advert on screen.
    Point centreOf(const std::string& name) {
        // The layer may be missing when no advert is up. The null is carried on to the
        // expectation, which names the object, and the early return is needed because a failed
        // EXPECT does not stop the function.
        Container* layer = static_cast<Container*>(stage.getChildByName(DemoAdKit::LayerName));
        DisplayObject* o = layer ? layer->findDescendant(name) : nullptr;
        EXPECT_NE(o, nullptr) << name;
        if (!o)
            return {};
        Rect r = o->getBounds(nullptr);
        return r.centre();
    }

    Stage stage;
    Scheduler scheduler;
    DemoAdKit kit;
    NoticeLog notices;
    InputDispatcher input;
    // Passes add up on this clock: pass(500) followed by pass(1600) leaves it at 2100.
    double now = 0;
};

TEST_F(DemoAdKitTest, EachPlacementLoadsALittleAfterItIsCreated) {
    pass(500);
    EXPECT_TRUE(notices.seen.empty());
    EXPECT_FALSE(kit.bannerFrame());
    // At 2100 ms in total all three have loaded, in the order of their creation. Other tests pass
    // the same 2100 ms to begin with everything loaded.
    pass(1600);
    EXPECT_EQ(notices.seen, (std::vector<std::string>{"loaded ban", "loaded int", "loaded rew"}));
    ASSERT_TRUE(kit.bannerFrame());
    // The banner is 72 high at the foot of a 960 high stage, so its top is at 960 - 72 = 888.
    EXPECT_EQ(*kit.bannerFrame(), (Rect{0, 888, 540, 72}));
}

TEST_F(DemoAdKitTest, InterstitialClosesFromItsButtonAndReloads) {
    pass(2100);
    ASSERT_TRUE(kit.show("int"));
    EXPECT_TRUE(kit.fullScreenShowing());
    EXPECT_FALSE(kit.show("int")) << "one advert at a time";

    // The advert covers the app: a tap beside the close button does not reach anything below.
    int appTaps = 0;
    // Index 0 puts this container underneath the advert's layer, although it is added later.
    auto& app = stage.addChildAt(std::make_unique<Container>(), 0);
    app.addEventListener("tap", [&](Event&) { ++appTaps; });
    tapAt({270, 480});
    EXPECT_TRUE(kit.fullScreenShowing());

    tapAt(centreOf(DemoAdKit::CloseName));
    EXPECT_FALSE(kit.fullScreenShowing());
    EXPECT_EQ(appTaps, 0);
    EXPECT_EQ(notices.count("dismissed int"), 1);
    // The show used up the first load. Auto reload brings the second within the next 1600 ms,
    // which makes two "loaded int" notices in all.
    EXPECT_FALSE(kit.isLoaded("int"));
    pass(1600);
    EXPECT_TRUE(kit.isLoaded("int"));
    EXPECT_EQ(notices.count("loaded int"), 2);
}

// The reward is earned only by watching the countdown to its end.
TEST_F(DemoAdKitTest, RewardIsReportedOnlyWhenWatchedToTheEnd) {
    struct Case {
        double watchMs;
        bool rewarded;
    };
    // The times close in on the end of the countdown from both sides: 4900 ms is still too short
    // and 5100 ms is enough.
    const std::vector<Case> cases = {{0, false}, {2500, false}, {4900, false}, {5100, true}, {8000, true}};
    pass(2100);
    for (const Case& c : cases) {
        notices.seen.clear();
        ASSERT_TRUE(kit.show("rew")) << c.watchMs;
        pass(c.watchMs);
        // After a long watch the advert has already closed by itself, and there is no close button
        // left to look up.
        if (kit.fullScreenShowing())
            tapAt(centreOf(DemoAdKit::CloseName));
        EXPECT_FALSE(kit.fullScreenShowing());
        EXPECT_EQ(notices.count("reward rew"), c.rewarded ? 1 : 0) << c.watchMs;
        EXPECT_EQ(notices.count("dismissed rew"), 1) << c.watchMs;
        pass(2000);  // reloaded for the next case
    }
}

TEST_F(DemoAdKitTest, RewardedAdvertClosesByItselfAfterTheReward) {
    pass(2100);
    ASSERT_TRUE(kit.show("rew"));
    pass(5200);
    EXPECT_EQ(notices.count("reward rew"), 1);
    // Closing must not report the reward a second time, so the count is checked both before and
    // after this wait.
    pass(1600);
    EXPECT_FALSE(kit.fullScreenShowing());
    EXPECT_EQ(notices.count("dismissed rew"), 1);
    EXPECT_EQ(notices.count("reward rew"), 1);
}

TEST_F(DemoAdKitTest, AShowWithoutALoadedAdvertReportsShowingEmpty) {
    EXPECT_FALSE(kit.show("int"));
    EXPECT_FALSE(kit.fullScreenShowing());
    EXPECT_EQ(notices.seen, std::vector<std::string>{"showingEmpty int"});
}

TEST_F(DemoAdKitTest, TheAdvertsStayAboveWhatTheAppAddsLater) {
    pass(2100);
    kit.show("int");
    // Added last, it lands above the advert's layer until the kit has had a frame to bring its
    // layer back to the end of the child list.
    stage.add<Container>().setName("victoryOverlay");
    pass(20);
    EXPECT_EQ(stage.getChildAt(stage.numChildren() - 1)->name(), DemoAdKit::LayerName);
}

TEST_F(DemoAdKitTest, BannerFollowsAlignmentAndPositionCalls) {
    pass(1100);
    struct Case {
        int alignment;
        Rect frame;
    };
    // The tops follow from the stage height of 960 and the banner height of 72: 0, (960 - 72) / 2
    // = 444 and 960 - 72 = 888.
    for (const Case& c : std::vector<Case>{{AdCodes::AlignTopLeft, {0, 0, 540, 72}},
                                           {AdCodes::AlignCenter, {0, 444, 540, 72}},
                                           {AdCodes::AlignBottomCenter, {0, 888, 540, 72}}}) {
        kit.setAlignment("ban", c.alignment);
        ASSERT_TRUE(kit.bannerFrame());
        EXPECT_EQ(*kit.bannerFrame(), c.frame);
    }
    // The position is the frame's top left corner, so this moves the banner a whole stage up and
    // to the left, out of view.
    kit.setPosition("ban", -540, -960);
    EXPECT_EQ(*kit.bannerFrame(), (Rect{-540, -960, 540, 72}));
    kit.addToView("ban");
    EXPECT_EQ(*kit.bannerFrame(), (Rect{-540, -960, 540, 72})) << "a position holds until the alignment is set";
    kit.setAlignment("ban", AdCodes::AlignBottomCenter);
    EXPECT_EQ(*kit.bannerFrame(), (Rect{0, 888, 540, 72}));
}

TEST_F(DemoAdKitTest, CallsOnUnknownPlacementsAreLoggedAndIgnored) {
    log::CaptureForTest capture;
    EXPECT_FALSE(kit.show("nope"));
    kit.setPosition("nope", 1, 2);
    EXPECT_EQ(capture.count("no placement named \"nope\""), 2);
    // An unknown name gives a log line and no notice, unlike a known placement without an advert,
    // which reports showingEmpty.
    EXPECT_TRUE(notices.seen.empty());
}

}  // namespace
