/*
 * Turns the picture's child clips into a list of regions and tracks which are filled. setUp builds
 * and greys the list, select stores a colour with its number, and tap compares that number with
 * the region's text before colouring. Two tints work together: the one on the fill child shows
 * grey or lit, the one on the whole region clip shows the final colour. A swatch's colour is read
 * from its drawing by a point-in-path search.
 */
#include "activities/polygon_art/PolygonBoard.h"

#include "activities/polygon_art/PolygonArtSettings.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace pintalo::polygon {

namespace {

// Even-odd test of a point against a flattened path.
bool insidePath(const std::vector<PathCommand>& commands, Point p) {
    bool hit = false;
    for (const auto& ring : flattenPath(commands, 0.5)) {
        // The edge runs from ring[j] to ring[i], with j starting at the last point so the ring
        // closes. An empty ring wraps j round, but the loop body then never runs.
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const Point& a = ring[i];
            const Point& b = ring[j];
            // The strict comparison on both ends counts a shared corner once and rules out a.y ==
            // b.y, so the division cannot be by zero. For an edge (0,0) to (10,10) and p (2,5) the
            // crossing is at x = 5, and 2 < 5 flips hit.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) hit = !hit;
        }
    }
    return hit;
}

// The topmost solid fill under a stage point among the drawings of `o` and its children.
std::optional<uint32_t> fillAt(const DisplayObject& o, Point stagePoint) {
    if (const Container* c = o.asContainer()) {
        // Later children are drawn on top, so the search runs backwards and the first hit wins.
        for (auto it = c->children().rbegin(); it != c->children().rend(); ++it)
            if (auto found = fillAt(**it, stagePoint)) return found;
        return std::nullopt;
    }
    const auto* shape = dynamic_cast<const Shape*>(&o);
    if (!shape) return std::nullopt;
    const Point local = shape->globalToLocal(stagePoint);
    const auto& items = shape->drawing().items();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->fill.kind == Paint::Kind::Solid && it->fill.color.a > 0 && insidePath(it->commands, local))
            return it->fill.color.rgb();
    return std::nullopt;
}

}  // namespace

// The empty check is needed because substr(1) throws on an empty string; a name of one character
// gives "".
std::string swatchNumber(const std::string& swatchName) { return swatchName.empty() ? "" : swatchName.substr(1); }

std::optional<uint32_t> swatchColour(const DisplayObject& swatch) {
    Rect b = swatch.getBounds(nullptr);
    return fillAt(swatch, b.centre());
}

void PolygonBoard::setUp(Clip& picture) {
    clear();
    for (const auto& child : picture.children()) {
        auto* region = dynamic_cast<Clip*>(child.get());
        if (!region || region->numChildren() < 2) continue;
        auto* number = dynamic_cast<TextField*>(region->getChildAt(1));
        Region r;
        r.clip = region->weakAs<Clip>();
        r.fill = region->getChildAt(0)->weak();
        if (number) {
            r.number = number->weakAs<TextField>();
            r.numberText = number->text();
            number->setTint(Color::fromRgb(kNumberInk));
            number->setMouseEnabled(true);
        }
        // A tap tints the whole clip, so a clip coloured earlier would keep that colour without
        // this.
        region->clearTint();
        region->getChildAt(0)->setTint(Color::fromRgb(kGrey));
        regions_.push_back(std::move(r));
    }
    regionCount_ = static_cast<int>(regions_.size());
}

void PolygonBoard::clear() {
    regions_.clear();
    regionCount_ = 0;
    adder_ = 0;
    clearSelection();
}

void PolygonBoard::select(uint32_t colour, std::string number) {
    chooseColor_ = colour;
    colorNumber_ = std::move(number);
    for (auto& r : regions_) {
        if (r.number) r.number->setMouseEnabled(false);
        // A filled region shows its colour through the tint on the whole region.
        if (r.fill) r.fill->setTint(Color::fromRgb(r.numberText == colorNumber_ ? kLit : kGrey));
    }
}

void PolygonBoard::clearSelection() {
    chooseColor_.reset();
    colorNumber_.clear();
}

PolygonBoard::Tap PolygonBoard::tap(std::size_t i) {
    if (i >= regions_.size()) return Tap::Ignored;
    Region& r = regions_[i];
    if (r.filled || !r.clip) return Tap::Ignored;
    // The empty test stops a region without a number field, whose text is empty, from matching an
    // empty selection.
    if (!chooseColor_ || colorNumber_.empty() || r.numberText != colorNumber_) return Tap::NoMatch;
    r.clip->setTint(Color::fromRgb(*chooseColor_));
    r.filled = true;
    ++adder_;
    return Tap::Filled;
}

}  // namespace pintalo::polygon
