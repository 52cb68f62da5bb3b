/*
 * Builds the dots of a kolam as children of the grid and converts between table indices, grid
 * positions and display objects. The grid owns the clips; the table keeps weak handles, so a dot
 * that has gone reads as null. Placing a dot and finding one from an object use the same pitch and
 * stagger arithmetic, so the two must change together.
 */
#include "activities/kolam_art/KolamLattice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "activities/kolam_art/KolamArtSettings.h"
#include "platform/assets/SymbolLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/Color.h"
#include "platform/display/Container.h"
#include "platform/log/Log.h"

namespace pintalo {

using namespace kolam;

// With size 5 the pitch is 500 / 4 = 125, so staggered dot (1, 0) lies at x = -250 + 62.5 =
// -187.5, y = -125.
Point KolamLattice::position(int size, bool staggered, LatticeDot d) {
    const double p = size > 1 ? kLatticeSpan / (size - 1) : 0;
    const double half = kLatticeSpan / 2;
    double x = -half + d.col * p;
    if (staggered && d.row % 2 == 1) x += p / 2;
    return {x, -half + d.row * p};
}

KolamLattice::KolamLattice(Container& grid, const SymbolLibrary& symbols, int size, bool staggered)
    : grid_(grid.weakAs<Container>()), size_(size), staggered_(staggered) {
    if (size_ < 2) return;
    if (!symbols.has(kDotSymbol)) {
        log::debug(std::string("Kolam Art: no symbol ") + kDotSymbol + "; the lattice has no dots");
        return;
    }
    const double across = kDotSpan / size_;
    table_.resize(size_);
    for (int r = 0; r < size_; ++r) {
        table_[r].reserve(size_);
        for (int c = 0; c < size_; ++c) {
            auto made = symbols.create(kDotSymbol);
            auto* clip = dynamic_cast<Clip*>(made.get());
            if (!clip) {
                // An empty handle holds the place, so later columns keep their index.
                table_[r].emplace_back();
                continue;
            }
            clip->gotoAndStop(1);
            clip->setWidth(across);
            clip->setHeight(across);
            clip->setTint(Color::fromRgb(kWhite));
            const Point at = centreOf({r, c});
            clip->setPosition(at.x, at.y);
            // Read after the width is set, since sizing changes the scale.
            normalScale_ = clip->scaleX();
            table_[r].push_back(clip->weakAs<Clip>());
            grid.addChild(std::move(made));
        }
    }
    built_ = true;
}

KolamLattice::~KolamLattice() = default;

double KolamLattice::pitch() const { return size_ > 1 ? kLatticeSpan / (size_ - 1) : 0; }

Clip* KolamLattice::dot(LatticeDot d) const {
    if (!contains(d) || table_.empty()) return nullptr;
    return table_[d.row][d.col].get();
}

// Climbs to the direct child of the grid, then works the indices back from its position. The row
// comes first because it decides the stagger shift. The final identity test rejects other grid
// children, such as a stroke, whose position happens to round to a dot.
std::optional<LatticeDot> KolamLattice::dotOf(const DisplayObject* object) const {
    Container* g = grid();
    if (!g) return std::nullopt;
    for (const DisplayObject* o = object; o; o = o->parent()) {
        if (o->parent() != g) continue;
        const Point at{o->x(), o->y()};
        const double p = pitch();
        if (p <= 0) return std::nullopt;
        const int r = static_cast<int>(std::lround((at.y + kLatticeSpan / 2) / p));
        const double shift = staggered_ && r % 2 == 1 ? p / 2 : 0;
        const int c = static_cast<int>(std::lround((at.x + kLatticeSpan / 2 - shift) / p));
        if (dot({r, c}) == o) return LatticeDot{r, c};
        return std::nullopt;
    }
    return std::nullopt;
}

std::vector<std::vector<LatticeDot>> KolamLattice::rings() const {
    std::vector<std::vector<LatticeDot>> out;
    if (size_ < 1) return out;
    // For an even size the centre is off the middle: size 4 gives centre 2, so row 0 is two away
    // but row 3 just one.
    const int centre = size_ / 2;
    out.resize(centre + 1);
    for (int r = 0; r < size_; ++r)
        for (int c = 0; c < size_; ++c) {
            const int d = std::max(std::abs(r - centre), std::abs(c - centre));
            if (d <= centre) out[d].push_back({r, c});
        }
    return out;
}

Container* KolamLattice::grid() const { return grid_.get(); }

// Clearing the table makes `dot()` return null, though `size_` and `contains()` stay as they were.
void KolamLattice::remove() {
    Container* g = grid();
    for (auto& row : table_)
        for (auto& h : row)
            if (Clip* c = h.get(); c && g && c->parent() == g) g->removeChild(*c);
    table_.clear();
    built_ = false;
}

}  // namespace pintalo
