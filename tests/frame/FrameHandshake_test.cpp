// The interstitial handshake after Back, Replay and Next: when the continuation runs, with
// and without an interstitial, with each activity's extra wait; and that nothing pending
// survives a second Back or a missing loading screen package.

#include <gtest/gtest.h>

#include "frame/ActivityFrame.h"
#include "platform/log/Log.h"
#include "support/FrameSession.h"

namespace pintalo {
namespace {

using testing::FrameSession;
using testing::FrameSessionOptions;
using testing::testPackageFor;

// Back is tapped during play; Replay and Next sit on the overlay, so the model has to be finished
// first.
enum class Leave { Back, Replay, Next };

// Opens the first free model of the chooser order, completes it where the overlay is needed,
// and leaves it; returns the time of the tap.
double openAndLeave(FrameSession& s, Leave leave) {
    ActivityFrame& f = s.frame();
    std::string first;
    for (const auto& name : f.objArr())
        if (!f.isLocked(name)) {
            first = name;
            break;
        }
    // EXPECT is used here because the fatal ASSERT macros need a function that returns void, and
    // this one returns a time.
    EXPECT_TRUE(s.tapButton(first));
    if (leave != Leave::Back) {
        s.activity()->finish();
        // The overlay appears about 1000 ms after finish(), and its buttons can be tapped only
        // then.
        s.pass(1100);
    }
    // Read before the tap, as the due times are counted from it.
    double at = s.now();
    switch (leave) {
        case Leave::Back: EXPECT_TRUE(s.tap("btnBack")); break;
        case Leave::Replay: EXPECT_TRUE(s.tapInside("overlay", "replayBtn")); break;
        case Leave::Next: EXPECT_TRUE(s.tapInside("overlay", "nextBtn")); break;
    }
    return at;
}

struct TimingCase {
    const char* activity;
    Leave leave;
    // Added to the common wait. With an interstitial, DoodleArt's Replay is due at 1000 + 500 =
    // 1500 ms after the tap; without one, at 500 + 500 = 1000 ms after the loading screen comes
    // up.
    double extraWait;  // the continuation's own wait
};

TEST(FrameHandshake, ContinuationTimings) {
    const TimingCase cases[] = {
        {"DoodleArt", Leave::Back, 0},    {"DoodleArt", Leave::Replay, 500}, {"DoodleArt", Leave::Next, 500},
        {"KolamArt", Leave::Back, 500},   {"StickArt", Leave::Back, 0},      {"StickArt", Leave::Next, 500},
        {"CopyTheMosaic", Leave::Next, 0},
    };
    for (const auto& c : cases) {
        for (bool interstitial : {false, true}) {
            SCOPED_TRACE(std::string(c.activity) + " leave " + std::to_string(int(c.leave)) +
                         (interstitial ? " with" : " without") + " an interstitial");
            FrameSession s(FrameSessionOptions{{testPackageFor(c.activity)}});
            if (interstitial) s.adSays({"loaded", "interstitial"});
            s.enter(c.activity);
            std::size_t m = s.mark();
            double tapAt = openAndLeave(s, c.leave);
            std::size_t calls = s.record().calls.size();

            // The continuation runs on a timer, never inside the tap.
            EXPECT_EQ(s.record().calls.size(), calls);
            // The due time with an interstitial; the branch below replaces it when there is none.
            double due = tapAt + 1000 + c.extraWait;
            if (!interstitial) {
                // The loading screen comes up once its package has loaded, on a later step.
                EXPECT_FALSE(s.frame().loadingScreenUp());
                while (!s.frame().loadingScreenUp() && s.now() < tapAt + 200) s.frameStep();
                ASSERT_TRUE(s.frame().loadingScreenUp());
                DisplayObject* screen = s.find("loadingScreen");
                ASSERT_NE(screen, nullptr);
                // As wide as the stage and centred on it: (270, 480) is half of 540 x 960.
                EXPECT_NEAR(screen->width(), 540, 1e-6);
                EXPECT_NEAR(screen->x(), 270, 1e-6);
                EXPECT_NEAR(screen->y(), 480, 1e-6);
                Stage& stage = s.platform().stage();
                EXPECT_EQ(stage.getChildAt(stage.numChildren() - 1), s.find("LoadingScreen"));
                // Counted from the moment the screen is up, not from the tap, so the time taken to
                // load its package is added to the wait.
                due = s.now() + 500 + c.extraWait;
            }
            // Back ends by clearing the board. Replay and Next end by opening a model whose name
            // varies, so null stands for any call that begins with "open ".
            const char* expected = c.leave == Leave::Back ? "clear" : nullptr;
            // Gives the time of the first matching call made after the tap, or -1 if there is
            // none. Starting at index calls skips the model's first opening.
            auto ranAt = [&]() -> double {
                const auto& all = s.record().calls;
                for (std::size_t i = calls; i < all.size(); ++i) {
                    bool opening = all[i].what.rfind("open ", 0) == 0;
                    if ((expected && all[i].what == expected) || (!expected && opening)) return all[i].atMs;
                }
                return -1;
            };
            // Stops 20 ms short of the due time; the next pass goes 80 ms beyond it, and the
            // recorded time must then match exactly.
            s.pass(due - s.now() - 20);
            EXPECT_EQ(ranAt(), -1) << "ran early";
            s.pass(100);
            EXPECT_DOUBLE_EQ(ranAt(), due);
            // Leaves time for the loading screen to be taken down after the step has run.
            s.pass(600);
            EXPECT_FALSE(s.frame().loadingScreenUp());
            EXPECT_EQ(s.find("LoadingScreen"), nullptr);
            bool shown = false;
            for (const auto& line : s.linesSince(m, "ads")) shown |= line == "ads\tshow\ttessbloom-android-interstitial";
            EXPECT_EQ(shown, interstitial);
        }
    }
}

TEST(FrameHandshake, ASecondBackCancelsTheFirstContinuation) {
    FrameSession s(FrameSessionOptions{{testPackageFor("KolamArt")}});
    s.adSays({"loaded", "interstitial"});
    s.enter("KolamArt");
    openAndLeave(s, Leave::Back);
    // The first continuation is due at 1500 ms (1000 plus KolamArt's 500), so at 900 ms it is
    // still pending.
    s.pass(900);
    s.activity()->bt_back();  // the device back key, still in the play view
    double second = s.now();
    s.pass(3000);
    EXPECT_EQ(s.record().count("clear"), 1);
    // The full wait starts again from the second Back, which puts the only clearing 2400 ms after
    // the first tap.
    EXPECT_DOUBLE_EQ(s.record().lastAt("clear"), second + 1500);
}

TEST(FrameHandshake, WithoutTheLoadingScreenPackageTheStepStillRuns) {
    // Created before the session, so it is already capturing when the package fails to load.
    log::CaptureForTest capture;
    FrameSessionOptions options;
    options.loadingScreen = false;
    FrameSession s(options);
    s.enter("DoodleArt");
    double tapAt = openAndLeave(s, Leave::Back);
    s.pass(1000);
    EXPECT_EQ(s.record().whats().back(), "clear");
    // The failed load counts like a loading screen that came up: the usual 500 ms follow it, which
    // explains a time just over 500 ms after the tap.
    EXPECT_GT(s.record().lastAt("clear"), tapAt + 500);
    EXPECT_LT(s.record().lastAt("clear"), tapAt + 600);
    EXPECT_TRUE(capture.contains("the loading screen could not be loaded"));
    EXPECT_EQ(s.frame().state(), ActivityFrame::State::Chooser);
}

TEST(FrameHandshake, UnknownStepNamesAreLoggedAndDoNothing) {
    log::CaptureForTest capture;
    FrameSession s;
    s.enter("DoodleArt");
    std::size_t m = s.mark();
    std::size_t calls = s.record().calls.size();
    // The name is looked up only when the timer fires, so the time must be passed before the log
    // is checked.
    s.frame().restartTmr2(1000, [&] { s.frame().callStep("noSuchStep"); });
    s.pass(1100);
    s.frame().callStep("");
    EXPECT_TRUE(capture.contains("no step named \"noSuchStep\""));
    EXPECT_EQ(s.record().calls.size(), calls);
    EXPECT_TRUE(s.linesSince(m).empty());
}

}  // namespace
}  // namespace pintalo
