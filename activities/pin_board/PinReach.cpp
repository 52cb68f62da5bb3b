/*
 * Plays a pin board by sending pointer presses, moves, releases and frames through the script
 * host. bringIntoReach tests each pin with pressPoint; while one fails, it pans the board from a
 * free spot of background, and pinches when the pan hardly moved it. The two free functions stand
 * apart from that loop: one reads a step count, the other taps a tutorial away.
 */
#include "activities/pin_board/PinReach.h"

#include <cmath>
#include <limits>

#include "activities/pin_board/PinBoard.h"
#include "platform/backend/Platform.h"
#include "platform/backend/ScriptCommands.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"

namespace pintalo {

namespace {

constexpr int kAttempts = 8;
constexpr double kZoomOut = 0.85;
constexpr int kSteps = 12;
constexpr int kTutorialTaps = 8;

}  // namespace

std::optional<int> solveSteps(const std::vector<std::string>& args) {
    if (args.empty()) return std::numeric_limits<int>::max();
    // Six digits at most keep n at 999999 or below, so the sum in the loop cannot overflow an int.
    if (args.size() > 1 || args[0].empty() || args[0].size() > 6) return std::nullopt;
    int n = 0;
    for (const char c : args[0]) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    // "0" and "000" are refused here, while "007" passes and gives 7.
    if (n < 1) return std::nullopt;
    return n;
}

ScriptResult tapThroughTutorial(ScriptHost& host, const std::function<bool()>& showing,
                                const std::function<std::optional<Point>(std::string& why)>& nextTap) {
    for (int guard = 0; showing() && guard < kTutorialTaps; ++guard) {
        std::string why;
        const std::optional<Point> at = nextTap(why);
        // A reason wins over a point given with it. No point and no reason just ends the tapping,
        // and the check after the loop decides the result.
        if (!why.empty()) return ScriptResult::fail(why);
        if (!at) break;
        host.press(0, *at);
        host.release(0, *at);
        host.frame();
    }
    if (showing()) return ScriptResult::fail("the tutorial did not close");
    return ScriptResult::ok();
}

std::optional<Point> PinReach::pressPoint(const DisplayObject& pin) const {
    Stage& stage = host_.platform().stage();
    const Rect b = pin.getBounds(nullptr);
    const Point c = b.centre();
    // A quarter of the shorter side keeps the four side points within the bounds: a 40 by 24 pin
    // gives r = 6, tried after the centre.
    const double r = std::min(b.width, b.height) / 4;
    for (Point d : {Point{0, 0}, Point{r, 0}, Point{-r, 0}, Point{0, r}, Point{0, -r}}) {
        const Point p{c.x + d.x, c.y + d.y};
        if (p.x < 1 || p.y < 1 || p.x > stage.stageWidth() - 1 || p.y > stage.stageHeight() - 1) continue;
        if (pointerIsOver(stage, p, pin)) return p;
    }
    return std::nullopt;
}

std::optional<Point> PinReach::backgroundPoint() const {
    Container* board = board_.board();
    DisplayObject* bg = board ? board->getChildByName("bg") : nullptr;
    if (!bg) return std::nullopt;
    Stage& stage = host_.platform().stage();
    const double w = stage.stageWidth(), h = stage.stageHeight();
    std::optional<Point> best;
    double bestDistance = 0;
    // A grid of about 15 rows by 13 columns over the middle of the stage. The background hit
    // nearest the centre is kept, which leaves room to drag either way.
    for (double y = h * 0.2; y < h * 0.8; y += h / 24)
        for (double x = w * 0.1; x < w * 0.9; x += w / 16) {
            const Point p{x, y};
            if (!pointerIsOver(stage, p, *bg)) continue;
            const double d = std::hypot(x - w / 2, y - h / 2);
            if (!best || d < bestDistance) best = p, bestDistance = d;
        }
    return best;
}

void PinReach::pan(Point by) {
    auto from = backgroundPoint();
    if (!from) return;
    host_.press(0, *from);
    Point at = *from;
    for (int i = 1; i <= kSteps; ++i) {
        at = {from->x + by.x * i / kSteps, from->y + by.y * i / kSteps};
        host_.move(0, at);
        if (i % 3 == 0) host_.frame();
    }
    host_.release(0, at);
    host_.frame();
}

void PinReach::pinch(double factor) {
    Stage& stage = host_.platform().stage();
    const Point c{stage.stageWidth() / 2.0, stage.stageHeight() / 2.0};
    // On a stage 800 wide the fingers start 200 either side of the centre; a factor of 0.85 brings
    // them to 170.
    const double r0 = stage.stageWidth() / 4.0, r1 = r0 * factor;
    auto at = [&](double r, int finger) { return Point{c.x + (finger == 1 ? -r : r), c.y}; };
    host_.press(1, at(r0, 1));
    host_.press(2, at(r0, 2));
    for (int i = 1; i <= kSteps; ++i) {
        host_.frame();
        const double r = r0 + (r1 - r0) * i / kSteps;
        host_.move(1, at(r, 1));
        host_.move(2, at(r, 2));
    }
    host_.frame();
    host_.release(2, at(r1, 2));
    host_.release(1, at(r1, 1));
    host_.frame();
}

bool PinReach::bringIntoReach(const std::vector<const DisplayObject*>& pins) {
    Stage& stage = host_.platform().stage();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        bool all = true;
        Point sum{};
        for (const DisplayObject* pin : pins) {
            if (!pin) return false;
            all = all && pressPoint(*pin).has_value();
            const Rect b = pin->getBounds(nullptr);
            sum = {sum.x + b.x + b.width / 2, sum.y + b.y + b.height / 2};
        }
        // An empty list returns here on the first attempt, so the division by pins.size() below
        // never sees zero.
        if (all) return true;
        const Point mid{sum.x / pins.size(), sum.y / pins.size()};
        Container* board = board_.board();
        if (!board) return false;
        const Point before{board->x(), board->y()};
        pan({stage.stageWidth() / 2.0 - mid.x, stage.stageHeight() * 0.55 - mid.y});
        // A shift under 2 units means that the pan had no background to hold, had no room left or
        // was hardly needed, so a smaller board is tried instead.
        if (std::hypot(board->x() - before.x, board->y() - before.y) < 2) pinch(kZoomOut);
    }
    return false;
}

}  // namespace pintalo
