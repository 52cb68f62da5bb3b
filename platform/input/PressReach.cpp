/*
 * Finds the target that should take a press which landed on a background close by. Construction
 * registers the object with the dispatcher and destruction removes it, so the dispatcher must
 * outlive it. redirect() turns away presses that keep their meaning, then measures the current
 * targets with edgeDistance(), which probes the drawn shape along growing rings.
 */
#include "platform/input/PressReach.h"

#include <cmath>
#include <numbers>

#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/input/InputDispatcher.h"

namespace pintalo {

namespace {

constexpr int kRings = 32;       // distances tried between the point and the limit
constexpr int kDirections = 48;  // rays per ring: a dot a fifth of the reach wide is not missed

// Shown on a stage: it and every ancestor visible, and the last ancestor a stage.
bool shown(const DisplayObject& o) {
    const DisplayObject* top = &o;
    for (const DisplayObject* p = &o; p; p = p->parent()) {
        if (!p->visible() || p->alpha() <= 0) return false;
        top = p;
    }
    return dynamic_cast<const Stage*>(top) != nullptr;
}

// Zero inside the rectangle. Off a corner both gaps count: 4 to the right and 3 below gives 5.
double distanceToRect(const Rect& r, Point p) {
    const double dx = std::max({r.x - p.x, 0.0, p.x - r.right()});
    const double dy = std::max({r.y - p.y, 0.0, p.y - r.bottom()});
    return std::hypot(dx, dy);
}

}  // namespace

PressReach::PressReach(InputDispatcher& input, Background background, Targets targets)
    : input_(input), background_(std::move(background)), targets_(std::move(targets)) {
    input_.addReach(*this);
}

PressReach::~PressReach() { input_.removeReach(*this); }

double PressReach::reach() const { return kShareOfStageWidth * input_.stage().stageWidth(); }

std::optional<double> PressReach::edgeDistance(const DisplayObject& target, Point p, double limit) {
    if (!shown(target)) return std::nullopt;
    if (target.hitTestPoint(p, DisplayObject::HitMode::Shape)) return 0.0;
    // The bounds test spares a far target up to 32 * 48 = 1536 shape tests. With a limit of zero
    // or less, only a point on the shape itself is accepted.
    if (!(limit > 0) || distanceToRect(target.getBounds(nullptr), p) > limit) return std::nullopt;
    // Rings grow outwards, so the first hit is on the nearest ring that finds the shape. With a
    // limit of 64 the rings lie 2 apart: an edge 4.5 away is reported as 6.
    for (int k = 1; k <= kRings; ++k) {
        const double r = limit * k / kRings;
        for (int i = 0; i < kDirections; ++i) {
            const double a = 2 * std::numbers::pi * i / kDirections;
            if (target.hitTestPoint({p.x + r * std::cos(a), p.y + r * std::sin(a)}, DisplayObject::HitMode::Shape))
                return r;
        }
    }
    return std::nullopt;
}

std::optional<PressReach::Found> PressReach::redirect(const DisplayObject& pressed, Point p) const {
    if (!background_ || !targets_ || !background_(pressed)) return std::nullopt;
    const double limit = reach();
    std::optional<Found> best;
    for (DisplayObject* t : targets_()) {
        if (!t || t == &pressed) continue;
        const auto d = edgeDistance(*t, p, limit);
        // Strictly less: of two targets equally far, the earlier in the list wins.
        if (d && (!best || *d < best->distance)) best = Found{t, *d};
    }
    return best;
}

}  // namespace pintalo
