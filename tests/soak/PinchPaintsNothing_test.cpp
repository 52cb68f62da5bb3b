// A pinch never paints: on every built-in activity's first model, a two-finger pinch whose
// first finger starts on what the board invites (the start of the offered stroke, dragged
// through to its end; or a spot that wants what is picked) leaves the board as it was: the
// parts done, what Back would save, the saved files and the reports.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "CompletionSweep.h"
#include "app/driver/ObjectPath.h"
#include "frame/FrameSettings.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"

namespace pintalo::soak {
namespace {

// One visit of the app to the activity's first model.
class Visit {
public:
    Visit() : app(3) {}

    template <class F>
    bool waitFor(F ready, double ms) {
        for (double t = 0; t <= ms && app.running(); t += 1000.0 / 60) {
            if (ready()) return true;
            app.host().frame();
        }
        return ready();
    }

    bool playable() {
        const ActivityProbe* p = app.probe();
        return p && p->board().playable;
    }

    // The activity's first model open and playable, its tutorial seen.
    bool openFirstModel(const SweptActivity& row) {
        if (!waitFor([&] { return app.doc() && app.doc()->shellView() == MainDoc::MenuScreen; }, 6000)) return false;
        const FrameSettings settings = FrameSettings::of(row.name);
        app.platform().stores().open(settings.storeName).set(settings.tutorialKey, false);
        const std::string button = row.prefix + std::to_string(row.first);
        if (!app.line(std::string("reveal ") + row.name) || !app.line(std::string("tap ") + row.name)) return false;
        if (!waitFor([&] { return app.frame() && objectpath::findVisible(app.stage(), button); }, 5000)) return false;
        app.host().pass(500);
        if (!app.line("reveal " + button) || !app.line("tap " + button)) return false;
        if (!waitFor([&] { return playable(); }, 5000)) return false;
        app.host().pass(1500);  // the opening zoom and the first marks settle
        pickFor();
        return playable();
    }

    // Picks, where the board has pickers, the first that some spot wants.
    std::optional<int> pickFor() {
        const ActivityProbe* p = app.probe();
        for (int i = 0; i < p->pickerCount() && p->wantedSpots().empty(); ++i) {
            if (auto picker = p->pickerOnScreen(i)) {
                app.host().press(0, *picker);
                app.host().release(0, *picker);
                app.host().pass(300);
            }
        }
        return p->wantedSpots().empty() ? std::nullopt : std::optional<int>(p->wantedSpots().front());
    }

    // Where the first finger goes, and whether it strokes (else it stays on its spot).
    struct Finger {
        Point from, to;
    };
    std::optional<Finger> firstFinger() {
        const ActivityProbe* p = app.probe();
        if (auto stroke = p->invitedStroke()) return Finger{stroke->first, stroke->second};
        if (auto spot = pickFor())
            if (auto at = p->spotOnScreen(*spot)) return Finger{*at, {at->x + 2, at->y + 1}};
        return std::nullopt;
    }

    // The first finger does what it would alone; within a moment the second lands and they
    // spread apart, the first lifting where it went.
    void pinch(const Finger& f) {
        ObservingHost& host = app.host();
        host.press(1, f.from);
        // On to a little past the end: a stroke is judged as the previous move left it.
        for (int i = 1; i <= 14; ++i)
            host.move(1, {f.from.x + (f.to.x - f.from.x) * i / 12, f.from.y + (f.to.y - f.from.y) * i / 12});
        const double W = app.width(), H = app.height();
        const Point second{f.to.x < W / 2 ? f.to.x + W / 4 : f.to.x - W / 4, f.to.y < H / 2 ? f.to.y + H / 6 : f.to.y - H / 6};
        const double away = second.x > f.to.x ? 1 : -1;
        host.pass(40);
        host.press(2, second);
        for (int i = 1; i <= 8; ++i) host.move(2, {second.x + 8.0 * i * away, second.y});
        host.release(1, {f.from.x + (f.to.x - f.from.x) * 14 / 12, f.from.y + (f.to.y - f.from.y) * 14 / 12});
        host.release(2, {second.x + 64 * away, second.y});
        host.pass(1500);
    }

    // What a look from outside sees: the parts done, the spots wanted, the saved files.
    struct Seen {
        std::set<int> progress;
        std::vector<int> wanted;
        std::map<std::string, std::string> files;
        bool operator==(const Seen&) const = default;
    };
    Seen seen() {
        const ActivityProbe* p = app.probe();
        return {p->board().progress, p->wantedSpots(), app.savedFiles()};
    }

    // Back to the chooser: the reports that leaving sends and the files it writes.
    std::pair<std::vector<std::string>, std::map<std::string, std::string>> leave() {
        const std::size_t from = app.lines().lines().size();
        app.line("key back");
        app.host().pass(2000);
        std::vector<std::string> reports;
        const auto& lines = app.lines().lines();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].rfind("analytics\t", 0) == 0) reports.push_back(lines[i]);
        return {reports, app.savedFiles()};
    }

    std::vector<std::string> reportsSince(std::size_t from) {
        std::vector<std::string> out;
        const auto& lines = app.lines().lines();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].rfind("analytics\t", 0) == 0) out.push_back(lines[i]);
        return out;
    }

    SoakApp app;
};

class PinchPaintsNothing : public ::testing::TestWithParam<SweptActivity> {
protected:
    PinchPaintsNothing() { log::setQuiet(true); }
    ~PinchPaintsNothing() override { log::setQuiet(false); }
};

// Two runs on the same seed: one pinches, the other leaves the board untouched.
TEST_P(PinchPaintsNothing, APinchStartingOnATargetLeavesTheBoardAsItWas) {
    const SweptActivity& row = GetParam();
    Visit pinched, untouched;
    ASSERT_TRUE(pinched.openFirstModel(row)) << row.name << ": the first model did not open";
    ASSERT_TRUE(untouched.openFirstModel(row));
    const auto finger = pinched.firstFinger();
    ASSERT_TRUE(finger) << row.name << ": nothing to press";
    const Visit::Seen before = pinched.seen();
    const std::size_t mark = pinched.app.lines().lines().size();

    pinched.pinch(*finger);
    EXPECT_TRUE(pinched.seen() == before) << row.name << ": the board or the saved files changed";
    const auto reports = pinched.reportsSince(mark);
    EXPECT_TRUE(reports.empty()) << row.name << ": " << reports.front();
    EXPECT_EQ(pinched.leave(), untouched.leave()) << row.name << ": leaving reports or saves otherwise";
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, PinchPaintsNothing, ::testing::ValuesIn(kSweptActivities),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pintalo::soak
