/*
 * Drives a headless shell from splash to menu to activity and back, and checks which screen is up,
 * which calls the activity receives and which analytics lines come out. The first test stands
 * apart: it looks only at the portrait sizes ScreenMetrics derives. The others build a
 * ShellSession on a TempDir declared before it, so the directory outlives the session that uses
 * it. Tests move the app on with frame() or pass(), and a check has to follow the step that brings
 * its effect. Tiles, clips and the activity belong to the screen being shown, so their pointers
 * are fetched again after a screen change.
 */
#include <gtest/gtest.h>

#include "frame/ScreenMetrics.h"
#include "platform/backend/DeviceInfo.h"
#include "platform/log/Log.h"
#include "platform/sound/RecordingSoundSystem.h"
#include "platform/ui/ScrollController.h"
#include "shell/ShellTestSupport.h"
#include "app/TestSupport.h"

namespace pintalo {
namespace {

using testing::ShellSession;
using testing::TempDir;

// The shorter side becomes the width, so 800 by 480 turns into 480 by 800 while a square stays as
// it is. The stage handed to measure() is 300 by 500, a size that matches neither device, so an
// answer taken from the stage would fail the checks.
TEST(ScreenMetrics, PortraitNormalisationAndThePlatformsNumbers) {
    auto landscape = ScreenMetrics::portrait(800, 480);
    EXPECT_EQ(landscape.width, 480);
    EXPECT_EQ(landscape.height, 800);
    auto square = ScreenMetrics::portrait(600, 600);
    EXPECT_EQ(square.width, 600);
    EXPECT_EQ(square.height, 600);

    TempDir dir;
    Stage stage(300, 500);
    DeviceOverrides android;
    android.platform = DevicePlatform::Android;
    android.screen = ScreenSize{1080, 1920};
    // Given in landscape on purpose: 1920 by 1000 must come out as 1000 by 1920. Its short side
    // differs from the screen's 1080, which is how the width check tells the two sources apart.
    android.immersive = ScreenSize{1920, 1000};
    DeviceInfo phone(dir.path(), android);
    auto m = ScreenMetrics::measure(phone, stage);
    EXPECT_EQ(m.width, 1000) << "the immersive size, not the screen resolution";
    EXPECT_EQ(m.height, 1920);

    DeviceOverrides ios;
    ios.platform = DevicePlatform::Ios;
    ios.screen = ScreenSize{2048, 1536};
    DeviceInfo pad(dir.path(), ios);
    EXPECT_EQ(ScreenMetrics::measure(pad, stage).width, 1536);
}

TEST(MainDoc, DesktopMetricsComeFromTheStageInPortrait) {
    TempDir dir;
    ShellSession s(dir.path(), "x86_64", "desktop", 800, 480);
    EXPECT_EQ(s.doc()._width(), 480);
    EXPECT_EQ(s.doc()._height(), 800);
}

TEST(MainDoc, MenuAppearsAtTheSplashsLastViewAndNotBefore) {
    TempDir dir;
    ShellSession s(dir.path());
    EXPECT_EQ(s.doc().shellView(), MainDoc::SplashScreen);
    auto* logo = s.doc().root()->childAs<Clip>("logo");
    ASSERT_NE(logo, nullptr);
    // Read while the splash is up, because the logo may no longer exist once the menu has replaced
    // it. For the same reason the loop below touches the logo after a frame only if the shell is
    // still on the splash.
    int last = logo->numViews();
    EXPECT_GE(last, 24) << "about two seconds of splash";
    // Step frame by frame: the menu must come exactly when the logo shows its last view.
    for (int guard = 0; guard < 600 && s.doc().shellView() == MainDoc::SplashScreen; ++guard) {
        // Taken before the frame, since the frame that brings the logo to its last view is also
        // the one that switches screens. With 24 views, the menu must come on the frame that
        // starts at view 23. The guard of 600 frames ends the loop if the menu never comes.
        int before = logo->currentView();
        s.backend().frame();
        if (s.doc().shellView() == MainDoc::SplashScreen) {
            EXPECT_LT(logo->currentView(), last) << "still on the splash at its last view";
        } else {
            EXPECT_EQ(before, last - 1) << "the menu came before the last view";
        }
    }
    EXPECT_EQ(s.doc().shellView(), MainDoc::MenuScreen);
    DisplayObject* box = s.stage().findDescendant("maincontainer");
    ASSERT_NE(box, nullptr);
    // The window onto the sheet, and its fill, end at 0.9 of the height: below is the
    // banner's strip, which shows the app's paper until a banner covers it.
    EXPECT_LE(box->getBounds(nullptr).bottom(), 0.9 * s.stage().stageHeight() + 1);
    EXPECT_NE(s.tile("Placement3d"), nullptr);
}

TEST(MainDoc, ATapOnATileOpensItsActivityOnceAndReportsGameOpened) {
    TempDir dir;
    ShellSession s(dir.path());
    s.toMenu();
    auto* tile = s.tile("Placement3d");
    ASSERT_NE(tile, nullptr);
    // Tap the drawing inside the tile, not the tile's middle: any drawn child counts.
    Rect r = tile->getBounds(nullptr);
    // A point 30% across and 40% down the tile's bounds, away from its centre, so the tap has to
    // be accepted from a drawn child. Press, release and one frame are enough for the shell to
    // switch screens; the package gets its 100 ms afterwards.
    Point inside{r.x + r.width * 0.3, r.y + r.height * 0.4};
    s.backend().press(0, inside);
    s.backend().release(0, inside);
    s.backend().frame();
    EXPECT_EQ(s.doc().shellView(), MainDoc::ActivityScreen);
    EXPECT_EQ(s.stage().findDescendant("maincontainer"), nullptr) << "the menu is gone";
    s.pass(100);
    EXPECT_EQ(s.log.made, 1);
    EXPECT_EQ(s.log.calls, std::vector<std::string>{"setHome"});
    // Comparing the whole list, not searching it, also proves that the tap was reported once and
    // that no other analytics line was written since the session started.
    EXPECT_EQ(s.linesStartingWith("analytics"), std::vector<std::string>{"analytics\tGame Opened\tPlacement3d"});
    EXPECT_NE(s.stage().getChildByName("btnHome"), nullptr);
    EXPECT_NE(s.stage().getChildByName("Placement3d"), nullptr) << "the package's root clip is on the stage";
}

TEST(MainDoc, OneActivityAtATimeAndHomeRebuildsTheMenuAtItsScrollPosition) {
    TempDir dir;
    ShellSession s(dir.path());
    s.toMenu();
    ASSERT_NE(s.doc().mainScroll(), nullptr);
    // Scroll the menu with a finger, then let it come to rest.
    // A slow drag of 160 pixels, so the first row stays partly in view.
    s.backend().press(0, {270, 800});
    // Sixteen moves of 10 pixels, 50 ms apart, take the finger from 800 to 640 at about 200 pixels
    // a second. The 3000 ms after the release let any remaining motion end, so the position read
    // next is stable enough to compare exactly later.
    for (int y = 790; y >= 640; y -= 10) {
        s.backend().move(0, {270, double(y)});
        s.pass(50);
    }
    s.backend().release(0, {270, 640});
    s.pass(3000);
    Point scrolled = s.doc().mainScroll()->scrollPosition();
    EXPECT_GT(scrolled.y, 50);

    auto* tile = s.tile("Placement3d");
    ASSERT_NE(tile, nullptr);
    s.doc().host().loadAndCall("Placement3d");
    s.doc().host().loadAndCall("Placement3d");  // a second request while one runs is ignored
    s.pass(100);
    EXPECT_EQ(s.log.made, 1);
    auto* home = s.stage().getChildByName("btnHome");
    ASSERT_NE(home, nullptr);
    s.tapObject(*home);
    // Going home tells the activity to clean up before dropping it: removeAllStuff is the last
    // call logged, and the live count is back to 0.
    EXPECT_EQ(s.log.calls.back(), "removeAllStuff");
    EXPECT_EQ(s.log.alive, 0) << "the activity is dropped on going home";
    EXPECT_EQ(s.doc().shellView(), MainDoc::MenuScreen);
    EXPECT_EQ(s.stage().getChildByName("btnHome"), nullptr);
    ASSERT_NE(s.doc().mainScroll(), nullptr);
    EXPECT_EQ(s.doc().mainScroll()->scrollPosition().y, scrolled.y) << "the menu is where it was";

    // The menu is still scrolled here, so this tap also depends on the tile being partly in view.
    // It makes the second activity, and maxAlive stays at 1 only if the first was destroyed before
    // this one was constructed.
    s.openTestActivity();
    EXPECT_EQ(s.log.made, 2);
    EXPECT_EQ(s.log.maxAlive, 1) << "never two activities at once";

    // The scroll position lasts for one run of the app only. The restart goes through the splash
    // again, hence the second toMenu(), and the controller is fetched anew from the new document.
    s.backend().restart();
    s.toMenu();
    ASSERT_NE(s.doc().mainScroll(), nullptr);
    EXPECT_EQ(s.doc().mainScroll()->scrollPosition().y, 0) << "a new start begins at the top";
}

TEST(MainDoc, AnActivityThatCannotBeOpenedReturnsToTheMenu) {
    TempDir dir;
    ShellSession s(dir.path());
    s.toMenu();
    log::CaptureForTest capture;
    // The request fails at both ends: the session links no StringArt package and registers no
    // factory for it. The shell must come back to a working menu with its scroll controller, and
    // log the failure once.
    s.doc().host().loadAndCall("StringArt");  // neither a package nor an activity in this test
    s.pass(100);
    EXPECT_EQ(s.doc().shellView(), MainDoc::MenuScreen);
    EXPECT_EQ(s.doc().host().running(), nullptr);
    EXPECT_NE(s.doc().mainScroll(), nullptr);
    EXPECT_EQ(capture.count("cannot open StringArt"), 1);
}

// Once the shell handles keys, every key-down is logged as "back btn click"; before that
// (and on other processors) the key is not the shell's and nothing is written.
TEST(MainDoc, BackKeyIsIgnoredBeforeTheFirstActivityAndOnOtherProcessors) {
    for (const char* arch : {"aarch64", "x86_64"}) {
        TempDir dir;
        ShellSession s(dir.path(), arch);
        s.toMenu();
        log::CaptureForTest log;
        EXPECT_FALSE(s.backend().session().backKey()) << arch << ": the platform's default before any activity";
        EXPECT_EQ(log.count("back btn click"), 0) << arch;
        s.openTestActivity();
        // Only aarch64 makes the shell take the key, and only after an activity has been opened.
        // Two presses are sent so that the count shows one log line per press: 2 on aarch64, 0 on
        // x86_64.
        const bool handled = std::string(arch) == "aarch64";
        EXPECT_EQ(s.backend().session().backKey(), handled) << arch;
        EXPECT_EQ(s.backend().session().backKey(), handled) << arch;
        EXPECT_EQ(log.count("back btn click"), handled ? 2 : 0) << arch;
    }
}

TEST(MainDoc, BackKeyFollowsTheClipsViewAndExitsFromTheMenu) {
    TempDir dir;
    ShellSession s(dir.path(), "aarch64");
    s.toMenu();
    s.openTestActivity();
    auto* act = s.activity();
    ASSERT_NE(act, nullptr);
    // The shell chooses between the activity's own back and going home by the clip's current view,
    // so the test sets the view directly instead of playing. View 2 leads to bt_back, view 1 to
    // home. After the second key the activity is gone and act must not be used again.
    act->clip()->gotoAndStop(2);
    s.backend().backKey();
    EXPECT_EQ(s.log.calls.back(), "bt_back") << "play view: the activity's back";
    act->clip()->gotoAndStop(1);
    s.backend().backKey();
    EXPECT_EQ(s.log.calls.back(), "removeAllStuff") << "chooser view: home";
    EXPECT_EQ(s.doc().shellView(), MainDoc::MenuScreen);

    // While a package loads, the key is taken and nothing else happens.
    s.doc().host().loadAndCall("Placement3d");
    // Checked with no frame in between, as the load is finished by the later pass(100). Until then
    // the shell already counts as being on the activity screen, although no activity is running.
    EXPECT_TRUE(s.doc().host().loading());
    EXPECT_TRUE(s.backend().session().backKey());
    EXPECT_EQ(s.doc().shellView(), MainDoc::ActivityScreen);
    s.pass(100);
    ASSERT_NE(s.activity(), nullptr);
    s.tapObject(*s.stage().getChildByName("btnHome"));

    // In the menu: the session ends and the app exits.
    s.backend().backKey();
    s.backend().frame();
    EXPECT_FALSE(s.backend().appRunning());
}

TEST(MainDoc, DeactivationStopsAllSoundAndActivationRestartsMusicOnlyWhenOn) {
    TempDir dir;
    ShellSession s(dir.path(), "aarch64");
    s.toMenu();
    s.openTestActivity();
    auto* act = s.activity();
    ASSERT_NE(act, nullptr);
    act->play_bg_sound();
    EXPECT_TRUE(act->bgSoundChannel().isPlaying());
    s.backend().deactivate();
    EXPECT_FALSE(act->bgSoundChannel().isPlaying());
    auto* rec = s.backend().platform().recordingSound();
    ASSERT_NE(rec, nullptr);
    ASSERT_FALSE(rec->events().empty());
    bool stoppedAll = false;
    for (const auto& e : rec->events()) stoppedAll |= e.kind == SoundEvent::Kind::StopAll;
    EXPECT_TRUE(stoppedAll);

    // Opening and the direct call above have filled the log, so it is emptied to show that
    // activation alone leads to exactly one play_bg_sound.
    s.log.calls.clear();
    s.backend().activate();
    EXPECT_EQ(s.log.calls, std::vector<std::string>{"play_bg_sound"});
    EXPECT_TRUE(act->bgSoundChannel().isPlaying());
    s.backend().deactivate();
    // The switch belongs to the test activity and is read inside its play_bg_sound, so a call from
    // the shell starts nothing while it is false.
    act->musicOn = false;
    s.backend().activate();
    EXPECT_FALSE(act->bgSoundChannel().isPlaying()) << "music off stays off";
}

TEST(MainDoc, StageEventsRunInOrderWithTheNestedInterstitialCheck) {
    TempDir dir;
    ShellSession s(dir.path(), "aarch64");
    s.toMenu();
    s.openTestActivity();
    auto* act = s.activity();
    ASSERT_NE(act, nullptr);
    std::vector<std::string> order;
    s.stage().addEventListener("checkForInterstitial", [&](Event&) { order.push_back("later subscriber"); });
    s.log.calls.clear();
    s.stage().dispatchEvent("checkForInterstitial");
    order.insert(order.begin(), s.log.calls.begin(), s.log.calls.end());
    EXPECT_EQ(order, (std::vector<std::string>{"checkInter false", "later subscriber"}))
        << "the shell answers inside the dispatch, before later subscribers";

    // Both reports go out without a frame between them and overwrite the same two strings. The
    // shell therefore has to read them during each dispatch; reading later would give "Test :
    // Second" twice. The third line expected is the earlier "Game Opened".
    act->report("Test : First", "one");
    act->report("Test : Second", "two");
    auto lines = s.linesStartingWith("analytics");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 2], "analytics\tTest : First\tone");
    EXPECT_EQ(lines.back(), "analytics\tTest : Second\ttwo");
}

}  // namespace
}  // namespace pintalo
