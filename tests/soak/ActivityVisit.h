#pragma once
// One visit of the real app (as the soak runs it) to an activity's first model, its tutorial
// seen, for checks that play a gesture on a board and compare what a look from outside sees:
// the probe's parts done and wanted spots, the saved files, and what leaving reports.

#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CompletionSweep.h"
#include "app/driver/ObjectPath.h"
#include "frame/FrameSettings.h"
#include "shell/ActivityRegistry.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/input/PressReach.h"
#include "platform/store/KeyValueStore.h"

namespace pintalo::soak {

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
        const FrameSettings settings = ActivityRegistry::settingsOf(row.name);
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

    // A point on the board's background `k` x the press reach beyond
    // the drawn edge of the target under `centre`, along the first of 32 rays that meets
    // nothing else from the edge to 1.4 x the reach beyond it, on screen. The target is the
    // largest object under `centre` that does not hold the background.
    // Rays pointing away from `awayFrom` (the stroke's other end, maybe a target too) go first.
    std::optional<Point> beside(Point centre, double k, Point awayFrom) {
        Stage& stage = app.stage();
        // The boards' backgrounds: a `bg`, Connect the Dots' paper, a board's own drawing.
        auto isGround = [](const DisplayObject* o) {
            if (o && o->name() == "grid") return true;
            for (; o; o = o->parent())
                if (o->name() == "bg" || o->name().find("dummy") != std::string::npos) return true;
            return false;
        };
        const double reach = PressReach::kShareOfStageWidth * stage.stageWidth();
        const double W = app.width(), H = app.height();
        const double away = std::atan2(centre.y - awayFrom.y, centre.x - awayFrom.x);
        for (int j = 0; j < 32; ++j) {
            const int i = (j % 2 ? -1 : 1) * ((j + 1) / 2);  // 0, -1, 1, -2, 2 ...
            const double a = away + 2 * std::numbers::pi * i / 32;
            const Point d{std::cos(a), std::sin(a)};
            auto along = [&](double r) { return Point{centre.x + d.x * r, centre.y + d.y * r}; };
            DisplayObject* ground = stage.objectUnderPoint(along(1.4 * reach + 80));
            if (!isGround(ground)) continue;
            DisplayObject* target = stage.objectUnderPoint(centre);
            while (target && target->parent() && !target->parent()->asContainer()->contains(*ground))
                target = target->parent();
            const Container* group = target ? target->asContainer() : nullptr;
            auto onTarget = [&](Point q) {
                DisplayObject* u = stage.objectUnderPoint(q);
                return u && (u == target || (group && group->contains(*u)));
            };
            // The outermost drawn point: a ring's hole is not its edge.
            double edge = 80;
            while (edge > 0 && !onTarget(along(edge))) edge -= 0.5;
            edge += 0.5;
            bool clear = edge > 0.5 || onTarget(centre);
            for (double r = edge + 0.5; clear && r <= edge + 1.4 * reach; r += 1) {
                const Point q = along(r);
                clear = q.x > 0 && q.y > H * 0.12 && q.x < W && q.y < H * 0.9 && stage.objectUnderPoint(q) == ground;
            }
            if (clear) return along(edge + k * reach);
        }
        return std::nullopt;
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

}  // namespace pintalo::soak
