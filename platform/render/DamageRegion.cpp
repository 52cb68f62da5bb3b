#include "platform/render/DamageRegion.h"

#include <limits>

namespace pintalo {

namespace {
double areaOf(const Rect& r) { return r.isEmpty() ? 0 : r.width * r.height; }

// Rectangles this close merge: repainting a thin gap costs less than another pass.
constexpr double kNear = 4;
}  // namespace

DamageRegion::DamageRegion(Rect limits, int maxRects) : limits_(limits.roundedOut()), maxRects_(std::max(1, maxRects)) {}

void DamageRegion::add(const Rect& r) {
    Rect c = r.roundedOut().intersected(limits_);
    if (c.isEmpty()) return;
    insert(c);
}

void DamageRegion::insert(Rect r) {
    // Absorb everything r overlaps or nearly touches; the union may reach further ones.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < rects_.size(); ++i) {
            const Rect& e = rects_[i];
            bool inside = e.x <= r.x && e.y <= r.y && e.right() >= r.right() && e.bottom() >= r.bottom();
            if (inside) return;
            if (e.intersects(r.inflated(kNear))) {
                r = r.united(e);
                rects_.erase(rects_.begin() + static_cast<long>(i));
                merged = true;
                break;
            }
        }
    }
    if (static_cast<int>(rects_.size()) < maxRects_) {
        rects_.push_back(r);
        return;
    }
    // Full: merge with the rectangle that wastes the least area, then place the result.
    size_t best = 0;
    double bestWaste = std::numeric_limits<double>::max();
    for (size_t i = 0; i < rects_.size(); ++i) {
        double waste = areaOf(rects_[i].united(r)) - areaOf(rects_[i]) - areaOf(r);
        if (waste < bestWaste) {
            bestWaste = waste;
            best = i;
        }
    }
    Rect u = rects_[best].united(r);
    rects_.erase(rects_.begin() + static_cast<long>(best));
    insert(u);
}

bool DamageRegion::intersects(const Rect& r) const {
    for (const auto& e : rects_)
        if (e.intersects(r)) return true;
    return false;
}

double DamageRegion::area() const {
    double a = 0;
    for (const auto& e : rects_) a += areaOf(e);
    return a;
}

}  // namespace pintalo
