// The real shell on the shipped assets: without an advertising kit that can ever offer a
// reward, no model of any activity is locked (no lock icon, every model opens on a tap, Next
// takes every model) while the unlock lists are still written as with adverts; with the
// script's kit the locks stay as they were.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/ActivityFrame.h"
#include "frame/ChooserNames.h"
#include "frame/FramedActivity.h"
#include "frame/ModelLocks.h"
#include "platform/backend/Platform.h"
#include "platform/store/KeyValueStore.h"
#include "shell/MainDoc.h"
#include "support/HeadlessShell.h"

namespace pintalo {
namespace {

using Strings = std::vector<std::string>;

class ShellRun : public testing::HeadlessShell {
public:
    explicit ShellRun(AdsKind ads) {
        PlatformOptions o = headlessOptions(540, 960, 5, PINTALO_ASSETS_DIR);
        o.ads = ads;
        start(o, [](Platform& platform) -> std::unique_ptr<App> { return std::make_unique<MainDoc>(platform); });
    }
    ActivityFrame& enter(const std::string& activity) {
        doc().host().loadAndCall(activity);
        for (int i = 0; i < 60 && !doc().host().running(); ++i) backend().frame();
        auto* framed = dynamic_cast<FramedActivity*>(doc().host().running());
        EXPECT_NE(framed, nullptr);
        // Until the chooser shows (a model file or a chooser package of its own loads first).
        for (int i = 0; i < 50 && !framed->frame().chooserSheet(); ++i) pass(100);
        pass(500);
        return framed->frame();
    }
};

// The models of the chooser: from the settings, or (Placement3d, whose count comes with its
// chooser package) the `_k` buttons on the sheet, in number order.
Strings modelNames(const ActivityFrame& f) {
    Strings names = f.settings().modelNames();
    if (!names.empty() || !f.chooserSheet()) return names;
    std::vector<int> indices;
    for (const auto& child : f.chooserSheet()->children())
        if (int k = indexOfName(child->name()); k >= 0) indices.push_back(k);
    std::sort(indices.begin(), indices.end());
    for (int k : indices) names.push_back("_" + std::to_string(k));
    return names;
}

Strings lockIconsShown(const ActivityFrame& f) {
    Strings shown;
    for (const auto& name : modelNames(f)) {
        auto* button = f.modelButton(name);
        auto* lock = button && button->asContainer() ? button->asContainer()->getChildByName("rewardBtn") : nullptr;
        if (lock && lock->visible()) shown.push_back(name);
    }
    return shown;
}

Strings placementLocked(const ActivityFrame& f) {
    Strings locked;
    for (const auto& name : modelNames(f))
        if (name.size() > 1 && std::stoi(name.substr(1)) >= IndexLocks::Threshold) locked.push_back(name);
    return locked;
}

struct Case {
    const char* activity;
    // The lock icons the chooser shows at first start when rewarded adverts can come.
    Strings lockedWithAdverts;
    bool byIndex = false;  // Placement3d: every model from index 88 on
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"DoodleArt", {}},
        {"CircuitBoardArt", {}},
        {"CopyTheMosaic", {"_7", "_8", "_9", "_17", "_18", "_19", "_27", "_28", "_29"}},
        {"PolygonArt", {}},
        {"Placement3d", {}, true},
        {"KolamArt", levelNames(16, 20)},
        {"StickArt", {}},
        {"StringArt", levelNames(22, 28)},
        {"ConnectTheDots", {}},
        {"DotsArt", {}},
    };
    return all;
}

TEST(LocksWithoutAdverts, EveryModelOfEveryActivityOpensAndTheListsAreStillWritten) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.activity);
        ShellRun run(AdsKind::None);
        ActivityFrame& f = run.enter(c.activity);
        ASSERT_EQ(f.state(), ActivityFrame::State::Chooser);
        const Strings names = modelNames(f);
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(lockIconsShown(f), Strings{});
        for (const auto& name : names) EXPECT_FALSE(f.isLocked(name)) << name;
        // The last model is the one most often locked with adverts: a tap opens it.
        f.tapModel(names.back());
        run.pass(3000);
        EXPECT_NE(f.state(), ActivityFrame::State::Chooser);
        EXPECT_EQ(f.levelnumber(), names.back());
        // Next, from there, goes through every model before it comes back.
        std::set<std::string> visited;
        for (std::size_t i = 0; i < names.size(); ++i) {
            f.chooseNextModel();
            visited.insert(f.levelnumber());
        }
        EXPECT_EQ(visited.size(), names.size());
    }
    // The unlock lists are set up as with adverts: a later run with adverts finds them.
    ShellRun run(AdsKind::None);
    run.enter("KolamArt");
    run.doc().host().goHome();
    run.pass(500);
    run.enter("Placement3d");
    KeyValueStore& store = run.platform().stores().open("IsometricSound");
    EXPECT_EQ(store.getTextList("KolamArtAd"), levelNames(1, 15));
    EXPECT_TRUE(store.has("Isometric"));
}

TEST(LocksWithoutAdverts, WithTheScriptsKitTheLocksHold) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.activity);
        ShellRun run(AdsKind::Script);
        ActivityFrame& f = run.enter(c.activity);
        ASSERT_EQ(f.state(), ActivityFrame::State::Chooser);
        Strings expected = c.byIndex ? placementLocked(f) : c.lockedWithAdverts;
        if (c.byIndex) EXPECT_FALSE(expected.empty());
        // Only the names this activity's chooser has.
        std::erase_if(expected, [&](const std::string& n) { return f.modelButton(n) == nullptr; });
        EXPECT_EQ(lockIconsShown(f), expected);
        if (!expected.empty()) {
            f.tapModel(expected.front());
            run.pass(500);
            EXPECT_EQ(f.state(), ActivityFrame::State::Chooser);
        }
    }
}

}  // namespace
}  // namespace pintalo
