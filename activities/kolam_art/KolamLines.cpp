/*
 * Draws strokes and the rubber band as Shape children of the grid, which owns them; this code
 * keeps only weak handles, so a shape or the grid may vanish first and each use tests for that.
 * Strokes are held in drawing order, which lets a caller cut the list back to an earlier count.
 * The band is one shape that is redrawn and emptied in place.
 */
#include "activities/kolam_art/KolamLines.h"

#include <algorithm>

#include "activities/kolam_art/KolamArtSettings.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"

namespace pintalo {

namespace {

void line(Shape& s, double width, Point from, Point to) {
    Graphics& g = s.graphics();
    // Clearing first makes a redraw replace the old line; without it each move would leave another
    // band behind.
    g.clear();
    g.lineStyle(width, Color::fromRgb(kolam::kWhite));
    g.moveTo(from.x, from.y);
    g.lineTo(to.x, to.y);
}

}  // namespace

KolamLines::KolamLines(Container& grid, double width) : grid_(grid.weakAs<Container>()), width_(width) {}

KolamLines::~KolamLines() = default;

Shape& KolamLines::makeLine(const char* name) {
    auto made = std::make_unique<Shape>();
    made->setName(name);
    made->setMouseEnabled(false);
    Shape& s = *made;
    grid_->addChildAt(std::move(made), 0);
    return s;
}

void KolamLines::drawBand(Point from, Point to) {
    if (!grid_) return;
    Shape* b = band_.get();
    if (!b) {
        b = &makeLine("rubberBand");
        band_ = b->weakAs<Shape>();
    }
    line(*b, width_, from, to);
}

// The emptied shape stays on the grid for the next drag, which is why bandShown() tests the
// drawing and not the handle.
void KolamLines::clearBand() {
    if (Shape* b = band_.get()) b->graphics().clear();
}

bool KolamLines::bandShown() const {
    Shape* b = band_.get();
    return b && !b->drawing().empty();
}

Shape* KolamLines::band() const { return band_.get(); }

void KolamLines::addStroke(Point from, Point to) {
    if (!grid_) return;
    Shape& s = makeLine("stroke");
    line(s, width_, from, to);
    strokes_.push_back(s.weakAs<Shape>());
}

std::vector<Shape*> KolamLines::strokes() const {
    std::vector<Shape*> out;
    for (const auto& h : strokes_)
        if (Shape* s = h.get()) out.push_back(s);
    return out;
}

// Removes from the newest end: with 7 strokes and a count of 4, the last 3 go. A negative count
// acts as 0, and a count above the present number changes nothing.
void KolamLines::keepStrokes(int count) {
    Container* g = grid_.get();
    while (static_cast<int>(strokes_.size()) > std::max(0, count)) {
        DisplayObject* o = strokes_.back().get();
        if (o && g && o->parent() == g) g->removeChild(*o);
        strokes_.pop_back();
    }
}

void KolamLines::remove() {
    Container* g = grid_.get();
    auto take = [g](DisplayObject* o) {
        if (o && g && o->parent() == g) g->removeChild(*o);
    };
    for (auto& h : strokes_) take(h.get());
    strokes_.clear();
    take(band_.get());
    band_.reset();
}

}  // namespace pintalo
