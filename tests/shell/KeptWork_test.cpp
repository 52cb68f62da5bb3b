// A child's work survives the window closing and the app being sent away: for every activity
// that keeps progress, some work, then the app exits or is deactivated, and a new start on
// that storage reopens the model with the same work; the activities that keep nothing write
// nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "frame/ActivityProbe.h"
#include "frame/FrameSettings.h"
#include "frame/FramedActivity.h"
#include "shell/ActivityRegistry.h"
#include "shell/MainDoc.h"
#include "platform/backend/Platform.h"
#include "platform/store/KeyValueStore.h"
#include "support/HeadlessShell.h"

namespace pintalo {
namespace {

namespace fs = std::filesystem;

class AppRun : public testing::HeadlessShell {
public:
    static constexpr int kWidth = 540, kHeight = 960;
    // A run on `storage` (a storage of its own when empty), on the shipped assets.
    explicit AppRun(const fs::path& storage = {}) {
        PlatformOptions o = headlessOptions(kWidth, kHeight, 5, PINTALO_ASSETS_DIR);
        if (!storage.empty()) o.storageDir = storage;
        start(o, [](Platform& platform) -> std::unique_ptr<App> { return std::make_unique<MainDoc>(platform); });
    }
    FramedActivity* activity() { return dynamic_cast<FramedActivity*>(doc().host().running()); }
    const ActivityProbe* probe() { return activity() ? activity()->probe() : nullptr; }

    // Into the activity and its model, until the board is built.
    bool open(const std::string& name, const std::string& model) {
        // The tutorial was seen on an earlier visit.
        const FrameSettings settings = ActivityRegistry::settingsOf(name);
        if (!settings.tutorialKey.empty()) platform().stores().open(settings.storeName).set(settings.tutorialKey, false);
        doc().host().loadAndCall(name);
        for (int i = 0; i < 60 && !activity(); ++i) backend().frame();
        pass(1500);
        return activity() && openModel(model);
    }
    // The model from the chooser, until its board is built.
    bool openModel(const std::string& model) {
        activity()->frame().tapModel(model);
        for (int i = 0; i < 120 && !(probe() && probe()->board().built); ++i) backend().frame();
        pass(500);  // what the opening restores is laid down
        return probe() && probe()->board().built;
    }
    // A few steps of play, as a child would.
    void play(int steps) {
        if (probe()->solvesInSteps()) {
            activity()->solve({std::to_string(steps)}, backend());
            return;
        }
        if (probe()->spotCount() > 0) {  // places to tap, in the order the board wants them
            for (int i = 0; i < steps; ++i) {
                const std::vector<int> wanted = probe()->wantedSpots();
                auto at = wanted.empty() ? std::nullopt : probe()->spotOnScreen(wanted.front());
                if (!at) return;
                backend().press(0, *at);
                backend().release(0, *at);
                pass(200);
            }
            return;
        }
        for (int i = 0; i < steps; ++i) {
            for (int k = 0; k < 200 && probe() && !probe()->invitedStroke(); ++k) backend().frame();
            auto stroke = probe() ? probe()->invitedStroke() : std::nullopt;
            if (!stroke) return;
            backend().press(0, stroke->first);
            for (int k = 1; k <= 20; ++k)
                backend().move(0, {stroke->first.x + (stroke->second.x - stroke->first.x) * k / 20,
                                   stroke->first.y + (stroke->second.y - stroke->first.y) * k / 20});
            backend().release(0, stroke->second);
            pass(200);
        }
    }
};

// The files of the storage's SavedData folder, by name.
std::set<std::string> savedFiles(const fs::path& storage) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(storage / "SavedData", ec)) names.insert(e.path().filename().string());
    return names;
}

enum class Leaving { Exit, Deactivate };

struct Case {
    const char* activity;
    const char* model;
};

const Case kKeeping[] = {{"DoodleArt", "level1"},
                         {"CopyTheMosaic", "_1"},
                         {"KolamArt", "level1"},
                         {"StickArt", "level1"},
                         {"ConnectTheDots", "level1"}};
const Case kKeepingNothing[] = {{"CircuitBoardArt", "level1"}, {"PolygonArt", "_0"}, {"Placement3d", "_0"},
                                {"StringArt", "level1"}, {"DotsArt", "level2"}};

TEST(KeptWork, ProgressSurvivesTheAppExitingOrLosingTheForeground) {
    for (const Case& c : kKeeping) {
        for (Leaving leaving : {Leaving::Exit, Leaving::Deactivate}) {
            SCOPED_TRACE(std::string(c.activity) + (leaving == Leaving::Exit ? " exit" : " deactivate"));
            AppRun first;
            ASSERT_TRUE(first.open(c.activity, c.model));
            first.play(3);
            const std::set<int> done = first.probe()->board().progress;
            ASSERT_FALSE(done.empty());
            std::size_t m = first.mark();
            fs::path storage = first.storageDir();
            fs::path copy = first.root() / "copy";
            if (leaving == Leaving::Deactivate) {
                // What the storage holds right after the deactivation, before any exit.
                first.backend().deactivate();
                fs::copy(storage, copy, fs::copy_options::recursive);
                storage = copy;
            } else {
                first.backend().restart();
            }
            // No report and no sound went out for the saving.
            for (const std::string& line : first.linesSince(m, "analytics"))
                EXPECT_EQ(line.find("Percentage Completion"), std::string::npos) << line;
            AppRun second(storage);
            ASSERT_TRUE(second.open(c.activity, c.model));
            EXPECT_EQ(second.probe()->board().restored, done);
        }
    }
}

// The files of the storage's SavedData folder, by name, with their bytes.
std::map<std::string, std::string> savedBytes(const fs::path& storage) {
    std::map<std::string, std::string> files;
    for (const std::string& name : savedFiles(storage)) {
        std::ifstream in(storage / "SavedData" / name, std::ios::binary);
        files[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// Finished just before closing: work kept from an earlier visit, the model opened again and
// finished, then the app exits or loses the foreground on the victory or on the overlay. What
// is kept is what the overlay's Back writes (a finished model's value), so the model opens
// afresh, not with the earlier visit's work laid again.
TEST(KeptWork, AModelFinishedJustBeforeClosingKeepsWhatBackWouldWrite) {
    auto finish = [](AppRun& run, const Case& c) {
        if (!run.open(c.activity, c.model)) return false;
        run.play(3);
        run.activity()->frame().bt_back(ActivityFrame::BackFrom::Button);
        run.pass(1500);
        if (!run.openModel(c.model) || run.probe()->board().restored.empty()) return false;
        return !run.activity()->solve({}, run.backend()).failed();
    };
    for (const Case& c : kKeeping) {
        SCOPED_TRACE(c.activity);
        std::map<std::string, std::string> afterBack;
        {
            AppRun run;
            ASSERT_TRUE(finish(run, c));
            run.pass(5000);
            run.activity()->frame().bt_back(ActivityFrame::BackFrom::Button);
            run.pass(1500);
            afterBack = savedBytes(run.storageDir());
            ASSERT_FALSE(afterBack.empty());
        }
        for (double afterCompletionMs : {100.0, 5000.0}) {
            for (Leaving leaving : {Leaving::Exit, Leaving::Deactivate}) {
                SCOPED_TRACE(std::to_string(afterCompletionMs) + (leaving == Leaving::Exit ? " exit" : " deactivate"));
                AppRun first;
                ASSERT_TRUE(finish(first, c));
                first.pass(afterCompletionMs);
                if (leaving == Leaving::Deactivate) first.backend().deactivate();
                else first.backend().restart();
                EXPECT_EQ(savedBytes(first.storageDir()), afterBack);
                AppRun second(first.storageDir());
                ASSERT_TRUE(second.open(c.activity, c.model));
                EXPECT_TRUE(second.probe()->board().restored.empty());
            }
        }
    }
}

TEST(KeptWork, ActivitiesThatKeepNothingWriteNothing) {
    for (const Case& c : kKeepingNothing) {
        SCOPED_TRACE(c.activity);
        AppRun run;
        ASSERT_TRUE(run.open(c.activity, c.model));
        const std::set<std::string> before = savedFiles(run.storageDir());
        run.play(3);
        run.backend().deactivate();
        run.backend().restart();
        EXPECT_EQ(savedFiles(run.storageDir()), before);
    }
}

}  // namespace
}  // namespace pintalo
