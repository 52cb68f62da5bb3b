/*
 * Plays whole visits to an activity through a test session and checks what comes of them: the view
 * that is up, the chrome on show, the calls the activity receives, and the ads and analytics
 * lines. A visit starts in the chooser, goes to the play view when a model is tapped, and leaves
 * it by Back, Replay, Next, a reset or home. Most of those exits finish on a timer, so the tests
 * check once right after the tap and again after pass(). mark() fixes a point in the log and the
 * Since calls read from there, so the place of a mark decides what a check covers.
 */
#include "frame/ActivityFrame.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/ScrollController.h"
#include "support/FrameSession.h"

namespace pintalo {
namespace {

using testing::FrameSession;
using testing::FrameSessionOptions;
using testing::testPackageFor;
using Strings = std::vector<std::string>;

// Builds the tab-separated line an analytics event leaves in the log, so expected lists can be
// compared whole, order included.
std::string analytics(const std::string& name, const std::string& action) { return "analytics\t" + name + "\t" + action; }

// Gives 0 for null as well as for an object that is not a Clip, since dynamic_cast yields null in
// both cases. A missing object therefore fails the comparisons with views 1 and 2 instead of
// crashing the test.
int viewOf(DisplayObject* o) {
    auto* c = dynamic_cast<Clip*>(o);
    return c ? c->currentView() : 0;
}

TEST(ActivityFrame, ChooserAtEntry) {
    FrameSession s;
    // Set before entering, so that level2 already counts as completed when the chooser comes up;
    // the checks of the looks further down rely on it.
    s.record().completedLooks = {"level2"};
    std::size_t m = s.mark();
    s.enter("DoodleArt");
    ASSERT_NE(s.activity(), nullptr);
    ActivityFrame& f = s.frame();

    // View 1 is the chooser and view 2 the play view; the later tests use the same numbers.
    EXPECT_EQ(viewOf(s.find("DoodleArt")), 1);
    EXPECT_EQ(f.objArr(), (Strings{"level1", "level2", "level3", "level4", "level5"}));  // by number
    // Chrome of the play view hidden, home shown and on top of the stage.
    for (const char* name : {"btnBack", "btnMusic", "btnSfx", "btnReset"}) EXPECT_FALSE(s.visible(name)) << name;
    EXPECT_TRUE(s.visible("btnHome"));
    Stage& stage = s.platform().stage();
    // Child indices run from back to front, so holding the last index means that no other child of
    // the stage covers the button.
    EXPECT_EQ(stage.getChildIndex(*s.find("btnHome")), stage.numChildren() - 1);

    // Two columns in chooser order, in the sheet's units (buttons 400 x 440).
    const double w = 400, h = 440;
    struct Place { const char* name; double x, y; };
    // Places are button centres: half a button plus a margin of w / 10 = 40, with a gap of w / 5 =
    // 80 before the second column. That gives level1 (240, 260), level2 (680, 260), level3 (240,
    // 740) and level5 (240, 1220), each row 440 + 40 = 480 below the one before.
    for (Place p : {Place{"level1", w / 2 + w / 10, h / 2 + w / 10}, Place{"level2", w / 2 + w + w / 5, h / 2 + w / 10},
                    Place{"level3", w / 2 + w / 10, h / 2 + w / 10 + h + w / 10},
                    Place{"level5", w / 2 + w / 10, h / 2 + w / 10 + 2 * (h + w / 10)}}) {
        DisplayObject* b = s.find(p.name);
        ASSERT_NE(b, nullptr) << p.name;
        EXPECT_NEAR(b->x(), p.x, 1e-6) << p.name;
        EXPECT_NEAR(b->y(), p.y, 1e-6) << p.name;
    }
    // Completed looks; no lock icons (all five free).
    EXPECT_EQ(viewOf(s.find("level2")), 1);
    // level1 was not listed as completed, so it has view 2 where level2 has view 1.
    EXPECT_EQ(viewOf(s.find("level1")), 2);
    EXPECT_FALSE(FrameSession::shown(s.find("rewardBtn")));

    // The opaque 0xEEEEEE container under the title strip, ending at 0.9 of the height.
    DisplayObject* box = s.find("container");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parent(), &stage);
    double logo = s.find("topLogo")->height();
    // This comes to 100, so the box starts at y 100 and its viewport is 864 - 100 = 764 high.
    EXPECT_NEAR(logo, 540.0 * 200 / 1080, 1e-6);
    EXPECT_NEAR(box->y(), logo, 1e-6);
    EXPECT_EQ(f.containerViewPort(), (Rect{0, 0, 540, 0.9 * 960 - logo}));
    // Its fill ends there too: the banner's strip shows the activity's background.
    EXPECT_NEAR(box->getBounds(nullptr).bottom(), 0.9 * 960, 1e-6);
    ASSERT_NE(f._scroll(), nullptr);
    EXPECT_EQ(f._scroll()->axis(), ScrollAxis::Vertical);

    // The banner is asked for; nothing is reported yet.
    EXPECT_FALSE(s.linesSince(m, "ads").empty());
    EXPECT_EQ(s.linesSince(m, "ads").back(), "ads\taddToView\ttessbloom-android-banner");
    EXPECT_TRUE(s.analyticsSince(m).size() == 1);  // "Game Opened" from the shell only
}

// Opens level3 from the chooser of a fresh DoodleArt visit.
void openLevel3(FrameSession& s) {
    s.enter("DoodleArt");
    // A fatal assertion returns from this helper only; the calling test carries on after it.
    ASSERT_TRUE(s.tap("level3"));
}

TEST(ActivityFrame, OpeningFromTheChooser) {
    FrameSession s;
    s.enter("DoodleArt");
    std::size_t m = s.mark();
    ASSERT_TRUE(s.tap("level3"));

    EXPECT_EQ(viewOf(s.find("DoodleArt")), 2);
    // The container and the scroller are gone while a model is open, not just hidden, so code
    // running in the play view must expect null from _scroll().
    EXPECT_EQ(s.find("container"), nullptr);
    EXPECT_EQ(s.frame()._scroll(), nullptr);
    for (const char* name : {"btnBack", "btnMusic", "btnSfx", "btnReset", "topLogo"}) EXPECT_TRUE(s.visible(name)) << name;
    EXPECT_FALSE(s.visible("btnHome"));
    EXPECT_FALSE(s.visible("overlay"));
    EXPECT_EQ(s.record().whats().back(), "open level3 icon");
    // The banner is moved away by one full stage width and height. The whole list is compared, so
    // opening a model writes no other ads line.
    EXPECT_EQ(s.linesSince(m, "ads"), (Strings{"ads\tposition\ttessbloom-android-banner\t-540\t-960"}));
    // The icon click is reported before the general opening. ConnectTheDots reports the two the
    // other way round.
    EXPECT_EQ(s.analyticsSince(m), (Strings{analytics("Doodle Art : Model Opened By Icon Click", "Picture level3"),
                                            analytics("Doodle Art : Model Opened", "Picture level3")}));
}

TEST(ActivityFrame, TapsThatHitNoModelButtonDoNothing) {
    FrameSession s;
    s.enter("DoodleArt");
    std::size_t m = s.mark();
    // Between the buttons, on the sheet's empty part: no model, the banner stays.
    s.backend().press(0, {230, 150});
    s.backend().release(0, {230, 150});
    EXPECT_EQ(viewOf(s.find("DoodleArt")), 1);
    // With no channel given, this covers ads and analytics lines alike.
    EXPECT_TRUE(s.linesSince(m).empty());
    // The thumbnail stands for its button in DoodleArt.
    EXPECT_TRUE(s.tapInside("level2", "thumb"));
    EXPECT_EQ(s.record().whats().back(), "open level2 icon");
}

TEST(ActivityFrame, CompletionShowsTheOverlayWhenTheFinishAnimationEnds) {
    FrameSession s;
    openLevel3(s);
    std::size_t m = s.mark();
    s.activity()->finish();
    // No time has passed since finish(), so the chrome goes and the completion is reported within
    // that call; only the overlay waits.
    for (const char* name : {"btnBack", "btnMusic", "btnSfx", "btnReset"}) EXPECT_FALSE(s.visible(name)) << name;
    EXPECT_EQ(s.analyticsSince(m), (Strings{analytics("Doodle Art : Model Completed", "Picture level3")}));
    // The two steps bracket the delay: no overlay at 990 ms, overlay up at 1010 ms. Other tests
    // pass 1100 ms after finish() to be clear of it.
    s.pass(990);
    EXPECT_FALSE(s.visible("overlay"));
    s.pass(20);
    EXPECT_TRUE(s.visible("overlay"));
    EXPECT_EQ(s.frame().state(), ActivityFrame::State::Completed);
}

TEST(ActivityFrame, BackReturnsToTheChooserAtItsScrollPosition) {
    FrameSession s;
    s.enter("DoodleArt");
    // Must come before the tap, because there is no scroller once a model is open.
    s.frame()._scroll()->scrollTo({0, 300});
    ASSERT_TRUE(s.tap("level5"));
    // Four drawn steps put level5 in the 31 - 40 band and are what Back saves as "save level5 4".
    s.activity()->draw(4);
    std::size_t m = s.mark();
    ASSERT_TRUE(s.tap("btnBack"));

    // At once: the bucket, the progress saved, the board stopped, chrome for waiting.
    EXPECT_EQ(s.analyticsSince(m), (Strings{analytics("Doodle Art : Model Percentage Completion", "Picture level5 31 - 40")}));
    // Compared whole, so it also shows that "clear" has not run: the board is stopped at the tap
    // but cleared only after the wait.
    Strings expected = {"open level5 icon", "save level5 4", "stop"};
    EXPECT_EQ(s.record().whats(), expected);
    EXPECT_TRUE(s.visible("btnHome"));
    EXPECT_FALSE(s.visible("btnBack"));
    EXPECT_EQ(viewOf(s.find("DoodleArt")), 2);  // the play view stays under the loading screen

    s.pass(1000);
    EXPECT_EQ(viewOf(s.find("DoodleArt")), 1);
    EXPECT_EQ(s.record().whats().back(), "clear");
    EXPECT_FALSE(s.frame().loadingScreenUp());
    EXPECT_EQ(s.find("LoadingScreen"), nullptr);
    ASSERT_NE(s.frame()._scroll(), nullptr);
    // The position outlives the scroller, which was gone during play, so it has to be restored
    // when the chooser returns.
    EXPECT_EQ(s.frame()._scroll()->scrollPosition().y, 300);
    EXPECT_TRUE(s.visible("btnHome"));
    EXPECT_FALSE(s.visible("btnMusic"));
    // Leaving the chooser again keeps the position; a new visit starts at the top.
    s.doc().host().goHome();
    s.enter("DoodleArt");
    EXPECT_EQ(s.frame()._scroll()->scrollPosition().y, 0);
}

TEST(ActivityFrame, ReplayAndNextFromTheOverlay) {
    FrameSession s;
    openLevel3(s);
    s.activity()->finish();
    s.pass(1100);
    std::size_t m = s.mark();
    ASSERT_TRUE(s.tapInside("overlay", "replayBtn"));
    // The press is reported at the tap, while the opening it leads to is reported only after the
    // wait.
    EXPECT_EQ(s.analyticsSince(m), (Strings{analytics("Doodle Art : Model Replayed", "Picture level3")}));
    s.pass(1100);  // loading screen, 500 ms, then the continuation's own 500 ms
    EXPECT_EQ(s.record().whats().back(), "open level3 replay");
    EXPECT_FALSE(s.visible("overlay"));
    EXPECT_TRUE(s.visible("btnBack"));
    EXPECT_EQ(s.analyticsSince(m).back(), analytics("Doodle Art : Model Opened", "Picture level3"));
    EXPECT_EQ(s.analyticsSince(m).size(), 2u);  // no "By Icon Click"

    s.activity()->finish();
    s.pass(1100);
    m = s.mark();
    ASSERT_TRUE(s.tapInside("overlay", "nextBtn"));
    EXPECT_EQ(s.analyticsSince(m), (Strings{analytics("Doodle Art : Next Button Pressed on Model", "Picture level3")}));
    s.pass(1100);
    // Next follows the chooser's order, so level3 leads to level4, and the reason passed to the
    // activity is "next" instead of "icon" or "replay".
    EXPECT_EQ(s.record().whats().back(), "open level4 next");
    EXPECT_EQ(s.analyticsSince(m).back(), analytics("Doodle Art : Model Opened", "Picture level4"));
    EXPECT_EQ(viewOf(s.find("DoodleArt")), 2);
}

TEST(ActivityFrame, EachOverlayButtonActsOncePerTapHoweverOftenTheOverlayWasShown) {
    FrameSession s;
    openLevel3(s);
    // Replay is tapped in the first two rounds only, so the third overlay is still up for the Next
    // taps below. A handler added again at every showing would act three times there.
    for (int round = 0; round < 3; ++round) {  // the overlay shown three times over
        s.activity()->finish();
        s.pass(1100);
        ASSERT_TRUE(s.visible("overlay"));
        if (round < 2) {
            ASSERT_TRUE(s.tapInside("overlay", "replayBtn"));
            s.pass(1100);
        }
    }
    std::size_t m = s.mark();
    ASSERT_TRUE(s.tapInside("overlay", "nextBtn"));
    ASSERT_TRUE(s.tapInside("overlay", "nextBtn"));  // a second tap while the first one waits
    // Long enough for a second continuation to show itself, had the second tap started one.
    s.pass(2000);
    EXPECT_EQ(s.analyticsSince(m).front(), analytics("Doodle Art : Next Button Pressed on Model", "Picture level3"));
    EXPECT_EQ(s.analyticsSince(m).size(), 2u);  // the press and one opening
    EXPECT_EQ(s.record().count("open level4 next"), 1);
}

TEST(ActivityFrame, ResetCover) {
    FrameSession s;
    openLevel3(s);
    s.activity()->draw(3);
    ASSERT_TRUE(s.tap("btnReset"));
    DisplayObject* cover = s.find("resetCover");
    ASSERT_TRUE(s.visible("resetCover"));
    Stage& stage = s.platform().stage();
    EXPECT_EQ(stage.getChildIndex(*cover), stage.numChildren() - 1);
    // 1.01 * 540 is 545.4, slightly wider than the stage.
    EXPECT_NEAR(cover->width(), 1.01 * 540, 1e-6);

    std::size_t m = s.mark();
    ASSERT_TRUE(s.tapInside("resetCover", "no"));
    EXPECT_FALSE(s.visible("resetCover"));
    // The last call is still the first opening, so "no" reaches neither the board nor the
    // activity.
    EXPECT_EQ(s.record().whats().back(), "open level3 icon");
    EXPECT_TRUE(s.linesSince(m).empty());

    ASSERT_TRUE(s.tap("btnReset"));
    ASSERT_TRUE(s.tapInside("resetCover", "yes"));
    EXPECT_FALSE(s.visible("resetCover"));
    Strings all = s.record().whats();
    Strings tail(all.end() - 3, all.end());
    // No time is passed after "yes", so here the reset, the clearing and the new opening all run
    // inside the tap, in this order.
    EXPECT_EQ(tail, (Strings{"reset level3", "clear", "open level3 reset"}));
    // The mark dates from before "no", so this covers both answers: one plain opening, without a
    // replay or icon click report.
    EXPECT_EQ(s.analyticsSince(m), (Strings{analytics("Doodle Art : Model Opened", "Picture level3")}));
    EXPECT_EQ(viewOf(s.find("DoodleArt")), 2);
}

TEST(ActivityFrame, GoingHomeWhileBackWaitsTearsDownAndNothingRunsAfterwards) {
    for (bool interstitial : {false, true}) {
        SCOPED_TRACE(interstitial ? "interstitial loaded" : "no interstitial");
        FrameSession s;
        // Announced before Back is tapped, because the choice between the advert and the loading
        // screen depends on it.
        if (interstitial) s.adSays({"loaded", "interstitial"});
        openLevel3(s);
        ASSERT_TRUE(s.tap("btnBack"));
        s.pass(100);
        EXPECT_EQ(s.frame().loadingScreenUp(), !interstitial);
        // Counted while the continuation of Back is still pending, so the check after the long
        // pass can tell the teardown from a late "clear".
        std::size_t calls = s.record().calls.size();
        // The loading screen covers the screen; under an advert the home button is there.
        if (interstitial) ASSERT_TRUE(s.tap("btnHome"));
        else s.doc().host().goHome();
        EXPECT_EQ(s.record().whats().back(), "tearDown");
        EXPECT_EQ(s.doc().shellView(), MainDoc::MenuScreen);
        // These must be gone from the display list, not merely hidden, or they would stay behind
        // over the menu.
        for (const char* name : {"LoadingScreen", "btnBack", "btnMusic", "btnSfx", "btnReset", "resetCover", "container"})
            EXPECT_EQ(s.find(name), nullptr) << name;
        std::size_t m = s.mark();
        s.pass(3000);
        EXPECT_EQ(s.record().calls.size(), calls + 1);  // only the teardown
        EXPECT_TRUE(s.analyticsSince(m).empty());
        EXPECT_TRUE(s.linesSince(m, "sound").empty());
    }
}

TEST(ActivityFrame, ResetCoverVariants) {
    {
        SCOPED_TRACE("a new cover at every press, the restart 50 ms after yes");
        FrameSession s(FrameSessionOptions{{testPackageFor("CopyTheMosaic")}});
        s.enter("CopyTheMosaic");
        s.frame().tapModel("_0");
        // The expected calls use the name the activity itself gives for the open model, not the
        // one passed to tapModel().
        std::string model = s.activity()->openModelName();
        ASSERT_TRUE(s.tap("btnReset"));
        DisplayObject* first = s.find("resetCover");
        ASSERT_TRUE(s.visible("resetCover"));
        EXPECT_NEAR(first->width(), 540, 1e-6);
        ASSERT_TRUE(s.tapInside("resetCover", "no"));
        // Here the cover is taken out of the display list by "no", so the pointer in first must
        // not be used after this.
        EXPECT_EQ(s.find("resetCover"), nullptr);
        ASSERT_TRUE(s.tap("btnReset"));
        ASSERT_TRUE(s.tapInside("resetCover", "yes"));
        double yesAt = s.now();
        // Only the reset happens inside the tap; the opening follows on a timer 50 ms later,
        // unlike DoodleArt, where both happen at once.
        EXPECT_EQ(s.record().whats().back(), "reset " + model);
        s.pass(100);
        EXPECT_EQ(s.record().whats().back(), "open " + model + " reset");
        EXPECT_DOUBLE_EQ(s.record().lastAt("open " + model + " reset"), yesAt + 50);
        EXPECT_EQ(s.find("resetCover"), nullptr);
    }
    {
        SCOPED_TRACE("a tap anywhere on the cover but yes closes it");
        FrameSession s(FrameSessionOptions{{testPackageFor("ConnectTheDots")}});
        s.enter("ConnectTheDots");
        s.frame().tapModel("level1");
        EXPECT_FALSE(s.visible("btnSfx"));  // made, never shown
        ASSERT_TRUE(s.tap("btnReset"));
        ASSERT_TRUE(s.visible("resetCover"));
        s.backend().press(0, {5, 5});
        s.backend().release(0, {5, 5});
        EXPECT_FALSE(s.visible("resetCover"));
        // No "reset" was recorded, so closing the cover this way counts as "no".
        EXPECT_EQ(s.record().whats().back(), "open level1 icon");
    }
}

TEST(ActivityFrame, ConnectTheDotsWaitsInTheChooserViewAndReportsTheReason) {
    FrameSession s(FrameSessionOptions{{testPackageFor("ConnectTheDots")}});
    s.enter("ConnectTheDots");
    ActivityFrame& f = s.frame();
    std::string first = f.objArr()[0];
    std::size_t m = s.mark();
    f.tapModel(first);
    // The general opening comes first here and the reason second.
    EXPECT_EQ(s.analyticsSince(m), (Strings{analytics("Connect The Dots - Model Opened", "Picture " + first),
                                            analytics("Connect The Dots - Model Opened By Clicking Icon", "Picture " + first)}));
    s.activity()->finish();
    s.pass(1100);
    m = s.mark();
    ASSERT_TRUE(s.tapInside("overlay", "nextBtn"));
    // At the tap: the next model chosen, the board cleared, the chooser view shown.
    EXPECT_EQ(viewOf(s.find("ConnectTheDots")), 1);
    // levelnumber() holds a model's name, and it already moves on at the tap, before that model is
    // opened.
    EXPECT_EQ(f.levelnumber(), f.objArr()[1]);
    EXPECT_EQ(s.record().whats().back(), "clear");
    EXPECT_TRUE(s.analyticsSince(m).empty());  // no separate Next report
    s.pass(1000);
    EXPECT_EQ(s.record().whats().back(), "open " + f.objArr()[1] + " next");
    EXPECT_EQ(s.analyticsSince(m).back(),
              analytics("Connect The Dots - Model Opened By Clicking Next Button", "Picture " + f.objArr()[1]));
    EXPECT_FALSE(f.loadingScreenUp());
    // A reset repeats the reason last set.
    ASSERT_TRUE(s.tap("btnReset"));
    ASSERT_TRUE(s.tapInside("resetCover", "yes"));
    EXPECT_EQ(s.analyticsSince(m).back(),
              analytics("Connect The Dots - Model Opened By Clicking Next Button", "Picture " + f.objArr()[1]));
    // Back: a bucket under rule UndefinedIsSilent, then the chooser.
    s.activity()->draw(3);
    m = s.mark();
    ASSERT_TRUE(s.tap("btnBack"));
    // Three drawn steps give the 21 - 30 band for the second model, the one Next opened.
    EXPECT_EQ(s.analyticsSince(m),
              (Strings{analytics("Connect The Dots - Model Percentage Completion", "Picture " + f.objArr()[1] + " 21 - 30")}));
    // The chooser view is up at once, where DoodleArt keeps the play view until the wait ends. The
    // state and the scroller are checked after the wait.
    EXPECT_EQ(viewOf(s.find("ConnectTheDots")), 1);
    s.pass(1000);
    EXPECT_EQ(f.state(), ActivityFrame::State::Chooser);
    EXPECT_NE(f._scroll(), nullptr);
    EXPECT_FALSE(f.loadingScreenUp());
}

}  // namespace
}  // namespace pintalo
