#include "activities/connect_the_dots/ConnectSolver.h"

#include <algorithm>
#include <cmath>

#include "activities/connect_the_dots/ConnectTheDots.h"
#include "activities/connect_the_dots/ConnectTheDotsSettings.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/backend/Platform.h"
#include "platform/display/Stage.h"

namespace pintalo {

using namespace connect;

namespace {

using Phase = ConnectTheDots::Phase;

bool playing(const ConnectTheDots& a) { return a.phase() == Phase::Opening || a.phase() == Phase::Playing; }

void tapAt(ScriptHost& host, Point p) {
    host.press(0, p);
    host.release(0, p);
    host.frame();
}

Stage& stageOf(ScriptHost& host) { return host.platform().stage(); }

// Whether a tap at the point lands on this dot: on screen, not under anything else.
bool tappable(ScriptHost& host, const Clip& dot, Point p) {
    Stage& stage = stageOf(host);
    if (p.x < 0 || p.y < 0 || p.x >= stage.stageWidth() || p.y >= stage.stageHeight()) return false;
    return stage.objectUnderPoint(p) == &dot;
}

// A point on the paper, near the middle of the screen, where a drag can start.
std::optional<Point> paperPoint(ScriptHost& host) {
    Stage& stage = stageOf(host);
    const double w = stage.stageWidth(), h = stage.stageHeight();
    for (int ring = 0; ring < 8; ++ring) {
        for (int k = 0; k < 12; ++k) {
            const double a = k * M_PI / 6;
            const Point p{w / 2 + std::cos(a) * ring * 0.05 * w, h / 2 + std::sin(a) * ring * 0.05 * w};
            if (ConnectZoomPan::onPaper(stage.objectUnderPoint(p))) return p;
        }
    }
    return std::nullopt;
}

// Drags the paper by up to (dx, dy), in short strokes a finger can make.
void dragBy(ScriptHost& host, double dx, double dy) {
    Stage& stage = stageOf(host);
    const double limit = 0.35 * std::min(stage.stageWidth(), stage.stageHeight());
    const double length = std::hypot(dx, dy);
    const int strokes = std::max(1, static_cast<int>(std::ceil(length / limit)));
    for (int s = 0; s < strokes; ++s) {
        auto from = paperPoint(host);
        if (!from) return;
        const Point to{from->x + dx / strokes, from->y + dy / strokes};
        host.press(0, *from);
        for (int i = 1; i <= 8; ++i) {
            host.frame();
            host.move(0, {from->x + (to.x - from->x) * i / 8, from->y + (to.y - from->y) * i / 8});
        }
        host.release(0, to);
        host.frame();
    }
}

void pinchSmaller(ScriptHost& host, double factor) {
    Stage& stage = stageOf(host);
    const Point c{stage.stageWidth() / 2.0, stage.stageHeight() / 2.0};
    const double r0 = 150, r1 = r0 * factor;
    host.press(1, {c.x - r0, c.y});
    host.press(2, {c.x + r0, c.y});
    for (int i = 1; i <= 8; ++i) {
        host.frame();
        const double r = r0 + (r1 - r0) * i / 8;
        host.move(1, {c.x - r, c.y});
        host.move(2, {c.x + r, c.y});
    }
    host.frame();
    host.release(2, {c.x + r1, c.y});
    host.release(1, {c.x - r1, c.y});
    host.frame();
}

// Brings the dot where a tap reaches it; its screen point then.
std::optional<Point> bringIntoView(ConnectTheDots& a, ScriptHost& host, int part, int index) {
    for (int attempt = 0; attempt < 12 && playing(a); ++attempt) {
        const Clip* dot = a.view() ? a.view()->dot(part, index) : nullptr;
        if (!dot) return std::nullopt;
        const Point p = dot->localToGlobal({0, 0});
        if (tappable(host, *dot, p)) return p;
        Stage& stage = stageOf(host);
        const double dx = stage.stageWidth() / 2.0 - p.x, dy = stage.stageHeight() / 2.0 - p.y;
        if (attempt % 3 == 2) {
            pinchSmaller(host, 0.7);
            continue;
        }
        dragBy(host, dx, dy);
    }
    return std::nullopt;
}

}  // namespace

ScriptResult solveConnectTheDots(ConnectTheDots& a, ScriptHost& host, std::optional<int> joins) {
    // The tutorial first: it takes a tap once it has played to its end.
    if (a.phase() == Phase::Tutorial) {
        for (int i = 0; i < 600 && !a.tutorialTappable() && a.phase() == Phase::Tutorial; ++i) host.frame();
        if (Clip* t = a.tutorial(); t && a.tutorialTappable()) {
            const Rect b = t->getBounds(nullptr);
            tapAt(host, b.centre());
        }
    }
    // The model is built once its files are known.
    for (int i = 0; i < 120 && a.phase() == Phase::None; ++i) host.frame();
    if (!playing(a) || !a.rules()) return ScriptResult::fail("no picture is being joined");
    if (a.rules()->totalLines() == 0) return ScriptResult::fail("the picture has no dots to join");
    // A child watches the opening zoom before starting.
    if (a.phase() == Phase::Opening) host.pass(kOpeningMs + 50);

    // Each tap lets a frame pass, in which the board may be left or rebuilt: the rules and
    // the view are looked up afresh every time.
    int budget = 4 * a.rules()->totalLines() + 16;
    const int stopAt = joins ? a.rules()->linesJoined() + *joins : a.rules()->totalLines();
    while (playing(a) && a.rules() && !a.rules()->complete() && a.rules()->linesJoined() < stopAt && budget-- > 0) {
        int part = -1, next = -1;
        for (int r = 0; r < a.rules()->parts() && part < 0; ++r)
            if (auto c = a.rules()->current(r)) part = r, next = *c + 1;
        if (part < 0) break;
        auto at = bringIntoView(a, host, part, next);
        if (!at) return ScriptResult::fail("dot " + std::to_string(next + 1) + " of part " + std::to_string(part + 1) +
                                           " cannot be brought where a finger reaches it");
        tapAt(host, *at);
    }
    if (joins && playing(a) && a.rules() && a.rules()->linesJoined() >= stopAt) return ScriptResult::ok();
    if (a.phase() == Phase::Flight || a.phase() == Phase::Overlay) return ScriptResult::ok();
    return ScriptResult::fail("the picture is still not complete");
}

}  // namespace pintalo
