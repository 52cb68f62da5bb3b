/*
 * Drives ShellServices on a headless Stage and checks what it passes on to the advertising kit,
 * analytics, the rating prompt and the running activity. A test dispatches a stage event or feeds
 * ScriptAdKit a scripted report, then compares the effects: tab-separated output lines, captured
 * log lines, calls recorded by a FakeActivity, or opened URLs. Kits and prompts are handed over by
 * unique_ptr, so the tests keep a plain reference or pointer taken beforehand to go on steering
 * them. Log quietness is a global switch that the fixtures and the free-standing tests turn on and
 * put back.
 */
#include "shell/services/ShellServices.h"

#include <gtest/gtest.h>

#include <sstream>

#include "frame/StageEvents.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Stage.h"
#include "platform/input/InputDispatcher.h"
#include "platform/log/Log.h"
#include "platform/script/OutputLines.h"
#include "platform/services/ads/DemoAdKit.h"
#include "platform/services/ads/ScriptAdKit.h"
#include "platform/services/analytics/AnalyticsClient.h"
#include "platform/services/rating/AppRatingPrompt.h"
#include "platform/services/rating/GateCardArt.h"
#include "platform/store/StoreDatabase.h"
#include "shell/services/FakeActivity.h"
#include "shell/services/ServiceSettings.h"
#include "shell/services/TempDir.h"

using namespace pintalo;
using pintalo::test::FakeActivity;

namespace {

// Held as std::string so that the expected lines can be built with +, as in "create\t" + Banner.
const std::string Banner = ServiceSettings::BannerId;
const std::string Inter = ServiceSettings::InterstitialId;
const std::string Reward = ServiceSettings::RewardId;

// The shell's services on a headless stage, with the scripted advertising kit.
class ShellServicesTest : public ::testing::Test {
protected:
    // The first callback reads `running` each time it is called, not once here, so a test can
    // start, swap or stop the activity by assigning the pointer after the services exist.
    ShellServicesTest()
        : stage(540, 960),
          lines(out),
          services(stage, "1.2.3",
                   {[this]() -> Activity* { return running; }, [this](const std::string& url) { urls.push_back(url); }}) {
        log::setQuiet(true);
    }
    ~ShellServicesTest() override { log::setQuiet(false); }

    // Does the whole set-up in one go. The returned reference stays usable after the hand-over
    // because moving a unique_ptr does not move the object it owns; it must be taken before the
    // move, which leaves `kit` null.
    ScriptAdKit& setUpScriptKit() {
        auto kit = std::make_unique<ScriptAdKit>(lines);
        ScriptAdKit& ref = *kit;
        services.setUpAdverts(std::move(kit));
        services.setScreenSize(540, 960);
        // Analytics writes to the same OutputLines as the kit, so newLines() shows advert calls
        // and reports in one sequence.
        services.startAnalytics(std::make_unique<AnalyticsClient>(AnalyticsClient::Options{&lines, {}, {}}));
        services.subscribeStageEvents();
        return ref;
    }

    // Output lines written since the last call.
    std::vector<std::string> newLines() {
        // `seen` is an index rather than an iterator, so it survives growth of the vector: after 5
        // lines have been read it is 5, and the next call starts at the sixth. Tests also call
        // this just to drop the set-up's output before the part they check.
        std::vector<std::string> fresh(lines.lines().begin() + seen, lines.lines().end());
        seen = lines.lines().size();
        return fresh;
    }

    // An ASSERT in a helper returns from the helper only: a refused command marks the test as
    // failed, but the test body carries on.
    void ad(ScriptAdKit& kit, std::vector<std::string> args) {
        ScriptResult r = kit.command(args);
        ASSERT_FALSE(r.failed()) << r.why();
    }

    // Declaration order matters: `services` is built from `stage` and its callbacks use `running`
    // and `urls`, so these come first and, as members are destroyed in reverse, outlive it.
    Stage stage;
    std::ostringstream out;
    OutputLines lines;
    Activity* running = nullptr;
    std::vector<std::string> urls;
    ShellServices services;
    size_t seen = 0;
};

TEST_F(ShellServicesTest, AdvertSetUpMakesItsCallsInOrder) {
    log::CaptureForTest capture;
    setUpScriptKit();

    std::vector<std::string> expected = {"ads\tinitialise", "ads\tversion"};
    // Both ends are included, so 29 lines are expected, for networks 0 to 28.
    for (int n = 0; n <= 28; ++n)
        expected.push_back("ads\tnetworkEnabled\t" + std::to_string(n));
    for (std::string call : {"create\t" + Banner + "\t10", "autoReload\t" + Banner, "gravity\t" + Banner + "\t2",
                             "alignment\t" + Banner + "\t4", "addToView\t" + Banner, "create\t" + Inter + "\t3",
                             "autoReload\t" + Inter, "create\t" + Reward + "\t5", "autoReload\t" + Reward})
        expected.push_back("ads\t" + call);
    for (const char* notice : {"loaded", "noAd", "pause", "resume", "showingEmpty", "reward", "rules",
                               "multiSizeLoaded", "dismissed"})
        expected.push_back(std::string("ads\tsubscribe\t") + notice);
    expected.push_back("ads\tdebugShake\toff");
    // The whole list is compared, so order counts and an extra line fails too: setScreenSize,
    // startAnalytics and subscribeStageEvents must write nothing here.
    EXPECT_EQ(newLines(), expected);

    // The kit's version and one line per network, in that order.
    const auto& logged = capture.lines();
    auto version = std::find(logged.begin(), logged.end(), "version=script-1.0");
    ASSERT_NE(version, logged.end());
    for (int n = 0; n <= 28; ++n) {
        // Checked before each dereference. As n grows by one and the ASSERT leaves the test at the
        // first miss, the iterator does not step past end().
        ASSERT_NE(version + 1 + n, logged.end());
        EXPECT_EQ(*(version + 1 + n), std::to_string(n) + "=false");
    }
}

TEST_F(ShellServicesTest, FlagsGoFromFalseToTrueOnlyAndNeverForABanner) {
    struct Case {
        std::vector<std::vector<std::string>> reports;
        bool inter, reward;
    };
    // Each report is one kit command, and the two booleans are the flags expected after the last
    // of them. In the sixth case "loaded interstitial" sets the first flag, and the dismissal, the
    // banner and the reward that follow change neither, giving true and false. The first case has
    // no reports and so checks the initial values.
    const std::vector<Case> cases = {
        {{}, false, false},
        {{{"loaded", "banner"}}, false, false},
        {{{"loaded", "banner"}, {"loaded", "banner"}}, false, false},
        {{{"loaded", "interstitial"}}, true, false},
        {{{"loaded", "reward"}}, false, true},
        {{{"loaded", "interstitial"}, {"dismissed"}, {"loaded", "banner"}, {"reward"}}, true, false},
        {{{"loaded", "reward"}, {"reward"}, {"dismissed"}, {"loaded", "interstitial"}}, true, true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Every case gets its own stage, kit and services, because flags that do not go back to
        // false would carry over into the next case.
        Stage caseStage(540, 960);
        std::ostringstream caseOut;
        OutputLines caseLines(caseOut);
        ShellServices s(caseStage, "1", {[] { return nullptr; }, {}});
        auto kit = std::make_unique<ScriptAdKit>(caseLines);
        ScriptAdKit& k = *kit;
        s.setUpAdverts(std::move(kit));
        s.subscribeStageEvents();
        for (auto& report : cases[i].reports) {
            // Read before the command so the checks below can state an implication: `!before ||
            // after` fails only when a flag was true and has become false.
            bool interBefore = s.interBool(), rewardBefore = s.rewardBool();
            ASSERT_FALSE(k.command(report).failed());
            // Once true, a flag stays true whatever is reported next.
            EXPECT_TRUE(!interBefore || s.interBool()) << "case " << i;
            EXPECT_TRUE(!rewardBefore || s.rewardBool()) << "case " << i;
            // Showing the adverts uses them up in the kit, but not the flags.
            caseStage.dispatchEvent(StageEvents::ShowInterstitialAd);
            caseStage.dispatchEvent(StageEvents::ShowRewardAd);
        }
        EXPECT_EQ(s.interBool(), cases[i].inter) << "case " << i;
        EXPECT_EQ(s.rewardBool(), cases[i].reward) << "case " << i;
    }
}

TEST_F(ShellServicesTest, InterstitialIsRequestedExactlyWhenTheActivityIsToldItLoaded) {
    ScriptAdKit& kit = setUpScriptKit();
    FakeActivity activity;
    running = &activity;
    // Drops the set-up's lines, so the emptiness check below concerns the events alone.
    newLines();

    // Before any interstitial has loaded: no request, the loading-screen path.
    for (int i = 0; i < 2; ++i) {
        stage.dispatchEvent(StageEvents::ShowInterstitialAd);
        stage.dispatchEvent(StageEvents::CheckForInterstitial);
    }
    EXPECT_TRUE(newLines().empty());
    EXPECT_EQ(activity.calls, (std::vector<std::string>{"checkInter(false)", "checkInter(false)"}));

    ad(kit, {"loaded", "interstitial"});
    activity.calls.clear();
    // After: every request goes to the kit, even when the kit holds no fresh advert.
    for (int i = 0; i < 2; ++i) {
        stage.dispatchEvent(StageEvents::ShowInterstitialAd);
        stage.dispatchEvent(StageEvents::CheckForInterstitial);
    }
    // One "loaded" report, yet two show requests: the request depends on the lasting flag, not on
    // the kit's stock. The activity's answers follow the same flag, which is why both are true.
    EXPECT_EQ(newLines(), (std::vector<std::string>{"ads\tshow\t" + Inter, "ads\tshow\t" + Inter}));
    EXPECT_EQ(activity.calls, (std::vector<std::string>{"checkInter(true)", "checkInter(true)"}));
}

TEST_F(ShellServicesTest, RewardedAdvertIsRequestedOnlyOnceOneHasLoaded) {
    ScriptAdKit& kit = setUpScriptKit();
    newLines();
    stage.dispatchEvent(StageEvents::ShowRewardAd);
    EXPECT_TRUE(newLines().empty());
    ad(kit, {"loaded", "reward"});
    stage.dispatchEvent(StageEvents::ShowRewardAd);
    EXPECT_EQ(newLines(), std::vector<std::string>{"ads\tshow\t" + Reward});
}

TEST_F(ShellServicesTest, BannerEventsMoveTheBannerOffScreenAndBack) {
    setUpScriptKit();
    newLines();
    stage.dispatchEvent(StageEvents::HideBannerAd);
    // The offset is the negated size given to setScreenSize, one full screen left and up: 540 x
    // 960 gives -540 and -960.
    EXPECT_EQ(newLines(), std::vector<std::string>{"ads\tposition\t" + Banner + "\t-540\t-960"});
    stage.dispatchEvent(StageEvents::ShowBannerAd);
    // Showing repeats the gravity, alignment and addToView calls of the set-up but not "create":
    // the existing placement is used again.
    EXPECT_EQ(newLines(), (std::vector<std::string>{"ads\tgravity\t" + Banner + "\t2", "ads\talignment\t" + Banner + "\t4",
                                                    "ads\taddToView\t" + Banner}));
}

// A closed advert is only written to the debug log: the music goes on as it was. The
// "adDismissed" stage event, which nothing sends, still restarts the music.
TEST_F(ShellServicesTest, RewardReachesTheRunningActivityOnlyAndADismissalIsOnlyLogged) {
    ScriptAdKit& kit = setUpScriptKit();
    log::CaptureForTest log;
    ad(kit, {"loaded", "reward"});

    // No activity runs: nothing happens, and nothing is remembered for later.
    ad(kit, {"reward"});
    ad(kit, {"dismissed"});
    FakeActivity activity;
    running = &activity;
    // Makes the activity record something: a reward kept from the time without an activity would
    // appear beside this call. The answer is false because only a rewarded advert has loaded,
    // which leaves the interstitial flag alone.
    stage.dispatchEvent(StageEvents::CheckForInterstitial);
    EXPECT_EQ(activity.calls, std::vector<std::string>{"checkInter(false)"});
    activity.calls.clear();

    ad(kit, {"reward"});
    ad(kit, {"dismissed"});
    EXPECT_EQ(activity.calls, (std::vector<std::string>{"fn_RewardAdCompleted"}));
    // Two, because the dismissal reported while no activity ran is logged as well.
    EXPECT_EQ(log.count("ads: dismissed "), 2);
    activity.calls.clear();
    stage.dispatchEvent(StageEvents::AdDismissed);
    EXPECT_EQ(activity.calls, (std::vector<std::string>{"play_bg_sound"}));

    // An activity without locked models is not asked to unlock anything.
    test::PlainFakeActivity plain;
    running = &plain;
    ad(kit, {"reward"});
    EXPECT_TRUE(plain.calls.empty());
}

TEST_F(ShellServicesTest, EachAnalyticsReportIsLoggedWithItsOwnValues) {
    setUpScriptKit();
    FakeActivity activity;
    running = &activity;
    newLines();
    services.reportGameOpened("DoodleArt");
    // The handler reads `parent` and `action` from the activity when the event arrives, so
    // changing them between two dispatches must give two different reports.
    activity.parent = "Doodle Art : Model Opened";
    activity.action = "level3";
    stage.dispatchEvent(StageEvents::FlurryEvent);
    activity.parent = "Doodle Art : Model Completed";
    activity.action = "level4";
    stage.dispatchEvent(StageEvents::FlurryEvent);
    running = nullptr;
    stage.dispatchEvent(StageEvents::FlurryEvent);  // no activity: nothing to report
    EXPECT_EQ(newLines(), (std::vector<std::string>{"analytics\tGame Opened\tDoodleArt",
                                                    "analytics\tDoodle Art : Model Opened\tlevel3",
                                                    "analytics\tDoodle Art : Model Completed\tlevel4"}));
    services.endAnalyticsSession();
    EXPECT_FALSE(services.analytics()->sessionActive());
}

TEST_F(ShellServicesTest, WithoutAnyKitOrActivityEveryEventIsHarmless) {
    // The set-up helper is left out on purpose, so the handlers run with no advertising kit, no
    // analytics and no rating prompt.
    services.subscribeStageEvents();
    services.subscribeStageEvents();  // a second call adds no second set of handlers
    log::CaptureForTest capture;
    for (const char* name : StageEvents::All)
        stage.dispatchEvent(name);
    // The rating prompt logs this text for each RateUs event; without a prompt it must not appear.
    EXPECT_FALSE(capture.contains("incremented event count."));
    FakeActivity activity;
    running = &activity;
    stage.dispatchEvent(StageEvents::CheckForInterstitial);
    // Exactly one call also proves the point about the second subscription: two sets of handlers
    // would record two.
    EXPECT_EQ(activity.calls, std::vector<std::string>{"checkInter(false)"});
}

TEST(ShellServicesLanguage, EnglishAlsoLogsTheRegionOfTheFirstPreferredLanguage) {
    struct Case {
        std::string language, preferred;
        std::vector<std::string> lines;
    };
    // Only US and GB are logged as regions here; another region (en-AU) or an empty preference
    // gives "default". A language other than English gets no second line.
    const std::vector<Case> cases = {
        {"en", "en-US", {"langu====en", "US"}},
        {"en", "en-GB", {"langu====en", "GB"}},
        {"en", "en-AU", {"langu====en", "default"}},
        {"en", "", {"langu====en", "default"}},
        {"fr", "fr-FR", {"langu====fr"}},
    };
    log::setQuiet(true);
    for (auto& c : cases) {
        // A new capture for each case, so its lines hold that case's output only.
        log::CaptureForTest capture;
        ShellServices::logDeviceLanguage(c.language, c.preferred);
        EXPECT_EQ(capture.lines(), c.lines) << c.language << " " << c.preferred;
    }
    log::setQuiet(false);
}

// The demo kit draws the banner, so its place on screen can be checked.
TEST(ShellServicesDemo, HidingAndShowingTheBannerPutsItBackAtTheBottomCentre) {
    log::setQuiet(true);
    Stage stage(540, 960);
    Scheduler scheduler;
    ShellServices services(stage, "1", {[] { return nullptr; }, {}});
    auto kit = std::make_unique<DemoAdKit>(stage, scheduler);
    DemoAdKit& demo = *kit;
    services.setUpAdverts(std::move(kit));
    services.setScreenSize(540, 960);
    services.subscribeStageEvents();

    EXPECT_FALSE(demo.bannerFrame()) << "no banner before it has loaded";
    // advanceTo takes a point in time, not a step: the later call with 2600 moves on by 100.
    scheduler.advanceTo(2500);
    // The banner is 72 high and as wide as the stage, so its top edge is at 960 - 72 = 888.
    const Rect bottomCentre{0, 960 - 72, 540, 72};
    ASSERT_TRUE(demo.bannerFrame());
    EXPECT_EQ(*demo.bannerFrame(), bottomCentre);
    EXPECT_TRUE(services.interBool() && services.rewardBool()) << "the demo kit loads its adverts by itself";

    stage.dispatchEvent(StageEvents::HideBannerAd);
    // A hidden banner still has a frame, unlike one that has not loaded, so the off-screen check
    // has a rectangle to test.
    ASSERT_TRUE(demo.bannerFrame());
    EXPECT_FALSE(demo.bannerFrame()->intersects({0, 0, 540, 960})) << "hidden banners are off screen";
    EXPECT_TRUE(demo.isLoaded(Banner)) << "hiding neither removes nor unloads the placement";

    stage.dispatchEvent(StageEvents::ShowBannerAd);
    ASSERT_TRUE(demo.bannerFrame());
    EXPECT_EQ(*demo.bannerFrame(), bottomCentre);
    // The banner's drawing is where its frame says, above whatever the app put on the stage.
    stage.add<Container>().setName("appContent");
    // The app's content was added after the banner's layer; the kit needs scheduler time to bring
    // its layer back to the top, which the next check expects.
    scheduler.advanceTo(2600);
    DisplayObject* top = stage.getChildAt(stage.numChildren() - 1);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->name(), DemoAdKit::LayerName);
    DisplayObject* banner = static_cast<Container*>(top)->getChildByName(DemoAdKit::BannerName);
    ASSERT_NE(banner, nullptr);
    Rect drawn = banner->getBounds(nullptr);
    EXPECT_NEAR(drawn.y, bottomCentre.y, 0.5);
    EXPECT_NEAR(drawn.bottom(), 960, 8);  // the button's soft shadow may reach a little lower
    log::setQuiet(false);
}

// The rating prompt through the shell, with its counts in a real store.
class ShellRatingTest : public ::testing::Test {
protected:
    ShellRatingTest()
        : stage(540, 960),
          database(dir.path()),
          services(stage, "1.2.3",
                   {[] { return nullptr; }, [this](const std::string& url) { urls.push_back(url); }}) {
        log::setQuiet(true);
        // The prompt's own links and those opened by the services land in the same `urls`, so a
        // test sees every opened address whichever side opened it.
        auto prompt = std::make_unique<AppRatingPrompt>(stage, scheduler, database.open("RatingPrompt"),
                                                        AppRatingPrompt::Options{nullptr, [this](const std::string& url) { urls.push_back(url); },
                                                                                 [] { return 100.0; }});
        // `this->` is needed because the local unique_ptr hides the member of the same name. The
        // member does not own the prompt; the services do after the move below.
        this->prompt = prompt.get();
        services.setUpRatingPrompt(std::move(prompt));
        services.subscribeStageEvents();
        services.appLaunched();
    }
    ~ShellRatingTest() override { log::setQuiet(false); }

    // Each RateUs event stands for one finished model; the tests rely on the fifth bringing up the
    // prompt.
    void completeModels(int n) {
        for (int i = 0; i < n; ++i)
            stage.dispatchEvent(StageEvents::RateUs);
    }
    // A grown-up taps the gate's right numeral.
    void passGate() {
        // Choices and buttons share an index: the position of the right answer in `choices` picks
        // the button's name. Pressing and releasing at its centre sends a real tap through the
        // dispatcher instead of calling the prompt directly.
        const GateQuestion& q = prompt->gateQuestion();
        for (size_t i = 0; i < q.choices.size(); ++i) {
            if (q.choices[i] != q.answer) continue;
            DisplayObject* button = stage.findDescendant(GateCardArt::ChoiceNames[i]);
            ASSERT_NE(button, nullptr);
            const Rect r = button->getBounds(nullptr);
            input.pointerDown(0, r.centre());
            input.pointerUp(0, r.centre());
        }
    }

    // Declared before the database so that the directory exists when the store opens and is
    // removed only after the store is gone.
    test::TempDir dir;
    Stage stage;
    Scheduler scheduler;
    StoreDatabase database;
    std::vector<std::string> urls;
    ShellServices services;
    InputDispatcher input{stage};
    AppRatingPrompt* prompt = nullptr;
};

TEST_F(ShellRatingTest, AskMeLaterLetsThePromptComeAgain) {
    log::CaptureForTest capture;
    completeModels(4);
    EXPECT_FALSE(prompt->showing());
    EXPECT_EQ(capture.count("incremented event count."), 4);
    completeModels(1);
    ASSERT_TRUE(prompt->gateShowing());
    EXPECT_FALSE(capture.contains("Prompt is showing")) << "not before the gate is passed";
    passGate();
    ASSERT_TRUE(prompt->answersShowing());
    EXPECT_TRUE(capture.contains("Prompt is showing"));

    // The enum names differ from the labels on screen: `Never` puts the prompt off and lets it
    // return, while `Later` declines for good.
    prompt->answer(RatingAnswer::Never);  // "Ask me later"
    EXPECT_FALSE(prompt->showing());
    EXPECT_TRUE(capture.contains("user will never rate!"));
    EXPECT_TRUE(urls.empty());

    // Four more bring nothing and the fifth does, so the count went back to zero; had it been kept
    // at five, the prompt could have returned sooner.
    completeModels(4);
    EXPECT_FALSE(prompt->showing()) << "the conditions start over";
    completeModels(1);
    EXPECT_TRUE(prompt->showing());
}

TEST_F(ShellRatingTest, GiveFeedbackOpensTheMailAndThePromptStaysAway) {
    log::CaptureForTest capture;
    completeModels(5);
    ASSERT_TRUE(prompt->showing());
    // Answered without passing the gate first: answer() takes effect even while the gate is still
    // up.
    prompt->answer(RatingAnswer::Later);  // "No, Give Feedback"
    EXPECT_TRUE(capture.contains("user declined to rate."));
    ASSERT_EQ(urls.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test; the subject and
    // body are left unchecked here.
    EXPECT_EQ(urls[0].rfind(std::string("mailto:") + ServiceSettings::feedbackAddress() + "?subject=", 0), 0u);
    // Four times the number that brought the prompt up, plus another launch, so neither count may
    // revive it.
    completeModels(20);
    services.appLaunched();
    EXPECT_FALSE(prompt->showing());
}

TEST_F(ShellRatingTest, RateNowLogsTheRatingAndOpensTheStorePage) {
    log::CaptureForTest capture;
    completeModels(5);
    prompt->answer(RatingAnswer::Rate);
    EXPECT_TRUE(capture.contains("User did rate!"));
    // Comparing the whole vector also shows that rating opens one address only and no feedback
    // mail.
    EXPECT_EQ(urls, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.pintalo.artgames"});
    completeModels(10);
    EXPECT_FALSE(prompt->showing());
}

}  // namespace
