#include "activities/polygon_art/PolygonSolver.h"

#include <cstdlib>

#include "activities/polygon_art/PolygonArt.h"
#include "platform/display/TextField.h"

namespace pintalo {

namespace {

Point centreOf(const DisplayObject& o) {
    Rect b = o.getBounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
}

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
        tapAt(host, centreOf(*button));
    }
    return !activity.tutorial().isOpen();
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
        tapAt(host, centreOf(*swatch));
        for (std::size_t i : pending()) {
            if (!activity.playing() || budget == 0) break;
            const auto& regions = activity.board().regions();
            if (i >= regions.size()) break;
            const DisplayObject* target = regions[i].number.get();
            if (!target) target = regions[i].clip.get();
            if (!target) continue;
            tapAt(host, centreOf(*target));
            if (budget > 0) --budget;
        }
    }
    if (budget >= 0) return ScriptResult::ok();
    if (activity.playing()) return ScriptResult::fail("the picture is still not complete");
    return ScriptResult::ok();
}

}  // namespace pintalo
