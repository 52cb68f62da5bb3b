#include "activities/polygon_art/PolygonSolver.h"

#include <cstdlib>

#include "activities/polygon_art/PolygonArt.h"
#include "frame/StageItems.h"
#include "platform/backend/Platform.h"
#include "platform/display/TextField.h"

namespace pintalo {

namespace {

void tapAt(ScriptHost& host, Point p) {
    host.press(0, p);
    host.release(0, p);
    host.frame();
}

// Taps through the tutorial card: forward on each view, then its closing button once it rests.
bool closeTutorial(PolygonArt& activity, ScriptHost& host) {
    for (int step = 0; step < 400 && activity.tutorial().isOpen(); ++step) {
        Clip* card = activity.tutorial().card();
        const char* name = card->currentView() == 1 ? "next1" : card->currentView() == 2 ? "next2" : "stopTut";
        DisplayObject* button = card->findDescendant(name);
        auto* stop = dynamic_cast<Clip*>(button);
        if (!button || (stop && stop->isPlaying())) {
            host.frame();
            continue;
        }
        tapAt(host, stageCentreOf(*button));
    }
    return !activity.tutorial().isOpen();
}

// The object a tap at `p` would reach.
DisplayObject* under(ScriptHost& host, Point p) { return host.platform().stage().objectUnderPoint(p); }

bool reaches(ScriptHost& host, const Container& region, Point p) {
    DisplayObject* o = under(host, p);
    return o && region.contains(*o);
}

// Where the picture shows between the title strip and the palette strip.
Rect playArea(PolygonArt& activity) {
    const ActivityFrame& f = activity.frame();
    double top = 0;
    if (DisplayObject* logo = f.titleStrip(); logo && logo->visible()) top = logo->getBounds(nullptr).bottom();
    double bottom = f._height();
    if (activity.colorContainer().isOpen()) bottom = activity.colorContainer().windowOnScreen().y;
    return {0, top, f._width(), std::max(0.0, bottom - top)};
}

// A point to grab the picture at: its own box, the background, or a region a tap would
// leave as it is (filled, or of another number than the one picked).
std::optional<Point> grabPoint(PolygonArt& activity, ScriptHost& host, Rect area) {
    Clip* picture = activity.currentObj();
    const auto& regions = activity.board().regions();
    for (int j = 1; j < 14; ++j)
        for (int i = 1; i < 10; ++i) {
            Point p{area.x + area.width * i / 10, area.y + area.height * j / 14};
            DisplayObject* o = under(host, p);
            if (!o || !picture) continue;
            if (o == picture || o->name() == "bg") return p;
            for (const auto& r : regions)
                if (r.clip && r.clip->contains(*o) && (r.filled || r.numberText != activity.board().colorNumber()))
                    return p;
        }
    return std::nullopt;
}

// Drags the picture (as a child would) until the region's number can be tapped; false when
// it cannot be brought into reach.
bool bringIntoReach(PolygonArt& activity, ScriptHost& host, std::size_t i) {
    for (int attempt = 0; attempt < 6; ++attempt) {
        const auto& regions = activity.board().regions();
        if (i >= regions.size() || !regions[i].clip) return false;
        const DisplayObject* label = regions[i].number.get();
        if (!label) label = regions[i].clip.get();
        const Point p = stageCentreOf(*label);
        if (reaches(host, *regions[i].clip, p)) return true;
        const Rect area = playArea(activity);
        auto grab = grabPoint(activity, host, area);
        if (!grab) return false;
        const Point to{grab->x + (area.centre().x - p.x), grab->y + (area.centre().y - p.y)};
        host.press(0, *grab);
        for (int k = 1; k <= 12; ++k) {
            host.frame();
            host.move(0, {grab->x + (to.x - grab->x) * k / 12, grab->y + (to.y - grab->y) * k / 12});
        }
        host.release(0, to);
        host.frame();
        if (!activity.playing()) return false;
        if (stageCentreOf(*label).x == p.x && stageCentreOf(*label).y == p.y) return false;  // it does not move
    }
    return false;
}

}  // namespace

ScriptResult solvePolygon(PolygonArt& activity, ScriptHost& host, const std::vector<std::string>& args) {
    long budget = -1;  // regions still to fill; -1: all of them
    if (!args.empty()) {
        char* end = nullptr;
        budget = std::strtol(args[0].c_str(), &end, 10);
        if (args.size() > 1 || end == args[0].c_str() || *end || budget < 0) return ScriptResult::fail("usage: solve [REGIONS]");
    }
    // The regions are set up once the saved-drawings file has been read.
    for (int i = 0; i < 120 && !activity.playing(); ++i) host.frame();
    if (!activity.playing()) return ScriptResult::fail("no picture is being coloured");
    if (!closeTutorial(activity, host)) return ScriptResult::fail("the tutorial card does not close");

    // Each tap lets a frame pass, and a frame can end the picture (a Back in the same
    // moment): the board is asked afresh each time.
    for (int n = 1; activity.playing() && budget != 0; ++n) {
        Clip* palette = activity.colorPallete();
        DisplayObject* swatch = palette ? palette->getChildByName("x" + std::to_string(n)) : nullptr;
        if (!swatch) break;
        const std::string number = std::to_string(n);
        auto pending = [&] {
            std::vector<std::size_t> todo;
            const auto& regions = activity.board().regions();
            for (std::size_t i = 0; i < regions.size(); ++i)
                if (!regions[i].filled && regions[i].numberText == number) todo.push_back(i);
            return todo;
        };
        if (pending().empty()) continue;
        if (ScriptResult r = activity.colorContainer().reveal(*swatch, host); r.failed()) return r;
        tapAt(host, stageCentreOf(*swatch));
        for (std::size_t i : pending()) {
            if (!activity.playing() || budget == 0) break;
            const auto& regions = activity.board().regions();
            if (i >= regions.size()) break;
            if (!regions[i].clip) continue;
            if (!bringIntoReach(activity, host, i))
                return ScriptResult::fail("region " + std::to_string(i) + " cannot be brought into reach");
            const DisplayObject* target = activity.board().regions()[i].number.get();
            if (!target) target = activity.board().regions()[i].clip.get();
            tapAt(host, stageCentreOf(*target));
            if (budget > 0) --budget;
        }
    }
    if (budget >= 0) return ScriptResult::ok();
    if (activity.playing()) return ScriptResult::fail("the picture is still not complete");
    return ScriptResult::ok();
}

}  // namespace pintalo
