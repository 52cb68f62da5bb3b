// Locks as the chooser shows them, the rewarded unlock and its report, stored unlocks across
// a restart, and the Next order that skips locked models.

#include <gtest/gtest.h>

#include <algorithm>

#include "frame/ActivityFrame.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "support/FrameSession.h"

namespace pintalo {
namespace {

using testing::FrameSession;
using testing::FrameSessionOptions;
using testing::TestPackage;
using testing::testPackageFor;
using Strings = std::vector<std::string>;

std::string analytics(const std::string& name, const std::string& action) { return "analytics\t" + name + "\t" + action; }

// The names whose lock icon shows, in number order.
Strings lockIconsShown(FrameSession& s) {
    Strings shown;
    ActivityFrame& f = s.frame();
    for (const auto& name : f.settings().modelNames()) {
        auto* button = f.modelButton(name);
        auto* lock = button && button->asContainer() ? button->asContainer()->getChildByName("rewardBtn") : nullptr;
        if (lock && lock->visible()) shown.push_back(name);
    }
    return shown;
}

TEST(FrameLocks, NamesSchemeAtFirstStartAndAfterAnUnlockAcrossARestart) {
    FrameSession s(FrameSessionOptions{{testPackageFor("KolamArt")}});
    s.enter("KolamArt");
    EXPECT_EQ(lockIconsShown(s), levelNames(16, 20));

    // No rewarded advert loaded: the tap on a locked model opens nothing and asks for
    // nothing; only its lock icon wiggles, for a moment, in its drawing alone.
    std::size_t m = s.mark();
    DisplayObject* lock = s.frame().modelButton("level17")->asContainer()->findDescendant("rewardBtn");
    ASSERT_NE(lock, nullptr);
    const Rect rest = lock->getBounds(nullptr);
    s.frame().tapModel("level17");
    EXPECT_TRUE(s.linesSince(m).empty());
    EXPECT_EQ(s.frame().state(), ActivityFrame::State::Chooser);
    s.pass(100);
    EXPECT_NE(lock->drawnRotation(), 0);
    EXPECT_EQ(lock->getBounds(nullptr), rest);
    s.pass(ActivityFrame::kLockWiggleMs);
    EXPECT_EQ(lock->drawnRotation(), 0);

    s.adSays({"loaded", "reward"});
    m = s.mark();
    s.frame().tapModel("level17");
    EXPECT_EQ(s.linesSince(m, "ads"), (Strings{"ads\tshow\ttessbloom-android-reward"}));
    s.adSays({"reward"});
    // Reported before the model opens by itself, then opened without an icon-click report.
    EXPECT_EQ(s.analyticsSince(m), (Strings{analytics("Kolam Art : Model Opened By Reward Ad", "level17"),
                                            analytics("Kolam Art : Model Opened", "Picture level17")}));
    EXPECT_EQ(s.record().whats().back(), "open level17 reward");
    Strings stored = s.platform().stores().open("IsometricSound").getTextList("KolamArtAd");
    EXPECT_EQ(stored.back(), "level17");

    s.restart();
    s.enter("KolamArt");
    Strings expected = levelNames(16, 20);
    std::erase(expected, "level17");
    EXPECT_EQ(lockIconsShown(s), expected);
}

TEST(FrameLocks, StickArtAndStringArtShareTheirUnlocks) {
    FrameSession s(FrameSessionOptions{{testPackageFor("StringArt"), testPackageFor("StickArt")}});
    s.enter("StickArt");
    EXPECT_TRUE(lockIconsShown(s).empty());
    s.doc().host().goHome();
    s.enter("StringArt");
    EXPECT_EQ(lockIconsShown(s), levelNames(22, 28));  // Stick Art's names were among the free ones
    s.adSays({"loaded", "reward"});
    s.frame().tapModel("level25");
    s.adSays({"reward"});
    s.doc().host().goHome();
    s.enter("StickArt");
    s.doc().host().goHome();

    s.restart();
    s.enter("StringArt");
    Strings expected = levelNames(22, 28);
    std::erase(expected, "level25");
    EXPECT_EQ(lockIconsShown(s), expected);
    Strings stored = s.platform().stores().open("IsometricSound").getTextList("StringArtAd");
    Strings free = levelNames(1, 21);
    free.push_back("level25");
    EXPECT_EQ(stored, free);
}

TEST(FrameLocks, TwoListsSchemeUnlocksIntoTheChooser) {
    TestPackage mosaic = testPackageFor("CopyTheMosaic");
    mosaic.translucent = {4};
    FrameSession s(FrameSessionOptions{{mosaic}});
    KeyValueStore& store = s.platform().stores().open("IsometricSound");
    s.enter("CopyTheMosaic");
    EXPECT_EQ(lockIconsShown(s), (Strings{"_4", "_7", "_8", "_9"}));
    EXPECT_FALSE(store.has("CopyTheMosaicAd1"));
    EXPECT_FALSE(store.has("CopyTheMosaicAd2"));
    // Its scroll container is transparent and lives in the activity clip.
    DisplayObject* box = s.find("container");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parent(), s.find("CopyTheMosaic"));

    s.adSays({"loaded", "reward"});
    s.frame().tapModel("_8");
    std::size_t m = s.mark();
    s.adSays({"reward"});
    EXPECT_EQ(s.analyticsSince(m), (Strings{analytics("Copy The Mosaic : Model Opened By Reward Ad", "_8")}));
    EXPECT_EQ(s.frame().state(), ActivityFrame::State::Chooser);  // left in the chooser
    EXPECT_EQ(lockIconsShown(s), (Strings{"_4", "_7", "_9"}));
    EXPECT_EQ(store.getTextList("CopyTheMosaicAd1").back(), "_8");
    Strings locked = store.getTextList("CopyTheMosaicAd2");
    std::sort(locked.begin(), locked.end());
    EXPECT_EQ(locked, (Strings{"_4", "_7", "_9"}));

    // The next tap opens it, and asks for no advert.
    m = s.mark();
    s.frame().tapModel("_8");
    EXPECT_TRUE(s.linesSince(m, "ads\tshow").empty());
    EXPECT_EQ(s.record().whats().back(), "open _8 icon");

    s.restart();
    s.enter("CopyTheMosaic");
    EXPECT_EQ(lockIconsShown(s), (Strings{"_4", "_7", "_9"}));
}

// Polygon Art and Copy the Mosaic keep their locks under the same two keys: a write moves only
// the writer's names and keeps the other's, each name in one list; a name in neither list is
// locked by the rule; the `_k` names are shared, so a number freed by one is free in both.
TEST(FrameLocks, TwoListsWritesOfPolygonArtAndCopyTheMosaicKeepEachOthersNames) {
    auto unlock = [](FrameSession& s, const std::string& name) {
        s.adSays({"loaded", "reward"});
        s.frame().tapModel(name);
        s.adSays({"reward"});
    };
    auto lists = [](FrameSession& s) {
        KeyValueStore& store = s.platform().stores().open("IsometricSound");
        Strings free = store.getTextList("CopyTheMosaicAd1"), locked = store.getTextList("CopyTheMosaicAd2");
        std::sort(free.begin(), free.end());
        std::sort(locked.begin(), locked.end());
        return std::pair{free, locked};
    };
    {
        SCOPED_TRACE("Polygon Art writes first");
        TestPackage polygon = testPackageFor("PolygonArt");
        polygon.translucent = {2};
        FrameSession s(FrameSessionOptions{{polygon, testPackageFor("CopyTheMosaic")}});
        s.enter("PolygonArt");
        EXPECT_EQ(lockIconsShown(s), (Strings{"_2"}));
        unlock(s, "_2");
        EXPECT_TRUE(lockIconsShown(s).empty());
        EXPECT_EQ(lists(s), std::pair(Strings{"_0", "_1", "_2", "_3", "_4"}, Strings{}));
        s.doc().host().goHome();

        // Copy the Mosaic's names were never stored: its 7, 8 and 9 are locked by the rule.
        s.enter("CopyTheMosaic");
        EXPECT_EQ(lockIconsShown(s), (Strings{"_7", "_8", "_9"}));
        unlock(s, "_8");
        EXPECT_EQ(lists(s), std::pair(Strings{"_0", "_1", "_2", "_3", "_4", "_5", "_6", "_8"}, Strings{"_7", "_9"}));

        s.restart();
        s.enter("PolygonArt");
        EXPECT_TRUE(lockIconsShown(s).empty()) << "Polygon Art's unlock kept by Copy the Mosaic's write";
        s.doc().host().goHome();
        s.enter("CopyTheMosaic");
        EXPECT_EQ(lockIconsShown(s), (Strings{"_7", "_9"}));
    }
    {
        SCOPED_TRACE("Copy the Mosaic writes first");
        TestPackage mosaic = testPackageFor("CopyTheMosaic");
        mosaic.translucent = {3};
        FrameSession s(FrameSessionOptions{{testPackageFor("PolygonArt"), mosaic}});
        s.enter("CopyTheMosaic");
        EXPECT_EQ(lockIconsShown(s), (Strings{"_3", "_7", "_8", "_9"}));
        unlock(s, "_7");
        s.doc().host().goHome();

        // The stored lock of number 3 is Polygon Art's too; freeing it there keeps 8 and 9.
        s.enter("PolygonArt");
        EXPECT_EQ(lockIconsShown(s), (Strings{"_3"}));
        unlock(s, "_3");
        EXPECT_EQ(lists(s), std::pair(Strings{"_0", "_1", "_2", "_3", "_4", "_5", "_6", "_7"}, Strings{"_8", "_9"}));

        s.restart();
        s.enter("CopyTheMosaic");
        EXPECT_EQ(lockIconsShown(s), (Strings{"_8", "_9"})) << "number 3 freed by either is free in both";
        s.doc().host().goHome();
        s.enter("PolygonArt");
        EXPECT_TRUE(lockIconsShown(s).empty());
    }
}

TEST(FrameLocks, TheUnlockReportNamesTheModelAsWellAsTheActivityCanKnowIt) {
    struct Case {
        bool namesKnownEarly;
        const char* openedBefore;  // a model opened and left earlier in the visit, or null
        const char* action;
    };
    // Known before opening: its own name; else the model opened last; else its chooser name.
    for (Case c : {Case{true, "level3", "Picture level25"}, Case{false, "level3", "Picture level3"},
                   Case{false, nullptr, "level25"}}) {
        SCOPED_TRACE(c.action);
        FrameSession s(FrameSessionOptions{{testPackageFor("StringArt")}});
        s.record().namesKnownEarly = c.namesKnownEarly;
        s.adSays({"loaded", "reward"});
        s.enter("StringArt");
        if (c.openedBefore) {
            s.frame().tapModel(c.openedBefore);
            s.activity()->bt_back();
            s.pass(2000);
        }
        s.frame().tapModel("level25");
        std::size_t m = s.mark();
        s.adSays({"reward"});
        ASSERT_FALSE(s.analyticsSince(m).empty());
        EXPECT_EQ(s.analyticsSince(m).front(), analytics("String Art : Model Opened By Reward Ad", c.action));
    }
}

TEST(FrameLocks, ARewardWithNoLockedModelWaitingChangesNothing) {
    log::CaptureForTest capture;
    FrameSession s(FrameSessionOptions{{testPackageFor("KolamArt")}});
    s.enter("KolamArt");
    s.frame().tapModel("level2");  // free: opens, and no unlock is pending
    s.activity()->bt_back();
    s.pass(2000);
    std::size_t m = s.mark();
    s.adSays({"reward"});
    EXPECT_TRUE(s.analyticsSince(m).empty());
    EXPECT_EQ(lockIconsShown(s), levelNames(16, 20));
    EXPECT_TRUE(capture.contains("a reward came with no locked model waiting"));
}

TEST(FrameLocks, NextGoesOnInChooserOrderSkippingLockedModelsAndWraps) {
    FrameSession s(FrameSessionOptions{{testPackageFor("KolamArt")}});
    s.enter("KolamArt");
    ActivityFrame& f = s.frame();
    struct Case {
        Strings order;
        const char* open;
        const char* next;
    };
    const Case cases[] = {
        {{"level1", "level2", "level3"}, "level1", "level2"},
        {{"level1", "level2", "level3"}, "level3", "level1"},                     // wraps
        {{"level4", "level16", "level17", "level5"}, "level4", "level5"},         // skips a locked run
        {{"level16", "level6", "level17", "level18", "level7"}, "level7", "level6"},  // wraps past a locked one
        {{"level16", "level8", "level17"}, "level8", "level8"},                   // only itself is free
    };
    for (const auto& c : cases) {
        f.setChooserOrder(c.order);
        EXPECT_EQ(f.nextModelAfter(c.open), c.next) << c.open;
    }

    // Through the overlay: from the last free model of the shuffled order to the first.
    Strings order = f.settings().modelNames();
    f.setChooserOrder(s.frame().ShuffleArray(order));
    std::string lastFree, firstFree;
    for (const auto& name : f.objArr())
        if (!f.isLocked(name)) {
            if (firstFree.empty()) firstFree = name;
            lastFree = name;
        }
    f.tapModel(lastFree);
    s.activity()->finish();
    s.pass(1100);
    ASSERT_TRUE(s.tapInside("overlay", "nextBtn"));
    s.pass(2000);
    EXPECT_EQ(s.record().whats().back(), "open " + firstFree + " next");
}

}  // namespace
}  // namespace pintalo
