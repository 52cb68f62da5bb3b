#include "activities/copy_the_mosaic/MosaicSolver.h"

#include <cstdlib>

#include "activities/copy_the_mosaic/CopyTheMosaic.h"

namespace pintalo {

using namespace mosaic;

ScriptResult solveMosaic(CopyTheMosaic& activity, ScriptHost& host, const std::vector<std::string>& args) {
    int budget = -1;  // cells still to paint; -1: all of them
    if (!args.empty()) {
        char* end = nullptr;
        long n = std::strtol(args[0].c_str(), &end, 10);
        if (args.size() > 1 || end == args[0].c_str() || *end || n < 0 || n > kCells)
            return ScriptResult::fail("usage: solve [CELLS]");
        budget = static_cast<int>(n);
    }
    // The play view is built once the saved drawings have been read.
    for (int i = 0; i < 120 && !activity.painting(); ++i) host.frame();
    if (!activity.painting()) return ScriptResult::fail("no mosaic is being painted");

    auto tap = [&host](Point p) {
        host.press(0, p);
        host.release(0, p);
        host.frame();
    };
    // Every tap lets a frame pass, and a frame can rebuild the board (a confirmed reset
    // reopens the model after a delay): the board and its view are looked up afresh each
    // time, never kept across a frame.
    const auto palette = activity.rules()->palette();
    for (int i = 0; i < static_cast<int>(palette.size()) && activity.painting(); ++i) {
        std::vector<int> todo;
        const MosaicBoard& rules = *activity.rules();
        for (int k = 0; k < kCells; ++k)
            if (rules.isPending(k) && !rules.isMarkedCorrect(k) && rules.modelValue(k) == palette[i].value) todo.push_back(k);
        if (todo.empty() || budget == 0) continue;
        auto swatch = activity.view()->swatchOnScreen(i);
        if (!swatch) return ScriptResult::fail("swatch " + std::to_string(i) + " is missing");
        tap(*swatch);
        for (int k : todo) {
            if (!activity.painting() || budget == 0) break;
            if (budget > 0) --budget;
            if (auto cell = activity.view()->cellOnScreen(k)) tap(*cell);
        }
    }
    if (budget >= 0) return ScriptResult::ok();
    // A mosaic with nothing left to paint completes at its next painting step: a tap on the
    // board's frame, outside every cell, is one.
    if (activity.painting() && activity.view()) tap(activity.view()->board()->localToGlobal({-60, -60}));
    if (activity.painting()) return ScriptResult::fail("the mosaic is still not complete");
    return ScriptResult::ok();
}

}  // namespace pintalo
